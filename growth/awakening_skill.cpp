// The awakening skills of the two skill buttons, their cooldowns and outfit 5's invisibility.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/awakening.h"
#include "growth/awakening_run.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "skills/mini_games.h"

namespace game {

namespace {

void float_text(const player& p, const std::string& text) {
    if (ef_num* n = c_ef_num(p.x, p.y - 180, eng::Value{text}, 20)) {
        n->image_xscale = n->image_yscale = 0.6;
        n->image_alpha = 2;
    }
}

void burst(const player& p, int type, double count) {
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, p.x, p.y + p.digy, type, count);
}

// 1: one shot laid on the opponent, paid for with attack from the bought pool.
bool skill_shot(player& p, double L, double V) {
    enemy* e = eng::first<enemy>();
    if (!e) return false;
    const double N = L * V;
    const double attack = get_v2s(v2s_attack);
    o_bu* b = eng::instance_create<o_bu>(e->x, e->y + e->digy - 1);
    b->rsp = 0;
    b->myid = p.id();
    // Damage comes in whole hundreds. With L 5, V 4 and attack 57, N is 20 and floor(11.4) * 100
    // gives 1100.
    b->atk = b->batk = std::floor(N / 100 * attack) * 100;
    b->sp_cc_flag = 1;
    b->clone = 2;
    b->visible = false;
    b->alarms[2] = 30;
    // The shot is created one pixel above the body point, and these offsets lead from there back
    // to the opponent's own x and y.
    b->must_hit_x = e->x - b->x;
    b->must_hit_y = e->y - b->y;
    if (eng::rge(b->atk, e->hp)) b->kill = 1;
    for (int k = 0; k < 7; ++k)
        c_ef_hit(e->x + eng::irand2(-50, 50), e->y + e->digy + eng::irand2(-50, 50), 0.5, eng::make_colour_rgb(255, 255, 0));

    // The price falls as N grows and reaches zero at N 25. With N 20 and attack 57 it is
    // floor(2.85) = 2. The attack was read before payment, so the shot keeps its full strength.
    const double C = std::max(0.0, std::floor((25 - N) / 100 * attack));
    const double pool = p.p_patk.num(4);
    if (pool > 1) {
        // Payment stops at what the pool holds: 1.5 left against a price of 2 takes 1.5. The pool
        // and the attack value drop by the same amount and so stay in step. With a pool of 1 or
        // less nothing is taken and the shot still goes out.
        const double taken = pool > C ? C : pool;
        p.p_patk.set(4, pool - taken);
        set_v2s(v2s_attack, get_v2s(v2s_attack) - taken);
        if (ef_num* n = c_ef_num(p.x + 80, p.y + p.digy, eng::Value{"↓" + eng::num_to_text(taken)}, 20)) {
            n->image_xscale = n->image_yscale = 0.6;
            n->image_alpha = 2;
        }
    } else {
        float_text(p, "没有多余的力量了");
    }
    return true;
}

// 2: a heal by a share of the run's highest HP.
void skill_heal(player& p, double L, double V) {
    const system* s = eng::first<system>();
    const double top = s ? s->php_max : 0;
    const double room = top - get_v2s(v2s_hp);
    // A top of 800 with L 3 and V 5 gives 120, cut to 50 when only 50 HP are missing. The outer
    // max means at least 1 is passed on even at full HP.
    const double amount = std::max(1.0, std::min(std::floor(top * L * V / 100), room));
    q_pcure(&p, amount);
    burst(p, parts()._p_cure_t, 20 + 4 * L);
}

// 4: the aimed strike, the timing game, as strong as the opponent's kind asks. Refused
// while there is nothing to aim at or a game already runs.
bool skill_timing_game(player& p, double L) {
    const enemy* e = eng::first<enemy>();
    if (!e) return false;
    // Picks the list element for the opponent: 2 for a big boss, 1 for a boss, 0 otherwise.
    // big_boss is tested first, so an opponent with both flags gets 2.
    const double k = e->big_boss > 0 ? 2 : (e->boss > 0 ? 1 : 0);
    if (!start_timing_game(L * ak_value_at(4, 4, k))) return false;
    burst(p, parts().part_ak_skill, 100);
    return true;
}

// 5: invisibility until it is used up or broken off; the cooldown follows its length.
void skill_invisible(player& p, double L, double V, double slot) {
    p.ako_5_time = 0;
    p.ako_5_on = 1;
    p.ako_5_timemax = L * V * 60;
    // Remembers the button, so that ako_5_do starts the real cooldown on the one that was pressed.
    // The time restarts at 0 above because that cooldown is computed from it.
    p.ako_5_type = slot;
    burst(p, parts().part_ak_5, 50);
}

// 7: orbs from the hero's energy.
void skill_orbs(player& p, double L, double V) {
    // Heroes 7 and 9 get a flat 5 and spend nothing. The others spend all their energy, which must
    // be read before s_clear_energy. Energy of 7.8 counts as 7, and with L 2 and V 0.5 that makes
    // 7 orbs.
    double E = 5;
    if (global.g_hero != 7 && global.g_hero != 9) {
        const system* s = eng::first<system>();
        E = s ? std::floor(s->hero_energy.num(0)) : 0;
        s_clear_energy();
    }
    const double n = std::round(E * L * V);
    for (int k = 0; k < static_cast<int>(n); ++k)
        c_jj_orb(p.x, p.y + p.digy, 0, eng::random(360), eng::irand2(12, 22), 301);
}

// 8: the gun in hand becomes stored homing shots.
void skill_homing(player& p, double L) {
    const double V0 = ak_value_at(8, 4, 0);
    // The ammo has to be read before s_drop_qq gives up the gun. 300 rounds with L 4 and V0 50
    // store 600. The limit of 2000 holds for one use, not for the running total.
    p.ako_8_count += std::min(std::floor(get_v2s(v2s_ammo) * L * V0 / 100), 2000.0);
    s_drop_qq(p, 2);
}

// The outfit on a button: slot 0 the worn full set, slot 1 the copied set.
double button_outfit(const player& p, double slot) {
    // A head and body from different outfits give 0, which ako_skill refuses.
    if (slot == 0) return p.head_id == p.body_id ? p.body_id : 0;
    return p.item_sp.num(24);
}

}  // namespace

// Each case sets just one of secs, kills and fixed, and the group that is set decides the kind
// returned. An id outside 1..35, a fractional id or a time that comes to zero falls through to {1,
// 10}.
std::array<double, 2> get_akex_cd(double outfit, std::optional<double> n) {
    const double L = ak_run_points(outfit, 2);
    double secs = 0, kills = 0, fixed = 0;
    const bool known = outfit >= 1 && outfit <= 35 && outfit == std::floor(outfit);
    switch (known ? static_cast<int>(outfit) : 0) {
        case 1: secs = 5; break;
        case 2: kills = 5; break;
        case 3: secs = 60; break;
        case 4: fixed = 4; break;
        // Tests whether n was given, not its value. 2.5 seconds used give 12.5 seconds, or 750
        // frames, while a given 0 produces no time at all and ends at {1, 10}.
        case 5: secs = n ? 5 * *n : 5; break;
        case 6: kills = 40; break;
        case 7: case 9: case 10: case 18: case 20: secs = 10; break;
        case 8: secs = 30 - L; break;
        case 11: case 23: secs = 20; break;
        case 12: secs = 9 - 0.4 * L; break;
        case 13: case 19: case 27: secs = 60; break;
        case 14: secs = 40 - L; break;
        case 15: case 34: fixed = 3; break;
        case 16: secs = 30; break;
        case 17: kills = 30; break;
        case 21: fixed = 5; break;
        case 22: fixed = 6; break;
        case 24: case 28: case 29: secs = 1; break;
        case 25: secs = 15 - 0.5 * L; break;
        case 26: secs = 100; break;
        case 30: fixed = 7; break;
        case 31: fixed = 8; break;
        case 32: kills = 1; break;
        case 33: secs = 60 - 2 * L; break;
        case 35: secs = 50 - 2 * L; break;
        default: break;
    }
    double frames = secs * 60;
    if (const double v = spelf_do(63); v > 0) {
        // spelf_do(63) is a percentage cut. Outfit 8 with 10 points has 20 seconds, 1200 frames,
        // and a cut of 15 leaves 1020. A single kill is exempt, because flooring 0.85 would wipe
        // the cooldown out; 5 kills become 4.
        if (frames > 0) frames = std::floor((100 - v) / 100 * frames);
        if (kills > 1) kills = std::floor((100 - v) / 100 * kills);
    }
    if (frames > 0) return {frames, 0};
    if (kills > 0) return {kills, 1};
    if (fixed >= 3 && fixed <= 8) return {fixed, fixed};
    return {1, 10};
}

void ask_set_cd(double outfit, double slot, std::optional<double> kind, std::optional<double> n) {
    system* s = eng::first<system>();
    if (!s) return;
    const std::array<double, 2> cd = n ? get_akex_cd(outfit, n) : get_akex_cd(outfit);
    // Only the kind is replaced, the value still comes from the table. A kind of 0 keeps the
    // table's kind, which lets ako_5_do pass n without forcing one.
    const double k = kind && *kind > 0 ? *kind : cd[1];
    if (slot == 0) {
        s->aks_cd = cd[0];
        s->aks_cd_t = k;
    } else {
        s->aks_cd2 = cd[0];
        s->aks_cd_t2 = k;
    }
}

// Returns 1 when the skill was used and -1 when it was refused. Refusals leave before the shared
// sound and ask_set_cd at the end, so a failed press costs no cooldown. The two buttons have
// separate cooldowns.
double ako_skill(double slot) {
    system* s = eng::first<system>();
    player* hero = eng::first<player>();
    if (!s || !hero) return -1;
    player& p = *hero;
    if ((slot == 0 ? s->aks_cd : s->aks_cd2) > 0) return -1;
    const double outfit = button_outfit(p, slot);
    if (outfit <= 0 || get_is_ak(outfit) != 1) return -1;
    const double L = ak_run_points(outfit, 2);
    const double V = ak_value_at(outfit, 4);
    if (L <= 0) {
        float_text(p, "觉醒技能等级过低");
        return -1;
    }
    switch (static_cast<int>(outfit)) {
        case 1:
            if (!skill_shot(p, L, V)) return -1;
            break;
        case 2: skill_heal(p, L, V); break;
        case 3:
            p.ako_3_time = p.ako_3_max = L * V * 60;
            burst(p, parts().part_ak_3, 20);
            break;
        case 4:
            if (!skill_timing_game(p, L)) return -1;
            break;
        case 5:
            skill_invisible(p, L, V, slot);
            // Outfit 5 returns early because its real cooldown depends on how long the
            // invisibility lasts. Until then the button is held by the default 300 under kind 9,
            // and ako_5_do overwrites both.
            ask_set_cd(outfit, slot, 9);
            SC_Sound_n(286, 0.6);
            return 1;
        case 6:
            // L 3 and V 10 give 30; floor 30 at difficulty 2 adds 30 / 15 * 2 = 4, for 34 in
            // total.
            add_ef_atk(p, std::floor(L * V + get_v2s(v2s_floor) / 15 * get_v2s(v2s_difficulty)));
            burst(p, parts().part_ak_6, 20);
            break;
        case 7: skill_orbs(p, L, V); break;
        case 8: skill_homing(p, L); break;
        default: return -1;
    }
    SC_Sound_n(283, 1.2);
    ask_set_cd(outfit, slot);
    return 1;
}

void ako_5_do() {
    player* p = eng::first<player>();
    if (!p || p->ako_5_on <= 0) return;
    burst(*p, parts().part_ak_5, 10);
    p->ako_5_on = 0;
    SC_Sound_n(286, 1.2);
    ask_set_cd(5, p->ako_5_type, 0, p->ako_5_time / 60);
}

}  // namespace game
