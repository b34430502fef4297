// The achievement card in the running game: award toasts that queue, slow the duel and leave
// by themselves; info cards that show the next condition and progress and close on a press.
// Pictures of a toast and of an info card are kept beside the build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/ui_acinfo.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "run/ui_room_change.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class BadgeCard : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        start_duel(0);
        // The map's name curtain has gone: the duel is what the cards stand over.
        g().step_until([&] { return !g().exists<ui_room_change>(); }, 600);
    }
    // The map's intro banner has run its course, the hero holding still meanwhile: a picture
    // shows the card over a plain duel.
    void settle() {
        set_v2s(2, 100000);
        g().step(600);
    }
    // Steps until the card is fully shown.
    void until_shown(ui_acinfo* c) { ASSERT_TRUE(g().step_until([&] { return c->pp == 2; }, 400)); }
};

TEST_F(BadgeCard, AToastShowsTheConditionJustMetAndLeavesByItself) {
    settle();
    ui_acinfo* t = ac_medal_show(200, 900, 51, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, 1);
    until_shown(t);
    EXPECT_EQ(t->txt, ac_name(51));
    EXPECT_EQ(t->txt2, text_get("ac_text", 51, 4)) << "the level just completed";
    EXPECT_EQ(t->aclv_img, 1);
    EXPECT_EQ(t->rewards_str, "<网络>解锁购买[多重之心]");
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
    g().step(40);   // the red line is drawn across by now
    EXPECT_TRUE(g().drew_text("条件达成!"));
    EXPECT_TRUE(g().drew_text("解锁头像图标"));
    EXPECT_TRUE(g().drew_text("开启特殊奖励试用"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_toast.png")));
    // A toast ignores presses and is gone about 131 steps after it started.
    g().tap(360, 640);
    EXPECT_TRUE(g().exists<ui_acinfo>());
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 200));
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1);
}

TEST_F(BadgeCard, AToastLeavesInTenStepsOfAppearingFiftyAndShownUntilItsHundredAndTwentyFirst) {
    ui_acinfo* t = ac_medal_show(200, 900, 51, 5);
    ASSERT_TRUE(g().step_until([&] { return t->pp == 1; }, 100));
    int appearing = 1;   // the step that filled it brought the first 0.02
    while (t->pp == 1 && appearing < 200) {
        g().step();
        ++appearing;
    }
    EXPECT_EQ(appearing, 50);
    ASSERT_TRUE(g().step_until([&] { return t->pp == 9; }, 200));
    EXPECT_EQ(t->ptime, 121);
    // Ten falls of 0.1 from full: the tenth leaves nothing and ends the toast.
    g().step(9);
    ASSERT_TRUE(g().exists<ui_acinfo>());
    g().step();
    EXPECT_FALSE(g().exists<ui_acinfo>());
}

TEST_F(BadgeCard, FiveToastsShowOneAfterAnotherEachSlowingTheGame) {
    std::vector<double> ids;
    for (int lv = 1; lv <= 5; ++lv) ac_medal_show(360, 640, 92, lv);
    int fast_run = 0, longest_fast = 0, steps = 0;
    std::vector<double> order;
    while (g().exists<ui_acinfo>() && steps < 1200) {
        g().step();
        ++steps;
        int showing = 0;
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            if (c.pp >= 1) {
                ++showing;
                if (order.empty() || order.back() != c.aclv) order.push_back(c.aclv);
            }
        });
        EXPECT_LE(showing, 1) << "cards never overlap";
        if (showing == 0) {
            longest_fast = std::max(longest_fast, ++fast_run);
        } else {
            fast_run = 0;
            EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
        }
    }
    EXPECT_FALSE(g().exists<ui_acinfo>());
    EXPECT_EQ(order, (std::vector<double>{1, 2, 3, 4, 5})) << "in the order they were made";
    EXPECT_LE(longest_fast, 6) << "at most about five steps at normal speed between toasts";
    EXPECT_GT(steps, 5 * 125);
}

TEST_F(BadgeCard, ANoDeathRunNeverShowsAGoldToast) {
    run()->nodie_mode = 1;
    ac_medal_show(360, 640, 20, 7);
    g().step(20);
    EXPECT_FALSE(g().exists<ui_acinfo>());
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1);
    ui_acinfo* silver = ac_medal_show(360, 640, 20, 5);
    g().step(5);
    EXPECT_EQ(silver->pp, 1);
}

TEST_F(BadgeCard, AnInfoCardShowsTheNextConditionAndProgressAndClosesOnAPress) {
    set_ac(1, 0);
    set_sv("ac_e", 1, 4);
    ui_acinfo* c = ac_show(1, 0);
    EXPECT_EQ(c->type, 0);
    g().step(3);
    EXPECT_EQ(c->txt2, text_get("ac_text", 1, 0));
    EXPECT_EQ(c->txt3, "当前已完成目标:4");
    until_shown(c);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1) << "an info card does not slow the game";
    g().step(200);
    EXPECT_EQ(c->pp, 2) << "an info card stays";
    g().tap(360, 640);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 30));

    // A press closes it while it is still appearing too.
    ui_acinfo* early = ac_show(1, 0);
    g().step(20);
    ASSERT_EQ(early->pp, 1);
    g().tap(360, 640);
    EXPECT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 30));
}

TEST_F(BadgeCard, InfoCardLinesByLevelAndFamily) {
    struct Case {
        double id, level;
        std::string condition, progress;
    };
    set_ac(81, 1);
    SC_INI_W(kSaveSection, "_ap81", 12);
    SC_INI_W(kSaveSection, "gun_num", 7);
    run()->ac_flag_count.set(12, 1);   // map 3's snowflake was hit
    run()->ac_flag_count.set(9, 4);    // map 0's enraged bosses
    const Case cases[] = {
        {51, 8, "（暂未开放,请等待更新）", ""},
        {51, 9, "", ""},                                   // the top level has no condition
        {81, 1, text_get("ac_text", 81, 1), "当前已完成目标:12"},
        {81, 4, text_get("ac_text", 81, 4), "当前已完成目标:4"},
        {84, 4, text_get("ac_text", 84, 4), "条件未达成,当前已失败"},
        {92, 2, "游玩10次游戏", "游玩次数:7"},
        {152, 9, text_get("aac_text", 2), ""},            // a secret badge at any level
        {165, 0, "", ""},
    };
    for (const Case& c : cases) {
        ui_acinfo* card = ac_show(c.id, c.level);
        ASSERT_TRUE(g().step_until([&] { return card->initial == 1; }, 30)) << c.id;
        EXPECT_EQ(card->txt2, c.condition) << c.id << " at " << c.level;
        EXPECT_EQ(card->txt3, c.progress) << c.id << " at " << c.level;
        eng::instance_destroy(*card);
        g().step();
    }
}

TEST_F(BadgeCard, InfoCardPicture) {
    settle();
    set_ac(81, 6);
    ui_acinfo* c = ac_show(81, 6);
    until_shown(c);
    g().step(30);
    for (const char* label : {"头像装饰", "签名标签", "音乐解锁", "解锁奖励"}) EXPECT_TRUE(g().drew_text(label)) << label;
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_card.png")));
}

TEST_F(BadgeCard, ASecretToastAndAnUnearnedCard) {
    settle();
    ui_acinfo* t = ac_medal_show(360, 900, 176, 5);
    until_shown(t);
    g().step(10);
    EXPECT_EQ(t->secret, 1);
    EXPECT_EQ(t->txt2, "多次触发[时间之星]特殊弹窗");
    EXPECT_TRUE(g().drew_text("解锁秘密徽章"));
    EXPECT_TRUE(g().drew_text("签名标签"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_secret_toast.png")));
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 200));

    // A badge not started: the question box, its first condition, no unlock panels.
    ui_acinfo* c = ac_show(30, 0);
    until_shown(c);
    EXPECT_EQ(c->aclv_img, -1);
    EXPECT_EQ(c->txt2, text_get("ac_text", 30, 0));
    EXPECT_FALSE(g().drew_text("头像装饰"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_card_unearned.png")));
}

// Outside a run there are no run slots: the run-feat lines stay empty.
// Toasts of the medal tiers, each kept as a picture: a music badge's tag word at level 3, the
// gold medal at 7, the platinum one at 9.
TEST_F(BadgeCard, ToastsOfEachTierArePictured) {
    settle();
    struct Case {
        double id, level;
        const char* line;
        const char* file;
    };
    const Case cases[] = {
        {81, 3, "解锁电台音乐", "badge_toast_lv3.png"},
        {137, 7, "解锁金徽章", "badge_toast_lv7.png"},
        {44, 9, "解锁白金徽章", "badge_toast_lv9.png"},
    };
    for (const Case& c : cases) {
        ui_acinfo* t = ac_medal_show(360, 900, c.id, c.level);
        until_shown(t);
        g().step(20);
        EXPECT_TRUE(g().drew_text(c.line)) << c.id;
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.file)));
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 200));
    }
}

class BadgeCardOutsideARun : public RunTest {};

TEST_F(BadgeCardOutsideARun, RunFeatLinesStayEmpty) {
    ASSERT_FALSE(g().exists<system>());
    SC_INI_W(kSaveSection, "_ap81", 50);
    struct Case {
        double id, level;
        std::string progress;
    };
    const Case cases[] = {
        {81, 4, ""},                       // a map feat counts in a run only
        {84, 4, ""},
        {137, 8, ""},
        {81, 7, "当前已完成目标:20"},       // saved counters still show
    };
    for (const Case& c : cases) {
        set_ac(c.id, c.level);
        ui_acinfo* card = ac_show(c.id, c.level);
        ASSERT_TRUE(g().step_until([&] { return card->initial == 1; }, 30));
        EXPECT_EQ(card->txt3, c.progress) << c.id << " at " << c.level;
        eng::instance_destroy(*card);
        g().step();
    }
}

}  // namespace
}  // namespace game::testing
