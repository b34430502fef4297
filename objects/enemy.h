#pragma once
// The opponent of a floor: exactly one while a run is in its duel phase. A plain soldier, a
// trait boss, a devil or a lord; its Create decides everything from the run state, so nobody
// sets its fields from outside (a lord's creator runs the lord set-up right after Create).
//
// Its life in frames: Create -> alarm 6 (floor bookkeeping, run snapshot) -> alarm 7
// (visible) -> walk-in with pp 0 -> user event 4 or 5 (pp 1) -> reload and fire every fighting
// frame -> at 0 HP the death (die 1) -> user event 0 once (pay-out) -> fly-off -> pp 2, the
// hero's climb, destroyed.
//
// Every field is registered: the run snapshot keeps the whole record.
#include "engine/world/instance.h"
#include "objects/restore_limits.h"

namespace game {

struct enemy : eng::Object<enemy> {
    FIELDS(enemy,
        // ---- identity and kind ----
        (double, boss, 0)             // 0 soldier, 1-50 trait, 51-57 devil (50 + is_sin), lords
        (double, boss2, 0)            // second trait 1-50 at difficulty 4-5, 0 none
        (double, big_boss, 0)         // lord id, 0 for all others
        (double, is_sin, 0)           // devil 1-7, 0 none
        (double, curse, 0)            // curse level of this opponent, 0 not cursed
        (double, boss_hard, 1)        // difficulty at creation
        (double, RBLV, 0)             // samsara level of the run
        (double, RBTIMES, 0)          // revives left
        (double, tenum, 0)            // floor count at creation
        (double, gnns, 0)             // stage base after this opponent's increment
        (double, type, 0)             // entrance: 0 slides in, 1 hops in
        (double, model, 0)            // 1: a display copy that only draws
        (double, load_flag, 0)        // 1: restored from the snapshot, alarm 6 stays quiet
        (double, last_boss_temp, 0)   // trait matched by the last boss_is
        (eng::GArray, aboss, {0, 0})  // awakenings held, the first aboss_num valid
        (double, aboss_num, 0)
        (double, talk_flag, 0)        // lord entry line: 1 speak on arrival, 2 spoken
        (double, logid, -1)           // current speech bubble
        (double, pp, 0)               // 0 arriving, 1 fighting, 2 done
        // ---- hit points and defence ----
        (double, hp, 1)
        (double, hpmax, 1)
        (double, hps, 0)              // shown HP %, eased by the drawing
        (double, bbsafe, 0.01)        // per-hit cap of lords and devils, share of hpmax
        (double, e_top_atk_count, 0)
        (double, e_ako_35_count, 1)
        (double, atk_base, 0)         // base that enemy bullets add per their factor
        (double, atk_ob, 0)           // extra bullet damage
        (double, def_point, 1)        // damage factor
        (double, defence_point, 0)    // block chance %
        (double, immune_time, 0)      // immunity charges
        (double, wudi, -1)            // invulnerability steps: bullets pass
        (double, boss_wudi, 3)        // boss invulnerability: bullets are blocked
        (double, must_head_shot, 0)
        (double, big_boss_life, -1)
        (double, big_boss_BH, 0)
        (double, reflect_skill, 0)
        (double, reflect_skill2, 0)
        (double, gsp_fix, 0)
        (double, reborn_time, 0)
        (double, num_copy, 0)
        (double, wudi_dis_time, 0)
        (double, rb_kill, 0)
        // ---- awakening counters (each set when its awakening is gained) ----
        (double, cure_time, 0)        // 9: heals max HP / this per hit, growing
        (double, bu_add_rsp, 0)       // 16: bullet speed gained per volley
        (double, bu_add_atk, 0)       // 19: bullet attack gained per hit taken
        (double, more_gunsp, 0)       // 23: reload rate gained since the hero was last hit
        (double, must_hit_skill, 0)   // 26: meter of the sure follow-up shot
        (double, gnum_lose_skill, 0)  // 42: frames to the hero's next lost round
        // ---- gun, reload and fire ----
        (double, gunid, 2)            // fire pattern: gun 2-56, 1 no gun of its own
        (double, sprg, -1)            // gun sprite
        (double, gunlen, 0)           // muzzle distance: the gun sprite's vertical origin
        (double, gunnum, 0)           // a boss's ammunition (a lord's MP); soldiers do not count
        (double, gunnum_max, 0)
        (double, more_gunnum, 0)
        (double, gunnum_offset, 0)    // above 0: ammunition serves as armour
        (double, guntime, 0)          // reload bar 0-10; fires at 10
        (double, guntimesp, 0)        // bar gain per step
        (double, guntimespa, 1)       // reload factor of medal 84
        (double, guntimesde, 0)
        (double, reload_speed, 1)
        (double, gtime, 0)            // burst clock
        (double, max_xuli, 0)         // gun-37 charge
        (double, counter_flag, 0)     // 1: the running burst answers a missed shot
        (double, offgun, 1)           // gun a boss dropped, 1 none
        (double, angle, 90)
        (double, shotangle, 0)
        (double, angle_area, 5)
        (double, gun_x, 0)
        (double, gun_y, 0)
        (double, fire_ani, 0)
        (double, fire_anix, 0)
        (double, fire_aniy, 0)
        (double, laser_id, -1)
        (double, laser_sp, 10)
        (double, wolun, 1)
        (double, player_fire, 0)
        (double, player_nofire, 0)
        (double, player_bu_sp, 1)
        (double, fire_weak_time, 0)
        (double, add_bu_time, 0)
        (double, atime, 0)            // aim sweep clock; hop phase while arriving
        (double, ib, 0)               // the last bullet fired, by instance id
        (double, line, 0)             // the last bullet of a chained shot, by instance id
        (eng::GArray, p_patk, {})     // the gun's stats in entry 1
        (eng::GArray, p_asp, {})
        (eng::GArray, p_gunlen, {})
        (eng::GArray, p_angle, {})
        (eng::GArray, p_num, {})
        // ---- statuses and marks ----
        (double, ice, 0) (double, ice_p, 0)
        (double, poison, -2) (double, poison_p, 0)
        (double, ffire, 0)
        (double, freeze, 0)
        (double, blind, 0)
        (double, debuff_elec, 0)
        (double, lock_all, 0)
        (double, sleep, 0)
        (double, debuff_power_up, 1)
        (double, debuff_resistance, 0)
        (double, weak_time, 0)
        (double, weak_time_rate, 1)
        (double, crazy_time, 0) (double, crazy_time2, 0) (double, crazy_pp, 0)
        (double, crazy_gunsp, 0) (double, crazy_gunsp2, 0)
        (double, se_skill_atk, 0) (double, se_skill_fire, 0) (double, se_skill_block, 0)
        (double, se_skill_reborn, 0)
        (double, e_evo_6_count, 0) (double, e_evo_21_count, 0) (double, e_evo_21_on, 0)
        (double, e_evo_25_count, 0) (double, e_evo_26_count, 0) (double, e_evo_27_count, 0)
        (double, e_evo_27_count2, 0) (double, e_evo_28_count, 0) (double, e_evo_35_count, 0)
        (double, e_evo_38_count, 0) (double, e_evo_38_count2, 0) (double, e_evo_40_re, 0)
        (double, e_evo_40_cc, 0) (double, e_evo_42_count, 0) (double, e_evo_48_count, 0)
        (double, e_evo_49_count, 0) (double, e_evo_53_count, 0)
        (double, e_evo_35_max, 1)
        (double, e_evo_40_count, 1)
        (double, e_ako_5_on, 0)
        (double, ac_49_flag, 0)
        (double, lock_y, -1000)       // gun-42 lock line, placed by the drawing
        (double, lock_item_flag, 0)
        (eng::GArray, lock_item, {})
        (eng::GArray, anima, {})
        // ---- boss and lord ----
        (double, boss_pp, 0)          // lord state: -1 normal, 1-5 skill, 0 back, 99 exhausted
        (eng::GArray, boss_skill_time, {0, 0, 0, 0, 0, 0})
        (eng::GArray, boss_mp_v, {10, 10, 10, 10, 10, 10})
        (eng::GArray, boss_skill_v, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        (eng::GArray, succubus_c, {-4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4})
        (double, boss_res, -1)        // element 0-2, -1 none
        (eng::GArray, safes, {0, 0, 0})
        (eng::GArray, safefs, {-1, -1, -1})
        (eng::GArray, atks, {-1, -1, -1})
        (double, safes_num, 0)
        (double, jumptime, 0) (double, jumpvsp, 0)
        (double, hpretime, 0)
        (double, part_time, 0) (double, fly_part_time, 0)
        (double, local_y, 1000)       // ground line
        (double, fly_ani_flag, 0)
        (double, k_draw_x, -1000) (double, k_draw_y, -1)
        (double, k_draw_x2, -1000) (double, k_draw_y2, -1)
        (double, ex_y, 0)
        (double, soul_gunid, 0) (double, soul_collection, 0)
        (double, ele_show, 0)
        (double, mask_xs, 1) (double, mask_ys, 1)
        // ---- statistics for the lord result ----
        (double, p_bullet, 1)         // shots that hit
        (double, p_bullet2, 1)        // shots counted
        (double, p_btime, 0)          // fight frames
        (double, p_btime2, 0)         // lord time goal in frames
        // ---- death and pay-out ----
        (double, die, 0)              // 0 alive, 1 dying
        (double, die_way, 0)          // 1 head-shot kill, 2 air kill
        (double, die_drop, 0)         // the pay-out has run
        (double, die_skip, 0)         // 1: removed without a fight, no rewards
        (double, drop_up, 0)          // extra drop chance %
        (double, gold_count, 0)       // coins folded by the latest merging spill
        (double, medal_show, 0)
        (double, rvsp, 0)             // vertical fly-off speed
        (double, dis, 0)              // sideways drift
        (double, elf_weak_gold, 0)
        (double, elf_win_heal, 0)
        (double, elf_together, 0) (double, elf_together2, 0)
        (double, elf_debuffup, 0)
        // ---- drawing ----
        (double, cc, 0xFFFFFF)        // body tint and HUD colour
        (double, cca, 0)              // a soldier's hue
        (double, sprb, -1) (double, sprh, -1)
        (double, img_xscale, 1) (double, img_yscale, 1)
        (double, img_dir, 1)          // 1 on the left half facing right, -1 on the right
        (double, real_alpha, 1)
        (double, digy, -59)           // feet to the body anchor
        (double, body, 59)            // a bullet above y - body is a head shot
        (double, heady, 0)
        (double, guny, 0)
        (double, nx, 0) (double, ny, 0)   // walk-in target
        (double, ntime, 0)
        (double, wlkjd, 0)            // the final lord's entrance beats, 0-7
        (double, initial, 0)          // the first in-room frame has been handled
        (double, atime2, 0) (double, atime3, 0)
        (double, anitime, 0) (double, anitime2, 0) (double, anitime3, 0)
        (double, _hy, 0)              // head bob of this frame
        (double, part_sid, -1) (double, part_sid_em, -1)
        (double, player_x, 360) (double, player_y, 1000) (double, player_digy, 50)
        (double, player_exists, 0)
        (double, buble_flag, 0)
        (double, dev_overlay, 0))

    // What a restore may bring back: the counts and indices that drive loops or pick entries.
    static constexpr eng::FieldRange restore_ranges_[] = {
        {"e_evo_6_count", 0, 2},
        {"e_evo_21_count", 0, kSnapshotCountCap},
        {"e_evo_35_count", 0, kSnapshotCountCap},
        {"aboss_num", 0, kSnapshotCountCap, -1, "aboss"},
        {"boss_hard", 0, kSnapshotMaxDifficulty},
        {"is_sin", 0, kSnapshotDevils},
        {"big_boss", 0, kSnapshotEnemyIds},
        {"big_boss_life", -1, kSnapshotLordLives},
        {"lock_item", 0, kSnapshotCountCap},
        {"curse", 0, kSnapshotCurseLevel},
    };

    void create() override;
    void step() override;
    void step_end() override;
    void draw() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void destroy() override;
    void clean_up() override;

    // Frame pieces of the Step, in their order.
    void arrive(double g);
    void fight(double g);
    void reload_and_fire(double g);
    void fire_moment();
    bool death_branch(double g);   // true: the rest of the Step is skipped
    void zero_hp_check();
    void drift(double g);
    void lord_end();
    void pay_out();
    void burst_step();
};

// ---- scripts run on the opponent ----------------------------------------------------------
// Starts the death: die 1, the thrown gun, the death sound and the kill score.
void enemy_die(enemy& self);
// Follow-up after lowering hp outside the bullet hit code (the revive, the skill kill score);
// the next frame's zero-HP check starts the death.
void sp_enemy_hp_reduce(enemy& self);
// Caches on the run controller that the floor's other code reads.
void enemy_create_set(enemy& self);
// The per-floor hand-over to the run controller, the hero and the companions.
void enemy_floor_resets(enemy& self);
// Throws away a boss's empty gun and refreshes it to gun 1.
void enemy_drop_gun(enemy& self);
// What a boss drops, and the proof of a perfect lord fight.
double get_boss_item(double id);
double get_brave(double lord);
// The element rule: 1 when a beats b (0 > 1 > 2 > 0), -1 when b beats a, else 0 (the same
// element, or either side without one).
double q_pres(double a, double b);
// 0 when the hero exists and shows (alpha above 0), 1 when its alpha is 0 or less, 0 without one.
double get_player_die();
// The HUD's bar for the current opponent: its HP and colour, whenever they change.
void boss_event(double hp, double colour);
// Direction from (x, y) to the hero: to its body centre when dy is -1, else to the point dy
// below its feet; the fallback without a hero.
double q_pd(double x, double y, double dy, double fallback);
// The same, aimed at the hero's body centre.
double q_pd(double x, double y, double fallback);

}  // namespace game
