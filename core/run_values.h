#pragma once
// The run-value store: the run's key numbers in numbered slots, held by sys_ban so they
// outlive the run's room. Slots 0-12 and 51 are fields of their own, 100-129 the array.
#include "engine/world/instance.h"
#include "objects/restore_limits.h"

namespace game {

struct ef_num;

struct sys_ban : eng::Object<sys_ban> {
    FIELDS(sys_ban,
        (double, v2s_g_combo, 0)       // 0 combo count
        (double, v2s_g_enemynum, 0)    // 1 floor number
        (double, v2s_g_php, 0)         // 2 hero HP
        (double, v2s_g_patk, 0)        // 3 hero attack
        (double, v2s_g_pnum, 0)        // 4 ammunition of the gun in hand, 0 unlimited
        (double, v2s_d_gold, 0)        // 5 coins
        (double, v2s_game_score, 0)    // 6 score
        (double, v2s_game_time, 0)     // 7 speed-mode clock in 1/10000 s
        (double, v2s_regold, 1)        // 8 shop re-roll price factor
        (double, v2s_hard, 1)          // 9 difficulty
        (double, v2s_getstar, 0)       // 10 stars picked up
        (double, v2s_rescore, 0)       // 11 score of the last beaten lord
        (double, v2s_scorebase, 0)     // 12 stage base
        (double, v2s_star, 240)        // 51 mirror of the star wallet
        (eng::GArray, v2s_v, {}))      // 100-129

    // What a restore may bring back: the counts and indices that drive loops or pick entries.
    static constexpr eng::FieldRange restore_ranges_[] = {
        {"v2s_hard", 0, kSnapshotMaxDifficulty},
        {"v2s_v", 0, kSnapshotCountCap, 6},   // slot 106: awakenings this run
    };

    void create() override;
};

// The slots by name, numbered as the save keeps them. The first fourteen are the fields
// above; the rest are entries of the array part.
enum V2sSlot : int {
    v2s_combo = 0, v2s_floor = 1, v2s_hp = 2, v2s_attack = 3,
    v2s_ammo = 4,               // of the gun in hand, 0 unlimited
    v2s_coins = 5, v2s_score = 6,
    v2s_clock = 7,              // speed-mode clock in 1/10000 s
    v2s_reroll = 8,             // shop re-roll price factor
    v2s_difficulty = 9, v2s_stars_picked = 10,
    v2s_lord_score = 11,        // score of the last beaten lord
    v2s_stage_base = 12,
    v2s_star_wallet = 51,       // mirror of the star wallet
    v2s_star_glow = 100, v2s_empty_star = 101, v2s_add_level = 102, v2s_rb_revive = 103,
    v2s_tail_revive = 104, v2s_temp_revive = 105, v2s_awake_times = 106,
    v2s_quest0 = 111, v2s_quest1 = 112, v2s_quest2 = 113, v2s_quest3 = 114,
    v2s_awake_point = 115, v2s_star_award = 120, v2s_rblv = 121, v2s_skip = 122,
    v2s_evo_point = 123, v2s_evo_kill = 124, v2s_fuse_times = 125, v2s_fuse_value = 126,
    v2s_fuse_max = 127,
};
static_assert(v2s_awake_times - 100 == 6, "sys_ban::restore_ranges_ bounds this slot");


// Valid slots: 0-12, 51 and 100-129. Others are ignored on writing and read 0.
bool v2s_valid(double slot);
// Keeps the value to two decimals.
void set_v2s(double slot, double value);
double get_v2s(double slot);
// The run's difficulty, 1-5 (slot v2s_difficulty).
double run_difficulty();
// The store's initial values: every slot 0, then 8 = 1, 9 = 1, 51 = 240.
void v2s_ini();
void v2s_ini(sys_ban& holder);
// Adds n (at least 1) to the score; in normal and arcade mode also floats the number up
// from the caller (its position and its `digy`) and returns it.
ef_num* s_add_score(eng::Instance& self, double n);

}  // namespace game
