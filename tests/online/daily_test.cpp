// The server's day against the local game server with its clock set by the test: the reset
// after the first sync, none later that day, one on the next day, the sign-in cycle and the
// world quests of the two-hour windows.
#include <atomic>

#include "engine/gfx/image.h"
#include "engine/util/clock.h"
#include "core/utility.h"
#include "growth/quests.h"
#include "growth/wallet.h"
#include "hub/draw_ui_high.h"
#include "online/daily.h"
#include "tests/online/live_server_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// 2026-06-15 13:30:00 in the server's zone (UTC+8).
constexpr std::int64_t kDayOne = 1781501400;
constexpr std::int64_t kDay = 86400;

class DailyTest : public LiveServerTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        ServerProcessOptions o = in_process_options();
        o.clock = [this] { return server_now.load(); };
        start_server(std::move(o));
    }
    // A time sync answered at the server's `t`, and the client's alarms run out.
    void sync_at(net* n, std::int64_t t) {
        server_now = t;
        net_get_time(*n);
        ASSERT_TRUE(answered(n, n->Time));
    }
    // Steps until the armed reset alarm has fired (once). A daily check answered meanwhile (the
    // theatre's own refreshes bring one) arms it afresh, and the reset comes that much later.
    void run_reset(net* n) {
        for (int k = 0; k < 400 && n->alarms[5] > 0; ++k) {
            const bool firing = n->alarms[5] <= 1;
            g->step();
            if (firing) return;
        }
    }
    static double key(const char* k, double fallback = 0) { return SC_INI_R(kSaveSection, k, fallback); }
    std::atomic<std::int64_t> server_now{kDayOne};
};

TEST_F(DailyTest, TheFirstSyncResetsTheDayOnceInTheTheatreAndTheNextDayResetsAgain) {
    net* n = registered();
    // Yesterday's counters, as a player would leave them.
    for (const char* k : {"canDR", "sss", "free_ad_gift_num", "free_ad_gift_num_1", "GETCR"}) SC_INI_W(kSaveSection, k, 3);
    fill_save();
    sync_at(n, kDayOne);
    ASSERT_GT(n->alarms[5], 0) << "a fresh save's day is the 2018 default";
    // During a run the reset waits and asks again every 120 steps.
    run_reset(n);
    EXPECT_EQ(n->alarms[5], 120);
    EXPECT_EQ(key("canDR"), 3);

    sys_level* lv = enter_theatre();
    run_reset(n);
    for (const char* k : {"canDR", "sss", "free_ad_gift_num", "free_ad_gift_num_1", "GETCR"}) EXPECT_EQ(key(k), 0) << k;
    EXPECT_EQ(key("creward"), -1);
    EXPECT_EQ(key("d_day"), 15);
    EXPECT_EQ(s_time_text(key("d_daytime")), "2026-06-15 00:00:00");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_db", ""), "4");
    EXPECT_EQ(lv->quest_db, 4);
    EXPECT_EQ(lv->canDR, 0);
    // The day's upload reaches the server.
    ASSERT_TRUE(answered(n, n->postsave));
    EXPECT_EQ(s_time_text(key("savetime")), "2026-06-15 13:30:00");

    // Later the same day, and just before midnight: nothing is armed.
    SC_INI_W(kSaveSection, "canDR", 1);
    for (std::int64_t t : {kDayOne + 60, kDayOne + 37799}) {
        sync_at(n, t);
        EXPECT_LT(n->alarms[5], 0) << s_time_text(n->nettime);
    }
    // Past midnight the new day resets again.
    sync_at(n, kDayOne + 37800);
    EXPECT_EQ(s_time_text(n->nettime), "2026-06-16 00:00:00");
    run_reset(n);
    EXPECT_EQ(key("canDR"), 0);
    EXPECT_EQ(key("d_day"), 16);
}

TEST_F(DailyTest, AReturningPlayerWhoseDayWasResetGetsNoSecondReset) {
    returning_player();
    SC_INI_W(kSaveSection, "d_day", 15);
    SC_INI_W(kSaveSection, "d_daytime", s_time("2026-06-15 00:00:00"));
    SC_INI_W(kSaveSection, "canDR", 1);
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return n->get_net_data == 1; }));
    EXPECT_EQ(s_time_text(n->nettime), "2026-06-15 13:30:00");
    EXPECT_LT(n->alarms[5], 0);
    // A day of the month equal to the last reset's, a month later, is a new day too; a clock
    // set back to an earlier date with another day of the month is not.
    struct Case {
        const char* last_reset;
        double last_day;
        bool resets;
    } cases[] = {{"2026-05-15 00:00:00", 16, true}, {"2026-06-20 00:00:00", 20, false}, {"2026-06-14 00:00:00", 14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_reset);
        SC_INI_W(kSaveSection, "d_daytime", s_time(c.last_reset));
        SC_INI_W(kSaveSection, "d_day", c.last_day);
        n->alarms[5] = -1;
        sync_at(n, kDayOne);
        EXPECT_EQ(n->alarms[5] > 0, c.resets);
    }
}

TEST_F(DailyTest, SignInPaysTheSevenDayCycleOncePerDay) {
    const net& client = *registered();
    SC_INI_STR_W(kSaveSection, "d_name", "小明");
    const double expected_stars[] = {500, 1000, 1500, 2000, 2500, 3000, 3500, 500};
    double total = 0;
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE(day + 1);
        net_close_boxes();
        SC_INI_W(kSaveSection, "canDR", 0);   // as each day's reset leaves it
        const double moons = get_moon();
        net_dayReward(client);
        total += expected_stars[day];
        EXPECT_EQ(SC_INI_R(kSaveSection, "d_star", 0), total);
        EXPECT_EQ(get_moon() - moons, day == 6 ? 30 : 0);
        ui_info* box = box_starting("小明,欢迎回来~#您的今日签到奖励是[");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text.find("签到满周奖励:[30星月]") != std::string::npos, day == 6);
        EXPECT_EQ(SC_INI_R(kSaveSection, "canDR", 0), 1);
        EXPECT_EQ(SC_INI_R(kSaveSection, "aac_200", 0), day + 1);
        // A second press the same day pays nothing.
        net_close_boxes();
        net_dayReward(client);
        EXPECT_NE(box_with("今天的奖励已经领取过了"), nullptr);
        EXPECT_EQ(SC_INI_R(kSaveSection, "d_star", 0), total);
    }
    EXPECT_EQ(SC_INI_R(kSaveSection, "dayReward_new", 0), 2);
    EXPECT_GE(SC_INI_R(kSaveSection, "starmedal_star", 0), 30000);
    // A player still under the registration placeholder is greeted without a name.
    SC_INI_STR_W(kSaveSection, "d_name", kPlaceholderName);
    SC_INI_W(kSaveSection, "canDR", 0);
    net_close_boxes();
    net_dayReward(client);
    EXPECT_NE(box_starting("欢迎回来~#您的今日签到奖励是[1000星星]"), nullptr);
    // The day's stardust tops a balance up to 30000 and never takes any away.
    SC_INI_W(kSaveSection, "starmedal_star", 50000);
    SC_INI_W(kSaveSection, "canDR", 0);
    net_dayReward(client);
    EXPECT_EQ(SC_INI_R(kSaveSection, "starmedal_star", 0), 50000);
}

TEST_F(DailyTest, TheTheatresSignInButtonClaimsAndItsMarkGoes) {
    registered();
    SC_INI_W(kSaveSection, "canDR", 0);
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    // The service buttons stand on the theatre's lowest page.
    lv->vt = 3;
    g->step(90);
    const eng::ViewRect v = eng::view_get();
    g->tap(lv->btn_x.num(kBtnSignIn) - v.x, lv->btn_y.num(kBtnSignIn) - v.y);
    ui_info* box = box_containing("您的今日签到奖励是[500星星]");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(lv->canDR, 1);
    EXPECT_EQ(SC_INI_R(kSaveSection, "d_star", 0), 500);
    ASSERT_TRUE(g->step_until([&] { return box->box_w >= 600; }, 60));
    g->step(10);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("sign_in.png")));
}

TEST_F(DailyTest, WorldQuestsComeOncePerTwoHourWindow) {
    net* n = registered();
    SC_INI_W(kSaveSection, "q_time", kDayOne - kDay);   // the last take was yesterday
    sys_level* lv = enter_theatre();
    for (int k = 0; k < 24; ++k) n->world_quest.set(static_cast<std::size_t>(k), std::to_string(k + 1) + "|2|0");
    lv->quest_net_get = 1;
    sync_at(n, kDayOne);   // 13:30: the window of 12:00, set 0
    EXPECT_NE(box_with("成功领取世界任务"), nullptr);
    EXPECT_EQ(lv->quest_net_get, 0);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_str" + std::to_string(j), ""), std::to_string(j + 1) + "|2|0");
        EXPECT_EQ(lv->quest_id.num(static_cast<std::size_t>(j)), j + 1);
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_sta" + std::to_string(j), ""), "0");
    }
    // The take dates the new window and the theatre counts down to its end (14:00).
    EXPECT_EQ(s_time_text(lv->quest_net_time), "2026-06-15 13:30:00");
    EXPECT_EQ(lv->quest_sec, 1800);
    // Again within the window: the time still to wait.
    net_close_boxes();
    lv->quest_net_get = 1;
    sync_at(n, kDayOne + 600);
    EXPECT_NE(box_starting("本地时间与网络时间不同步#20分0秒后刷新世界任务#网络2026-06-15 13:40:00"), nullptr);
    // 14:00 starts the next window, set 1.
    net_close_boxes();
    lv->quest_net_get = 1;
    sync_at(n, kDayOne + 1801);
    EXPECT_NE(box_with("成功领取世界任务"), nullptr);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_str0", ""), "5|2|0");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(DailyTest, EachServerHourTakesItsWindowsSetAndAnUnplayableEntryIsDrawnAnew) {
    net* n = registered();
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    // The theatre's arrival refreshes the configuration: its answer comes in before the list is set.
    int quiet = 0;
    ASSERT_TRUE(run_until(*g, [&] { return (quiet = eng::http_in_flight() == 0 ? quiet + 1 : 0) >= 30; }));
    for (int k = 0; k < 24; ++k) n->world_quest.set(static_cast<std::size_t>(k), std::to_string(k % 20 + 1) + "|" + std::to_string(k % 5));
    n->world_quest.set(21, std::string(""));          // set 5, slot 1: empty
    n->world_quest.set(22, std::string("99|2"));      // set 5, slot 2: no such quest
    // Server hours (UTC+8) from the 13:30 of day one; the set is (hour mod 12) / 2, at most 5.
    struct Case {
        std::int64_t offset;
        int set;
    } cases[] = {{0, 0}, {6000, 1}, {9 * 3600, 5}, {10 * 3600 + 1740, 5}, {12 * 3600, 0}, {22 * 3600, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        SC_INI_W(kSaveSection, "q_time", 0);   // long ago: every window has ended
        net_close_boxes();
        lv->quest_net_get = 1;
        sync_at(n, kDayOne + c.offset);
        ASSERT_NE(box_with("成功领取世界任务"), nullptr);
        for (int j = 0; j < 4; ++j) {
            const std::string got = SC_INI_STR_R(kSaveSection, "q_str" + std::to_string(j), "");
            const std::string sent = n->world_quest.get(static_cast<std::size_t>(4 * c.set + j)).text();
            if (c.set == 5 && (j == 1 || j == 2)) {
                const double id = eng::Value(string_extract(got, "|", 0)).num();
                EXPECT_TRUE(id >= 1 && id <= 20) << got;
                EXPECT_EQ(lv->quest_text.get(static_cast<std::size_t>(j)).text(), get_quest_text(id, lv->quest_rank.num(static_cast<std::size_t>(j)), lv->quest_ex.num(static_cast<std::size_t>(j))));
            } else {
                EXPECT_EQ(got, sent) << j;
            }
        }
    }
}

TEST_F(DailyTest, TheQuestCentresButtonTakesTheServersWorldQuests) {
    net* n = registered();
    // The last take was yesterday: that window has long ended.
    SC_INI_W(kSaveSection, "q_time", kDayOne - kDay);
    sys_level* lv = enter_theatre();
    ASSERT_NE(lv, nullptr);
    // The server's configuration carries the day's quests.
    ASSERT_NE(n->world_quest.get(0).text(), "");
    lv->vt = 3;
    g->step(90);
    net_close_boxes();
    const eng::ViewRect v = eng::view_get();
    g->tap(lv->btn_x.num(kBtnWorldQuests) - v.x, lv->btn_y.num(kBtnWorldQuests) - v.y);
    // The player is asked first; OK sends the time sync.
    ui_info* ask = box_starting("是否现在领取世界任务？");
    ASSERT_NE(ask, nullptr);
    ask->i = 0;   // its OK button
    ask->user_event(1);
    ASSERT_TRUE(run_until(*g, [&] { return lv->quest_net_get == 1; }, 5));
    EXPECT_EQ(busy_open(), 1);
    ASSERT_TRUE(run_until(*g, [&] { return box_with("成功领取世界任务") != nullptr; }));
    EXPECT_EQ(busy_open(), 0);
    // 13:30: the set of the window from 12:00.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_str" + std::to_string(j), ""),
                  n->world_quest.get(static_cast<std::size_t>(j)).text());
}

}  // namespace
}  // namespace game::testing
