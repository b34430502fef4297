// The mode select: the drum's selection, the tap bands, the difficulty page and its locks.
#include "core/run_values.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

constexpr double kEntry = 174;   // one drum entry at full scale

class ModeSelect : public HubTest {
protected:
    // A save whose drum was last left on `entry`, and difficulty `hard` of `unlocked`.
    void save_state(int entry, double hard, double unlocked) {
        const double bu_y = std::fmod((2 - entry + 6) * kEntry, 6 * kEntry);
        SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::to_string(static_cast<int>(bu_y))});
        SC_INI_W("game_db", "g_hard", hard);
        SC_INI_W("game_db", "op_hard", unlocked);
    }
    // Opens the difficulty page from the normal entry.
    ui_start* difficulty_page(double hard, double unlocked) {
        save_state(0, hard, unlocked);
        to_hub();
        ui_start* s = open_mode_select();
        if (!s) return nullptr;
        EXPECT_EQ(global.g_mode, 0);
        g->tap(70, 870);
        EXPECT_EQ(s->pp, kStartHard);
        EXPECT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
        return s;
    }
};

TEST_F(ModeSelect, ANewSaveOpensOnTheSpeedEntryAndAppliesSpeedMode) {
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entry_at_pointer(), 2);
    EXPECT_EQ(s->mode_i, 2);
    EXPECT_EQ(global.g_mode, 1);
    EXPECT_EQ(s->show_mode_str, "竞速模式");
    EXPECT_TRUE(g->drew_text("竞速模式"));
    EXPECT_TRUE(g->drew_text("百层速通争分夺秒"));
}

TEST_F(ModeSelect, TheTapBandsTurnTheDrumOneEntryAndTheRingWraps) {
    struct Case {
        int from;
        double band_y;
        int to;
        double mode;
    } cases[] = {
        {2, 1050, 3, 2},   // the entry below comes up: challenge
        {2, 700, 1, 3},    // the entry above comes down: arcade
        {0, 700, 5, 5},    // above the first entry is the last
        {5, 1050, 0, 0},   // below the last is the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        restart();
        save_state(c.from, 1, 2);
        to_hub();
        ui_start* s = open_mode_select();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->entry_at_pointer(), c.from);
        g->tap(360, c.band_y);
        ASSERT_TRUE(g->step_until([&] { return s->bu_sp == 0 && std::fmod(s->bu_y, s->bu_h) < 0.01; }, 400));
        g->step(2);
        EXPECT_EQ(s->entry_at_pointer(), c.to);
        EXPECT_EQ(s->mode_i, c.to);
        EXPECT_EQ(global.g_mode, c.mode);
    }
}

TEST_F(ModeSelect, LockedDifficultiesExplainWhatUnlocksThem) {
    struct Case {
        double hard, unlocked;
        const char* message;
    } cases[] = {
        {2, 2, "任意通关一次,即可解锁更高难度"},
        {3, 3, "常规(困难)通关一次(击败恶魔)\n即可解锁更高难度"},
        {4, 4, "常规(噩梦)通关一次(击败恶魔)\n即可解锁更高难度"},
        {1, 1, "当前版本未开启更高难度"},
        {5, 5, ""},   // at the top nothing happens at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hard);
        restart();
        ui_start* s = difficulty_page(c.hard, c.unlocked);
        ASSERT_NE(s, nullptr);
        g->tap(360, 1010);
        EXPECT_EQ(box_text(), c.message);
        EXPECT_EQ(s->hard, c.hard);
        EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), c.hard);
    }
}

TEST_F(ModeSelect, UnlockedDifficultiesStepUpAndDownAndAreSaved) {
    ui_start* s = difficulty_page(1, 3);
    ASSERT_NE(s, nullptr);
    g->tap(360, 1010);
    g->tap(360, 1010);
    EXPECT_EQ(s->hard, 3);
    EXPECT_EQ(get_v2s(9), 3);
    EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), 3);
    g->tap(360, 1010);   // 3 is the highest unlocked
    EXPECT_EQ(box_text(), "常规(困难)通关一次(击败恶魔)\n即可解锁更高难度");
    close_boxes();
    g->step(2);
    g->tap(360, 1195);
    g->tap(360, 1195);
    g->tap(360, 1195);   // 1 is the floor
    EXPECT_EQ(s->hard, 1);
    EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), 1);
}

TEST_F(ModeSelect, AStoredDifficultyOfZeroIsMendedAtOpening) {
    save_state(0, 0, 2);
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hard, 1);
    EXPECT_EQ(SC_INI_R("game_db", "g_hard", -1), 1);
    EXPECT_EQ(get_v2s(9), 1);
}

TEST_F(ModeSelect, OnlineModesRefuseWithoutTheNetworkButKeepTheDrumPosition) {
    struct Case {
        int entry;
        const char* message;
    } cases[] = {{2, "请检查网络,成功连接后才能使用"}, {3, "请检查网络,成功连接后才能使用"},
                 {4, "当前版本暂未开放"}, {5, "当前版本暂未开放"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        restart();
        save_state(c.entry, 1, 2);
        to_hub();
        ui_start* s = open_mode_select();
        ASSERT_NE(s, nullptr);
        const std::string before = SC_INI_STR_R("game_db", "ui_start_y", "");
        g->tap(70, 870);
        EXPECT_EQ(box_text(), c.message);
        EXPECT_EQ(s->pp, kStartChoose);
        EXPECT_EQ(SC_INI_STR_R("game_db", "ui_start_y", ""), before);
    }
}

TEST_F(ModeSelect, ADrumThatMovedOffNormalOnTheDifficultyPageRefusesToLaunch) {
    ui_start* s = difficulty_page(1, 2);
    ASSERT_NE(s, nullptr);
    SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("1")});
    global.g_mode = 1;
    g->tap(70, 870 + 230 * s->uitime2);
    EXPECT_EQ(box_text(), "你是怎么进入这个界面的？\n咳咳,麻烦你返回到上个界面行吧");
    EXPECT_EQ(s->pp, kStartHard);
    EXPECT_EQ(SC_INI_STR_R("game_db", "ui_start_y", ""), "1");   // this refusal stores nothing
}

TEST_F(ModeSelect, NormalModeAtDifficultyOneLaunchesThroughTheCurtainIntoARun) {
    ui_start* s = difficulty_page(1, 2);
    ASSERT_NE(s, nullptr);
    g->tap(70, 870 + 230 * s->uitime2);
    EXPECT_EQ(s->pp, kStartLaunch);
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 600));
    EXPECT_EQ(global.g_mode, 0);
    EXPECT_EQ(get_v2s(9), 1);
    g->step(5);
    EXPECT_EQ(g->first<ui_start>(), nullptr);
}

TEST_F(ModeSelect, ADamagedDrumPositionOpensOnTheFirstRestingPlace) {
    SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("garbage")});
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entry_at_pointer(), 2);
}

}  // namespace
}  // namespace game::testing
