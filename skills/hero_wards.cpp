/*
 * Drives the wards that circle or cover an owner, and the slashes: ward_step moves a kind, while
 * ward_enemy_bullet and ward_shot settle what a contact costs it. Shields and guards also look for
 * enemy bullets themselves, by distance from their centre, so their reach follows their scale. On
 * either route touching must point at the bullet before take runs, because take removes it through
 * user event 0; whatever is read from the bullet comes first. For shields, guards and turrets a
 * non-zero pp means finished, and later steps go to common_fade.
 */
#include "skills/hero_wards.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/hp.h"

namespace game::skill {

namespace {

constexpr int kIceBlue = eng::make_colour_rgb(106, 206, 255);

double speed() { return global.GAME_SPEED; }

// The owner's centre, where orbits and shields sit; false without an owner.
bool centre_of(double id, double& x, double& y, double* die = nullptr, double* clock = nullptr) {
    // The owner may be any kind of instance, so its fields are looked up by name and count as 0
    // when it lacks them. Without an owner the outputs stay untouched, which is why callers start
    // them at 0.
    eng::Instance* o = eng::find(id);
    if (!o) return false;
    x = o->x;
    y = o->y + (o->has_field("digy") ? o->get_field("digy").num() : 0);
    if (die) *die = o->has_field("die") ? o->get_field("die").num() : 0;
    if (clock) *clock = o->has_field("anitime2") ? o->get_field("anitime2").num() : 0;
    return true;
}

void put_on_orbit(ef_circle& c, double cx, double cy, double radius, double angle) {
    c.x = cx + eng::dcos(angle) * radius;
    c.y = cy - eng::dsin(angle) * radius;
}

void grow_to_size(ef_circle& c) {
    if (eng::rlt(c.image_xscale, c.size)) c.image_xscale = std::min(c.size, c.image_xscale + speed() * c.size / 10);
    c.image_yscale = c.image_xscale;
}

void take(ef_circle& c) { c.user_event(0); }

void snow_burst(double x, double y) {
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, x, y, h._p_snow, 20);
}

// ---- shields and rings ---------------------------------------------------------------------

void shield_takes(ef_circle& c, ob_bu2& b);

// A hero shield sits on its owner's centre until it breaks, times out or the owner dies.
void shield_step(ef_circle& c) {
    grow_to_size(c);
    double x = 0, y = 0, die = 0;
    if (centre_of(c.myid, x, y, &die)) {
        c.x = x;
        c.y = y;
        if (die > 0) c.pp = 1;
    }
    if (c.sprite_index == sprite_of("spr_ef_safe")) {
        c.ptime -= speed();
        if (eng::rle(c.ptime, 0)) c.pp = 1;
    }
    // The shield stops what enters the bubble it shows, before it reaches the body inside.
    const double reach = shield_radius(c);
    eng::with<ob_bu2>([&](ob_bu2& b) {
        // pp is tested for each bullet because one taken earlier in the loop may have broken the
        // shield, and the rest must then pass.
        if (c.pp != 0 || !b.alive() || !(b.pp >= 1) || !enemy_bullet_reaches_kind(c, b)) return;
        if (fx::point_distance(b.x, b.y, c.x, c.y) > reach) return;
        c.touching = &b;
        shield_takes(c, b);
        c.touching = nullptr;
    });
}

// The hooks every blocked bullet runs: the counter of hero badge 117, awakening 17, the pet.
void blocked_hooks() {
    ac_fc(20, 1, 1000, 117, 7);
    ako_to_suc(17, 0, 1);
    spelf_do(2);
    spelf_do(39);
}

void shield_takes(ef_circle& c, ob_bu2& b) {
    if (c.pp != 0) return;
    // sp_flag counts spare layers: each stops one bullet, and the colour then follows what is
    // left, from 3 to 2 to 1. The last layer goes to -10 instead of 0, so the next bullet breaks
    // the shield below, and common_fade, which looks for 0, neither revives it nor starts a slot
    // timer.
    if (c.sp_flag > 0) {
        c.sp_flag -= 1;
        if (c.sp_flag <= 0) c.sp_flag = -10;
        else c.image_blend = s_get_color(c.sp_flag);
        if (c.re_flag == 1) re_bu(b);
        else s_item_do(b, 24);
        take(c);
        blocked_hooks();
        snd_play(6, SndGroup::skill);
        return;
    }
    c.pp = 1;
    s_item_do(b, 24);
    ako_to_suc(17, 0, 1);
    spelf_do(2);
    spelf_do(39);
    take(c);
    snd_play(6, SndGroup::skill);
    ako_symbol(17);
}

void absorbing_ring_takes(ef_circle& c, ob_bu2& b) {
    if (!(ordinary_look(b) || c.all_flag == 1)) return;
    if (c.c_evo_24_count > 0) {
        // The ring of evolved gun 24 eats ammunition, and goes when it can no longer pay.
        const double ammo = get_v2s(v2s_ammo);
        // The price is paid before it rises: from 1, three ordinary bullets cost 1, 2 and 3, while
        // one with sp_cc_flag adds 5 to the next price. Ammunition must exceed the price, so
        // paying never brings it to 0. A ring that cannot pay goes and leaves this bullet alone.
        if (!(ammo > c.c_evo_24_count)) {
            eng::instance_destroy(c);
            return;
        }
        set_v2s(v2s_ammo, ammo - c.c_evo_24_count);
        c.c_evo_24_count += b.sp_cc_flag > 0 ? 5 : 1;
    }
    // A value of -1 turns counting off. Counted from 0, the tenth bullet is the first to pass the
    // tests for more than 9 below, and clearing ac_flag there keeps the call from repeating.
    if (c.destroy_bullet_num != -1) c.destroy_bullet_num += 1;
    if (c.re_flag == 1) {
        if (c.ac_flag == 139 && c.destroy_bullet_num > 9) {
            c.ac_flag = 0;
            ac_player(c, 0, 139, 2);
        }
        if (o_bu* back = re_bu(b)) back->sprite_index = s_qq_type(6);
        take(c);
        return;
    }
    s_item_do(b, 24);
    spelf_do(2);
    spelf_do(39);
    if (c.ac_flag == 137 && c.destroy_bullet_num > 9) {
        c.ac_flag = 0;
        ac_player(c, 0, 137, 2);
    }
    ac_fc(20, 1, 1000, 117, 7);
    take(c);
}

// ---- guards and turrets --------------------------------------------------------------------

void guard_step(ef_circle& c) {
    if (c.pp != 0) {
        common_fade(c);
        return;
    }
    grow_to_size(c);
    double x = 0, y = 0, die = 0, clock = 0;
    if (!centre_of(c.myid, x, y, &die, &clock)) return;
    // Guards with sp 1, 2 and 3 sit 120 degrees apart, and the owner's clock turns them together,
    // twice as fast as kind 7 turrets.
    put_on_orbit(c, x, y, 80, c.sp * 120 + clock * 40);
    if (die > 0) c.pp = 1;
    // A guard stops what comes near its ball, whatever the sprite mask of the ring says.
    const double reach = kWardBallRadius * c.image_xscale;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (!b.alive() || !(b.pp >= 1) || !enemy_bullet_reaches_kind(c, b)) return;
        if (fx::point_distance(b.x, b.y, c.x, c.y) > reach) return;
        c.touching = &b;
        take(c);
        c.touching = nullptr;
    });
}

void turret_fires(ef_circle& c, const enemy& e) {
    c.image_xscale = 0.01;
    const double aim = fx::point_direction(c.x, c.y, e.x, e.y) + eng::random_range(-15, 15);
    c.ptime = c.ptime2;
    o_bu* b = fire_bu(nullptr, c.x, c.y);
    b->direction = aim;
    b->image_angle = aim;
    b->rsp = 10;
    b->pp = 1;
    // A shot carries half the hero's attack, rounded down, plus the item bonus: attack 25 gives
    // 12, and an s_item_num(21) of 0.5 adds 6 to make 18.
    const double atk = std::floor(get_v2s(v2s_attack) / 2);
    b->atk = atk + std::floor(atk * s_item_num(21));
    b->batk = b->atk;
    b->turn = -1;
    b->bln = 1;
    b->image_xscale -= 0.1;
    b->image_yscale -= 0.1;
    c_ef_fire(c.x, c.y, 0.5, aim);
    c_ef_glow(c.x, c.y, 0.3, c.image_blend);
}

void turret_step(ef_circle& c) {
    if (c.pp != 0) {
        common_fade(c);
        return;
    }
    if (c.ptime > 0) {
        c.ptime -= speed();
    } else {
        const enemy* e = eng::first<enemy>();
        const system* s = eng::first<system>();
        // Without a living target the shot stays ready for the first step one appears.
        if (e && e->die == 0 && !(s && s->jj_stop != 0)) turret_fires(c, *e);
    }
    grow_to_size(c);
    double x = 0, y = 0, die = 0, clock = 0;
    if (!centre_of(c.myid, x, y, &die, &clock)) return;
    if (c.type == 119) put_on_orbit(c, x, y, c.sp_v.num(0), c.sp * c.sp_v.num(1) + clock * c.sp_v.num(2));
    else put_on_orbit(c, x, y, 80, c.sp * 120 + clock * 20);
    if (die > 0) c.pp = 1;
}

// ---- snow and ice --------------------------------------------------------------------------

void frost_flake_step(ef_circle& c) {
    // sp grows by at least 1 a step whatever the speed, so this return is what holds the flake
    // still while the game speed is 0.
    if (speed() == 0) return;
    if (c.image_xscale > 0.2) {
        // At speed 1 a flake of scale 1 melts to 0.2 in about 480 steps. It circles closer and
        // faster as it shrinks: scale 0.5 gives radius 150 and 5.5 degrees a step.
        c.image_xscale -= speed() / 600;
        c.image_yscale = c.image_xscale;
        c.image_angle += c.image_xscale * speed() / 100;
        c.sp += std::max(11 * (1 - c.image_xscale), 1.0);
        double x = 0, y = 0;
        if (centre_of(c.myid, x, y)) put_on_orbit(c, x, y, 100 + 100 * c.image_xscale, c.sp);
        else c.image_xscale = c.image_yscale = 0;
    }
    if (c.image_xscale <= 0.2) {
        c_ef_blured(c.x, c.y, 0.3, kIceBlue);
        snow_burst(c.x, c.y);
        eng::instance_destroy(c);
    }
}

void ice_orb_step(ef_circle& c) {
    // ptime is not counted down here. A lost owner, or a shot at an orb already down to scale 0.1,
    // sets it to 0, and the following step bursts the orb.
    if (c.ptime > 0) {
        if (c.image_xscale < 1) c.image_xscale = std::min(1.0, c.image_xscale + speed() / 600);
        c.image_yscale = c.image_xscale;
        c.image_angle += c.image_xscale * speed() / 100;
        double x = 0, y = 0;
        if (centre_of(c.myid, x, y)) {
            c.sp += std::max(11 * (1 - c.image_xscale), 1.0);
            put_on_orbit(c, x, y, 100 + 100 * c.image_xscale, c.sp);
        } else {
            c.ptime = 0;
        }
        return;
    }
    c_ef_blured(c.x, c.y, 0.6, eng::c_white);
    snow_burst(c.x, c.y);
    eng::instance_destroy(c);
}

// ---- evolved gun 41's slashes ------------------------------------------------------------

void slash_step(ef_circle& c) {
    const double g = speed();
    if (g == 0) return;
    if (c.image_alpha > 0) {
        const bool crescent = c.type == 204;
        c.image_index = std::min(2.0, c.image_index + (crescent ? 0.4 : 0.2) * g);
        c.image_alpha -= 0.05 * g;
        if (crescent) {
            c.image_xscale += 0.01 * g;
            // The height takes the width's magnitude but keeps its own sign, so a crescent made
            // upside down stays flipped as it grows.
            c.image_yscale = std::fabs(c.image_xscale) * (c.image_yscale < 0 ? -1 : 1);
        } else {
            c.image_xscale += g / 60;
        }
    }
    if (eng::rle(c.image_alpha, 0)) eng::instance_destroy(c);
}

void crescent_takes(ef_circle& c, ob_bu2& b) {
    // Fading from alpha 1 by 0.05 a step at speed 1, a crescent takes bullets for about its first
    // 12 steps.
    if (c.image_alpha < 0.4) return;
    if (get_v2s(v2s_ammo) > 1) set_v2s(v2s_ammo, get_v2s(v2s_ammo) - 1);
    if (const system* s = eng::first<system>()) {
        const double hp = get_v2s(v2s_hp);
        // Each bullet heals 6 percent of bhp_max, rounded down and capped at what is missing: with
        // a maximum of 200 and 195 left, 12 is cut to 5.
        if (hp < s->bhp_max) q_pcure(eng::first<player>(), std::min(std::floor(s->bhp_max * 0.06), s->bhp_max - hp));
    }
    if (o_bu* back = re_bu(b)) {
        back->sprite_index = b.sprite_index;
        back->image_xscale = b.image_xscale;
        back->image_yscale = b.image_yscale;
        back->rsp = 20;
    }
    take(c);
}

}  // namespace

bool ward_step(ef_circle& c) {
    switch (static_cast<int>(c.type)) {
        case 3:
            if (c.pp == 0) shield_step(c);
            else common_fade(c);
            return true;
        case 5: guard_step(c); return true;
        case 7:
        case 119: turret_step(c); return true;
        case 10: ice_orb_step(c); return true;
        case 201: frost_flake_step(c); return true;
        case 203:
        case 204: slash_step(c); return true;
        default: return false;
    }
}

bool ward_enemy_bullet(ef_circle& c, ob_bu2& b) {
    switch (static_cast<int>(c.type)) {
        case 1: absorbing_ring_takes(c, b); return true;
        case 3: shield_takes(c, b); return true;
        case 5: return true;   // guards take by their own reach in their step
        case 9:
            // A bullet with atk 5 costs 0.1 of scale and one with 10 or more costs 0.2; the floor
            // of 0.1 keeps the ring from shrinking away.
            if (c.image_xscale > 0.1)
                c.image_xscale = std::max(0.1, c.image_xscale - 0.02 * std::min(10.0, b.atk));
            c.image_yscale = c.image_xscale;
            take(c);
            return true;
        case 201:
            // Such a bullet gets this far only when supercc is 1. It drops the flake to 0.1, below
            // the 0.2 at which frost_flake_step bursts it.
            if (b.sp_cc_flag > 0) c.image_xscale = 0.1;
            else if (c.image_xscale > 0.1) c.image_xscale -= 0.01 * std::min(10.0, b.atk);
            c.image_yscale = c.image_xscale;
            take(c);
            return true;
        case 204: crescent_takes(c, b); return true;
        default: return false;
    }
}

bool ward_shot(ef_circle& c, o_bu& b) {
    switch (static_cast<int>(c.type)) {
        case 2:
            // The answer is true even for a bullet let through, so kind_shot tries no other rule
            // on it.
            if (ordinary_look(b) || c.all_flag == 1) take(c);
            return true;
        case 10:
            ac_eneny(0, 54, 3);
            ac_fcs(12, 1);
            if (c.image_xscale > 0.1) c.image_xscale = std::max(0.1, c.image_xscale - 0.1);
            else c.ptime = 0;
            c.image_yscale = c.image_xscale;
            take(c);
            return true;
        case 30: take(c); return true;   // a lord guard never weakens
        default: return false;
    }
}

double shield_radius(const ef_circle& c) {
    const bool timed = c.sprite_index == sprite_of("spr_ef_safe");
    // The 3.5 matches the scale draw_shield gives this sprite, so the two must change together. At
    // scale 0.5 the timed shield reaches 112.
    return (timed ? 3.5 * 64 : kShieldRadius) * c.image_xscale;
}

bool ward_draw(const ef_circle& c) {
    const int kind = static_cast<int>(c.type);
    if (kind != 5 && kind != 7 && kind != 119) return false;
    const double a = std::clamp(c.image_alpha, 0.0, 1.0);
    const int col = static_cast<int>(c.image_blend);
    // Turrets shrink to nothing as they fire; their ball keeps a floor so they never vanish.
    const double r = kWardBallRadius * std::max(c.image_xscale, kind == 5 ? 0.0 : 0.05);
    if (kind != 5) {
        // A short barrel toward the opponent tells a turret from a guard.
        if (const enemy* e = eng::first<enemy>()) {
            const double d = fx::point_direction(c.x, c.y, e->x, e->y + e->digy);
            eng::draw_set_alpha(a);
            // The barrel starts at the centre and reaches 1.8 radii; the ball is drawn after it
            // and covers the inner part.
            eng::draw_line_width_colour(c.x, c.y, c.x + eng::dcos(d) * 1.8 * r, c.y - eng::dsin(d) * 1.8 * r,
                                        std::max(2.0, 0.6 * r), eng::c_white, col);
        }
    }
    draw_guard_ball(c.x, c.y, r, col, a);
    return true;
}

}  // namespace game::skill
