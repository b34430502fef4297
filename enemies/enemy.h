#pragma once
// The opponent of a floor: at most one at a time.
#include "engine/world/instance.h"

namespace game {

// stand-in: the opponent's creation per floor, reload and fire cycle, debuffs, death and
// drawing arrive with the enemies; this one stands at its spot with a head and a body and
// holds the fields the hero and its bullets read and write.
struct enemy : eng::Object<enemy> {
    FIELDS(enemy,
        (double, pp, 1),              // 0 arriving, 1 fighting, 2 done
        (double, die, 0),             // 0 alive, above 0 dying
        (double, hp, 100),
        (double, hpmax, 100),
        (double, digy, -40),          // feet to the centre of the body
        (double, body, 60),           // body height below the head line
        (double, boss, 0),            // first trait (0 none)
        (double, boss2, 0),           // second trait
        (double, big_boss, 0),        // lord id, 0 none
        (double, is_sin, 0),          // devil 1-7, 0 none
        (double, boss_res, -1),       // element 0-2, -1 none
        (double, gunid, 1),
        (double, freeze, 0),
        (double, max_xuli, 0),        // its gun-37 charge
        (double, player_fire, 0),     // set on every trigger pull of the hero
        (double, player_nofire, 0),   // marks that the hero fired at this opponent
        (double, p_bullet, 1),
        (double, p_bullet2, 1),
        (double, img_dir, -1),
        // what the hero's bullets read and write on a hit
        (double, gunnum, 10),         // ammunition (a lord's MP)
        (double, gunnum_offset, 0),   // above 0: ammunition serves as armour
        (double, gtime, 0),           // burst steps left
        (double, counter_flag, 0),    // 1: its burst answers a miss
        (double, must_head_shot, 0),
        (double, def_point, 1),       // damage factor
        (double, defence_point, 0),   // block chance %
        (double, reflect_skill, 0),
        (double, reflect_skill2, 0),
        (double, immune_time, 0),     // immunity charges
        (double, se_skill_block, 0),  // scene block chance %
        (double, se_skill_reborn, 0), // second-life chance %
        (double, wudi, 0),            // invulnerability steps: bullets pass
        (double, boss_wudi, 0),       // boss invulnerability: bullets are blocked
        (double, lock_all, 0),
        (double, debuff_elec, 0),
        (double, weak_time, 0),
        (double, bbsafe, 1),          // lord cap share of hpmax
        (double, e_ako_35_count, 1),
        (double, e_top_atk_count, 0),
        (double, e_evo_42_count, 0),
        (double, boss_pp, -1),        // lord skill state; 99 exhausted
        (double, boss_hard, 1),
        (double, crazy_pp, 0),        // 1 once its rage broke out
        (double, crazy_time, 0),
        (double, dis, 0),             // knock-back
        (double, die_way, 0),
        (double, die_drop, 0),
        (double, drop_up, 0),
        (double, local_y, 1000),      // its ground line
        (double, heady, 0),
        (double, cc, 0x3A3AD0),       // its colour (blood, sparks)
        (double, lock_y, -1000),
        (double, player_bu_sp, 1),    // speed factor it forces on the hero's bullets
        (eng::GArray, anima, {}),
        (eng::GArray, boss_skill_v, {}),
        (eng::GArray, boss_skill_time, {}),
        (eng::GArray, boss_mp_v, {}))

    void create() override;
    void step_begin() override;
    void draw() override;
    void fit_mask();
};

}  // namespace game
