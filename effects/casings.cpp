/*
 * Moves spent shells and thrown guns from step to step. ground_bounce first decides whether a
 * piece is in the air or on its line; in the air it gains spin, gravity and sideways drift, and
 * rvsp then moves y in either case. Both kinds end by fading out or by leaving the room, and
 * shells age faster the more of them there are.
 */
#include "effects/casings.h"

#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"

namespace game {

namespace {

// Below the ground line the resting line follows the scroll and the object bounces.
bool ground_bounce(eng::Instance& self, double& rvsp, double& xs, double local_y, double ys, double GS) {
    if (self.y <= local_y) return false;
    // While the scroll stands still, the extra 1 keeps a resting piece past local_y, so the next
    // step lands here again instead of starting a new fall.
    self.y = local_y + 1 + (global.gy - ys);
    // xs is also the bounce strength: from 8 the bounces use 8, 4, 2 and 1, so at GS 1 rvsp goes
    // from -16 to -2, and then xs is 0 and the piece rests.
    rvsp = -2 * xs * GS;
    xs /= 2;
    if (xs < 1) xs = 0;
    return true;
}

bool left_room(const eng::Instance& self) {
    double W = eng::world().room_width(), H = eng::world().room_height();
    return self.x > W + 100 || self.x < -100 || self.y > H || self.y < -100;
}

}  // namespace

void o_shell::create() {
    ys = global.gy;
    xs = eng::cosmetic_rng().random_range(1, 8);
    sprite_index = sprite_of("spr_shell");
    image_xscale = image_yscale = 0.5;
    alarms[0] = 600;
}

void o_shell::step() {
    const double GS = global.GAME_SPEED;
    if (!ground_bounce(*this, rvsp, xs, local_y, ys, GS)) {
        image_angle += xs * 60 * GS;
        rvsp += 3 * GS;
        x += (x < eng::world().room_width() / 2 ? -1 : 1) * xs * GS;
    }
    y += rvsp * GS;
    if (pp == 1 && left_room(*this)) {
        eng::instance_destroy(*this);
        return;
    }
    if (die == 0) {
        // With 25 shells each step costs 3, so 600 lasts 200 steps; with fewer than 10 it costs 1.
        dietime -= 1 + std::floor(eng::count<o_shell>() / 10.0);
        if (dietime <= 0) die = 1;
    } else {
        image_alpha -= 0.1;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
    }
}

void o_shell::alarm(int n) {
    if (n == 0) die = 1;
}

void o_qq::create() {
    ys = global.gy;
    xs = eng::cosmetic_rng().random_range(1, 8);
}

void o_qq::step() {
    const double GS = global.GAME_SPEED;
    image_alpha -= 0.02 * GS;
    if (image_alpha <= 0) {
        eng::instance_destroy(*this);
        return;
    }
    if (!ground_bounce(*this, rvsp, xs, local_y, ys, GS)) {
        image_angle += xs * 3 * GS;
        rvsp += 3 * GS;
        x += (dir == 1 ? -1 : 1) * xs * GS;
    }
    y += rvsp * GS;
    if (pp == 1 && left_room(*this)) eng::instance_destroy(*this);
}

}  // namespace game
