#include "core/sys_all.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "core/app_services.h"
#include "core/data_dir.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "core/ui_music.h"
#include "core/utility.h"
#include "enemies/enemy_speech.h"
#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "growth/awakening_data.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "online/net_requests.h"
#include "shell/app_overlays.h"

namespace game {

namespace {

constexpr std::string_view kDb = "game_db";

// Alarm numbers and periods.
constexpr int kShakeAlarm = 1, kCoinAlarm = 2, kTokenAlarm = 3, kMailAlarm = 4, kFailAlarm = 5,
              kDevRepeatAlarm = 6, kHubMusicAlarm = 7, kCloudSaveAlarm = 9, kStarsAlarm = 10, kHubReturnAlarm = 11;
constexpr double kHubMusicPeriod = 30;
constexpr double kHubMusicFadeMs = 500;
constexpr int kHubTrackMain = 41, kHubTrackLayer = 42;
constexpr int kRadioChannel = 3;

double jitter(double span) { return eng::cosmetic_rng().random_range(-span, span); }

eng::GArray filled(std::size_t n, double v) {
    eng::GArray a;
    for (std::size_t i = 0; i < n; ++i) a.push(v);
    return a;
}

// The digit font: the digit sprite's frames laid out in character order from '*' to '9',
// since its frames run "0123456789+-*/." and a sprite font maps characters contiguously.
int make_digit_font() {
    const int digits = eng::sprites().find("spr_digits");
    const eng::Sprite* s = eng::sprites().get(digits);
    if (!s || s->frames.size() < 15) return -1;
    static constexpr std::string_view kOrder = "0123456789+-*/.";
    std::vector<eng::Image> frames;
    for (char c = '*'; c <= '9'; ++c) {
        const std::size_t at = kOrder.find(c);
        if (at == std::string_view::npos) {
            frames.emplace_back(s->info.width, s->info.height, eng::Rgba{255, 255, 255, 0});
        } else {
            frames.push_back(s->frames[at]);
        }
    }
    eng::SpriteInfo info = s->info;
    info.name = "spr_digits_font";
    info.frames = static_cast<int>(frames.size());
    int font_sprite = eng::sprites().find(info.name);
    if (font_sprite < 0) font_sprite = eng::sprites().add(info, std::move(frames));
    return eng::font_add_sprite(font_sprite, '*', true, 0);
}

// Start-up only needs the badge-level key to exist (500 zeros).
void ensure_badge_levels() { set_ac(0, 0); }

// Drops a key from the save and renews the trailer in the same atomic write, so no crash
// can leave the save unsealed between the two.
void delete_save_key(std::string_view key) {
    const std::string path = save_path(kSaveFile);
    const std::optional<std::string> text = eng::read_text_file(path);
    if (!text) return;
    eng::IniStore ini;
    ini.open_text(*text);
    if (!ini.key_exists(kDb, key)) return;
    ini.key_delete(kDb, key);
    store_sealed(path, ini.text());
}

// The save migrations, in order. Each reads the save after the one before, so a new save
// runs them all at its first start; a save already migrated runs none and writes nothing.
void run_migrations() {
    ak_save_ini();
    if (SC_INI_STR_R(kDb, "bug1", "0") == "0") {
        for (const char* key : {"spelfad", "spelfad2"}) SC_INI_STR_W(kDb, key, ini_sv(key));
        SC_INI_STR_W(kDb, "bug1", "1");
    }
    if (SC_INI_STR_R(kDb, "v401", "0") == "0") {
        ensure_badge_levels();
        SC_INI_STR_W(kDb, "starmedal_star", "100");
        SC_INI_STR_W(kDb, "starmedal_str", "");
        SC_INI_STR_W(kDb, "starmedal_len", "6");
        SC_INI_W(kDb, "flag_id", 100999999);
        SC_INI_STR_W(kDb, "pdetail", "");
        SC_INI_STR_W(kDb, "v401", "1");
    }
    // Resealing while writes are frozen would bless a save that failed its test, so these
    // two steps wait for a healthy save like every other write.
    if (SC_INI_STR_R(kDb, "v401", "0") == "1" && global.SSN <= 0) {
        delete_save_key("ac_p");
        SC_INI_STR_W(kDb, "v401", "2");
    }
    if (SC_INI_STR_R(kDb, "v401", "0") == "2" && global.SSN <= 0) {
        Psave(kBookFile, 1);
        SC_INI_STR_W(kDb, "v401", "3");
    }
    if (SC_INI_STR_R(kDb, "v401", "0") == "3") SC_INI_STR_W(kDb, "v401", "4");
    if (SC_INI_R(kDb, "ver", 0) < 6003) SC_INI_W(kDb, "ver", 6003);
}

void set_run_globals() {
    global.GAME_SPEED = 1;
    global.GAME_STOP = 0;
    global.GAME_PP = 0;
    global.g_save_pause = 0;
    global.GAME_MAP = 0;
    global.g_mode = 0;
    global.g_load_status = 0;
    global.gy = 0;
    global.g_delay = 0;
    global.g_boss = 0;
    global.g_guide = -1;
    global.g_guide2 = 0;
    global.hero_max = 13;
    global.g_battle_type = 0;
    global.g_item_show = -1;
    global.g_ui_level = 0;
    global.G_TAPING = 0;
    global.G_MAIN_UI = 1;
    global.G_UP_SCORE = 0;
    global.G_MP3 = 0;
    global.act_ui_level = 0;
    global.dic_map_id = 0;
    global.dic_map_hard = 1;
    global.dic_map_mode = 0;
}

// Lowers a cool-down counter that is 0 or more, so each comes to rest at -1.
void cool(double& counter) {
    if (counter >= 0) counter -= 1;
}

double clamp1(double v) { return std::clamp(v, -1.0, 1.0); }

// A window resized by its edges keeps the shrink that fits it, saved as the console saves
// it, so the next start opens at this size.
void keep_resized_window(int w, int h) {
    sys_ALL* app = eng::first<sys_ALL>();
    const double shrink = fit_port_to_window(w, h);
    if (!app || shrink <= 0) return;
    app->window_size = shrink;
    if (SC_INI_R(kDb, "window_size", 0) != shrink) SC_INI_W(kDb, "window_size", shrink);
}

}  // namespace

void sys_ALL::create() {
    persistent = true;
    // Its overlays (the tall-screen panel, the move pads) lie over every room's stage, floor
    // and figures included, and under the run's HUD and screens.
    depth = -999;

    // 1-3: watermark off, sound cool-downs clear, own design scales, every text table.
    idcc = filled(10, -1);
    snd_time = filled(5, 0);
    view_v_set(*this);
    strings = &str_catalogue();

    // 4.
    sttttt = 0;
    call_die = -1;
    gameend = 0;
    LIVEING = 0;
    global.IDCARD_CK = 1;
    global.IOS_CHECK = -1;
    global.OFF_GAME = 0;
    global.SHOW_IDC = 0;

    // 5: our loop always sleeps until the next frame is due; there is no method to choose.

    // 6-7: the particle handles, then the holder of the run values.
    part_init(*this);
    if (!eng::exists<sys_ban>()) eng::instance_create<sys_ban>(0, 0);

    // 8.
    cheat_mode = 0;
    runtime = 0;
    noad = 0;
    set_run_globals();
    set_v2s(v2s_combo, 0);
    set_v2s(v2s_floor, 0);
    set_v2s(v2s_stage_base, 0);
    global.g_hero = SC_INI_R(kDb, "g_hero", 0);

    // 9-10.
    settings_read(*this);
    main_ccr = main_ccr_of(main_cc);
    show_hud = 0;
    thx_str = "";
    thx_time = 0;

    // 11-12.
    global.g_shop_save = filled(26, -1);
    global.g_shop_save.set(18, 0);
    global.g_shop_save.set(19, 0);
    rd_seed_str = "";
    rd_seed2_str = "";

    // 13-14.
    eng::randomize();
    eng::input_set_double_tap_second_button(false);

    // 15.
    set_v2s(v2s_attack, 20);
    set_v2s(v2s_hp, 6);
    set_v2s(v2s_ammo, 0);
    global.g_gunid = 1;
    global.g_turn = 0;
    global.USE_REBORN = 0;
    set_v2s(v2s_coins, 30);
    set_v2s(v2s_star_wallet, SC_INI_R(kDb, "d_star", 0));
    set_v2s(v2s_difficulty, SC_INI_R(kDb, "g_hard", 1));

    // 16: when ch.ttf cannot be read the font stays -1 and texts fall back to the box font.
    coinPitch = 0.8;
    t_font = eng::font_add(data_dir() + "/ch.ttf", 15, true, 32, 1280);
    Shadow_Font = make_digit_font();

    // 17-18.
    alarms[kTokenAlarm] = 3000;
    alarms[kMailAlarm] = 6000;
    game_score = game_time = pass_level = end_level = boss_time = gift_time = 0;
    auto_up_save_time = 1;
    auto_up_save_time_post = 0;

    // 19-20.
    if (!on_windows()) window_size = 1;
    set_dpi(kDesignWidth, kDesignHeight + kTallBand * dpi_ratio, window_size);
    eng::window_on_resize(keep_resized_window);
    part_cir_alpha(*this, config_alpha);

    // 21-23.
    snd_bgm = filled(kMusicChannels, -1);
    snd_bgm_i = filled(kMusicChannels, -1);
    snd_bgm_l = filled(kMusicChannels, 0);
    play_bgm = 0;
    play_mode = 0;
    bgm_name = "";
    play_list = filled(1, 0);
    play_list_max = 0;
    play_list_index = 0;
    alarms[kHubMusicAlarm] = 600;
    get_center_time = get_high = get_high2 = get_high3 = save_time = get_quest_time = 0;
    get_high_ad = re_view_x = re_view_y = 0;

    // 24-25.
    settings_read_tilt(*this);
    tilt_x = eng::tilt_x();
    tilt_y = eng::tilt_y();
    global.G_UI_ISOPEN = 0;

    // 26.
    game_enemy_dialog_ini(*this);
    game_enemy_sp_dialog_ini(*this);

    // 27.
    run_migrations();
}

void sys_ALL::step() {
    frame_work_begin();
    runtime += 1;

    // Screen shake: the stored position plus a jitter that calms for the last three steps.
    if (alarms[kShakeAlarm] > 0) {
        const double span = alarms[kShakeAlarm] > 3 ? 6 : 3;
        const eng::ViewRect v = eng::view_get();
        eng::view_set(re_view_x + jitter(span), re_view_y + jitter(span) + global.dpi_fix_y, v.w, v.h);
    }
    dev_held_keys();

    // Music radio: the next track once the one on the player's channel has ended.
    if (global.G_MP3 == 1) {
        const int voice = static_cast<int>(snd_bgm.num(kRadioChannel));
        if (!(voice >= 0 && eng::audio_is_playing(voice))) radio_next();
    }

    for (double* c : {&get_high, &get_high2, &get_high3, &get_high_ad, &get_quest_time, &gift_time,
                      &save_time, &get_center_time})
        cool(*c);
    for (std::size_t k = 0; k < snd_time.size(); ++k)
        if (snd_time.num(k) > 0) snd_time.set(k, snd_time.num(k) - 1);

    if (G_TILT == 1) {
        double tx, ty;
        if (on_windows()) {
            const PortSize port = port_size();
            tx = (eng::touch_x(0) - port.w / 2) / port.w * 2;
            ty = (eng::touch_y(0) - port.h / 2) / port.h * 2;
        } else {
            tx = eng::tilt_x() * 3;
            ty = (eng::tilt_y() - 0.6) * 3;
        }
        tilt_x += (clamp1(tx) - tilt_x) * 0.2;
        tilt_y += (clamp1(ty) - tilt_y) * 0.2;
    }

    // Touch sparkles on the interface system, which keeps running in the pause.
    if (eng::touch_pressed(0) || eng::touch_held(0) || eng::touch_released(0)) {
        const eng::ViewRect v = eng::view_get();
        const double px = v.x + eng::touch_design_x(0) * v.w / global.GWV;
        const double py = v.y + eng::touch_design_y(0) * v.h / global.GHV;
        if (eng::touch_pressed(0)) eng::part_particles_create(_p_ui, px, py, _p_lstar, 1);
        if (eng::touch_held(0)) eng::part_particles_create(_p_ui, px, py, _p_drag_t, 1);
        if (eng::touch_released(0)) {
            eng::part_particles_create(_p_ui, px, py, _p_bomb_s, 5);
            eng::part_particles_create(_p_ui, px, py, _p_circle_alpha, 1);
        }
    }

    if (global.OFF_GAME == 1 && !eng::exists<ui_info>()) s_call_info(0, "请关闭游戏,重新启动游戏");
    if (gameend > 0 && !eng::find(call_die)) ENDGAME("1", 1);
}

void sys_ALL::radio_next() {
    const int count = static_cast<int>(std::max(0.0, play_list_max));
    if (play_mode == 0) {
        play_list_index = play_list_index + 1 > count - 1 ? 0 : play_list_index + 1;
    } else if (play_mode == 2) {
        play_list_index = count > 0 ? eng::cosmetic_rng().irand(count - 1) : 0;
    }
    play_bgm = play_list.num(static_cast<std::size_t>(std::max(0.0, play_list_index)));
    BGM_MSG(kRadioChannel, bgm_get(play_bgm), 3, -1, 1);
    bgm_name = s_get_str(23, play_bgm);
    if (ui_music* player = eng::first<ui_music>()) {
        player->play_bgm = play_bgm;
        player->play_list_index = play_list_index;
        player->play_bgm_name = s_get_str(23, play_bgm) + "(" + s_get_str(24, play_bgm) + ")";
    }
    q_show("播放序号", play_list_index);
    q_show("播放音乐", play_bgm);
}

void sys_ALL::hub_music() {
    const int main_track = bgm_get(kHubTrackMain), layer_track = bgm_get(kHubTrackLayer);
    if (level_ui_is_open() == 1) {
        BGM_MSG(0, main_track, 1, kHubMusicFadeMs, 0);
        BGM_MSG(1, layer_track, 1, kHubMusicFadeMs, 1);
        // The layers stay in step: the second takes the first's position.
        const int main_voice = static_cast<int>(snd_bgm.num(0));
        const int layer_voice = static_cast<int>(snd_bgm.num(1));
        if (main_voice >= 0 && layer_voice >= 0)
            BGM_MSG(1, layer_voice, 2, eng::audio_sound_get_track_position(main_voice));
    } else {
        BGM_MSG(0, main_track, 1, kHubMusicFadeMs, 1);
        BGM_MSG(1, layer_track, 1, kHubMusicFadeMs, 0);
    }
}

void sys_ALL::hub_music_ahead() {
    for (int track : {kHubTrackMain, kHubTrackLayer}) eng::sounds().make_ahead(bgm_get(track));
}

void sys_ALL::alarm(int n) {
    switch (n) {
        case kShakeAlarm: {
            const eng::ViewRect v = eng::view_get();
            eng::view_set(re_view_x, re_view_y + global.dpi_fix_y, v.w, v.h);
            break;
        }
        case kCoinAlarm: coinPitch = 0.8; break;
        case kTokenAlarm:
            net_get_token();
            alarms[kTokenAlarm] = 36000 + eng::cosmetic_rng().irand(60000);
            break;
        case kFailAlarm: {
            // The save failed its test: tell the player, then end the app once the box is gone.
            ui_info* box = savef_info();
            call_die = box ? box->id() : -1;
            gameend = 9;
            break;
        }
        case kHubMusicAlarm: {
            if (eng::exists<sys_level>() && !launcher_launching()) hub_music();
            alarms[kHubMusicAlarm] = kHubMusicPeriod;
            break;
        }
        case kCloudSaveAlarm:
            net_save();
            diagnostic_line("自动上传存档");
            break;
        case kDevRepeatAlarm:
            // The developer's repeat key: the encyclopedia's button 0, every 5 steps.
            dic_press_first();
            alarms[kDevRepeatAlarm] = 5;
            break;
        case kStarsAlarm: s_call_info(0, "成功领取额外" + eng::num_to_text(sttttt) + "星星"); break;
        case kHubReturnAlarm: rm_to(3); break;
        default: break;
    }
}

void sys_ALL::clean_up() {
    eng::window_on_resize(nullptr);
    if (eng::font_exists(static_cast<int>(t_font))) eng::font_delete(static_cast<int>(t_font));
}

void sys_ALL::game_end() {
    clean_up();
    ENDGAME("1", 1);
}

sys_ALL* sys_all_ensure() {
    if (sys_ALL* app = eng::first<sys_ALL>()) return app;
    return eng::instance_create<sys_ALL>(0, 0);
}

}  // namespace game
