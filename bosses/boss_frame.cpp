// User event 2: what a boss does every fighting frame beyond a soldier's reload and fire:
// rage, the frame traits, the devils' skills, the lords' scripts, the invulnerability clocks,
// the per-frame awakenings, the lords' immunities and the devils' growing damage cap.
#include "enemies/boss_frame.h"

#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/trait_guards.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/run_values.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"

namespace game {

namespace {

bool is_lord(const enemy& e) { return e.big_boss > 0; }

// A handle counts while its instance is still in the world. A negative or stale id reads as empty,
// which makes the guard and orb loops fill that slot again.
bool held(const eng::GArray& handles, std::size_t i) {
    const double id = handles.num(i);
    return id >= 0 && eng::world().find(id) != nullptr;
}

// ---- rage ------------------------------------------------------------------------------------

void rage_ring(enemy& e) {
    const bool devil = e.is_sin > 0;
    eng::Instance* ring = c_ef_circle(e.x, e.y + e.digy, devil ? 8 : 7, devil ? 1 : e.cc);
    ring->sprite_index = sprite_of("spr_shut");
    ring->image_angle = eng::cosmetic_rng().irand(359);
}

void rage(enemy& e, double gs) {
    // crazy_pp 0 is the build-up, where rage below 100 drains away, faster while blinded. Reaching
    // 100 starts the rage and saves the reload speed, so that the end can restore it.
    if (e.crazy_pp == 0) {
        if (e.crazy_time > 0 && e.crazy_time < 100) {
            e.crazy_time -= 0.03 * gs;
            if (e.blind > 0) e.crazy_time -= 0.15 * gs * e.debuff_power_up;
        } else if (e.crazy_time >= 100) {
            ac_eneny(0, 27, 0, 7);
            e.crazy_pp = 1;
            e.crazy_gunsp = e.guntimesp;
            // Doubles the reload speed with a floor of 0.6: 0.2 becomes 0.6, and 0.5 becomes 1.
            e.guntimesp = std::max(e.guntimesp * 2, 0.6);
            e.crazy_gunsp2 = e.guntimesp;
            e.angle_area *= 5;
        }
        return;
    }
    if (e.crazy_time > 0) {
        e.crazy_time -= 0.3 * gs;
        e.crazy_time2 -= gs;
        if (e.crazy_time2 < 0) {
            e.crazy_time2 = 3;
            rage_ring(e);
        }
        // Written back each frame, so changes made to the reload speed during the rage don't last;
        // the end returns to the value saved at the start.
        e.guntimesp = e.crazy_gunsp2;
        return;
    }
    e.crazy_pp = 0;
    e.guntimesp = e.crazy_gunsp;
    // Undoes the factor of 5 from the start. The two must stay paired, or angle_area would drift
    // with each rage.
    e.angle_area /= 5;
}

// ---- frame traits ------------------------------------------------------------------------------

// Standing a pixel into the ground keeps the jump test simple: below the line means landed.
void ground_rule(enemy& e, double gs) {
    if (e.y > e.local_y) {
        e.y = e.local_y + 1;
        // A jumpvsp of 0 doubles as the sign of standing, which dodger and awakening 7 test.
        e.jumpvsp = 0;
    } else {
        e.jumpvsp += gs;
    }
}

void keep_post(enemy& e) {
    // Holds the boss within 150 of its own side: in a room 720 wide, x stays at 570 or more on the
    // right and 150 or less on the left.
    const double w = eng::world().room_width();
    if (e.x > w / 2) e.x = std::max(e.x, w - 150);
    else e.x = std::min(e.x, 150.0);
}

void jumper(enemy& e, double gs) {
    ground_rule(e, gs);
    if (e.jumptime < 0) {
        e.jumptime = eng::irand(140) + 60;
        e.jumpvsp = -20 - eng::random(8);
        // Lifts the boss over the ground line at once. In slowed time the first move may be too
        // small to clear it, and ground_rule would cancel the jump on the next frame.
        e.y = e.local_y - 1;
    } else {
        e.jumptime -= gs;
    }
    e.vspeed = e.jumpvsp * gs;
}

void dodger(enemy& e, double gs) {
    ground_rule(e, gs);
    // The shot flag triggers a jump from the ground only. It is cleared below in either case, so a
    // shot fired during a jump isn't answered on landing.
    if (e.player_fire == 1 && e.jumpvsp == 0) {
        e.jumpvsp = -15 - eng::random(8);
        e.y = e.local_y - 1;
    }
    e.player_fire = 0;
    e.vspeed = e.jumpvsp * gs;
}

void sway(enemy& e, double gs, double reach) {
    e.atime3 += gs;
    e.dis = -std::sin(e.atime2) * reach;
    keep_post(e);
}

void regenerate(enemy& e, double gs) {
    if (get_v2s(v2s_hp) <= 0 || e.hp <= 0) return;
    if (e.hpretime >= 0) {
        e.hpretime -= gs;
        return;
    }
    // With hpmax 5000 and a stage base of 30 this heals 50 + 15 = 65, up to full health.
    e.hp = std::min(e.hp + std::floor(e.hpmax / 100) + std::floor(get_v2s(v2s_stage_base) / 2), e.hpmax);
    boss_event(e.hp, e.cc);
    SEF_cure(&e, 0);
    e.hpretime = eng::irand2(60, 180);
    ac_eneny(0, 9, 0);
}

void shield_rings(enemy& e, double gs) {
    for (std::size_t i = 0; i < 3; ++i) {
        const double t = e.safes.num(i);
        // A positive timer runs down in game time. Once it passes into the band from 0 to -2 the
        // shield is made and the timer is parked at -10, where neither branch touches it until it
        // is set again.
        if (t > 0) {
            e.safes.set(i, t - gs);
        } else if (t > -2) {
            trait_shield(e, static_cast<int>(i), e.safes_num);
            e.safes.set(i, -10);
        }
    }
}

void orbit_guards(enemy& e) {
    for (std::size_t i = 0; i < 3; ++i)
        if (!held(e.safefs, i)) e.safefs.set(i, trait_orbit_guard(e, static_cast<int>(i))->id());
}

void attack_orbs(enemy& e) {
    for (std::size_t i = 0; i < 3; ++i)
        if (!held(e.atks, i)) e.atks.set(i, trait_attack_orb(e, static_cast<int>(i))->id());
}

void fire_gap(enemy& e, double gs) {
    // Renewed each frame once the weak spell is over, so the boss stays invulnerable. Freezing or
    // sealing it stops the renewal.
    if (e.fire_weak_time < 0 && e.freeze <= 0 && e.lock_all <= 0) e.wudi = 2;
    else e.fire_weak_time -= gs;
}

void refill(enemy& e, double gs) {
    e.add_bu_time -= gs;
    if (e.add_bu_time < 0) s_boss_skill(e, 35);
}

void floater(enemy& e, double gs, bool reaper) {
    e.fly_part_time -= gs;
    if (e.fly_part_time < 0) {
        e.fly_part_time = 2;
        if (eng::Instance* r = c_ef_circle(e.x, e.y, 0.2, reaper ? 1 : eng::c_white)) r->depth = e.depth + 1;
    }
    if (e.y > e.local_y) {
        e.y = e.local_y + 1;
        e.jumpvsp = 0;
    } else {
        e.jumpvsp += gs;
        // Above 2 the pull of gs is outweighed by 2 * gs, so the fall hovers around that speed and
        // the boss drifts down.
        if (e.jumpvsp > 2) e.jumpvsp -= 2 * gs;
    }
    if (e.jumptime < 0) {
        e.jumptime = eng::irand(60) + 70;
        e.jumpvsp = -8 - eng::random(12);
        if (e.y > e.local_y - 1) e.y = e.local_y - 1;
    } else {
        e.jumptime -= gs;
    }
    // A ceiling: above y 400 the boss is sent down, whatever its jump was doing.
    if (e.y < 400) e.jumpvsp = 5;
    e.vspeed = e.jumpvsp * gs;
    sway(e, gs, 3);
}

void low_hp_reload(enemy& e, double gs) {
    if (e.hpmax <= 0) return;
    // The extra reload grows with missing health: nothing at full, and at half health without ice
    // exactly guntimesp * gs. Ice at 100 cancels it.
    e.guntime += 2 * e.guntimesp * gs * (1 - e.ice / 100) * (1 - e.hp / e.hpmax);
}

void gravity_field(enemy& e) {
    if (e.part_time < 0 && global.GAME_SPEED > 0) {
        const ParticleHandles& ph = parts();
        eng::part_emitter_region(ph._p_OBJ, ph._p_OBJ_em, 0, 720, 100, 700, eng::ps_shape_rectangle,
                                 eng::ps_distr_linear);
        eng::part_emitter_burst(ph._p_OBJ, ph._p_OBJ_em, ph._p_gravity_t, eng::cosmetic_rng().irand2(3, 5));
        e.part_time = 5 + (e.hpmax > 0 ? std::floor(e.hp / e.hpmax) : 0) * 30;
    }
    e.part_time -= 1;
}

void frame_trait(enemy& e, double id, double gs) {
    switch (static_cast<int>(id)) {
        case 7: jumper(e, gs); break;
        case 17: case 45: dodger(e, gs); break;
        case 8: sway(e, gs, 6); break;
        case 9: regenerate(e, gs); break;
        case 20: shield_rings(e, gs); break;
        case 32: orbit_guards(e); break;
        case 34: fire_gap(e, gs); break;
        case 35: refill(e, gs); break;
        case 39: attack_orbs(e); break;
        case 40: floater(e, gs, false); break;
        case 50: floater(e, gs, true); break;
        case 46: low_hp_reload(e, gs); break;
        case 48: gravity_field(e); break;
        case 49:
            shield_rings(e, gs);
            orbit_guards(e);
            break;
        case 51: case 54: case 55: case 56: case 57: s_boss_skill(e, id); break;
        default: break;
    }
}

// ---- the devils' damage cap --------------------------------------------------------------------

void devil_cap(enemy& e) {
    // Counts plain frames, and the work below it runs once per round of the clock.
    const double t = e.boss_skill_time.num(5) - 1;
    e.boss_skill_time.set(5, t);
    if (t >= 0) return;
    e.boss_skill_time.set(5, 60);
    // The lower boss_hard is, the faster the cap grows: 0.006 a round at 0, but 0.001 at 5.
    e.bbsafe += 0.001 * (6 - e.boss_hard);
    if (e.is_sin == 2) {
        const double meals = e.boss_skill_v.num(1);
        e.bbsafe += 0.001 * meals / 10;
        // The steps add up: with boss_hard 5, 60 meals give 0.001 + 0.006 + 0.005 = 0.012 a round,
        // and from 100 on another 0.5 comes on top.
        if (meals > 50) e.bbsafe += 0.005;
        if (meals > 99) e.bbsafe += 0.5;
    }
    if (e.bbsafe > 1) e.weak_time += e.weak_time_rate / 6;
}

}  // namespace

void boss_frame(enemy& e) {
    // A dead boss does nothing more, but the shot flag is still cleared so that it doesn't linger.
    if (e.die != 0) {
        e.player_fire = 0;
        return;
    }
    const double gs = global.GAME_SPEED;
    // 1. Rage.
    if (e.boss > 0 && !is_lord(e)) rage(e, gs);
    // 2. Traits: the first, then the second; a lord runs its script and nothing else.
    if (is_lord(e)) {
        big_boss_skill(e);
    } else {
        for (double id : {e.boss, e.boss2}) {
            // The first empty trait ends the list, so a boss2 behind a boss of 0 isn't run.
            if (id == 0) break;
            frame_trait(e, id, gs);
        }
    }
    // 3. Invulnerability: wudi counts plain frames, boss_wudi the game's time.
    if (e.wudi > 0) {
        // The countdown has to come before awake_boss(3). An awakening that holds wudi at 1 sets
        // it afterwards; the other way round, that 1 would be gone within the same frame.
        e.wudi -= 1;
        e.image_alpha = 0.5;
    } else {
        e.image_alpha = e.real_alpha;
    }
    if (e.boss_wudi > 0) e.boss_wudi -= gs;
    // 4-5.
    awake_boss(3);
    boss_debuff_re(e);
    // 6.
    if (e.is_sin > 0) devil_cap(e);
    e.player_fire = 0;
}

}  // namespace game
