// The earth temple's hazards. They never ride the floor scroll: the lord's arena stands still,
// and the entrance blade measures its fall against the arena floor.
#include "bosses/lord_hazards_temple.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_66.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/audio/audio.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr int kPink = eng::make_colour_rgb(255, 27, 125);
constexpr int kDarkGrey = eng::make_colour_rgb(48, 48, 48);
constexpr double kLanding = 900;   // where the entrance blade sticks
constexpr double kFloor = 1000;
constexpr int kRumble = 134;

// Returns the first living enemy that runs the lord_script_66 script, or null; later matches are
// ignored.
enemy* blade_lord() {
    enemy* lord = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!lord && lord_script(e.big_boss) == &lord_script_66() && e.die == 0) lord = &e;
    });
    return lord;
}

// Both offsets are added to y. falling_step compares the blade with this height to tell when the
// lift has reached it.
double lord_gun_y(const enemy& e) { return e.y + e.digy + e.guny; }

// The blade's flash: down by a tenth of the fight clock, back to 1 once spent.
void pulse(ef_circle& c, double g) {
    // At speed 1 a flash takes about ten steps to spend. The reset goes to exactly 1, so an
    // overshoot below zero is dropped and not carried over.
    c.atime -= 0.1 * g;
    if (c.atime < 0) c.atime = 1;
}

// ---- the thrown blade ----------------------------------------------------------------------------

void thrown_step(ef_circle& c, double g) {
    pulse(c, g);
    // Slot 0 of thunder_x and thunder_y is the target and slot 1 the start, as c_thrown_blade
    // filled them. Each step closes a fifth of the gap: at speed 1, a blade 100 px away is then 80
    // and then 64 px away.
    c.x += (c.thunder_x.num(0) - c.x) * 0.2 * g;
    c.y += (c.thunder_y.num(0) - c.y) * 0.2 * g;
    // The line runs from start to target, not to the blade, so the whole path shows from the first
    // step.
    q_ppc_line(c.thunder_x.num(1), c.thunder_y.num(1), c.thunder_x.num(0), c.thunder_y.num(0),
               parts()._p_sword_line, 5);
}

// ---- the crescent --------------------------------------------------------------------------------

bool in_cone(const ef_circle& c, double x, double y, double reach) {
    // Ninety degrees to either side of image_angle makes this the half-disc in front of the
    // crescent. A point exactly at the reach is outside.
    const double dir = fx::point_direction(c.x, c.y, x, y);
    return std::fabs(fx::angle_difference(dir, c.image_angle)) <= 90 &&
           fx::point_distance(c.x, c.y, x, y) < reach;
}

void lunge(ef_circle& c, enemy& lord) {
    q_ppc(parts()._p_OBJ, lord.x, lord_gun_y(lord), parts()._p_sword_shark, 10);
    lord.x += eng::dcos(c.image_angle) * 25;
    lord.y -= eng::dsin(c.image_angle) * 25;
    lord_66_swing(lord, c.image_angle);
    ef_ani* slash = eng::instance_create<ef_ani>(lord.x, lord.y + lord.digy);
    slash->sprite_index = sprite_of("bbs_6_atk");
    slash->image_angle = c.image_angle;
    slash->image_xscale = 2.5;
    slash->image_yscale = -lord.boss_skill_v.num(5) * 2.5;
    slash->image_blend = kPink;
    slash->depth = lord.depth - 2;
    lord.fire_ani = 10;
}

void crescent_strike(ef_circle& c) {
    // The lord lunges first if one is alive, but the hit is measured from the crescent's own spot,
    // so the lunge does not shift the area. With the 1.5 scale from c_crescent, the reach is 510
    // px.
    if (enemy* lord = blade_lord()) lunge(c, *lord);
    const double reach = 340 * c.image_xscale;
    if (player* p = eng::first<player>(); p && p->die == 0) {
        const double hy = p->y + p->digy;
        if (in_cone(c, p->x, hy, reach)) {
            q_phit(kHeroObject, 20);
            ac_eneny(0, 57, 1);
            ac_eneny(0, 57, 2);
            ef_ani* spark = eng::instance_create<ef_ani>(p->x, hy);
            spark->sprite_index = sprite_of("spr_ef_hit3");
            spark->image_xscale = spark->image_yscale = 2;
            spark->image_blend = kPink;
            spark->depth = p->depth - 1;
            p->rvsp = -6;
            p->hsp_at = 100;
        }
    }
    eng::with<o_jj>([&](o_jj& j) {
        if ((j.type == 0 || j.type == 2) && in_cone(c, j.x, j.y, reach)) q_phit(j.id(), 20);
    });
}

// pp takes the crescent from warning (0) to strike (1) to removal (2). Each phase returns before
// the next can run, so the strike comes one step after the countdown ends, happens once, and the
// crescent goes on the step after that.
void crescent_step(ef_circle& c, double g) {
    if (c.pp == 0) {
        c.atime2 += (1 - c.atime2) * 0.1;
        c.ptime -= g;
        if (eng::rle(c.ptime, 0)) {
            c.ptime = 0;
            c.pp = 1;
            SC_Sound_n(130, 1);
        }
        return;
    }
    if (c.pp == 1) {
        crescent_strike(c);
        c.pp = 2;
        SC_Sound_n(130, 0.8);
        return;
    }
    eng::instance_destroy(c);
}

// ---- the entrance blade --------------------------------------------------------------------------

void landing(ef_circle& c) {
    const ParticleHandles& ph = parts();
    // The fall gains speed and passes the landing height before it is noticed, so the blade is put
    // back on it and its speed cleared before the lift takes over its y.
    c.y = kLanding;
    c.vspeed = 0;
    c.image_angle = 270;
    c_ef_flash(eng::c_white, 0.2);
    SC_Sound_n(137, 0.6);
    SC_Sound_n(124, 0.7);
    for (int k = 0; k < 60; ++k)
        q_ppc(ph._p_OBJ, c.x + eng::cosmetic_rng().random_range(-120, 120), kFloor, ph._p_bs_6_bomb, 1);
    ef_ani* fire = eng::instance_create<ef_ani>(c.x, kFloor);
    fire->sprite_index = sprite_of("spr_ef_lfire");
    fire->image_xscale = 7;
    fire->image_yscale = 6;
    fire->image_angle = 90;
    fire->image_blend = kDarkGrey;
    fire->depth = c.depth + 1;
    q_ps(30);
    c.pp = 1;
}

void falling_step(ef_circle& c, double g) {
    // The lord is looked up by id on each step, since it may have gone; a blade without its lord
    // removes itself.
    enemy* lord = eng::find<enemy>(c.myid);
    if (!lord) {
        eng::instance_destroy(c);
        return;
    }
    if (c.pp == 0) {
        if (c.y <= kLanding) {
            c.vspeed += 1;
            c.image_angle += 30;
            q_ppc(parts()._p_OBJ, c.x, c.y, parts()._p_sword_line, 2);
        } else {
            landing(c);
        }
        return;
    }
    const int rumble = sound_of_number(kRumble);
    // The lord rises 8 px a step while it is below 600: from y 840 that takes 30 steps, and the
    // next one ends the phase. Taking the smaller y keeps the blade at 900 while the grip is
    // lower; a grip at 892 carries it to 892.
    if (c.pp == 1) {
        pulse(c, g);
        q_ps(20);
        if (lord->y > 600) lord->y -= 8;
        else c.pp = 2;
        // The blade rides up in the lord's grip once the grip reaches it.
        c.y = std::min(c.y, lord_gun_y(*lord));
        // The voice is stored plus one, so a 0 in the slot reads back as -1, meaning nothing to
        // fade. A rumble that ends during the lift is started again.
        if (rumble >= 0 && !eng::audio_is_playing(rumble)) c.sp_v.set(0, SC_Sound(rumble, 0.5) + 1);
        return;
    }
    if (const double voice = c.sp_v.num(0) - 1; voice >= 0) eng::audio_sound_gain(static_cast<int>(voice), 0, 3000);
    lord->boss_skill_v.set(7, 0);
    lord->depth = 0;
    SC_Sound_n(138, 0.8);
    SC_Sound_n(137, 0.4);
    q_ppc(parts()._p_OBJ, lord->x, lord->y + lord->digy, parts()._p_bs_6_die, 80);
    eng::instance_destroy(c);
    // The event comes last so that it finds slot 7 and the depth already reset.
    lord->user_event(5);
}

}  // namespace

// Returns null when the new object is not an ef_circle, as do the two creators below, so check the
// result before using it.
ef_circle* c_thrown_blade(double x, double y, double tx, double ty, double angle) {
    auto* c = dynamic_cast<ef_circle*>(c_ef_circle(x, y, 1, eng::c_white));
    if (!c) return nullptr;
    c->type = 25;
    c->sprite_index = sprite_of("bbs_6_weapon");
    c->image_angle = angle;
    c->image_xscale = c->image_yscale = 1;
    c->thunder_x.set(0, tx);
    c->thunder_y.set(0, ty);
    c->thunder_x.set(1, x);
    c->thunder_y.set(1, y);
    c->atime = 1;
    return c;
}

ef_circle* c_crescent(double x, double y, double angle) {
    auto* c = dynamic_cast<ef_circle*>(c_ef_circle(x, y, 1.5, eng::c_white));
    if (!c) return nullptr;
    c->type = 26;
    c->image_angle = angle;
    // The scale is more than looks: crescent_strike multiplies its reach by it.
    c->image_xscale = c->image_yscale = 1.5;
    c->ptime = 100;
    return c;
}

ef_circle* c_falling_blade(const enemy& lord) {
    auto* c = dynamic_cast<ef_circle*>(c_ef_circle(360, -100, 1, eng::c_white));
    if (!c) return nullptr;
    c->type = 27;
    c->myid = lord.id();
    c->keep_scence_y = 1;
    c->vspeed = 10;
    c->image_xscale = c->image_yscale = 1;
    return c;
}

namespace skill {

// True tells the caller that the kind was handled here. The clock is not tested first, so what is
// not multiplied by g, such as the falling blade's gain in speed, advances on each call.
bool temple_hazard_step(ef_circle& c) {
    const double g = global.GAME_SPEED;
    switch (static_cast<int>(c.type)) {
        case 25: thrown_step(c, g); return true;
        case 26: crescent_step(c, g); return true;
        case 27: falling_step(c, g); return true;
        default: return false;
    }
}

}  // namespace skill

}  // namespace game
