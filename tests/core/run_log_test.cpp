// Run-log entries, the six run-panel lines and the stretch summaries.
#include "core/run_log.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Adds nothing to the run fixture. Each test starts its own run, so the log indices below count
// from a fresh log.
class RunLog : public RunTest {};

TEST_F(RunLog, AFreshRunHoldsTheTwoSeedLines) {
    start_run(0);
    // GLOG runs oldest first and GLOG_hud newest first, so the second seed line sits at index 1 of
    // the log but at index 0 of the panel. The entries a test adds itself therefore begin at GLOG
    // index 2.
    ASSERT_EQ(run()->GLOG_num, 2);
    EXPECT_EQ(glog_parse(run()->GLOG.get(0).text()).text, "事件种子:" + run()->rd_seed_str);
    EXPECT_EQ(run()->GLOG_hud.get(0).text(), "敌人种子:" + run()->rd_seed2_str);
}

TEST_F(RunLog, EntriesCarryKindIdAndTheirText) {
    start_run(0);
    // Kind 2, id 17, and a count of 3 out of 10 that ends up in the text as "3/10".
    add_glog(2, 17, 3, 10);
    add_glog(-1, "第一#第二");
    const GlogEntry badge = glog_parse(run()->GLOG.get(2).text());
    EXPECT_EQ(badge.kind, 2);
    EXPECT_EQ(badge.id, 17);
    EXPECT_NE(badge.text.find("]徽章计数:3/10"), std::string::npos);
    EXPECT_EQ(run()->GLOG_hud.get(0).text(), "第一 第二");   // newest first, "#" as a blank
    EXPECT_EQ(glog_parse(run()->GLOG.get(3).text()).text, "第一#第二");
    add_glog(-1, "a|b");   // a bar would split the entry
    EXPECT_EQ(glog_parse(run()->GLOG.get(4).text()).kind, -1);
}

TEST_F(RunLog, TheSeventhEntryPushesTheOldestOutOfTheSixLines) {
    start_run(0);
    // Two seed lines and five entries make seven, one more than the panel holds: the event seed
    // has dropped out and the enemy seed is last, at index 5. One more entry pushes that out too
    // and leaves 行0 last.
    for (int k = 0; k < 5; ++k) add_glog(-1, "行" + std::to_string(k));
    EXPECT_EQ(run()->GLOG_hud.get(5).text(), "敌人种子:" + run()->rd_seed2_str);
    add_glog(-1, "行5");
    EXPECT_EQ(run()->GLOG_hud.get(0).text(), "行5");
    EXPECT_EQ(run()->GLOG_hud.get(5).text(), "行0");
}

TEST_F(RunLog, RunPanelLinesWiderThan500PixelsKeep24CharactersAndTwoDots) {
    start_run(0);
    std::string wide;
    // The limit counts characters, not bytes: each of these takes three bytes in UTF-8, so a cut
    // by bytes would keep far fewer than 24 or split one.
    for (int k = 0; k < 5; ++k) wide += "一二三四五六七八";   // 40 characters, far past 500 pixels
    add_glog(-1, wide);
    EXPECT_EQ(run()->GLOG_hud.get(0).text(), "一二三四五六七八一二三四五六七八一二三四五六七八..");
    EXPECT_EQ(glog_parse(run()->GLOG.get(2).text()).text, wide);   // the log keeps it whole
    add_glog(-1, "短的一行");
    EXPECT_EQ(run()->GLOG_hud.get(0).text(), "短的一行");
    // The shortened line moves down one place as it is, without being cut a second time.
    EXPECT_EQ(run()->GLOG_hud.get(1).text(), "一二三四五六七八一二三四五六七八一二三四五六七八..");
    // Just inside the width the line stays whole.
    add_glog(-1, "一二三四五六七八一二三四五六七八一二三四五六七八");
    EXPECT_EQ(run()->GLOG_hud.get(0).text(), "一二三四五六七八一二三四五六七八一二三四五六七八");
}

TEST_F(RunLog, ASummaryIsWrittenEvenWithNothingGainedAndClearsTheSums) {
    start_run(0);
    // Kind 0 writes the summary; kinds 1 to 4 add to life, attack, gold and stars. The text puts
    // attack before life, and 3.5 is shown as 3.50 while whole amounts get no decimals.
    add_glog_sum(0);
    EXPECT_EQ(glog_parse(run()->GLOG.get(2).text()).text, "数据总结:#攻击:0#生命:0#金币:0#拾取星星:0");
    add_glog_sum(1, 12);
    add_glog_sum(2, 3.5);
    add_glog_sum(3, 40);
    add_glog_sum(4, 2);
    add_glog_sum(0);
    // Index 3 follows the two seeds and the first summary: the four amounts in between wrote no
    // entries of their own.
    const GlogEntry e = glog_parse(run()->GLOG.get(3).text());
    EXPECT_EQ(e.kind, 6);
    EXPECT_EQ(e.text, "数据总结:#攻击:3.50#生命:12#金币:40#拾取星星:2");
    EXPECT_EQ(run()->hud_hp_sum + run()->hud_atk_sum + run()->hud_gold_sum + run()->hud_star_sum, 0);
}

// Parsing needs no run, hence no fixture. An entry with unreadable numbers falls back to kind -1,
// and one cut off after its id still gives that id.
TEST(RunLogEntry, DamagedEntriesReadSafely) {
    EXPECT_EQ(glog_parse("").kind, -1);
    EXPECT_EQ(glog_parse("x|y|z").kind, -1);
    EXPECT_EQ(glog_parse("3|9").id, 9);
    EXPECT_EQ(glog_parse("3|9|").text, "");
}

}  // namespace
}  // namespace game::testing
