// A quest carried through the whole game: launched from the theatre's mode select into a
// normal run, advanced by the kills of that run until it is done, and paid in the theatre's
// quest centre together with the chain it built.
#include <cmath>
#include <string>

#include "core/run_values.h"
#include "growth/wallet.h"
#include "objects/enemy.h"
#include "objects/system.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

constexpr double kEntry = 174;   // one drum entry of the mode select at full scale

class QuestRun : public TheatreTest {
protected:
    // Launches normal mode at difficulty 1 through the mode select and waits for the duel.
    void launch_normal_run() {
        tap_button(kTabSortie);
        ui_start* s = g->first<ui_start>();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(g->step_until([&] { return s->ms == 2 && s->image_alpha >= 0.95 && s->bu_sp == 0; }, 400));
        g->step(30);
        ASSERT_EQ(global.g_mode, 0);
        g->tap(70, 870);
        ASSERT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
        g->tap(70, 870 + 230 * s->uitime2);
        ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 600));
        ASSERT_TRUE(g->step_until([&] {
            const enemy* e = g->first<enemy>();
            return e && e->pp == 1 && global.g_save_pause == 0;
        }, 900));
    }
    // Ends the opponent and waits for the next one at its post.
    void kill_opponent() {
        enemy* e = g->first<enemy>();
        ASSERT_NE(e, nullptr);
        const double old = e->id();
        e->hp = 0;
        ASSERT_TRUE(g->step_until([&] {
            const enemy* n = g->first<enemy>();
            return n && n->id() != old && n->pp == 1 && global.g_save_pause == 0;
        }, 1500));
    }
};

TEST_F(QuestRun, KillsInARunFinishAQuestThatTheQuestCentreThenPaysWithItsChain) {
    restart([] {
        // The drum rests on normal; difficulty 1 of 2 unlocked.
        SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::to_string(static_cast<int>(std::fmod(2 * kEntry, 6 * kEntry)))});
        SC_INI_W("game_db", "g_hard", 1);
        SC_INI_W("game_db", "op_hard", 2);
        const char* quests[4] = {"1|0", "6|4", "7|4", "20|4"};
        for (int k = 0; k < 4; ++k) {
            SC_INI_STR_W("game_db", "q_str" + std::to_string(k), quests[k]);
            SC_INI_STR_W("game_db", "q_sta" + std::to_string(k), "0");
        }
        SC_INI_STR_W("game_db", "q_db", "4");
        SC_INI_STR_W("game_db", "q_cb", "0");
    });
    ASSERT_NE(enter(1000), nullptr);
    go_page(3);
    EXPECT_TRUE(g->drew_text("<任意模式>\n击败50个敌人"));
    launch_normal_run();

    system* run = g->first<system>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->quest_text.get(0).text(), "<任意模式>\n击败50个敌人");
    EXPECT_EQ(run->quest_num2.num(0), 50);
    // This run has already counted 47 kills; each kill now adds one.
    set_v2s(111, 47);
    for (int kill = 48; kill <= 50; ++kill) {
        kill_opponent();
        EXPECT_EQ(get_v2s(111), kill);
        EXPECT_EQ(run->quest_num.num(0), kill);
        if (kill < 50) {
            EXPECT_EQ(run->quest_state.num(0), 0) << kill;
        }
    }
    EXPECT_EQ(run->quest_state.num(0), 1);
    EXPECT_EQ(SC_INI_STR_R("game_db", "q_sta0", ""), "1");
    EXPECT_GT(run->quest_suc_time, 0);
    EXPECT_TRUE(g->step_until([&] { return g->drew_text("任务完成"); }, 60)) << "the toast slides in";
    EXPECT_EQ(SC_INI_STR_R("game_db", "q_cb", ""), "1");

    // Back in the theatre: the done quest waits on the quest page.
    rm_to(kHubRoom);
    ASSERT_TRUE(g->step_until([&] { return g->first<sys_level>() != nullptr; }, 60));
    lv = g->first<sys_level>();
    settle();
    go_page(3);
    EXPECT_EQ(lv->quest_state.num(0), 1);
    EXPECT_EQ(lv->quest_combo, 1);
    EXPECT_TRUE(g->drew_text("领取奖励"));
    const double stars = get_v2s(51), moons = get_moon();
    tap_theatre(kBtnClaim0);
    answer(newest_box(), 0);   // the special claim: double stars and one moon for rank C
    EXPECT_EQ(get_v2s(51), stars + 400);
    EXPECT_EQ(get_moon(), moons + 1);
    EXPECT_EQ(SC_INI_STR_R("game_db", "q_sta0", ""), "2");
    EXPECT_EQ(SC_INI_STR_R("game_db", "q_db", ""), "3");
    // And the chain of one quest pays 500.
    close_boxes();
    g->step(2);
    tap_theatre(kBtnChain);
    EXPECT_EQ(get_v2s(51), stars + 900);
    EXPECT_EQ(lv->quest_combo, 0);
    g->step();
    EXPECT_TRUE(g->drew_text("已领取"));
}

}  // namespace
}  // namespace game::testing
