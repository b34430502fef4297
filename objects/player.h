#pragma once
// The hero of a run: one instance while a run is in play. Every field the run snapshot
// must restore is registered here; other objects reach the hero by its type.
#include <cmath>

#include "engine/world/world.h"
#include "objects/restore_limits.h"

namespace game {

struct player : eng::Object<player> {
    FIELDS(player,
        // ---- state and identity ----
        (double, pp, 0)               // 0 entrance walk, 1 duel, 2 walk to the next stair
        (double, die, 0)              // 0 alive, 1 dying, 2 dead
        (double, boss_time, 0)        // 0 ordinary floor, 1 lord fight, 2 walking back after it
        (double, mode, 3)             // 3 left spot facing right, 2 right spot facing left
        (double, img_dir, 1)          // facing: 1 right, -1 left
        (double, now, 0)              // stair the hero stands on
        (double, hero_id, 0)
        (double, n_mode, 0)           // game mode at creation
        (double, play_time, 0)        // seconds played this run
        (double, run_point, 0)        // run bonus of medal effect 68, %
        (double, run_time, 0)         // its window in seconds
        (double, sl_mode_flag, 0)
        // ---- position and motion ----
        (double, location_x, 150)     // distance of a duel spot from the room side
        (double, location_y, 1000)    // ground line
        (double, local_y, 1000)       // where coins and shells made by the hero land
        (double, rvsp, 0)             // vertical speed, negative up
        (double, rhsp, 0)             // horizontal speed in lord fights
        (double, ahsp, 0)             // eased horizontal speed actually applied
        (double, hsp_at, 0)           // ease-in progress of ahsp, 0-100
        (double, jump, 0)             // jumps since the last landing
        (double, jumpv, 0)            // jump impulse (total)
        (double, jumpnum, 0)          // extra jumps (total)
        (double, fly, 0)              // fly mode of outfit set 16
        (double, flyp, 0)             // rising flag of the fly mode
        (double, spatime, 0)          // trail-ring timer of the fly mode
        (double, goy, 0)              // scroll steps made in the current stair walk
        (double, gy2, 0)              // scroll height when the current walk began
        (double, shadow_fix_y, 0)     // scroll offset of the current walk
        (double, stand_flag, 0)       // 1 once this foot-fall made its puff
        (double, gravity_flag, 0)     // 1 while a gravity hazard acts
        (double, boss_save_x, 0)      // side to return to after a lord: 0 left, 1 right
        (double, move_type, 0)        // 1: lord fights use the move pads
        (double, move_dir, 0)         // 0 left, 1 right
        (double, hsp_stop, 0)         // 1: a release stops the walk
        (double, move_on, 0)
        (double, move_left_on, 0)
        (double, move_right_on, 0)
        // ---- aim ----
        (double, shotangle, 0)        // aim of the gun; bullets leave along it
        (double, _angle, 45)          // base of the sweep
        (double, gun_angle_max, 45)   // sweep amplitude
        (double, atime, 0)            // sweep phase (radians); hop phase while walking
        (double, atime2, 0)           // ready-glow clock
        (double, atime3, 0)           // gun-bar clock
        (double, r_lock_head, 0)      // 1 while the sweep slows on the head line
        (eng::GArray, lock, {})       // lock-on: on, aim x, aim y, scatter, target x, target y
        (double, areashow, 0)
        (double, areaalpha, 0)
        (double, sprg, -1)            // sprite of the gun in hand
        (double, sprg_yoffset, 70)    // grip-to-muzzle length
        (double, gunlen2, 0)
        (double, fire_ani, 0)         // recoil of the drawn gun
        (double, fire_anix, 0)
        (double, fire_aniy, 0)
        (double, draw_xx, 0)          // muzzle point, for the aim drawings
        (double, draw_yy, 0)
        (double, draw_hy, 0)          // head bob
        (double, sxs, 1)              // view width / 720, for mapping touches
        (double, sys, 1)              // view height / design height
        (double, s_x, 0)              // last mapped design point
        (double, s_y, 0)
        // ---- stat source slots (7 each) and their totals ----
        (eng::GArray, p_patk, {})
        (eng::GArray, p_asp, {})
        (eng::GArray, p_gunlen, {})
        (eng::GArray, p_angle, {})
        (eng::GArray, p_num, {})
        (eng::GArray, p_pjump, {})
        (eng::GArray, p_jumpnum, {})
        (double, r_patk, 0)
        (double, r_asp, 0)
        (double, r_gunlen, 0)
        (double, r_angle, 0)
        (double, r_num, 0)
        (double, r_pjump, 0)              // jump impulse total (recompute)
        (double, r_pjumpnum, 0)           // extra jumps total, may be negative (recompute)
        (double, r_jumpatk, 0)            // bullet damage % per height (recompute)
        (double, r_autoojj, 0)            // auto orbs, fractional (recompute)
        // ---- scalar stats ----
        (double, p_block, 0)
        (double, p_crtical, 0)
        (double, p_crticalhit, 0)
        (double, p_lucky, 0)
        (double, p_getgold, 0)
        (double, p_scale, 0)
        (double, p_jj_time, 0)
        (double, p_killgold, 0)
        (double, p_refree, 0)
        (eng::GArray, s_map_v, {})    // map factors, 1 by default
        (eng::GArray, buble_v, {})    // oxygen of map 1
        // ---- guns and firing ----
        (eng::GArray, com_gun, {})        // gun of each carried slot
        (eng::GArray, com_gun_num, {})    // ammunition kept for a slot put away
        (eng::GArray, com_gun_spr, {})    // sprite of each carried gun
        (double, gun_no, 0)               // slot in hand
        (double, base_gunid, 1)           // gun a slot falls back to
        (double, nofire, 0)               // reload countdown of the gun in hand
        (double, nofire1, 0)              // kept for slot 1 while it is put away
        (double, nofire2, 0)              // kept for slot 0 while it is put away
        (double, max_xuli, 0)             // charge of gun 37
        (double, laser_id, -1)
        (double, laser_cost, 0)
        (double, ssgun, 0)                // look of the map gun 52
        (double, ssgunc, -1)
        (double, absorb, 0)
        (double, line, -1)
        (double, anger, 0)
        (double, anger_max, 590)
        (double, skip, -1)                // touch a control claimed
        (double, autoshot_flag, 0)        // touch that holds automatic fire
        (double, muzzle_x, 0)             // muzzle point of the last pull (guns)
        (double, muzzle_y, 0)
        (double, fire_nofire, 0)          // 1: this pull fired no bullet of its own (guns)
        (double, ib, 0)                   // bullet the last pull returned, 0 none (guns)
        (double, logid, -1)               // the hero's own speech bubble
        // ---- levels and run collections ----
        (eng::GArray, db_gun, {})
        (eng::GArray, db_out, {})
        (eng::GArray, db_item, {})
        (eng::GArray, outre, {})
        (eng::GArray, gunre, {})
        (eng::GArray, shop, {})
        (eng::GArray, item_sp, {})
        (eng::GArray, ability, {})
        // ---- debuffs and protections ----
        (double, ice, 0)
        (double, poison, -2)
        (double, ffire, 0)
        (double, freeze, 0)
        (double, blind, 0)
        (double, electric, 0)
        (double, limit_time, 0)
        (double, death_time, 0)
        (double, death_ani_time, 0)
        (double, destory_time, 0)
        (double, wudi, 0)
        (double, wudi2, 0)
        (double, getimmune, 0)
        (double, getavoid, 0)
        (double, getavoid2, 1)
        (double, avoidtime, 0)
        (double, avoidtt, 0)
        (double, tempy, 0)                // the hero's centre height for the enemy-bullet tests
        (double, supertime, 0)
        (double, supertimeMAX, 1)
        (double, super_len, 0)
        (double, hit_reduce, 0)
        (double, temp_immune, 0)
        (double, use_immune, 0)
        (double, temp_atkl, 0)
        (double, life_lost, 0)
        (double, skill_wudi_cd, 0)
        (double, nodie, 0)
        (double, xdaren, 0)
        // ---- outfit, look and companions ----
        (double, body_id, 0)
        (double, head_id, 0)
        (double, sprb, -1)
        (double, sprh, -1)
        (double, hero_sprb, -1)           // the hero's own body and head
        (double, hero_sprh, -1)
        (double, bs, 1)
        (double, hs, 1)
        (double, sphs, 1)
        (double, bs_breath, 0.03)
        (double, digy, -42)               // feet to centre, negative = above
        (double, cc, 0xFFFFFF)            // theme colour
        (double, ccx2, 0xFFFFFF)          // body tint
        (double, show_head, 0)
        (double, show_body, 0)
        (std::string, lock_out_str, "")
        (double, lock_out_state, 0)
        (double, lock_out_state2, 0)
        (eng::GArray, Queue_Shadow, {})   // afterimages: [x, y, scroll offset] each
        (double, ShadowCount, 14)
        (double, Shadow_x, 0)             // afterimage offset of the drawing
        (double, Shadow_y, 0)
        (double, nice_show_time, 0)
        (double, anitime, 0)
        (double, anitime2, 0)
        (double, anitime3, 0)
        (double, show_puppet, 0)
        (double, puppet_x, 0)
        (double, puppet_atk, 0)
        (double, puppet_jump, 0)
        (eng::GArray, safes, {})
        (eng::GArray, safefs, {})
        (eng::GArray, atks, {})
        (eng::GArray, angel, {})
        (eng::GArray, devil, {})
        (eng::GArray, rune, {})
        (double, wawa, -1)                // hero 7's doll
        (double, spelf_obj, -1)           // the pet summon
        (double, fish_num, 1)
        (double, fish_def, 0)
        (double, evo_def, 0)
        (double, elf_jumpnum, 0)
        (double, elf_pre_protect, -1)
        (double, elf_skilltopower, 0)
        (double, elf_injured_def, 0)
        (double, star_add_atk, 0)
        (double, chest_lucky, 0)
        (double, AP, 0)
        (double, sp_bullet, -1)
        (double, ac_block, 0)
        (double, ac_gold_reborn, 0)
        (double, ac_more_skill, 0)
        (double, no_draw_bar, 0)
        (double, change_wepon_flag, 0)
        (double, camara_type, 0)          // camera mode
        (double, atime_slow, 0)           // sway clock of the camera
        (double, movex, 0) (double, movey, 0) (double, moves, 0)
        (double, movex2, 0) (double, movey2, 0) (double, moves2, 0)
        (double, movex3, 0) (double, movey3, 0) (double, moves3, 0)
        (double, aksx, 0) (double, aksy, 0) (double, akss, 0)
        (double, aksx2, 0) (double, aksy2, 0) (double, akss2, 0)
        (double, moveshow, 1)             // the layout's visibility setting, read again on a continue
        (double, aks_show, 0)
        (double, aks_show2, 0)
        // ---- evolved-gun counters ----
        (double, evo_1_count, 0) (double, evo_1_clv, 1) (double, evo_1_lv, 0)
        (double, evo_1_on, 0) (double, evo_1_sp, 0) (double, evo_3_on, 0)
        (double, evo_3_sp, 0) (double, evo_5_count, 0) (double, evo_7_count, 0)
        (double, evo_9_count, 0) (double, evo_13_count, 0) (double, evo_13_on, 0)
        (double, evo_14_count, 0) (double, evo_14_count2, 0) (double, evo_14_cc, 0xFFFFFF)
        (double, evo_20_count, 0) (double, evo_21_count, 0) (double, evo_23_count, 0)
        (double, evo_29_count, 0) (double, evo_29_count2, 0) (double, evo_32_count, 0)
        (double, evo_32_count2, 0) (double, evo_37_count, 0) (double, evo_41_on, 0)
        (double, evo_41_count, 0) (double, evo_41_shotangle, 0) (double, evo_45_count, 0)
        (double, evo_45_on, 0) (double, evo_46_count, 0) (double, evo_46_count2, 0)
        (double, evo_46_on, 0) (double, evo_48_count, 0) (double, evo_54_on, 0)
        (double, evo_56_count, 0) (double, evo_56_count2, 10) (double, evo_56_count3, 0)
        // ---- awakening counters ----
        (double, ako_id, 0) (double, ako_id2, 0) (double, ako_1_on, 0)
        (double, ako_3_time, 0) (double, ako_3_max, 0) (double, ako_3_add, 0)
        (double, ako_4_count, 0) (double, ako_5_count, 0) (double, ako_5_time, 0)
        (double, ako_5_on, 0) (double, ako_5_timemax, 0) (double, ako_5_type, 0)
        (double, ako_6_count, 0) (double, ako_6_time, 0) (double, ako_6_atk, 0)
        (double, ako_6_on, 0) (double, ako_7_count, 0) (double, ako_7_time, 0)
        (double, ako_8_count, 0) (double, ako_8_time, 0) (double, ako_8_ff1, 0)
        (double, ako_8_ff2, 0) (double, ako_8_ff3, 0) (double, ako_8_ff4, 0)
        (double, ako_8_ff5, 0) (double, ako_9_lucky, 0) (double, ako_11_gold, 0)
        (double, ako_12_count, 0) (double, ako_14_count1, 0) (double, ako_14_count2, 0)
        (double, ako_14_count3, 0) (double, ako_19_count, 0) (double, ako_20_spcount, 0)
        (double, ako_20_sptime, 0) (double, ako_26_cd, 0) (double, ako_34_on, 0)
        (double, ako_34_cd, 0) (double, ako_34_time, 0)
        (double, ako_4_on, 0) (double, ako_11_count, 0) (double, ako_11_buy, 0) (double, ako_13_score, 0)   // recompute totals
        (double, finalatk_add, 0)
        (double, top_atk, 0)
        (double, top_atk_count, 0))

    // What a restore may bring back: the counts and indices that drive loops or pick entries.
    static constexpr eng::FieldRange restore_ranges_[] = {
        {"gun_no", 0, 1},
        {"db_item", 0, kSnapshotCountCap},
        {"ShadowCount", 1, 14},   // afterimages drawn and kept each frame
        {"evo_1_clv", 1, 6},      // gun 1's step: icons drawn, shots per burst
        {"evo_1_count", 0, 6},
        {"evo_1_lv", 0, 6},
        {"body_id", 0, kOutfitIds},
        {"head_id", 0, kOutfitIds},
        {"death_time", 0, 13},    // marks: a hit at 12 or more kills and clears them
        {"ako_7_count", 0, kSnapshotStarVolleys},
    };

    void create() override;
    void step() override;
    void step_end() override;
    void draw() override;
    void destroy() override;
    void alarm(int n) override;
};

// ---- small services of the hero ------------------------------------------------------
// 1 when a hero exists and wears that head / body piece.
double s_playerHead(double id);
double s_playerBody(double id);
// 1 when an instance of T overlaps the square of half side 40 x |scale| around the hero's
// centre; 0 without a hero.
template <class T>
double player_col();
// 0 for the guns that use no ammunition (1, 8, 44), 1 for any other.
double s_is_useqq(double gun);
// Element orbs brought back from the four temples (save keys el0-el3): 0-4.
double get_element_num();
// n star-ticket pickups at the hero's feet, only while all four element orbs are held.
void get_sstik(double n);
// Replaces the hero's beam hit box with a new one.
void q_cpmask();

// ---- movement and camera ---------------------------------------------------------------
// Shakes the camera for n steps.
void q_ps(double n);
// The step puff of a walk's foot-fall, once per foot-fall.
void sl_stand(player& self, double n);

// ---- gun slots -------------------------------------------------------------------------
// Spends the ammunition of one shot of `gun` and lets the opponent react to it.
void s_reduce_num(player& self, double gun);
// Swaps the two carried slots; returns 1.
double changeqq(player& self);
// Records `gun` as the gun of the slot in hand and refreshes both slot sprites.
void change_qq_spr(player& self, double gun);
// Element of a gun: (id - 1) mod 3; a sub-shot code 0; id 0 -1.
double s_get_qqres(double gun);

// ---- dropped guns and the gun record -----------------------------------------------------
// 0: spend one shot, then drop an empty gun; 1: drop without spending; 2: drop whatever.
void s_drop_qq(player& self, double drop_mode);
// Records a gun obtained in the run.
void s_gunre(player& self, double gun);
// Turrets on the field.
double get_soul_num();
// The gun of the carried slot not in hand.
double get_supqq(const player& self);

template <class T>
double player_col() {
    player* p = eng::first<player>();
    if (!p) return 0;
    const double h = 40 * std::fabs(p->image_xscale), cx = p->x, cy = p->y + p->digy;
    return eng::world().collision_rectangle<T>(cx - h, cy - h, cx + h, cy + h) ? 1 : 0;
}

}  // namespace game
