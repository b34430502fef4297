// Grades, gold prices with their colours, offer pictures, star-ticket prices and the per-grade
// counts, read in a running game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/art.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "equipment/goods.h"
#include "equipment/outfits.h"
#include "growth/sins.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Marker for "nothing was written here". Its bytes 18, 52 and 86 form no colour expected in the
// tables below, so a slot or field still holding it after a call shows that the call left it
// alone.
constexpr int kUntouched = 0x123456;

// Fixture for the read-only side of goods: ids and kinds go in, and grades, prices, colours and
// pictures come out. Tests that read run state call ready() first. The grade, grade colour, grade
// mark and star-ticket tests work without a hero.
class Goods : public EnemyTest {
protected:
    // Steps the game until the hero reports pp == 1, giving up after 200 steps. EXPECT records a
    // timeout without ending the test, so read that failure first when later checks in the same
    // test fail too.
    player& ready() {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        return *hero();
    }
    // The price of an offer with the colour it wrote into slot 2 of a colour list.
    struct Priced {
        eng::Value price;
        double colour;
    };
    // Prices through a three-slot list and reads the colour back from slot 2. Slot 0 must keep the
    // marker, which catches a price function that ignores the slot argument and writes to the
    // front. If no colour was written, the returned colour is kUntouched.
    static Priced priced(double kind, double value) {
        eng::GArray cc{kUntouched, kUntouched, kUntouched};
        eng::Value p = s_getcost(kind, value, 2, &cc);
        EXPECT_EQ(cc.num(0), kUntouched);
        return {p, cc.num(2)};
    }
    static double rgb(int r, int g, int b) { return eng::make_colour_rgb(r, g, b); }
};

// ---- grades ---------------------------------------------------------------------------------

TEST_F(Goods, GradesFollowTheIdBandsOfEachKind) {
    struct Case {
        double kind, id, grade;
    };
    // The rows sit on both sides of the band edges. For kind 1, id 8 is the last of grade 0 and id
    // 9 the first of grade 1, while 0 and 57 fall outside and give -1. Kind 3 starts at grade 1,
    // climbs to 5 at id 41 and drops back to 4 at id 81. Kind 1.5 shows that a fractional kind is
    // not rounded to a valid one.
    const Case cases[] = {
        {1, 0, -1}, {1, 1, 0}, {1, 8, 0}, {1, 9, 1}, {1, 16, 1}, {1, 17, 2}, {1, 24, 2}, {1, 25, 3},
        {1, 40, 3}, {1, 41, 4}, {1, 56, 4}, {1, 57, -1},
        {2, 0, -1}, {2, 5, 0}, {2, 6, 1}, {2, 15, 2}, {2, 16, 3}, {2, 25, 3}, {2, 26, 4}, {2, 35, 4},
        {2, 36, -1},
        {3, 0, -1}, {3, 1, 1}, {3, 10, 1}, {3, 11, 2}, {3, 21, 3}, {3, 31, 4}, {3, 40, 4}, {3, 41, 5},
        {3, 60, 5}, {3, 80, 5}, {3, 81, 4}, {3, 85, 4}, {3, 90, 4}, {3, 91, -1}, {3, 95, -1},
        {0, 5, -1}, {4, 5, -1}, {-1, 5, -1}, {1.5, 5, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(s_get_rank(c.kind, c.id), c.grade) << c.kind << "/" << c.id;
    // The outfit shortcut has to agree with kind 2 at its edges (10/11, 25/26) and outside both
    // ends (0 and 36).
    for (double id : {0.0, 1.0, 10.0, 11.0, 25.0, 26.0, 35.0, 36.0})
        EXPECT_EQ(get_out_rank(id), s_get_rank(2, id)) << id;
}

TEST_F(Goods, GradeColoursAreThePaletteOfTheGrade) {
    EXPECT_EQ(s_get_cc(1, 3), rgb(21, 205, 81));
    EXPECT_EQ(s_get_cc(1, 12), rgb(51, 167, 247));
    EXPECT_EQ(s_get_cc(2, 13), rgb(247, 115, 255));
    EXPECT_EQ(s_get_cc(2, 20), rgb(232, 200, 104));
    EXPECT_EQ(s_get_cc(1, 50), rgb(255, 95, 90));
    // Ids without a grade give -1 instead of a colour. So does id 5 of kind 3, although s_get_rank
    // puts it in grade 1: having a grade is not enough to have a colour here.
    for (auto [kind, id] : {std::pair{1.0, 0.0}, {1.0, 57.0}, {2.0, 36.0}, {3.0, 5.0}, {0.0, 5.0}})
        EXPECT_EQ(s_get_cc(kind, id), -1) << kind << "/" << id;
}

TEST_F(Goods, TheGradeMarkTakesCBelowTheBandsAndLeavesTheFieldsAboveThem) {
    ui_info* card = eng::instance_create<ui_info>(0, 0);
    struct Case {
        double kind, id;
        std::string letter;
        double colour;
    };
    const Case cases[] = {
        {1, 0, "C", rgb(21, 205, 81)},  {1, -4, "C", rgb(21, 205, 81)},  {1, 20, "A", rgb(247, 115, 255)},
        {1, 41, "X", rgb(255, 95, 90)}, {2, 16, "S", rgb(232, 200, 104)}, {2, 0, "C", rgb(21, 205, 81)},
    };
    // Both fields are reset before each call because the same card serves all rows. The first two
    // rows both expect C, so without the reset the second would pass even if the call wrote
    // nothing.
    for (const Case& c : cases) {
        card->sp_rank = "?";
        card->sp_rank_c = kUntouched;
        s_get_item_rank(*card, c.kind, c.id);
        EXPECT_EQ(card->sp_rank, c.letter) << c.kind << "/" << c.id;
        EXPECT_EQ(card->sp_rank_c, c.colour) << c.kind << "/" << c.id;
    }
    // Past the last band the old letter and colour stay on the card, so a caller that reuses a
    // card must clear it itself. Kind 3 behaves the same way for id 5.
    for (auto [kind, id] : {std::pair{1.0, 57.0}, {2.0, 36.0}, {3.0, 5.0}}) {
        card->sp_rank = "?";
        card->sp_rank_c = kUntouched;
        s_get_item_rank(*card, kind, id);
        EXPECT_EQ(card->sp_rank, "?") << kind << "/" << id;
        EXPECT_EQ(card->sp_rank_c, kUntouched) << kind << "/" << id;
    }
}

// ---- gold prices ----------------------------------------------------------------------------

TEST_F(Goods, FixedPricesAndTheirColoursByKind) {
    ready();
    struct Case {
        double kind, value, price, colour;
    };
    // The five palette colours in grade order, 0 to 4, the same ones s_get_cc returns.
    const double green = rgb(21, 205, 81), blue = rgb(51, 167, 247), pink = rgb(247, 115, 255),
                 gold = rgb(232, 200, 104), red = rgb(255, 95, 90);
    // These are offer kinds, numbered differently from the kinds of s_get_rank: guns are 3 here
    // and 1 there, outfits 4 here and 2 there. Treasure prices also follow bands of their own.
    // Treasure 85 is grade 4 by s_get_rank, yet costs the plain 150 in grey.
    const Case cases[] = {
        {0, 40, 5, rgb(192, 192, 192)},
        // guns
        {3, 1, 10, rgb(118, 255, 118)}, {3, 8, 10, rgb(118, 255, 118)}, {3, 9, 25, rgb(104, 169, 232)},
        {3, 24, 50, pink}, {3, 25, 100, gold}, {3, 41, 250, red}, {3, 56, 250, red},
        // outfit pieces: head and body of one outfit cost the same
        {4, 1, 10, green}, {4, 101, 10, green}, {4, 10, 25, blue}, {4, 111, 50, pink}, {4, 25, 100, gold},
        {4, 125, 100, gold}, {4, 135, 250, red},
        // purchase levels: colour is the palette of value + 1
        {6, 0, 20, green}, {6, 1, 10, blue}, {6, 2, 20, pink}, {6, 3, 40, gold}, {6, 4, 100, red},
        {7, 1, 10, blue}, {7, 2, 25, pink}, {7, 3, 100, gold}, {7, 4, 200, red},
        // treasures
        {8, 5, 200, blue}, {8, 15, 300, pink}, {8, 25, 500, gold}, {8, 35, 800, red},
        {8, 45, 150, rgb(128, 128, 128)}, {8, 67, 200, green}, {8, 71, 1000, red}, {8, 72, 150, rgb(128, 128, 128)},
        {8, 75, 3885, get_sin_data(0, 5).num()}, {8, 73, 3885, rgb(243, 151, 196)},
        {8, 79, 3885, rgb(217, 104, 238)}, {8, 85, 150, rgb(128, 128, 128)}, {8, 95, 800, rgb(106, 206, 255)},
        {9, 300, 0, gold},
    };
    for (const Case& c : cases) {
        const Priced p = priced(c.kind, c.value);
        EXPECT_EQ(p.price.num(), c.price) << c.kind << "/" << c.value;
        EXPECT_EQ(p.colour, c.colour) << c.kind << "/" << c.value;
    }
}

TEST_F(Goods, UnknownIdsPriceTwentyAndUnknownKindsMinusOneWithoutAColour) {
    ready();
    struct Case {
        double kind, value, price;
    };
    // Two different fallbacks: a known kind with an id or level outside its range costs 20, while
    // a kind that does not exist, including the fractional 2.5, returns -1.
    const Case cases[] = {{3, 57, 20}, {3, 0, 20}, {3, -2, 20}, {4, 36, 20}, {4, 0, 20},  {4, 136, 20},
                          {6, 5, 20},  {7, 9, 20}, {7, -1, 20}, {11, 1, -1}, {-1, 1, -1}, {2.5, 1, -1}};
    for (const Case& c : cases) {
        eng::GArray cc{kUntouched, kUntouched, kUntouched};
        EXPECT_EQ(s_getcost(c.kind, c.value, 2, &cc).num(), c.price) << c.kind << "/" << c.value;
        // Out-of-range levels of kinds 6 and 7 are checked by price alone; what they put in the
        // colour slot is left open.
        if (c.kind != 6 && c.kind != 7) {
            EXPECT_EQ(cc.num(2), kUntouched) << c.kind << "/" << c.value;
        }
    }
    // The gun and outfit prices on their own say the same.
    eng::GArray cc{kUntouched};
    EXPECT_EQ(s_getqqcost(57, 0, &cc), 20);
    EXPECT_EQ(s_getofcost(136, 0, &cc), 20);
    EXPECT_EQ(cc.num(0), kUntouched);
    // A head code is the outfit id plus 100, so 125 and 25 are two pieces of one outfit and must
    // cost the same. The call also shows that slot and list may be left out.
    EXPECT_EQ(s_getofcost(125), s_getofcost(25));
}

TEST_F(Goods, RandomPricesStayInTheirRangesAndReachBothEnds) {
    ready();
    // kind, amount, opponents met, stage base, lowest, highest
    struct Case {
        double kind, value, floors, stage, lo, hi;
    };
    // Both ends of a range are inclusive. In the HP row the roll gives 0 to 10, the stage adds 100
    // / 10 = 10 and the constant adds 2, hence 12 to 22.
    const Case cases[] = {
        {5, 30, 50, 50, 15, 30},    // ammunition before floor 100: the amount plays no part
        {5, 500, 250, 250, 15, 70}, // two hundreds behind: up to 40 more
        {1, 50, 1, 100, 12, 22},    // HP: R(10) + 100 / 10, then + 2
        {2, 30, 1, 30, 3, 6},       // attack: R(3) + 30 / 15, then + 1
    };
    // A fixed seed keeps the check for both ends repeatable, since hitting the extremes is a
    // matter of chance.
    eng::random_set_seed(11);
    for (const Case& c : cases) {
        set_v2s(1, c.floors);
        set_v2s(12, c.stage);
        std::set<double> seen;
        // The widest row allows 56 whole prices, 15 to 70, so 20000 draws leave ample room to meet
        // both ends. The ASSERTs stop at the first bad price instead of reporting thousands.
        for (int k = 0; k < 20000; ++k) {
            const double p = s_getcost(c.kind, c.value).num();
            ASSERT_GE(p, c.lo) << c.kind;
            ASSERT_LE(p, c.hi) << c.kind;
            ASSERT_EQ(p, std::floor(p)) << c.kind;
            seen.insert(p);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.kind;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.kind;
    }
    // The two colours of these kinds.
    EXPECT_EQ(priced(5, 10).colour, rgb(51, 167, 247));
    EXPECT_EQ(priced(1, 10).colour, rgb(21, 205, 81));
    EXPECT_EQ(priced(2, 10).colour, rgb(21, 205, 81));
}

TEST_F(Goods, ThePriceWithoutAColourListWritesNothingAndStillPrices) {
    ready();
    EXPECT_EQ(s_getcost(8, 71).num(), 1000);
    // A slot number without a list is accepted and has no effect on the price: gun 30 lies in the
    // 25 to 40 band and costs 100.
    EXPECT_EQ(s_getcost(3, 30, 5).num(), 100);
    // A slot far past the end of a short list grows it instead of writing out of bounds.
    eng::GArray cc;
    EXPECT_EQ(s_getcost(4, 3, 7, &cc).num(), 10);
    EXPECT_EQ(cc.num(7), rgb(21, 205, 81));
}

// ---- pictures ---------------------------------------------------------------------------------

TEST_F(Goods, EveryOfferKindHasItsPicture) {
    ready();
    struct Case {
        double kind, value;
        int sprite;
    };
    // Outfit pictures come in pairs: outfit n has its head at 2n - 1 and its body at 2n, so code
    // 107 shows s_of_13 and code 7 shows s_of_14. Ids out of range fall back to the first picture
    // of their sort: gun 1, s_of_2 for bodies, s_of_1 for heads.
    const Case cases[] = {
        {0, 10, sprite_of_number(378)}, {1, 10, sprite_of_number(378)}, {2, 3, sprite_of_number(9)},
        {3, 12, s_qq(12)},              {3, 0, s_qq(1)},                {3, 57, s_qq(1)},
        {3, -5, s_qq(1)},               {4, 107, sprite_of("s_of_13")}, {4, 7, sprite_of("s_of_14")},
        {4, 135, sprite_of("s_of_69")}, {4, 0, sprite_of("s_of_2")},    {4, 36, sprite_of("s_of_2")},
        {4, 136, sprite_of("s_of_1")},  {5, 20, sprite_of_number(10)},  {6, 3, sprite_of("spr_qq_rank_3")},
        {7, 2, sprite_of("spr_out_rank_2")}, {8, 40, sprite_of_number(396)}, {9, 50, sprite_of_number(7)},
        {10, 3, sprite_of_number(335)},
    };
    for (const Case& c : cases) {
        // The expected picture is checked first, because two failed lookups could otherwise
        // compare equal and pass.
        ASSERT_GE(c.sprite, 0) << c.kind << "/" << c.value;
        EXPECT_EQ(s_getpic(c.kind, c.value), c.sprite) << c.kind << "/" << c.value;
    }
    // An unknown kind gives picture 0, not -1, so the result cannot be used to tell whether a kind
    // exists.
    EXPECT_EQ(s_getpic(11, 1), 0);
    EXPECT_EQ(s_getpic(-1, 1), 0);
    EXPECT_EQ(get_of_spr(7, 0), (eng::GArray{sprite_of("s_of_13"), sprite_of("s_of_14")}));
    EXPECT_EQ(get_buyrank(4, 1), sprite_of("spr_out_rank_4"));
    // A second argument of 1 picks the outfit picture and 7 falls to the gun picture. s_buylevel
    // in the next test leans the other way: 0 is the gun and 5 reads as outfits.
    EXPECT_EQ(get_buyrank(4, 7), sprite_of("spr_qq_rank_4"));
}

TEST_F(Goods, PurchaseLevelsReadAsTheWordAndTheGradeLetter) {
    ready();
    EXPECT_EQ(s_buylevel(0, 0), "枪支购买等级:C");
    EXPECT_EQ(s_buylevel(0, 4), "枪支购买等级:X");
    EXPECT_EQ(s_buylevel(1, 2), "装备购买等级:A");
    EXPECT_EQ(s_buylevel(5, 3), "装备购买等级:S");
    // A level without a grade letter still yields the words and the colon, with nothing after
    // them.
    EXPECT_EQ(s_buylevel(0, 9), "枪支购买等级:");
}

TEST_F(Goods, NewItemNoticesShowThePiecesAndTheGrade) {
    ready();
    g().step(60);
    // Kind 2 announces an outfit. Outfit 27 has its head at 2 * 27 - 1 = 53 in sp2 and its body at
    // 54 in sp, and it lies in the 26 to 35 band, hence the letter X.
    s_star_notice(2, 27, 0, 0);
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->sp2, sprite_of("s_of_53"));
    EXPECT_EQ(box->sp, sprite_of("s_of_54"));
    EXPECT_EQ(box->sp_rank, "X");
    EXPECT_EQ(box->sp_rank_c, rgb(255, 95, 90));
    g().step(40);
    // Checks that the picture could be saved; its contents are left for a person to look at.
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(),
                                    shot_path("goods_new_outfit.png")));
    // The first box has to go before the second notice, or first<ui_info>() could return it again
    // and the gun checks would read the outfit's fields.
    eng::instance_destroy(*box);

    s_star_notice(3, 12, 1, 2);
    box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->sp, s_qq(12));
    EXPECT_EQ(box->sp_rank, "B");
    EXPECT_EQ(box->sp_rank_c, rgb(51, 167, 247));
}

// ---- the network shop's star tickets ----------------------------------------------------------

TEST_F(Goods, StarTicketPricesOfTreasures) {
    struct Case {
        double id, price;
    };
    // The price rises by one per ten ids up to 40, then no longer follows the grade: 41 and 47
    // cost 1, 48 costs 2, 49 and 50 cost 3. Ids outside the treasures, such as 0 and 150, cost 1
    // and are not refused.
    const Case cases[] = {{1, 1},  {10, 1}, {11, 2}, {20, 2}, {25, 3}, {31, 4}, {40, 4}, {41, 1}, {47, 1},
                          {48, 2}, {49, 3}, {50, 3}, {51, 1}, {72, 1}, {73, 5}, {76, 5}, {79, 5}, {80, 1},
                          {81, 4}, {85, 4}, {90, 4}, {91, 1}, {100, 1}, {0, 1}, {150, 1}};
    for (const Case& c : cases) EXPECT_EQ(get_item_cost(c.id), c.price) << c.id;
}

// ---- per-grade counts -------------------------------------------------------------------------

TEST_F(Goods, PerGradeCountsOfGunsSetsAndTreasures) {
    const eng::GArray zeros{0, 0, 0, 0, 0};
    // These two run before ready() on purpose: without a hero the counts must still be five zeros.
    EXPECT_EQ(get_qq_rank_num(), zeros) << "no hero";
    EXPECT_EQ(get_item_rank_num(), zeros) << "no hero";

    player& p = ready();
    EXPECT_EQ(p.gunre.num(1), 1);
    EXPECT_EQ(get_qq_rank_num(), zeros) << "the starting gun alone never counts";
    EXPECT_EQ(get_out_rank_num(), zeros);

    // Guns 2 and 8 fall in grade 0, 9 in grade 1, 30 in grade 3, 41 and 56 in grade 4. Gun 1 is
    // still owned and stays out, so the first count is 2, not 3.
    for (std::size_t g : {2, 8, 9, 30, 41, 56}) p.gunre.set(g, 1);
    EXPECT_EQ(get_qq_rank_num(), (eng::GArray{2, 1, 0, 1, 2}));

    for (std::size_t o : {5, 6, 35}) p.outre.set(o, 1);
    EXPECT_EQ(get_out_rank_num(), (eng::GArray{1, 1, 0, 0, 1}));

    // Clears the treasures so that whatever the hero already holds cannot shift the counts.
    for (std::size_t k = 0; k <= 100; ++k) p.db_item.set(k, 0);
    p.db_item.set(3, 2);
    p.db_item.set(10, 1);
    p.db_item.set(15, 1);
    p.db_item.set(40, 2);
    p.db_item.set(45, 1);
    p.db_item.set(99, 3);
    // Copies are counted, not distinct treasures: two of id 3 and one of id 10 make 3 in the first
    // slot. The last slot takes id 45 and also the three copies of id 99, 1 + 3 = 4, although
    // s_get_rank gives ids as high as 91 and 95 no grade.
    EXPECT_EQ(get_item_rank_num(), (eng::GArray{3, 1, 0, 2, 4}));
}

}  // namespace
}  // namespace game::testing
