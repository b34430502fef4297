// One pull of each of the 56 guns, a few steps after the tap: every bullet in sight is drawn
// where it flies (a sprite turned as it flies, or a line shot's line ending at its head), and
// every gun but the charging one and the beam has one in sight by then. (`make shots` puts
// the same pulls side by side.)
#include <vector>

#include "engine/gfx/draw.h"
#include "guns/beams.h"
#include "objects/ef_circle.h"
#include "tests/guns/drawn_at.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

class PullsDrawn : public Shots {};

TEST_F(PullsDrawn, EveryGunsBulletsAreDrawnWhereTheyFly) {
    for (int gun = 1; gun <= 56; ++gun) {
        SCOPED_TRACE(gun);
        player& p = ready(gun, 50);
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<o_laser>();
        p.shotangle = 12;
        g().first<enemy>()->hp = g().first<enemy>()->hpmax = 1e9;
        p.nofire = 0;
        g().press(200, 900);
        g().step(1);
        g().release();
        g().step(gun == 6 || gun == 23 || gun == 52 ? 10 : 4);
        int in_sight = 0;
        for (const o_bu* b : bullets()) {
            if (!b->visible || b->x < 0 || b->x > 720 || b->y < 0 || b->y > 1280) continue;
            ++in_sight;
            EXPECT_TRUE(bullet_drawn(g().drawn(), *b)) << "bullet at " << b->x << ", " << b->y;
        }
        // Gun 37 is still charging; gun 53's beam is its own object.
        if (gun == 37 || gun == 53) {
            EXPECT_EQ(in_sight, 0);
        } else {
            EXPECT_GT(in_sight, 0);
        }
    }
}

}  // namespace
}  // namespace game::testing
