// The encyclopedia's catalogue: the four lists and their rows, what is locked, what a tap on
// a row opens, and which rows can be pressed.
#include "core/ui_3dinfo.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "core/ui_qqinfo.h"
#include "growth/sins.h"
#include "objects/enemy.h"
#include "tests/hub/dic_fixture.h"

namespace game::testing {
namespace {

using DicCatalogue = DicTest;

// Rows count from 0, while the first slots of the arrays belong to the page buttons, hence the
// offset. Where a test writes 10 or id + 9 directly, it means the same shift.
std::string row_text(const sys_dic*, const eng::GArray& a, int row) {
    return a.get(static_cast<std::size_t>(row + sys_dic::kFirstRow)).text();
}

// Button order and list type differ: button 1 builds type 2 and button 2 builds type 1.
struct ListCase {
    int button;
    double type, num, animaxy;
    int probe_row;            // a row whose place is checked
    double row_x, row_y;
};

TEST_F(DicCatalogue, EachPageButtonBuildsItsListWithItsRowsPlacesAndScroll) {
    // The scroll range is the list's full height less 800: 35 rows of 160 give 5600 - 800 = 4800,
    // and 56 guns, four to a row of 200, give 2800 - 800 = 2000. The guns come last because the
    // catalogue opens on them and the shown list's own button does nothing.
    const ListCase cases[] = {
        {1, 2, 35, 4800, 34, 120, 200 + 160 * 34},
        {2, 1, 50, 7200, 7, 120, 200 + 160 * 7},
        {3, 3, 82, 12320, 81, 120, 200 + 160 * 81},
        {0, 0, 56, 2000, 9, 120 + 160 * 1, 200 + 200 * 2},
    };
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, 0) << "the catalogue opens on the guns";
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.button);
        // A scrolled position is set before each tap, so a list that kept the old scroll would be
        // noticed.
        d->aniy = -300;
        g->tap(d->btn_x.num(static_cast<std::size_t>(c.button)), d->btn_y.num(static_cast<std::size_t>(c.button)));
        EXPECT_EQ(d->type, c.type);
        EXPECT_EQ(d->num, c.num);
        EXPECT_EQ(d->animaxy, c.animaxy);
        EXPECT_GT(d->aniy, -300) << "the scroll starts again at the top";
        const auto k = static_cast<std::size_t>(c.probe_row + sys_dic::kFirstRow);
        EXPECT_EQ(d->btn_x.num(k), c.row_x);
        EXPECT_EQ(d->btn_y.num(k), c.row_y);
        EXPECT_EQ(d->btn_area.num(k), 80);
        // This is the first slot after the list. It matters most when the 56 guns replace the 82
        // treasures, whose rows had used that slot.
        EXPECT_EQ(d->btn_s.num(static_cast<std::size_t>(sys_dic::kFirstRow + c.num)), 0) << "no row past the list";
    }
}

TEST_F(DicCatalogue, TheShownListsButtonDoesNothingAndPlaysNoSound) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->step(30);
    // A rebuild would start the reveal again, so an unchanged value after the tap shows that the
    // list was left alone.
    const double revealed = d->tempv.num(0);
    const int heard = plays_of_number(4);
    g->tap(d->btn_x.num(0), d->btn_y.num(0));
    EXPECT_EQ(d->tempv.num(0), revealed) << "the list was not rebuilt";
    EXPECT_EQ(plays_of_number(4), heard);
    g->tap(d->btn_x.num(3), d->btn_y.num(3));
    EXPECT_EQ(plays_of_number(4), heard + 1);
}

TEST_F(DicCatalogue, OwnedGunsShowTheirLevelLockedOnesAreDimButStillOpenTheirCard) {
    restart([] {
        // Level 0 means owned without upgrades; a gun that is not owned reads as -1, as gun 3 does
        // below.
        s_set_db_qq(1, 0);
        s_set_db_qq(2, 4);
    });
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->db_gun.num(1), 0);
    EXPECT_EQ(d->db_gun.num(2), 4);
    EXPECT_EQ(d->db_gun.num(3), -1);
    g->step(30);
    EXPECT_TRUE(g->drew_text("+4"));
    EXPECT_FALSE(g->drew_text("+0")) << "level 0 shows no label";
    // Grades: gun 1 white, 2-8 green, 9-16 blue.
    EXPECT_EQ(d->cc.num(10), 0xFFFFFF);
    EXPECT_EQ(d->cc.num(11), eng::make_colour_rgb(118, 255, 118));
    // Gun n sits in slot n + 9, so slot 18 is gun 9, the first of the blue grade.
    EXPECT_EQ(d->cc.num(18), eng::make_colour_rgb(104, 169, 232));
    // Gun 3 is locked: its tile still opens the gun card.
    g->tap(d->btn_x.num(12), d->btn_y.num(12));
    ui_qqinfo* card = g->first<ui_qqinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->gunid, 3);
    EXPECT_EQ(card->spr_gun, d->spr.num(12));
    // While the card stands the list takes no taps.
    g->tap(d->btn_x.num(13), d->btn_y.num(13));
    // A tap that got through to gun 4 would have opened a second card.
    EXPECT_EQ(g->count<ui_qqinfo>(), 1);
}

struct RowTapCase {
    int button;         // list
    double x;           // anywhere along the row
    bool isboss, isitem;
};

TEST_F(DicCatalogue, ATapAnywhereAlongARowOpensThatThingsCard) {
    // With both flags false the card is for an outfit. The x values lie far apart because the
    // whole width of a row should respond.
    const RowTapCase cases[] = {{1, 650, false, false}, {2, 40, true, false}, {3, 500, false, true}};
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    for (const RowTapCase& c : cases) {
        SCOPED_TRACE(c.button);
        g->tap(d->btn_x.num(static_cast<std::size_t>(c.button)), d->btn_y.num(static_cast<std::size_t>(c.button)));
        g->step(20);
        // Row 2 (id 3) stands at y 520.
        g->tap(c.x, 520 + 30);
        ui_3dinfo* card = g->first<ui_3dinfo>();
        ASSERT_NE(card, nullptr);
        // The card's type holds the id of the thing tapped, not the kind of list, so it is 3 in
        // all three cases.
        EXPECT_EQ(card->type, 3);
        EXPECT_EQ(card->isboss, c.isboss ? 1 : 0);
        EXPECT_EQ(card->isitem, c.isitem ? 1 : 0);
        EXPECT_LT(card->depth, d->depth) << "drawn over the encyclopedia";
        // The card has to go before the next case, or it would hold the taps meant for the list
        // buttons.
        eng::instance_destroy(*card);
        g->step();
    }
}

TEST_F(DicCatalogue, RowsOutsideThePressBandCannotBePressed) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(3), d->btn_y.num(3));   // treasures
    g->step(20);
    // Scroll so row 0 stands at y 140, above the band, and row 5 at y 940, below it.
    d->aniy = -60;
    g->tap(400, 140);
    g->tap(400, 940);
    EXPECT_EQ(g->first<ui_3dinfo>(), nullptr);
    // A row's place on screen is 200 + 160 x row + aniy, so row 3 stands at 200 + 480 - 60 = 620.
    // Its card shows id 4, one more than the row.
    g->tap(400, 620);   // row 3, inside
    ui_3dinfo* card = g->first<ui_3dinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->type, 4);
}

TEST_F(DicCatalogue, OutfitRowsNameBothPiecesAndTheSet) {
    restart([] { s_set_db_outfits(3, 2); });
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(1), d->btn_y.num(1));
    const StrCatalogue& s = str_catalogue();
    // The first and last outfits and one between them, each with a different grade colour: 1, 2
    // and 5.
    for (int id : {1, 6, 35}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(row_text(d, d->txt, id - 1), s.s_get_str(2, id));
        EXPECT_EQ(row_text(d, d->txt2, id - 1), s.s_get_str(3, id));
        EXPECT_EQ(row_text(d, d->txt3, id - 1), "[" + s.s_get_str(9, id) + "]:" + s.s_get_str(4, id));
    }
    EXPECT_EQ(d->cc.num(10), s_get_color(1));
    EXPECT_EQ(d->cc.num(10 + 5), s_get_color(2));
    EXPECT_EQ(d->cc.num(10 + 34), s_get_color(5));
    g->step(30);
    EXPECT_TRUE(g->drew_text("+2"));
    EXPECT_EQ(d->db_out.num(3), 2);
    EXPECT_EQ(d->db_out.num(4), -1);
}

TEST_F(DicCatalogue, WithoutRebirthFiftyEnemiesWithoutAwakeningTexts) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(2), d->btn_y.num(2));
    EXPECT_EQ(d->num, 50);
    // The mark " | *" introduces the awakening part of a trait, so its absence shows that none was
    // added.
    for (int r = 0; r < 50; ++r) EXPECT_EQ(row_text(d, d->txt, r).find(" | *"), std::string::npos) << r;
    EXPECT_EQ(d->cc.num(10), 0xFFFFFF);
    EXPECT_EQ(d->cc.num(10 + 49), s_get_color(4));
}

TEST_F(DicCatalogue, WithRebirthOpenTheSevenSinsFollowAndEveryTraitNamesItsAwakening) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    // The save changes after the page has opened but before the enemy button is tapped. The list
    // must therefore read it when it is built, not when the encyclopedia is created.
    SC_INI_W(kSaveSection, "g_guide_r", 6);
    g->tap(d->btn_x.num(2), d->btn_y.num(2));
    ASSERT_EQ(d->num, 57);
    // 57 rows of 160 less 800.
    EXPECT_EQ(d->animaxy, 8320);
    const StrCatalogue& s = str_catalogue();
    for (int r = 0; r < 50; ++r) {
        EXPECT_NE(row_text(d, d->txt, r).find(" | *"), std::string::npos) << r;
        EXPECT_NE(row_text(d, d->txt2, r).find("\n*"), std::string::npos) << r;
    }
    static constexpr const char* kShape[3] = {"方", "圆", "角"};
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        // The sins follow the fifty enemies: sin 1 is row 50 with id 51, and sin 7 is row 56 with
        // id 57.
        const int row = 49 + k, id = 50 + k;
        // The shape repeats every three sins, starting from index 1: sin 1 takes the second entry,
        // sin 2 the third and sin 3 the first.
        EXPECT_EQ(row_text(d, d->txt, row), s.s_get_str(5, id) + " <" + kShape[k % 3] + ">");
        EXPECT_EQ(row_text(d, d->txt3, row), s.s_get_str(13, get_boss_item(id)));
        EXPECT_EQ(d->cc.num(static_cast<std::size_t>(row + 10)), get_sin_data(0, k).num());
    }
}

TEST_F(DicCatalogue, AnEssenceDropReadsAsElementEssenceAndATreasureDropByItsName) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(2), d->btn_y.num(2));
    int essences = 0, named = 0;
    for (int r = 0; r < 50; ++r) {
        const double drop = get_boss_item(r + 1);
        // Values above 40 are essences, which share one text; the others are treasure ids and are
        // looked up in the treasure name table, 13.
        if (drop > 40) {
            EXPECT_EQ(row_text(d, d->txt3, r), "属性精华") << r;
            ++essences;
        } else {
            EXPECT_EQ(row_text(d, d->txt3, r), str_catalogue().s_get_str(13, drop)) << r;
            ++named;
        }
    }
    // Both kinds must occur among the fifty, otherwise one branch of the loop would have checked
    // nothing.
    EXPECT_GT(essences, 0);
    EXPECT_GT(named, 0);
}

TEST_F(DicCatalogue, TreasureRowsShowNameAndEffectInTheirGradeColour) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(3), d->btn_y.num(3));
    const StrCatalogue& s = str_catalogue();
    for (int id : {1, 10, 11, 81, 82}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(row_text(d, d->txt, id - 1), s.s_get_str(13, id));
        EXPECT_EQ(row_text(d, d->txt2, id - 1), s.s_get_str(14, id));
        // Ten treasures share a grade, beginning at colour 2: ids 1 and 10 give 2, id 11 gives 3,
        // and 81 and 82 give 10. The ids are chosen on both sides of these borders.
        EXPECT_EQ(d->cc.num(static_cast<std::size_t>(id + 9)), s_get_color(std::floor((id - 1) / 10.0) + 2));
    }
}

TEST_F(DicCatalogue, RowsPopInOneByOneFromTheTop) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(3), d->btn_y.num(3));
    g->step(3);
    // After three steps row 0 is ahead of row 2, and row 10 has not started.
    EXPECT_GT(d->btn_s.num(10), d->btn_s.num(12));
    EXPECT_GT(d->btn_s.num(12), 0);
    EXPECT_EQ(d->btn_s.num(20), 0);
    // tempv slot 1 reaches 1 when the whole reveal is over, so the last treasure in slot 91 must
    // also be at its resting scale of 0.7.
    ASSERT_TRUE(g->step_until([&] { return d->tempv.num(1) == 1; }, 200));
    EXPECT_NEAR(d->btn_s.num(10), 0.7, 1e-6);
    EXPECT_NEAR(d->btn_s.num(91), 0.7, 1e-6);
}

}  // namespace
}  // namespace game::testing
