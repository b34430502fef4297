/*
 * Runs down the statuses an enemy carries and deals the damage they cause. status_step works
 * through them in a fixed order, and the thaw, poison, burn and burst damage all goes through
 * damage_tick, which applies the cap from bbsafe_get and lowers the HP. The argument g is the
 * frame's time step: some timers shrink by it, while poison, burn and the weak state only check
 * that it is positive.
 */
#include "enemies/statuses.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {
namespace {

bool capped(const enemy& e) { return e.big_boss > 0 || e.is_sin > 0; }

struct Tick {
    double colour;
    double offset;
    bool at_least_one = true;
    double size = 1, alpha = 1;
    bool pushed = false;
    double dx = 0;   // aside from the opponent's x
};

// One damage tick: capped on lords and devils, shown as a number, taken off the HP.
double damage_tick(enemy& e, double d, const Tick& t) {
    // The cap comes before the minimum, so a tick with at_least_one set still deals 1 when the cap
    // is lower.
    if (capped(e)) d = std::min(d, bbsafe_get(e));
    if (t.at_least_one) d = std::max(1.0, d);
    ef_num* n = c_ef_num(e.x + t.dx, e.y + e.digy - e.heady + t.offset, d, 0);
    n->cc = t.colour;
    if (t.size != 1) n->image_xscale = n->image_yscale = t.size;
    if (t.alpha != 1) n->image_alpha = t.alpha;
    if (t.pushed) {
        n->COL_FLAG = 1;
        n->COL_size = 40;
    }
    e.hp -= d;
    sp_enemy_hp_reduce(e);
    return d;
}

using eng::rgb;

void thaw_shatter(enemy& e) {
    const double stacks = e.e_evo_21_count;
    // Each stack is one percent of full HP: 12 stacks on 5000 HP deal 600 before the cap.
    damage_tick(e, std::floor(e.hpmax * stacks / 100), {rgb(106, 206, 255), 30, true, 1.5, 3, true});
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, e.x, e.y + e.digy, h._p_evo_21, 5 + stacks);
    SC_Sound_n(23, 0.8);
    SC_Sound_n(146, 0.7);
    // The ice bursts outward: it grows while it fades.
    if (obj_ef* burst = c_ef(e.x, e.y + e.digy, e.depth - 1)) {
        burst->sprite_index = sprite_of("spr_p_ice");
        burst->image_index = 3;
        burst->image_xscale = burst->image_yscale = 7;
        burst->image_blend = eng::c_white;
        burst->ef_flag.set(3, 1);
        burst->ef_flag.set(0, 2);
        burst->fv = 0.05;
    }
    e.e_evo_21_count = 0;
    if (e.hp <= 0) {
        if (player* p = eng::first<player>()) p->evo_21_count += 1;
    }
}

void poison_step(enemy& e, double g, double u) {
    if (e.poison > 0) {
        if (g <= 0) return;
        e.poison_p += e.debuff_power_up / 600;
        e.poison -= 1;
        if (e.debuff_resistance == 1) e.poison_p -= 1.0 / 750;
        return;
    }
    // A timer above -1 and up to 0 means a tick is due; -1 and below means no poison. While
    // boss_wudi is positive the due tick waits.
    if (e.poison <= -1 || e.boss_wudi > 0) return;
    const bool strong = e.e_evo_25_count == 1;
    // The strong form rearms every time, so it does not end here; the other may roll -2, its last
    // tick still landing below.
    if (strong) e.poison = 30 + eng::irand(30);
    else if (eng::irand(7 * u) == 1 || (e.debuff_resistance == 1 && eng::irand(2) == 1)) e.poison = -2;
    else e.poison = 60 + eng::irand(60);
    if (e.hp <= 0) return;
    double d;
    if (strong) {
        d = std::floor(e.hpmax * (3 + e.poison_p) / 100) + 60;
    } else {
        const double r = eng::random_range(1, 2 + e.poison_p);
        d = std::min(std::floor(e.hpmax * r / 100) + 60, std::floor(u * 100000 * debuff_lv(&e)));
    }
    damage_tick(e, d, {rgb(0, 255, 0), -55});
}

void burn_step(enemy& e, double g, double u) {
    if (e.ffire <= 0) {
        e.ffire = 0;
        return;
    }
    if (g <= 0) return;
    e.ffire -= 1;
    // The extra step moves the timer off the remainder: 62 drops to 61, ticks, and goes on from
    // 60. The equality needs ffire to hold whole numbers.
    if (e.boss_wudi <= 0 && std::fmod(e.ffire, 30) == 1) {
        e.ffire -= 1;
        if (e.hp > 0) {
            const double d = std::min(static_cast<double>(eng::irand2(2, e.ffire)), std::floor(u * 8000 * debuff_lv(&e)));
            e.e_evo_27_count += damage_tick(e, d, {rgb(255, 0, 0), -70, false});
        }
    }
    if (e.debuff_resistance == 1) e.ffire -= eng::irand(3);
}

void sleep_step(enemy& e) {
    e.gunnum = 0;
    // The full rate is added on each call here, against a sixtieth of it in weak_state_step.
    e.weak_time += e.weak_time_rate;
    if (e.guntime <= 3) return;
    e.guntime = 0;
    // A sleeper's "Z" drifts up, swaying, growing and fading.
    eng::Rng& r = eng::cosmetic_rng();
    obj_ef* z = c_ef(e.x, e.y + e.digy, e.depth - 100);
    if (!z) return;
    z->sprite_index = sprite_of("spr_r_null");
    z->txt = r.irand(1) == 0 ? "Z" : "z";
    z->direction = r.random_range(85, 95);
    z->spp = 1 + r.random(1);
    z->image_xscale = z->image_yscale = 0.3;
    z->gsp = 0;
    z->ef_flag.set(3, 0.05 + r.random(0.1));
    z->ef_flag.set(0, 0.2);
    z->ef_flag.set(7, (r.irand(1) == 0 ? -1 : 1) * (100 + r.irand(50)));
    z->fv = 0.01;
}

}  // namespace

double bbsafe_get(const enemy& e, std::optional<double> factor) {
    // For 20000 HP, bbsafe 0.05, a multiplier of 1 and a flat 300, the cap is 1300; a factor of
    // 0.5 makes it 650.
    double cap = std::floor(e.hpmax * e.bbsafe * e.e_ako_35_count + e.e_top_atk_count);
    if (factor) cap = std::floor(cap * *factor);
    return cap;
}

double debuff_lv(const enemy* e) {
    double lv = 1;
    if (const system* s = eng::first<system>()) {
        if (s->system_hard == 3) lv = 1.5;
        else if (s->system_hard == 4) lv = 2;
        else if (s->system_hard == 5) lv = 2.5;
    }
    // At system_hard 4, RBLV 3 and tenum 120 this gives 2 + 0.3 + 0.2 = 2.5. Without an enemy only
    // the difficulty counts.
    if (e) lv += 0.1 * e->RBLV + 0.1 * std::floor(e->tenum / 50);
    return lv;
}

void weak_state_step(enemy& e, double g) {
    if (e.die != 0 || g <= 0) return;
    if (e.boss > 0 && e.gunnum <= 0 && e.gunid == 1) {
        e.weak_time += e.weak_time_rate / 60;
    } else if (e.weak_time > 0) {
        e.weak_time -= 1.0 / 60;
        if (e.weak_time <= 0) e.weak_time = 0;
    }
}

void ice_step(enemy& e, double g) {
    if (e.ice > 0) {
        // The build-up grows twice as fast as it fades: 10 units of ice add 1, which takes 20
        // units to wear off.
        e.ice_p += 0.1 * g;
        e.ice -= g;
        if (e.debuff_resistance == 1) e.ice -= g;
    } else if (e.ice_p > 0) {
        e.ice_p -= 0.05 * g;
    }
}

void status_step(enemy& e, double g) {
    const double u = 1 + e.elf_debuffup;
    const bool resist = e.debuff_resistance == 1;
    // 1. Blind.
    if (e.blind > 0) {
        // A larger u makes the status last longer, but the resistance part is not divided: with g
        // 1 and u 2 a frame takes 0.5, or 1.5 with resistance.
        e.blind -= g / u;
        if (resist) e.blind -= g;
    } else {
        e.blind = 0;
    }
    // 2. Freeze, and the shatter of evolved gun 21 at the thaw.
    if (e.freeze > 0) {
        e.freeze -= g / u;
        if (resist) e.freeze -= g;
        if (e.freeze <= 0) {
            e.e_evo_21_on = 0;
            // Sits inside the running-freeze branch so that it happens once, on the frame the
            // timer runs out.
            if (e.e_evo_21_count > 0) thaw_shatter(e);
        }
    }
    if (e.freeze <= 0) e.freeze = 0;
    // 3-5. Poison and burn.
    poison_step(e, g, u);
    burn_step(e, g, u);
    // 6. Shock.
    if (e.debuff_elec > 0) {
        e.debuff_elec -= g / u;
        e.wudi = 0;
        // Poison and burn have already run, so they see the lowered value only on the next frame.
        e.boss_wudi -= 1;
    } else {
        e.debuff_elec = 0;
    }
    // 7. Lock (not clamped).
    if (e.lock_all > 0) e.lock_all -= g / u;
    // 8. Sleep.
    if (e.sleep == 1) sleep_step(e);
}

void poison_burst(enemy& e) {
    if (e.poison <= 0 || e.e_evo_25_count != 1) return;
    const double dx = eng::irand(5);
    Tick t{rgb(0, 255, 0), 70 + static_cast<double>(eng::irand(5)), true, 1, 1, true, dx};
    // Leaves the poison timer alone, so this comes on top of the regular ticks.
    damage_tick(e, std::floor(e.hpmax * 0.03) + 1, t);
}

}  // namespace game
