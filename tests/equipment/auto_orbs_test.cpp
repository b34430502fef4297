// The awakened turrets the recompute makes around the hero: a ring rebuilt only when its
// whole count changes, spaced evenly, with staggered first shots.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/gfx/draw.h"
#include "equipment/attributes.h"
#include "objects/ef_circle.h"
#include "tests/player/duel_fixture.h"

namespace game::testing {
namespace {

class AutoOrbs : public Duel {
protected:
    std::vector<ef_circle*> ring(double pp) {
        std::vector<ef_circle*> r;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 119 && c.pp == pp) r.push_back(&c);
        });
        return r;
    }
};

TEST_F(AutoOrbs, ACountMakesThatManyEvenlySpacedTurretsOwnedByTheHero) {
    player& p = hero();
    p.r_autoojj = 3.7;
    s_auto_orbs(p);
    const auto made = ring(0);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(p.ako_19_count, 3);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const ef_circle& c = *made[i];
        EXPECT_EQ(c.myid, p.id());
        EXPECT_EQ(c.sp, static_cast<double>(i));
        EXPECT_DOUBLE_EQ(c.sp_v.num(0), 130);
        EXPECT_DOUBLE_EQ(c.sp_v.num(1), 120);
        EXPECT_DOUBLE_EQ(c.sp_v.num(2), -10);
        EXPECT_DOUBLE_EQ(c.ptime, 100 + 20.0 * i);
        EXPECT_DOUBLE_EQ(c.ptime2, 60);
        EXPECT_DOUBLE_EQ(c.size, 0.12);
        EXPECT_EQ(c.depth, -4);
        EXPECT_EQ(c.image_blend, eng::make_colour_rgb(106, 206, 255));
    }
}

TEST_F(AutoOrbs, OnlyAChangeOfTheWholeCountRebuildsTheRing) {
    player& p = hero();
    struct Step { double total; std::size_t live, leaving; };
    // Each row follows the one before it.
    const Step steps[] = {
        {2.0, 2, 0},   // a first ring
        {2.9, 2, 0},   // the same whole count: nothing changes
        {4.0, 4, 2},   // a new count: the old two leave, four come
        {0.5, 0, 6},   // none left: all leave
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        p.r_autoojj = s.total;
        s_auto_orbs(p);
        EXPECT_EQ(ring(0).size(), s.live);
        EXPECT_EQ(ring(1).size(), s.leaving);
    }
}

TEST_F(AutoOrbs, ABrokenTotalMakesNoEndlessRing) {
    player& p = hero();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -5.0}) {
        p.r_autoojj = bad;
        s_auto_orbs(p);
        EXPECT_TRUE(ring(0).empty());
    }
    p.r_autoojj = 1e9;
    s_auto_orbs(p);
    EXPECT_EQ(ring(0).size(), 100u);
}

}  // namespace
}  // namespace game::testing
