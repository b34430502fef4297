// The quest centre on the theatre's lowest page, driven by taps: claims (special and normal),
// the chain reward, the paid redraw and its long press, and the world-quest button's three
// faces (countdown, take, retry).
#include <cmath>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "core/sys_all.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "growth/quests.h"
#include "growth/wallet.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;

struct Save {
    Texts quests = {"6|2", "1|0", "2|1", "3|3"};
    std::vector<double> states = {0, 0, 0, 0};
    double db = 4, re = 1, cb = 0;
    double q_time = 0;   // 0: the theatre dates the window itself
};

class QuestCentre : public TheatreTest {
protected:
    // A launch on a save holding `s`, the theatre entered with `stars` and turned to page 3.
    sys_level* open(const Save& s, double stars = 10000) {
        restart([s] {
            for (int k = 0; k < 4; ++k) {
                SC_INI_STR_W(kSaveSection, "q_str" + std::to_string(k), s.quests[static_cast<std::size_t>(k)]);
                SC_INI_STR_W(kSaveSection, "q_sta" + std::to_string(k), eng::num_to_text(s.states[static_cast<std::size_t>(k)]));
            }
            SC_INI_STR_W(kSaveSection, "q_db", eng::num_to_text(s.db));
            SC_INI_STR_W(kSaveSection, "q_re", eng::num_to_text(s.re));
            SC_INI_STR_W(kSaveSection, "q_cb", eng::num_to_text(s.cb));
            SC_INI_W(kSaveSection, "q_time", s.q_time);
        });
        if (!enter(stars)) return nullptr;
        go_page(3);
        return lv;
    }
    static std::string saved(const std::string& key) { return SC_INI_STR_R(kSaveSection, key, ""); }
    // Presses the refresh button, holds it `steps` steps and lets go where it was pressed.
    void hold_refresh(int steps) {
        const eng::ViewRect v = eng::view_get();
        g->press(lv->btn_x.num(kBtnRefresh) - v.x, lv->btn_y.num(kBtnRefresh) - v.y);
        g->step();
        g->step(steps);
        g->release();
        g->step();
    }
    static double now() { return eng::from_utc(eng::local_now()); }
};

TEST_F(QuestCentre, ClaimsPayTheRanksStarsDoubledWithMoonsWhileSpecialClaimsLast) {
    struct Case {
        const char* what;
        std::string quest;
        double db;
        int choice;   // box button: 0 special, 1 normal, -1 no box expected
        double stars, moons, db_after;
    } cases[] = {
        {"special claim of rank X", "1|4", 4, 0, 6400, 5, 3},
        {"normal claim from the box", "2|1", 4, 1, 400, 0, 4},
        {"no special claims left: paid at once", "6|2", 0, -1, 800, 0, 0},
        {"special claim of a damaged rank", "1|9", 4, 0, 0, 0, 4},
        {"special claim of a negative rank", "1|-2", 4, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save s;
        s.quests[1] = c.quest;
        s.states = {0, 1, 0, 2};
        s.db = c.db;
        ASSERT_NE(open(s, 1000), nullptr);
        const double moons = get_moon();
        EXPECT_TRUE(g->drew_text("领取奖励"));
        tap_theatre(kBtnClaim0 + 1);
        if (c.choice >= 0) {
            ui_info* box = newest_box();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text_title, "特殊奖励~");
            EXPECT_EQ(get_v2s(51), 1000) << "asking pays nothing";
            answer(box, c.choice);
        } else {
            EXPECT_EQ(newest_box(), nullptr);
        }
        EXPECT_EQ(get_v2s(51), 1000 + c.stars);
        EXPECT_EQ(get_moon(), moons + c.moons);
        EXPECT_EQ(saved("q_db"), eng::num_to_text(c.db_after));
        EXPECT_EQ(lv->quest_db, c.db_after);
        EXPECT_EQ(saved("q_sta1"), "2");
        EXPECT_EQ(lv->quest_state.num(1), 2);
        g->step();
        EXPECT_FALSE(g->drew_text("领取奖励")) << "the only done slot is claimed";
    }
}

TEST_F(QuestCentre, SlotsThatAreNotDoneShowWhyAndPayNothing) {
    Save s;
    s.states = {0, -1, 2, 0};
    ASSERT_NE(open(s, 1000), nullptr);
    EXPECT_TRUE(g->drew_text("未完成"));
    EXPECT_TRUE(g->drew_text("已领取"));
    for (int k = 0; k < 3; ++k) {
        tap_theatre(kBtnClaim0 + k);
        EXPECT_EQ(newest_box(), nullptr) << k;
    }
    EXPECT_EQ(get_v2s(51), 1000);
    EXPECT_EQ(saved("q_sta1"), "-1");
}

TEST_F(QuestCentre, TheChainRewardPaysTheBestRunsChainOnceAndExplainsItselfWhenEmpty) {
    struct Case {
        double cb, stars;
        std::string notice;
    } cases[] = {
        {1, 500, "获得连锁奖励#[星星X500]"},
        {3, 2000, "获得连锁奖励#[星星X2000]"},
        {4, 4000, "获得连锁奖励#[星星X4000]"},
        {0, 0, "连锁奖励是指在一局之内#同时完成多个任务给予的额外奖励"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cb);
        Save s;
        s.cb = c.cb;
        ASSERT_NE(open(s, 1000), nullptr);
        EXPECT_EQ(lv->quest_combo, c.cb);
        const double points = get_aac(105);
        tap_theatre(kBtnChain);
        EXPECT_EQ(box_text(), c.notice);
        EXPECT_EQ(get_v2s(51), 1000 + c.stars);
        EXPECT_EQ(get_aac(105), points + c.cb);
        EXPECT_EQ(saved("q_cb"), "0");
        EXPECT_EQ(lv->quest_combo, 0);
    }
}

TEST_F(QuestCentre, ARedrawAsksCostsAHundredTimesItsFactorAndReplacesEveryQuest) {
    struct Case {
        double re, stars;
        bool paid;
        double badge_154;
    } cases[] = {{7, 1000, true, 0}, {49, 5000, true, 1}, {7, 699, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.re);
        Save s;
        s.re = c.re;
        s.states = {1, 2, -1, 0};
        ASSERT_NE(open(s, c.stars), nullptr);
        EXPECT_TRUE(g->drew_text("X" + eng::num_to_text(c.re * 100)));
        tap_theatre(kBtnRefresh);
        if (!c.paid) {
            EXPECT_EQ(box_text(), "星星不足");
            EXPECT_EQ(saved("q_str0"), "6|2");
            EXPECT_EQ(get_v2s(51), c.stars);
            continue;
        }
        ui_info* box = newest_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, "是否刷新所有任务?\n(长按刷新按钮可以快速刷新)\n(次日重置刷新费用)");
        answer(box, 0);
        EXPECT_EQ(get_v2s(51), c.stars - c.re * 100);
        EXPECT_EQ(saved("q_re"), eng::num_to_text(c.re + 1));
        EXPECT_EQ(lv->quest_re, c.re + 1);
        EXPECT_EQ(get_ac(154) > 0, c.badge_154 > 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(saved("q_sta" + std::to_string(k)), "0") << k;
            EXPECT_EQ(lv->quest_str.get(static_cast<std::size_t>(k)).text(), saved("q_str" + std::to_string(k)));
            EXPECT_EQ(lv->quest_text.get(static_cast<std::size_t>(k)).text(),
                      get_quest_text(lv->quest_id.num(static_cast<std::size_t>(k)), lv->quest_rank.num(static_cast<std::size_t>(k)),
                                     lv->quest_ex.num(static_cast<std::size_t>(k))));
        }
    }
}

TEST_F(QuestCentre, AnUnpaidChainHoldsTheRedrawAndTheWorldQuestsButNotALongPress) {
    Save s;
    s.cb = 2;
    ASSERT_NE(open(s, 1000), nullptr);
    for (int b : {kBtnRefresh, kBtnWorldQuests}) {
        tap_theatre(b);
        EXPECT_EQ(box_text(), "当前还有[连锁奖励]未领取\n赶快点击领取吧~") << b;
        close_boxes();
        g->step(2);
    }
    EXPECT_EQ(saved("q_str0"), "6|2");
    // Held for 61 steps: one redraw, and the chain goes unpaid.
    hold_refresh(61);
    EXPECT_EQ(get_v2s(51), 900);
    EXPECT_EQ(saved("q_re"), "2");
    EXPECT_EQ(saved("q_cb"), "0");
    EXPECT_EQ(lv->quest_combo, 0);
    EXPECT_EQ(newest_box(), nullptr) << "a long press asks nothing, also on release";
}

TEST_F(QuestCentre, HoldingTheRefreshButtonRedrawsEverySixtyOneStepsAndALongHoldIsNoTap) {
    struct Case {
        int held;
        double paid;
        bool question;
    } cases[] = {{5, 0, true}, {11, 0, false}, {60, 0, false}, {61, 100, false}, {90, 100, false}, {122, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ASSERT_NE(open(Save{}, 1000), nullptr);
        const eng::ViewRect v = eng::view_get();
        g->press(lv->btn_x.num(kBtnRefresh) - v.x, lv->btn_y.num(kBtnRefresh) - v.y);
        g->step();
        g->step(c.held);
        if (c.held > 10 && c.held % 61 != 0) {
            // The bar above the finger fills with the hold.
            const double want = 192 * lv->quick_re_quest_time / 60;
            bool frame = false, fill = false;
            for (const eng::DrawCall& d : g->drawn()) {
                if (d.kind != eng::DrawKind::rectangle || d.outline) continue;
                frame = frame || (d.x2 - d.x == 200 && d.y2 - d.y == 50);
                fill = fill || (std::fabs(d.x2 - d.x - want) < 0.5 && d.y2 - d.y == 42);
            }
            EXPECT_TRUE(frame);
            EXPECT_TRUE(fill) << want;
        }
        if (c.held == 90) shot("quest_hold.png");   // one more held step: still short of the second redraw
        g->release();
        g->step();
        EXPECT_EQ(get_v2s(51), 1000 - c.paid);
        EXPECT_EQ(newest_box() != nullptr, c.question);
        EXPECT_EQ(lv->quick_re_quest_time, 0);
    }
}

TEST_F(QuestCentre, AHeldRedrawStopsWhenTheStarsRunOut) {
    ASSERT_NE(open(Save{}, 250), nullptr);
    const eng::ViewRect v = eng::view_get();
    g->press(lv->btn_x.num(kBtnRefresh) - v.x, lv->btn_y.num(kBtnRefresh) - v.y);
    g->step();
    g->step(122);   // the second redraw would cost 200 of the 150 left
    EXPECT_EQ(get_v2s(51), 150);
    EXPECT_EQ(saved("q_re"), "2");
    EXPECT_EQ(box_text(), "星星不足");
    g->release();
    g->step();
}

TEST_F(QuestCentre, TheWorldButtonCountsDownTakesOnceTheWindowTurnsAndRetriesWithoutATime) {
    const double start = eng::from_utc({2024, 1, 1, 0, 0, 0});   // the harness's clock at launch
    // 1. The window began with this launch: two hours to wait, whole seconds, and a tap asks nothing.
    Save s;
    s.q_time = start;
    ASSERT_NE(open(s), nullptr);   // no client here: no clock offset either
    g->step();
    EXPECT_EQ(lv->quest_sec, 7200);
    EXPECT_EQ(lv->quest_show_min, 119);
    const std::string left = eng::num_to_text(lv->quest_show_min) + "分" + eng::num_to_text(lv->quest_show_sec) + "秒后\n刷新世界任务";
    EXPECT_TRUE(g->drew_text(left)) << left;
    EXPECT_EQ(left.find('.'), std::string::npos);
    tap_theatre(kBtnWorldQuests);
    EXPECT_EQ(newest_box(), nullptr);
    EXPECT_EQ(lv->quest_net_get, 0);

    // 2. A window taken yesterday has turned: the button offers the take (the fetch itself
    // runs against the server in the online tests); Cancel leaves everything as it was.
    s.q_time = start - 86400;
    ASSERT_NE(open(s), nullptr);
    EXPECT_TRUE(g->drew_text("领取世界任务"));
    tap_theatre(kBtnWorldQuests);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "是否现在领取世界任务？##<会有概率出现X级的任务>#<所有人同一时段任务相同>#<世界任务每2小时刷新一次>");
    answer(box, 1);
    EXPECT_EQ(lv->quest_net_get, 0);
    EXPECT_EQ(saved("q_str0"), "6|2");

    // 3. A window dated a month ahead gives no usable countdown: a tap asks the server at
    // once and starts the 1800-step pause, and taps during the pause do not restart it.
    s.q_time = start + 30 * 86400;
    ASSERT_NE(open(s), nullptr);
    EXPECT_GT(std::fabs(lv->quest_show_min), 10000);
    EXPECT_TRUE(g->drew_text("时间获取失败\n点击重试"));
    sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    app->get_quest_time = 0;
    tap_theatre(kBtnWorldQuests);
    EXPECT_GT(app->get_quest_time, 1790);
    g->step(20);
    const double paused = app->get_quest_time;
    tap_theatre(kBtnWorldQuests);
    EXPECT_LT(app->get_quest_time, paused);
    EXPECT_EQ(newest_box(), nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

// Kept beside the build as quest_centre.png for a look: four ranks, every slot state, a
// chain of two waiting and the countdown running.
TEST_F(QuestCentre, TheQuestPageShowsEveryRowItsRewardAndTheChainColumn) {
    Save s;
    s.quests = {"1|0", "15|2|27", "17|3|7", "13|4"};
    s.states = {1, 0, 2, -1};
    s.cb = 2;
    s.q_time = eng::from_utc({2024, 1, 1, 0, 0, 0});
    ASSERT_NE(open(s), nullptr);
    g->step(30);
    for (const char* t : {"任务中心", "领取奖励", "未完成", "已领取", "X200", "X800", "X1600", "X3200", "连锁奖励", "刷新任务", "X100",
                          "500", "4000"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    eng::Image img = shot("quest_centre.png");
    ASSERT_EQ(img.w, 720);
    const double top = eng::view_get().y;
    // The done slot's claim button is lit; the claimed one is dark.
    EXPECT_GT(brightness(img.at(610, static_cast<int>(3320 - top - 30))), brightness(img.at(610, static_cast<int>(3500 - top - 30))));
    // The rows stand on their dark frames, not on the bare backdrop.
    for (int k = 0; k < 4; ++k) EXPECT_LT(brightness(img.at(400, static_cast<int>(3320 + 90 * k - top + 34))), 300) << k;
}

}  // namespace
}  // namespace game::testing
