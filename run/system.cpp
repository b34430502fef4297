/*
 * Builds the state of a run, starts it, and clears the game between runs. The create steps fill
 * the controller from three sources: the globals, the "game_db" save and the v2s slots, which also
 * carry a loaded run's values. Alarm 1 then applies the mode's rules and places the hero and the
 * first enemy. s_game_re resets the globals, slots and save keys and builds a throwaway controller
 * on the way. It sets g_mode to 0 and the coins to 30, so game_mode_set has to come after it for
 * its choice to stand.
 */
#include "objects/system.h"

#include <cmath>
#include <utility>

#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "art/gun_count.h"
#include "bosses/floors.h"
#include "bosses/roster.h"
#include "companions/pet_run.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/bg.h"
#include "effects/overlays.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "effects/theme.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/quests.h"
#include "growth/rebirth.h"
#include "guide/sys_guide.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "player/energy.h"
#include "player/rescue.h"
#include "run/map_entry.h"
#include "core/run_log.h"
#include "core/seeds.h"
#include "shell/app_overlays.h"

namespace game {

namespace {

bool tutorial() { return global.g_guide >= 0; }

// The pause ring and the time star around (360, 800), the result buttons below.
struct ButtonSpot {
    int index;
    double x, y, r;
};
constexpr ButtonSpot kButtons[] = {
    {0, 593.8, 665, 80},  {1, 360, 530, 80},   {2, 126.2, 665, 80}, {3, 126.2, 935, 80},
    {4, 360, 1070, 80},   {5, 593.8, 935, 80}, {6, 650, 430, 60},   {7, 70, 430, 60},
    {8, 70, 1200, 60},    {9, 650, 1200, 60},  {10, 360, 800, 100}, {20, 144, 1210, 80},
    {23, 288, 1210, 50},  {21, 432, 1210, 50}, {22, 576, 1210, 50},
};

void set_buttons(system& s) {
    for (const ButtonSpot& b : kButtons) {
        const auto k = static_cast<std::size_t>(b.index);
        s.btn_x.set(k, b.x);
        s.btn_y.set(k, b.y);
        s.btn_area.set(k, b.r);
    }
    // Covers indices 0 to 23, including 11 to 19, which the table does not place.
    for (std::size_t k = 0; k <= 23; ++k) s.btn_s.set(k, 1);
}

std::string slot_key(std::string_view stem, std::size_t slot) {
    return std::string(stem) + std::to_string(slot);
}

// ---- Create, in its order ------------------------------------------------------------------

void create_seeds_and_devils(system& s) {
    choose_run_seeds(s);
    // The devil order follows the enemy seed, so one profile meets the devils alike.
    RD_SEED_SET(1);
    s.sin_list = eng::GArray{1, 2, 3, 4, 5, 6, 7};
    // Shuffles by swapping, so the numbers 1 to 7 each stay in the list exactly once. With k 0 and
    // j 3 the list 1, 2, 3, 4 becomes 4, 2, 3, 1, and k equal to j changes nothing.
    for (std::size_t k = 0; k < 7; ++k) {
        const auto j = static_cast<std::size_t>(eng::irand(6));
        const eng::Value t = s.sin_list.get(k);
        s.sin_list.set(k, s.sin_list.get(j));
        s.sin_list.set(j, t);
    }
    s.sin_die_list = filled(7, 0);
    s.sin_die = 0;
    dump("sin_list", s.sin_list);
    // Leaves the fixed seed again; otherwise the draws that follow would repeat along with the
    // devil order.
    eng::randomize();
}

void create_simple_fields(system& s) {
    // Set before create_new_run_values, which reads it to decide whether the skip slot is written.
    s.time_star = IS_RB_OPEN();
    s.time_star_time = 1;
    s.time_star_time_fast = 0;
    s.sin_gold_debuff = 0;
    s.skiplose = 12;
    s.RBTIMES = 0;
    s.elf = ini_sv("elf");
    s.auto_shot = 0;
    sys_ALL* app = eng::first<sys_ALL>();
    s.main_cc = app ? app->main_cc : 0;
    s.main_ccr = get_main_ccr(s.main_cc);
    s.main_ccr2 = theme_shade(s.main_ccr, 0x000001, 0.3);
    s.pp = -5;
    s.level_gn = 0;
    s.kill_boss = 0;
    s.ccx = 0xFFFFFF;
    s.pause_angle = s.pause_angle2 = s.beat = s.beat2 = s.end_ini_flag = 0;
    s.hero_energy = eng::GArray{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    s.move_guide = 0;
    s.rate_text = filled(8, 1);
    // Must come before medal_fill_run: create reads entries 91 and 97 after that call, and
    // clearing the array later would lose them.
    s.cab = filled(100, 0);
    s.perfect = 0;
    s.show_rate = app ? app->show_rate : 0;
}

void create_hud_fields(system& s) {
    s.ac_flag_count = filled(40, 0);
    s.re_rank = filled(5, -1);
    s.map_name = "场景";
    s.map_tips = "";
    s.music_name = "背景音乐";
    s.music_by = music_by_line("");
    s.pause_center_str = "杀敌:0";
}

void create_run_fields(system& s) {
    s.gunnum_max = 1;
    s.map_ss = eng::GArray{0, 1, -1};
    s.ui_time = s.ui_time2 = s.ui_time3 = s.ui_time4 = 0;
    s.gn = 0;
    s.bosshp = 0;
    s.bosshpmax = 1;
    s.big_boss_life = -1;
    s.pause_alpha = 0;
    global.gy = 0;
    s.game_time = 0;
    set_v2s(v2s_clock, 0);
    s.n_mode = global.g_mode;
    s.starget = -1;
    s.part_time = 0;
    s.cre = SC_INI_R("game_db", "creward", -1);
    s.n_game_score = s.m_game_score = s.m_game_star = 0;
    s.gun1 = s.gun2 = 1;
    s.out1 = s.out2 = 0;
    s.gno = 0;
    s.change_gun = 1;
    s.db_item = filled(100, 0);
    s.gunre = filled(100, 0);
    s.sp_item.set(0, 0);
}

// Fills the boss and gun lines in layers, each overwriting the one before: local random values
// first, then the league's lines when the client is online, then the time battle's lines. Offline,
// the random values stand.
void create_lines(system& s) {
    for (std::size_t k = 0; k < 100; ++k) {
        s.timebossline.set(k, 1);
        s.timegunline.set(k, 1);
        s.cbossline.set(k, eng::irand2(1, 50));
        s.cgunline.set(k, eng::irand2(1, 40));
        // Runs 0, 1, 2, 0, 1, 2 and so on; the league data below does not replace this line.
        s.bossResLine.set(k, static_cast<double>(k % 3));
    }
    const net* link = net_find();
    if (link && link->netisok == 1) {
        const eng::GArray& tb = link->timebossline;
        const eng::GArray& tg = link->timegunline;
        const eng::GArray& cb = link->cbossline;
        const eng::GArray& cg = link->cgunline;
        for (std::size_t k = 0; k < 50; ++k) {
            s.timebossline.set(k, tb.get(k));
            s.timegunline.set(k, tg.get(k));
        }
        // The daily line repeats three times; its tail is drawn harder.
        for (std::size_t k = 0; k < 90; ++k) {
            // Entries 0, 30 and 60 all take the league's entry 0, and entry 89 takes its entry 29.
            s.cbossline.set(k, cb.get(k % 30));
            s.cgunline.set(k, cg.get(k % 30));
        }
        for (std::size_t k = 90; k < 100; ++k) {
            s.cbossline.set(k, eng::irand2(40, 50));
            s.cgunline.set(k, eng::irand2(40, 55));
        }
        // Lengthens both lines with zeros up to entry 129. This happens in the online case alone;
        // offline they end at entry 99.
        for (std::size_t k = 100; k < 130; ++k) {
            s.cbossline.set(k, 0);
            s.cgunline.set(k, 0);
        }
    }
    // Tested apart from netisok, and placed last so that it wins. It replaces entries 0 to 24 of
    // the time lines and leaves the later ones as they were.
    if (link && link->net_timebattle == 1) {
        const eng::GArray& tb = link->timebossline2;
        const eng::GArray& tg = link->timegunline2;
        for (std::size_t k = 0; k < 25; ++k) {
            s.timebossline.set(k, tb.get(k));
            s.timegunline.set(k, tg.get(k));
        }
    }
    s_get_boss_id_ini(s);
    eng::randomize();
}

void create_scenery(system& s) {
    s.VTI = 0;
    s.gfl.set(0, 9);
    floor_reset(s);
    s.cca = s_get_bg_color();
    create_bg(s);
    eng::instance_create<bg_high>(0, 0);
    create_run_overlays();
    s.scence_type = 0;
}

void create_awakening(system& s) {
    // One long digit string: 8 digits for each of the 36 rows, as four two-digit numbers.
    // Positions count from 1, so row 2, column 1 starts at 2 * 8 + 1 * 2 + 1 = 19.
    const std::string alv = SC_INI_STR_R("game_db", "awake_alv", "0");
    s.sys_awake_alv.clear();
    for (std::size_t o = 0; o < 36; ++o) {
        // Two entries per awakening, side by side: awakening 5 owns entries 10 and 11.
        s.ak_avv.set(2 * o, 0);
        s.ak_avv.set(2 * o + 1, 0);
        eng::GArray row;
        for (std::size_t j = 0; j < 4; ++j)
            row.set(j, get_str_i(alv, static_cast<double>(o * 8 + j * 2 + 1), 2));
        s.sys_awake_alv.set(o, row);
        s.force_ak.set(o, 0);
        s.ak_ok.set(o, 0);
    }
    s.ak_times = 0;
    s.ako_on = SC_INI_R("game_db", "canbe_use12", 0) > 0 ? 1 : 0;
    s.sp_ako = global.g_mode == 9 ? 33 : 0;
    s.aks_cd = s.aks_cd_t = s.aks_cd2 = s.aks_cd_t2 = 0;
}

void create_counters(system& s) {
    s.buylow = filled(7, 1);
    s.ability = filled(8, 0);
    const double m = global.g_mode;
    s.BCok = (m == 0 || m == 2 || m == 3) ? 1 : 0;
    s.Blv = s.Clv = s.BCMAX = s.BCLV = s.lucky_drop = s.ex_drop_gold = s.ex_re_gold = 0;
    s.ex_re_gold2 = s.curse_event_down = s.curse_event_enemy_atk = s.curse_event_enemy_hp = 0;
    s.event_status = s.gunre_num = s.outre_num = s.ojj_gatk = s.item_mnum = s.system_gs = 0;
    s.nodie_mode = 0;
    s.system_hard = 1;
    s.RBLVMAX = eng::Value(SC_INI_STR_R("game_db", "RBLVMAX", "1")).num();
}

// Skipped when g_load_status is 1, because these slots then hold the loaded run's progress and
// writing them would wipe it.
void create_new_run_values(system& s) {
    set_v2s(v2s_star_glow, 1);
    set_v2s(v2s_empty_star, 0);
    set_v2s(v2s_fuse_max, 100);
    set_v2s(v2s_fuse_value, 0);
    // The rebirth level counts in mode 0 alone. The tutorial also runs as mode 0, so it is set
    // back to 0 separately below.
    double rblv = global.g_mode == 0 ? eng::Value(SC_INI_STR_R("game_db", "RBLV", "0")).num() : 0;
    if (tutorial()) rblv = 0;
    set_v2s(v2s_rblv, rblv);
    if (s.time_star == 1) set_v2s(v2s_skip, 1);
    set_v2s(v2s_evo_point, global.g_mode == 9 ? 10 : 0);
    set_v2s(v2s_evo_kill, 0);
    s.back_event_type = 0;
    s.back_event_state = 0;
}

void create_elves_and_pet(system& s) {
    s.elf_power = s.elf_positive = s.elf_energy_max = s.elf_kingp = s.elf_block = 0;
    s.elf_ojjtime = s.elf_crticalhit = s.elf_lucky = s.elf_double = s.elf_aktik = 0;
    s.elf_de_item = s.elf_jh_item = s.elf_gemini = s.elf_gemini_ani = 0;
    s.elf_collect = -1;
    s.kill_bigboss = s.bhp_max = s.d_reborn_times = 0;
    s.elf_live = s_item_num(61) > 0 ? 1 : 0;

    const double hero = global.g_hero;
    s.spelf_type = hero;
    s.change = get_sv("spelfc", hero);
    const bool b = s.change != 0;
    const std::string skills = SC_INI_STR_R("game_db", b ? "spelf2" : "spelf", "0");
    const std::string levels = SC_INI_STR_R("game_db", b ? "spelflv2" : "spelflv", "0");
    for (std::size_t k = 0; k < 5; ++k) {
        // Each hero owns 10 digits, five two-digit numbers, counted from 1. Hero 3's third skill
        // (k 2) starts at 3 * 10 + 2 * 2 + 1 = 35. The level string has the same layout, so one
        // position serves both.
        const double at = hero * 10 + static_cast<double>(k) * 2 + 1;
        // A plain "0" is the default for a save without skills and has no positions to cut, so ids
        // and levels both become 0.
        const bool none = skills == "0";
        s.spelf_id.set(k, none ? 0 : get_str_i(skills, at, 2));
        s.spelf_lv.set(k, none ? 0 : get_str_i(levels, at, 2));
        s.spelf_off.set(k, 0);
    }
    s.spelfad_now = s.pet_off = s.atk_off = 0;
    dump("spelf_id", s.spelf_id);
    dump("spelf_lv", s.spelf_lv);

    s.super_elf = 0;
    if (global.g_mode == 0 && eng::irand(19) == 1) s.super_elf = 1;
}

// Reads the four quest slots from the save, then settles the quests that the mode or the run start
// decides at once. The slot's text is "id|rank|ex": "12|3|0" gives id 12, rank 3 and ex 0, and id
// 12 also raises reborn_quest.
void create_quests(system& s, bool new_run) {
    quest_ini();
    s.reborn_quest = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string sta = slot_key("q_sta", k);
        // A negative state closes a quest for one run, as the mode 9 loop below does with -1. A
        // new run opens it again; a loaded run keeps it closed.
        if (new_run && SC_INI_R("game_db", sta, 0) < 0) SC_INI_W("game_db", sta, 0);
        const std::string q = SC_INI_STR_R("game_db", slot_key("q_str", k), "0");
        s.quest_str.set(k, q);
        const double id = eng::Value(string_extract(q, "|", 0)).num();
        const double rank = eng::Value(string_extract(q, "|", 1)).num();
        const double ex = eng::Value(string_extract(q, "|", 2)).num();
        s.quest_id.set(k, id);
        s.quest_rank.set(k, rank);
        s.quest_ex.set(k, ex);
        s.quest_text.set(k, get_quest_text(id, rank, ex));
        s.quest_state.set(k, SC_INI_R("game_db", sta, 0));
        // Progress lives in the v2s slots and not in the save keys, one slot per quest. The four
        // slot numbers must stay consecutive from v2s_quest0.
        s.quest_num.set(k, get_v2s(static_cast<double>(v2s_quest0 + k)));
        s.quest_num2.set(k, get_quest_num(id, rank, 1));
        if (id == 12) s.reborn_quest = 1;
    }
    s.quest_combo = 0;
    s.quest_suc_time = 0;

    // The tutorial stops here, so its run start neither fails nor completes a quest.
    if (tutorial()) return;
    for (double id : {10.0, 11.0, 12.0, 13.0, 14.0}) quest_fail(s, id);
    if (global.g_mode == 2) {
        for (std::size_t k = 0; k < 4; ++k) {
            if (s.quest_id.num(k) == 13 && s.quest_rank.num(k) == 4) {
                ac_aac(s, 171);
                quest_suc(s, static_cast<double>(k));
            }
        }
    }
    quest_fail(s, 17);
    if (global.g_mode == 9) {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string sta = slot_key("q_sta", k);
            // Closes just the quests still at 0; one with another state keeps it. The controller's
            // copy and the save are written together so that they agree.
            if (SC_INI_R("game_db", sta, 0) != 0) continue;
            s.quest_state.set(k, -1);
            SC_INI_W("game_db", sta, -1);
        }
    }
}

}  // namespace

// The order matters. Seeds come first, plain fields are cleared before the steps that fill or read
// them, and medal_fill_run runs before its results are copied to slots. g_mode, g_hero and
// g_load_status must already be set, since the steps branch on them.
void system::create() {
    const bool new_run = global.g_load_status != 1;
    diagnostic_line("system创建");
    // The HUD and the pause menu lie over the whole scene, under the message boxes.
    depth = -1000;
    global.dpi_fix_y = 0;
    sys_ALL* app = eng::first<sys_ALL>();
    // The app controller may be absent, so each use of it here is guarded and skip_e falls back to
    // 0.
    if (app) app->show_hud = 2;
    skip_e = app ? app->skip_e : 0;
    skip_time = jj_stop = sin_flag = sin_index = sin_num = 0;

    create_seeds_and_devils(*this);
    view_v_set(*this);
    if (global.g_hero == 10) spelf_ini();
    create_simple_fields(*this);
    playerskill_ini();
    create_hud_fields(*this);
    map_sp_do();
    create_run_fields(*this);
    v_random_reset(*this);
    create_lines(*this);
    set_buttons(*this);
    btnid = -1;
    create_scenery(*this);

    gun_num = SC_INI_R("game_db", "gun_num", 0);
    // -1 means that no picture is owned; clean_up relies on this to know whether there is a sprite
    // to free.
    end_pic = -1;
    sys_player_value = filled(5, 0);
    sys2p_str = filled(5, "");
    sys2p_v = filled(5, -999);
    // With the count at 0 the hero's queue is empty, and the "" and -999 entries above are mere
    // fillers.
    sys2p_do = 0;
    // One entry more than kGunCount, so a gun's number can be used as the index without
    // subtracting 1.
    gunevo = filled(kGunCount + 1, 0);

    create_awakening(*this);
    create_counters(*this);
    if (new_run) create_new_run_values(*this);
    create_elves_and_pet(*this);
    medal_fill_run(*this);
    if (new_run) {
        // Read after medal_fill_run and for new runs alone, so loading a run does not grant these
        // starting values a second time.
        set_v2s(v2s_add_level, cab.num(91));
        set_v2s(v2s_rb_revive, cab.num(97));
    }
    create_quests(*this, new_run);

    // The pause layer waits silent on channel 1; the pause fades it in.
    BGM_MSG(1, -1, 0);
    BGM_MSG(1, sound_of("BGM_pause"), 1, 0, 0);
    IDC_INI();

    boss_icon = 18;
    boss_name = "";
    hud_hp_o = get_v2s(v2s_hp);
    GLOG_hud = filled(6, "");
    // The log is emptied before the two seed lines go in, which makes them its oldest entries.
    GLOG_num = 0;
    GLOG = filled(2, "");
    add_glog(-1, "事件种子:" + rd_seed_str);
    add_glog(-1, "敌人种子:" + rd_seed2_str);
}

// ---- run start, settle and the diagnostics alarm ---------------------------------------------

void system::alarm(int n) {
    // Alarm 1 starts the run, alarm 9 kills the hero and alarm 5 writes a diagnostic line; other
    // numbers do nothing.
    if (n == 1) {
        pp = 0;
        const double m = global.g_mode;
        // Modes 1 and 2 start at pass level 0, the others at 1. Modes 1, 2 and 3 also force a
        // difficulty, while the rest keep the one already in the slot.
        double pass = 1;
        if (m == 3) {
            set_v2s(v2s_difficulty, 2);
        } else if (m == 1) {
            pass = 0;
            set_v2s(v2s_difficulty, 2);
        } else if (m == 2) {
            pass = 0;
            set_v2s(v2s_difficulty, 1);
        }
        if (sys_ALL* app = eng::first<sys_ALL>()) app->pass_level = pass;
        if (global.g_load_status != 1) {
            // Needs the final difficulty, so it follows the mode rules above. Rebirth level 3 at
            // difficulty 2 gives 5. A loaded run keeps its own count.
            set_v2s(v2s_tail_revive, get_v2s(v2s_rblv) + get_v2s(v2s_difficulty));
            set_v2s(v2s_temp_revive, 0);
            set_v2s(v2s_awake_times, 0);
        }
        SC_INI_W("game_db", "free_ad_gift_num_2", 0);
        const bool no_continues = tutorial() || m == 9;
        // The tutorial and mode 9 allow no continue; otherwise it is 99 on Windows and 20
        // elsewhere.
        SC_INI_W("game_db", "d_continue", no_continues ? 0 : (on_windows() ? 99 : 20));

        player* hero = eng::instance_create<player>(200, 0);
        // The hero's create has run by now, so its abilities replace the zeros that
        // create_counters left here.
        for (std::size_t k = 0; k < 8; ++k) ability.set(k, hero->ability.get(k));
        if (m == 9) {
            change_enemy(*hero);
        } else {
            // One stair above the hero, on the other side.
            eng::instance_create<enemy>(world().room_width() - hero->location_x,
                                        hero->y - get_gfl(hero->now) * 20);
        }
    } else if (n == 9) {
        // The health slot is emptied even when no hero exists or it is already dying; the death
        // itself needs a hero with die at 0.
        set_v2s(v2s_hp, 0);
        // A hero already falling keeps its one death (a second would take the stars again).
        player* hero = eng::first<player>();
        if (hero && hero->die == 0) player_to_die(*hero);
    } else if (n == 5) {
        dump("beat", beat);
    }
}

// The controller owns the end_pic sprite and must delete it itself. Setting the field back to -1
// makes a second call harmless.
void system::clean_up() {
    if (end_pic >= 0 && eng::sprite_exists(static_cast<int>(end_pic))) {
        eng::sprite_delete(static_cast<int>(end_pic));
        diagnostic_line("end_pic freed");
    }
    end_pic = -1;
}

// ---- mode table, room change and the run reset -------------------------------------------------

void game_mode_set(double index) {
    global.g_guide = -1;
    double mode = 0, gold = 30;
    // The map the league set for the mode, else a random one.
    const net* link = net_find();
    // Map 0 is a real choice, so "not set" is -1: a league value of 0 is kept, while -1 or a
    // missing client leads to a random draw.
    auto league_map = [](double set, double top) { return set > -1 ? set : eng::irand(top); };
    if (index == 0) {
        mode = 0;
        global.GAME_MAP = 0;
    } else if (index == 1) {
        mode = 3;
        global.GAME_MAP = league_map(link ? link->j_map : -1, 10);
    } else if (index == 2) {
        mode = 1;
        gold = 100;
        global.GAME_MAP = league_map(link ? link->t_map : -1, 10);
    } else if (index == 3) {
        mode = 2;
        gold = 250;
        global.GAME_MAP = league_map(link ? link->c_map : -1, 5);
    } else if (index == 4 || index == 5) {
        // Indices 4 and 5 keep their number as the mode, take the default 30 coins and leave
        // GAME_MAP as it was.
        mode = index;
    } else if (index == 9) {
        mode = 9;
        gold = 500;
        SC_INI_W("game_db", "boss_reborn", 0);
    } else if (index == -1) {
        mode = 0;
        gold = 50;
        global.GAME_MAP = 0;
        // This switches tutorial() on. Every call sets g_guide to -1 at the top, so choosing
        // another mode switches it off again.
        global.g_guide = 0;
        set_v2s(v2s_difficulty, 1);
        global.g_hero = 0;
        if (sys_ALL* app = eng::first<sys_ALL>()) app->config_alpha = 0;
    }
    global.g_mode = mode;
    set_v2s(v2s_coins, gold);
    diagnostic_line("mode:" + eng::Value(mode).text());
}

// Room 3 clears the run before the change; room 2 only empties music channels 0 and 2. Other rooms
// change with neither.
void rm_to(double room) {
    if (room == 3) {
        s_game_re();
        eng::audio_resume_all();
        BGM_MSG(0, -1, 0);
        BGM_MSG(2, -1, 0);
    } else if (room == 2) {
        BGM_MSG(0, -1, 0);
        BGM_MSG(2, -1, 0);
    }
    eng::room_goto(static_cast<int>(room));
    part_update(1);
}

// Returns the game to its state before a run. The order counts: old instances go first, then the
// globals that a controller's create reads, then the controller, then the starting values that
// must outlast it.
void s_game_re() {
    // Sleepers (a paused hero) are woken so they leave like everyone else.
    eng::activate_all();
    eng::with<eng::Instance>([](eng::Instance& inst) {
        // These four types outlive a run; the old controller and hero are destroyed with the rest.
        if (inst.is<sys_ALL>() || inst.is<net>() || inst.is<sys_guide>() || inst.is<sys_ban>()) return;
        eng::instance_destroy(inst);
    });
    SC_INI_W("game_db", "d_continue", 0);
    SC_INI_STR_W("game_db", "SL", 0);

    global.GAME_SPEED = 1;
    global.GAME_STOP = 0;
    global.GAME_PP = 0;
    global.USE_REBORN = 0;
    // Has to be 0 before the controller below is created, because create picks its values by mode.
    global.g_mode = 0;
    global.gy = 0;

    if (sys_ALL* app = eng::first<sys_ALL>())
        app->pass_level = app->end_level = app->game_score = app->boss_time = app->game_time = 0;
    if (net* link = net_find()) link->ck_hurt = 0;

    // The saved choice, 1 when there is none; alarm 1 may still replace it for modes 1, 2 and 3.
    set_v2s(v2s_difficulty, SC_INI_R("game_db", "g_hard", 1));
    for (double slot : {v2s_score, v2s_clock, v2s_combo, v2s_floor, v2s_stage_base}) set_v2s(slot, 0);
    set_v2s(v2s_star_glow, 1);
    set_v2s(v2s_empty_star, 0);
    set_v2s(v2s_fuse_times, 0);

    // A fresh controller leaves the new-run values behind; the room change discards it.
    eng::instance_create<system>(0, 0);

    // Entries 0 to 17 are marked -1; 18 and 19 are set to 0 straight after.
    for (std::size_t k = 0; k < 20; ++k) global.g_shop_save.set(k, -1);
    global.g_shop_save.set(18, 0);
    global.g_shop_save.set(19, 0);
    // The starting values are written after the controller's create, so nothing it does can change
    // them.
    set_v2s(v2s_attack, 20);
    set_v2s(v2s_hp, 6);
    set_v2s(v2s_ammo, 0);
    global.g_gunid = 1;
    global.g_turn = 0;
    set_v2s(v2s_coins, 30);
    set_v2s(v2s_stars_picked, 0);
    set_v2s(v2s_star_wallet, SC_INI_R("game_db", "d_star", 0));

    eng::view_set(0, 0, global.GWV, global.GHV);
    global.dpi_fix_y = 0;
    for (int slot = v2s_quest0; slot <= v2s_quest3; ++slot) set_v2s(slot, 0);

    SC_INI_STR_W("game_db", "q_cb2", 0);
    // Runs after the throwaway controller so that negative quest states still in the save go back
    // to 0 before the next run.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string sta = slot_key("q_sta", k);
        if (SC_INI_R("game_db", sta, 0) < 0) SC_INI_W("game_db", sta, 0);
    }
}

// Gives 0 when there is no controller, so it can be asked outside a run.
double open_nodie() {
    system* s = eng::first<system>();
    return s && s->nodie_mode > 0 ? 1 : 0;
}

double open_nodie(const std::string& label) {
    const double on = open_nodie();
    if (on == 1) diagnostic_line("不死过滤" + label);
    return on;
}

}  // namespace game
