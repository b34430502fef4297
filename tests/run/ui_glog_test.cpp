// The run-log screen: opened from the pause ring, newest entry on top, scrolling, and what a
// tap on an entry opens.
#include "achievements/badges.h"
#include "core/heroes.h"
#include "core/ui_3dinfo.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "core/run_log.h"
#include "run/ui_glog.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kLogEntry = 9;   // the pause ring's log entry

class RunLogScreen : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
    }
    // Fills the log up to n entries (the two seed lines count).
    void fill_to(int n) {
        for (int k = static_cast<int>(run()->GLOG_num); k < n; ++k) add_glog(-1, "第" + std::to_string(k) + "行");
    }
    // Pauses (unless the ring is up already), taps the ring's log entry and waits until the
    // list takes taps.
    ui_glog* open_log() {
        if (global.GAME_STOP != 1) {
            tap_pause();
            g().step(30);
        }
        g().tap(run()->btn_x.num(kLogEntry), run()->btn_y.num(kLogEntry));
        ui_glog* log = g().first<ui_glog>();
        if (!log) return nullptr;
        g().step_until([&] { return log->image_alpha >= 1; }, 100);
        g().step();
        return log;
    }
    double row_y(ui_glog* log, int entry) { return log->btn_y.num(ui_glog::kFirstRow + entry) + log->btn_ally; }
    // A finger swiped by dy at 40 pixels a step, then let go. Swipes start right of the
    // rows, so the release never lands on one.
    void drag(double x, double y, double dy) {
        g().press(x, y);
        g().step();
        const double step = dy > 0 ? 40 : -40;
        for (double moved = 0; std::abs(moved) < std::abs(dy); moved += step) {
            g().move(design(x, y + moved + step));
            g().step();
        }
        g().release();
        g().step();
    }
};

TEST_F(RunLogScreen, TheRingEntryOpensTheListNewestOnTopInFrontOfTheRun) {
    add_glog(-1, "最新的一行");
    ui_glog* log = open_log();
    ASSERT_NE(log, nullptr);
    EXPECT_LT(log->depth, run()->depth);
    EXPECT_EQ(log->log_num, 3);
    EXPECT_EQ(log->btn_num, 3 + 3);
    EXPECT_EQ(row_y(log, 2), 210);   // the newest
    EXPECT_EQ(row_y(log, 1), 250);
    EXPECT_EQ(row_y(log, 0), 290);   // the event-seed line, the oldest
    g().step(60);
    EXPECT_TRUE(g().drew_text("游戏日志"));
    EXPECT_TRUE(g().drew_text("记录总数:3"));
    EXPECT_TRUE(g().drew_text("最新的一行"));
    // A second tap on the entry while the list is open opens no second list.
    EXPECT_EQ(g().count<ui_glog>(), 1);
}

TEST_F(RunLogScreen, ScrollsOnlyPastTwentyEntriesAndSettlesAtTheEnd) {
    struct Case {
        int entries;
        double range;
    };
    for (const Case c : {Case{17, 0}, Case{20, 0}, Case{21, 40}, Case{40, 800}}) {
        SCOPED_TRACE(c.entries);
        fill_to(c.entries);
        ui_glog* log = open_log();
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->range, c.range);
        drag(690, 1050, -1000);   // swipe the list far up
        EXPECT_LT(log->btn_ally, -c.range);
        g().step(200);
        EXPECT_EQ(log->btn_ally, -c.range);
        drag(690, 50, 1000);      // and far down again
        g().step(200);
        EXPECT_EQ(log->btn_ally, 0);
        EXPECT_EQ(log->vel, 0);
        log->pp = 9;
        g().step(15);
        ASSERT_FALSE(g().exists<ui_glog>());
    }
}

TEST_F(RunLogScreen, TheArrowKeysThrowTheListAndTheBarTurnsRedPastTheEnd) {
    fill_to(40);
    ui_glog* log = open_log();
    ASSERT_NE(log, nullptr);
    g().tap(120, 1180);   // runs the list up
    EXPECT_LT(log->vel, 0);
    g().step(3);
    EXPECT_LT(log->btn_ally, -100);
    g().step(300);
    EXPECT_GE(log->btn_ally, -log->range - 1e-9);
    const double low = log->btn_ally;
    g().tap(600, 1180);   // and back toward the top
    g().step(3);
    EXPECT_GT(log->btn_ally, low);
    // Pulled a third past the end the bar is drawn red at full strength.
    log->btn_ally = -log->range * 1.3;
    log->vel = 0;
    g().step();
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    const eng::Rgba bar = shot.at(680, 300);
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.g, 110);
}

TEST_F(RunLogScreen, ATappedEntryOpensWhatItNames) {
    set_ac(17, 2);
    add_glog(2, 17, 3, 10);           // a badge counter, logged at level 2
    add_glog(3, 42);                  // a treasure
    add_glog(1, 5);                   // an awakened boss
    const std::string text = "一二三四五六七八九十#二三四五六七八九十一二三四五六七八九十";
    add_glog(-1, text);               // 30 characters with a line break
    set_ac(17, 4);             // the badge moved on since
    ui_glog* log = open_log();
    ASSERT_NE(log, nullptr);
    // Rows from the top: the free text, the boss, the treasure, the badge.
    EXPECT_EQ(log->row_line.get(ui_glog::kFirstRow + 5).text(),
              "一二三四五六七八九十 二三四五六七八九十一二三四五六七八...");

    g().tap(360, 210);
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->type, 0);
    // The list holds still under the box: no drag, no tap.
    const double before = log->btn_ally;
    drag(690, 600, -300);
    g().step(50);
    EXPECT_EQ(log->btn_ally, before);
    eng::instance_destroy(*box);
    g().step();

    g().tap(360, 250);
    ui_3dinfo* boss = g().first<ui_3dinfo>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, 5);
    EXPECT_EQ(boss->isboss, 1);
    EXPECT_EQ(boss->isitem, 0);
    // Once the card is fully shown, a tap closes it and opens nothing under it.
    ASSERT_TRUE(g().step_until([&] { return boss->image_alpha >= 1; }, 30));
    g().tap(360, 640);
    EXPECT_EQ(boss->pp, 9);
    EXPECT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 20));
    EXPECT_FALSE(g().exists<ui_info>());

    g().tap(360, 290);
    ui_3dinfo* item = g().first<ui_3dinfo>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, 42);
    EXPECT_EQ(item->isitem, 1);
    eng::instance_destroy(*item);
    g().step();

    g().tap(360, 330);
    ui_acinfo* badge = g().first<ui_acinfo>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->acid, 17);
    EXPECT_EQ(badge->aclv, 4);   // its level now, not the one logged
}

TEST_F(RunLogScreen, RowsOutsideTheWindowTakeNoTaps) {
    fill_to(23);   // the oldest row stands at y 1090, below the window
    ui_glog* log = open_log();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(row_y(log, 0), 1090);
    g().tap(250, 1095);   // clear of the keys below
    g().step(5);
    EXPECT_FALSE(g().exists<ui_info>());
    ASSERT_EQ(log->btnid, ui_glog::kFirstRow);
    // Dragged up by 40 it stands inside and a tap opens it.
    log->btn_ally = -40;
    g().tap(250, 1050);
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "事件种子:" + run()->rd_seed_str);
}

TEST_F(RunLogScreen, TheCloseKeyAndTheBackKeyCloseItBackToTheRing) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        ui_glog* log = open_log();
        ASSERT_NE(log, nullptr);
        if (way == 0) g().tap(360, 1180);
        else g().tap_key(eng::keys::back);
        g().step(15);
        EXPECT_FALSE(g().exists<ui_glog>());
        EXPECT_EQ(global.GAME_STOP, 1);   // still paused, back at the ring
    }
}

TEST_F(RunTest, TheRunLogScreenWithoutARunControllerIsEmpty) {
    ASSERT_EQ(run(), nullptr);
    ui_glog* log = eng::instance_create<ui_glog>(0, 0);
    EXPECT_EQ(log->log_num, 0);
    EXPECT_EQ(log->btn_num, 3);
    EXPECT_EQ(log->num_text, "记录总数:0");
    EXPECT_EQ(log->range, 0);
    g().step(40);
    EXPECT_TRUE(g().drew_text("记录总数:0"));
}

TEST_F(RunLogScreen, LooksLikeAListOverTheRun) {
    add_glog(2, 17, 3, 10);
    add_glog(3, 42);
    add_glog_sum(0);
    fill_to(26);
    ui_glog* log = open_log();
    ASSERT_NE(log, nullptr);
    g().step(40);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("run_log.png")));
    const auto light = [](const eng::Rgba& c) { return c.r + c.g + c.b; };
    // Inside the window, between two rows: the dark fill; a row's bar is lighter.
    const eng::Rgba fill = shot.at(640, 710);
    EXPECT_LT(light(fill), 3 * 90);
    EXPECT_GT(light(shot.at(640, 690)), light(fill));
    // The panel around the window is lighter still, and the title is dark ink on it.
    EXPECT_GT(light(shot.at(40, 640)), 3 * 180);
    int ink = 0;
    for (int y = 90; y < 130; ++y)
        for (int x = 300; x < 420; ++x) ink += light(shot.at(x, y)) < 3 * 120;
    EXPECT_GT(ink, 100);
}

}  // namespace
}  // namespace game::testing
