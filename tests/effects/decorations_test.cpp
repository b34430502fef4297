// The decorations no scene places yet: the giant gun's entrance, exit and shot, the giant
// bullet that bursts only at its point, and the start bullet turning at the room's edges.
#include <cmath>

#include "core/global.h"
#include "core/sys_all.h"
#include "effects/decorations.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "fx_fixture.h"
#include "objects/player.h"

using namespace game;

namespace {

class Decorations : public fxtest::FxTest {};

TEST_F(Decorations, TheGiantGunSlidesInStaysAndLeavesOnceADuelHasAHero) {
    o_bigqq* gun = eng::instance_create<o_bigqq>(0, 300);
    // The scale is derived from the sprite's own height, so the gun stays 400 px tall whatever the
    // art measures.
    EXPECT_NEAR(gun->scale * eng::sprite_get_height(static_cast<int>(gun->sprite_index)), 400, 1e-6) << "400 px tall";
    h->step(5);
    EXPECT_GE(gun->x, 30) << "slid in from the edge";
    const double x = gun->x;
    h->step(20);
    EXPECT_EQ(gun->x, x) << "no sideways motion until a hero exists";
    eng::instance_create<player>(150, 1000);
    h->step();
    EXPECT_EQ(gun->pp, 1);
    const double id = gun->id();
    h->step(10);
    EXPECT_EQ(eng::find<o_bigqq>(id), nullptr) << "gone after fading for 10 steps";
}

TEST_F(Decorations, FiringWhileLeavingStillShootsAndShakes) {
    o_bigqq* gun = eng::instance_create<o_bigqq>(40, 300);
    // The leaving state is set by hand along with the trigger, to show that a shot is still
    // handled on the way out.
    gun->pp = 1;
    gun->fire = 1;
    // The aim point is level with the gun and to its right, so the shot flies at 0 degrees and the
    // muzzle lies at 40 + 280 = 320.
    gun->px = 600;
    gun->py = 300;
    h->step();
    ASSERT_EQ(h->count<o_bigbu>(), 1);
    const o_bigbu* b = h->first<o_bigbu>();
    EXPECT_EQ(b->speed, 60);
    EXPECT_NEAR(b->direction, 0, 1e-6);
    EXPECT_NEAR(gun->muzzle_x, 40 + 280, 1e-6) << "the muzzle 280 px along the aim";
    EXPECT_GT(eng::first<sys_ALL>()->alarms[1], 0);
    EXPECT_EQ(gun->fire, 0);
}

TEST_F(Decorations, TheGiantBulletBurstsAtItsPointAndNeverBehindIt) {
    // The point is 300 px ahead, five steps at 60 px, so ten steps are more than enough to reach
    // it.
    o_bigbu* ahead = eng::instance_create<o_bigbu>(100, 500);
    ahead->speed = 60;
    ahead->direction = 0;
    ahead->px = 400;
    ahead->py = 500;
    // This bullet starts 200 px past its point and flies away from it. Ten steps take it to about
    // 300 + 600 = 900.
    o_bigbu* behind = eng::instance_create<o_bigbu>(300, 700);
    behind->speed = 60;
    behind->direction = 0;
    behind->px = 100;
    behind->py = 700;
    const double a = ahead->id(), b = behind->id();
    h->step(10);
    EXPECT_EQ(eng::find<o_bigbu>(a), nullptr);
    ASSERT_NE(eng::find<o_bigbu>(b), nullptr);
    EXPECT_GT(behind->x, 800) << "flies on";
}

TEST_F(Decorations, TheStartBulletTurnsOnceForEachEdgeItCrosses) {
    start_ef_bu* b = eng::instance_create<start_ef_bu>(360, 640);
    // Without speed the bullet stays outside both edges until the edge handling moves it, so the
    // turn comes from that alone.
    b->speed = 0;
    b->x = -5;
    b->y = -5;
    b->direction = 135;
    h->step();
    // The left and top edges together turn it by half a circle, from 135 to 315, and the remainder
    // folds away any full turns.
    EXPECT_NEAR(std::fmod(b->direction, 360.0), 315, 1e-6) << "a corner turns it twice";
    EXPECT_GE(b->x, 0);
    EXPECT_EQ(b->image_angle, b->direction - 90);
    const eng::ViewRect v = eng::view_get();
    EXPECT_LT(v.h, 1280) << "the view closes in";
    // The view shrinks in both directions alike, or the picture would be stretched.
    EXPECT_NEAR(v.w / v.h, 720.0 / 1280, 1e-3);
}

}  // namespace
