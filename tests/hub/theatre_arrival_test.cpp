// What the theatre checks as it opens (the daily challenge's moons), and the hall page's
// extras: the help tray's orb-gated entries, the tutorial replay, the code prompt and the
// chatter switch.
#include <string>

#include "achievements/badges.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/ui_notice.h"
#include "engine/world/async.h"
#include "growth/wallet.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "hub/obj_nova.h"
#include "hub/theatre_arrival.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

TEST(DailyMoons, EachStepAboveThePaidOnePaysItselfPlusTheMapsTier) {
    struct Case {
        double paid, reached, tier, moons;
    };
    const Case cases[] = {{1, 3, 2, 9}, {0, 1, 0, 1}, {2, 2, 5, 0}, {0, -1, 3, 0}, {0, 4, 1, 14}};
    for (const Case& c : cases) EXPECT_EQ(daily_moons(c.paid, c.reached, c.tier), c.moons) << c.paid << "-" << c.reached;
}

class TheatreOpening : public TheatreTest {
protected:
    sys_level* open(const std::function<void()>& save) {
        restart([&] {
            SC_INI_W("game_db", "g_guide_r", 1);
            save();
        });
        return enter(1000);
    }
    static ui_info* box_saying(const std::string& start) {
        ui_info* found = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (!found && b.text.rfind(start, 0) == 0) found = &b;
        });
        return found;
    }
    void press(int b) {
        lv->i = b;
        lv->user_event(1);
        g->step();
    }
    void reply(double status, const std::string& text) {
        eng::AsyncEvent e;
        e.kind = eng::AsyncKind::dialog;
        e["id"] = lv->msg_tips;
        e["status"] = status;
        e["result"] = text;
        lv->async_dialog(e);
        g->step();
    }
};

TEST_F(TheatreOpening, TodaysChallengeStepsArePaidInMoonsOnce) {
    ASSERT_NE(open([] {
                  SC_INI_W("game_db", "creward", 3);
                  SC_INI_W("game_db", "GETCR", 1);
                  SC_INI_W("game_db", "d_moon", 10);
              }),
              nullptr);
    // No challenge map known: tier 0, steps 2 and 3.
    EXPECT_EQ(get_moon(), 15);
    EXPECT_EQ(SC_INI_R("game_db", "GETCR", 0), 3);
    EXPECT_NE(box_saying("【每日挑战奖励】"), nullptr);
    close_boxes();
    relaunch();
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(get_moon(), 15);
    EXPECT_EQ(box_saying("【每日挑战奖励】"), nullptr);
}

TEST_F(TheatreOpening, TheFreeStarsOfferComesOnAFlipWhileTheSettingAllowsAndPays) {
    ASSERT_NE(open([] {}), nullptr);
    close_boxes();
    sys_ALL* app = g->first<sys_ALL>();
    struct Case {
        double setting, taken_today;
        bool offered;
    };
    const Case cases[] = {{1, 0, true}, {1, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        app->ad_flag = c.setting;
        SC_INI_W("game_db", "free_ad_gift_num", c.taken_today);
        int offers = 0;
        for (int k = 0; k < 24; ++k) {
            theatre_popup(*lv);
            offers += box_saying("\n是否观看广告领取1000星星?") != nullptr;
            close_boxes();
        }
        EXPECT_EQ(offers > 0, c.offered) << c.setting << " " << c.taken_today;
        if (c.offered) {
            EXPECT_LT(offers, 24);   // a coin flip, not every time
        }
    }
    const double before = SC_INI_R("game_db", "d_star", 0);
    lv->call_id = kAnswerFreeStars;
    lv->call_c_id = 1;
    g->step();
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), before + 1000);
    EXPECT_EQ(SC_INI_R("game_db", "free_ad_gift_num", 0), 1);
}

TEST_F(TheatreOpening, TheHelpEntriesOpenWithTheOrbsTheyNeed) {
    ASSERT_NE(open([] { SC_INI_W("game_db", "el2", 1); }), nullptr);
    close_boxes();
    g->world().destroy_all<ui_notice>();
    go_page(2);
    press(41);   // the tray is shut: nothing
    EXPECT_EQ(g->count<ui_info>(), 0);
    press(39);
    ASSERT_EQ(lv->ex_show, 1);
    press(47);   // the other tray stays shut while this one is open
    EXPECT_EQ(lv->ex2_show, 0);
    struct Case {
        int button;
        const char* starts;
    };
    const Case cases[] = {{41, "可以看到敌人说的话啦"}, {42, "需要收集任意两个宝珠"}, {44, "需要收集任意四个宝珠"}};
    for (const Case& c : cases) {
        press(c.button);
        EXPECT_NE(box_saying(c.starts), nullptr) << c.button;
        close_boxes();
    }
    press(40);
    ui_info* replay = box_saying("是否想要回到游戏最开始?");
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->my_back_id, kAnswerTutorial);
    close_boxes();
    press(39);
    EXPECT_EQ(lv->ex_show, 0);
    press(47);
    EXPECT_EQ(lv->ex2_show, 1);
}

TEST_F(TheatreOpening, TheCodePromptWaitsItsTurnAndKnowsItsWord) {
    ASSERT_NE(open([] {}), nullptr);
    close_boxes();
    go_page(2);
    press(3);
    EXPECT_EQ(global.G_TAPING, 1);
    EXPECT_GE(lv->msg_tips, 0);
    EXPECT_EQ(eng::first<sys_ALL>()->gift_time > 500, true);
    reply(1, "星光主播 ");   // a blank added is another code
    EXPECT_EQ(global.G_TAPING, 0);
    EXPECT_EQ(get_ac(198), 0);
    press(3);   // within 600 steps of the last
    EXPECT_NE(box_saying("操作过于频繁,请稍后再试"), nullptr);
    close_boxes();
    eng::first<sys_ALL>()->gift_time = 0;
    press(3);
    reply(1, "星光主播");
    EXPECT_GT(get_ac(198), 0);
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->talk, 1);
}

TEST_F(TheatreOpening, TheChatterSwitchSaysSoAndIsKeptForTheNextVisit) {
    ASSERT_NE(open([] {}), nullptr);
    close_boxes();
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    press(kBtnChatter);
    EXPECT_EQ(nova->shutup, 1);
    EXPECT_EQ(nova->talk_str, "好吧\n那我先关闭话痨模式了");
    relaunch();
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(g->first<obj_nova>()->shutup, 1);
    EXPECT_EQ(lv->shutup, 1);
    press(kBtnChatter);
    EXPECT_EQ(g->first<obj_nova>()->talk_str, "嘿\n嗨起来！");
}

}  // namespace
}  // namespace game::testing
