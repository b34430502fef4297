// The move pads and the walking keys of a staged lord fight, and the lock reticle dragged
// over the same fight.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/input/keys.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordPads : public RunTest {
protected:
    // A lord fought on its arena with the pads on, the hero too strong to fall.
    player& fight() {
        start_duel(0);
        set_v2s(2, 100000);
        lord_ = await_lord();
        EXPECT_NE(lord_, nullptr);
        player& p = *hero();
        EXPECT_EQ(p.boss_time, 1);
        p.move_type = 1;
        g().step();
        return p;
    }
    // Where a room point stands in the design space, through this step's view.
    DesignPoint design_of(const player& p, double rx, double ry) const {
        const eng::ViewRect v = eng::view_get();
        return {(rx - v.x) / p.sxs, (ry - v.y - global.dpi_fix_y) / p.sys};
    }
    enemy* lord_ = nullptr;
};

// Sliding the finger from the left pad onto the right one turns the hero, and the walk eases
// in again from a stand, as it does the other way round.
TEST_F(LordPads, ATurnOnEitherSidePadStartsTheWalkingEaseAgain) {
    struct Case {
        const char* way;
        double from_x, to_x;   // design x of the pads, at their height 1000
        double dir_after;
    };
    for (const Case c : {Case{"left to right", 300, 420, 1}, Case{"right to left", 420, 300, 0}}) {
        SCOPED_TRACE(c.way);
        player& p = fight();
        g().press(c.from_x, 1000);
        g().step(20);
        ASSERT_EQ(p.hsp_at, 100) << "walked up to full speed";
        ASSERT_EQ(p.move_dir, 1 - c.dir_after);
        g().move(design(c.to_x, 1000));
        g().step();
        EXPECT_EQ(p.move_dir, c.dir_after);
        // Three looks at the held touch a step: turned and eased from 0 by 6 each.
        EXPECT_DOUBLE_EQ(p.hsp_at, 18);
        g().release();
        g().step();
        TearDown();
        SetUp();
    }
}

// The desktop keys: Z walks left, X right; letting Z go while X is held turns the hero and
// the walk eases in again.
TEST_F(LordPads, TurningWithTheWalkingKeysStartsTheEaseAgain) {
    const int z = eng::keys::letter('Z'), x = eng::keys::letter('X');
    struct Case {
        const char* way;
        int first, second;
        double dir_after;
    };
    for (const Case c : {Case{"Z then X", z, x, 1}, Case{"X then Z", x, z, 0}}) {
        SCOPED_TRACE(c.way);
        player& p = fight();
        g().press_key(c.first);
        g().step(20);
        ASSERT_EQ(p.hsp_at, 100);
        // Z wins while both are held: X turns the hero once Z is let go.
        g().press_key(c.second);
        if (c.first == z) g().release_key(z);
        g().step();
        EXPECT_EQ(p.move_dir, c.dir_after);
        EXPECT_DOUBLE_EQ(p.hsp_at, 6) << "one key's rise of 6 from a stand";
        g().release_key(x);
        g().release_key(z);
        g().step();
        TearDown();
        SetUp();
    }
}

// With the lock-on set worn, a finger laid on the reticle drags its target in a lord fight
// with pads as in any duel: it eases toward the finger and no pad takes the finger.
TEST_F(LordPads, TheLockReticleFollowsTheFingerInALordFightWithPads) {
    player& p = fight();
    p.head_id = p.body_id = 20;   // the lock-on set
    g().step(2);
    ASSERT_EQ(p.lock.num(0), 1);
    // The reticle where the player left it, up and clear of the pads.
    const eng::ViewRect v0 = eng::view_get();
    const double rx = v0.x + 360 * p.sxs, ry = v0.y + 600 * p.sys + global.dpi_fix_y;
    p.lock.set(1, rx), p.lock.set(2, ry), p.lock.set(4, rx), p.lock.set(5, ry);
    const double x0 = p.x;
    g().press(design_of(p, rx, ry));
    g().step();
    ASSERT_GE(p.skip, 0) << "the reticle took the finger";
    // Up and across the stage, far from every pad.
    const DesignPoint to{560, 420};
    g().move(to);
    g().step(30);
    const eng::ViewRect v = eng::view_get();
    const double fx = v.x + to.x * p.sxs, fy = v.y + to.y * p.sys + global.dpi_fix_y;
    // From about 270 px away to within 15: the target's own pull toward the lord keeps it a
    // few pixels short of the finger.
    EXPECT_NEAR(p.lock.num(4), fx, 15);
    EXPECT_NEAR(p.lock.num(5), fy, 15);
    EXPECT_EQ(p.move_on + p.move_left_on + p.move_right_on, 0);
    EXPECT_NEAR(p.x, x0, 1e-9) << "a finger on the reticle walks nowhere";
    g().release();
    g().step();
    EXPECT_EQ(p.skip, -1);
}

}  // namespace
}  // namespace game::testing
