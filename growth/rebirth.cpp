/*
 * Computes the samsara numbers and revives an opponent whose HP has run out. rb_do decides whether
 * a revival takes place, and samsara_revival then runs its steps in a fixed order: HP is refilled
 * early, so that later steps can announce it, burn part of it away or set it back to 0. The number
 * of revivals left is held by both the enemy and the run controller, and rbtimes_set keeps the two
 * equal.
 */
#include "growth/evolution.h"
#include "core/pet_hooks.h"
#include "growth/rebirth.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "bosses/sin_bosses.h"
#include "core/boss_awakenings.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "guns/bombs.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/jump.h"
#include "core/run_log.h"

namespace game {

double IS_RB_OPEN() { return SC_INI_R("game_db", "g_guide_r", 0) >= 6 ? 1 : 0; }

}  // namespace game

namespace game {

double rbstar_cost(double difficulty, double level) {
    static constexpr double per_level[] = {10, 15, 25, 40, 70};
    // The whole-number test keeps 2.5 from being read as difficulty 2. At difficulty 3, level 4
    // gives 4 x 25 = 100.
    if (difficulty < 1 || difficulty > 5 || difficulty != static_cast<int>(difficulty)) return 0;
    return level * per_level[static_cast<int>(difficulty) - 1];
}

double RBSKILL_do(double kind, std::optional<double> v) {
    // The opponent is simply the first enemy in the world, not one passed in by the caller.
    const enemy* e = eng::first<enemy>();
    const double R = e ? e->RBLV : 0;
    if (R <= 0) return 0;
    switch (static_cast<int>(kind)) {
        case 1: return std::floor(R * e->atk_base * 2);
        case 2: return std::floor(v.value_or(0) * R * 0.3);
        case 3: return R;
        case 4: return R * 0.01 * e->gnns;
        case 6: return R * 0.3;
        case 7: return R * 20;
        default: return 0;
    }
}

namespace {

bool holds_awakening(const enemy& e, double t) {
    // A negative count is raised to 0 before the cast, as it would otherwise become a huge loop
    // limit.
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(0.0, e.aboss_num)); ++k)
        if (e.aboss.num(k) == t) return true;
    return false;
}

void hero_side_of_revival(enemy& e) {
    e.e_evo_40_cc += 1;
    // Uses the counter just raised: on floor 230, at the second revival, this is 1 + 2 + 2 = 5.
    e.e_evo_40_count = 1 + std::floor(get_v2s(v2s_floor) / 100) + e.e_evo_40_cc;
    e.e_evo_40_re = 0;
    e.e_evo_48_count = 0;
    player* p = eng::first<player>();
    if (!p) return;
    evo_45_reset(*p);
    p->evo_56_count = std::min(p->evo_56_count + eng::irand2(1, 10), p->evo_56_count2);
    // Skipped while supertime is still running, so a revival does not restart or lengthen it.
    if (p->supertime <= 0) {
        global.GAME_SPEED = 0.05;
        p->supertime = p->supertimeMAX = 60;
    }
    c_soul();
}

void marks_of_revival(enemy& e) {
    // The refill comes first because the poison mark below replaces it: hpmax 1000 ends at 950.
    e.hp = std::floor(e.hpmax);
    if (e.poison > 0 && e.e_evo_25_count == 1) {
        e.hp = std::floor(e.hpmax * 0.95);
        SC_Sound_n(211, 1);
    }
    if (e.blind > 0 && e.e_evo_38_count > 1) {
        // The bonus grows by 3 per revival, and angle_area is rebuilt from the total rather than
        // increased.
        e.e_evo_38_count2 += 3;
        e.angle_area = 5 + get_cab(7) / 2 + e.e_evo_38_count2;
    }
    if (e.e_evo_21_on > 0) {
        if (player* p = eng::first<player>()) p->evo_21_count += 1;
    }
    if (e.ice > 0 && e.e_evo_28_count > 0) {
        e.e_evo_28_count += 10;
        q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_evo_28, 20);
    }
}

void gun_look(enemy& e) {
    e.sprg = s_qq(static_cast<int>(e.gunid));
    // Without a sprite the length is 0, and no offset is asked for.
    e.gunlen = e.sprg >= 0 ? eng::sprite_get_yoffset(static_cast<int>(e.sprg)) : 0;
}

void rearm(enemy& e) {
    // Opponents with is_sin set go back to gun 1 with a full load and skip the partial refill.
    if (e.is_sin > 0) {
        e.gunid = 1;
        gun_look(e);
        e.gunnum = e.gunnum_max;
        return;
    }
    // With gunnum_max 30 a fifth is 6: 10 left becomes 16, and 28 left stops at 30. An empty gun
    // gets its 6 only on a lucky roll, and then its gun is set up again.
    const double fifth = std::floor(e.gunnum_max * 0.2);
    if (e.gunnum > 0) {
        e.gunnum = std::min(e.gunnum + fifth, e.gunnum_max);
    } else if (eng::irand(4) == 1) {
        c_ef_num(e.x, e.y + e.digy - 100, eng::Value("武器再生"), 0);
        e.gunnum = fifth;
        s_boss_set_qqid(e);
        // gun_look reads gunid, so it has to follow s_boss_set_qqid.
        gun_look(e);
        s_set_qq_atr(e, e.gunid);
        s_boss_set_qqtimesp(e);
        q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_gstar, 20);
    }
}

// Change RBTIMES through here: it stops at 0 and copies the result to the run controller.
void rbtimes_set(enemy& e, double v) {
    e.RBTIMES = std::max(0.0, v);
    if (system* s = eng::first<system>()) s->RBTIMES = e.RBTIMES;
}

// Evolved sticky bombs already set off may be shaken loose by the revival.
void shake_off_bombs(const enemy& e) {
    eng::with<o_bomb>([&](o_bomb& b) {
        if (b.type != 0 || b.pp != 2 || b.ssb != 1) return;
        // Each awakening widens the first roll, so a much awakened opponent sheds bombs more
        // often. Each bomb rolls for itself.
        if (eng::irand(e.aboss_num) + 5 > eng::irand(99)) {
            c_ef_blured(b.x, b.y, 0.01, 0xFFFFFF);
            eng::instance_destroy(b);
        }
    });
}

void burn_after_revival(enemy& e) {
    if (e.e_evo_27_count2 <= 0) return;
    // The damage is anywhere from 1 to the stored amount, which then shrinks by a tenth: 100
    // becomes 90. It comes off the refilled HP.
    const double d = eng::irand2(1, e.e_evo_27_count2);
    e.hp -= d;
    if (ef_num* n = c_ef_num(e.x, e.y + e.digy - 60, eng::Value(d), 0)) n->cc = eng::make_colour_rgb(255, 95, 90);
    e.e_evo_27_count2 = std::floor(e.e_evo_27_count2 * 0.9);
    // Awakening 49 spares this second counter its loss of a fifth.
    if (!holds_awakening(e, 49)) e.e_evo_27_count = std::floor(e.e_evo_27_count * 0.8);
    c_ef_circle(e.x, e.y + e.digy, 1, eng::make_colour_rgb(255, 95, 90));
    SC_Sound_n(10, 1);
    sp_enemy_hp_reduce(e);
}

void awakening_upkeep(enemy& e) {
    if (system* s = eng::first<system>()) {
        if (s->aks_cd_t == 4) s->aks_cd = 0;
        if (s->aks_cd_t2 == 4) s->aks_cd2 = 0;
    }
    ako_ex(5);
    ako_ex(7);
    const double cut = ako_symbol(28);
    if (cut > 0) {
        // Only whole revivals are taken away: a cut of 2.7 removes 2.
        rbtimes_set(e, e.RBTIMES - std::floor(cut));
        q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts().part_ak_28, 30);
        SC_Sound_n(294, 0.8);
        SC_Sound_n(29, 1.3);
    }
}

// Hero 12 can cut the cycle once it has watched enough revivals of this enemy.
void cut_the_cycle(enemy& e) {
    const double talent = get_ab(6);
    if (global.g_hero != 12 || talent <= 0) return;
    // The threshold grows with the level, 100 at level 5, and is tested before this revival's own
    // share of at least 20 is added.
    if (e.rb_kill >= 20 * get_v2s(v2s_rblv)) {
        rbtimes_set(e, 0);
        // Undoes the refill, so the caller of rb_do finds HP at 0 and settles the kill.
        e.hp = 0;
        sp_enemy_hp_reduce(e);
        SC_Sound_n(29, 0.6);
        SC_Sound_n(294, 1.2);
        c_ef_hit(e.x, e.y + e.digy, 1, eng::make_colour_rgb(255, 27, 125));
        const double a = eng::irand(359);
        q_ppc_line(e.x - eng::dcos(a) * 300, e.y + e.digy + eng::dsin(a) * 300, e.x + eng::dcos(a) * 300,
                   e.y + e.digy - eng::dsin(a) * 300, parts()._p_skill_12_1, 99);
        SDM("斩断轮回");
    }
    e.rb_kill += eng::irand(talent) + 20;
}

void samsara_revival(enemy& e) {
    hero_side_of_revival(e);
    spelf_do(64);
    marks_of_revival(e);
    rearm(e);
    // Reads the refilled HP, so marks_of_revival must have run.
    boss_event(e.hp, e.cc);
    SC_Sound_n(133, 1);
    if (auto* ring = c_ef_blured(e.x, e.y + e.digy, 0.05, e.cc)) ring->image_alpha = 0.4;
    q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts().p_bonus_plume, 20);
    e.wudi = 5;
    rbtimes_set(e, e.RBTIMES - 1);
    awake_boss_give(e);
    if (e.is_sin == 0) {
        // The first awakening restarts the fight clock of the bosses timed by their badge.
        if (e.aboss_num == 1 && (e.boss == 12 || e.boss == 22 || e.boss == 25) && get_ac(e.boss) == 7) e.p_btime = 0;
        ac_title_set(e.boss, 1);
    }
    shake_off_bombs(e);
    burn_after_revival(e);
    awakening_upkeep(e);
    if (e.is_sin > 0) sin_revive(e);
    // Stays last, so that no other step of the revival works on an opponent whose HP was just put
    // back to 0.
    cut_the_cycle(e);
}

}  // namespace

void rb_do(enemy& self) {
    awake_boss(kAwakeDown);
    // A revival needs a boss that is not a big_boss, has revivals left and does not carry
    // die_skip. The awakening call above and the treasures below run in either case.
    if (self.big_boss <= 0 && self.boss > 0 && self.RBTIMES > 0 && self.die_skip == 0) samsara_revival(self);
    // Revived or not, the killing blow's treasures answer.
    s_item_do(self, 78);
    s_item_do(self, 79);
}

}  // namespace game
