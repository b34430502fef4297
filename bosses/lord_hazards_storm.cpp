// The thunder dragon's hazards: the invisible chain a thunder ball leaves behind, which
// bounces round the stage striking a line each time (kind 240); the ground bolts that warn,
// then strike their column three times (kind 241); and the yellow mark that hunts the hero
// and bursts into one bolt (kind 243).
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/floor_column.h"
#include "bosses/last_lord_hazards.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/beams.h"
#include "guns/enemy_fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
// The box the chain bounces in.
constexpr double kLeft = 30, kRight = 690, kTop = 0, kBottom = 1100;
constexpr double kFloorY = 1005;

bool in_box(double x, double y) { return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom; }

enemy* lord_on_stage() {
    enemy* found = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!found && e.big_boss > 0) found = &e;
    });
    return found;
}

void scale_to(ef_circle& c, double s) { c.image_xscale = c.image_yscale = s; }

// ---- the bouncing chain ------------------------------------------------------------------------

void chain_strike(ef_circle& c) {
    const double x0 = c.x, y0 = c.y;
    c.x += eng::dcos(c.direction) * 30;
    c.y -= eng::dsin(c.direction) * 30;
    // A stage is at most ~1300 px across: 200 steps of 10 always leave it.
    for (int k = 0; k < 200 && in_box(c.x, c.y); ++k) {
        c.x += eng::dcos(c.direction) * 10;
        c.y -= eng::dsin(c.direction) * 10;
    }
    c.direction = bounce_angle(c.x, c.y, c.direction, kLeft, kRight, kTop, kBottom) + eng::random_range(-3, 3);
    c.x = std::clamp(c.x, kLeft, kRight);
    c.y = std::clamp(c.y, kTop, kBottom);
    for (int k = 0; k < 3; ++k) SC_Sound_n(k == 1 ? 198 : 197, 0.9 + 0.1 * k);
    const LineHit hit = line_hit(x0, y0, c.x, c.y, 15, 2);
    if (hit.bullet) hit.bullet->ac_flag = 240;
    q_ps(3);
    c_ef_hit(c.x, c.y, 1, kYellow);
    auto* link = eng::instance_create<ef_ani>(c.x, c.y);
    link->sprite_index = sprite_of("spr_ef_thunder1");
    link->sp_time = x0;
    link->sp_time2 = y0;
    link->image_alpha = 2;
    link->depth = c.depth - 1;
    c.atime = c.ptime;
    c.sp_flag -= 1;
}

void chain_step(ef_circle& c, double g) {
    c.image_alpha = 0;
    if (!(c.sp_flag > 0)) {
        eng::instance_destroy(c);
        return;
    }
    if (c.atime > 0) c.atime -= g;
    else chain_strike(c);
}

// ---- the ground bolt ---------------------------------------------------------------------------

void bolt_strike(ef_circle& c) {
    if (!vertical_hit(c.x, 20, 15)) return;
    if (player* p = eng::first<player>()) p->rvsp = -15;
    ac_eneny(0, 69, 2);
}

constexpr FloorColumn kBolt{197, 1.2, 198, 0.8, &bolt_strike, kFloorY, 15, &ParticleHandles::part_elec_up, -5, -15};

// ---- the yellow mark ---------------------------------------------------------------------------

// Closes in on the hero while it swells, then the lord looses one bolt from where it stands.
bool mark_step(ef_circle& c, double g) {
    const player* hero = eng::find<player>(c.myid);
    if (!hero) {
        c.pp = 1;
        return false;
    }
    if (c.ptime > 10) {
        c.x += (hero->x - c.x) * 0.05 * g;
        c.y += (hero->y + hero->digy - c.y) * 0.05 * g;
    }
    if (c.ptime > 0) {
        scale_to(c, (1 - c.ptime / 120) * 2);
        c.ptime -= g;
    }
    if (c.ptime > 0) return true;
    if (enemy* lord = lord_on_stage()) {
        if (auto* b = dynamic_cast<ob_bu2*>(fire_e(*lord, 243))) {
            b->x = c.x;
            b->y = c.y;
            b->ac_flag = 243;
        }
    }
    SC_Sound_n(197, 1.4);
    SC_Sound_n(143, 1.2);
    c_ef_circle(c.x, c.y, 1.5, kYellow);
    eng::instance_destroy(c);
    return true;
}

}  // namespace

ef_circle* c_thunder_chain(double x, double y, double direction, double strikes, double interval) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 1, kYellow));
    c->type = 240;
    c->direction = direction;
    c->sp_flag = strikes;
    c->ptime = interval;
    c->atime = 0;
    c->image_alpha = 0;
    c->keep_scence_y = 1;
    return c;
}

ef_circle* c_ground_bolt(double x, double windup) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, kFloorY, 1, kYellow));
    c->type = 241;
    c->ptime = windup;
    c->keep_scence_y = 1;
    c->depth = -5;
    return c;
}

void ground_bolt_row(bool from_left) {
    for (int i = 0; i < 4; ++i) c_ground_bolt(from_left ? 70 + 87.5 * i : 630 - 87.5 * i, 60 + 10 * i);
}

ef_circle* ground_bolt_under_hero() {
    const player* p = eng::first<player>();
    return p ? c_ground_bolt(p->x, 60) : nullptr;
}

ef_circle* c_yellow_mark(double x, double y) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 1, kYellow));
    c->type = 243;
    if (const player* p = eng::first<player>()) c->myid = p->id();
    c->ptime = 120;
    c->keep_scence_y = 1;
    c->depth = -6;
    return c;
}

namespace skill {

bool storm_hazard_step(ef_circle& c) {
    if (c.type != 240 && c.type != 241 && c.type != 243) return false;
    const double g = global.GAME_SPEED;
    if (c.type == 243) {
        // A mark whose hero is gone fades through the shared fade.
        return c.pp == 0 && mark_step(c, g);
    }
    if (g <= 0) return true;
    if (c.type == 240) chain_step(c, g);
    else floor_column_step(c, g, kBolt);
    return true;
}

}  // namespace skill
}  // namespace game
