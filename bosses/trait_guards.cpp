#include "bosses/trait_guards.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

// Our ring picture is smaller than the sizes the traits give, so a shield draws and touches
// at twice its size; guards and orbs are solid balls of this radius per unit of size.
constexpr double kShieldScale = 2;
constexpr double kBallRadius = 90;
constexpr double kOrbitRadius = 80;


bool is_guard(const ef_circle& c) {
    return c.type == kGuardShield || c.type == kGuardOrbit || c.type == kGuardOrb;
}

enemy* owner_of(const ef_circle& c) {
    enemy* e = eng::find<enemy>(c.myid);
    return e && e->die == 0 ? e : nullptr;
}

ef_circle* make(enemy& owner, double kind, double size, double colour, double depth_step, int i) {
    ef_circle* c = c_ef_circle(owner.x, owner.y + owner.digy, size, colour);
    c->type = kind;
    c->depth = owner.depth + depth_step;
    c->myid = owner.id();
    c->sp = i;
    c->pp = 0;
    c->image_xscale = c->image_yscale = 0;
    return c;
}

// Where an orbiting guard stands: `turn` degrees per step of the owner's animation clock.
void orbit(ef_circle& c, const enemy& e, double turn) {
    const double a = 120 * c.sp + turn * e.anitime2;
    c.x = e.x + eng::dcos(a) * kOrbitRadius;
    c.y = e.y + e.digy - eng::dsin(a) * kOrbitRadius;
}

double touch_radius(const ef_circle& c) {
    if (c.type == kGuardShield) return 64 * kShieldScale * c.image_xscale;
    if (c.type == kGuardClear) return 32 * c.image_xscale;
    return kBallRadius * c.image_xscale;
}

// The attack orb fires at the hero from where it stands: a recoil it grows back from, and an
// enemy shot that bleeds little and is a size smaller than the opponent's own.
void orb_fires(ef_circle& c, const player& hero) {
    c.image_xscale = 0.01;
    const double aim = fx::point_direction(c.x, c.y, hero.x, hero.y) + eng::random_range(-3, 3);
    c.ptime = c.ptime2;
    c.gun_x = c.x;
    c.gun_y = c.y;
    c.angle = aim;
    ob_bu2* b = fire_bu_e(c);
    b->rsp = 7;
    b->bln = 1;
    b->image_xscale -= 0.1;
    b->image_yscale -= 0.1;
    b->image_blend = c.image_blend;
    c_ef_fire(c.x, c.y, 0.5, aim);
    c_ef_glow(c.x, c.y, 0.3, c.image_blend);
    SC_Sound_n(13, 1.6);
}

// Counts down on the fight clock; at 0 it waits, ready, until a living hero is there to aim at.
void orb_countdown(ef_circle& c) {
    if (c.ptime > 0) {
        c.ptime -= global.GAME_SPEED;
        return;
    }
    const player* hero = eng::first<player>();
    if (hero && hero->die == 0) orb_fires(c, *hero);
}

void fade_out(ef_circle& c) {
    c.image_alpha -= 0.1 * global.GAME_SPEED;
    if (eng::rle(c.image_alpha, 0)) eng::instance_destroy(c);
}

// A shield follows the body; whole, it grows to its size and turns. Its fade, whole or
// broken, is the ring's shared one (a trait shield is made with no fade of its own).
void shield_step(ef_circle& c, enemy& e) {
    c.x = e.x;
    c.y = e.y + e.digy;
    if (c.pp == 0) {
        skill::grow_in(c);
        c.image_angle += 1 * global.GAME_SPEED;
    }
}

// A shield takes the bullet: one charge less, or broken when it had none. A broken shield
// leaves its slot's cooldown at the end of its fade, however many charges it had.
void shield_hit(ef_circle& c) {
    snd_play(6, SndGroup::skill);
    if (c.sp_flag > 0) {
        c.sp_flag = std::max(0.0, c.sp_flag - 1);
        if (c.sp_flag > 0) c.image_blend = s_get_color(c.sp_flag);
        return;
    }
    if (c.pp == 0) {
        ac_eneny(0, 20);
        ac_eneny(0, 20, 0, 7);
    }
    // Broken: the ring's shared fade takes it from here.
    c.pp = 1;
    c.spp = 0.08;
    c.size = 0.25;
}

}  // namespace

ef_circle* trait_shield(enemy& owner, int i, double charges) {
    ef_circle* c = make(owner, kGuardShield, 0.7 - 0.1 * i, s_get_color(2), 1, i + 1);
    c->sprite_index = sprite_of("spr_ef_safe");
    c->sp_flag = charges;
    c->spp = 0;
    return c;
}

ef_circle* trait_orbit_guard(enemy& owner, int i) {
    ef_circle* c = make(owner, kGuardOrbit, 0.2, s_get_color(3), -1, i);
    return c;
}

ef_circle* trait_attack_orb(enemy& owner, int i) {
    return make(owner, kGuardOrb, 0.15, s_get_color(4), 1, i);   // first shot after 100, then every 150
}

ef_circle* trait_clear_ring(const enemy& owner) {
    ef_circle* c = static_cast<ef_circle*>(c_ef_circle(owner.x, owner.y + owner.digy, 2, eng::c_white));
    c->type = kGuardClear;
    c->all_flag = 1;
    return c;
}

bool trait_guard_step(ef_circle& c) {
    if (!is_guard(c)) return false;
    if (global.GAME_SPEED == 0) return true;
    enemy* e = owner_of(c);
    if (!e) {
        fade_out(c);
        return true;
    }
    if (c.type == kGuardShield) {
        shield_step(c, *e);
        return false;
    }
    if (c.type == kGuardOrb) orb_countdown(c);
    skill::grow_in(c);   // also brings an orb back from its recoil
    orbit(c, *e, c.type == kGuardOrbit ? 40 : 20);
    return true;
}

bool trait_guard_draw(const ef_circle& c) {
    if (!is_guard(c)) return false;
    const double a = std::clamp(c.image_alpha, 0.0, 1.0);
    if (c.type == kGuardShield) {
        const double k = kShieldScale * c.image_xscale;
        const int spr = static_cast<int>(c.sprite_index);
        // A pale fill under a bright rim: the shield reads as a bubble, not an outline.
        eng::draw_set_alpha(0.18 * a);
        eng::draw_circle_colour(c.x, c.y, 64 * k, static_cast<int>(c.image_blend), static_cast<int>(c.image_blend),
                                false);
        eng::draw_set_alpha(1);
        eng::draw_sprite_ext(spr, 0, c.x, c.y, k, k, c.image_angle, static_cast<int>(c.image_blend), 0.9 * a);
        return true;
    }
    const double r = kBallRadius * c.image_xscale;
    const int col = static_cast<int>(c.image_blend);
    skill::draw_guard_ball(c.x, c.y, r, col, a);
    return true;
}

bool trait_guards_take(o_bu& b) {
    if (!b.alive() || b.pp == 0) return false;
    ef_circle* hit = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (hit) return;
        const bool clearing = c.type == kGuardClear && c.all_flag == 1;
        if (!clearing && !(is_guard(c) && c.type != kGuardOrb && c.pp == 0 && owner_of(c))) return;
        if (!skill::shot_reaches_kind(c, b)) return;
        if (fx::point_distance(b.x, b.y, c.x, c.y) <= touch_radius(c)) hit = &c;
    });
    if (!hit) return false;
    if (hit->type == kGuardShield) shield_hit(*hit);
    if (hit->type == kGuardOrbit) ac_eneny(0, 32);
    c_ef_blured(b.x, b.y, 0.01, eng::c_white);
    b.user_event(0);
    return true;
}

}  // namespace game
