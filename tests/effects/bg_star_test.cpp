// The detail card's stars: the share of near stars and their place in front, far ones sinking
// and near ones rising, the first step parting stars that overlap, and the fade when the card
// closes.
#include <cmath>

#include "effects/ui_bg_star.h"
#include "engine/world/world.h"
#include "fx_fixture.h"

using namespace game;

namespace {

class BgStars : public fxtest::FxTest {};

TEST_F(BgStars, AboutOneInNineteenIsANearStarLargerAndInFront) {
    int near = 0;
    const int n = 1900;
    for (int k = 0; k < n; ++k) {
        ui_bg_star* s = eng::instance_create<ui_bg_star>(0, 0);
        // The sign of sp decides the kind: negative is a near star, whose scale is sp without its
        // sign.
        if (s->sp < 0) {
            ++near;
            EXPECT_LT(s->depth, -2501);
            EXPECT_LT(s->talpha, 0.15);
            EXPECT_NEAR(s->image_xscale, -s->sp, 1e-9);
        } else {
            EXPECT_GE(s->depth, -2440 - 1e-9);
            EXPECT_LT(s->depth, -2250);
            EXPECT_GE(s->talpha, 0.1);
        }
        EXPECT_EQ(s->image_alpha, 0);
        // Each star is removed before the next is made, so the 1900 samples do not pile up on one
        // spot.
        eng::instance_destroy(*s);
    }
    // One in nineteen of 1900 stars is 100. The kind is random, so anything between 50 and 200
    // passes.
    EXPECT_GT(near, n / 19 / 2);
    EXPECT_LT(near, n / 19 * 2);
}

TEST_F(BgStars, FarStarsSinkNearStarsRiseAndOverlapsPart) {
    ui_bg_star* far = eng::instance_create<ui_bg_star>(0, 0);
    ui_bg_star* near = eng::instance_create<ui_bg_star>(0, 0);
    // The kind is drawn at random on creation, so speed and scale are set by hand to get one star
    // of each.
    far->sp = 1;
    far->image_xscale = far->image_yscale = 1;
    near->sp = -2;
    near->image_xscale = near->image_yscale = 2;
    far->x = near->x = 300;
    far->y = near->y = 600;
    h->step();
    // The distance to keep is the larger star's width, 64 * 2 = 128 px, with 1 px of tolerance.
    const double width = 64 * 2;
    EXPECT_GE(std::hypot(far->x - near->x, far->y - near->y), width - 1) << "pushed apart on the first step";
    // Heights are taken after the parting step, so only the drift counts: 30 steps at a third of
    // sp sink the far star 10 px and raise the near one 20.
    const double fy = far->ny, ny = near->ny;
    h->step(30);
    EXPECT_NEAR(far->ny - fy, 30 * 1.0 / 3, 1e-6);
    EXPECT_NEAR(near->ny - ny, -30 * 2.0 / 3, 1e-6);
    EXPECT_NEAR(far->image_alpha, far->talpha, 1e-9) << "faded in within 20 steps";
}

TEST_F(BgStars, AClosingCardFadesEveryStarAway) {
    ui_bg_star* s = eng::instance_create<ui_bg_star>(100, 100);
    h->step(25);
    s->pp = 9;
    // The id is kept because the star is destroyed during the steps and its pointer must not be
    // read afterwards.
    const double id = s->id();
    h->step(2);
    EXPECT_EQ(eng::find<ui_bg_star>(id), nullptr);
}

}  // namespace
