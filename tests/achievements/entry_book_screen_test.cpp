// The entry book as the editor opens it in the theatre: the listing and its damage message,
// typing a code for stardust, the record actions (apply, delete, move to top, swap), clear
// all and the code switch, and a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/medal_book.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_mtbook.h"
#include "core/digit_string.h"
#include "engine/gfx/image.h"
#include "engine/io/textfile.h"
#include "tests/achievements/medal_fixture.h"

namespace game::testing {
namespace {

// Drives the entry book by taps, drags and typed answers, then checks the screen, the book file
// and the save against each other. A test goes through the editor to the book; one test stays in
// the editor and stores over a damaged file from there. Stored records are checked with raws(),
// which lists the file afresh and does not rely on the rows the screen holds. Records or damage
// have to be on the disk before the book opens, since opening is what lists them. Tests that loop
// over a table restart the game after each case, so records and stardust do not carry over.
class EntryBookScreen : public MedalHub {
protected:
    // The editor, then its book button; the book fully shown.
    ui_mtbook* open_book(const std::vector<int>& entries = {1, 2, 3, 4, 5}, double stardust = 100, double limit = 6) {
        editor = open(entries, "", stardust, limit);
        // A null return lets the caller's ASSERT_NE end the test there.
        if (!editor) return nullptr;
        tap_button(*editor, 26);
        ui_mtbook* b = g->first<ui_mtbook>();
        EXPECT_NE(b, nullptr);
        if (b) {
            // A damaged book raises its message as it opens, so the wait ends on a box as well as
            // on full alpha. Waiting for the alpha alone would tie every caller to a book that
            // opens undisturbed.
            EXPECT_TRUE(g->step_until([&] { return b->image_alpha >= 1 || newest_box(); }, 100));
        }
        g->step(2);
        return b;
    }
    // Rows count from 0, while their labels count from 1: row 0 is the one that reads "1.".
    void tap_row(const ui_mtbook& b, int k) { g->tap(360, b.row_y(k)); }
    // Button 0 closes the book, 1 clears it, 2 asks for a typed code and 3 shows the codes. The
    // position comes from the book's own button lists, so a moved button is still hit.
    void tap_book(const ui_mtbook& b, int k) {
        g->tap(b.btn_x.num(static_cast<std::size_t>(k)), b.btn_y.num(static_cast<std::size_t>(k)));
    }
    // The row's action box, answered with a slot: 0 apply, 1 delete, 2 top, 3 swap.
    void act(const ui_mtbook& b, int k, int slot) {
        tap_row(b, k);
        ui_info* box = newest_box();
        // A failed ASSERT leaves this helper but not the test that called it, which runs on with
        // its next line.
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->type, 6);
        answer(box, slot);
    }
    // Listing is not a plain read: mt_list empties and reseals a damaged book. Call this after the
    // checks on a damaged file, or the damage is gone before they run.
    static std::vector<std::string> raws() {
        std::vector<std::string> out;
        for (const BookRecord& r : mt_list().shown) out.push_back(r.raw);
        return out;
    }
    // Set by open_book, or by the test itself when it stays in the editor; null until then.
    ui_medal* editor = nullptr;
};

TEST_F(EntryBookScreen, ADamagedBookTellsThePlayerAndOpensEmptyAndSound) {
    for (const char* s : {"0102|甲", "0304|乙"}) write_mt(s);
    const std::string path = save_path(kBookFile);
    std::string text = eng::read_text_file(path).value_or("");
    // One digit of a code changes while the trailer stays, so the seal no longer matches. The code
    // has to be in the text: replace throws when find gives npos.
    text.replace(text.find("0304"), 4, "0305");
    eng::write_text_file(path, text);
    // A book kept from an earlier damage stays too.
    ASSERT_TRUE(eng::write_text_file(path + ".damaged", "[mt]\nnum=1\nmt0=\"0506\"\n"));
    // Opening lists the book, and that listing finds the damage, keeps the copy and writes the
    // empty book.
    ui_mtbook* b = open_book();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(take_notice(), "词条本数据已损坏(已经清空重置)#可能有以下原因造成#1.私自修改2.手机系统删除了数据文件");
    EXPECT_EQ(b->rec_num, 0);
    // The name ending in .damaged is already taken, so this copy gets the number 2 and the earlier
    // one keeps its content.
    EXPECT_EQ(eng::read_text_file(path + ".damaged2"), text) << "the damaged book is kept beside the new one";
    EXPECT_EQ(eng::read_text_file(path + ".damaged"), "[mt]\nnum=1\nmt0=\"0506\"\n");
    g->step();
    EXPECT_TRUE(g->drew_text("已存词条:0"));
    EXPECT_TRUE(seal_ok(eng::read_text_file(path).value_or(""), true));
    // Closed and opened again: no message any more.
    tap_book(*b, 0);
    // The old book has to be gone first; otherwise the search for its message could meet the
    // closing screen.
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_mtbook>(); }, 100));
    tap_button(*editor, 26);
    g->step(25);
    EXPECT_EQ(newest_box(), nullptr);
}

// One trailer digit off: what a torn copy or a stray edit leaves.
std::string with_trailer_off(std::string text) {
    // Needs at least two characters, because size() is unsigned and a shorter text would wrap the
    // index.
    char& c = text[text.size() - 2];
    // Whatever stood there, the result differs from it: 0 becomes 1 and anything else becomes 0.
    c = c == '0' ? '1' : '0';
    return text;
}

TEST_F(EntryBookScreen, AnEntryStoredOverADamagedBookKeepsTheOldBookBesideTheNewAndSaysSoOnce) {
    for (const char* s : {"0102|甲", "0304|乙"}) write_mt(s);
    const std::string path = save_path(kBookFile);
    const std::string damaged = with_trailer_off(eng::read_text_file(path).value_or(""));
    ASSERT_TRUE(eng::write_text_file(path, damaged));
    // The book screen stays closed here, so the damage is first met by the store and not by a
    // listing.
    editor = open({1, 2, 3});
    ASSERT_NE(editor, nullptr);
    tap_entry(*editor, 1);
    tap_entry(*editor, 3);
    tap_button(*editor, 25);   // stored in the book
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("entry_book_damaged_store.png")));
    // Two messages follow one store: the notice that 0103 was saved, from entries 1 and 3, and
    // then the damage text in a prompt.
    EXPECT_EQ(take_notice(), "编号[0103]#-" + editor->ex_text + "-#保存成功");
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(g->prompt()->caption, "词条本数据已损坏(已经清空重置)\n可能有以下原因造成\n1.私自修改2.手机系统删除了数据文件");
    g->answer_prompt("");
    g->step(2);
    EXPECT_EQ(eng::read_text_file(path + ".damaged"), damaged) << "every old entry is still on the disk";
    EXPECT_EQ(raws(), std::vector<std::string>{"0103|" + editor->ex_text});
    // The new book is sound: the next entry goes in without a word, and nothing else is kept.
    tap_entry(*editor, 2);
    tap_button(*editor, 25);
    // The code is read from the editor, since it now covers the earlier picks together with entry
    // 2.
    EXPECT_EQ(take_notice(), "编号[" + editor->save_code + "]#-" + editor->ex_text + "-#保存成功");
    EXPECT_EQ(g->prompt(), nullptr);
    EXPECT_EQ(raws().size(), 2u);
    // A second copy would mean that the new book had been taken for damaged as well.
    EXPECT_FALSE(eng::file_exists(path + ".damaged2"));
}

TEST_F(EntryBookScreen, RowsShowTheDescriptionOrTheMysteriousTextAndCodesOnDemand) {
    write_mt("0102|我的组合");
    write_mt("010203");
    ui_mtbook* b = open_book();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rec_num, 2);
    EXPECT_EQ(b->rec_label.get(0).text(), "1.我的组合");
    // 010203 has no bar and so no description; its row falls back on the text the medal 1|2|3|
    // evaluates to.
    const std::string mystery = medal_eval(medal_slots("1|2|3|")).text;
    EXPECT_EQ(b->rec_label.get(1).text(), "2." + mystery);
    EXPECT_EQ(b->rec_names.get(1).text(), "兴奋|攻击|生命");
    g->step();
    EXPECT_TRUE(g->drew_text("已存词条:2"));
    // Codes stay hidden until button 3 is tapped; the labels remain when they appear.
    EXPECT_FALSE(g->drew_text("010203"));
    tap_book(*b, 3);
    g->step();
    EXPECT_TRUE(g->drew_text("010203"));
    EXPECT_TRUE(g->drew_text("1.我的组合"));
    // A row's actions carry its label and names.
    tap_row(*b, 1);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text_title, mystery);
    EXPECT_EQ(flat(box->text), "兴奋|攻击|生命");
    EXPECT_EQ(box->btntext.get(0).text(), "套用词条");
    EXPECT_EQ(box->btntext.get(1).text(), "删除词条");
    answer(box, 4);   // its close does nothing
    EXPECT_EQ(raws().size(), 2u);
}

// A malformed code is refused at once, without a price box. Too little stardust, a repeated code
// and a full book are refused after OK, and then nothing is paid.
TEST_F(EntryBookScreen, ATypedCodeCostsOneStardustPerDigitAndIsStoredAsTyped) {
    struct Case {
        const char* name;
        std::string typed;
        double stardust;
        std::vector<std::string> before;   // records already stored
        std::string question;              // "" no price box
        std::string notice;                // after OK (or at once without a price box)
        double stardust_after;
        bool stored;
    };
    std::vector<std::string> full;
    // Pads to two digits, so 7 gives 07 and 42 gives 42.
    const auto pair = [](int v) { return std::string(v < 10 ? "0" : "") + eng::num_to_text(v); };
    // Builds 200 different codes, from 0100 at k = 0 to 0299 at k = 199. 0909 is not among them,
    // so the full book refuses it for its size and not as a repeat.
    for (int k = 0; k < 200; ++k) full.push_back(pair(k / 100 + 1) + pair(k % 100));
    // The price follows the digits that are read: sixty digits make 30 pairs, 28 of them count, so
    // 56 is paid and 100 falls to 44. The record still keeps all sixty.
    const Case cases[] = {
        {"plain code", "010203", 100, {}, "是否消耗[6]星屑保存该词条当前剩余星屑:100", "010203保存成功", 94, true},
        {"with a description", "0102|描述", 10, {}, "是否消耗[4]星屑保存该词条当前剩余星屑:10", "0102|描述保存成功", 6, true},
        {"sixty digits cost 56", std::string(60, '1'), 100, {}, "是否消耗[56]星屑保存该词条当前剩余星屑:100",
         std::string(60, '1') + "保存成功", 44, true},
        {"two bars", "0102|a|b", 100, {}, "", "词条编号有误,请使用正确的编号", 100, false},
        {"odd digits", "012|x", 100, {}, "", "词条编号有误,请使用正确的编号", 100, false},
        {"no digits", "|描述", 100, {}, "", "词条编号有误,请使用正确的编号", 100, false},
        {"too little stardust", "0102", 3, {}, "是否消耗[4]星屑保存该词条当前剩余星屑:3", "星屑不足", 3, false},
        {"the same code again", "0102|别的", 100, {"0102|描述"}, "是否消耗[4]星屑保存该词条当前剩余星屑:100",
         "已保存过相同的词条", 100, false},
        {"one entry more is new", "010203", 100, {"0102"}, "是否消耗[6]星屑保存该词条当前剩余星屑:100", "010203保存成功",
         94, true},
        {"a full book", "0909", 100, full, "是否消耗[4]星屑保存该词条当前剩余星屑:100", "最多只能储存200条,请删减", 100,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
            for (const std::string& r : c.before) ASSERT_EQ(write_mt(r), 0) << r;
        ui_mtbook* b = open_book({1, 2, 3}, c.stardust, 6);
        ASSERT_NE(b, nullptr);
        tap_book(*b, 2);
        ASSERT_NE(g->prompt(), nullptr);
        EXPECT_EQ(g->prompt()->caption, "请输入词条编号，格式为:数字编号 | 描述 (例010203|描述) ");
        // The flag is up while the prompt is open and has to drop again once it is answered,
        // whether or not the code is accepted.
        EXPECT_EQ(global.G_TAPING, 1);
        g->answer_prompt(c.typed);
        g->step(2);
        EXPECT_EQ(global.G_TAPING, 0);
        if (!c.question.empty()) {
            ui_info* box = newest_box();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(flat(box->text), c.question);
            answer(box, 0);
        }
        EXPECT_EQ(take_notice(), c.notice);
        // The default of -1 keeps a missing key from passing for a real balance.
        EXPECT_EQ(SC_INI_R(kSaveSection, "starmedal_star", -1), c.stardust_after);
        EXPECT_EQ(editor->starmedal_star, c.stardust_after) << "the editor's copy follows";
        const std::vector<std::string> now = raws();
        // A new record goes to the end, so the last one equals the typed text exactly when it was
        // stored. The repeated code differs in its description, which keeps the older record from
        // matching.
        EXPECT_EQ(!now.empty() && now.back() == c.typed, c.stored);
        EXPECT_EQ(b->rec_num, static_cast<double>(now.size()));
        restart(welcomed);
    }
}

TEST_F(EntryBookScreen, ACancelledOrEmptyAnswerDoesNothing) {
    ui_mtbook* b = open_book();
    ASSERT_NE(b, nullptr);
    tap_book(*b, 2);
    // Cancelling and sending an empty text are two different answers, so each gets its own prompt.
    g->cancel_prompt();
    g->step(2);
    tap_book(*b, 2);
    g->answer_prompt("");
    g->step(2);
    EXPECT_EQ(newest_box(), nullptr);
    EXPECT_EQ(global.G_TAPING, 0);
    EXPECT_TRUE(raws().empty());
}

TEST_F(EntryBookScreen, ApplyingReplacesTheMedalUnlessTooLongOrLocked) {
    struct Case {
        const char* name;
        std::string record;
        double limit;
        std::string notice;   // "" applied
        std::string medal_after;
    };
    // Each refusal has one cause. 0404 uses entry 4, which is unlocked, so its length alone stops
    // it; 010921 has a limit of 20 to spare, so the locked entries 9 and 21 stop it.
    const Case cases[] = {
        {"fits and unlocked", "0102|a", 6, "", "1|2|"},
        {"eight characters over a limit of six", "0404|b", 6, "无法套用,因为该词条长度超过当前上限", "5|"},
        {"locked entries named", "010921|c", 20, "无法套用,因以下词条尚未解锁[生命属性加强][绝对顶级的一流武器专家]", "5|"},
        {"a pair 00 reads as entry 1", "0000|d", 6, "", "1|1|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
            write_mt(c.record);
        ui_mtbook* b = open_book({1, 2, 4, 5}, 100, c.limit);
        ASSERT_NE(b, nullptr);
        // The save and the editor's copy start from the same known medal, so a refused apply must
        // leave 5| and an accepted one must replace it.
        SC_INI_STR_W(kSaveSection, "starmedal_str", "5|");
        editor->starmedal_str = "5|";
        act(*b, 0, 0);
        if (c.notice.empty()) {
            ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_mtbook>(); }, 100)) << "applied, the book closes";
            EXPECT_EQ(editor->names_line, medal_eval(medal_slots(c.medal_after)).names) << "the editor refreshed";
        } else {
            EXPECT_EQ(take_notice(), c.notice);
            EXPECT_TRUE(g->exists<ui_mtbook>());
        }
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "starmedal_str", ""), c.medal_after);
        EXPECT_EQ(SC_INI_R(kSaveSection, "starmedal_star", -1), 100) << "applying is free";
        restart(welcomed);
    }
}

TEST_F(EntryBookScreen, DeleteSwapAndMoveToTopReorderTheBook) {
    for (const char* s : {"01|a", "02|b", "03|c"}) write_mt(s);
    ui_mtbook* b = open_book();
    ASSERT_NE(b, nullptr);
    act(*b, 0, 1);   // delete the first
    EXPECT_EQ(raws(), (std::vector<std::string>{"02|b", "03|c"}));
    EXPECT_EQ(b->rec_num, 2);
    // Positions in the prompt count from 1, so row 0 is offered as 1 and the answer 2 means row 1.
    act(*b, 0, 3);   // swap: the prompt asks for the other position
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(g->prompt()->caption, "当前ID:1,输想要交换的ID，范围1~2");
    EXPECT_EQ(g->prompt()->text, "1");
    g->answer_prompt("2");
    g->step(2);
    EXPECT_EQ(raws(), (std::vector<std::string>{"03|c", "02|b"}));
    act(*b, 0, 3);
    g->answer_prompt("5");
    g->step(2);
    EXPECT_EQ(take_notice(), "输入的范围只能是1~2");
    act(*b, 0, 3);
    g->answer_prompt("1");   // its own place: nothing
    g->step(2);
    EXPECT_EQ(newest_box(), nullptr);
    // The book holds c, b at this point; moving row 1 up gives b, c, and the labels are numbered
    // anew.
    act(*b, 1, 2);   // move the second to the top
    EXPECT_EQ(raws(), (std::vector<std::string>{"02|b", "03|c"}));
    EXPECT_EQ(b->rec_label.get(0).text(), "1.b");
}

TEST_F(EntryBookScreen, ClearAllAsksThenEmptiesTheBookSoundly) {
    for (const char* s : {"01|a", "02|b"}) write_mt(s);
    ui_mtbook* b = open_book();
    ASSERT_NE(b, nullptr);
    tap_book(*b, 1);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(flat(box->text), "确定清空所有保存词条吗？");
    answer(box, 1);   // Cancel
    EXPECT_EQ(raws().size(), 2u);
    tap_book(*b, 1);
    answer(newest_box(), 0);
    EXPECT_EQ(take_notice(), "消息已清空");
    EXPECT_EQ(b->rec_num, 0);
    // Clearing leaves a sealed file behind, so the next opening does not report damage.
    EXPECT_TRUE(seal_ok(eng::read_text_file(save_path(kBookFile)).value_or(""), true));
}

TEST_F(EntryBookScreen, TwelveRecordsScrollByDragAndSpringBackIntoRange) {
    for (int k = 1; k <= 12; ++k) write_mt((k < 10 ? "0" : "") + eng::num_to_text(k) + "|第" + eng::num_to_text(k) + "条");
    ui_mtbook* b = open_book();
    ASSERT_NE(b, nullptr);
    // The list can travel 80 for each record less 600: 960 - 600 = 360.
    EXPECT_EQ(b->animaxy, 80 * 12 - 600);
    // Ten moves with a step after each make a drag and not a jump; -300 goes up 30 at a time, from
    // 700 to 400. The 90 steps after release give the list time to settle.
    const auto drag = [&](double dy) {
        g->press(360, 700);
        g->step();
        for (int k = 1; k <= 10; ++k) {
            g->move(design(360, 700 + dy * k / 10));
            g->step();
        }
        g->release();
        g->step(90);
    };
    drag(-300);
    EXPECT_LT(b->btn_ally, -100) << "dragged up, the list moved up";
    EXPECT_GE(b->btn_ally, -b->animaxy);
    // This pulls far beyond the 360 available, so the list must come to rest at -360.
    drag(-1500);
    EXPECT_NEAR(b->btn_ally, -b->animaxy, 1) << "past the last row it springs back";
    drag(1500);
    EXPECT_NEAR(b->btn_ally, 0, 1);
    EXPECT_EQ(newest_box(), nullptr) << "a drag is no tap on a row";
}

TEST_F(EntryBookScreen, PictureOfABookWithRecords) {
    write_mt("0102|*初始攻击+6");
    write_mt("010203");
    write_mt("2105|很长很长的一个描述文字用来看看能不能放进这一行里面");
    // A bar with nothing after it is an empty description and shows "4." alone, unlike record 2,
    // which has no bar and shows its effect.
    write_mt("99999999|");
    ui_mtbook* b = open_book({1, 2, 3});
    ASSERT_NE(b, nullptr);
    tap_book(*b, 3);
    g->step(10);
    // Each record's code over its numbered line, the count kept, and the long description
    // cut short with an ellipsis so that it stays inside its row.
    for (const char* t : {"词条本", "已存词条:4", "0102", "010203", "2105", "99999999", "1.*初始攻击+6",
                          "2.装弹速度+10", "4."})
        EXPECT_TRUE(g->drew_text(t)) << t;
    bool cut = false;
    for (const std::string& t : g->texts())
        cut = cut || (t.starts_with("3.很长很长") && t.ends_with("…") && t.find("里面") == std::string::npos);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("entry_book.png")));
}

}  // namespace
}  // namespace game::testing
