// The star medal editor in the theatre: opened from the hall's star button, adding entries
// for stardust within the length limit, deleting, raising the limit, the order and pages of
// the grid, storing in the entry book, the automatic search, and the read-only form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal_book.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_medal.h"
#include "achievements/ui_mtbook.h"
#include "core/digit_string.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "tests/achievements/medal_fixture.h"

namespace game::testing {
namespace {

using MedalEditor = MedalHub;

// Each accepted tap costs the length of the whole medal after the addition, not just the new
// entry's. With "1|2|" at 4 characters, adding the 2-character entry 5 makes 6, so 100 stardust
// falls to 94. A refused tap must leave both the medal and the balance as they were.
TEST_F(MedalEditor, AddingChargesTheNewLengthAndRefusesPastTheLimitOrTheStardust) {
    struct Case {
        const char* name;
        std::string medal;
        double stardust, limit;
        std::vector<int> taps;
        std::string medal_after;
        double stardust_after;
        const char* shown;   // what the counter or the bar shows afterwards ("" nothing special)
    };
    // Three taps on entry 3 cost 2, 4 and 6, so 12 in all and 88 left. Entry 4 is 4 characters
    // long: after "1|2|5|" it would make 10, over the limit of 6, and after "1|2|" it would make
    // 8, over both the limit and the 5 stardust held.
    const Case cases[] = {
        {"a 2-character entry after 4 characters costs 6", "1|2|", 100, 6, {5}, "1|2|5|", 94, ""},
        {"exactly the limit with exactly the stardust", "1|", 4, 4, {2}, "1|2|", 0, ""},
        {"the same entry again and again", "", 100, 6, {3, 3, 3}, "3|3|3|", 88, ""},
        {"too long: nothing charged", "1|2|5|", 100, 6, {4}, "1|2|5|", 100, "当前词条字数最多6个"},
        {"stardust short", "", 1, 6, {1}, "", 1, "星屑不足"},
        {"both short: only the stardust flash", "1|2|", 5, 6, {4}, "1|2|", 5, "星屑不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_medal* m = open({1, 2, 3, 4, 5}, c.medal, c.stardust, c.limit);
        ASSERT_NE(m, nullptr);
        for (int e : c.taps) tap_entry(*m, e);
        EXPECT_EQ(medal(), c.medal_after);
        EXPECT_EQ(stardust(), c.stardust_after);
        // The editor holds its own copy of the medal beside the one in the save, and the two must
        // agree after accepted and refused taps alike.
        EXPECT_EQ(m->starmedal_str, c.medal_after);
        g->step();
        if (*c.shown) {
            EXPECT_TRUE(g->drew_text(c.shown));
        }
        // Checked in both directions, so the row where both are short also proves that the length
        // message stays away when stardust is the first obstacle.
        EXPECT_EQ(g->drew_text("当前词条字数最多6个"), std::string(c.shown) == "当前词条字数最多6个");
        // A new save for the next row; otherwise the spent stardust and the open editor would
        // carry over.
        restart(welcomed);
    }
}

// With no stardust every tap on the 2-character entry is refused. The explanation comes on tap 3
// and then six taps later on tap 9; the next would be tap 15, beyond the ten tried here.
TEST_F(MedalEditor, TheThirdShortTapExplainsStardustAndAgainEverySixthAfter) {
    ui_medal* m = open({1}, "", 0);
    ASSERT_NE(m, nullptr);
    std::vector<int> hints;
    for (int tap = 1; tap <= 10; ++tap) {
        tap_entry(*m, 1);
        if (newest_box()) {
            // take_notice also closes the box, so a box found after a later tap is a new one and
            // is not counted twice.
            EXPECT_NE(take_notice().find("[星屑]可以通过完成游戏后结算获得"), std::string::npos);
            hints.push_back(tap);
        }
    }
    EXPECT_EQ(hints, (std::vector<int>{3, 9}));
}

TEST_F(MedalEditor, TheMedalSummaryShowsNamesLengthLinesAndTheMysteriousEntry) {
    ui_medal* m = open({1, 2, 99}, "1|2|");
    ASSERT_NE(m, nullptr);
    g->step();
    EXPECT_TRUE(g->drew_text("兴奋|攻击"));
    // Entries 1 and 2 have two characters each, so 4 of the 6 allowed are used.
    EXPECT_TRUE(g->drew_text("(4/6)"));
    EXPECT_TRUE(g->drew_text("1.子弹速度+10"));
    EXPECT_TRUE(g->drew_text("2.初始攻击+10"));
    EXPECT_TRUE(g->drew_text("<神秘词条>"));
    EXPECT_TRUE(g->drew_text("倍率:3.04")) << "the worked example's rate, two decimals";
    EXPECT_TRUE(g->drew_text(m->ex_text));
    // The code writes each entry as two digits without a separator, so 1 and 2 become "0102".
    EXPECT_EQ(m->save_code, "0102");
    // Emptied, it invites a first tag.
    tap_button(*m, 24);
    tap_button(*m, 24);
    g->step();
    EXPECT_TRUE(g->drew_text("点击任意标签添加能力"));
    EXPECT_TRUE(g->drew_text("组合不同词条激活 神秘词条"));
}

// Button 24 acts in two ways: a short tap removes the last entry on release, a long hold clears
// the medal. The two must not both happen for one press.
TEST_F(MedalEditor, DeleteTakesTheLastEntryAndHoldingClearsAllWithoutASecondDeletion) {
    ui_medal* m = open({1, 2, 3}, "1|2|3|", 50);
    ASSERT_NE(m, nullptr);
    tap_button(*m, 24);
    EXPECT_EQ(medal(), "1|2|");
    EXPECT_EQ(stardust(), 50) << "nothing refunded";
    tap_button(*m, 24);
    tap_button(*m, 24);
    // The two taps before this one have already emptied the medal, so this one checks that
    // deleting from an empty medal does nothing.
    tap_button(*m, 24);
    EXPECT_EQ(medal(), "");
    // Held: cleared past 30 steps; the release then deletes nothing more.
    SC_INI_STR_W(kSaveSection, "starmedal_str", "1|2|3|");
    // The save and the editor's copy are both set, because changing only one would leave the
    // editor working on a different medal from the one being checked.
    m->starmedal_str = "1|2|3|";
    g->press(m->btn_x.num(24), m->btn_y.num(24));
    g->step(20);
    // After 20 steps the hold is still too short and nothing may have changed; the 15 further
    // steps bring it to 35, past the threshold.
    EXPECT_EQ(medal(), "1|2|3|");
    g->step(15);
    EXPECT_EQ(medal(), "");
    SC_INI_STR_W(kSaveSection, "starmedal_str", "1|");   // the release must not take this one
    m->starmedal_str = "1|";
    g->release();
    g->step(2);
    EXPECT_EQ(medal(), "1|");
}

// A raise asks first, then takes the price of the limit currently held. From 6 it costs 200, so
// 1000 stars become 800, and from 27 it costs 700000, which leaves exactly 0. At 12 the price is
// 7000, so 6999 is one star short.
TEST_F(MedalEditor, RaisingTheLimitCostsStarsRaisesTheCapAndStopsAtTwentyEight) {
    struct Case {
        double limit, stars;
        double limit_after, stars_after;
        const char* notice;
    };
    const Case cases[] = {
        {6, 1000, 7, 800, ""},
        {27, 700000, 28, 0, ""},
        {12, 6999, 12, 6999, "星星不足"},
        {28, 10000000, 28, 10000000, "已经提升到最大啦！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        ui_medal* m = open({1}, "", 100, c.limit, c.stars);
        ASSERT_NE(m, nullptr);
        // Badge 99 starts at level 8 so that the raise to 28 can be seen to move it on by one.
        set_ac(99, 8);
        tap_button(*m, 23);
        ui_info* box = newest_box();
        ASSERT_NE(box, nullptr);
        // Below 28 the first box is the question with the price, and a shortage of stars is only
        // reported after OK. At 28 there is no question: the first box is already the notice, left
        // open here for take_notice to read.
        if (c.limit < 28) {
            EXPECT_NE(box->text.find("当前需要消耗[" + eng::num_to_text(get_starmedal_cost(c.limit)) + "]星星"),
                      std::string::npos);
            answer(box, 0);   // OK
            g->step(2);
        }
        if (*c.notice) {
            EXPECT_EQ(take_notice(), c.notice);
        }
        EXPECT_EQ(SC_INI_R(kSaveSection, "starmedal_len", 0), c.limit_after);
        EXPECT_EQ(get_v2s(51), c.stars_after);
        // The stardust cap follows the limit at 800 per character, so a raise from 6 to 7 lifts it
        // from 4800 to 5600. A refused raise must leave it at the old limit's value.
        EXPECT_EQ(m->star_max, 800 * c.limit_after);
        EXPECT_EQ(stardust(), 100) << "the balance itself never changes";
        // Only the row that really moves from 27 to 28 feeds the badge; the row already at 28 ends
        // at the same limit without a raise.
        if (c.limit_after == 28 && c.limit == 27) {
            g->step(5);
            EXPECT_EQ(get_ac(99), 9) << "badge 99 fed at level 8";
        }
        restart(welcomed);
    }
}

TEST_F(MedalEditor, TheStarButtonOpensNothingWhileAnExtrasTrayIsOpen) {
    for (int tray : {0, 1}) {
        SCOPED_TRACE(tray);
        ASSERT_TRUE(enter());
        (tray == 0 ? lv->ex_show : lv->ex2_show) = 1;
        g->step(60);
        tap_theatre(46);
        g->step(2);
        EXPECT_FALSE(g->exists<ui_medal>());
        // The same tap is repeated with both trays closed, which shows that the open tray caused
        // the refusal and not a missed button.
        lv->ex_show = lv->ex2_show = 0;
        g->step(60);
        tap_theatre(46);
        EXPECT_TRUE(g->exists<ui_medal>());
        restart(welcomed);
    }
}

TEST_F(MedalEditor, ABalanceAboveTheCapIsCutWhenTheEditorOpens) {
    ui_medal* m = open({1}, "", 30000, 6);
    ASSERT_NE(m, nullptr);
    // The cap at limit 6 is 800 * 6 = 4800, so 30000 is cut to that, in the save as well as in the
    // editor's copy.
    EXPECT_EQ(stardust(), 4800);
    EXPECT_EQ(m->starmedal_star, 4800);
}

TEST_F(MedalEditor, OrdersAndPagesOfTheGrid) {
    // 21 entries: two pages; entry 50 and "★" among them.
    const std::vector<int> entries = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 50, 99};
    ui_medal* m = open(entries);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->item_num, 22) << "and entry 63, everyone's";
    // page_max is the index of the last page, counted from 0, while the caption counts from 1: 22
    // entries at 20 a page give page_max 1 and "(1/2)".
    EXPECT_EQ(m->page_max, 1);
    g->step();
    EXPECT_TRUE(g->drew_text("(1/2)"));
    tap_button(*m, 22);
    EXPECT_EQ(m->page, 1);
    // The second page starts at index 20 of the ordered list. Only indexes 20 and 21 exist, so
    // grid slots 0 and 1 are filled and slot 2 holds 0, the mark of an empty slot.
    EXPECT_EQ(m->grid_id.num(0), m->db.num(20));
    EXPECT_EQ(m->grid_id.num(2), 0);
    tap_button(*m, 22);
    EXPECT_EQ(m->page, 0) << "wraps";
    // Button 21 goes back a page and wraps as well, from page 0 to the last one.
    tap_button(*m, 21);
    EXPECT_EQ(m->page, 1);
    // Order 1: short names first, 50 right after "★"; order 2: 50 first, longest next.
    tap_button(*m, 27);
    EXPECT_EQ(SC_INI_R(kSaveSection, "msort", -1), 1);
    EXPECT_EQ(m->db.num(0), 99);
    // Entry 50 has three characters, so by length alone it would stand behind the two-character
    // names; both length orders give it a fixed place near the front.
    EXPECT_EQ(m->db.num(1), 50);
    tap_button(*m, 27);
    EXPECT_EQ(m->db.num(0), 50);
    EXPECT_EQ(medal_tag_len(m->db.num(1)), 6);
    tap_button(*m, 27);
    // The third tap on button 27 completes the cycle 0, 1, 2 and returns to the order the editor
    // opened with, where entry 1 leads.
    EXPECT_EQ(m->msort, 0);
    EXPECT_EQ(m->db.num(0), 1);
    // The search draws from the length order whatever is shown.
    EXPECT_EQ(m->dbs.num(0), 99);
}

TEST_F(MedalEditor, ExactlyTwentyEntriesMakeOnePageAndNoneShowTheHint) {
    const std::vector<int> nineteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    ui_medal* m = open(nineteen);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->item_num, 20);
    // Nineteen entries and entry 63 fill the page exactly. The last page index must stay 0, since
    // a plain 20 / 20 would add an empty second page.
    EXPECT_EQ(m->page_max, 0);
    tap_button(*m, 22);
    EXPECT_EQ(m->page, 0);
    restart();
    ASSERT_TRUE(enter());
    // A save where no badge level was ever set has nothing to offer, not even entry 63.
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    tap_theatre(46);
    m = g->first<ui_medal>();
    ASSERT_NE(m, nullptr);
    g->step_until([&] { return m->image_alpha >= 1; }, 100);
    g->step();
    EXPECT_EQ(m->item_num, 0);
    EXPECT_TRUE(g->drew_text("暂无可选择的词条\n(完成相关徽章5级后解锁)"));
}

// An empty medal is refused, a new one is stored under its code, and storing it again is refused,
// so the book holds one line however often the button is tapped.
TEST_F(MedalEditor, StoringPutsTheCodeAndTheMysteriousTextInTheBookOnce) {
    ui_medal* m = open({1, 2});
    ASSERT_NE(m, nullptr);
    tap_button(*m, 25);
    EXPECT_EQ(take_notice(), "请先添加词条");
    tap_entry(*m, 1);
    tap_entry(*m, 2);
    tap_button(*m, 25);
    EXPECT_EQ(take_notice(), "编号[0102]#-" + m->ex_text + "-#保存成功");
    tap_button(*m, 25);
    EXPECT_EQ(take_notice(), "已保存过相同的词条");
    const BookListing l = mt_list();
    ASSERT_EQ(l.shown.size(), 1u);
    EXPECT_EQ(l.shown[0].raw, "0102|" + m->ex_text);
    EXPECT_EQ(stardust(), 94) << "2 + 4 for the entries, storing is free";
}

// The combinations are drawn at random, so no particular medal is expected, only what must hold
// for whichever one ends the run: a rate of at least 1, a medal in the save and a smaller balance.
TEST_F(MedalEditor, TheSearchWithTheDefaultsStopsAtTheFirstRateOfOneAndPaysEachAttempt) {
    ui_medal* m = open({1, 2, 3, 5, 99}, "", 2000, 8);
    ASSERT_NE(m, nullptr);
    tap_button(*m, 28);
    EXPECT_EQ(m->show_search, 1);
    g->step();
    EXPECT_TRUE(g->drew_text("手动组合"));
    EXPECT_TRUE(g->drew_text("点此以当前词条为基础"));
    EXPECT_TRUE(g->drew_text("<随机>"));
    // The grid is out of reach while the panel shows.
    EXPECT_LT(m->btn_x.num(0), 0);
    tap_button(*m, 34);
    EXPECT_EQ(m->ms.running, 1);
    // The search runs over many steps and clears its running flag itself when it stops; the bound
    // of 2000 steps keeps a search that never ends from hanging the test.
    ASSERT_TRUE(g->step_until([&] { return m->ms.running == 0; }, 2000));
    g->step(2);
    EXPECT_GE(m->ex_rate, 1);
    EXPECT_FALSE(medal().empty());
    EXPECT_EQ(m->starmedal_str, medal());
    EXPECT_LT(stardust(), 2000);
    // The editor's balance is compared with the save's because every attempt is charged during the
    // run, and the two could drift apart.
    EXPECT_EQ(m->starmedal_star, stardust());
    EXPECT_TRUE(g->drew_text("继续组合"));
    g->step(30);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("medal_search_result.png")));
    // Back to the grid; the search keeps its state.
    tap_button(*m, 28);
    EXPECT_GT(m->btn_x.num(0), 0);
}

// G_TAPING is 1 while the prompt is open and must return to 0 once it is answered. The tap on
// button 28 in between would otherwise switch back from the panel to the grid.
TEST_F(MedalEditor, AnOpenPromptHoldsTheEditorAndItsAnswerSetsTheTarget) {
    ui_medal* m = open({1, 2});
    ASSERT_NE(m, nullptr);
    tap_button(*m, 28);
    tap_button(*m, 29);
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(global.G_TAPING, 1);
    tap_button(*m, 28);
    EXPECT_EQ(m->show_search, 1) << "no tap while the prompt is open";
    // The exclamation mark is there to be dropped: "5,5!" is stored as "5,5".
    g->answer_prompt("5,5!");
    g->step(2);
    EXPECT_EQ(global.G_TAPING, 0);
    EXPECT_EQ(m->ms.target_mode, 1);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "target_exsm_id", ""), "5,5");
    g->step();
    EXPECT_TRUE(g->drew_text("5,5  所有条件满足停止"));
}

TEST_F(MedalEditor, ThePanelsButtonsSetTheBaseTheRuleAndTheParameters) {
    ui_medal* m = open({1, 2, 3}, "1|2|");
    ASSERT_NE(m, nullptr);
    tap_button(*m, 28);
    // Button 31 takes the medal being edited as the search's base and writes it to the save in its
    // stored form.
    tap_button(*m, 31);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "base_com_str", ""), "1|2|");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "exsm_ag1", ""), "0,1");
    // The rule starts as random; this tap switches it to the ordered one, which also decides what
    // button 33 asks for below.
    tap_button(*m, 32);
    g->step();
    EXPECT_TRUE(g->drew_text("<顺序>"));
    EXPECT_TRUE(g->drew_text("1|2|")) << "the base as stored";
    struct Case {
        int button;
        std::string caption_starts, answer, notice, shown;
    };
    // The rows build on one another within one editor. The point in "2.5" is dropped, which leaves
    // 25. The answer with two commas is refused with a notice, and the "3,2" from the row before
    // must still be shown.
    const Case cases[] = {
        {30, "请输入目标倍率", "2.5", "", "25"},
        {33, "输入插入位置与当前顺序编号", "3,2", "", "3,2"},
        {33, "输入插入位置与当前顺序编号", "3,2,1", "格式有误,只能包含数字与一个逗号格式例子:[3,2]", "3,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        tap_button(*m, c.button);
        ASSERT_NE(g->prompt(), nullptr);
        EXPECT_EQ(g->prompt()->caption.rfind(c.caption_starts, 0), 0u);
        g->answer_prompt(c.answer);
        g->step(2);
        // take_notice gives "" when no box is open, so the rows with an empty notice also check
        // that an accepted answer raises none.
        EXPECT_EQ(take_notice(), c.notice);
        g->step();
        EXPECT_TRUE(g->drew_text(c.shown));
    }
    tap_button(*m, 32);
    tap_button(*m, 33);
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(g->prompt()->caption.rfind("输入一个或多个词条编号额外概率随机插入", 0), 0u) << "the random rule's prompt";
    g->cancel_prompt();
    g->step(2);
    // Cancelling must release the tap lock just as answering does, or the editor would stay deaf
    // to taps.
    EXPECT_EQ(global.G_TAPING, 0);
}

TEST_F(MedalEditor, ReadOnlyShowsTheMedalAndOnlyCloses) {
    ASSERT_TRUE(enter());
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    set_ac(badge_of(1), 5);
    SC_INI_STR_W(kSaveSection, "starmedal_str", "1|");
    // The editor is created directly rather than through the star button, so that type can be set
    // to 1 before its first step.
    ui_medal* m = eng::instance_create<ui_medal>(0, 0);
    m->type = 1;
    ASSERT_TRUE(g->step_until([&] { return m->image_alpha >= 1; }, 100));
    g->step(5);
    EXPECT_TRUE(g->drew_text("兴奋"));
    EXPECT_TRUE(g->drew_text("<神秘词条>"));
    EXPECT_FALSE(g->drew_text("删除/长按全删"));
    EXPECT_FALSE(g->drew_text("(1/1)"));
    // All the editing controls are parked off the screen, from the first grid tag to the raise,
    // delete, store, order and search buttons.
    for (int b : {0, 23, 24, 25, 26, 27, 28}) EXPECT_LT(m->btn_x.num(static_cast<std::size_t>(b)), 0) << b;
    tap_button(*m, 20);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_medal>(); }, 100));
    EXPECT_EQ(medal(), "1|");
}

// The medal uses 4 + 2 + 1 + 2 = 9 of 12 characters. The star entry stands in the name but writes
// no effect line, so the entries around it are numbered 1 to 3 without a gap. The cap at limit 12
// is 800 * 12 = 9600.
TEST_F(MedalEditor, PictureOfAComposedMedal) {
    ui_medal* m = open({1, 2, 3, 4, 5, 21, 50, 99}, "4|1|99|2|", 3000, 12);
    ASSERT_NE(m, nullptr);
    g->step(30);
    // The composed name in its entries' order, the slots used of the limit, each entry's
    // effect numbered, and the stardust against the next raise.
    for (const char* t : {"星星徽章", "装填加快|兴奋|★|攻击", "(9/12)", "1.装弹速度+10", "2.子弹速度+10",
                          "3.初始攻击+10", "3000/9600"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("medal_editor.png")));
}

}  // namespace
}  // namespace game::testing
