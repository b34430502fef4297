// The in-run medal view: the effects a run carries, the fusion bar, a combination from the
// entry book previewed against them, and the fusion paid in moons or free, with the start
// effects granted at once; the bag's read-only form; a picture of a preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "achievements/medal_book.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_medal.h"
#include "achievements/ui_medal_view.h"
#include "achievements/ui_mtbook.h"
#include "core/digit_string.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "growth/wallet.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// The tests run inside a live duel and work the views by taps at the buttons' own coordinates, so
// layout and input are covered along with the rules. Run values and the effect table are set
// directly to give each test a known start.
class MedalView : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        // Only badges that lead to entries 1 to 5 are raised, so any other entry a test names
        // counts as locked unless it needs no badge. This happens before the duel starts.
        for (int b = 1; b <= 168; ++b)
            if (ac2mtag(b) >= 1 && ac2mtag(b) <= 5) set_ac(b, 5);
        start_duel(0);
        set_v2s(2, 100000);   // the hero outlasts the test
    }
    // Sets the run's table to these values (the rest 0).
    void table(const std::vector<std::pair<int, double>>& values) {
        // The clearing matters because the run may already carry effects. Only the table is
        // written: no start effect is granted for these values, so later gains come from the
        // fusion alone.
        for (std::size_t k = 0; k < 100; ++k) run()->cab.set(k, 0);
        for (auto [id, v] : values) run()->cab.set(static_cast<std::size_t>(id), v);
    }
    // Type 0 is the fusion form and type 1 the read-only one. The type is set before the first
    // step, and the helper returns once the view has faded in and can take taps.
    ui_medal_view* open(double type) {
        ui_medal_view* v = eng::instance_create<ui_medal_view>(0, 0);
        v->type = type;
        EXPECT_TRUE(g().step_until([&] { return v->image_alpha >= 1; }, 60));
        g().step();
        return v;
    }
    void tap_view(const ui_medal_view& v, int b) {
        g().tap(v.btn_x.num(static_cast<std::size_t>(b)), v.btn_y.num(static_cast<std::size_t>(b)));
    }
    static ui_info* newest_box() {
        ui_info* box = nullptr;
        // The last box visited wins, which matters when one box has opened over another; without a
        // box the result is null.
        eng::with<ui_info>([&](ui_info& b) { box = &b; });
        return box;
    }
    void answer_box(int slot) {
        ui_info* box = newest_box();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(g().step_until([&] { return box->image_alpha >= 0.9; }, 200));
        g().tap(box->btn_x.num(static_cast<std::size_t>(slot)), box->btn_y.num(static_cast<std::size_t>(slot)));
        // An answer may close the box or bring up a follow-up, so the helper waits until the
        // newest box is a different one or none. The old pointer is only compared here, not read.
        ASSERT_TRUE(g().step_until([&] { return newest_box() != box; }, 200));
        g().step(2);
    }
    std::string take_notice() {
        ui_info* box = newest_box();
        if (!box) return "";
        // The text is copied before the tap because answering removes the box. Line breaks are
        // stripped so that the expected strings do not depend on where the text wraps.
        std::string t = box->text;
        std::erase(t, '\n');
        answer_box(2);
        return t;
    }
    // Hands a combination to the view as the book does.
    static void hand_over(ui_medal_view& v, const std::string& medal) {
        // The string has to be in place before the event, which builds the preview from it. The
        // run's own table does not change yet.
        v.starmedal_ready_str = medal;
        v.user_event(0);
    }
    bool logged(const std::string& line) {
        for (std::size_t k = 0; k < run()->GLOG.size(); ++k)
            if (run()->GLOG.get(k).text().find(line) != std::string::npos) return true;
        return false;
    }
    static std::vector<std::string> texts(const ui_medal_view& v) {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < v.line_text.size(); ++k) out.push_back(v.line_text.get(k).text());
        return out;
    }
};

TEST_F(MedalView, ListsTheRunsEffectsButNeverTheTwoMysteriousRaisers) {
    table({{2, 10}, {5, 20}, {50, 99}, {99, 4}});
    ui_medal_view* v = open(1);
    // Entries 50 and 99 hold values but are left out of both the list and its count, so the
    // numbering runs over the shown lines only.
    EXPECT_EQ(texts(*v), (std::vector<std::string>{"初始攻击+10", "感知范围+20"}));
    g().step();
    EXPECT_TRUE(g().drew_text("生效词条:2"));
    EXPECT_TRUE(g().drew_text("1.初始攻击+10"));
    // Read-only: only closing and the medal the run started from.
    EXPECT_LT(v->btn_x.num(1), 0);
    EXPECT_LT(v->btn_x.num(2), 0);
    EXPECT_FALSE(g().drew_text("融合条(充能满可以免费融合一次)"));
    EXPECT_EQ(v->list_h, 532);
    tap_view(*v, 3);
    ui_medal* m = g().first<ui_medal>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->type, 1);
    EXPECT_LT(m->depth, v->depth);
    g().step(40);
    EXPECT_LT(m->btn_x.num(23), 0);
    eng::instance_destroy(*m);
    g().step();
    tap_view(*v, 0);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_medal_view>(); }, 60));
}

TEST_F(MedalView, OpeningTheFusionFormFillsTheBarUnlessItIsFull) {
    struct Case {
        double value, max, met;
        double low, high;   // the value afterwards lies in [low, high]
    };
    // With nobody met, opening adds 1 to 20 points; with 120 met the range moves up by 2, so 50
    // ends between 53 and 72. A bar at or above its maximum gains nothing, and a surplus such as
    // 130 is kept.
    const Case cases[] = {{0, 100, 0, 1, 20}, {50, 100, 120, 53, 72}, {100, 100, 0, 100, 100}, {130, 100, 0, 130, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        set_v2s(126, c.value);
        set_v2s(127, c.max);
        set_v2s(1, c.met);
        ui_medal_view* v = open(0);
        EXPECT_GE(get_v2s(126), c.low);
        EXPECT_LE(get_v2s(126), c.high);
        EXPECT_EQ(global.G_UI_ISOPEN, 1);
        // The bar counts up to the new value, a point every fourth step.
        g().step(static_cast<int>(4 * (get_v2s(126) - c.value)) + 8);
        // The step count above allows four steps for each point gained plus eight to spare, so a
        // gain of 20 is given 88 steps.
        EXPECT_EQ(v->fuse_show, get_v2s(126));
        EXPECT_EQ(v->fuse_gain, get_v2s(126) - c.value);
        eng::instance_destroy(*v);
        g().step();
        EXPECT_EQ(global.G_UI_ISOPEN, 0);
    }
}

TEST_F(MedalView, APreviewMarksRisesAndNewEntriesAndTheFusionRaisesTheRunsTable) {
    table({{2, 10}, {3, 30}});
    set_v2s(126, 0);
    set_v2s(127, 100);
    ui_medal_view* v = open(0);
    // Entries 2 twice (20), 3 once (5, below 30) and 5 (new).
    hand_over(*v, "2|2|3|5|");
    // The mysterious entry may land on one of the entries under test, so its share is worked out
    // here and added to the plain sums: 2 * 10 for entry 2, 20 for entry 5 and 5 for entry 3.
    const MedalEval ex = medal_eval(medal_slots("2|2|3|5|"));
    double want2 = 20, want5 = 20, want3 = 5;
    if (ex.id == 2) want2 += ex.value;
    if (ex.id == 5) want5 += ex.value;
    if (ex.id == 3) want3 += ex.value;
    EXPECT_EQ(v->cab2.num(2), want2);
    EXPECT_EQ(v->cab2.num(5), want5);
    // Only lower bounds are possible, since the mysterious entry can bring in a further rise or
    // new entry of its own.
    EXPECT_GE(v->rise_num, 1);
    EXPECT_GE(v->new_num, 1);
    EXPECT_EQ(texts(*v)[0], "初始攻击+10 > " + eng::num_to_text(want2));
    EXPECT_EQ(v->line_colour.num(0), 0x02EBEB) << "a rise is yellow";
    bool green_five = false;
    // The line is looked up by its text because its place in the list depends on what else the
    // preview shows.
    for (std::size_t k = 0; k < v->line_text.size(); ++k)
        if (v->line_text.get(k).text() == "感知范围+" + eng::num_to_text(want5)) green_five = v->line_colour.num(k) == 0x51CD15;
    EXPECT_TRUE(green_five) << "a new entry is green";
    EXPECT_EQ(v->changed, 1);
    g().step();
    EXPECT_TRUE(g().drew_text(ex.text));
    EXPECT_TRUE(g().drew_text("攻击|攻击|生命|感知"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("medal_fusion_preview.png")));

    // Paid: the first fusion costs 20 moons, and exactly 20 is not enough.
    set_moon(20 - get_moon());
    tap_view(*v, 2);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, 1);
    EXPECT_NE(box->text.find("当前需要消耗[20]星月"), std::string::npos);
    answer_box(0);
    // set_moon adds its argument to the balance, so the purse stands at exactly 20 here. The price
    // must leave something over: with one more moon the same fusion goes through and 1 remains.
    EXPECT_EQ(take_notice(), "剩余星月不足");
    EXPECT_EQ(run()->cab.num(2), 10);
    set_moon(1);
    tap_view(*v, 2);
    answer_box(0);
    EXPECT_EQ(get_moon(), 1);
    EXPECT_EQ(run()->cab.num(2), want2);
    EXPECT_EQ(run()->cab.num(5), want5);
    // The fusion takes the larger value for each entry, so a plain 5 from the combination leaves
    // the 30 in place.
    EXPECT_EQ(run()->cab.num(3), std::max(30.0, want3)) << "never lowered";
    EXPECT_EQ(get_v2s(125), 1);
    EXPECT_EQ(v->changed, 0);
    for (std::size_t k = 0; k < v->line_colour.size(); ++k) EXPECT_EQ(v->line_colour.num(k), 0xFFFFFF);
    // Again without a new combination: nothing changes.
    tap_view(*v, 2);
    EXPECT_EQ(take_notice(), "当前词条无变化#请选择其他词条进行融合");
    // The price grows by the number of fusions made: 20 for the first and 40 for the second.
    EXPECT_DOUBLE_EQ(v->price(), 40);
}

TEST_F(MedalView, AFullBarOffersAFreeFusionThatSpendsTheThresholdAndDoublesIt) {
    table({{5, 20}});
    set_v2s(126, 130);
    set_v2s(127, 100);
    ui_medal_view* v = open(0);
    hand_over(*v, "2|");
    ASSERT_EQ(v->changed, 1);
    const double moons = get_moon();
    tap_view(*v, 2);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, 5);
    EXPECT_EQ(box->btntext.get(0).text(), "免费融合");
    EXPECT_EQ(box->btntext.get(1).text(), "消耗星月");
    answer_box(0);
    // Only the threshold is spent, not the whole bar: 130 - 100 leaves 30 towards the next free
    // fusion, which then needs 200.
    EXPECT_EQ(get_v2s(126), 30);
    EXPECT_EQ(get_v2s(127), 200);
    EXPECT_EQ(get_moon(), moons);
    EXPECT_GE(run()->cab.num(2), 10);
    EXPECT_DOUBLE_EQ(v->price(), 40) << "a free fusion still counts";
}

TEST_F(MedalView, RaisingAStartEntryGrantsTheRiseAtOnceAndLogsIt) {
    // Entry 3 from 5 to 10 at difficulty 2: 10 more HP.
    set_v2s(9, 2);
    table({{3, 5}});
    set_v2s(126, 0);
    set_v2s(127, 100);
    ui_medal_view* v = open(0);
    hand_over(*v, "3|3|");
    const MedalEval ex = medal_eval(medal_slots("3|3|"));
    const double preview = 10 + (ex.id == 3 ? ex.value : 0);
    ASSERT_EQ(v->cab2.num(3), preview);
    const double hp = get_v2s(2);
    set_moon(100 - get_moon());
    tap_view(*v, 2);
    answer_box(0);
    // Only the difference to the old value is granted, times the difficulty: from 5 to 10 at
    // difficulty 2 that is 5 * 2 = 10 HP. The log line names the rise before the difficulty, so it
    // says 5.
    EXPECT_EQ(get_v2s(2), hp + (preview - 5) * 2);
    EXPECT_TRUE(logged("特殊词条生效:初始生命+" + eng::num_to_text(preview - 5)));
    EXPECT_EQ(get_moon(), 80);
}

TEST_F(MedalView, TheBookInARunHandsItsCombinationToThePreviewAndRefusesDeleting) {
    table({{1, 10}});
    write_mt("0102|甲");
    write_mt("0129|锁住的");
    ui_medal_view* v = open(0);
    tap_view(*v, 1);
    ui_mtbook* b = g().first<ui_mtbook>();
    ASSERT_NE(b, nullptr);
    // The book opened from a run works in mode 1, where a combination goes to the view behind it
    // and not to the save.
    EXPECT_EQ(b->mode_type, 1);
    ASSERT_TRUE(g().step_until([&] { return b->image_alpha >= 1; }, 60));
    g().step();
    EXPECT_LT(b->btn_x.num(1), 0) << "no clearing in a run";
    EXPECT_LT(b->btn_x.num(2), 0) << "no typing in a run";
    EXPECT_EQ(b->btn_x.num(0), 360);
    // Delete is refused in a run.
    g().tap(360, b->row_y(0));
    answer_box(1);
    EXPECT_EQ(take_notice(), "请在剧场中进行删除操作");
    EXPECT_EQ(mt_list().shown.size(), 2u);
    // A locked combination stays out of the preview.
    g().tap(360, b->row_y(1));
    answer_box(0);
    // The second combination is made of entries 01 and 29; 29 is not among the entries unlocked in
    // the setup, and one locked entry is enough to refuse the whole combination.
    EXPECT_EQ(take_notice(), "无法套用,因以下词条尚未解锁[潜能]");
    EXPECT_TRUE(v->starmedal_ready_str.empty());
    // Applied: the preview shows it and the book closes; the save's medal is untouched.
    SC_INI_STR_W(kSaveSection, "starmedal_str", "4|");
    g().tap(360, b->row_y(0));
    answer_box(0);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_mtbook>(); }, 60));
    // The book stores entries as two digits each, so "0102" has to arrive as "1|2|", the form the
    // medal code reads.
    EXPECT_EQ(v->starmedal_ready_str, "1|2|");
    EXPECT_EQ(v->names_line, "兴奋|攻击");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "starmedal_str", ""), "4|");
}

}  // namespace
}  // namespace game::testing
