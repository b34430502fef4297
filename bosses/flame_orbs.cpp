// The blue flame lord's orbs on the stage: the feeders (kind 12) that drift into its sun and
// make it grow, and the homing marks (kind 15) that follow the hero and burst into a ring of
// fireballs.
#include "skills/boss_kinds.h"

#include <cmath>

#include "achievements/badges.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game::skill {

namespace {

constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);

enemy* lord_on_stage() {
    enemy* found = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!found && e.big_boss > 0) found = &e;
    });
    return found;
}

// A feeder drifts at one pixel a step into the lord's muzzle, where its sun sits, and feeds it.
bool feeder_step(ef_circle& c) {
    enemy* lord = eng::find<enemy>(c.myid);
    if (!lord) {
        c.pp = 1;
        return false;
    }
    const double g = global.GAME_SPEED;
    c.atime += 0.1 * g;
    c.image_xscale = c.image_yscale = 0.6 + 0.2 * std::sin(c.atime);
    const double gx = lord->x, gy = lord->y + lord->digy + 60;
    const double dist = fx::point_distance(c.x, c.y, gx, gy);
    if (dist > 20) {
        c.x += (gx - c.x) / dist * g;
        c.y += (gy - c.y) / dist * g;
        return true;
    }
    if (ob_bu2* sun = eng::find<ob_bu2>(lord->boss_skill_v.num(5))) {
        sun->image_xscale += 0.1;
        sun->image_yscale += 0.1;
    }
    ac_eneny(0, 61, 3);
    SC_Sound_n(144, 1.5 + eng::random(0.1));
    c_ef_circle(c.x, c.y, 1, eng::c_white);
    eng::instance_destroy(c);
    return true;
}

// A mark closes in on the hero while it swells over its fuse, then the lord fires a ring of
// fireballs from where it stands.
bool mark_step(ef_circle& c) {
    const player* hero = eng::find<player>(c.myid);
    enemy* lord = lord_on_stage();
    if (!hero || !lord) {
        c.pp = 1;
        return false;
    }
    const double g = global.GAME_SPEED;
    if (c.ptime > 10) {
        c.x += (hero->x - c.x) * 0.05 * g;
        c.y += (hero->y + hero->digy - c.y) * 0.05 * g;
    }
    if (c.ptime > 0) {
        c.image_xscale = c.image_yscale = (1 - c.ptime / 180) * 2;
        c.ptime -= g;
    }
    if (c.ptime > 0) return true;
    const int n = static_cast<int>(3 + 2 * get_v2s(v2s_difficulty));
    const double o = eng::random(60);
    for (int i = 0; i < n; ++i) {
        auto* b = dynamic_cast<ob_bu2*>(fire_e(*lord, 59));
        if (!b) continue;
        b->x = c.x;
        b->y = c.y;
        b->direction = b->image_angle = 360.0 / n * i + o;
        b->rsp = 5;
        b->ac_flag = 59;
    }
    SC_Sound_n(143, 1.5 + eng::random(0.1));
    c_ef_circle(c.x, c.y, 1.5, kBlue);
    eng::instance_destroy(c);
    return true;
}

}  // namespace

bool flame_orb_step(ef_circle& c) {
    if (c.pp != 0) return false;
    if (c.type == 12) return feeder_step(c);
    if (c.type == 15) return mark_step(c);
    return false;
}

void flame_orb_shot(ef_circle& c, o_bu& b) {
    if (c.type != 12 || c.pp != 0) return;
    c.pp = 1;
    if (!(b.lineshot.num(0) > 0)) c.user_event(0);
}

}  // namespace game::skill
