// The detail card in the theatre: what each kind of card says for a table of ids (and a blank
// card for ids outside a kind), its buttons, closing, lean, the saved layout across a restart,
// the soul purchase and the twins' secret; screenshots of every face opened from real screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "core/heroes.h"
#include "companions/pet.h"
#include "companions/pet_skills.h"
#include "core/ui_3dinfo.h"
#include "achievements/ui_flag.h"
#include "companions/ui_elf.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "effects/ui_bg_star.h"
#include "equipment/elf_items.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "hub/ui_get_swipe.h"
#include "player/hero_records.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/readable.h"

namespace game::testing {
namespace {

// Line breaks are the painter's business: content is compared without them.
std::string flat(std::string s) {
    s = eng::string_replace_all(s, "\n", "");
    return eng::string_replace_all(s, "#", "");
}
// Both sides are flattened, so a part still matches where the card breaks a line inside it. An
// empty part is found in any text, so a table row with "" makes no claim about that face.
bool has(const std::string& text, const std::string& part) { return flat(text).find(flat(part)) != std::string::npos; }

enum class Kind { treasure, boss, outfit, hero, elf, pet, skill };

// Fixture for the card tests: each one starts in the theatre with 1000 stars, and the helpers open
// a card of a given kind, press its buttons and clear it away between table rows.
class DetailCard : public TheatreTest {
protected:
    void SetUp() override {
        TheatreTest::SetUp();
        // The argument becomes the star balance that get_v2s(51) reads back. A fatal failure here
        // makes gtest skip the test body, so the tests can use the theatre without checking for it
        // again.
        ASSERT_NE(enter(1000), nullptr);
    }
    void TearDown() override {
        // The tilt is input state outside the world. Tests that set a resting tilt would otherwise
        // hand it on to the next one.
        eng::input_clear_tilt();
        TheatreTest::TearDown();
    }
    // Opens a card as the screens do: created, then its id and kind set in the same step;
    // waits until it is fully shown.
    ui_3dinfo* open(Kind k, double id, const std::function<void(ui_3dinfo&)>& more = {}) {
        ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
        // No step may run between creation and the end of this setup: the card works out its
        // texts, buttons and figure from these fields once it starts stepping.
        c->type = id;
        switch (k) {
            case Kind::treasure: c->isitem = 1; break;
            case Kind::boss: c->isboss = 1; break;
            case Kind::hero: c->ishero = 1; break;
            case Kind::elf: c->iself = 1; break;
            case Kind::pet: c->istype = 2; break;
            case Kind::skill: c->istype = 1; break;
            // An outfit is what a card shows when no kind flag is set, so there is nothing to
            // mark.
            case Kind::outfit: break;
        }
        // Extra fields such as sp_type, level or pre_cc go in after the kind but before the first
        // step, so the faces are built with them.
        if (more) more(*c);
        // This has to be an EXPECT: the ASSERT macros return without a value and don't compile in
        // a function that returns a pointer. A card that never fades in is reported, and the
        // caller still gets it.
        EXPECT_TRUE(g->step_until([&] { return c->image_alpha >= 1; }, 30));
        return c;
    }
    // The theatre's welcome scene stands over every screen; the pictures are of the card.
    void no_welcome() {
        g->world().destroy_all<obj_sp_dialog>();
        g->world().destroy_all<obj_dialog>();
    }
    void close_all() {
        // The star background is an object of its own, so it is removed along with the card;
        // otherwise the stars of one row would still be there in the next.
        g->world().destroy_all<ui_3dinfo>();
        g->world().destroy_all<ui_bg_star>();
        g->step();
    }
    void tap_button(const ui_3dinfo& c, int k) {
        // Use this for placed buttons. One that isn't offered has a negative x, so the tap would
        // land off the screen.
        g->tap(c.btn_x.num(static_cast<std::size_t>(k)), c.btn_y.num(static_cast<std::size_t>(k)));
    }
};

// ---- faces ------------------------------------------------------------------------------

struct FaceCase {
    Kind kind;
    double id;
    std::string front;   // a part the front shows ("" none)
    std::string back;    // a part the back shows
    bool figure;
};

TEST_F(DetailCard, EachKindShowsItsCataloguedTextsOnItsFacesForATableOfIds) {
    const std::string s = "";
    // The rows take the ends of each kind's range, such as treasures 1 and 100 or outfits 1 and
    // 35, plus ids whose text is built differently: treasures 64 and 80 add a computed damage line
    // to the back. substr(0, 9) is a length in bytes, which is three Chinese characters in UTF-8,
    // enough to recognise a text without depending on its values.
    const FaceCase cases[] = {
        {Kind::treasure, 1, "[" + s_get_str(13, 1) + "]", s_get_str(15, 1).substr(0, 9), true},
        {Kind::treasure, 100, "[" + s_get_str(13, 100) + "]", s_get_str(15, 100).substr(0, 9), true},
        {Kind::treasure, 64, s_get_str(14, 64), "当前伤害增加:", true},
        {Kind::treasure, 80, s_get_str(14, 80), "当前伤害减免:", true},
        {Kind::boss, 1, "[" + s_get_str(5, 1) + "]", s_get_str(16, 1).substr(0, 9), true},
        {Kind::boss, 50, "[" + s_get_str(5, 50) + "]", s_get_str(16, 50).substr(0, 9), true},
        {Kind::boss, 51, "[" + s_get_str(5, 51) + "]", "", true},
        {Kind::boss, 57, "[" + s_get_str(5, 57) + "]", "", true},
        {Kind::outfit, 1, "[" + s_get_str(9, 1) + "]", s_get_str(12, 1).substr(0, 9), true},
        {Kind::outfit, 35, "头:" + s_get_str(2, 35), s_get_str(12, 35).substr(0, 9), true},
        {Kind::hero, 0, get_hero_sp(0, 0), get_hero_sp(0, 1), true},
        {Kind::hero, 12, get_hero_sp(12, 0), get_hero_sp(12, 1), true},
        {Kind::elf, 1, "[" + s_get_str(26, 1) + "]", "", true},
        {Kind::elf, 49, "[" + s_get_str(26, 49) + "]", "", true},
        {Kind::pet, 0, "[" + get_spelf_name(0) + "]", "", true},
        {Kind::pet, 12, "[" + get_hero_name(12) + "]", "", true},
        {Kind::pet, -9, "[" + get_spelf_name(-9) + "]", "", true},
        {Kind::skill, 1, "[" + s_get_str(29, 1) + "]", "", false},
        {Kind::skill, 95, "[" + s_get_str(29, 95) + "]", "", false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " id " << c.id);
        ui_3dinfo* card = open(c.kind, c.id);
        ASSERT_TRUE(card->faces_ready());
        EXPECT_GE(card->surf_spr1, 0);
        EXPECT_GE(card->surf_spr2, 0);
        // Both faces must say something even where the row names no back text, as for bosses 51
        // and 57, elves, pets and skills.
        EXPECT_FALSE(card->face_text(0).empty());
        EXPECT_FALSE(card->face_text(1).empty());
        EXPECT_TRUE(has(card->face_text(0), c.front)) << card->face_text(0);
        EXPECT_TRUE(has(card->face_text(1), c.back)) << card->face_text(1);
        // Catalogue texts carry "vv" where a value belongs; one left on the face means that the
        // substitution missed it.
        EXPECT_EQ(card->face_text(1).find("vv"), std::string::npos) << "a placeholder left: " << card->face_text(1);
        EXPECT_EQ(card->show_obj > 0, c.figure);
        // Pets have a figure too but are left out of the body sprite check; for the other kinds
        // with a figure, sprb must hold a valid sprite index, and 0 is one.
        if (c.figure && c.kind != Kind::pet) {
            EXPECT_GE(card->sprb, 0);
        }
        close_all();
    }
}

TEST_F(DetailCard, AnIdOutsideItsKindGivesABlankCardThatStillClosesOnATap) {
    // Ids just past each end of a range, plus a fraction (2.5) and a value too large for a 32-bit
    // integer (1e12). Pets need care: -9 is a valid id in the test above while -1 is not, so a
    // negative id is not wrong in itself.
    const std::pair<Kind, double> cases[] = {
        {Kind::treasure, 0},  {Kind::treasure, 101}, {Kind::treasure, -3}, {Kind::treasure, 2.5},
        {Kind::boss, 0},      {Kind::boss, 58},      {Kind::outfit, 0},    {Kind::outfit, 36},
        {Kind::hero, -1},     {Kind::hero, 13},      {Kind::elf, 0},       {Kind::elf, 50},
        {Kind::pet, 13},      {Kind::pet, -1},       {Kind::skill, 100},   {Kind::skill, -1},
        {Kind::treasure, 1e12},
    };
    for (const auto& [kind, id] : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(kind) << " id " << id);
        ui_3dinfo* card = open(kind, id);
        EXPECT_TRUE(card->face_text(0).empty()) << card->face_text(0);
        EXPECT_TRUE(card->face_text(1).empty()) << card->face_text(1);
        EXPECT_EQ(card->show_obj, 0);
        g->step();   // a drawn frame with nothing to show
        g->tap(360, 640);
        // The card does not vanish on the tap itself; it is given up to 20 steps to go.
        EXPECT_TRUE(g->step_until([&] { return !g->exists<ui_3dinfo>(); }, 20));
        close_all();
    }
}

TEST_F(DetailCard, TheCardKindDecidesItsButtonsAndLayout) {
    struct Case {
        Kind kind;
        double id;
        double sp_type;       // after the faces
        bool awaken, view;    // buttons 4 and 3 placed
        double show_type;
    };
    // Treasure 63 is set against treasure 7 because it alone of the two has the awakening button,
    // with sp_type 3. Outfits have the button too, with sp_type 2. A skill card has neither
    // button, no floor and a show_type of its own.
    const Case cases[] = {
        {Kind::outfit, 7, 2, true, true, 0},   {Kind::treasure, 63, 3, true, true, 0},
        {Kind::treasure, 7, 0, false, true, 0}, {Kind::boss, 3, 0, false, true, 0},
        {Kind::skill, 5, 0, false, false, 1},  {Kind::hero, 3, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " id " << c.id);
        ui_3dinfo* card = open(c.kind, c.id);
        EXPECT_EQ(card->sp_type, c.sp_type);
        // Placement is read from the sign of x: an offered button has a positive one, a button
        // that isn't offered a negative one.
        EXPECT_EQ(card->btn_x.num(4) > 0, c.awaken);
        EXPECT_EQ(card->btn_x.num(3) > 0, c.view);
        EXPECT_LT(card->btn_x.num(0), 0) << "no recycling in the theatre";
        EXPECT_EQ(card->show_type, c.show_type);
        EXPECT_EQ(card->show_floor > 0, c.kind != Kind::skill);
        close_all();
    }
}

// Each offered button stands at its place with radius 60 and its caption drawn under it; a
// tap at that place (not at the button's stored point) runs it.
TEST_F(DetailCard, EachOfferedButtonStandsAtItsPlaceWithItsCaption) {
    // At least one soul must have been taken before the card opens. Without it the card drops a
    // requested sp_type of 1 back to 0 and places no purchase buttons.
    hero_set_soul(1, 1);
    struct Button {
        int k;
        double x, y;
        const char* caption;
    };
    struct Case {
        const char* name;
        Kind kind;
        double id, sp_type;
        std::vector<Button> buttons;
    };
    const Case cases[] = {
        {"outfit", Kind::outfit, 7, 0, {{3, 100, 1150, "切换显示"}, {4, 620, 1150, "觉醒"}}},
        {"souls", Kind::treasure, 59, 1, {{1, 120, 250, "选择数量"}, {2, 600, 250, "购买灵魂"}, {3, 100, 1150, "切换显示"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sp_type here is what the opener asks for, not what the card ends up with: an outfit is
        // opened with 0 and sets itself to 2.
        ui_3dinfo* card = open(c.kind, c.id, [&](ui_3dinfo& k) { k.sp_type = c.sp_type; });
        g->step();
        for (const Button& b : c.buttons) {
            SCOPED_TRACE(b.caption);
            const auto k = static_cast<std::size_t>(b.k);
            EXPECT_EQ(card->btn_x.num(k), b.x);
            EXPECT_EQ(card->btn_y.num(k), b.y);
            EXPECT_EQ(card->btn_area.num(k), 60);
            EXPECT_EQ(card->btn_text.get(k).text(), b.caption);
            EXPECT_TRUE(g->drew_text(b.caption));
        }
        close_all();
    }
    // The places are the ones a finger finds: the switch flips the layout, the amount button
    // opens the slider.
    ui_3dinfo* card = open(Kind::treasure, 59, [](ui_3dinfo& k) { k.sp_type = 1; });
    const double layout = card->infost;
    // These taps use plain coordinates, so they fail if a button moves, which tap_button would
    // hide by following it. The second tap also shows that the amount button keeps its place after
    // the layout flips.
    g->tap(100, 1150);
    EXPECT_NE(card->infost, layout);
    g->tap(120, 250);
    EXPECT_TRUE(g->exists<ui_get_swipe>());
}

TEST_F(DetailCard, AwakeningWaitsForTheScorpiosTreasureThenTheImprintTreasureOffersThePicker) {
    // The saved flag decides what button 4 does: at 0 it brings up a message box, at 1 the picker.
    // It is written before the card opens in both halves.
    SC_INI_W("game_db", "canbe_use12", 0);
    ui_3dinfo* card = open(Kind::outfit, 7);
    tap_button(*card, 4);
    ASSERT_NE(newest_box(), nullptr);
    EXPECT_EQ(newest_box()->text, "需要先激活[天蝎座]的星座宝物");
    EXPECT_TRUE(g->exists<ui_3dinfo>()) << "the card stays open";
    close_boxes();
    close_all();

    SC_INI_W("game_db", "canbe_use12", 1);
    ui_3dinfo* imprint = open(Kind::treasure, 63);
    tap_button(*imprint, 4);
    const ui_flag* picker = g->first<ui_flag>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->type, 5);
    // The picker carries the id of the card that opened it, which ties it to this card and not
    // merely to the kind.
    EXPECT_EQ(picker->myid, imprint->id());
    EXPECT_LT(picker->depth, imprint->depth);
    // The card holds its input while the picker is up.
    g->tap(360, 640);
    // The same tap closes a card with nothing over it, as the blank card test shows. Twelve steps
    // are enough for that elsewhere in these tests, so pp still at 0 means that the press was not
    // taken.
    g->step(12);
    EXPECT_EQ(imprint->pp, 0);
}

TEST_F(DetailCard, AHeroCardInTheTheatreShowsTheTalentPanelOfTheHeroOnShow) {
    ui_3dinfo* card = open(Kind::hero, 4);
    // open() sets ishero to 1; in the theatre the card raises it to 2 by itself, and the talent
    // panel comes with it.
    EXPECT_EQ(card->ishero, 2);
    EXPECT_EQ(card->info_y, -80);
    // The talent text belongs to global.g_hero, the hero on show, and not to hero 4 whose card was
    // opened. The two may differ.
    EXPECT_EQ(card->hero_ability_text, get_hero_ablity_info_game(*card, global.g_hero, 1));
    g->step();
    EXPECT_TRUE(g->drew_text("-英雄天赋详情-"));
}

TEST_F(DetailCard, TheSoulTreasureInTheTheatreCountsTakenAndBoughtSoulsApart) {
    hero_set_soul(1, 1);
    // One soul is taken and seven are bought, which the back prints as 1+7 and not as 8. Both
    // counts are stored before opening because the faces are built from them.
    SC_INI_W("game_db", "buy_soul", 7);
    ui_3dinfo* card = open(Kind::treasure, 59);
    EXPECT_TRUE(has(card->face_text(1), "-已收集 1+7 个灵魂-")) << card->face_text(1);
    EXPECT_TRUE(has(card->face_text(0), s_get_str(14, 59)));
}

TEST_F(DetailCard, BossCardsShowTheAwakenedNameOnlyOnceRebirthIsOpenAndDevilsNever) {
    struct Case {
        double id;
        bool open, awakened;
    };
    // Boss 12 is tried with rebirth shut and open, so the stage is the one difference between the
    // rows. Boss 53 is tried with it open, where a missing exception for devils would show. " | *"
    // is the mark in front of the awakened name.
    for (const Case& c : {Case{12, false, false}, Case{12, true, true}, Case{53, true, false}}) {
        SCOPED_TRACE(c.id);
        SC_INI_W("game_db", "g_guide_r", c.open ? 6 : 0);   // the story stage that opens rebirth levels
        ui_3dinfo* card = open(Kind::boss, c.id);
        EXPECT_EQ(card->face_text(0).find(" | *") != std::string::npos, c.awakened) << card->face_text(0);
        close_all();
    }
}

TEST_F(DetailCard, PetSkillBacksFillTheirValuesAndTheTheatreFormulas) {
    struct Case {
        double skill, level;
        std::string shows;
    };
    // The expected number comes from the same function as the skill's effect. The back prints 100
    // minus the value, so a change to the skill's balance does not break this row.
    const PetSkillValue v14 = get_elf_spskill_v(14, 40);
    const Case cases[] = {
        {52, 20, "动态伤害限制/3"},
        {71, 20, "动态伤害限制/2"},
        {7, 20, "杀敌数*难度*4*(1+轮回*0.5)"},
        {14, 40, eng::num_to_text(100 - v14.first)},
        {16, 0, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        ui_3dinfo* card = open(Kind::skill, c.skill, [&](ui_3dinfo& k) {
            // The level has to be there before the faces are built, since the values on the back
            // depend on it; pre_cc is the colour that the card takes over as its first one.
            k.level = c.level;
            k.pre_cc = 0x40C0FF;
        });
        EXPECT_TRUE(has(card->face_text(1), c.shows)) << card->face_text(1);
        EXPECT_EQ(card->face_text(1).find("当前数值"), std::string::npos) << "no live line in the theatre";
        EXPECT_EQ(card->cc.num(0), 0x40C0FF);
        close_all();
    }
}

TEST_F(DetailCard, ElfCardsGrowWithTheirKindAndOnlyTheLargeOnesWearTheHalo) {
    struct Case {
        double id, scale, frame;
    };
    // The rows are the two ends of each band: 1-10 at scale 2, 11-20 at 2.5, 21-29 at 3, then down
    // again to 2.5 for 30-39 and back to 3 for 40-49. Scale therefore does not simply rise with
    // the id, and frame 0 is left after 10.
    const Case cases[] = {{1, 2, 0}, {10, 2, 0}, {11, 2.5, 1}, {20, 2.5, 1}, {21, 3, 1},
                          {29, 3, 1}, {30, 2.5, 1}, {39, 2.5, 1}, {40, 3, 1}, {49, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ui_3dinfo* card = open(Kind::elf, c.id);
        EXPECT_EQ(card->add_s, c.scale);
        EXPECT_EQ(card->image_index, c.frame);
        EXPECT_EQ(card->cc.num(0), elf_color(c.id));
        // The halo pulses with the figure's clock: over a full swing it shows at least once.
        int halos = 0;
        for (int k = 0; k < 70; ++k) {
            g->step();
            halos += g->count_calls("spr_3d_halo");
        }
        // 2.6 merely separates scale 2.5 from 3: the two larger bands must show the halo at some
        // point in the 70 steps, the others at none.
        EXPECT_EQ(halos > 0, c.scale > 2.6);
        close_all();
    }
}

TEST_F(DetailCard, TheTiltTipRestsThenSlidesAwayButStaysOnAPetSkillCard) {
    struct Case {
        Kind kind;
        bool stays;
    };
    for (const Case& c : {Case{Kind::outfit, false}, Case{Kind::skill, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The tip is about switching tilt on, so the setting is turned off before the card opens.
        g->first<sys_ALL>()->G_TILT = 0;
        ui_3dinfo* card = open(c.kind, 3);
        EXPECT_EQ(card->ui_ani, 0);
        // Long enough for both the rest and the slide to be over, so a tip still on the screen is
        // one that stays.
        g->step(400);
        double tip_y = -1;
        // Drawn positions are in window pixels. Taking off the vertical offset and dividing by the
        // scale gives design units, where the screen is 1280 high. A tip that has slid away is
        // still drawn, just below that edge, so -1 means that it was not drawn at all.
        for (const eng::DrawCall& d : g->drawn())
            if (d.text.find("开启后") != std::string::npos) tip_y = (d.y - DesignMap::now().vy) / DesignMap::now().sys;
        ASSERT_GE(tip_y, 0) << "the tip is drawn";
        EXPECT_EQ(tip_y < 1280, c.stays) << tip_y;
        close_all();
    }
}

// ---- input and closing ------------------------------------------------------------------

TEST_F(DetailCard, APressOffTheButtonsClosesTheCardAndBackClosesItAnyTime) {
    struct Case {
        double x, y;
        bool closes;
    };
    // The faces and the figure are no buttons; the switch button is.
    for (const Case& c : {Case{110, 650, true}, Case{360, 900, true}, Case{100, 1150, false}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        open(Kind::outfit, 3);
        g->tap(c.x, c.y);
        // Twelve steps let a closing card go. The row for the switch button waits just as long, to
        // show that the card really stays.
        g->step(12);
        EXPECT_EQ(g->exists<ui_3dinfo>(), !c.closes);
        close_all();
    }
    ui_3dinfo* card = open(Kind::boss, 2);
    card->image_alpha = 0.5;   // Back needs no full fade
    g->tap_key(eng::keys::back);
    EXPECT_TRUE(g->step_until([&] { return !g->exists<ui_3dinfo>(); }, 20));
    // The stars may outlive the card for a while, but then they must be on their way out, with pp
    // at 9.
    EXPECT_FALSE(g->exists<ui_bg_star>() && g->first<ui_bg_star>()->pp != 9);
}

TEST_F(DetailCard, APressThatLeavesTheButtonBeforeItsReleaseDoesNothing) {
    ui_3dinfo* card = open(Kind::outfit, 3);
    const double before = card->infost;
    g->press(100, 1150);
    g->step();
    // A held button grows to 1.1, which proves that the press reached it before the finger moves
    // off.
    EXPECT_DOUBLE_EQ(card->btn_s.num(3), 1.1);
    // The move is 150 units up and the button's radius is 60, so the release falls clearly
    // outside. It must neither flip the layout nor count as a press beside the buttons, which
    // would close the card.
    g->move(design(100, 1000));
    g->step();
    g->release();
    g->step();
    EXPECT_EQ(card->infost, before);
    EXPECT_TRUE(g->exists<ui_3dinfo>());
    EXPECT_DOUBLE_EQ(card->btn_s.num(3), 1);
}

TEST_F(DetailCard, ANewCardOpensFullyLeanedAndSettlesFrameByFrame) {
    eng::input_set_tilt(0, 0.6);   // the app's resting tilt reads as 0 both ways
    // Created by hand and not through open(), which steps until the card is fully shown and would
    // use up the frames being counted.
    ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
    card->type = 4;
    int side = 0, forward = 0;
    for (int frame = 1; frame <= 40 && (side == 0 || forward == 0); ++frame) {
        g->step();
        // Steps before the faces exist are taken back off the count, so frame 1 is the first one
        // with a built card and the result does not depend on how long building takes.
        if (!card->faces_ready() || card->surf_spr1 < 0) {
            --frame;
            continue;
        }
        if (side == 0 && card->vx < 1) side = frame;
        if (forward == 0 && card->vy < 1) forward = frame;
    }
    // Exact frame counts: the sideways lean first drops below 1 on frame 28, the forward lean on
    // frame 18. Any change to the starting lean or the easing shifts them.
    EXPECT_EQ(side, 28);
    EXPECT_EQ(forward, 18);
}

TEST_F(DetailCard, TheStarsBehindItSwayWithItsLean) {
    ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
    card->type = 4;
    // Waits for a card that is still leaning. At rest the lean is 0 and the comparisons below
    // would hold for stars that never move.
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_bg_star>() && card->vx > 0.5; }, 40));
    g->step();
    int far = 0;
    eng::with<ui_bg_star>([&](const ui_bg_star& s) {
        EXPECT_NEAR(s.vx, 100 * card->vx, 1e-9);
        EXPECT_NEAR(s.vy, 100 * card->vy, 1e-9);
        if (s.sp > 0) {
            ++far;
            // A star is shifted from its home nx by its share sp of the sway. With a lean of 0.5
            // the sway is 50, and a star with sp 0.2 stands 10 to the right of home.
            EXPECT_NEAR(s.x, s.nx + s.vx * s.sp, 1e-9);
        }
    });
    // Guards the check above, which would pass unseen if no star had a positive sp.
    EXPECT_GT(far, 0);
}

// ---- layout save ------------------------------------------------------------------------

TEST_F(DetailCard, SwitchingTheViewIsSavedAndEveryLaterCardOpensWithItAfterARestart) {
    ui_3dinfo* card = open(Kind::hero, 2);
    EXPECT_EQ(card->show_type, 0);
    EXPECT_EQ(card->fix_y2, 0);
    tap_button(*card, 3);
    EXPECT_EQ(card->infost, 1);
    EXPECT_EQ(card->show_type, 2);
    EXPECT_EQ(card->fix_y2, 350);
    // The default is the opposite of the expected value, so a key that was never written fails the
    // test. The read of 0 further down uses default 1 for the same reason.
    EXPECT_EQ(SC_INI_R("game_db", "infost", 0), 1);
    close_all();

    // The restart leaves the save as the one carrier of the layout. Pointers from before it must
    // not be used, and the theatre has to be entered again.
    relaunch();
    ASSERT_NE(enter(1000), nullptr);
    struct Case {
        Kind kind;
        double show_type, fix_y2;
    };
    // The stacked layout gives show_type 2, except on a skill card, which keeps its 1 although
    // infost is 1 there too. The shift of 350 belongs to the hero card.
    for (const Case& c : {Case{Kind::treasure, 2, 0}, Case{Kind::hero, 2, 350}, Case{Kind::skill, 1, 0}}) {
        ui_3dinfo* again = open(c.kind, 5);
        EXPECT_EQ(again->infost, 1);
        EXPECT_EQ(again->show_type, c.show_type);
        EXPECT_EQ(again->fix_y2, c.fix_y2);
        close_all();
    }
    // And back: the side layout is saved the same way.
    ui_3dinfo* back = open(Kind::outfit, 9);
    tap_button(*back, 3);
    EXPECT_EQ(SC_INI_R("game_db", "infost", 1), 0);
    EXPECT_EQ(back->show_type, 0);
}

TEST_F(DetailCard, AtRestTheFacesAndFloorSitWhereTheLayoutPutsThem) {
    eng::input_set_tilt(0, 0.6);
    ui_3dinfo* card = open(Kind::treasure, 5);
    // The lean takes time to settle and moves the parts with it, so the exact positions are read
    // only after 120 steps.
    g->step(120);
    EXPECT_DOUBLE_EQ(card->vx, 0);
    EXPECT_DOUBLE_EQ(card->floor_y, 960);
    tap_button(*card, 3);
    g->step(3);
    EXPECT_DOUBLE_EQ(card->floor_y, 1060);
    EXPECT_DOUBLE_EQ(card->face2_y, 600);
    close_all();
    // The hero card opens stacked because the switch above was saved. Compared with the stacked
    // treasure card its floor is 175 lower (1235 against 1060) and its second face 270 lower (870
    // against 600).
    ui_3dinfo* hero = open(Kind::hero, 5);
    g->step(120);
    EXPECT_DOUBLE_EQ(hero->floor_y, 1235);
    EXPECT_DOUBLE_EQ(hero->face2_y, 870);
}

// ---- souls ------------------------------------------------------------------------------

TEST_F(DetailCard, TheSoulStageFollowsTheBoughtCountAndTheThreeThousandCap) {
    hero_set_soul(1, 1);
    struct Case {
        double bought, max, cost;
    };
    // Each stage sells 50 souls: the first at 100 stars each, the next at 200. After 2000 the
    // limit is what the cap leaves, counting the taken soul as well: 3000 - 2000 - 1 = 999.
    for (const Case& c : {Case{0, 50, 100}, Case{50, 50, 200}, Case{2000, 999, 900}}) {
        SCOPED_TRACE(c.bought);
        SC_INI_W("game_db", "buy_soul", c.bought);
        ui_3dinfo* card = open(Kind::treasure, 59, [](ui_3dinfo& k) { k.sp_type = 1; });
        EXPECT_EQ(card->sp_type, 1);
        EXPECT_EQ(card->buy_soul_max, c.max);
        EXPECT_EQ(card->buy_soul_cost, c.cost);
        EXPECT_GT(card->btn_x.num(1), 0);
        EXPECT_GT(card->btn_x.num(2), 0);
        close_all();
    }
}

TEST_F(DetailCard, WithoutASoulTakenTheCardOffersNoPurchase) {
    ui_3dinfo* card = open(Kind::treasure, 59, [](ui_3dinfo& k) { k.sp_type = 1; });
    // The opener asked for the purchase, but the card takes it back when no soul has been taken,
    // and the buttons and heading go with it.
    EXPECT_EQ(card->sp_type, 0);
    EXPECT_LT(card->btn_x.num(1), 0);
    g->step();
    EXPECT_FALSE(g->drew_text("-星之力 转换 灵魂-"));
}

TEST_F(DetailCard, BuyingSoulsPaysTheStagePriceAndRebuildsTheFaces) {
    hero_set_soul(1, 1);
    // The theatre is entered again with more stars, because the first stage costs 50 x 100 = 5000
    // and SetUp gives 1000.
    ASSERT_NE(enter(100000), nullptr);
    ui_3dinfo* card = open(Kind::treasure, 59, [](ui_3dinfo& k) { k.sp_type = 1; });
    // Nothing chosen: nothing bought.
    tap_button(*card, 2);
    EXPECT_EQ(SC_INI_R("game_db", "buy_soul", 0), 0);
    // The slider's value 1 takes the whole stage.
    tap_button(*card, 1);
    ui_get_swipe* slider = g->first<ui_get_swipe>();
    ASSERT_NE(slider, nullptr);
    slider->value = 1;
    // The choice reaches the card when the slider goes away, not while it is open, so destroying
    // it stands for confirming. The full value of 1 becomes the stage's limit of 50.
    eng::instance_destroy(*slider);
    g->step(2);
    EXPECT_EQ(card->buy_soul_now, 50);
    tap_button(*card, 2);
    EXPECT_EQ(SC_INI_R("game_db", "buy_soul", 0), 50);
    EXPECT_EQ(get_v2s(51), 100000 - 50 * 100);
    EXPECT_EQ(card->buy_soul_now, 0);
    // The card moves on to the next stage without being reopened: the choice is cleared, the price
    // goes from 100 to 200 and the back already counts the 50.
    EXPECT_EQ(card->buy_soul_cost, 200);
    EXPECT_TRUE(has(card->face_text(1), "-已收集 1+50 个灵魂-")) << card->face_text(1);
}

TEST_F(DetailCard, NotEnoughStarsBuysNothing) {
    hero_set_soul(1, 1);
    // Two souls cost 200, and 120 stars would pay for one. The purchase is all or nothing, so the
    // balance must stay at 120.
    set_v2s(51, 120);
    ui_3dinfo* card = open(Kind::treasure, 59, [](ui_3dinfo& k) { k.sp_type = 1; });
    card->buy_soul_now = 2;
    tap_button(*card, 2);
    EXPECT_EQ(SC_INI_R("game_db", "buy_soul", 0), 0);
    EXPECT_EQ(get_v2s(51), 120);
    ASSERT_NE(newest_box(), nullptr);
    EXPECT_EQ(newest_box()->text, "星星不足");
}

// ---- the twins --------------------------------------------------------------------------

TEST_F(DetailCard, TiltingTheTwinsCardRevealsTheSisterAndGrantsItsBadgesOnce) {
    sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    ui_3dinfo* card = open(Kind::hero, 9);
    const double brother_body = card->sprb;
    // The desktop reads its tilt from the pointer; the app's smoothed value is set as such.
    app->G_TILT = 0;
    // The value is written again before each of the three steps, so it holds for the whole swing.
    // Going back to 0 afterwards is what makes the next tilt a new swing.
    auto tilt = [&](double x) {
        for (int k = 0; k < 3; ++k) {
            app->tilt_x = x;
            g->step();
        }
    };
    int rights = 0;
    auto until = [&](double target) {
        // The limit of 400 swings turns a secret that stops growing into a failed check instead of
        // an endless loop.
        while (card->secret < target && rights < 400) {
            tilt(1);
            ++rights;
            tilt(0);
        }
    };
    until(11);
    EXPECT_GE(card->secret, 11);
    // The number of swings is pinned: 5 to bring out the sister, 49 in all for the second badge.
    // Changing how fast the secret grows changes both.
    EXPECT_EQ(rights, 5);
    EXPECT_GE(get_ac(173), 5);
    EXPECT_NE(card->sprb, brother_body);
    until(101);
    EXPECT_EQ(rights, 49);
    EXPECT_EQ(card->istype, 9);
    EXPECT_GE(get_ac(174), 5);
}

// ---- pictures ---------------------------------------------------------------------------

TEST_F(DetailCard, ScreenshotsOfEveryFaceOpenedFromTheTheatre) {
    // Hero 0's treasure earned, so the panel offers its card.
    SC_INI_W("game_db", "canbe_use0", 0);
    // The theatre is already running since SetUp, so its own field is set together with the saved
    // one.
    lv->canbe_use = 0;
    no_welcome();
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    tap_theatre(kBtnHeroItem);
    ASSERT_TRUE(g->exists<ui_3dinfo>());
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_3dinfo>() && g->first<ui_3dinfo>()->image_alpha >= 1; }, 30));
    // Full opacity comes before the lean has settled; the extra steps let the card come to rest
    // for the picture.
    g->step(30);
    shot("detail_card_treasure.png");
    g->tap(360, 700);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_3dinfo>(); }, 30));

    // The panel may or may not still be open after the first card, so its button is tapped only
    // while it is hidden.
    if (lv->show_ability == 0) tap_theatre(kBtnTalentPanel);
    g->step(40);   // the panel slides back in
    tap_theatre(kBtnHeroCard);
    ASSERT_TRUE(g->exists<ui_3dinfo>());
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_3dinfo>() && g->first<ui_3dinfo>()->image_alpha >= 1; }, 30));
    g->step(30);
    shot("detail_card_hero.png");
    tap_button(*g->first<ui_3dinfo>(), 3);
    g->step(30);
    shot("detail_card_hero_stacked.png");
    // The layout is saved, so it is switched back here; otherwise the pet pictures below would be
    // taken in the stacked one.
    tap_button(*g->first<ui_3dinfo>(), 3);
    g->tap(360, 700);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_3dinfo>(); }, 30));

    // The pet screen as the panel's pet button opens it, on an enchanted pet.
    set_spelf(0, 0, 40, {1, 2, 3, 4, 5});
    ui_elf* pets = eng::instance_create<ui_elf>(0, 0);
    pets->type = lv->hero_id;
    pets->mtype = 0;
    pets->depth = -5000;
    // Taps before the pet screen is ready and accepting input would be lost, so both are awaited.
    ASSERT_TRUE(g->step_until([&] { return pets->ready == 1 && pets->takes_input(); }, 120));
    g->tap(pets->btn_x.num(kElfCard), pets->btn_y.num(kElfCard));
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_3dinfo>() && g->first<ui_3dinfo>()->image_alpha >= 1; }, 30));
    EXPECT_EQ(g->first<ui_3dinfo>()->istype, 2);
    g->step(30);
    shot("detail_card_pet.png");
    g->tap(360, 700);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_3dinfo>(); }, 30));
    g->step(5);
    g->tap(pets->btn_x.num(0), pets->btn_y.num(0));
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_3dinfo>() && g->first<ui_3dinfo>()->image_alpha >= 1; }, 30));
    EXPECT_EQ(g->first<ui_3dinfo>()->istype, 1);
    g->step(30);
    shot("detail_card_pet_skill.png");
}

TEST_F(DetailCard, ScreenshotOfTheSoulPurchase) {
    no_welcome();
    hero_set_soul(1, 1);
    ui_3dinfo* card = open(Kind::treasure, 59, [](ui_3dinfo& k) { k.sp_type = 1; });
    card->buy_soul_now = 20;
    g->step(30);
    shot("detail_card_souls.png");
    EXPECT_TRUE(g->drew_text("20x100=2000"));
}

TEST_F(DetailCard, ScreenshotOfTheOutfitCardFromTheNewOutfitBox) {
    no_welcome();
    s_star_notice(2, 24, 0, 0);
    ui_info* box = newest_box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.9; }, 200));
    g->step(30);
    // Button 3 of the announcing box opens the card of the outfit it names, here 24.
    g->tap(box->btn_x.num(3), box->btn_y.num(3));
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_3dinfo>() && g->first<ui_3dinfo>()->image_alpha >= 1; }, 30));
    ui_3dinfo* card = g->first<ui_3dinfo>();
    EXPECT_EQ(card->type, 24);
    EXPECT_TRUE(has(card->face_text(0), "[" + s_get_str(9, 24) + "]"));
    g->step(30);
    shot("detail_card_outfit.png");
    // The captions under the buttons read in the small desktop window.
    int captions = 0;
    for (const eng::DrawCall& c : g->drawn()) {
        if (c.kind != eng::DrawKind::text || (c.text != "觉醒" && c.text != "切换显示")) continue;
        ++captions;
        // The text height is converted to design units before it is compared, so the check does
        // not depend on the window's size.
        EXPECT_GE(design_line_height(c), kLegibleLine) << c.text;
    }
    // Both captions must have been met, or the height check would pass without having looked at
    // anything.
    EXPECT_EQ(captions, 2);
    // In the theatre only the card's own box holds its input: the announcing box does not.
    g->tap(360, 700);
    EXPECT_TRUE(g->step_until([&] { return !g->exists<ui_3dinfo>(); }, 30));
    EXPECT_TRUE(g->exists<ui_info>());
}

}  // namespace
}  // namespace game::testing
