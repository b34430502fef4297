/*
 * Fires patterns 200, 201 and 202 and steers kinds 200 and 202 in flight. The pattern number is
 * stamped on the bullets as their type, and that type later picks the rule in lord_kind_step().
 * Kind 200 moves itself while it glides, kind 202 only sets heading and speed, and 201 has no
 * rule, so it flies straight.
 */
#include "guns/lord_patterns.h"

#include <algorithm>
#include <cmath>

#include "core/utility.h"
#include "effects/effects.h"
#include "effects/particle_catalogue.h"
#include "effects/fx_util.h"
#include "enemies/enemy.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/ob_bu2.h"
#include "player/player.h"

namespace game {

namespace {

// fire_bu_e() may give no bullet, so callers test the result before shaping it.
ob_bu2* plain(enemy& self, double type) {
    ob_bu2* b = fire_bu_e(self);
    if (b) b->type = type;
    return b;
}

// The orb waits at its glide target for the lord's script to give it a way on.
ob_bu2* gliding_orb(enemy& self) {
    ob_bu2* b = plain(self, 200);
    if (!b) return nullptr;
    b->image_xscale = b->image_yscale = 1;
    b->direction = 0;
    b->rsp = 0;
    return b;
}

ob_bu2* fan(enemy& self) {
    ob_bu2* last = nullptr;
    for (int k = 0; k < 5; ++k) {
        ob_bu2* b = plain(self, 201);
        if (!b) continue;
        // Each bullet strays on its own: an aim of 90 gives headings from 60 to 120.
        b->direction += eng::random_range(-30, 30);
        b->image_angle = b->direction;
        last = b;
    }
    return last;
}

ob_bu2* homing_orb(enemy& self) {
    ob_bu2* b = plain(self, 202);
    if (!b) return nullptr;
    b->direction = eng::random(360);
    b->image_angle = b->direction;
    b->rsp = 5;
    return b;
}

// Glides a tenth of the way to its target per step while the glide lasts, then flies on.
bool orb_200(ob_bu2& b, double g) {
    if (g > 0) c_ef_circle(b.x, b.y, 0.2, 0xFFFFFF);
    b.atime += 0.1 * g;
    b.image_xscale = b.image_yscale = 1 + std::sin(b.atime) * 0.3;
    b.atime2 -= g;
    if (b.atime2 > 0 && b.pp == 1) {
        // The step is a share of what is left: 100 away at g 1, it moves 10, then 9, then 8.1.
        b.x += (b.tx - b.x) * 0.1 * g;
        b.y += (b.ty - b.y) * 0.1 * g;
        return true;
    }
    return false;
}

// Turns toward the hero, growing while it turns; at full size a late turn becomes a lunge.
bool orb_202(ob_bu2& b, double g) {
    const player* hero = eng::first<player>();
    if (hero) {
        const double p = fx::point_direction(b.x, b.y, hero->x, hero->y + hero->digy - 10);
        double e = fx::angle_difference(b.direction, p);
        auto turn = [&](double by) {
            by = std::min(by, std::fabs(e));
            b.direction = eng::wrap_degrees(b.direction - (e > 0 ? by : -by));
            e = fx::angle_difference(b.direction, p);
        };
        // abs_e keeps the error from before any turn, while e is refreshed after each one and caps
        // the next, so the heading does not swing past the hero. At rsp 5, g 1 and 90 degrees off
        // this turns 3 degrees; the lunge adds 22.5.
        const double abs_e = std::fabs(e);
        turn(std::max(abs_e / 30, b.rsp / 5) * g);
        if (abs_e > 2) {
            b.rsp += 0.1;
            if (b.image_xscale < 1) {
                b.image_xscale += 0.004 * g;
                b.image_yscale += 0.004 * g;
            } else {
                turn(abs_e / 4 * g);
                b.rsp = 25;
            }
        }
    }
    b.atime += g;
    if (b.atime > 2) {
        b.atime = 0;
        q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_pixel_out_t, 1);
    }
    return false;
}

}  // namespace

bool is_lord_pattern(double pattern) { return pattern == 200 || pattern == 201 || pattern == 202; }

ob_bu2* fire_lord_pattern(enemy& self, double pattern) {
    if (pattern == 200) return gliding_orb(self);
    if (pattern == 201) return fan(self);
    if (pattern == 202) return homing_orb(self);
    return nullptr;
}

bool lord_kind_step(ob_bu2& b, double g) {
    if (b.type == 200) return orb_200(b, g);
    if (b.type == 202) return orb_202(b, g);
    return false;
}

}  // namespace game
