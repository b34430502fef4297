/*
 * Drives the special behaviour of the sin bosses: what they do as time passes, how they answer a
 * hit, what happens when they revive and what their shots become. sin_boss_skill, sin_revive and
 * devil_shot each switch on the sin and share state through two arrays on the enemy, one of timers
 * and one of values, whose slots mean something different for each sin. A revival or a special
 * shot often just changes a slot, and the timed step then acts on it, as when a revival starts
 * lust's spiral or a shot shortens sloth's clock. Timers move by the game speed, so they slow down
 * with the game.
 */
#include "bosses/sin_bosses.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "enemies/lord_events.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/sins.h"
#include "guns/enemy_fire.h"
#include "guns/o_rune.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/rescue.h"
#include "skills/summon.h"

namespace game {

namespace {

// The slot numbers have no meaning of their own: time slot 1 is the spiral's remaining time for
// lust but the deadly clock for sloth. Check the sin's step, its revival and its special shot
// together before reusing a slot.
double t_of(const enemy& e, int k) { return e.boss_skill_time.num(static_cast<std::size_t>(k)); }
void t_set(enemy& e, int k, double v) { e.boss_skill_time.set(static_cast<std::size_t>(k), v); }
double v_of(const enemy& e, int k) { return e.boss_skill_v.num(static_cast<std::size_t>(k)); }
void v_set(enemy& e, int k, double v) { e.boss_skill_v.set(static_cast<std::size_t>(k), v); }

double centre_y(const enemy& e) { return e.y + e.digy; }

// Gives null both for a shot that was not made and for an instance of another type, so callers
// must test the result before placing it.
ob_bu2* as_bullet(eng::Instance* i) { return i ? i->as<ob_bu2>() : nullptr; }

// Puts a fresh bullet somewhere else and restarts its trail there.
void place(ob_bu2& b, double x, double y) {
    b.x = x;
    b.y = y;
    b.lineshot.set(1, x);
    b.lineshot.set(2, y);
}

// The hearts that lust bursts into when it shuts itself away or comes back.
void heart_burst(const enemy& e) {
    const ParticleHandles& h = parts();
    // At game speed 0 the burst is dropped, not postponed: lust sets its flag before calling this,
    // so the same shutting away does not try again.
    if (global.GAME_SPEED <= 0) return;
    eng::part_emitter_region(h._p_OBJ, h._p_OBJ_em, e.x - 30, e.x + 30, e.y - 150, e.y, eng::ps_shape_rectangle,
                             eng::ps_distr_linear);
    eng::part_emitter_burst(h._p_OBJ, h._p_OBJ_em, h._p_succubus_heart, 100);
}

// The ring that sweeps the hero's bullets away when there are too many for the frame rate.
void clearing_ring(const enemy& e) {
    if (keep_fps_clear_bu() != 1) return;
    auto* ring = eng::instance_create<ef_circle>(e.x, centre_y(e));
    ring->type = 2;
    ring->all_flag = 1;
}

// ---- lust ------------------------------------------------------------------------------------

void lust(enemy& e, double g) {
    // The three states have a fixed priority: the spiral runs first, then the wounding window, and
    // lust is shut away when neither timer is left. The first two clear value 2 so that the next
    // shutting away plays its sound and hearts once.
    const double d = e.boss_hard;
    if (t_of(e, 1) > 0) {
        // The spiral after a revival: hearts laid along a shrinking radius.
        v_set(e, 2, 0);
        t_set(e, 1, t_of(e, 1) - g);
        v_set(e, 1, v_of(e, 1) + g);
        // The gap between hearts is 14 - 2 * boss_hard: 12 at hardness 1, 4 at hardness 5.
        if (v_of(e, 1) >= 14 - 2 * d) {
            v_set(e, 1, 0);
            v_set(e, 0, v_of(e, 0) + 18);
            // The time left doubles as the radius. From the 120 set at revival, hardness 5 at game
            // speed 1 lays 30 hearts, each 4 closer and 18 degrees further on, which makes one and
            // a half turns. The timer may have just dropped below zero, hence the floor.
            const double r = std::max(0.0, t_of(e, 1)), a = v_of(e, 0);
            if (ob_bu2* b = as_bullet(fire_e(e, 712))) {
                place(*b, e.x + eng::dcos(a) * r, centre_y(e) - eng::dsin(a) * r);
                c_ef_circle(b->x, b->y, 0.3, e.cc);
            }
            SC_Sound_n(186, 2 + r / 200);
        }
    } else if (t_of(e, 0) > 0) {
        // The window the hero opened by getting hurt: lust can be wounded, ever more deeply.
        v_set(e, 2, 0);
        t_set(e, 0, t_of(e, 0) - g);
        e.wudi = 0;
        e.bbsafe += 0.0001;
    } else {
        if (v_of(e, 2) == 0) {
            v_set(e, 2, 1);
            SC_Sound_n(186, 0.5);
            heart_burst(e);
        }
        // Renewed on each call, so the protection lasts as long as this state does; the window
        // above sets it back to 0.
        e.wudi = 5;
        e.crazy_time = std::min(100.0, e.crazy_time + 0.2);
        clearing_ring(e);
    }
}

// ---- sloth -----------------------------------------------------------------------------------

double next_rune_wait(double rings) { return rings < 6 ? 60 - 6 * rings : std::max(10.0, 36 - rings); }

void sloth(enemy& e, double g) {
    const double d = e.boss_hard;
    const ParticleHandles& h = parts();
    // Value 1 is the state of the clock: 0 not started, 1 running, 2 its kill spent. The clock
    // starts at 1800 for hardness 1 and 1320 for hardness 5.
    if (v_of(e, 1) == 0) {
        v_set(e, 1, 1);
        t_set(e, 1, 60 * (20 + 2 * (6 - d)));
        v_set(e, 3, eng::irand2(4, 5 + v_of(e, 2)));
    }
    player* p = eng::first<player>();
    if (t_of(e, 1) > 0) {
        t_set(e, 1, std::max(0.0, t_of(e, 1) - g));
        const double clock = t_of(e, 1);
        if (clock <= 0 && v_of(e, 1) == 1) {
            // The clock kills once a fight; after a revival it may run out again harmlessly.
            v_set(e, 1, 2);
            if (p) {
                q_ppc(h._p_OBJ, p->x, p->y + p->digy, h.part_lazydie, 60);
                set_v2s(v2s_hp, 0);
                player_to_die(*p);
            }
        } else if (clock < 1200 && p) {
            // Sleep gathers on the hero as the end comes near.
            t_set(e, 2, t_of(e, 2) - g);
            if (t_of(e, 2) <= 0) {
                // k climbs from 0 to 20 as the clock falls from 1200 to 0. At 600 it is 10, which
                // gives 20 particles and takes 10 off the next wait. Late in the countdown the
                // wait can come out negative, and the particles then return on the next step.
                const double k = std::floor(20 - clock / 60);
                q_ppc(h._p_OBJ, p->x, p->y + p->digy, h.part_lazydie2, 2 * k);
                t_set(e, 2, 5 + eng::irand(25) - k);
            }
        }
    }
    t_set(e, 0, t_of(e, 0) - g);
    if (t_of(e, 0) <= 0) {
        make_sin_rune(e);
        e.bbsafe = std::max(0.0, e.bbsafe - 0.005);
        // The wait shrinks as value 4 grows, which each revival raises by one: 60 at 0, 30 at both
        // 5 and 6, and 10 from 26 on.
        t_set(e, 0, next_rune_wait(v_of(e, 4)));
    }
}

// ---- wrath -----------------------------------------------------------------------------------

void wrath(enemy& e, double g) {
    // This timer counts up, unlike those of the other sins. The bonus rises by one every 300 at
    // hardness 1 and every 60 at hardness 5, with no upper limit here; just the sparks and the
    // sound are capped.
    t_set(e, 0, t_of(e, 0) + g);
    if (t_of(e, 0) < 60 * (6 - e.boss_hard)) return;
    t_set(e, 0, 0);
    const double bonus = v_of(e, 0) + 1;
    v_set(e, 0, bonus);
    auto& fx = eng::cosmetic_rng();
    // The sparks show the bonus; past a few dozen more would only cost frames.
    for (int k = 0; k < std::min(5 + bonus, 40.0); ++k)
        c_ef_hit(e.x + fx.random_range(-60, 60), centre_y(e) + fx.random_range(-80, 60), 0.3,
                 get_sin_data(0, 5).num());
    SC_Sound_n(35, std::min(3.0, 0.8 + 0.1 * bonus));
}

// ---- envy ------------------------------------------------------------------------------------

void envy(enemy& e, double g) {
    const double d = e.boss_hard;
    t_set(e, 0, t_of(e, 0) - g);
    if (t_of(e, 0) <= 0) {
        // The shelter wears off: quickly while it is thick, ever more slowly at the end.
        if (e.immune_time > 600) e.immune_time = std::floor(e.immune_time - (e.immune_time - 600) * 0.1);
        // Above 60 the next tick follows after half the hardness. At 60 or less the wait is the
        // remaining time held between 5 and 30, so 50 waits 30 and 20 waits 20.
        t_set(e, 0, e.immune_time > 60 ? d / 2 : std::clamp(e.immune_time, 5.0, 30.0));
        e.immune_time -= 1;
    }
    // Below normal game speed bbsafe creeps up, faster on low hardness: 0.0005 a call at 1, 0.0001
    // at 5.
    if (global.GAME_SPEED < 1) e.bbsafe += 0.0001 * (6 - d);
}

// ---- answers to being hurt -----------------------------------------------------------------------

void gluttony_hurt(enemy& e) {
    e.bbsafe = std::max(0.0, e.bbsafe - 0.0003 * eng::irand2(1, e.boss_hard));
    if (e.crazy_time > 0) e.crazy_time = std::max(0.0, e.crazy_time - 10);
}

void greed_hurt(enemy& e) {
    const double gold = get_v2s(v2s_coins);
    double k = 0;
    if (gold > 10) {
        // The loss is at most a hundredth of the gold plus 5, so 250 coins lose 7 at the worst.
        // With more than 10 coins in hand the purse cannot go negative.
        k = eng::irand(std::floor(gold / 100)) + eng::irand2(1, 5);
        set_v2s(v2s_coins, gold - k);
    } else {
        // A nearly empty purse is left alone and the amount is added to sin_gold_debuff instead.
        // bbsafe below rises with k in either case.
        k = eng::irand2(5, 10);
        if (system* s = eng::first<system>()) s->sin_gold_debuff += k;
        ac_eneny(0, 73, 3, k);
    }
    ac_eneny(0, 73, 1, k);
    e.bbsafe += 0.0005 * k;
    if (player* p = eng::first<player>()) {
        q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts().part_lost_coin, std::min(k, 30.0));
        if (ef_num* n = c_ef_num(p->x, p->y - 100, eng::Value(-k), 0)) n->cc = eng::make_colour_rgb(255, 230, 0);
    }
}

// ---- revival acts ----------------------------------------------------------------------------------

void gluttony_revive(enemy& e) {
    // Value 1 is a stock that a revival spends, at most 99 at a time: 130 fires 99 and leaves 31.
    // With an empty stock the loop does not run, so the division by n is not reached.
    const double n = std::min(99.0, v_of(e, 1));
    auto* hole = eng::instance_create<ef_ani>(360, 450);
    hole->sprite_index = sprite_of("spr_ef_blackhole");
    hole->depth = e.depth + 1;
    hole->image_alpha = 0;
    hole->image_xscale = hole->image_yscale = (150 + 2 * n) / 75;
    hole->image_blend = e.cc;
    hole->sp_time = 60 + 6 * n;
    for (int i = 0; i < n; ++i) {
        ob_bu2* b = as_bullet(fire_e(e, 722));
        if (!b) continue;
        const double a = i * 360 / n;
        // The bullets stand evenly on a ring of radius 100 + n, and the hole's scale grows with n
        // too. The sine is subtracted because y runs down the screen.
        place(*b, 360 + eng::dcos(a) * (100 + n), 450 - eng::dsin(a) * (100 + n));
        b->atime2 = i;
        // Five more for each bullet, so their times are staggered around the ring.
        b->atime3 = n + 60 + 5 * i;
    }
    v_set(e, 1, v_of(e, 1) - n);
    e.wudi = 120;
    e.weak_time = 0;
}

// Fewer bouncing bullets when the frame rate cannot carry them.
double thinned(double n) {
    // The tests are cumulative, not alternatives: at 25 frames the count is rolled down twice,
    // while under 20 the earlier rolls are replaced by 1 to 5, and under 10 by a single bullet.
    const double f = eng::fps();
    if (f < 40) n = eng::irand(n);
    if (f < 30) n = eng::irand(n);
    if (f < 20) n = eng::irand2(1, 5);
    if (f < 10) n = 1;
    return n;
}

void wrath_revive(enemy& e) {
    v_set(e, 1, std::min(5.0, v_of(e, 1) + 1));
    v_set(e, 2, v_of(e, 2) + 1);
    e.wudi = 30;
    // Three bullets for each revival counted in value 2, reaching the cap of 66 at the 22nd.
    const double n = thinned(std::min(3 * v_of(e, 2), 66.0));
    for (int i = 0; i < n; ++i) {
        ob_bu2* b = as_bullet(fire_e(e, 752));
        if (!b) continue;
        b->atime2 = 5 * i;
        b->atime3 = b->rsp;
    }
}

}  // namespace

// The id is 50 plus the sin's number. Ids 52 and 53 ignore the game speed and apply their whole
// effect on each call, so they must be called once per hit and not every step.
void sin_boss_skill(enemy& e, double id) {
    const double g = global.GAME_SPEED;
    switch (static_cast<int>(id)) {
        case 51: lust(e, g); break;
        case 52: gluttony_hurt(e); break;
        case 53: greed_hurt(e); break;
        case 54: sloth(e, g); break;
        case 55: wrath(e, g); break;
        case 56: envy(e, g); break;
        default: break;
    }
}

void sin_revive(enemy& e) {
    const double d = get_v2s(v2s_difficulty);
    // Undoes most of the bbsafe gathered in the last life: at difficulty 3 a thirtieth remains.
    // The test avoids dividing by zero at difficulty 0, where the value is kept.
    if (d > 0) e.bbsafe /= 10 * d;
    switch (static_cast<int>(e.is_sin)) {
        case 1:
            // Starts the spiral in lust(), with protection of the same length and a random first
            // angle.
            t_set(e, 1, 120);
            v_set(e, 0, eng::irand(360));
            e.wudi = 120;
            break;
        case 2: gluttony_revive(e); break;
        case 3:
            fire_e(e, 732);
            e.wudi = 30;
            break;
        case 4:
            // Time is added to whatever the clock still holds, 660 at hardness 5, so a revival
            // delays the end instead of restarting the countdown.
            t_set(e, 1, t_of(e, 1) + 60 * (10 + 6 - e.boss_hard));
            e.wudi = 30;
            v_set(e, 2, std::min(5.0, v_of(e, 2) + 1));
            v_set(e, 4, v_of(e, 4) + 1);
            break;
        case 5: wrath_revive(e); break;
        case 6:
            q_lost_item();
            e.wudi = 30;
            // Puts back the shelter that envy() wears down, from the amount kept in value 0.
            e.immune_time = v_of(e, 0);
            break;
        case 7:
            e.wudi = 30;
            fire_e(e, 773);
            break;
        // Leaves without the particles below, which belong to the sins alone.
        default: return;
    }
    if (e.is_sin == 1) heart_burst(e);
    else q_ppc(parts()._p_OBJ, e.x, centre_y(e), parts().part_sindie, 30, static_cast<int>(e.cc));
}

void devil_shot(enemy& e) {
    const int n = static_cast<int>(e.is_sin);
    if (e.crazy_pp != 1) {
        // Shots are numbered by sin, so sin 3 fires 731 here; the special shots use other numbers
        // of the same ten.
        fire_e(e, 701 + 10 * n);
        return;
    }
    switch (n) {
        case 1: fire_e(e, 713); break;
        case 2: {
            e.crazy_time = 0;
            // Gluttony heals by its maximum less value 1 percent: a stock of 30 heals 70 percent,
            // and 100 or more heals nothing. Its revival spends that stock, so a later heal can be
            // larger.
            const double v = e.hpmax * std::max(0.0, 1 - e.boss_skill_v.num(1) / 100);
            e.hp = std::min(e.hp + v, e.hpmax);
            e.bbsafe /= 5;
            SEF_cure(&e, v);
            boss_event(e.hp, e.cc);
            break;
        }
        case 3: {
            e.crazy_time = 0;
            if (player* p = eng::first<player>()) q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts().part_lost_coin, 30);
            SC_Sound_n(273, 1.2 + eng::random(0.3));
            e.bbsafe += 0.03;
            const double c = get_v2s(v2s_coins);
            double k = 0;
            if (c > 70) {
                // A fifth of the coins plus 50. The limit of 70 keeps this payable: 71 coins lose
                // 64 and 7 remain. At or below it the coins stay and 100 goes to sin_gold_debuff.
                k = std::floor(c / 5) + 50;
                set_v2s(v2s_coins, c - k);
            } else {
                k = 100;
                if (system* s = eng::first<system>()) s->sin_gold_debuff += k;
                ac_eneny(0, 73, 3, k);
            }
            ac_eneny(0, 73, 1, k);
            break;
        }
        case 4:
            e.crazy_time = 0;
            // Takes a fifth off the clock that sloth() counts down, so 1000 left becomes 800 and
            // the kill comes sooner.
            e.boss_skill_time.set(1, e.boss_skill_time.num(1) * 0.8);
            break;
        case 5:
            fire_e(e, 753);
            e.bbsafe += 0.005 + 0.001 * (6 - e.boss_hard);
            // Takes just 2 from crazy_time, where sins 2, 3 and 4 clear it.
            e.crazy_time -= 2;
            break;
        case 6: {
            const double orbs = eng::irand2(1, e.boss_hard);
            for (int k = 0; k < orbs; ++k) {
                jj::c_jj_hostile(e.x, e.y + e.digy, eng::irand(360), 8 + eng::irand(10), 301);
                ac_eneny(0, 76, 6);
            }
            break;
        }
        case 7: {
            // Rolled once before the loop; a roll inside the condition would be drawn again at
            // every pass.
            const double shots = 2 + eng::irand(e.boss_hard);
            for (int k = 0; k < shots; ++k) fire_e(e, 772);
            break;
        }
        default: break;
    }
}

}  // namespace game
