// The run's Step: pause, the pause ring, the corner toggles, the speed-mode clock, the
// awakening cool-downs, the scenery particles and the deferred sale; and the button handler.
#include <cmath>

#include "achievements/medal_run.h"
#include "achievements/ui_acinfo.h"
#include "art/art.h"
#include "art/gun_count.h"
#include "companions/pet_run.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_music.h"
#include "core/utility.h"
#include "effects/ambience.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/ui_bag.h"
#include "growth/awakening.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "guns/o_gold.h"
#include "hub/sys_dic.h"
#include "hub/ui_setting.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "online/offers.h"
#include "online/ui_high.h"
#include "run/result_screen.h"
#include "run/ui_glog.h"

namespace game {

namespace {

constexpr std::string_view kPauseSound = "snd_16";
constexpr std::string_view kResumeSound = "snd_17";
constexpr std::string_view kButtonSound = "snd_click_ok";
constexpr std::string_view kRefused = "当前状态无法进行该操作";

bool paused() { return global.GAME_STOP == 1; }
double cheat_mode() {
    sys_ALL* app = eng::first<sys_ALL>();
    return app ? app->cheat_mode : 0;
}
bool tutorial() { return global.g_guide >= 0; }

double touch_x() { return eng::touch_design_x(0); }
double touch_y() { return eng::touch_design_y(0); }
bool near(double x, double y, double r) { return std::hypot(touch_x() - x, touch_y() - y) < r; }

bool button_under_touch(const system& s, std::size_t b) {
    // Measured in design pixels, so the radius needs no room scale.
    return near(s.btn_x.num(b), s.btn_y.num(b), s.btn_area.num(b));
}

// A box whose answer goes to the network client, as every run-wide question does.
ui_info* ask_net(double kind, const std::string& text, double answer_id) {
    ui_info* box = s_call_info(kind, text);
    // Without a net instance the box still opens, but its myid is left as s_call_info set it.
    if (net* n = net_find()) box->myid = n->id();
    box->my_back_id = answer_id;
    return box;
}

void notice(std::string_view text) { s_call_info(0, std::string(text)); }

void run_deferred_sale(system& s) {
    if (paused() || s.back_event_state <= 0) return;
    // Cleared before the type is checked, so a request is consumed once, even when its type is not
    // 80.
    s.back_event_state = 0;
    if (s.back_event_type != 80) return;
    // The count is taken before the first sale, so the number of passes does not depend on what
    // sell_item does to the stock.
    const double held = s_item_num(80);
    for (double k = 0; k < held; ++k) {
        sell_item(s, 80);
        // Both divisions round down for each item: a cost of 103 gives 20, and a bonus of 15
        // percent adds 3, making 23 coins.
        double price = std::floor(s_getcost(8, 80).num() / 5);
        const double bonus = ako_symbol(13);
        if (bonus > 0) price += std::floor(price * bonus / 100);
        set_v2s(v2s_coins, get_v2s(v2s_coins) + price);
    }
}

void run_result_buttons(system& s) {
    if (eng::exists<par_ui>() || s.pp != 9) return;
    if (eng::touch_pressed(0)) {
        s.btnid = -1;
        for (std::size_t b = 20; b <= 23; ++b) {
            if (!button_under_touch(s, b)) continue;
            s.btnid = static_cast<double>(b);
            s.btn_s.set(b, 1.1);
        }
    }
    if (eng::touch_released(0)) {
        for (std::size_t b = 20; b <= 23; ++b) {
            // A button fires only if the press began on it and the release is still over it.
            // Sliding off cancels the choice. The number travels to user_event(1) through i.
            if (s.btnid == static_cast<double>(b) && button_under_touch(s, b)) {
                s.i = static_cast<double>(b);
                s.user_event(1);
            }
        }
        for (std::size_t b = 20; b <= 23; ++b) s.btn_s.set(b, 1);
    }
}

bool ring_screen_open() {
    return eng::exists<ui_info>() || eng::exists<ui_bag>() || eng::exists<ui_setting>() || eng::exists<ui_music>() ||
           eng::exists<sys_dic>() || eng::exists<ui_glog>();
}

// The settings screen has no Back of its own (the hub's tab bar closes it there); over the
// ring it closes on the key unless a box stands over it. The other screens close themselves.
void back_over_screen() {
    if (!eng::back_pressed() || eng::exists<ui_info>()) return;
    if (ui_setting* settings = eng::first<ui_setting>()) settings->pp = 9;
}

void run_pause_ring(system& s) {
    // An open interface ends the pause at once, and the ring handles no more input in this step.
    if (ui_isopen() == 1) {
        game_pause_com(s);
        return;
    }
    sys_ALL* app = eng::first<sys_ALL>();
    if (music_voice(1) >= 0) {
        s.beat2 = app ? app->music_gain : 1;
        // beat falls from 1 towards 0 over each 0.613 of the music position, then jumps back: a
        // position of 1.5325 leaves a remainder of 0.3065 and gives 0.5. The pause menu scales its
        // large gear with it.
        s.beat = 1 - std::fmod(music_position(1), 0.613) / 0.613;
    }
    if (ring_screen_open()) {
        back_over_screen();
        return;
    }
    if (eng::back_pressed()) {
        // One press, one layer: the open panel goes first, then the quit question.
        if (s.bossline_show == 1 || s.quest_show == 1) {
            s.bossline_show = 0;
            s.quest_show = 0;
        } else {
            game_to_end();
        }
    }
    if (eng::touch_pressed(0)) {
        // A press anywhere flips the centre display unless a flip is already under way. Below 4
        // the text side is showing and 1 drives the clock towards 5, the star; from 4 on, 2 drives
        // it back towards the text.
        if (s.time_star_time_fast == 0) s.time_star_time_fast = s.time_star_time < 4 ? 1 : 2;
        s.btnid = -1;
        for (std::size_t b = 0; b < kRingButtons; ++b) {
            if (!button_under_touch(s, b)) continue;
            s.btnid = static_cast<double>(b);
            s.btn_s.set(b, 1.1);
        }
    }
    if (eng::touch_released(0)) {
        for (std::size_t b = 0; b < kRingButtons; ++b) s.btn_s.set(b, 1);
        // btnid is -1 when the press hit no button, so it is range-checked before being turned
        // into an index.
        if (s.btnid >= 0 && s.btnid < kRingButtons &&
            button_under_touch(s, static_cast<std::size_t>(s.btnid))) {
            s.i = s.btnid;
            s.user_event(1);
        }
    }
}

void run_corner_toggles(system& s) {
    if (tutorial() || paused() || ui_isopen() == 1 || guide_now() != 0 ||
        global.g_save_pause != 0 || !eng::touch_released(0))
        return;
    if (near(kSkipX, kSkipY, kSkipR)) {
        s.skip_time = 0;
        const double on = s.skip_e == 1 ? 0 : 1;
        s.skip_e = on;
        SC_Sound(sound_of(on == 1 ? kPauseSound : kResumeSound), 2);
        // The choice is kept in three places: this controller, the application object and the
        // settings store. They must change together. jj_stop below lives only in the controller.
        if (sys_ALL* app = eng::first<sys_ALL>()) app->skip_e = on;
        SC_INI_W("game_db", "skip_e", on);
    }
    if (near(kHoldX, kHoldY, kHoldR)) {
        s.jj_stop = s.jj_stop == 1 ? 0 : 1;
        SC_Sound(sound_of(s.jj_stop == 1 ? kPauseSound : kResumeSound), 2);
    }
}

void run_pause_request(system& s) {
    // Three triggers ask for a pause: releasing on the pause button, the Back key while cheat_mode
    // is 0, and the app going to the background on platforms other than Windows. The checks that
    // follow can still refuse each of them.
    const bool asked = (eng::touch_released(0) && near(kPauseX, kPauseY, kPauseR)) ||
                       (eng::back_pressed() && cheat_mode() == 0) ||
                       (!on_windows() && eng::app_went_background());
    if (!asked || guide_now() != 0 || global.g_save_pause != 0) return;
    if (eng::exists<obj_sp_dialog>() || eng::exists<ui_acinfo>() || global.GAME_PP == 3) return;
    // Pausing twice must not happen: game_pause would save the already zeroed GAME_SPEED in SBS,
    // and the resume would then restore a speed of 0.
    if (paused() || ui_isopen() == 1) return;
    player* hero = eng::first<player>();
    if (!hero || hero->die != 0) return;
    game_pause(s);
}

void run_speed_clock(system& s) {
    if (paused() || ui_isopen() == 1 || global.g_mode != 1) return;
    // The stored clock is game_time times 10000. At GAME_SPEED 1 a step adds about 166.67, so 60
    // steps add 1 to game_time; at half speed they add 0.5.
    set_v2s(v2s_clock, get_v2s(v2s_clock) + (1.0 / 60) * global.GAME_SPEED * 10000);
    s.game_time = get_v2s(v2s_clock) / 10000;
}

void ready_flash(double slot) {
    if (player* hero = eng::first<player>()) akss_ef(*hero, slot);
}

void run_awakening_cooldowns(system& s) {
    if (paused() || ui_isopen() == 1) return;
    // A cool-down counts only while its aks_cd_t value is 0. The test for a positive value makes
    // the flash fire once, on the step that reaches zero or passes below it.
    if (s.aks_cd_t == 0 && s.aks_cd > 0) {
        s.aks_cd -= 1;
        if (s.aks_cd <= 0) ready_flash(0);
    }
    if (s.aks_cd_t2 == 0 && s.aks_cd2 > 0) {
        s.aks_cd2 -= 1;
        if (s.aks_cd2 <= 0) ready_flash(1);
    }
}

// ---- ring entries -----------------------------------------------------------------------------

template <class T>
T* open_once() {
    // Returns null when the screen is already open, so a caller that wants to set up the new
    // instance must test the result, as the log entry does.
    if (eng::exists<T>()) return nullptr;
    return eng::instance_create<T>(0, 0);
}

// False when the time star stopped early: the gear and the click are skipped then.
bool use_time_star(system& s) {
    if (s.time_star == 0) return false;
    // The press that led here may have set this to 2, turning the star away; setting it to 1
    // brings the star back into view.
    s.time_star_time_fast = 1;
    if (tutorial()) {
        notice(kRefused);
        return true;
    }
    enemy* foe = eng::first<enemy>();
    if (!foe) {
        notice("现在都没有敌人呐！");
        s.ac_no_enemy_counts += 1;
        // The counter rises before the test, so the first call comes on the eleventh try without
        // an enemy.
        if (s.ac_no_enemy_counts > 10) ac_aac(s, 176);
        return false;
    }
    if (foe->die > 0) {
        notice("当前无法生效");
        return false;
    }
    const bool lord = foe->big_boss > 0;
    if (lord && s_item_num(91) == 0) {
        notice("无法对领主生效");
        return false;
    }
    // The cost doubles its variable part with each counted skip: counts of 0, 1, 3 and 6 give 11,
    // 12, 18 and 74 stars. skiplose keeps the figure for the pause menu to draw above the star.
    const double cost = std::pow(2, get_v2s(v2s_skip)) + 10;
    s.skiplose = cost;
    const std::string c = eng::num_to_text(cost);
    // Only the balance is compared here and no stars are taken; a confirmed choice is left to the
    // net client under answer id 40.
    if (get_v2s(v2s_stars_picked) >= cost) {
        ask_net(1, lord ? "消耗[" + c + "]拾取的星星\n使用时间之星的减少领主的能量吗"
                        : "消耗[" + c + "]拾取的星星\n使用时间之星的能力跳过当前敌人吗",
                40);
    } else {
        notice("当前拾取的星星不足以发动能力\n需要消耗[" + c + "]星星");
    }
    return true;
}

void ring_entry(system& s, int entry) {
    // The tutorial keeps only abandon, the boss line, resume and the bag.
    if (tutorial() && entry != 0 && entry != 1 && entry != 4 && entry != 5 && entry != 10) {
        notice(kRefused);
        return;
    }
    switch (entry) {
        case 0:
            ask_net(1, "您要放弃本局游戏吗？\n(无法获得任何奖励)", 18);
            break;
        case 1:
            // The boss line and the quest panel exclude each other, so opening either one first
            // hides the other.
            s.quest_show = 0;
            s.bossline_show = s.bossline_show == 1 ? 0 : 1;
            break;
        case 2:
            s.bossline_show = 0;
            s.quest_show = s.quest_show == 1 ? 0 : 1;
            break;
        case 3:
            open_once<ui_setting>();
            break;
        case 4:
            game_pause_com(s);
            // This has to follow the resume, because game_pause deactivated the hero and
            // game_pause_com activates it again.
            if (player* hero = eng::first<player>()) s_set_atr(*hero, 1);
            break;
        case 5:
            open_once<ui_bag>();
            break;
        case 6:
            open_once<ui_music>();
            break;
        case 7: {
            if (global.GAME_PP == 1 || global.GAME_PP == 3) {
                notice(kRefused);
                break;
            }
            if (s.reborn_quest == 1) {
                // Both wordings use answer id 19, so the quest warning changes the text and colour
                // but not the outcome of confirming.
                ui_info* box = ask_net(1, "!-当前有不可复活的任务-!\n您确定要结算本局游戏吗？", 19);
                box->font_cc = eng::make_colour_rgb(255, 95, 90);
            } else {
                ask_net(1, "您是要结算本局游戏吗？", 19);
            }
            break;
        }
        case 8:
            dic_open_run();
            break;
        case 9:
            if (ui_glog* log = open_once<ui_glog>()) log->depth = s.depth - 1;
            break;
        default:
            break;
    }
}

}  // namespace

void system::step() {
    view_v_set(*this);
    run_deferred_sale(*this);
    if (!paused()) {
        // s_scenePart returns the wait until its next call. The count runs below zero first, so a
        // wait of 3 takes four steps of counting and the fifth calls it again. A pause freezes the
        // count.
        if (part_time < 0) part_time = s_scenePart(*this);
        else part_time -= 1;
    }
    // Must stay ahead of the pp check below, since the result buttons work at pp 9 and that check
    // lets only 0 to 8 through.
    run_result_buttons(*this);
    if (pp < 0 || pp > 8) return;
    if (paused()) run_pause_ring(*this);
    run_corner_toggles(*this);
    run_pause_request(*this);
    run_speed_clock(*this);
    run_awakening_cooldowns(*this);
}

void system::user_event(int n) {
    if (n == 1) {
        // The caller must store the button number in i before raising event 1, as event arguments
        // carry nothing else.
        const int b = static_cast<int>(i);
        if (b >= 20 && b <= 23) {
            result_button(*this, b);
        } else if (pp >= 0 && pp <= 8 && b >= 0 && b < kRingButtons) {
            if (b == 10) {
                if (!use_time_star(*this)) return;
            } else {
                ring_entry(*this, b);
            }
            // The menu's gear eases towards this angle and its bar shrinks by the remaining gap
            // over 60, so one press empties a full bar, which then refills.
            pause_angle2 += 60;
        }
        SC_Sound(sound_of(kButtonSound), 1.3);
    } else if (n == 2) {
        const double m = global.g_mode;
        if (m == 1 || m == 3) {
            auto* h = eng::instance_create<ui_high>(0, 0);
            // type is set before event 1 is raised on the new screen, so the handler can see it.
            // Modes 0 and 2 use the screen as created.
            h->type = m == 1 ? 3 : 2;
            h->user_event(1);
        } else if (m == 0 || m == 2) {
            eng::instance_create<ui_high>(0, 0);
        }
    } else if (n == 3) {
        if (ad_isopen() == 1 && starget >= 100) {
            ui_info* box = ask_net(4, "是否观看广告获得额外星星？", 30);
            box->text_title = "额外星星？";
        } else {
            rm_to(3);
        }
    }
}

// ---- pause and resume -------------------------------------------------------------------------

void game_pause(system& s) {
    // Saved first, because the end of this function sets GAME_SPEED to 0 and the resume needs the
    // old value.
    s.SBS = global.GAME_SPEED;
    global.GAME_STOP = 1;
    if (player* hero = eng::first<player>()) {
        // Two lookups: gun_no picks a slot of com_gun, and the gun number found there indexes
        // db_gun.
        const auto gun = field_index(hero->com_gun.num(field_index(hero->gun_no)));
        s.gun_lv = hero->db_gun.num(gun);
        s.gun_lv2 = hero->db_gun.num(field_index(s.gun2));
        // The hero is about to be deactivated, so its items, guns and abilities are copied into
        // the controller while it can still be found.
        for (std::size_t k = 0; k <= 100; ++k) s.db_item.set(k, hero->db_item.get(k));
        for (std::size_t k = 0; k <= kGunCount; ++k) s.gunre.set(k, hero->gunre.get(k));
        for (std::size_t k = 0; k < 8; ++k) s.ability.set(k, hero->ability.get(k));
        s.item_sp.set(29, hero->item_sp.get(29));
        s.item_sp.set(40, hero->item_sp.get(40));
        const double body = std::floor(hero->db_out.num(field_index(hero->body_id)) / 2);
        const double head = std::floor(hero->db_out.num(field_index(hero->head_id)) / 2);
        // Each half is rounded down and negative results count as 0: a body value of 7 gives 3, a
        // head value of -1 gives 0, and out_lv is 3.
        s.out_lv = std::max(0.0, body) + std::max(0.0, head);
        copy_player_data();
    }
    eng::deactivate<player>();
    eng::deactivate<o_jj>();
    eng::deactivate<o_gold>();
    // Everything is silenced first; the pause sound and music voice 1 come afterwards so that they
    // are heard during the pause.
    eng::audio_pause_all();
    SC_Sound(sound_of(kPauseSound), 1);
    music_resume(1);
    BGM_MSG(1, -1, 1, 1500, 1);
    if (global.G_MP3 == 1) music_resume(3);
    part_update(0);
    global.GAME_SPEED = 0;
}

void game_pause_com(system& s) {
    // Activation comes first because the hero lookup near the end needs a live instance.
    eng::activate<player>();
    eng::activate<o_jj>();
    eng::activate<o_gold>();
    eng::with<p_data>([](p_data& d) { eng::instance_destroy(d); });
    part_update(1);
    eng::audio_resume_all();
    SC_Sound(sound_of(kResumeSound), 1);
    BGM_MSG(1, -1, 1, 500, 0);
    global.GAME_STOP = 0;
    // Restores what game_pause saved, so this call belongs after a matching pause; otherwise an
    // older speed would return.
    global.GAME_SPEED = s.SBS;
    spelf_reset();
    // With no hero to receive the pending changes, the request is dropped instead of staying set.
    if (player* hero = eng::first<player>()) sys2p_flush(*hero);
    else s.sys2p_do = 0;
}

void game_pause_com() {
    if (system* s = eng::first<system>()) game_pause_com(*s);
}

}  // namespace game
