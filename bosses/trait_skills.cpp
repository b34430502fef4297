// The trait dispatcher: what each of the fifty traits does at the hook that calls it. The
// caller is the instance the trait acts on: an enemy bullet being made or armed, the hero's
// bullet for the reflection, otherwise the opponent itself.
#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "bosses/sin_bosses.h"
#include "bosses/trait_guards.h"
#include "core/boss_traits.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/outfits.h"
#include "guns/enemy_fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "player/hp.h"
#include "player/rescue.h"
#include "core/run_log.h"
#include "skills/summon.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }

bool weak(const enemy& e) { return boss_is_weak(e) > 0; }

// "!" over the opponent's head, where the eye looks for an answer shot.
void exclaim(const enemy& e) {
    // Subtracting moves up the screen, so the mark appears 50 to 70 above the computed head
    // height.
    const double head = e.y - 20 + e.digy - e.heady;
    ef_text(e.x + eng::random_range(-20, 20), head - 50 - eng::random(20), "!");
}

eng::Instance* shoot(enemy& e) { return fire_e(e, e.gunid); }

// ---- bullet made and bullet armed ---------------------------------------------------------------

void stronger(ob_bu2& b, double add, double share) {
    // The flat bonus goes in first and is itself raised by the share. With attack 10, add 1 and
    // share 0.5: 11, then plus floor(5.5), makes 16.
    b.atk += add;
    b.atk += fl(b.atk * share);
}

void low_hp_power(ob_bu2& b, const enemy& e) {
    // The thresholds stack. At 55 percent HP three of them pass, and an attack of 10 grows to 13,
    // 16 and then 20.
    for (double share : {0.5, 0.6, 0.7, 0.8})
        if (e.hp < e.hpmax * share) stronger(b, 1, 0.2);
    // The 20 percent test must come first, since such a bullet would also pass the 50 percent one.
    if (e.hp < e.hpmax * 0.2) b.ac_flag = 2;
    else if (e.hp < e.hpmax * 0.5) b.ac_flag = 1;
}

void gun_breaker(ob_bu2& b) {
    // One bullet in ten is changed, as the text of trait 42 says; the rest leave untouched.
    if (eng::irand(9) != 0) return;
    b.type = 21;
    b.image_blend = 1;
    b.image_xscale += 0.05;
    b.image_yscale += 0.05;
    b.rsp /= 2;
}

// ---- answers of the opponent ----------------------------------------------------------------------

void counter_shots(enemy& e, int n) {
    for (int k = 0; k < n; ++k) {
        eng::Instance* shot = shoot(e);
        // A shot may come back null or as something other than an enemy bullet; it then goes
        // unmarked but still counts towards n.
        if (ob_bu2* b = shot ? shot->as<ob_bu2>() : nullptr) b->counter_flag = 1;
    }
}

// The hero spent ammunition or jumped: the quick-reaction traits answer with one shot.
void quick_answer(enemy& e, bool narrow) {
    if (narrow) {
        // The spread is narrowed for this one shot and put back, or each later shot would stay
        // narrow too.
        const double spread = e.angle_area;
        e.angle_area = 10;
        shoot(e);
        e.angle_area = spread;
    } else {
        shoot(e);
    }
    exclaim(e);
}

// The hero's bullet turns around as an enemy bullet aimed back at the hero.
void reflect(o_bu& bu) {
    ob_bu2* b = eng::instance_create<ob_bu2>(bu.x, bu.y);
    // Hero damage is cut to a thousandth, but at least 1: 4500 becomes 4, and anything below 2000
    // becomes 1.
    b->atk = std::max(fl(bu.atk / 1000), 1.0);
    b->rsp = 10;
    b->direction = q_pd(bu.x, bu.y, -1, bu.direction + 180) + eng::random_range(-5, 5);
    b->image_angle = b->direction;
    b->image_blend = s_get_color(4);
    b->image_xscale += 0.2;
    b->image_yscale += 0.2;
}

// ---- steals on a hit of the hero --------------------------------------------------------------------

void steal_ammo(enemy& e) {
    const double ammo = get_v2s(v2s_ammo);
    // The theft is at least 2, but the hero keeps one round: with 3 left and an amount of 5, the
    // hero loses 2 while the opponent gains 5.
    const double amount = std::max(2.0 + eng::irand(5), fl(ammo * eng::irand(10) / 100));
    if (ammo > 1) {
        const double left = std::max(ammo - amount, 1.0);
        set_v2s(v2s_ammo, left);
        ac_eneny(0, 28, ammo - left);
    }
    // An empty gun gets nothing, so stolen rounds cannot end the weakness that boss_is_weak reads
    // from gunnum.
    if (e.gunnum > 0) e.gunnum += amount;
}

void steal_gold(player& p) {
    const double gold = get_v2s(v2s_coins);
    const double amount = eng::irand(fl(gold / 10)) + 1;
    // Up to a tenth of the purse plus one is taken, at most 51 from 500 coins. A purse of 11 or
    // less is spared.
    if (gold <= 11) return;
    set_v2s(v2s_coins, gold - amount);
    ac_eneny(0, 31, amount);
    const ParticleHandles& ph = parts();
    q_ppc(ph._p_OBJ, p.x, p.y + p.digy, ph.part_lost_coin, 10);
    if (ef_num* n = c_ef_num(p.x, p.y + p.digy - 40, eng::Value(amount), num_damage)) n->cc = eng::c_yellow;
}

void drink(enemy& e, player& p) {
    if (weak(e) || e.hp <= 0 || get_v2s(v2s_hp) <= 0) return;
    // With 3000 max HP the gain is 100 + 40 = 140. The trail carries this full figure even when
    // the cap cuts the actual healing.
    const double gain = fl(e.hpmax / 30) + 40;
    e.hp = std::min(e.hp + gain, e.hpmax);
    if (e.hp < e.hpmax) ac_eneny(0, 33);
    boss_event(e.hp, e.cc);
    if (ef_to_point* trail = ef_tp(p.x, p.y + p.digy, &e, 1, s_get_color(5))) trail->num = gain;
}

void break_outfit(player& p) {
    if (player_debuff() != 1) return;
    const bool set32 = s_out_isex(32) == 1;
    // The wear builds up over hits and must pass 300, so a break takes at least four hits, and at
    // least thirty-one with outfit 32 on.
    p.destory_time += eng::irand(set32 ? 10 : 100);
    if (p.destory_time <= 300) return;
    p.destory_time = 0;
    const bool body = eng::irand(1) == 0;
    double& piece = body ? p.body_id : p.head_id;
    // The wear is already reset here, so a break that picks an empty slot costs the hero nothing
    // and the count starts again.
    if (piece <= 0) return;
    piece = 0;
    awake_boss(10, 37);
    add_glog(kGlogFree, body ? "身体套装被敌人破坏了" : "头部套装被敌人破坏了");
    s_set_atr(p, 0);
}

void drain_power(enemy& e, player& p) {
    double shown = 2;
    const double bought = p.p_patk.num(4);
    if (bought > 2) {
        // The roll is floored, so with 33 or less bought n is 0; with 100 it is at most 2. The
        // opponent's atk_ob rises by 1 whatever was taken.
        const double n = fl(eng::random(bought * 0.03));
        // Both the bought amount and the current attack drop by the same n, which keeps the two in
        // step.
        p.p_patk.set(4, bought - n);
        set_v2s(v2s_attack, get_v2s(v2s_attack) - n);
        shown = n;
        ac_eneny(0, 38, n);
    }
    ef_text(p.x, p.y + p.digy - 60, "↓" + eng::num_to_text(shown));
    ef_tp(p.x, p.y + p.digy, &e, 2, s_get_color(9));
    e.atk_ob += 1;
}

void seal(player& p) {
    // The text appears only when no seal is running, so repeated hits extend the time silently.
    if (p.limit_time <= 0) {
        ef_text(p.x, p.y + p.digy - 100, "能力封印");
    }
    if (player_debuff() != 1) return;
    // Each hit adds 600 up to a ceiling of 1800, so three quick hits fill it; outfit 32 cuts a hit
    // to 30.
    p.limit_time = std::min(p.limit_time + (s_out_isex(32) == 1 ? 30 : 600), 1800.0);
}

void death_mark(player& p) {
    // Twelve hits fill the count and the next one kills. Outfit 32 slows it to 0.2 a hit, about
    // sixty hits.
    if (p.death_time < 12) {
        if (player_debuff() == 1) {
            p.death_time += s_out_isex(32) == 1 ? 0.2 : 1;
            ac_eneny(0, 50);
        }
        return;
    }
    p.death_time = 0;
    const ParticleHandles& ph = parts();
    q_ppc(ph._p_OBJ, p.x, p.y + p.digy, ph._p_death_t, 40);
    set_v2s(v2s_hp, 0);
    if (p.die == 0) player_to_die(p);
}

// ---- hurt ----------------------------------------------------------------------------------------

void clearing_ring_if_swamped(const enemy& e) {
    if (keep_fps_clear_bu() == 1) trait_clear_ring(e);
}

void summon_orb(enemy& e) {
    if (weak(e)) return;
    // The cap stops a fast gun from filling the field, as each hit would otherwise add an orb.
    if (get_jj_num(1) >= 50) return;
    jj::c_jj_hostile(e.x, e.y + e.digy, eng::irand(359), eng::irand2(9, 13), 301);
}

}  // namespace

double boss_is_weak(const enemy& e) {
    // Weakness has a separate test for each kind of opponent: a lord by its phase, a trait boss by
    // an empty gun, a devil by bbsafe above 1. The second test excludes lords, so an empty gun
    // alone does not make one weak.
    if (e.big_boss > 0 && e.boss_pp == 99) return 1;
    if (e.boss > 0 && e.big_boss <= 0 && e.gunnum <= 0) return 1;
    if (e.is_sin == 2 && e.bbsafe > 1) return 1;
    return 0;
}

void s_boss_skill(eng::Instance& self, double trait) {
    enemy* e = eng::first<enemy>();
    if (!e) return;
    // lock_all silences the traits of ordinary opponents; devils pass regardless.
    if (e->is_sin == 0 && e->lock_all > 0) return;
    player* p = eng::first<player>();
    // This is null when the caller is not an enemy bullet, so the bullet traits do nothing from a
    // wrong hook.
    ob_bu2* bullet = self.as<ob_bu2>();
    switch (static_cast<int>(trait)) {
        // Bullet made.
        case 1: if (bullet) stronger(*bullet, 1, 0.5); break;
        case 11: if (bullet) stronger(*bullet, 2, 1); break;
        case 21: if (bullet) stronger(*bullet, 3, 1.5); break;
        case 19: if (bullet) low_hp_power(*bullet, *e); break;
        // Bullet armed.
        case 6: if (bullet) bullet->rsp *= 1.25; break;
        case 16: if (bullet) bullet->rsp *= 1.5; break;
        case 26: if (bullet) bullet->rsp *= 1.75; break;
        case 42: if (bullet) gun_breaker(*bullet); break;
        // Counter-fire, head shot, the hero's shots and jumps.
        case 4: counter_shots(*e, 1); break;
        case 14: counter_shots(*e, 2); break;
        case 24: counter_shots(*e, 3); break;
        case 27: quick_answer(*e, false); break;
        case 36:
            quick_answer(*e, false);
            ac_eneny(0, 36, 1);
            break;
        case 45:
            // A frozen opponent gives no answer shot.
            if (e->freeze <= 0) {
                quick_answer(*e, true);
                ac_eneny(0, 45);
            }
            break;
        // Hit test.
        case 43:
            if (o_bu* bu = self.as<o_bu>()) reflect(*bu);
            break;
        // Hurt.
        case 29:
            if (weak(*e)) break;
            // wudi is set to a random length up to 20, replacing what was left of an earlier one.
            if (eng::irand(9) < 2) e->wudi = eng::irand(20);
            clearing_ring_if_swamped(*e);
            break;
        case 34:
            if (!weak(*e)) clearing_ring_if_swamped(*e);
            break;
        case 41: summon_orb(*e); break;
        // Every 30 frames.
        case 35:
            // Only a gun that still holds rounds is topped up, so trait 35 cannot lift its owner
            // out of weakness; the timer restarts either way.
            if (e->gunnum > 0) e->gunnum += 1;
            e->add_bu_time = 30;
            break;
        // The hero is hit.
        case 28: steal_ammo(*e); break;
        case 31: if (p) steal_gold(*p); break;
        case 33: if (p) drink(*e, *p); break;
        case 37: if (p) break_outfit(*p); break;
        case 38: if (p) drain_power(*e, *p); break;
        case 47: if (p) seal(*p); break;
        case 50: if (p) death_mark(*p); break;
        // The devils have a fight of their own.
        case 51: case 52: case 53: case 54: case 55: case 56: case 57: sin_boss_skill(*e, trait); break;
        // The devils' skills are their own; the rest act where their hooks are.
        default: break;
    }
}

}  // namespace game
