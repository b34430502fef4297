// The gun info card: what it shows of a gun in both forms, the live lines of the guns that
// grow with the run, the recipe's materials, and how taps and the Back key open and close it.
#include <cmath>

#include "core/ui_3dinfo.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "equipment/gun_table.h"
#include "growth/evolution.h"
#include "objects/sys_level.h"
#include "tests/equipment/bag_fixture.h"

namespace game::testing {
namespace {

// The tests read the card's state rather than pixels. In txt, entries 0 to 4 are the stat values,
// 5 the special line, 7 the grade letter and 9 the long detail text. In ccl, 0 to 4 are the
// current bar lengths and 5 to 9 their targets. Buttons from index 5 up are the recipe's
// materials.
class GunCardTest : public BagTest {
protected:
    // A card as its openers make one; steps until it is fully open.
    ui_qqinfo& open_card(double gun, double evo = 0, double wid = 0) {
        // The fields are filled in before any step runs, because the card works out its texts on
        // its first step from gunid, evo and wid.
        ui_qqinfo* c = eng::instance_create<ui_qqinfo>(0, 0);
        c->gunid = gun;
        c->evo = evo;
        c->wid = wid;
        c->initial = 1;
        const double id = c->id();
        // pp is the card's phase: 0 while opening, 1 when fully open, 9 when closing. The lookup
        // by id comes first so that c is not read once the instance is gone; the wait gives up
        // after 40 steps.
        g().step_until([&] { return eng::find(id) == nullptr || c->pp == 1; }, 40);
        return *c;
    }
    ui_qqinfo* card() { return g().first<ui_qqinfo>(); }
    static std::string text(const ui_qqinfo& c, std::size_t k) { return c.txt.get(k).text(); }
    static bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
};

// ---- what it shows -------------------------------------------------------------------------

TEST_F(GunCardTest, GradeLetterAndColourFollowTheOfferPrice) {
    struct Case {
        double gun;
        const char* letter;
        int colour;
    };
    const Case cases[] = {
        {1, "D", 0xFFFFFF},
        {8, "C", eng::make_colour_rgb(118, 255, 118)},
        {9, "B", eng::make_colour_rgb(104, 169, 232)},
        {24, "A", eng::make_colour_rgb(247, 115, 255)},
        {25, "S", s_get_color(4)},
        {41, "X", s_get_color(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        ui_qqinfo& k = open_card(c.gun);
        EXPECT_EQ(text(k, 7), c.letter);
        EXPECT_EQ(k.cc.num(0), c.colour);
        EXPECT_EQ(text(k, 8), s_get_str(10, c.gun));
        // Removed before the next case so that one card is up at a time.
        eng::instance_destroy(k);
    }
}

TEST_F(GunCardTest, StatRowsShowTheTableAndTheBarsGrowToTheirShare) {
    for (double evo : {0.0, 1.0}) {
        SCOPED_TRACE(evo);
        const double gun = 20;
        // The expected numbers come from the same table the card shows, so rebalancing the gun
        // does not break the test. The full-bar values below are fixed here and do have to follow
        // the card.
        const GunRow row = gun_row(gun, evo == 1);
        ui_qqinfo& k = open_card(gun, evo);
        const double values[5] = {row.atk, row.num, row.len, row.angle * 100, row.asp * 100};
        const double full[5] = {evo == 1 ? 600.0 : 150.0, evo == 1 ? 1000.0 : 100.0, evo == 1 ? 600.0 : 300.0, 5, 130};
        for (std::size_t r = 0; r < 5; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(text(k, r), eng::num_to_text(values[r]));
            // A full bar is 180 long and the share is clamped to 0..1. For the plain form an
            // attack of 75 against 150 gives a target of 90, and anything above 150 still gives
            // 180.
            EXPECT_NEAR(k.ccl.num(r + 5), std::clamp(values[r] / full[r], 0.0, 1.0) * 180, 1e-9);
        }
        // Bars start empty at the opening and glide to their targets.
        EXPECT_LT(k.ccl.num(0), k.ccl.num(5));
        // The bars approach their targets gradually, so they are compared with a tolerance of half
        // a unit after 120 steps.
        g().step(120);
        for (std::size_t r = 0; r < 5; ++r) EXPECT_NEAR(k.ccl.num(r), k.ccl.num(r + 5), 0.5);
        eng::instance_destroy(k);
    }
}

TEST_F(GunCardTest, ThePlainFormReadsTheGunTablesAndTheCaptionNamesTheForm) {
    // Built by hand instead of through open_card, which would step past the caption the button has
    // before the first step.
    ui_qqinfo* c = eng::instance_create<ui_qqinfo>(0, 0);
    c->gunid = 3;
    c->initial = 1;
    EXPECT_EQ(c->btn_text.get(0).text(), "查看进化形态");
    g().step();
    EXPECT_EQ(text(*c, 5), s_get_str(1, 3));
    EXPECT_EQ(c->btn_text.get(0).text(), "普通形态");
    EXPECT_EQ(c->spr_gun, eng::sprite_find("s_qq_3"));
    // The form button flips to the evolved form and recomputes.
    g().step(25);
    g().tap(360, 170);
    g().step();
    EXPECT_EQ(c->evo, 1);
    EXPECT_EQ(c->btn_text.get(0).text(), "进化形态");
    EXPECT_EQ(c->evo_item_max, 4);
}

// ---- live lines -----------------------------------------------------------------------------

TEST_F(GunCardTest, GunsThatGrowWithTheRunShowTheirNumbersInARun) {
    start_duel(0);
    // These values feed the expected lines below: 120 and 2 are the inputs of the formulas for
    // guns 30 and 33.
    set_v2s(1, 120);
    set_v2s(9, 2);
    set_v2s(121, 0);
    struct Case {
        double gun, evo;
        std::string special;
    };
    // Worked through with 120 and 2: evolved gun 30 gives floor(3.4 * 121 * 2 / 20) = floor(41.14)
    // = 41, and evolved gun 33 gives 2 * floor(3.4 * 25) = 170.
    const Case cases[] = {
        {30, 0, "击杀增加生命3,爆头击杀加6"},
        {30, 1, "击杀增加生命" + eng::num_to_text(std::floor((120.0 / 50 + 1) * 121 * 2 / 20)) + ",爆头击杀翻倍"},
        {33, 0, "爆头击杀攻击增加6"},
        {33, 1, "爆头击杀攻击增加" + eng::num_to_text(2 * std::floor((120.0 / 50 + 1) * (1 + 120.0 * 2 / 10)))},
        {44, 1, "当前攻击增加1~1152"},
    };
    for (const Case& c : cases) {
        // Packs both keys into one number for the failure message: 30.1 is gun 30 in its evolved
        // form.
        SCOPED_TRACE(c.gun + c.evo / 10);
        ui_qqinfo& k = open_card(c.gun, c.evo);
        EXPECT_EQ(text(k, 5), c.special);
        eng::instance_destroy(k);
    }
}

TEST_F(GunCardTest, OutsideARunTheSpecialLinesAreTheTables) {
    // A level object alone does not count as a run: with it present but no duel started, the lines
    // must still be the table's.
    eng::instance_create<sys_level>(0, 0);
    g().step();
    for (double gun : {30.0, 33.0}) {
        ui_qqinfo& k = open_card(gun);
        EXPECT_EQ(text(k, 5), s_get_str(1, gun));
        eng::instance_destroy(k);
    }
}

TEST_F(GunCardTest, TheSceneGunTakesTheElementOfWhereItWasPickedUp) {
    start_duel(0);
    set_v2s(1, 60);
    set_v2s(9, 1);
    // Picked up on the running map: burn on map 4.
    global.GAME_MAP = 4;
    ui_qqinfo& burn = open_card(52);
    EXPECT_EQ(text(burn, 5), "命中燃烧敌人持续伤害");
    EXPECT_TRUE(contains(text(burn, 9), "\n[当前采集了-" + s_get_str(21, 4) + "-中的元素]"));
    EXPECT_TRUE(contains(text(burn, 9), "\n[命中燃烧时间:3.33秒]\n[燃烧伤害受到燃烧时间影响]"));
    eng::instance_destroy(burn);
    // Shown from the bag as the other gun while the hand holds slot 1: slot 0's scene.
    run()->gno = 1;
    run()->sys_player_value.set(0, 5 * 2 + 1);   // map 2, level 1
    // The scene is stored as 5 * map + level, so 30 is map 6, level 0. The two slots hold
    // different maps so that reading the wrong one shows up as a different line.
    run()->sys_player_value.set(1, 5 * 6);
    ui_qqinfo& other = open_card(52, 0, 2 + run()->gno);
    // The expected bonus is 6 * 2 = 12.
    EXPECT_EQ(text(other, 5), "爆头击杀攻击增加" + eng::num_to_text((4 + 2 * 1) * (1 + 1)));
    EXPECT_TRUE(contains(text(other, 9), "[敌人越强攻击增加越多]"));
    eng::instance_destroy(other);
    ui_qqinfo& hand = open_card(52, 0, 1 + run()->gno);
    EXPECT_EQ(text(hand, 5), "散射3颗子弹");
}

TEST_F(GunCardTest, TheGrowthGunListsItsStarsEmptyWithoutARun) {
    ui_qqinfo& k = open_card(51);
    const std::string expected =
        "\n【攻击:80|☆☆☆☆☆☆☆☆☆】\n【装弹:25|☆☆☆☆☆☆☆☆☆】\n【感知:100|☆☆☆☆☆☆☆☆☆】\n"
        "【散射:1~1颗|☆☆☆☆☆☆☆☆☆】\n【伤害增加:0%|☆☆☆☆☆☆☆☆☆】\n【暴击反弹分裂:0颗|☆☆☆☆☆】\n";
    const std::string detail = text(k, 9);
    // Guards the subtraction below: sizes are unsigned, so a shorter detail text would wrap round
    // and make substr throw. Just the tail is compared, since the gun's own description comes
    // before it.
    ASSERT_GE(detail.size(), expected.size());
    EXPECT_EQ(detail.substr(detail.size() - expected.size()), expected);
}

TEST_F(GunCardTest, EvolvedGunsReadTheHerosCounters) {
    start_duel(0);
    hero()->evo_29_count = 12;
    hero()->evo_29_count2 = 340;
    hero()->jumpv = 9.5;
    // This card stays open while the next one is made; open_card waits on the id of its own card,
    // so the two do not get mixed up.
    ui_qqinfo& gold = open_card(29, 1);
    EXPECT_TRUE(contains(text(gold, 9), "\n[拾取金币:12]\n[回收金币:340]"));
    ui_qqinfo& scatter = open_card(16, 1);
    EXPECT_TRUE(contains(text(scatter, 9), "\n[散射:3.25~9.25]"));
}

// ---- the evolved form and its materials ----------------------------------------------------

TEST_F(GunCardTest, AGunThatEvolvesIntoATreasureShowsTheTreasureAndItsRecipe) {
    ui_qqinfo& k = open_card(8, 1);
    EXPECT_EQ(k.evo_item, 91);
    EXPECT_EQ(k.evo_lv, 5);
    EXPECT_EQ(k.evo_star, 300);
    ASSERT_EQ(k.evo_item_max, 10);
    // A material needed several times is listed once per copy, so 38 and 48 take three places
    // each.
    const double recipe[] = {6, 38, 38, 38, 48, 48, 48, 66, 73, 77};
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(k.mat_id.num(i), recipe[i]);
        // Two rows of five, 120 apart. Entry 7, for example, is the third of the second row: x =
        // 120 + 120 * 2 = 360, y = 945.
        const double x = i < 5 ? 120 + 120 * static_cast<double>(i) : 120 + 120 * static_cast<double>(i - 5);
        EXPECT_EQ(k.btn_x.num(i + 5), x);
        EXPECT_EQ(k.btn_y.num(i + 5), i < 5 ? 845 : 945);
        EXPECT_EQ(k.mat_have.num(i), 0);   // outside a run nothing is held
    }
    g().step();
    // The treasure on the notice panels and the evolved badge; no stat bars, no element badge.
    EXPECT_GT(g().count_calls("spr_notice"), 0);
    EXPECT_EQ(g().count_calls("spr_qqinfo"), 0);
    EXPECT_EQ(g().count_calls("spr_ui_res"), 0);
    bool badge = false;
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite_name == "spr_rank" && c.frame == 6) badge = true;
    EXPECT_TRUE(badge);
}

TEST_F(GunCardTest, MaterialsAreHeldOnlyWhileTheRunHasEnoughCopies) {
    start_duel(0);
    // The recipe wants three of each. One copy of 38 marks the first of its three places and
    // leaves the other two unmarked, while three copies of 48 mark all of theirs.
    hold(38, 1);
    hold(48, 3);
    ui_qqinfo& k = open_card(8, 1);
    // Without a run every mark would be 0, so this has to hold before the marks mean anything.
    ASSERT_EQ(k.ingame, 1);
    const double held[] = {0, 1, 0, 0, 1, 1, 1, 0, 0, 0};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(k.mat_have.num(i), held[i]) << i;
}

TEST_F(GunCardTest, SmallRecipesSitOnOneRowAndLongNamesBreakAfterFourCharacters) {
    ui_qqinfo& k = open_card(2, 1);
    ASSERT_EQ(k.evo_item_max, 2);
    // Two materials land at x 300 and 420, which centres the pair on 360, and at y 900, midway
    // between the two rows of a larger recipe.
    EXPECT_EQ(k.btn_x.num(5), 420 - 120);
    EXPECT_EQ(k.btn_x.num(6), 420 + 120 - 120);
    EXPECT_EQ(k.btn_y.num(5), 900);
    EXPECT_EQ(k.btn_y.num(7), 9999);   // unused material buttons stay off screen
    for (std::size_t i = 0; i < 2; ++i) {
        // Lengths are counted in characters, not bytes: a Chinese character takes three bytes in
        // UTF-8, so a byte count would break a name too early or in the middle of a character.
        const std::string name = k.mat_name.get(i).text();
        const std::string shown = k.mat_show.get(i).text();
        if (eng::utf8_length(name) > 4)
            EXPECT_EQ(shown, eng::utf8_substr(name, 0, 4) + "\n" + eng::utf8_substr(name, 4, 14));
        else
            EXPECT_EQ(shown, name);
    }
}

TEST_F(GunCardTest, AMaterialOpensItsTreasureCardAndTheGunCardWaitsUnderIt) {
    ui_qqinfo& k = open_card(2, 1);
    g().tap(k.btn_x.num(5), k.btn_y.num(5));
    ui_3dinfo* item = g().first<ui_3dinfo>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, 41);
    EXPECT_EQ(item->isitem, 1);
    // A smaller depth is drawn in front, so the treasure card covers the gun card that opened it.
    EXPECT_EQ(item->depth, k.depth - 1);
    // Taps are the treasure card's now; the Back key still closes the gun card.
    g().press(600, 600);
    g().step();
    EXPECT_EQ(k.pp, 1);
    g().tap_key(8);
    EXPECT_EQ(k.pp, 9);
}

// ---- opening and closing -------------------------------------------------------------------

TEST_F(GunCardTest, TheOpeningTapNeverClosesItButATapOutsideTheButtonsDoes) {
    // The release of the tap that opened it.
    ui_qqinfo* c = eng::instance_create<ui_qqinfo>(0, 0);
    c->gunid = 5;
    c->initial = 1;
    // There is no press on this card before the release, so it must not be taken for a tap that
    // closes it.
    g().release();
    g().step();
    EXPECT_EQ(c->pp, 0);
    // The Back key does nothing while it opens; a tap outside the buttons closes it.
    g().tap_key(8);
    EXPECT_EQ(c->pp, 0);
    g().tap(600, 600);
    EXPECT_EQ(c->pp, 9);
    // The id is kept because the card is about to destroy itself, after which c must not be read.
    const double id = c->id();
    EXPECT_TRUE(g().step_until([&] { return eng::find(id) == nullptr; }, 15));
}

TEST_F(GunCardTest, APressOnTheFormButtonReleasedOutsideItDoesNothing) {
    ui_qqinfo& k = open_card(5);
    g().press(360, 170);
    g().step();
    EXPECT_EQ(k.btn_s.num(0), 1.1);
    // The finger leaves the button before it lifts. The release must neither flip the form nor
    // count as a tap outside that closes the card, and the button goes back from 1.1 to its normal
    // size.
    g().move(design(360, 600));
    g().step();
    g().release();
    g().step();
    EXPECT_EQ(k.pp, 1);
    EXPECT_EQ(k.evo, 0);
    EXPECT_EQ(k.btn_s.num(0), 1);
}

TEST_F(GunCardTest, AGunBoxsDetailButtonOpensOneCardInFrontOfTheBox) {
    s_star_notice(1, 17, 0, 0);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    // Waits for the box to fade in before its button is tapped.
    ASSERT_TRUE(g().step_until([&] { return box->image_alpha >= 0.9; }, 200));
    g().tap(box->btn_x.num(3), box->btn_y.num(3));
    ASSERT_EQ(g().count<ui_qqinfo>(), 1);
    const ui_qqinfo& c = *card();
    EXPECT_EQ(c.gunid, 17);
    EXPECT_EQ(c.depth, box->depth - 1);
    // The box stays in its own phase 0: opening the card does not close it.
    EXPECT_EQ(box->pp, 0);
    // Pressed again while the card is up: still the one card.
    g().tap(box->btn_x.num(3), box->btn_y.num(3));
    // At most one rather than exactly one, because the second tap may also close the card that is
    // already up.
    EXPECT_LE(g().count<ui_qqinfo>(), 1);
}

TEST_F(GunCardTest, ItAnimatesOverAFrozenRun) {
    start_duel(0);
    tap_pause();
    ASSERT_EQ(global.GAME_SPEED, 0);
    ui_qqinfo& k = open_card(5);
    // The run's speed is 0 here, so reaching phase 1 shows that the opening does not depend on it.
    // The angle must also have come to rest at 0.
    EXPECT_EQ(k.pp, 1);
    EXPECT_EQ(k.image_angle, 0);
}

}  // namespace
}  // namespace game::testing
