// The element skill the elves cast, in a running duel: what each element does to the hero's
// buffs and shield, where the caps cut, and the dark bomb the chaos lord shrugs off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/gfx/draw.h"
#include "guns/bombs.h"
#include "objects/ef_ani.h"
#include "player/element_skill.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Casts the element skill on a hero in a running duel and reads back what changed. Fire, water and
// wind (kinds 0, 1 and 2) lengthen entries 13, 14 and 15 of the hero's item buffs, earth (3)
// lengthens the shield, and dark (4) sets off a bomb instead. Setup empties those buffs and the
// shield, so whatever a test finds there was put there by its own casts. Tests that cast
// repeatedly have to clear them again in between.
class ElementSkill : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        set_v2s(2, 100000);
        // A fatal failure here ends the setup and skips the test body, so the hero is not used
        // when it is missing.
        ASSERT_NE(hero(), nullptr);
        for (int k = 13; k <= 15; ++k) hero()->item_sp.set(k, 0);
        hero()->wudi = 0;
    }
    player& p() { return *hero(); }
};

// Equal bounds mean an exact result; fire is drawn at random and gets a range.
struct BuffCase {
    const char* name;
    double kind, strength;
    int slot;            // item_sp entry the element fills, -1 for the shield
    double before;       // frames already there
    double low, high;    // what the entry may hold afterwards (both included)
};

TEST_F(ElementSkill, EachElementFillsItsBuffUpToItsCap) {
    const BuffCase cases[] = {
        {"small water adds 400", 1, 1, 14, 0, 400, 400},
        {"large water on 2300 is cut at 2400", 1, 4, 14, 2300, 2400, 2400},
        {"small wind adds 200", 2, 1, 15, 100, 300, 300},
        {"large wind is cut at 1200", 2, 4, 15, 500, 1200, 1200},
        {"small fire adds 0 to 200", 0, 1, 13, 50, 50, 250},
        {"large fire on 1100 never passes 1200", 0, 4, 13, 1100, 1100, 1200},
        {"a buff hero 1 lifted past the cap keeps its frames", 1, 4, 14, 3000, 3000, 3000},
        {"earth shields 60 frames a strength", 3, 4, -1, 15, 255, 255},
    };
    // Water stops at 2400, wind and fire at 1200. The cap limits what is added and does not trim
    // what is there: 3000 stays 3000. Earth adds 60 frames per unit of strength, so 15 becomes 15
    // + 4 * 60 = 255.
    for (const BuffCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slot < 0) p().wudi = c.before;
        else p().item_sp.set(c.slot, c.before);
        element_skill(c.kind, p().x, p().y, c.strength);
        const double now = c.slot < 0 ? p().wudi : p().item_sp.num(c.slot);
        EXPECT_GE(now, c.low);
        EXPECT_LE(now, c.high);
        // The other buffs are untouched.
        for (int k = 13; k <= 15; ++k) {
            // For the shield case the slot is -1, which matches no entry, so all three buffs must
            // still be 0.
            if (k == c.slot) continue;
            EXPECT_DOUBLE_EQ(p().item_sp.num(k), 0) << "entry " << k;
        }
        // Emptied for the next case, which expects every entry but its own at 0.
        if (c.slot >= 0) p().item_sp.set(c.slot, 0);
        p().wudi = 0;
    }
}

TEST_F(ElementSkill, FireOfStrengthOneMayAddNothingAndOtherwiseWholeFrames) {
    bool zero = false, some = false;
    // The amount is random, so the cast is repeated until both a zero and a positive result have
    // been seen, 400 times at most.
    for (int n = 0; n < 400 && !(zero && some); ++n) {
        // Starting from 0 makes the reading the amount of this one cast.
        p().item_sp.set(13, 0);
        element_skill(0, p().x, p().y, 1);
        const double v = p().item_sp.num(13);
        EXPECT_EQ(v, std::floor(v));
        EXPECT_LE(v, 200);
        zero = zero || v == 0;
        some = some || v > 0;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(some);
}

TEST_F(ElementSkill, EarthStacksOnTheShieldLeft) {
    p().wudi = 30;
    element_skill(3, p().x, p().y, 4);
    element_skill(3, p().x, p().y, 4);
    // Two casts of 4 * 60 frames each add up with the 30 left to 510, with no cut on the way.
    EXPECT_DOUBLE_EQ(p().wudi, 30 + 480);
}

TEST_F(ElementSkill, EveryCastShowsAChargeLookInTheElementColour) {
    for (double kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        // Looks left by earlier casts are removed, so the first one found belongs to this cast.
        eng::world().destroy_all<ef_ani>();
        element_skill(kind, 200, 300, 1);
        const ef_ani* look = g().first<ef_ani>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->sprite_index, sprite_of("spr_ef_xuli"));
        EXPECT_EQ(look->image_blend, element_skill_colour(kind));
        EXPECT_DOUBLE_EQ(look->x, 200);
        EXPECT_DOUBLE_EQ(look->y, 300);
    }
    // The loop compares the look with the colour function itself; these fixed values keep both
    // from being wrong together.
    EXPECT_EQ(element_skill_colour(1), eng::make_colour_rgb(51, 167, 247));
    EXPECT_EQ(element_skill_colour(4), eng::make_colour_rgb(50, 17, 62));
}

TEST_F(ElementSkill, DarkSetsOffAFinalBombExceptAgainstTheChaosLord) {
    eng::world().destroy_all<obj_finalbomb>();
    element_skill(4, p().x, p().y, 1);
    ASSERT_EQ(g().count<obj_finalbomb>(), 1);
    const obj_finalbomb* f = g().first<obj_finalbomb>();
    // The bomb sits at the centre of the 720 by 1280 design space, not at the position passed in.
    EXPECT_DOUBLE_EQ(f->x, 360);
    EXPECT_DOUBLE_EQ(f->y, 640);
    EXPECT_TRUE(f->cri == 0 || f->cri == 1);

    eng::world().destroy_all<obj_finalbomb>();
    // The same cast, even at strength 4, makes no bomb against this opponent.
    g().first<enemy>()->big_boss = 69;
    element_skill(4, p().x, p().y, 4);
    EXPECT_EQ(g().count<obj_finalbomb>(), 0);
}

TEST_F(ElementSkill, KindsOutsideTheFiveDoNothing) {
    // Just outside 0 to 4 on both sides, a fraction between two kinds, and the values that defeat
    // ordinary comparisons or conversion to an integer.
    const double bad[] = {-1, 5, 2.5, 99, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double k : bad) {
        element_skill(k, p().x, p().y, 4);
        for (int e = 13; e <= 15; ++e) EXPECT_DOUBLE_EQ(p().item_sp.num(e), 0);
        EXPECT_DOUBLE_EQ(p().wudi, 0);
    }
    EXPECT_EQ(g().count<obj_finalbomb>(), 0);
    EXPECT_EQ(element_skill_colour(7), eng::c_white);
    // Nor does a broken strength.
    for (double s : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // A NaN or infinite strength must leave the timers alone: once stored, neither value could
        // be counted down to 0.
        element_skill(3, p().x, p().y, s);
        element_skill(1, p().x, p().y, s);
        EXPECT_DOUBLE_EQ(p().wudi, 0);
        EXPECT_DOUBLE_EQ(p().item_sp.num(14), 0);
    }
}

}  // namespace
}  // namespace game::testing
