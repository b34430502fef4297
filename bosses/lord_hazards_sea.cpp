// The sea beast's hazards: the giant hand that warns, sweeps across the floor and slides out,
// and the ink puddles its blobs leave, which slow the hero and splash under its feet.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord_hazards.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using eng::kPi;

double toward(double from, double to, double share) { return from + (to - from) * share; }

// Worked out from the current x, not stored. This holds through the exit because hand_step slides
// each hand away from 360, so it never changes sides. Exactly 360 counts as left, as in
// c_sea_hand.
bool on_right(const ef_circle& c) { return c.x > 360; }

// The hand as a thick segment from its wrist toward its fingertips; the picture points up at
// angle 0 and turns with the angle, so a right hand lies toward the left at 90.
struct Reach {
    // Ends and half width are in stage pixels and are rebuilt from the circle for each test, so
    // they follow the hand as it swings.
    double x1, y1, x2, y2, half_width;
};
Reach reach_of(const ef_circle& c) {
    // The extra 90 turns the upright picture into a direction. A right hand at image_angle 90
    // gives 180 degrees, so its tip lies `sp` px to the left at the same height.
    const double a = (90 + c.image_angle) * kPi / 180;
    return {c.x, c.y, c.x + std::cos(a) * c.sp, c.y - std::sin(a) * c.sp, 45 * std::fabs(c.image_yscale)};
}

double distance_to(const Reach& r, double px, double py) {
    const double dx = r.x2 - r.x1, dy = r.y2 - r.y1;
    const double len2 = dx * dx + dy * dy;
    // The share of the way along the segment nearest the point, held to 0..1 so that points past
    // either end measure to that end. A segment of no length would divide by zero and uses its
    // start.
    const double t = len2 > 0 ? std::clamp(((px - r.x1) * dx + (py - r.y1) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(px - (r.x1 + t * dx), py - (r.y1 + t * dy));
}

// The hero's body square (half side 40 x its scale), taken as its inner circle plus the hand.
bool touches_hero(const ef_circle& c, const player& p) {
    const Reach r = reach_of(c);
    return distance_to(r, p.x, p.y + p.digy) <= r.half_width + 40 * std::fabs(p.image_xscale);
}

bool touches_orb(const ef_circle& c, const o_jj& j) {
    const Reach r = reach_of(c);
    return distance_to(r, j.x, j.y) <= r.half_width + 30;
}

// Runs once per hand: entry 1 of sp_v is the latch that hand_step tests before calling.
void slam(ef_circle& c) {
    c.sp_v.set(1, 1);
    SC_Sound_n(138, 0.7);
    eng::with<o_jj>([&](o_jj& j) {
        if ((j.type == 0 || j.type == 2) && touches_orb(c, j)) q_phit(j.id(), 20);
    });
    q_ps(40);
    // Smoke and dust rise along the floor the hand has just flattened.
    const double dir = on_right(c) ? -1 : 1;
    const ParticleHandles& ph = parts();
    for (int k = 0; k < 30; ++k) {
        // Dust sits at the middle of 30 equal slices of the hand. At a length of 430 that runs
        // from about 7 px to about 423 px from the wrist.
        const double along = c.x + dir * c.sp * (k + 0.5) / 30;
        q_ppc(ph._p_OBJ, along, c.y + 10, ph._p_smoke, 1);
        q_ppc(ph._p_OBJ, along, c.y + 20, ph._p_bs_1_pix, 1);
    }
}

// The hidden form's hand looses a fan of bubbles from the screen edge on its side.
void bubble_fan(ef_circle& c) {
    // Cleared before the search, so the fan gets one try even when no living lord is found.
    c.sp_flag2 = 0;
    enemy* lord = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!lord && e.big_boss > 0 && e.die == 0) lord = &e;
    });
    if (!lord) return;
    const bool right = on_right(c);
    for (int i = 0; i < 10; ++i) {
        eng::Instance* b = fire_e(*lord, 207);
        // The lord itself may not be treated as a bubble, or the lines below would move it to the
        // screen edge.
        if (!b || b == lord) continue;
        b->x = right ? 700 : 20;
        b->y = 980;
        // The two fans mirror each other: a right hand covers 170 down to 125 degrees, a left hand
        // 10 up to 55.
        b->direction = right ? 170 - 5 * i : 10 + 5 * i;
        b->image_angle = b->direction;
        if (ob_bu2* bb = b->as<ob_bu2>()) bb->rsp = 9;
    }
}

// Stage 0 counts the warning down in ptime, stage 1 swings the hand to the floor with its hits and
// effects, and stage 2 slides it off its own side. Progress p comes from sp_flag and climbs 2 per
// step at g = 1, so the swing lasts about 50 steps.
void hand_step(ef_circle& c, double g) {
    if (c.pp == 0) {
        c.atime2 = toward(c.atime2, 1, 0.1);
        c.ptime -= g;
        if (eng::rle(c.ptime, 0)) {
            c.pp = 1;
            SC_Sound_n(136, 0.9);
        }
        return;
    }
    if (c.pp == 1) {
        c.atime2 = toward(c.atime2, 0, 0.1);
        c.sp_flag += 0.1 * g;
        const double p = std::min(c.sp_flag * 20, 100.0);
        c.image_angle = (on_right(c) ? 90 : -90) * bounce_out(p / 100);
        player* hero = eng::first<player>();
        // The hand hurts only during this part of the swing, about 12 steps at g = 1, and at most
        // once, because entry 0 of sp_v is set on contact. Afterwards the hand lying on the floor
        // is harmless.
        if (p > 15 && p < 40 && c.sp_v.num(0) == 0 && hero && touches_hero(c, *hero)) {
            c.sp_v.set(0, 1);
            c.alarms[5] = 6;
            ac_eneny(0, 52, 6);
            q_phit(kHeroObject, 20);
            hero->rvsp = -12;
            hero->rhsp = on_right(c) ? -25 : 25;
            hero->hsp_at = 100;
        }
        // The usual bounce curve first reaches its end at 1/2.75, about 36 percent, so the slam
        // falls together with the hand's first touch of the floor.
        if (eng::rge(p, 36) && c.sp_v.num(1) == 0) slam(c);
        // The window must stay wider than one step of p, which is 2 * g; at g = 1 it is met at p =
        // 18. bubble_fan clears the flag, so a second step inside the window does nothing.
        if (c.sp_flag2 == 1 && eng::rge(p, 17) && eng::rle(p, 20)) bubble_fan(c);
        if (eng::rge(p, 100)) c.pp = 2;
        return;
    }
    c.x += (on_right(c) ? 20 : -20) * g;
    if (std::fabs(c.x - 360) >= 1500) eng::instance_destroy(c);
}

void splash(const player& p) {
    obj_ef* d = c_ef(p.x, p.y - 2, p.depth - 1);
    if (!d) return;
    eng::Rng& fx = eng::cosmetic_rng();
    d->sprite_index = sprite_of("spr_circle_small");
    d->direction = fx.random_range(60, 120);
    d->spp = fx.random_range(10, 15);
    d->image_xscale = d->image_yscale = fx.random_range(0.15, 0.3);
    d->image_blend = 1;
    d->gsp = 1;
}

// ptime counts up here, so a puddle created with a higher value has a shorter life: one started at
// 1000 begins to fade after about 200 units. It keeps acting on the hero until the fade destroys
// it.
void puddle_step(ef_circle& c, double g) {
    if (c.atime2 > 0) c.atime2 -= g;
    if (c.ptime > 1200) {
        c.image_alpha -= g / 20;
        if (eng::rle(c.image_alpha, 0)) {
            eng::instance_destroy(c);
            return;
        }
    } else {
        c.ptime += g;
    }
    player* p = eng::first<player>();
    // Only a hero near the floor is affected. The width needs its absolute value because
    // c_ink_puddle may mirror the picture with a negative scale; a blob scale of 1 reaches 120 px
    // to each side.
    if (!p || !(p->y > 990) || std::fabs(p->x - c.x) > std::fabs(30 * c.image_xscale)) return;
    // These two calls are made once per puddle, on first contact, while hsp_at is set again on
    // every step the hero stays in it.
    if (c.sp_flag == 0) {
        c.sp_flag = 1;
        ac_eneny(0, 52, 2);
        ac_eneny(0, 62, 2);
    }
    p->hsp_at = 35;
    // Splashes need sideways movement and come at least 5 units of game time apart.
    if (eng::rle(c.atime2, 0) && p->x != p->xprevious) {
        c.atime2 = 5;
        splash(*p);
    }
}

}  // namespace

// The scale s sets the hitbox as well as the picture: s = 1.2 gives a reach of 516 px and, through
// image_yscale, a half width of 54. `bright` picks the other picture and arms the bubble fan. The
// starting tilt of 10 degrees leans away from the coming swing.
ef_circle* c_sea_hand(double x, double s, bool bright) {
    auto* c = eng::instance_create<ef_circle>(x, 970);
    const bool right = x > 360;
    c->type = 19;
    c->sprite_index = sprite_of(bright ? "bbs_11_hand1" : "bbs_1_hand");
    c->image_xscale = right ? s : -s;
    c->image_yscale = s;
    c->sp = 430 * s;
    c->ptime = 100;
    c->depth = -10;
    c->image_angle = right ? -10 : 10;
    c->sp_flag2 = bright ? 1 : 0;
    c->keep_scence_y = 1;
    c->ny = c->y;
    SC_Sound_n(136, 0.5);
    return c;
}

ef_circle* c_ink_puddle(double x, double blob_scale, double ptime, double depth) {
    auto* c = eng::instance_create<ef_circle>(x, 1003);
    c->type = 20;
    c->depth = depth;
    c->image_xscale = 4 * blob_scale * (eng::irand(1) == 0 ? -1 : 1);
    c->image_yscale = 0.33 * (eng::irand(1) == 0 ? -1 : 1);
    c->sprite_index = sprite_of("bbs_1_ink");
    c->ptime = ptime;
    c->keep_scence_y = 1;
    c->ny = c->y;
    return c;
}

namespace skill {

bool sea_hazard_step(ef_circle& c) {
    if (c.type != 19 && c.type != 20) return false;
    const double g = global.GAME_SPEED;
    // A stopped clock still claims the circle but moves nothing. Without this the easing of atime2
    // in hand_step, which is not scaled by g, would go on.
    if (g <= 0) return true;
    if (c.type == 19) hand_step(c, g);
    else puddle_step(c, g);
    return true;
}

}  // namespace skill
}  // namespace game
