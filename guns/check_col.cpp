// The hit resolver of the hero's side: one bullet at one point of its flight.
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/particle_catalogue.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "effects/screen_fx.h"
#include "enemies/statuses.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/rebirth.h"
#include "guns/boss_guards.h"
#include "guns/fire.h"
#include "guns/hit_kinds.h"
#include "guns/lord_shots.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/jump.h"

namespace game {


namespace {

using eng::kPi;
constexpr double kWhite = 0xFFFFFF;
constexpr double kYellow = 0x00FFFF;   // (255, 255, 0)
// Colours hold blue in the high byte and red in the low one, so 0x40A0FF is red 255, green 160,
// blue 64.
constexpr double kOrange = 0x40A0FF;   // (255, 160, 64)

void block_sound() { snd_play(1, SndGroup::ui); }
void small_ring(const o_bu& b) { c_ef_blured(b.x, b.y, 0.01, kWhite); }

// The bullet's hit-used event, only while it is still in play.
void spend(o_bu& b) {
    if (b.alive()) b.user_event(0);
}

// Expects e to be the opponent that place_meeting can find. A bullet with pp 0 touches nothing,
// not even through the wider cluster box.
bool touches(o_bu& b, enemy& e) {
    if (b.pp == 0) return false;
    if (eng::world().place_meeting<enemy>(b, b.x, b.y)) return true;
    // Cluster bullets also touch an opponent that comes within 50 px of their centre.
    return b.type == 13 &&
           eng::world().collision_rectangle<enemy>(b.x - 50, b.y - 50, b.x + 50, b.y + 50) == &e;
}

// ---- blocks ---------------------------------------------------------------------------------

// A per-run badge counter of the run controller starts again.
void ac_counter_zero(std::size_t slot) {
    system* s = eng::first<system>();
    if (!s) return;
    s->ac_flag_count.set(slot, 0);
}

// Tries the opponent's defences in a fixed order. R raises the roll that several of them must
// beat, so a larger R lets more bullets through, while weak switches off only the first reflect.
bool blocks(o_bu& b, enemy& e, bool weak) {
    const double R = s_item_do(b, 73, 1);
    bool blocked = false;
    auto block = [&](bool sound) {
        if (sound) block_sound();
        spend(b);
        small_ring(b);
        blocked = true;
    };
    // Asked again before each rule, because an earlier one may have spent the bullet and ended it.
    auto live = [&] { return b.alive(); };
    // A reflect ends a rapid multi-hit bullet outright rather than pausing it between hits.
    auto reflect = [&] {
        s_boss_skill(b, 43);
        if (b.hit_sp == 123) b.atk_times = 0;
        block(false);
    };

    if (live() && boss_is(43) && eng::irand(99) > 74 && !weak) reflect();
    if (live() && !blocked && e.reflect_skill2 > 100 && e.reflect_skill > 0) {
        e.reflect_skill -= 1;
        // The last charge also clears reflect_skill2, which closes the gate tested above until
        // something raises it past 100 again.
        if (e.reflect_skill <= 0) e.reflect_skill2 = 0;
        reflect();
    }
    if (live() && !blocked && awake_boss(10, 40) > 0 && b.bu_head_shot != 1 && e.y - b.y <= e.body) {
        SC_Sound_n(13, 2 + eng::cosmetic_rng().random(0.5));
        block(false);
    }
    if (live() && !blocked && boss_is(44) && eng::irand(99) > 50 + R) {
        ac_eneny(0, 44, 0);
        block(true);
        ac_counter_zero(15);
    }
    // With 60 points and R 20 a roll below 40 blocks. Each block costs 5 points, so the next one
    // needs a roll below 35.
    if (live() && !blocked && e.defence_point > eng::irand(99) + R) {
        e.defence_point -= 5;
        block(true);
    }
    if (live() && !blocked && e.se_skill_block > eng::irand(99) + R) {
        block(true);
        ac_counter_zero(15);
    }
    // The bullet-time-only trait: at full speed a loaded, free opponent shrugs off every shot.
    if (live() && boss_is(30) && global.GAME_SPEED == 1 && e.gunnum > 0 && e.freeze <= 0 &&
        e.lock_all == 0 && e.debuff_elec <= 0) {
        ac_eneny(0, 30, 0);
        ac_eneny(0, 30, 0, 7);
        block(true);
    }
    if (live() && !blocked && e.immune_time > 0) {
        // Counted down here by bullets swallowed, one for each.
        e.immune_time -= 1;
        q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts().p_bonus_maoqiu, 6);
        SC_Sound_n(27, 5);
        block(false);
    }
    if (live() && !blocked && e.boss_wudi > 0) block(true);
    return blocked;
}

// Touch reactions for a bullet still in play, blocked or not; true when they block.
bool touch_reactions(o_bu& b, enemy& e) {
    bool blocked = false;
    if (b.alive() && hit_touch_kind(b, e)) blocked = true;
    if (b.alive() && lord_touched(e, b)) blocked = true;
    return blocked;
}

// ---- the landed hit ------------------------------------------------------------------------------

// Ammunition worn as armour: a head hit rolls the damage down, a body hit is swallowed.
double armour(enemy& e, double D, bool head) {
    // Works only above 10 rounds. A body hit costs at most 10, so 11 rounds still leave 1; a head
    // hit at 300 rounds may cost up to 15.
    if (!(e.gunnum_offset > 0 && e.gunnum > 10)) return D;
    double max_loss = head ? std::max(std::floor(e.gunnum * 0.05), 10.0) : 10;
    e.gunnum -= eng::irand2(1, max_loss);
    SC_Sound_n(6, 3);
    return head ? eng::irand2(1, std::max(1.0, D)) : 0;
}

double cap_rules(const o_bu& b, const enemy& e, double D, bool weak) {
    // A weak opponent skips every cap below. With weak_time 2, 100 damage becomes 140.
    if (weak) return D + std::floor(D * e.weak_time * 0.2);
    if (e.big_boss > 0) {
        // The cap comes before the res_flag cut, so 500 damage under a cap of 300 with res_flag 0
        // ends at 30. The floor of 1 means that even a body hit swallowed by armour costs a big
        // boss 1 HP, unless it is weak.
        D = std::max(1.0, std::min(D, bbsafe_get(e)));
        if (b.res_flag == -1) {
            double a21 = ako_symbol(21, 1);
            D = a21 > 0 ? std::max(1.0, std::floor(D * a21 / 100)) : 1;
        } else if (b.res_flag == 0) {
            D = std::max(1.0, std::floor(D * 0.1));
        }
        return std::max(D, 1.0);
    }
    if (e.is_sin > 0) D = std::min(D, bbsafe_get(e));
    return D;
}

// Each bonus works on the running total, so they multiply and their order matters. With atk 100,
// def_point 1 and no item or outfit bonus, a head hit is 200, spc adds 50, and type 3 adds 375 for
// 625. The cap comes last, so no bonus can pass it.
double head_damage(o_bu& b, enemy& e, bool weak) {
    double D = armour(e, b.atk, true);
    D = std::floor(D * e.def_point);
    D *= 2;
    D += std::floor(D * s_item_do(b, 7));
    if (b.spc > 0) {
        D += std::floor(D / 4);
        if (s_out_isex(12) > 0) D += D;
        D += std::floor(D * get_cab(25) / 100);
        player* p = eng::first<player>();
        if (p && p->ako_12_count > 0) D += std::floor(D * p->ako_12_count / 100);
        c_ef_num(e.x, e.y - 150 + e.digy - e.heady, 0, 3);
    }
    if (b.type == 3) D += std::floor(D * 1.5);
    return cap_rules(b, e, D, weak);
}

double body_damage(o_bu& b, enemy& e, bool weak) {
    double D = armour(e, b.atk, false);
    D = std::floor(D * e.def_point);
    return cap_rules(b, e, D, weak);
}

void damage_number(o_bu& b, enemy& e, double D, bool head, bool weak) {
    ef_num* n = c_ef_num(b.x, b.y, D, head && b.spc > 0 ? 4 : 0);
    if (b.bu_evo_49_count > 0) {
        n->COL_FLAG = 1;
        n->COL_size = 30;
    } else if (head) {
        c_ef_flash(-1, 1);
        c_ef_hit(b.x, b.y, eng::cosmetic_rng().random_range(0.1, 0.5), e.cc);
    } else {
        c_ef_hit(b.x, b.y, eng::cosmetic_rng().random_range(0.01, 0.2), e.cc);
    }
    s_res_hit(e, b, n);
    // Placed after s_res_hit so that the weak look has the last word on the number's type and
    // colour.
    if (weak) {
        n->type = 4;
        n->cc = kOrange;
    }
}

// Gun 42's lock line: near the moving lock height the hit lands twice. Returns the D the
// ordinary loss of a head hit then uses.
double lock_line(o_bu& b, enemy& e, double D, bool head) {
    // The returned D matters only to the head branch, which subtracts it again; the body branch
    // has already taken its loss and ignores it. With 4 stacks and D 100, a head hit costs 200
    // twice and a body hit 100 plus 200.
    if (global.g_gunid != 42 || std::fabs(b.y - e.lock_y) > 25) return D;
    player* p = eng::first<player>();
    if (b.bu_evo_42_count > 0 && p && p->supertime > 0 && e.e_evo_42_count < 5) {
        e.e_evo_42_count += 1;
        SC_Sound_n(29, 1.5);
        q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_death_t, 100);
    }
    double stacks = e.e_evo_42_count;
    if (stacks > 0) {
        // Half of D per stack: a single stack halves this strike, two leave it as it was, and the
        // limit of five gives 2.5 times D.
        D = std::floor(D * stacks * 0.5);
        if (head && e.big_boss > 0) {
            if (p && p->supertime > 0)
                e.gunnum = e.gunnum <= stacks ? 0 : e.gunnum - eng::irand(stacks);
        } else {
            // Leaves at least 1 round; only a head hit on a big boss during supertime can empty
            // the gun here.
            e.gunnum = e.gunnum <= stacks ? 1 : e.gunnum - stacks;
        }
    }
    e.hp -= D;
    ef_num* n = c_ef_num(b.x, b.y - 50, D, 0);
    n->cc = head ? kYellow : 0x5A5FFF;
    return D;
}

void second_life(enemy& e) {
    if (e.big_boss != 0 || e.hp > 0) return;
    if (eng::irand(99) < e.se_skill_reborn) {
        // With hpmax 200 the opponent comes back with 1 to about 101 HP. rb_do below gets its turn
        // only if this roll failed.
        e.hp = std::floor(e.hpmax * eng::random(0.5)) + 1;
        if (e.boss > 0) boss_event(e.hp, e.cc);
        SEF_cure(&e, 0);
    }
    if (e.hp <= 0) rb_do(e);
}

void blood(const o_bu& b, const enemy& e, double n, double scale, double lo, double hi) {
    auto& rng = eng::cosmetic_rng();
    for (int i = 0; i < static_cast<int>(n); ++i)
        c_ef_blood(b.x, b.y, scale, rng.random_range(lo, hi),
                       180 + b.direction + rng.random_range(-50, 20), e.cc);
}

void landed_hit(o_bu& b, enemy& e) {
    lord_hit(e);
    for (double t : {29, 34, 41, 53, 52})
        if (boss_is(t)) s_boss_skill(e, t);
    e.dis = 3;
    const bool weak = boss_is_weak(e) > 0;
    player* p = eng::first<player>();
    if (e.boss_pp == 99 && p) s_do_supertime(*p);

    const bool in_air = e.y < e.local_y - 5;
    // Screen y grows downward, so a hit more than e.body above e.y is a head hit. With e.y 400 and
    // body 60, a bullet at 330 strikes the head and one at 350 the body.
    const bool head = e.y - b.y > e.body || e.must_head_shot == 1 || b.bu_head_shot == 1;
    if (head) {
        s_item_do(e, 97);
        ac_eneny(0, 8, 0);
        if (in_air) ac_eneny(0, 7, 0, 7);
        s_item_do(e, 23);
        if (b.type == 23) hit_devil_reward(e);
        if (boss_is(27)) s_boss_skill(e, 27);
        double D = head_damage(b, e, weak);
        damage_number(b, e, D, true, weak);
        D = lock_line(b, e, D, true);
        e.hp -= D;
        if (e.boss > 0 && e.crazy_pp == 0 && e.hpmax > 0) {
            double r = eng::random(5);
            // The gain follows the share of hpmax lost, up to 20 a hit and 100 in all. At
            // difficulty 3 with r 2, a hit for 5 % of hpmax adds 20; at difficulty 1 nothing is
            // added.
            e.crazy_time += std::min(r * (run_difficulty() - 1) * D / e.hpmax * 100, 20.0);
            e.crazy_time = std::min(e.crazy_time, 100.0);
        }
        hit_air_split(b, e);
        blood(b, e, 2 * b.bln, 0.15, 13, 43);
        hit_head_kind(b, e);
        second_life(e);
        // Tested after second_life, so an opponent that has just come back gives no kill rewards.
        if (e.hp <= 0) hit_kill_rewards(b, e, 1);
        else c_ef_num(e.x, e.y - 20 + e.digy - e.heady, 0, 1);
    } else {
        ac_eneny(0, 27, 0);
        ac_eneny(0, 8, 1);
        double D = body_damage(b, e, weak);
        e.hp -= D;
        damage_number(b, e, D, false, weak);
        lock_line(b, e, D, false);
        blood(b, e, b.bln, 0.1, 3, 18);
        hit_body_kind(b, e);
        second_life(e);
        if (e.hp <= 0) hit_kill_rewards(b, e, 0);
    }
    hit_every_kind(b, e, head);
    b.turn = -2;
    // Spent only after the hit kinds have read the bullet, since this event may end it.
    spend(b);
    if (e.boss > 0) {
        boss_event(e.hp, e.cc);
        ac_eneny(0, 2, 0);
        ac_eneny(0, 12, 0);
        ac_eneny(0, 22, 0);
        ac_eneny(0, 9, 0, 7);
        ac_eneny(0, 76, 1);
        if (in_air) ac_eneny(0, 7, 0);
    }
}

void opponent_stage(o_bu& b) {
    // The trait bosses' shields and guards stand between the bullet and the body.
    if (trait_guards_take(b)) return;
    enemy* e = eng::first<enemy>();
    if (!e) return;
    // Cleared before the test below, so an electric bullet gets through wudi, and this happens
    // even when it then misses.
    if (b.elec_bu > 0) e->wudi = 0;
    if (!(e->hp > 0 && e->wudi <= 0)) return;
    if (!touches(b, *e)) return;
    const bool weak = boss_is_weak(*e) > 0;
    bool blocked = blocks(b, *e, weak);
    // Called whatever blocks returned, so a blocked bullet that is still in play sets off its
    // touch reactions too.
    if (touch_reactions(b, *e)) blocked = true;
    if (!blocked) landed_hit(b, *e);
}

}  // namespace

void check_col(o_bu& self) {
    // A bullet waiting between two of its hits strikes nothing, weak points and cut stages
    // included.
    if (self.atk_atime > 0) return;
    if (self.bu_evo_49_count > 0 && eng::fps() < 30) return;
    // Weak points take the bullet before the body behind them.
    weak_points_hit(self);
    // Each stage may use up the bullet, so alive is checked before the next one reads it.
    if (!self.alive()) return;
    opponent_stage(self);
    if (!self.alive()) return;
    cut_stages(self);
}

}  // namespace game
