// The soul king's hazards: the closing ring its cage bullets circle (kind 31), the orbs that
// carry the hero's treasures (or a heart) back to it (kind 32) and the flying guns of its
// barrage that aim, wait and fire a beam (kind 33).
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "art/gun_count.h"
#include "bosses/lord_hazards.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guns/beams.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr int kRed = eng::make_colour_rgb(255, 0, 0);
constexpr int kPink = eng::make_colour_rgb(247, 115, 255);

double toward(double from, double to, double share) { return from + (to - from) * share; }

// Takes the first enemy with big_boss above 0, or nullptr when there is none.
enemy* sealing_lord() {
    enemy* lord = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!lord && e.big_boss > 0) lord = &e;
    });
    return lord;
}

void scale_to(ef_circle& c, double s) { c.image_xscale = c.image_yscale = s; }

// ---- the closing ring ------------------------------------------------------------------------------

void ring_step(ef_circle& c, double g) {
    c.atime += 0.1 * g;
    c.x = toward(c.x, c.sp_v.num(0), 0.1 * g);
    c.y = toward(c.y, c.sp_v.num(1), 0.1 * g);
    if (c.sp_v.num(2) > 0) {
        // A hit on the hero: the ring opens up around him again.
        c.ptime += 5 * g;
        // Widening is ten times as fast as closing: a value of 10 here adds 50 px, which then
        // takes 100 units of game time to close again. The ring is removed once its radius is down
        // to 70.
        c.sp_v.set(2, c.sp_v.num(2) - g);
    } else if (eng::rgt(c.ptime, 70)) {
        c.ptime -= 0.5 * g;
    } else {
        eng::instance_destroy(c);
        return;
    }
    // The drawn ring sits where its bullets circle.
    scale_to(c, c.ptime / 24);
}

// ---- the treasure orb ---------------------------------------------------------------------------

void seal(ef_circle& c) {
    if (c.ptime == -1) {
        q_phit(kHeroObject, 30);
        ac_eneny(0, 58, 3);
        if (const player* p = eng::first<player>()) c_ef_hit(p->x, p->y + p->digy, 1, kRed);
        return;
    }
    enemy* lord = sealing_lord();
    if (!lord) return;
    const int id = eng::to_int(c.ptime);
    if (id < 0 || id > 100) return;
    // The count may come from a restored file: it never asks for a list past every copy held.
    const double n = std::floor(std::clamp(lord->boss_skill_v.num(4), 0.0, 10000.0));
    // The old count is the index of the new entry, so it is read before it is raised. With a count
    // of 3 and id 7, anima[3] becomes 7, the count becomes 4 and lock_item[7] drops by one, but
    // never below 0.
    lord->anima.set(static_cast<std::size_t>(n), id);
    lord->boss_skill_v.set(4, n + 1);
    lord->lock_item.set(static_cast<std::size_t>(id), std::max(0.0, lord->lock_item.num(id) - 1));
    ac_eneny(0, 58, 2);
}

// Flies along the direction fixed at creation until it is within 40 px of the goal, then stops,
// shrinks away and delivers through seal(). Entry 2 of sp_v is its speed.
void orb_step(ef_circle& c, double g) {
    c.atime += 0.1 * g;
    const double gx = c.sp_v.num(0), gy = c.sp_v.num(1);
    if (c.atime2 < 0) {
        // Sparkles fill the box between orb and goal about every 11 steps at g = 1. The goal may
        // lie on either side, so each range is sorted with min and max.
        c.atime2 = 1;
        const ParticleHandles& ph = parts();
        eng::Rng& fx = eng::cosmetic_rng();
        for (int k = 0; k < 15; ++k)
            q_ppc(ph._p_OBJ, fx.random_range(std::min(c.x, gx), std::max(c.x, gx)),
                  fx.random_range(std::min(c.y, gy), std::max(c.y, gy)), ph._p_kingpix, 1);
    } else {
        c.atime2 -= 0.1 * g;
    }
    double sp = c.sp_v.num(2);
    // Speed creeps up to 2 and, after a push from seal_orb_shot, falls back to about 2.1; from 4
    // that takes some 95 units. Between the two limits it is left alone, so it does not flicker.
    if (sp < 2) sp += 0.01 * g;
    else if (sp > 2.1) sp -= 0.02 * g;
    c.sp_v.set(2, sp);
    if (fx::point_distance(c.x, c.y, gx, gy) < 40) {
        scale_to(c, std::max(0.0, c.image_xscale - 0.2 * g));
        // At g = 1 a full orb of scale 0.7 is gone in 4 steps. Destroying it right after seal()
        // keeps the cargo from being delivered twice.
        if (eng::rle(c.image_xscale, 0)) {
            seal(c);
            eng::instance_destroy(c);
        }
        return;
    }
    if (c.image_xscale < 0.7) scale_to(c, std::min(0.7, c.image_xscale + 0.1 * g));
    c.x += eng::dcos(c.direction) * sp * g;
    c.y -= eng::dsin(c.direction) * sp * g;
}

// ---- the flying gun -------------------------------------------------------------------------------

void gun_fire(ef_circle& c) {
    c.pp = 4;
    c.ptime = 10;
    c.atime = 0;
    SC_Sound_n(24, 0.5 + eng::random(0.1));
    SC_Sound_n(139, 1.5 + eng::random(0.2));
    c_ef_hit(c.x, c.y, 1, kPink);
    // Tests the line stored when the gun took aim, not the hero's present position, so a hero who
    // has moved off it is missed.
    const LineHit hit = line_hit(c.x, c.y, c.sp_v.num(0), c.sp_v.num(1), 20, 3);
    if (!hit.hero) return;
    ac_eneny(0, 58, 6, 0);
    if (player* p = eng::first<player>()) {
        c_ef_hit(p->x, p->y + p->digy, 1, kRed);
        p->rvsp = -5;
        p->hsp_at = 100;
    }
}

// Stages in pp: 0 waits unseen, 1 takes aim, 2 unfolds, 3 holds for the aim time and fires, and 4
// lingers before removal. ptime is reused as the countdown of stages 0, 3 and 4, so each change of
// stage has to load it anew.
void gun_step(ef_circle& c, double g) {
    switch (eng::to_int(c.pp)) {
        case 0:
            c.image_alpha = 0;
            if (eng::rgt(c.ptime, 0)) {
                c.ptime -= g;
                return;
            }
            c.image_alpha = 1;
            scale_to(c, 0);
            c.pp = 1;
            return;
        case 1: {
            c.pp = 2;
            // Aim is taken once and never corrected, which gives the hero the whole of stages 2
            // and 3 to leave the line.
            c.direction = q_pd(c.x, c.y, 270);
            // The line needs an end point, so one is set 2000 px out along the aim; x adds the
            // cosine and y subtracts the sine because y grows downward.
            c.sp_v.set(0, c.x + eng::dcos(c.direction) * 2000);
            c.sp_v.set(1, c.y - eng::dsin(c.direction) * 2000);
            c.image_angle = c.direction;
            SC_Sound_n(27, 2);
            // Records -1 for a gun pointing left. Exactly 90 or 270 counts as right.
            c.sp_v.set(2, c.direction > 90 && c.direction < 270 ? -1 : 1);
            return;
        }
        case 2:
            // Three parts run in turn at g = 1: atime reaches 4 in about 14 steps, the scale
            // reaches 0.2 in about 40, and atime creeps past 5 in about 100. sp_flag is added on
            // top of that before the shot.
            if (c.atime < 4) {
                c.atime = std::min(4.0, c.atime + 0.3 * g);
            } else if (c.image_xscale < 0.2) {
                scale_to(c, std::min(0.2, c.image_xscale + 0.005 * g));
            } else {
                c.atime += 0.01 * g;
                if (c.atime > 5) {
                    c.ptime = c.sp_flag;
                    c.pp = 3;
                }
            }
            return;
        case 3:
            c.atime2 += 0.2 * g;
            c.ptime -= g;
            if (eng::rle(c.ptime, 0)) gun_fire(c);
            return;
        default:
            c.ptime -= g;
            c.atime += 0.3 * g;
            if (eng::rle(c.ptime, 0)) eng::instance_destroy(c);
            return;
    }
}

}  // namespace

// The third entry of sp_v starts at 0, so the ring begins by closing. A radius of 70 or less is
// removed on its first step.
ef_circle* c_closing_ring(double x, double y, double radius) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 1, kRed));
    c->type = 31;
    c->sp_v = eng::GArray{x, y, 0};
    c->ptime = radius;
    c->keep_scence_y = 1;
    scale_to(*c, radius / 24);
    return c;
}

// `treasure` is an id from 0 to 100, or -1 for a heart. The orb starts with no size and no speed,
// and orb_step builds up both.
ef_circle* c_seal_orb(double x, double y, double treasure, double goal_x, double goal_y) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 0.7, 0xFFFFFF));
    c->type = 32;
    c->ptime = treasure;
    c->sp_v = eng::GArray{goal_x, goal_y, 0};
    c->direction = fx::point_direction(x, y, goal_x, goal_y);
    c->keep_scence_y = 1;
    scale_to(*c, 0);
    return c;
}

// `delay` is the unseen wait before aiming, and `aim_time` the hold between unfolding and firing.
ef_circle* c_flying_gun(double x, double y, double delay, double aim_time) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 0, 0xFFFFFF));
    c->type = 33;
    c->sprite_index = s_qq(static_cast<int>(eng::irand2(2, kGunCount)));
    c->ptime = delay;
    c->sp_flag = aim_time;
    c->image_alpha = 0;
    c->keep_scence_y = 1;
    scale_to(*c, 0);
    return c;
}

namespace skill {

// True tells the caller that the circle was one of these three kinds and has had its step, even if
// that step destroyed it.
bool seal_hazard_step(ef_circle& c) {
    if (c.type != 31 && c.type != 32 && c.type != 33) return false;
    const double g = global.GAME_SPEED;
    if (c.type == 31) ring_step(c, g);
    else if (c.type == 32) orb_step(c, g);
    else gun_step(c, g);
    return true;
}

bool seal_orb_shot(ef_circle& c, o_bu& /*b*/) {
    if (c.type != 32) return false;
    // An orb still growing, or already shrinking at its goal, takes the shot without being
    // stopped.
    if (!(c.image_xscale > 0.6)) return true;
    // Stopping one orb hurries every other one home.
    eng::with<ef_circle>([](ef_circle& o) {
        // The loop speeds up the shot orb as well, so its own speed must be zeroed afterwards.
        // Others at speed 2 jump to 4, while this one starts again from 0 and gains only 0.01 per
        // unit.
        if (o.type == 32) o.sp_v.set(2, o.sp_v.num(2) + 2);
    });
    c.sp_v.set(2, 0);
    c.user_event(0);
    return true;
}

}  // namespace skill
}  // namespace game
