/*
 * Changes the run's HP and works out what follows from it. s_add_ghp writes the new HP first, then
 * runs its answers in a fixed order: the opponent's share, payment in ammunition, then the gains
 * from what is left unpaid. Paying in full with ammunition returns early and skips those gains.
 * Cures go through heal_given, which adds the HP at once, so its callers only show the result. HP,
 * ammunition, coins and attack live in the run values, so each step reads what the one before it
 * wrote.
 */
#include "player/hp.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/obj_heart.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }

double bhp_max() {
    system* s = eng::first<system>();
    return s ? s->bhp_max : 6;
}

// The opponent shares part of the hero's loss (pet hook 38).
void share_loss(double loss) {
    enemy* e = eng::first<enemy>();
    if (!e) return;
    const double p = spelf_do(38);
    if (p <= 0 || e->boss_wudi > 0 || e->hp <= 0) return;
    const double together = e->elf_together;
    // elf_together2 keeps the HP at the last shared loss; only HP below it shares again, so losing
    // healed HP a second time does nothing to the opponent. This relies on s_add_ghp having
    // written the new HP already.
    if (get_v2s(v2s_hp) >= e->elf_together2 || together <= 0) return;
    const double m = e->big_boss > 0 ? 0.5 - 0.08 * e->big_boss_BH : 0.5;
    // A loss of 20 with together at 100 and p at 50 gives 0.1, so an opponent of 1000 HP takes
    // 100. m caps the share at half, less 0.08 per big_boss_BH for a lord.
    const double share = std::min(m, loss / together * p / 100);
    double dmg = std::max(1.0, fl(share * e->hpmax));
    if (e->big_boss <= 0) dmg += get_v2s(v2s_attack);
    e->hp -= dmg;
    q_ppc(parts()._p_OBJ, e->x, e->y + e->digy, parts()._p_spelf_38, 12);
    if (ef_num* n = c_ef_num(e->x, e->y + e->digy, dmg, 0)) n->image_blend = eng::make_colour_rgb(247, 115, 255);
    snd_play(0, SndGroup::impact);
    e->elf_together2 = get_v2s(v2s_hp);
    sp_enemy_hp_reduce(*e);
}

void orbs(player& hero, double n, double life) {
    for (int i = 0; i < static_cast<int>(n); ++i) c_jj_orb(hero.x, hero.y + hero.digy, 0, irand(359), irand2(9, 13), life);
}

void attack_gain(player& hero, double g) {
    hero.p_patk.set(4, hero.p_patk.num(4) + g);
    s_add_atk(g);
    SEF_atk(&hero, g);
    hero.item_sp.set(8, hero.item_sp.num(8) + g);
    ac_fc(34, g, 10000, 131, 7);
}

// What a cure gives, added to the run's HP at once: the elf-84 bonus while it still fits under
// the cap, then the map's heal factor, at least 1.
double heal_given(const player* p, double h) {
    const double e = spelf_do(84);
    if (e > 0) {
        // h = 10 and e = 50 give a bonus of 5. At 80 of 100 HP the sum is 95 and the bonus counts;
        // at 85 it is 100, which is not below the cap, so the bonus is dropped whole.
        const double bonus = fl(h * e / 100);
        if (bonus + h + get_v2s(v2s_hp) < bhp_max()) h += bonus;
    }
    const double f = p && p->s_map_v.size() > 4 ? p->s_map_v.num(4) : 1;
    h = std::max(fl(h * f), 1.0);
    set_v2s(v2s_hp, get_v2s(v2s_hp) + h);
    return h;
}

}  // namespace

void s_add_atk(double n) { set_v2s(v2s_attack, get_v2s(v2s_attack) + n); }

double player_debuff() {
    if (spelf_do(79) > 0) return 0;
    if (ako_symbol(32, 1) > irand(99)) return 0;
    return 1;
}

void s_add_ghp(double delta) {
    const double L0 = std::fabs(delta), H0 = get_v2s(v2s_hp);
    set_v2s(v2s_hp, H0 + delta);
    player* hero = eng::first<player>();
    if (!hero) return;
    player& p = *hero;
    if (delta < 0) {
        spelf_do(12);
        if (const double v = spelf_do(49); v > 0) {
            const double n = eng::irand2(1, std::min(L0, v));
            for (int k = 0; k < static_cast<int>(n); ++k) eng::instance_create<obj_heart>(p.x, p.y + p.digy);
        }
        share_loss(L0);
        if (system* s = eng::first<system>()) {
            // H0 is the HP before the hit. At half HP the second term of t is 0.2 * 800 = 160; at
            // 30% or less it is 5, from 80% up 400. item_sp[25] is only lowered to t, not raised.
            const double ratio = std::clamp(H0 / std::max(s->bhp_max, 1.0), 0.3, 0.8);
            const double t = s->sys_player_value.num(2) * 5 + std::max((ratio - 0.3) * 800, 5.0);
            if (p.item_sp.num(25) > t) p.item_sp.set(25, t);
        }
    }
    // Ammunition may pay the loss back.
    double ammo = get_v2s(v2s_ammo);
    if (ako_symbol(27) > irand(99) && ammo > L0) {
        set_v2s(v2s_ammo, ammo - L0);
        set_v2s(v2s_hp, get_v2s(v2s_hp) + L0);
        snd_play(1, SndGroup::ui);
        return;
    }
    double L = L0;
    if (s_out_isex(27) == 1 && ammo > 1) {
        double cost = L0 * 3;
        if (p.boss_time == 1) cost += std::max(fl(ammo * irand2(2, 4) / 100), 30.0);
        if (ammo > cost) {
            set_v2s(v2s_ammo, std::max(ammo - cost, 1.0));
            set_v2s(v2s_hp, get_v2s(v2s_hp) + L0);
            ac_fc(30, cost, 30000, 127, 7);
            return;
        }
        // Too little to pay in full: ammunition goes down to 1 and every 3 spent give back 1 HP.
        // Outside boss time, a loss of 10 with 16 ammunition returns 5, and L = 5 goes on to the
        // gains.
        const double part = fl((ammo - 1) / 3);
        ac_fc(30, ammo, 30000, 127, 7);
        set_v2s(v2s_hp, get_v2s(v2s_hp) + part);
        L = L0 - part;
        set_v2s(v2s_ammo, 1);
    }
    if (L <= 0) return;

    // Wolf gains, within the floor's allowance.
    if (p.item_sp.num(8) < p.item_sp.num(9)) {
        // The loss, capped by what the allowance has left: with 90 of 100 used, a loss of 30 gives
        // W = 10. The cure books W, an attack gain books 2 * W inside attack_gain.
        const double W = std::min(L, p.item_sp.num(9) - p.item_sp.num(8));
        bool any = false;
        if (s_out_isex(31) == 1) {
            if (irand(99) > 80) {
                q_pcure(&p, 2 * W);
                p.item_sp.set(8, p.item_sp.num(8) + W);
                any = true;
            }
            if (irand(99) < 50) attack_gain(p, 2 * W), any = true;
        }
        if (s_playerHead(31) == 1 && irand(99) < 50) attack_gain(p, 2 * W), any = true;
        if (s_playerBody(31) == 1 && irand(99) < 50) attack_gain(p, 2 * W), any = true;
        if (any) snd_play(3, SndGroup::skill);
    }
    bool angel_set = false;
    if (s_out_isex(29) == 1) {
        // The roll goes up to the loss, at most 100. A roll of 40 with get_cab(42) at 100 gives 30
        // + 100 = 130; a roll of 0 leaves 30.
        const double t = 30 + fl(5 * irand(std::min(L, 100.0)) * 100 / (100 + get_cab(42)));
        p.angel.set(0, t);
        p.angel.set(1, -L);
        p.angel.set(2, t);
        angel_set = true;
    }
    if (s_playerBody(26) == 1 && p.item_sp.num(8) < p.item_sp.num(9)) {
        p.item_sp.set(8, p.item_sp.num(8) + 2 * L);
        if (irand(99) < 50 && get_v2s(v2s_ammo) > 0) {
            set_v2s(v2s_ammo, get_v2s(v2s_ammo) + 5 * L);
            SEF_gnum(&p, 5 * L);
        }
        if (irand(99) < 50) {
            set_v2s(v2s_coins, get_v2s(v2s_coins) + 5 * L);
            SEF_gold(&p, 5 * L);
        }
    }
    if (s_out_isex(26) == 1) orbs(p, irand2(2, 5), 602);
    if (get_cab(39) > irand(99)) orbs(p, irand2(1, 4), 301);
    if (global.g_hero == 2 && p.item_sp.num(16) >= 8 && !angel_set && irand(99) > 75) q_pcure(&p, L);
}

void q_pcure(eng::Instance* target, double amount) {
    // Written this way round so that NaN stops here along with zero and negatives. A fraction
    // passes: 0.5 is floored to 0 and heal_given raises it to 1.
    if (!(amount > 0)) return;
    player* p = eng::first<player>();
    const double h = heal_given(p, fl(amount));
    eng::Instance* at = target ? target : p;
    if (at) SEF_cure(at, h);
}

void q_pcure2(double x, double y, double amount) {
    if (!(amount > 0)) return;
    player* p = eng::first<player>();
    const double h = heal_given(p, amount);
    if (p) {
        // The orb carries the heal and shows it on arrival, as a heal token does.
        if (auto* orb = ef_tp(x, y, p, 1, eng::make_colour_rgb(233, 106, 149))) orb->num = h;
    }
}

}  // namespace game
