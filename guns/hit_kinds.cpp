/*
 * Applies what a bullet does to an opponent beyond its main damage: statuses, extra damage,
 * ammunition, healing, coins and the rewards of a kill. The public functions each cover one moment
 * of a hit (the touch, the head or body part, every hit, the kill) and branch on the bullet's kind
 * and on its evolved-gun markers. Progress between hits is kept in counters on the opponent and in
 * the hero's item_sp slots, while HP, ammunition and coins are run values read and written through
 * get_v2s and set_v2s. Extra damage comes straight off e.hp, so each step sees the HP left by the
 * steps before it, and their order matters.
 */
#include "guns/hit_kinds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "enemies/score.h"
#include "enemies/statuses.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "growth/quests.h"
#include "growth/rebirth.h"
#include "growth/stars.h"
#include "guide/story_log.h"
#include "guns/bombs.h"
#include "guns/o_gold.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/obj_heart.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "player/jump.h"
#include "player/run_fields.h"

namespace game {

namespace {

constexpr double kYellow = 0x00FFFF;   // (255, 255, 0)

double floors() { return get_v2s(v2s_floor); }
// Null when no hero exists, so callers test it before reaching into the hero's fields.
player* hero() { return eng::first<player>(); }
using eng::rgb;

// Compares the bullet's myid with the hero's instance id. With no hero no bullet is the hero's
// own, and its kills then score as skill kills.
bool own_bullet(const o_bu& b) {
    const player* p = hero();
    return p && b.myid == static_cast<double>(p->id());
}
// Also a size: hit_kill_rewards uses spc as the lower end of a heal.
bool air_shot(const o_bu& b) { return b.spc > 0; }
// The opponent must be more than 5 above local_y: with local_y 300, a y of 294 counts and 295 does
// not.
bool in_air(const enemy& e) { return e.y < e.local_y - 5; }
bool lord_or_sin(const enemy& e) { return e.big_boss > 0 || e.is_sin > 0; }

// Ammunition gains count only while the gun in hand has limited ammunition.
void add_ammo(double n) {
    // A count of zero or less is left untouched, so an ammunition value of 0 gains nothing either.
    if (get_v2s(v2s_ammo) > 0 && n > 0) set_v2s(v2s_ammo, get_v2s(v2s_ammo) + n);
}

// A gain of attack is bought attack: it goes into the hero's run-gain slot too, so the next
// recompute of the attributes keeps it. A token carries it from the opponent to the hero.
void gain_attack(const enemy& e, double n) {
    player* p = hero();
    if (n <= 0 || !p) return;
    p->p_patk.set(4, p->p_patk.num(4) + n);
    s_add_atk(n);
    if (ef_to_point* t = ef_tp(e.x, e.y + e.digy, p, 2, s_get_color(5))) t->num = n;
}

// Every burn adds its time and then aligns the counter so the first tick comes next frame
// and later ticks 29 frames apart.
void burn(enemy& e, double amount) {
    const bool was_burning = e.ffire > 0;
    e.ffire += amount;
    // Brings the counter to 2 above a multiple of 30 whatever it held. A fresh burn of 600 becomes
    // 662; a second 600 gives 1262, whose remainder 2 leaves 60 to add, so 1322.
    e.ffire += 62 - std::fmod(e.ffire, 30);
    if (!was_burning) snd_play(10, SndGroup::skill);
}

// A second freeze does not extend the first: it replaces the time left with a random one up to
// `reroll`, which can be shorter. The sound marks only the start of a freeze.
void freeze_for(enemy& e, double length, double reroll) {
    if (e.freeze <= 0) {
        e.freeze = length;
        snd_play(5, SndGroup::skill);
    } else {
        e.freeze = eng::irand(reroll);
    }
}

// A lord or devil that is not weak takes no more extra damage than its cap (at least 1).
double capped_extra(const enemy& e, double d, double cap_factor = 1) {
    // Ordinary opponents and weak lords take the full amount. Otherwise a damage of 500 against a
    // cap of 120 gives 120, and against a cap of 0 it gives 1, because the floor of 1 is applied
    // after the cap.
    if (!lord_or_sin(e) || boss_is_weak(e) > 0) return d;
    const double cap = cap_factor == 1 ? bbsafe_get(e) : bbsafe_get(e, cap_factor);
    return std::max(1.0, std::min(d, cap));
}

// Extra damage shown as its own number, `dy` from the bullet.
double extra_damage(o_bu& b, enemy& e, double d, double colour, double dy, bool capped) {
    // Returns what was really taken, or 0 when there was nothing to deal. HP is not held at zero
    // and no kill is rewarded here.
    if (d <= 0) return 0;
    if (capped) d = capped_extra(e, d);
    e.hp -= d;
    ef_num* n = c_ef_num(b.x, b.y + dy, d, 0);
    n->cc = colour;
    return d;
}

}  // namespace

// ---- the devil bullet's reward ----------------------------------------------------------------

void hit_devil_reward(enemy& e) {
    player* p = hero();
    if (!p) return;
    // Traced through: a roll of 10 with the slowing item on becomes 60, and a lord makes that 180.
    double n = eng::irand2(6, 13);
    const bool hp = eng::irand(1) == 0;
    ako_to_suc(28, 1, 1);
    const bool slowed = s_item_do(*p, 96) > 0;
    // An attack gain is multiplied whenever the item answers, a heal only while the hero is below
    // the floor's starting HP.
    if (slowed && (!hp || get_v2s(v2s_hp) < run_num(&system::bhp_max))) n *= 6;
    if (e.big_boss > 0) {
        // A lord pays only while boss_pp is 99. The achievement step and item 96 above have
        // already run by then.
        if (e.boss_pp != 99) return;
        n *= 3;
    }
    if (hp) {
        q_pcure2(e.x, e.y, n);
    } else {
        p->p_patk.set(4, p->p_patk.num(4) + n);
        s_add_atk(n);
        SEF_atk(p, n);
    }
}

namespace {

// ---- the star shot's counter --------------------------------------------------------------------

struct StarStat { const char* line; int r, g, b; };
// Indexed by star slot minus one, so the order must follow slots 1 to 5; the sixth slot has its
// own line in star_counter.
constexpr StarStat kStarStats[] = {
    {"↑攻击↑", 255, 95, 90},  {"↑装弹↑", 21, 205, 81},       {"↑感知↑", 235, 235, 2},
    {"↑散射↑", 232, 200, 104}, {"↑伤害增加↑", 255, 27, 125},
};

void star_line(player& p, const std::string& text, double alpha) {
    o_text* t = ef_text(p.x, p.y - 180, text);
    t->type = 20;
    t->image_alpha = alpha;
}

// Slot 28 of item_sp holds the progress and slot 30 the milestones of the current cycle. A head
// kill gives 1, or 2 on a boss, and both double once gun 51 is evolved; a body kill gives 1 or 2,
// and only when evolved.
void star_counter(player& p, const enemy& e, bool head) {
    const bool evolved = get_gunevo(51) > 0;
    const bool boss = e.boss > 0;
    double gain = 0;
    if (head) gain = evolved ? (boss ? 4 : 2) : (boss ? 2 : 1);
    else if (evolved) gain = boss ? 2 : 1;
    double progress = p.item_sp.num(28) + gain;
    p.item_sp.set(28, progress);
    if (progress > 0) {
        o_text* t = ef_text(p.x, p.y - 110, eng::num_to_text(progress) + "/15");
        t->type = 20;
        t->image_alpha = 2;
    }
    // Body kills can fill the counter but do not cash it in. At 14, an evolved body kill shows
    // 15/15; the next ordinary evolved head kill makes 17, pays the milestone and carries 2 over.
    if (!head || progress < 15) return;
    progress -= 15;
    const double milestone = p.item_sp.num(30) + 1;
    p.item_sp.set(30, milestone);
    SC_Sound_n(223, 1);
    c_ef_circle(p.x, p.y, 0.3, 0xFFFFFF);
    if (milestone >= 6) {
        p.item_sp.set(30, 0);   // every sixth milestone starts the cycle again
        set_estar(get_estar(6) + 1, 6);
        star_line(p, "↑暴击反弹分裂↑", 2);
        c_ef_glow(p.x, p.y, 1, rgb(247, 115, 255));
    } else {
        // Each slot weighs 9 minus its stars, so a slot with 9 stars has no weight, and a total of
        // 0 means all five are full.
        double total = 0;
        for (int k = 1; k <= 5; ++k) total += 9 - get_estar(k);
        if (total <= 0) {
            star_line(p, "↑已经进化到最强了↑", 3);
            // Drops the counter far below zero, from 16 to -999 for example, which also hides the
            // progress text until it climbs back above zero.
            progress -= 1000;
            s_set_atr(p, 1);
        } else {
            // Walks the weights until the random pick is used up. With stars 9, 9, 8, 9, 9 the
            // total is 1: slots 1 and 2 take nothing off, slot 3 brings the pick below zero and
            // wins. Slot 5 needs no test, being what is left.
            double pick = eng::random(total);
            int k = 1;
            for (; k < 5; ++k) {
                pick -= 9 - get_estar(k);
                if (pick < 0) break;
            }
            set_estar(get_estar(k) + 1, k);
            s_set_atr(p, 1);
            const StarStat& s = kStarStats[k - 1];
            star_line(p, s.line, 3);
            c_ef_glow(p.x, p.y, 1, rgb(s.r, s.g, s.b));
        }
    }
    // Slot 28 still holds the value from before the 15 was taken off, so the remainder must be
    // stored again.
    p.item_sp.set(28, progress);
}

// ---- the kind table's effects ------------------------------------------------------------------

double heal_scale(const o_bu& b, double fallback_factor, double base) {
    // A nonzero reset_time sets the heal as a multiple of base, rounded down: base 5 with 1.5
    // gives 7. Otherwise fallback_factor is the finished amount, not a multiplier.
    return b.reset_time != 0 ? std::floor(base * b.reset_time) : fallback_factor;
}

void life_on_kill(o_bu& b, bool head) {
    // On floor 120 this is 2, so a head kill heals 6 and a body kill 3 when reset_time is 0.
    const double f = std::floor(floors() / 50);
    const double n = head ? heal_scale(b, f * 2 + 2, f * 2 + 1) : heal_scale(b, f + 1, f + 1);
    if (n > 0) q_pcure2(b.x, b.y, n);
}

void power_on_kill(o_bu& b, const enemy& e) {
    // Floor 120 gives 2 * (2 + 1) = 6, and reset_time scales that when it is set.
    const double base = 2 * (std::floor(floors() / 50) + 1);
    gain_attack(e, b.reset_time != 0 ? std::floor(base * b.reset_time) : base);
}

void drain_on_kill(o_bu& b) {
    q_pcure2(b.x, b.y, eng::irand2(1, 5) * (std::floor(floors() / 100) + 1) * run_difficulty());
}

// The bomblets of a cluster hit: small falling shots at half the hero's attack.
void cluster_bomblets(o_bu& b, enemy& e) {
    // At least one bomblet falls. Hits counted in e_evo_35_count raise the possible number.
    double n = eng::irand(2) + eng::irand(2) + 1;
    if (e.e_evo_35_count > 0) n += eng::irand(e.e_evo_35_count);
    for (int k = 0; k < static_cast<int>(n); ++k) {
        // They fly their own falling flight, scaled by the game's speed like every bullet.
        o_bu* c = fire_bu(&b, b.x, b.y);
        c->dir = eng::irand2(-3, 3);
        c->rsp = -15 + eng::irand2(-5, 5);
        c->res = b.res;
        c->pp = 1;
        c->atk = std::floor(get_v2s(v2s_attack) / 2);
        c->turn = -1;
        c->image_blend = s_get_color(5);
        c->stype = 1;
    }
}

// Sub-kinds and kinds acting on every landed hit, in their order.
void kind_hit_effects(o_bu& b, enemy& e) {
    if (b.stype == 11) burn(e, 600);
    if (b.stype == 12) freeze_for(e, 240, 100);
    // Lords keep their ammunition, and so does anyone with 2 rounds or fewer. The max keeps a
    // large roll from emptying the gun.
    if (b.type == 16 && e.big_boss <= 0 && e.gunnum > 2)
        e.gunnum = std::max(1.0, e.gunnum - eng::irand2(1, 5));
    if (b.bu_evo_10_count > 0 && e.big_boss <= 0 && e.gunnum > 2) {
        // The marker is a percentage: 40 rounds at 10 lose 4 + 1 = 5. The hero's share is limited
        // to a tenth of the floor, so on floor 30 only 3 of them come over, and below floor 10
        // none do.
        const double g = std::floor(e.gunnum * b.bu_evo_10_count / 100) + 1;
        e.gunnum = std::max(1.0, e.gunnum - g);
        const double gain = std::min(g, std::floor(floors() / 10));
        // The gun in hand gains only while it counts its ammunition; the gun put away gains
        // whenever it holds some, whatever is in hand.
        if (gain > 0 && get_v2s(v2s_ammo) > 0) {
            add_ammo(gain);
            SEF_gnum(hero(), gain);
        }
        if (player* p = hero(); p && gain > 0) {
            const std::size_t away = p->gun_no == 1 ? 0 : 1;
            if (p->com_gun_num.num(away) > 0) p->com_gun_num.set(away, p->com_gun_num.num(away) + gain);
        }
    }
    switch (static_cast<int>(b.type)) {
        case 2:
            if (eng::irand(1) == 0) s_out_coin(e, 4);
            break;
        case 26: s_out_coin(e, b.reset_time); break;
        case 27: add_ammo(b.reset_time); break;
        case 22: q_pcure2(b.x, b.y, eng::irand2(1, 2) * run_difficulty()); break;
        case 4:
            // Ice already running is not renewed, so rapid hits cannot keep stretching it.
            if (e.ice <= 0) e.ice = 100 + eng::irand(50);
            break;
        case 7: e.guntime = 0; break;
        case 8: burn(e, eng::irand2(100, 300)); break;
        // The same value serves as the first length and as the reroll limit, so a repeated hit
        // draws anew from the whole span.
        case 20: freeze_for(e, b.reset_time != 0 ? b.reset_time : 600, b.reset_time != 0 ? b.reset_time : 600); break;
        case 21: burn(e, b.reset_time != 0 ? b.reset_time : 3000); break;
        default: break;
    }
}

// The awakening-5 knife: from behind and at the lock height it cuts a share of the HP.
void knife_strike(o_bu& b, enemy& e) {
    const player* p = hero();
    if (!p || e.e_ako_5_on <= 0 || b.bu_ako_5_count <= 0) return;
    // Lords and devils lose a share of the HP they have left, others a share of their full HP.
    const double H = lord_or_sin(e) ? e.hp : e.hpmax;
    // Behind means on the far side from the hero: with the hero at 500 and the opponent at 300,
    // the bullet must be at 300 or less.
    const bool behind = p->x > e.x ? b.x <= e.x : b.x >= e.x;
    double sum = 0;
    if (behind) sum += std::floor(H * 0.05) + eng::irand(100);
    const bool lock = std::abs(b.y - e.lock_y) <= 25;
    if (lock) {
        // The two shares add up: from 10000 HP a hit from behind at lock height takes 500 + 400
        // plus both random parts. No cap applies to this damage.
        sum += std::floor(H * 0.04) + eng::irand(100);
        c_ef_hit(b.x, b.y, 1, rgb(255, 27, 125));
        SC_Sound_n(202, 4);
    }
    if (sum <= 0) return;
    e.hp -= sum;
    ef_num* n = c_ef_num(b.x, b.y - 20, sum, 0);
    n->cc = rgb(255, 27, 125);
    if (lock) sp_enemy_hp_reduce(e);
}

// Evolved gun 48: a dark heart while the hearts about would not bring the hero back to the
// floor's starting HP, and up to five blue hearts per opponent.
void heart_drops(enemy& e) {
    // An estimate of what one heart heals, rolled once per call; without item 40 the factor stays
    // at 1. All hearts in the world are counted with it: 80 HP and 3 hearts worth 2 make 86, so
    // with a starting HP of 100 another one drops.
    const double per_heart = (eng::irand2(1, 2) + std::floor(floors() / 100)) * std::max(s_item_num(40), 1.0);
    if (get_v2s(v2s_hp) + eng::count<obj_heart>() * per_heart < run_num(&system::bhp_max)) {
        obj_heart* h = eng::instance_create<obj_heart>(e.x, e.y);
        h->dark = 1;
        h->image_blend = rgb(192, 192, 192);
    }
    if (e.e_evo_48_count < 5) {
        e.e_evo_48_count += 1;
        obj_heart* h = eng::instance_create<obj_heart>(e.x, e.y);
        h->type = 2;
        h->image_blend = rgb(106, 206, 255);
    }
}

// Evolved gun 45 after ten bounces: it sticks where it struck, and against a lord or a devil
// each bounce it made adds a share of the full HP.
void pinned_bouncer(o_bu& b, enemy& e) {
    ac_aac(b, 160);
    // An offset below -2000 means the bullet has not stuck yet. The first contact stores where the
    // opponent stands relative to it, and later hits keep that offset.
    if (b.must_hit_x < -2000) {
        b.must_hit_x = e.x - b.x;
        b.must_hit_y = e.y - b.y;
        b.sprite_index = sprite_of("spr_circle");
        b.image_blend = kYellow;
    }
    if (lord_or_sin(e)) {
        // Half a percent of full HP per bounce: 10000 HP and 10 bounces make 500.
        extra_damage(b, e, std::floor(e.hpmax * 0.005 * b.bu_evo_45_listmax), kYellow, -50, false);
        sp_enemy_hp_reduce(e);
    }
}

// Evolved-gun markers of a landed hit, in their order.
void evolved_markers(o_bu& b, enemy& e, bool head) {
    player* p = hero();
    if (b.bu_evo_1_count > 0) {
        // One number carries three meanings. Above 200 it heals the excess on a hit, while HP is
        // below the floor's start; otherwise it acts on a kill, healing the value itself below 100
        // and giving the excess over 100 as attack. So 250 heals 50 per hit and 130 gives 30
        // attack per kill.
        const double v = b.bu_evo_1_count;
        if (v > 200) {
            if (get_v2s(v2s_hp) < run_num(&system::bhp_max)) q_pcure2(b.x, b.y, v - 200);
        } else if (e.hp <= 0) {
            if (v < 100) q_pcure2(b.x, b.y, v);
            else gain_attack(e, v - 100);
        }
    }
    if (b.bu_evo_6_count > 0) {
        // Two marked hits are stored and the third sets off the burst, starting the count again.
        if (e.e_evo_6_count >= 2) {
            e.e_evo_6_count = 0;
            SC_Sound_n(272, 2);
            for (int k = 1; k <= 3; ++k) c_ef_circle(e.x, e.y, 0.2 * k, 0xFFFFFF);
            const double base = std::floor(e.hpmax * 0.06);
            // Never less than 6% of full HP: with 1000 HP and an aboss_num of 3, a roll between 1
            // and 180 is raised to 60 if it falls below. For lords, each level of big_boss_BH then
            // divides it by 3.
            double E = std::max(base, static_cast<double>(eng::irand2(1, std::max(1.0, base * e.aboss_num))));
            if (e.big_boss > 0 && e.big_boss_BH > 0) E = std::floor(E / std::pow(3, e.big_boss_BH));
            extra_damage(b, e, E, kYellow, -50, false);
            sp_enemy_hp_reduce(e);
        } else {
            e.e_evo_6_count += 1;
        }
    }
    if (b.bu_evo_20_count > 0 && p) {
        // Head hits build the hero's count up to 33 and each body hit takes one off again, down to
        // 0.
        if (head) {
            if (p->evo_20_count < 33) {
                p->evo_20_count += 1;
                SC_Sound_n(35, 0.9);
            }
        } else if (p->evo_20_count > 0) {
            p->evo_20_count -= 1;
        }
    }
    if (b.bu_evo_21_count > 0 && e.freeze > 0) e.e_evo_21_on = 1;
    // A marked, frozen opponent thaws a little under every hit; the stacks feed its shatter.
    if (e.e_evo_21_on > 0 && e.freeze > 1) {
        e.freeze -= 3;
        if (e.freeze < 0) e.freeze = 1;
        e.e_evo_21_count += 1;
        hit_sp_do(e, 21, &b);
    }
    if (b.bu_evo_25_count > 0) e.e_evo_25_count = 1;
    if (b.bu_evo_26_count > 0) {
        e.e_evo_26_count += 10;
        // The value shrinks ever more slowly as marked hits add 10 each: with guntimesde at 0 it
        // is 100/110 after the first hit and 100/200 after the tenth.
        e.guntimespa = 100 / (e.guntimesde + e.e_evo_26_count + 100);
    }
    if (b.bu_evo_27_count > 0 && e.e_evo_27_count > 0) {
        // The stored burn bursts out under the head, wherever the bullet struck.
        const double d = capped_extra(e, e.e_evo_27_count, 0.5);
        e.hp -= d;
        ef_num* n = c_ef_num(e.x, e.y - 20 + e.digy - e.heady + 30, d, 0);
        n->cc = rgb(255, 95, 90);
        n->size = 1.2;
        e.e_evo_27_count2 += d;
        c_ef_circle(b.x, b.y, 0.3, rgb(255, 95, 90));
        SC_Sound_n(157, 1.5);
        sp_enemy_hp_reduce(e);
    }
    if (b.bu_evo_28_count > 0 && e.e_evo_28_count == 0) e.e_evo_28_count = 10;
    if (b.bu_evo_32_count > 0 && e.hp <= 0 && p) {
        // The upper end falls as evo_32_count grows and can drop below 9: a count of 20 with a
        // roll of 60 gives -201. The min and max below put the ends back in order, and at least 9
        // coins are paid.
        const double lo = 9, hi = 999 - eng::irand(99) * p->evo_32_count;
        const double R = eng::irand2(std::min(lo, hi), std::max(lo, hi));
        const double n = std::max(9.0, std::floor(R * run_difficulty() / 5));
        set_v2s(v2s_coins, get_v2s(v2s_coins) + n);
        p->evo_32_count2 += n;
        if (ef_num* g = SEF_gold(p, n)) {
            g->image_alpha = 4;
            g->image_xscale = g->image_yscale = 1.5;
        }
        SC_Sound_n(207, 1.5);
        c_ef_glow(e.x, e.y, 1, rgb(255, 215, 0));
    }
    if (b.bu_evo_35_count > 0) {
        if (e.gunid != 1) {
            e.e_evo_35_count += 1;
            // Ordinary opponents lose their gun at the first marked hit; a boss holds out until
            // its e_evo_35_max is reached.
            if (e.boss <= 0 || e.e_evo_35_count >= e.e_evo_35_max) {
                SC_Sound_n(203, 0.7);
                e.gunnum = -1;
                // Must come before sprg is replaced below, because the dropped gun is drawn with
                // the old picture.
                c_ef_qq(e, e.x, e.y, e.shotangle, 0.25, e.sprg);
                e.gunid = 1;
                e.sprg = s_qq(1);
                e.gunlen = e.sprg >= 0 ? eng::sprite_get_yoffset(static_cast<int>(e.sprg)) : 0;
                e.user_event(1);
            }
        } else {
            // With gun 1 already in hand there is nothing to knock away, so the hit raises
            // weak_time_rate instead.
            e.weak_time_rate += 1;
        }
    }
    if (b.bu_evo_38_count > 0 && head) e.e_evo_38_count += 1;
    if (b.bu_evo_48_count > 0) heart_drops(e);
    if (b.bu_evo_45_count > 0 && b.bu_evo_45_listmax >= 10) pinned_bouncer(b, e);
    // Grows by 0.3% per hit, compounding, until it reaches e_evo_53_count; the last step may end
    // slightly above it.
    if (b.bu_evo_53_count > 0 && lord_or_sin(e) && e.bbsafe < e.e_evo_53_count) e.bbsafe *= 1.003;
    if (b.bu_evo_50_count > 0) {
        // The slow shot brakes on every hit and gathers speed again in flight.
        b.rsp = 1;
        b.image_alpha = 0.7;
    }
}

// An evolved sticky bomb grows with every evolved bomb already stuck on, damped once the
// opponent has soaked up many of them.
void grow_sticky_bomb(const o_bu& b, o_bomb& m, enemy& e) {
    double n = 0;
    // Counts matching bombs everywhere, not just those on this opponent. The caller sets the new
    // bomb's ssb beforehand so that it can be counted too.
    eng::with<o_bomb>([&](o_bomb& o) {
        if (o.type == 0 && o.ssb == 1 && o.pp < 2) n += 1;
    });
    // At a stored count of 240 the divisor is 4, so 10 bombs add only 2.
    if (e.e_evo_49_count > 100) n = std::floor(n / std::floor(e.e_evo_49_count / 50));
    if (e.e_evo_49_count > 500) {
        if (e.ac_49_flag == 0) {
            e.ac_49_flag = 1;
            ac_aac(b, 203);
        }
        n = eng::irand2(1, n);
    }
    e.e_evo_49_count += n;
    m.atk_times += n;
    // Each step adds a tenth of the bomb's attack: 100 with 3 steps becomes 130.
    m.atk += std::floor(m.atk * n * 0.1);
}

}  // namespace

// A sticky shot plants a bomb on the opponent instead of hurting; a detonator arms them all
// and its own hit goes on.
bool hit_touch_kind(o_bu& b, enemy& e) {
    // True tells the caller the hit is finished; false lets the normal damage follow. The
    // detonator also clears this opponent's soaked-up count, so later bombs grow undamped again.
    if (b.type == 25) {
        arm_bombs(0);
        e.e_evo_49_count = 0;
        return false;
    }
    if (b.type != 24) return false;
    o_bomb* m = plant_bomb(b, e, b.myid, b.atk);
    m->spc = b.spc;
    m->res = b.res;
    m->res_flag = b.res_flag;
    if (b.bu_evo_49_count > 0) {
        m->ssb = 1;
        grow_sticky_bomb(b, *m, e);
    }
    // The plant is the bullet's whole hit: it clinks like a block and is used up.
    snd_play(1, SndGroup::ui);
    if (b.alive()) b.user_event(0);
    return true;
}

// The share is 7% with a minimum of 100: 5000 HP left lose 350 and 1000 lose 100, before the cap
// for lords and devils.
void hit_air_split(o_bu& b, enemy& e) {
    // It cuts a share of what the main damage left.
    if (b.type == 15 && air_shot(b))
        extra_damage(b, e, std::max(std::floor(e.hp * 0.07), 100.0), kYellow, -50, true);
}

void hit_head_kind(o_bu& b, enemy& e) {
    switch (static_cast<int>(b.type)) {
        case 4:
            if (e.ice <= 0) e.ice = 150;
            break;
        case 6:
            // Only the first dose is heard, though each head hit sets the time back to 15.
            if (e.poison <= 0) snd_play(11, SndGroup::skill);
            e.poison = 15;
            break;
        case 8: burn(e, eng::irand2(300, 600)); break;
        case 9: freeze_for(e, 120, 120); break;
        case 10:
            s_out_coin(e, 7);
            // A snum of 0 makes no damage and no number, but the coins above are spilled all the
            // same.
            extra_damage(b, e, b.snum * 50, kYellow, -50, true);
            break;
        case 14: e.blind = 120; break;
        default: break;
    }
}

// The head version at half strength: 25 per snum instead of 50, and the second spill of coins
// needs a snum above 0.
void hit_body_kind(o_bu& b, enemy& e) {
    if (b.type != 10) return;
    if (eng::irand(4) == 0) s_out_coin(e, 4);
    if (b.snum * 25 > 0) {
        s_out_coin(e, 5);
        extra_damage(b, e, b.snum * 25, kYellow, -50, true);
    }
}

void hit_every_kind(o_bu& b, enemy& e, bool head) {
    player* p = hero();
    // The roll must beat 15 times the difficulty, so at 2 it has to exceed 30 and from 7 on it
    // cannot succeed. Each success adds up to 2% of top_atk: between 1 and 10 when that is 500.
    if (p && lord_or_sin(e) && eng::irand(99) > run_difficulty() * 15 && e.e_top_atk_count < p->top_atk)
        e.e_top_atk_count += eng::irand2(1, std::max(1.0, std::floor(p->top_atk * 0.02)));
    knife_strike(b, e);
    // Each point of debuff_power_up is worth ten points of the roll, so 3 needs a roll below 30.
    if (p && e.freeze > 0 && eng::irand(99) < e.debuff_power_up * 10) s_do_supertime(*p, 120);
    if (p && p->ako_14_count3 > 0) add_ammo(std::floor(p->ako_14_count3));
    evolved_markers(b, e, head);
    // Code 123 is the rapid multi-hit bullet, kept out here so its many hits do not each trigger
    // this.
    if (own_bullet(b) && b.clone != 1 && b.hit_sp != 123) spelf_do_at(e, 61);
    s_item_do(e, 88, 0, &b);
    awake_boss(4, head ? 1 : 0);
    if (s_out_isex(14) > 0) add_ammo(3);
    if (p && s_playerBody(27) > 0) add_ammo(1);
    if (e.big_boss <= 0) s_item_do(e, 8, 0, &b);
    s_item_do(e, 36, 0, &b);
    s_item_do(e, 40, 0, &b);
    if (b.renum == 1) add_ammo(1);
    // Steps above may already have taken HP, so this tests the opponent as they left it. The other
    // branch handles one that is dead or at zero.
    if (e.die == 0 && e.hp > 0) {
        if (spelf_do_at(e, 19) == 999) {
            e.hp = 0;
            rb_do(e);
            // rb_do runs after HP is set to 0 and may change it, hence the second test before any
            // score is given.
            if (e.hp <= 0) {
                if (!own_bullet(b)) {
                    get_score(e, kill_skill);
                    if (head) get_score(e, kill_head);
                } else if (head) {
                    get_score(e, kill_head);
                    if (air_shot(b)) get_score(e, kill_air);
                }
                boss_event(e.hp, e.cc);
            }
        }
    } else {
        if (b.res_flag == -1) ako_to_suc(21, 0, 1);
        if (b.soulid > 0) ako_to_suc(34, 1, 1);
        if (s_is_useqq(global.g_gunid) == 0) ako_to_suc(35, 0, 1);
        if (b.rebound == 1) {
            ac_fc(35, 1, 200, 132, 7);
            ako_to_suc(32, 0, 1);
            system* s = eng::first<system>();
            if (s && global.g_hero == 2 && run_difficulty() > 1) {
                const double count = s->ac_flag_count.num(4) + 1;
                s->ac_flag_count.set(4, count);
                // The equality makes this fire on the count of 450 alone, not on every kill after
                // it.
                if (count == 450) ac_player(b, 0, 139, 8);
            }
        }
    }
    // Runs even when the opponent has just died, so a killing hit still spills coins or gives
    // ammunition by its kind.
    kind_hit_effects(b, e);
    if (b.type == 13) cluster_bomblets(b, e);
}

// Part 1 is a head kill with the full list of rewards, ending in its own return; any other part
// gets the short list at the end.
void hit_kill_rewards(o_bu& b, enemy& e, int part) {
    player* p = hero();
    const bool air = air_shot(b);
    if (part == 1) {
        boss_event(e.hp, e.cc);
        e.drop_up += eng::irand(10);
        e.die_way = 1;
        if (in_air(e)) {
            ac_eneny(0, 17, 1);
            ac_eneny(0, 17, 0);
        }
        ac_eneny(0, 40, 0);
        ac_eneny(0, 56, 6);
        s_item_do(e, 15, 0, &b);
        s_item_do(e, 20, 0, &b);
        s_item_do(e, 81, b.res_flag, &b);
        if (air && get_cab(36) > 0) {
            set_v2s(v2s_coins, get_v2s(v2s_coins) + get_cab(36));
            SEF_gold(p, get_cab(36));
        }
        if (air && s_out_isex(23) > 0) {
            double spilled = s_out_coin(e, 1);
            if (e.boss > 0) spilled += s_out_coin(e, 2);
            ac_fc(26, spilled, 5000, 123, 7);
        }
        // Two such head kills make one whole point in slot 34.
        if (p && global.g_gunid == 54) p->item_sp.set(34, p->item_sp.num(34) + 0.5);
        if (global.g_hero == 4 && air) {
            const double A = get_ab(7);
            // The lower end is held to A so the range stays valid: spc 2 with A 5 heals between 2
            // and 5, while spc 9 heals exactly 5.
            if (A > 0) q_pcure2(b.x, b.y, eng::irand2(std::min(b.spc, A), A));
        }
        if (b.type == 11) life_on_kill(b, true);
        if (b.type == 22) drain_on_kill(b);
        if (p && b.estar == 1) star_counter(*p, e, true);
        if (b.type == 12) power_on_kill(b, e);
        // Raised before the sign and show_name read it, so the number shown includes this kill.
        set_v2s(v2s_combo, get_v2s(v2s_combo) + 1);
        ef_num* sign = c_ef_num(e.x, e.y - 20 + e.digy - e.heady, get_v2s(v2s_combo), 2);
        (void)sign;
        s_out_coin(e, 1);
        if (air) {
            ac_eneny(0, 40, 1);
            s_out_coin(e, 3);
            quest_ck(3, 1);
            get_score(e, kill_air);
            playerskill_add(4);
            // Overrides the 1 set above for a plain head kill.
            e.die_way = 2;
            if (p && s_playerHead(26) > 0) {
                add_ef_atk(*p, 20);
                ac_fc(29, 20, 6000, 126, 7);
            }
        } else {
            playerskill_add(3);
        }
        if (!own_bullet(b)) {
            get_score(e, kill_skill);
            ako_to_suc(19, 0, 1);
        }
        quest_ck(2, 1);
        get_score(e, kill_head);
        if (global.g_guide > 0) show_name(e, get_v2s(v2s_combo));
        snd_play(1, SndGroup::kill);
        return;
    }
    if (in_air(e)) ac_eneny(0, 17, 0);
    playerskill_add(2);
    if (b.type == 11) life_on_kill(b, false);
    if (p) p->alarms[1] = 15;
    if (!own_bullet(b)) {
        get_score(e, kill_skill);
        ako_to_suc(19, 0, 1);
    }
    // Without the evolution a body kill would add nothing to the counter, so the call is skipped.
    if (p && b.estar == 1 && get_gunevo(51) > 0) star_counter(*p, e, false);
}

}  // namespace game
