// The badge picker in the running game: what each kind lists from the badge levels, its
// pages, the answers it hands back (and that closing hands back nothing), the signature
// composer, the network shop opening it, and pictures of two kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/ui_flag.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "equipment/network_shop.h"
#include "tests/equipment/floor_shop_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {

// Receives the picker's answer as the profile editor and the shops do.
struct picker_owner : eng::Object<picker_owner> {
    // Both fields start at -1, which the tests read as "nothing answered". A delivered answer puts
    // the opener's number in call_id and the pick in call_c_id.
    FIELDS(picker_owner, (double, call_id, -1) (eng::Value, call_c_id, -1))
};

namespace {

class BadgePicker : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        enter_run_room();
        owner = eng::instance_create<picker_owner>(0, 0);
    }
    // Opens a picker the way its openers do and waits until it takes taps.
    ui_flag* open(double type, double sp_type = 0, const std::string& text = "") {
        // Every field is in place before user_event(2) runs. The 7 in my_back_id is the number the
        // tests later expect to find in owner->call_id.
        ui_flag* f = eng::instance_create<ui_flag>(0, 0);
        f->type = type;
        f->sp_type = sp_type;
        f->myid = owner->id();
        f->my_back_id = 7;
        f->text = text;
        f->user_event(2);
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use gtest's
        // fatal assertions. A picker that never fades in is reported here and the test carries on.
        EXPECT_TRUE(g().step_until([&] { return f->image_alpha >= 1; }, 60));
        g().step(12);   // the slots have popped in
        return f;
    }
    // Slots are numbered from 0 on the page being shown, so the same k means another item once an
    // arrow has been tapped.
    void tap_slot(int k) { g().tap(ui_flag::slot_x(k), ui_flag::slot_y(k)); }
    void tap_control(const ui_flag& f, int b) {
        g().tap(f.btn_x.num(static_cast<std::size_t>(b)), f.btn_y.num(static_cast<std::size_t>(b)));
    }
    // Steps until the picker has gone; the answer it left, or nothing.
    bool closes(double id) { return g().step_until([&] { return eng::find(id) == nullptr; }, 120); }
    // Reads the whole list across all pages. The free frames are not part of it, so a fresh save
    // gives an empty list for type 0.
    static std::vector<std::string> listed(const ui_flag& f) {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < f.item.size(); ++k) out.push_back(f.item.get(k).text());
        return out;
    }
    picker_owner* owner = nullptr;
};

TEST_F(BadgePicker, EachKindListsWhatTheBadgeLevelsHaveEarned) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> levels;   // badge, level
        double type;
        std::vector<std::string> items;
        // Index of the last page, counted from 0, with -1 for a kind that has nothing to show.
        // Free frames take page 0 without being listed, so one earned frame makes it 1 and the
        // indicator reads (1/2).
        double page_max;
    };
    // Words are looked up by badge id in the text catalogue, so the expected lists follow any
    // change to the wording.
    const std::string word12 = text_get("detail_tag_text", 12), word160 = text_get("detail_tag_text", 160);
    const Case cases[] = {
        {"fresh save: free frames only", {}, 0, {}, 0},
        {"fresh save: no icons", {}, 1, {}, -1},
        {"fresh save: no decorations", {}, 2, {}, -1},
        {"fresh save: no words", {}, 3, {}, -1},
        {"fresh save: no treasures", {}, 6, {}, -1},
        {"level 8 gives a frame", {{12, 8}, {13, 7}}, 0, {"12"}, 1},
        {"level 8 gives an icon too", {{12, 8}, {13, 7}}, 1, {"12", "13"}, 0},
        {"level 2 gives only a decoration", {{12, 8}, {14, 2}}, 2, {"12", "14"}, 0},
        {"words come from every badge id", {{12, 3}, {160, 5}}, 3, {word12, word160}, 0},
        {"badge 160 gives no icon", {{160, 5}}, 1, {}, -1},
        {"badge 85 unlocks no treasure", {{85, 9}}, 6, {}, -1},
        {"treasures by treasure id, not by badge", {{1, 5}, {7, 5}}, 6, {"1", "41"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the badge levels the previous case stored; otherwise its badges would show up in
        // this list too.
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        for (const auto& [b, lv] : c.levels) set_ac(b, lv);
        ui_flag* f = open(c.type);
        EXPECT_EQ(listed(*f), c.items);
        EXPECT_EQ(f->page_max, c.page_max);
        g().step();
        // Type 0 is exempt from the "nothing to choose" line: its item list can be empty while the
        // free frames still fill the page.
        EXPECT_EQ(g().drew_text("暂无可选择的内容"), c.type != 0 && c.items.empty());
        // The page indicator stands only over a list of its own.
        EXPECT_EQ(g().drew_text("(1/" + eng::num_to_text(c.page_max + 1) + ")"), !c.items.empty());
        eng::instance_destroy(*f);
        g().step();
    }
}

TEST_F(BadgePicker, APickedSlotAnswersAfterTheFadeAndClosingAnswersNothing) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    set_ac(12, 8);
    struct Case {
        const char* name;
        double type;
        std::vector<int> pages;   // page arrows tapped first: 0 previous, 1 next
        int slot;                 // -1: the close button, -2: the clear button
        // For frames the number tells the source: free frame 7 answers 107 and the frame of badge
        // 12 answers 212, while the icon of the same badge answers plain 12. Guns and outfits
        // count from 1, so slot 10 answers 11. Clearing answers 0, which differs from writing
        // nothing.
        double answer;            // -100: nothing written
    };
    const Case cases[] = {
        {"free frame 7", 0, {}, 7, 107},
        {"the frame of badge 12, on the page after the free ones", 0, {1}, 0, 212},
        {"wrapping back from the first page", 0, {0}, 0, 212},
        {"icon", 1, {}, 0, 12},
        {"clear icon", 1, {}, -2, 0},
        {"clear decoration", 2, {}, -2, 0},
        {"a gun", 4, {}, 10, 11},
        {"an outfit", 5, {}, 34, 35},
        {"an empty slot does nothing, close answers nothing", 1, {}, 5, -100},
        {"close", 0, {}, -1, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one owner, so a 7 left by the case before would pass for a fresh answer.
        owner->call_id = -1;
        owner->call_c_id = -1;
        ui_flag* f = open(c.type);
        const double id = f->id();
        // With badge 12 at level 8 the frames have two pages, so "previous" from page 0 lands on
        // page 1, the same page "next" reaches.
        for (int p : c.pages) tap_control(*f, p == 0 ? ui_flag::kPrev : ui_flag::kNext);
        if (c.slot >= 0) tap_slot(c.slot);
        if (c.slot == -2) tap_control(*f, ui_flag::kClear);
        // Tapping an empty slot leaves the picker open, so that case also needs the close button
        // or closes() would time out.
        if (c.slot == -1 || (c.slot >= 0 && c.answer == -100)) tap_control(*f, ui_flag::kClose);
        ASSERT_TRUE(closes(id));
        if (c.answer == -100) {
            EXPECT_EQ(owner->call_id, -1);
        } else {
            EXPECT_EQ(owner->call_id, 7);
            EXPECT_EQ(owner->call_c_id.num(), c.answer);
        }
    }
}

TEST_F(BadgePicker, FiftyItemsFillOnePageAndFiftyOneWrapOverTwo) {
    for (int count : {50, 51}) {
        SCOPED_TRACE(count);
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        int set = 0;
        // Badges are raised in id order from 1, so the icon at list position k belongs to badge k
        // + 1. The count is reached well before badge 150.
        for (int b = 1; b <= 150 && set < count; ++b, ++set) set_ac(b, 5);
        ui_flag* f = open(1);
        EXPECT_EQ(f->item_num, count);
        EXPECT_EQ(f->page_max, count == 50 ? 0 : 1);
        tap_control(*f, ui_flag::kNext);
        EXPECT_EQ(f->page, count == 50 ? 0 : 1) << "the arrows act only over more than one page";
        if (count == 51) {
            // Page 1 starts at list position 50, which holds badge 51. The slots after it have no
            // item and hold -1.
            EXPECT_EQ(f->slot_item.num(0), 51);
            EXPECT_EQ(f->slot_item.num(1), -1);
            // With two pages the arrows wrap at both ends: next from page 1 gives 0, and previous
            // from 0 gives 1.
            tap_control(*f, ui_flag::kNext);
            EXPECT_EQ(f->page, 0);
            tap_control(*f, ui_flag::kPrev);
            EXPECT_EQ(f->page, 1);
        }
        eng::instance_destroy(*f);
        g().step();
    }
}

TEST_F(BadgePicker, TheSignatureTakesWordsUpToFifteenCharactersAndConfirmAnswersTheText) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    // One badge with a one-character word and one with a two-character word.
    int one = -1, two = -1;
    for (int b = 1; b <= 211; ++b) {
        // Length is counted in characters, not bytes, to match the limit under test. The words are
        // searched for rather than fixed by badge id, so the test only needs the catalogue to have
        // one of each length.
        const std::size_t n = eng::utf8_length(text_get("detail_tag_text", b));
        if (n == 1 && one < 0) one = b;
        if (n == 2 && two < 0) two = b;
    }
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    set_ac(one, 3);
    set_ac(two, 3);
    // The list runs in badge order, so the lower id sits in slot 0. With one = 9 and two = 4, the
    // two-character word is in slot 0 and the one-character word in slot 1.
    const int slot_one = one < two ? 0 : 1, slot_two = 1 - slot_one;
    const std::string w1 = text_get("detail_tag_text", one), w2 = text_get("detail_tag_text", two);
    struct Case {
        const char* name;
        std::string start;
        std::vector<int> taps;
        std::string composed;
        bool refused;
    };
    const std::string fourteen = "一二三四五六七八九十一二三四";
    // The limit is 15 characters: 14 + 1 fits, while 14 + 2 = 16 is refused whole, with no part of
    // the word added. A text that starts at 16 is neither cut nor extended, and confirming hands
    // it back unchanged.
    const Case cases[] = {
        {"fourteen take one more", fourteen, {slot_one}, fourteen + w1, false},
        {"fourteen refuse two", fourteen, {slot_two}, fourteen, true},
        {"words append in order", "", {slot_two, slot_one, slot_two}, w2 + w1 + w2, false},
        {"an overlong start takes nothing", fourteen + "五六", {slot_one}, fourteen + "五六", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_flag* f = open(3, 0, c.start);
        for (int k : c.taps) tap_slot(k);
        EXPECT_EQ(f->text, c.composed);
        g().step();
        EXPECT_EQ(g().drew_text("字数最多15个"), c.refused);
        owner->call_id = -1;
        const double id = f->id();
        tap_control(*f, ui_flag::kConfirm);
        ASSERT_TRUE(closes(id));
        EXPECT_EQ(owner->call_id, 7);
        EXPECT_EQ(owner->call_c_id.text(), c.composed);
    }
    // Clear empties the text and keeps the picker; confirming then answers "".
    ui_flag* f = open(3, 0, "旧签名");
    // Unlike the icon and decoration kinds, where clear answers 0 and closes, here it only empties
    // the text being composed.
    tap_control(*f, ui_flag::kClear);
    EXPECT_TRUE(g().exists<ui_flag>());
    EXPECT_EQ(f->text, "");
    g().step();
    EXPECT_TRUE(g().drew_text("点击任意标签开始组合签名"));
    const double id = f->id();
    tap_control(*f, ui_flag::kConfirm);
    ASSERT_TRUE(closes(id));
    // The type is checked as well, so that an empty signature is told apart from a number such as
    // the 0 that clearing an icon answers.
    EXPECT_TRUE(owner->call_c_id.is_string());
    EXPECT_EQ(owner->call_c_id.text(), "");
    // Close leaves the signature as it was.
    owner->call_id = -1;
    f = open(3, 0, "旧签名");
    // A word is added before closing to show that the edited text is dropped as well, not just an
    // untouched one.
    tap_slot(slot_one);
    const double id2 = f->id();
    tap_control(*f, ui_flag::kClose);
    ASSERT_TRUE(closes(id2));
    EXPECT_EQ(owner->call_id, -1);
}

TEST_F(BadgePicker, InARunTheEvolutionListHoldsOnlyTheGunsTakenAndAwakenedOutfitsAreMarked) {
    into_walk();
    // Guns the hero already holds at the start of the run would otherwise join the expected list.
    for (std::size_t g = 0; g <= 56; ++g) hero()->gunre.set(g, 0);
    hero()->gunre.set(3, 1);
    hero()->gunre.set(41, 1);
    run()->ak_ok.set(4, 1);
    // The second argument, sp_type 1, limits the list to guns held in this run. The same type
    // opened with sp_type 0 further down lists all 56.
    ui_flag* f = open(4, 1);
    EXPECT_EQ(listed(*f), (std::vector<std::string>{"3", "41"}));
    g().step();
    EXPECT_TRUE(g().drew_text("(本局已购买的武器)"));
    eng::instance_destroy(*f);
    g().step();
    f = open(4);
    EXPECT_EQ(f->item_num, 56) << "the shop's list holds every gun";
    eng::instance_destroy(*f);
    g().step();
    f = open(5, 5);
    // Slots count from 0 and outfits from 1, so slot 3 is outfit 4, the one flagged in ak_ok, and
    // its caption gets the star. Slot 4 shows the plain number for comparison.
    EXPECT_EQ(f->slot_caption.get(3).text(), "*4");
    EXPECT_EQ(f->slot_caption.get(4).text(), "5");
}

TEST_F(BadgePicker, TheNetworkShopOpensItOnEachPageAndShowsWhatWasPicked) {
    into_walk();
    ui_cc* s = g().world().create<ui_cc>(0, 0);
    ASSERT_TRUE(g().step_until([&] { return s->image_alpha >= 1; }, 60));
    g().step();
    struct Case {
        double page;
        double type;
        int slot;
        double shown;
    };
    // The number shown is the slot plus one: slot 6 gives outfit 7 and slot 19 gives gun 20.
    const Case cases[] = {{kCcOutfits, 5, 6, 7}, {kCcGuns, 4, 19, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        s->type = c.page;
        s->user_event(3);
        s->user_event(4);
        g().step();
        g().tap(s->btn_x.num(9), s->btn_y.num(9));
        ui_flag* f = g().first<ui_flag>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
        EXPECT_EQ(f->item_num, c.type == 5 ? 35 : 56);
        // The shop made this picker itself, so the waiting that open() does has to be repeated
        // before a tap counts.
        ASSERT_TRUE(g().step_until([&] { return f->image_alpha >= 1; }, 60));
        g().step(12);
        // The shop takes no tap while the picker is up.
        const double before = s->cid;
        tap_slot(c.slot);
        // The pick must not show yet either: the answer arrives only once the picker has faded
        // out, so cid is compared again after it has gone.
        EXPECT_EQ(s->cid, before);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_flag>(); }, 120));
        g().step(2);
        EXPECT_EQ(s->cid, c.shown);
        EXPECT_EQ(s->type, c.page);
    }
}

TEST_F(BadgePicker, PicturesOfTheGunListAndTheSignatureComposer) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    for (int b = 1; b <= 40; ++b) set_ac(b, 3);
    ui_flag* f = open(4);
    // The finger is held down instead of tapped, and the frame is captured before the release, so
    // that the name of the held gun is in the picture. Slot 7 is gun 8.
    g().press(ui_flag::slot_x(7), ui_flag::slot_y(7));
    g().step(3);
    EXPECT_TRUE(g().drew_text("8:[" + s_get_str(10, 8) + "]")) << "the held gun's name";
    eng::Image gun = g().shot_frame();
    g().release();
    g().step();
    EXPECT_TRUE(eng::image_save_png(gun, shot_path("badge_picker_guns.png")));
    eng::instance_destroy(*f);
    g().step();
    // Level 3 is too low for a frame. At level 8 the 40 badges fill a second page after the free
    // frames, hence (2/2).
    for (int b = 1; b <= 40; ++b) set_ac(b, 8);
    f = open(0);
    tap_control(*f, ui_flag::kNext);
    g().step(12);
    EXPECT_TRUE(g().drew_text("(2/2)"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_picker_frames.png")));
    eng::instance_destroy(*f);
    g().step();
    f = open(2);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_picker_decorations.png")));
    eng::instance_destroy(*f);
    g().step();
    // Starts from three characters and adds the words in slots 0 and 2, so the picture shows a
    // signature partly typed and partly composed.
    f = open(3, 0, "今天也");
    tap_slot(0);
    tap_slot(2);
    eng::Image sign = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(sign, shot_path("badge_picker_signature.png")));
    // The panel is dark and the corners outside it darker still.
    EXPECT_EQ(sign.w, 720);
}

}  // namespace
}  // namespace game::testing
