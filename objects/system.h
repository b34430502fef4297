#pragma once
// The run controller: the one object that owns a run. It lives in the run room and dies with
// it; every field is registered so the run snapshot keeps it.
#include <cstddef>

#include "engine/world/instance.h"
#include "objects/restore_limits.h"

namespace game {

struct system : eng::Object<system> {
    FIELDS(system,
        // ---- kept from before Create ----
        (double, temp_d_continue, 0)
        (double, free_reborn_num, 0)      // 1 once the result screen's free revive is taken
        (double, atime4, 0)
        (double, gear_angle, 0)
        (double, gear_index, 0)
        (double, hard_alpha, 0)
        (double, pic_sx, 1)               // scale of the end-of-run picture
        (double, pic_sy, 0)
        (eng::Value, play_time, 0)      // the result screen writes the time played as text
        // ---- seeds, devils and chance ----
        (std::string, rd_seed_str, "")    // event seed as text
        (double, rd_seed, 0)              // event seed
        (double, rd_seed2, 0)             // enemy seed: a nine-digit avatar code
        (std::string, rd_seed2_str, "")   // the enemy seed shown as avatar text
        (eng::GArray, sin_list, {})       // devil order, a permutation of 1-7
        (eng::GArray, sin_die_list, {})
        (double, sin_die, 0)
        (double, sin_flag, 0)
        (double, sin_index, 0)
        (double, sin_num, 0)
        (double, sin_gold_debuff, 0)
        (eng::GArray, virtual_random_list, {})
        (double, virtual_random_index, 0)
        (double, virtual_random_max, 0)
        (double, super_elf, 0)
        // ---- run state and bookkeeping ----
        (double, pp, -5)                  // -5 created, 0 running, 1 opponent panel up, 9 over
        (double, n_mode, 0)
        (double, skip_e, 0)               // events skipped automatically
        (double, skip_time, 0)
        (double, jj_stop, 0)              // companions hold fire
        (double, time_star, 0)
        (double, time_star_time, 1)
        (double, time_star_time_fast, 0)
        (double, skiplose, 12)            // the time star's current cost
        (double, RBTIMES, 0)
        (double, RBLVMAX, 1)
        (std::string, elf, "")
        (double, auto_shot, 0)
        (double, level_gn, 0)             // floor count at which this map began
        (double, kill_boss, 0)
        (double, kill_bigboss, 0)
        (double, final_boss, 0)
        (double, perfect, 0)
        (double, gn, 0)
        (eng::Value, highs, 0)           // headline result: a number, or a text in speed mode
        (double, rb_score_added, 0)      // 1 once the rebirth bonus is in the score
        (double, creward, -1)            // daily-challenge step, working copy at settlement
        (double, starget, -1)             // stars awarded for the run, once at its end
        (double, n_game_score, 0)
        (double, m_game_score, 0)
        (double, m_game_star, 0)
        (double, game_time, 0)            // speed-mode clock in seconds
        (double, part_time, 0)            // steps until the next scenery particles
        (double, cre, -1)
        (double, main_cc, 0)
        (double, main_ccr, -1)
        (double, main_ccr2, -1)
        (double, ccx, 0xFFFFFF)
        (double, show_rate, 0)
        (std::string, map_name, "场景")
        (std::string, map_tips, "")
        (std::string, music_name, "背景音乐")
        (std::string, music_by, "")
        (std::string, pause_center_str, "杀敌:0")
        (eng::GArray, map_ss, {})         // [map, card count, card colour]
        (double, gunnum_max, 1)
        (double, gun_num, 0)              // runs played before this one
        (double, end_pic, -1)
        // ---- pause copies ----
        (double, SBS, 1)                  // the fight clock kept by the pause
        (double, gun_lv, 0)
        (double, gun_lv2, 0)
        (double, out_lv, 0)
        (eng::GArray, db_item, {})
        (eng::GArray, gunre, {})
        (eng::GArray, ability, {})
        (eng::GArray, item_sp, {})
        // ---- HUD gun and outfit boxes ----
        (double, gun1, 1) (double, gun2, 1) (double, out1, 0) (double, out2, 0)
        (double, gno, 0) (double, change_gun, 1) (double, gun_can, 0)
        (double, gun_xx, 0) (double, gun_yy, 0) (double, gun_xx2, 0) (double, gun_yy2, 0)
        (double, gun_ss, 0) (double, gun_ss2, 0)
        (eng::GArray, sp_item, {})
        (eng::GArray, buylow, {})
        (eng::GArray, sys_player_value, {})
        (eng::GArray, gunevo, {})
        (eng::GArray, hero_energy, {})
        // ---- the hero's pause queue ----
        (eng::GArray, sys2p_str, {})      // field names of the hero, "" for an empty entry
        (eng::GArray, sys2p_v, {})        // the values to write
        (double, sys2p_do, 0)             // queued entries
        // ---- the hero's run-start stats, copied here when it is set up ----
        (double, p_block, 0) (double, p_crtical, 0) (double, p_crticalhit, 0) (double, p_lucky, 0)
        // ---- event wheel and curse counters ----
        (double, BCok, 0) (double, Blv, 0) (double, Clv, 0) (double, BCMAX, 0)
        (double, BCLV, 0) (double, lucky_drop, 0) (double, ex_drop_gold, 0)
        (double, ex_re_gold, 0) (double, ex_re_gold2, 0) (double, curse_event_down, 0)
        (double, curse_event_enemy_atk, 0) (double, curse_event_enemy_hp, 0)
        (double, event_status, 0) (double, gunre_num, 0) (double, outre_num, 0)
        (double, ojj_gatk, 0) (double, item_mnum, 0) (double, system_gs, 0)
        (double, system_hard, 1)
        (double, nodie_mode, 0)           // above 0: badge and reward gains are withheld
        // ---- badge counters ----
        (double, ac_no_enemy_counts, 0)
        (double, ac_only_treasure, 0)
        (double, ac_sin_item_count, 0)
        (double, ac_sin_sort, 1)
        (eng::GArray, ac_flag_count, {})
        (std::string, hp_str, "")
        (double, php_max, 0)
        (eng::GArray, re_rank, {})
        (eng::GArray, rate_text, {})
        (double, bhp_max, 0)
        (double, d_reborn_times, 0)
        (double, back_event_type, 0)      // the deferred action: 80 sells every treasure 80
        (double, back_event_state, 0)     // 1 while it is due
        // ---- server boss and gun lines ----
        (eng::GArray, timebossline, {})
        (eng::GArray, timegunline, {})
        (eng::GArray, cbossline, {})
        (eng::GArray, cgunline, {})
        (eng::GArray, bossResLine, {})
        (eng::GArray, bossline, {})       // boss id of each boss slot
        // ---- star medal ----
        (eng::GArray, cab, {})            // medal effect value by tag
        (std::string, starmedal_str, "")
        (eng::GArray, smid, {})
        (eng::GArray, acsmid, {})
        // ---- quests, four slots ----
        (eng::GArray, quest_str, {})
        (eng::GArray, quest_id, {})
        (eng::GArray, quest_rank, {})
        (eng::GArray, quest_ex, {})
        (eng::GArray, quest_text, {})
        (eng::GArray, quest_state, {})    // 0 open, 1 done, 2 claimed, -1 failed in this run
        (eng::GArray, quest_num, {})
        (eng::GArray, quest_num2, {})
        (double, reborn_quest, 0)         // 1 while a no-revive quest is held
        (double, quest_combo, 0)
        (double, quest_suc_time, 0)
        // ---- pet and elves ----
        (double, spelf_type, 0)
        (double, change, 0)
        (eng::GArray, spelf_id, {})
        (eng::GArray, spelf_lv, {})
        (eng::GArray, spelf_off, {})
        (double, spelfad_now, 0) (double, pet_off, 0) (double, atk_off, 0)
        (double, elf_live, 0) (double, elf_power, 0) (double, elf_positive, 0)
        (double, elf_energy_max, 0) (double, elf_kingp, 0) (double, elf_block, 0)
        (double, elf_ojjtime, 0) (double, elf_crticalhit, 0) (double, elf_lucky, 0)
        (double, elf_double, 0) (double, elf_aktik, 0) (double, elf_de_item, 0)
        (double, elf_jh_item, 0) (double, elf_gemini, 0) (double, elf_gemini_ani, 0)
        (double, elf_collect, -1)
        // ---- awakening ----
        (eng::GArray, sys_awake_alv, {})  // per outfit, four effect levels
        (eng::GArray, ak_avv, {})
        (eng::GArray, force_ak, {})
        (eng::GArray, ak_ok, {})
        (double, ak_times, 0)
        (double, ako_on, 0)
        (double, sp_ako, 0)
        (double, aks_cd, 0) (double, aks_cd_t, 0) (double, aks_cd2, 0) (double, aks_cd_t2, 0)
        // ---- buttons ----
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btnid, -1)
        (double, i, -1)                   // the released button, read by the button handler
        (double, sxs, 1) (double, sys, 1)   // design-space scale and origin (view_v_set)
        (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0)
        // ---- scenery ----
        (double, VTI, 0)
        (eng::GArray, gfl, {})            // stair heights in 20-pixel units
        (double, cca, 0)
        (double, scence_type, 0)
        // ---- HUD state ----
        (double, ztime, 0)
        (double, atime, 0) (double, atime2, 0) (double, atime3, 0) (double, atime5, 0)
        (double, atime6, 0) (double, atime7, 0)
        (double, ui_time, 0) (double, ui_time2, 0) (double, ui_time3, 0) (double, ui_time4, 0)
        (double, ui_tx, 0) (double, ui_ty, 0)
        (double, ui_tx1, 0) (double, ui_ty1, 0) (double, ui_tx2, 0) (double, ui_ty2, 0)
        (double, ui_tx3, 0) (double, ui_ty3, 0)
        (double, ui_fix, 12)              // design pixels per tilt unit
        (double, skill_x, 90) (double, skill_y, 1235)   // the skill key's centre
        (double, qq_x, 630) (double, qq_y, 1235)        // the gun-switch key's centre
        (double, gun_fit, 0.5) (double, gun_fit2, 0.5)
        (double, ccr, 0) (double, alpha, 1) (double, gphpmax, 1) (double, hppro, 1)
        (double, hpww, 0) (double, ww2, 0) (double, hpcc, 0) (double, sccx, 0xFFFFFF)
        (double, bosshp, 0) (double, bosshpmax, 1) (double, atkhpmax, 100)
        (double, big_boss_life, -1) (double, b_num, 0)
        (std::string, bosstxt, "") (std::string, bosstxt2, "") (double, bossres, 0)
        (std::string, boss_ac_text, "") (std::string, boss_ac_info, "")
        (double, boss_ac_ss1, 0.8) (double, boss_ac_ss2, 1) (double, boss_ac_cc, -1)
        (double, boss_ac_state, 0) (double, boss_ac_num, 0) (double, boss_ac_num2, 0)
        (double, boss_ac_num3, 0) (double, boss_ac_lv, 0) (double, boss_ac_id, 1)
        (double, pause_alpha, 0)          // fade of the pause menu
        (double, pause_angle, 0)          // the big gear and its goal
        (double, pause_angle2, 0)
        (double, beat, 0) (double, beat2, 0)   // the pause music's pulse
        (double, end_ini_flag, 0)
        // ---- run result screen ----
        (eng::GArray, cloth_get, {})      // outfit sets completed per grade
        (eng::GArray, qq_get, {})         // guns gained per grade
        (eng::GArray, txt, {})            // hero summary lines
        (eng::GArray, tcc, {})            // their colours
        (double, txt_flag, 0)             // 1 when txt[0] names a complete set
        (double, ss_fix, 1)
        (double, head_spr, -1) (double, body_spr, -1)
        (double, gun_spr1, -1) (double, gun_spr2, -1)
        (double, dbobj, -1)               // where the treasure counts were read
        (double, item_num, 0)
        (double, burst_done, 0)
        (std::string, battle_data, "")
        (double, move_guide, 0)
        (double, bossline_show, 0) (double, bossline_alpha, 0) (double, bossline_spring, 0)
        (double, quest_show, 0) (double, quest_alpha, 0)
        (double, boss_icon, 18) (double, boss_s, 0) (std::string, boss_name, "")
        (double, boss_hud_type, 0) (double, boss_res, 0)
        (double, hud_kill, 0) (double, hud_combo, 0) (double, hud_atk, 0) (double, hud_atk_add, 0)
        (double, hud_hp_o, 0) (double, hud_hp, 0) (double, hud_hp_add, 0)
        (double, hud_gold, 0) (double, hud_gold_add, 0)
        (double, hud_dps, 0) (double, hud_dps_add, 0) (double, hud_dps_times, 0)
        (double, hud_dps_show, 0) (double, hud_left, 0) (double, hud_right, 0)
        (double, hud_hp_sum, 0) (double, hud_gold_sum, 0) (double, hud_atk_sum, 0)
        (double, hud_star_sum, 0)
        (std::string, boss_ac_hud, "") (double, boss_ac_hud_ss, 1)
        // ---- run log ----
        (eng::GArray, GLOG_hud, {})
        (double, GLOG_num, 0)
        (eng::GArray, GLOG, {}))

    // What a restore may bring back: the counts and indices that drive loops or pick entries.
    static constexpr eng::FieldRange restore_ranges_[] = {
        {"sys2p_do", 0, kSnapshotCountCap, -1, "sys2p_str"},
        {"GLOG_num", 0, kSnapshotCountCap, -1, "GLOG"},
        {"sin_index", 0, kSnapshotDevils},
        {"sin_flag", 0, kSnapshotDevils},
        {"sin_list", 1, kSnapshotDevils},   // the devil each pact brings
        {"big_boss_life", -1, kSnapshotLordLives},
        {"Clv", 0, kSnapshotCurseLevel},
        {"db_item", 0, kSnapshotCountCap},
        {"cab", -kSnapshotCountCap, kSnapshotCountCap},
        {"cab", 0, 99, 63},   // star tickets handed out at each creation of the hero
    };

    void create() override;
    void step() override;
    void draw() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void clean_up() override;
};

// An index taken from a field, for reading an array: a negative, fractional-junk or
// non-finite value reads past the end (0) instead of wrapping.
inline std::size_t field_index(double v) {
    return v >= 0 && v < 1e9 ? static_cast<std::size_t>(v) : static_cast<std::size_t>(-1);
}

// ---- set-up and start ---------------------------------------------------------------------
// Mode, map, starting gold and the tutorial values of a mode-drum entry (9 practice,
// -1 the tutorial).
void game_mode_set(double index);
// Changes room; the return to the hub (3) runs the run reset first.
void rm_to(double room);
// The run reset of every return to the hub.
void s_game_re();

// The pause menu, drawn while its fade is above 0.
void draw_pause_menu(system& s);

// ---- pause --------------------------------------------------------------------------------
// Puts the hero, companions and coins to sleep and stops the fight clock.
void game_pause(system& s);
// Ends the pause: wakes them, restores the clock and applies the hero's queued writes.
void game_pause_com(system& s);
// The same for callers outside the controller: ends the pause of the run in play.
void game_pause_com();
// 1 while the run is in no-death mode (gains withheld), with a diagnostic line for the label.
double open_nodie();
double open_nodie(const std::string& label);

// The pause ring's entries and the result buttons, by button index.
inline constexpr int kRingButtons = 11;   // 0-9 the ring, 10 the time star
// Where the pause button and the corner toggles answer, in design pixels.
inline constexpr double kPauseX = 670, kPauseY = 70, kPauseR = 50;
inline constexpr double kSkipX = 50, kSkipY = 50, kSkipR = 65;
inline constexpr double kHoldX = 570, kHoldY = 50, kHoldR = 50;

}  // namespace game
