/*
 * Runs the launch screen: a drum of game modes, a difficulty page, and a launch slide that hands
 * over to ui_room_change. The field pp says which phase is running. While the screen is open, step
 * advances that phase, places the buttons from the eased values and then lets drum spin and read
 * touches, so hit tests use positions from the same step. A tap travels from press to release to
 * user_event(1) with the button in i, then to launch_button, hard_up, hard_down or the rebirth
 * screen. select turns the drum's resting place into the game mode that launch_button branches on.
 */
#include "hub/ui_start.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "achievements/medal_run.h"
#include "core/app_services.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/heroes.h"
#include "core/hub_font.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "growth/rebirth.h"
#include "growth/ui_rebirth.h"
#include "objects/net.h"
#include "objects/system.h"
#include "online/league.h"
#include "run/ui_room_change.h"

namespace game {

namespace {

constexpr const char* kSave = "game_db";
// Goal of the difficulty gauge by difficulty 1-5; 4 and 5 both fill it completely.
constexpr double kHardFill[5] = {0.2, 0.45, 0.73, 1, 1};
// Modifier line targets by difficulty 1-5: 90 hidden, 0 shown, below 0 with stars.
constexpr double kLineTargets[6][5] = {{90, -20, -40, -60, -120}, {90, -20, -40, -60, -120},
                                       {90, 90, -20, -40, -100},  {90, 90, -20, -40, -100},
                                       {90, 90, 90, 0, -20},      {90, 90, 90, 90, 0}};
constexpr std::string_view kBlocking[] = {"ui_info", "ui_setting", "ui_message", "ui_rebirth"};
constexpr const char* kNoNetwork = "请检查网络,成功连接后才能使用";
constexpr const char* kLeagueLoading = "正在尝试获取比赛数据\n请重新开始";

// A spring: its speed eases toward a share of the distance left, then moves the value.
void spring(double& v, double& sp, double goal, double share, double rate) {
    // sp belongs to the caller and has to survive between steps; resetting it would stop the
    // motion in mid-swing.
    ease(sp, (goal - v) * share, rate);
    v += sp;
}

void notice(const std::string& text) { s_call_info(0, text); }

// Reads a leading number from saved text: "12a" gives 12, while empty text, text without a leading
// number, infinity and NaN all give 0.
double number_of(const std::string& s) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return (end && end != s.c_str() && std::isfinite(v)) ? v : 0;
}

std::string map_name(double map) {
    return s_get_str(21, map);
}

}  // namespace

// Gates the input part of drum only: the drum keeps turning and slowing under an open overlay, but
// takes no presses and does not settle.
bool ui_start::blocked() const {
    for (std::string_view n : kBlocking)
        if (first_named(n)) return true;
    return global.G_TAPING == 1;
}

void ui_start::create() {
    depth = -4000;
    image_alpha = 0;
    game_mode_set(0);
    hard = SC_INI_R(kSave, "g_hard", 1);
    // Written as a negation so that NaN is caught along with 0 and negatives; the repaired value
    // goes to the save and the run value too.
    if (!(hard >= 1)) {
        hard = 1;
        SC_INI_W(kSave, "g_hard", 1);
        set_v2s(v2s_difficulty, 1);
    }
    // hard is used as an array index and a particle factor, so it is held to whole numbers up to
    // 5: 3.7 becomes 3 and 7 becomes 5.
    hard = std::min(std::floor(hard), 5.0);
    // Highest difficulty unlocked so far. With the default of 2, hard_up allows 1 to 2 and then
    // answers with a notice.
    hard2 = SC_INI_R(kSave, "op_hard", 2);
    creward = SC_INI_R(kSave, "creward", -1);
    // A hero or map of -1 counts as not loaded, and the text line is then left alone.
    // launch_button uses the same j_hero test before a mode 3 league run.
    if (const net* n = net_find()) {
        if (n->j_hero > -1)
            show_map = "地图:[" + map_name(n->j_map) + "]\n英雄:" + get_hero_name(n->j_hero);
        if (n->net_timebattle == 1 && n->t_map > -1) show_map2 = "地图:[" + map_name(n->t_map) + "]";
    }
    for (std::size_t k = 0; k < kDrumEntries; ++k) {
        const double d = static_cast<double>(k);
        mode_str.set(k, s_get_str(20, d + 6));
        mode_str2.set(k, s_get_str(20, d));
        hard_str.set(k, s_get_str(20, d + 12));
        bu_alpha.set(k, 0.0);
        hard_vv.set(k, 90.0);
    }
    show_samsara = IS_RB_OPEN() > 0 ? 1 : 0;
    reload_samsara();
    gear_set = eng::irand(14);
    for (std::size_t k = 0; k < 5; ++k) btn_s.set(k, 1.0);
    place_buttons();
    // Back where the launch button was last pressed; a damaged value starts at the top.
    const double saved = number_of(SC_INI_STR_R(kSave, "ui_start_y", eng::Value{std::string("0")}));
    // The double fmod brings negatives into range as well: a saved -10 becomes kDrumWrap - 10.
    bu_y = std::fmod(std::fmod(saved, kDrumWrap) + kDrumWrap, kDrumWrap);
    show_mode_str = mode_str.get(0).text();
    show_mode_str2 = mode_str2.get(0).text();
}

void ui_start::reload_samsara() {
    RBLV = SC_INI_STR_R(kSave, "RBLV", eng::Value{std::string("0")});
    // Measured in the font the dial writes with, whatever font is set now.
    const int font = eng::draw_get_font();
    use_text_font();
    const double w = eng::string_width(RBLV);
    eng::draw_set_font(font);
    // Scale that fits the number into 80 design pixels: a text 160 wide gets 0.5. Values below 10,
    // and text that is no number, keep scale 1; the max keeps an empty text from dividing by zero.
    RBS = number_of(RBLV) < 10 ? 1 : 80 / std::max(1.0, 0.8 * kDialText * w);
}

// Derives the hit circles from uitime2, so it has to run again whenever that value moves. As
// uitime2 goes from 0 to 1, button 0 drops from y 870 to 1100 and button 1 comes in from x 850,
// beyond the 720-wide page, to 650. During the launch button 0 sits left of the screen.
void ui_start::place_buttons() {
    if (pp == kStartLaunch) s_ui_btn_set(*this, 0, -130 - 200 * uitime2, 870, 50);
    else s_ui_btn_set(*this, 0, 70, 870 + 230 * uitime2, 50);
    s_ui_btn_set(*this, 1, 850 - 200 * uitime2, 1100, 50);
    s_ui_btn_set(*this, 2, 360, 1010, 70);
    s_ui_btn_set(*this, 3, 360, 1195, 60);
    s_ui_btn_set(*this, 4, 360, 900, 60);
}

// Index of the entry resting at the pointer, or -1 between entries and while the drum is not at
// full size. At ms 2 the pitch bu_h is 174, so an entry counts within 52.2 pixels of two pitches:
// bu_y 0 gives entry 2, bu_y 174 gives entry 1.
int ui_start::entry_at_pointer() const {
    if (ms != 2 || bu_h <= 0) return -1;
    for (int k = 0; k < kDrumEntries; ++k) {
        const double off = std::fmod(bu_y + k * bu_h, kDrumEntries * bu_h) - 2 * bu_h;
        if (std::fabs(off) <= 0.3 * bu_h) return k;
    }
    return -1;
}

void ui_start::state_step() {
    if (pp == kStartSweep) {
        back_x += 60;
        if (back_x > 300) ease(mx, 200, 0.1);
        if (back_x >= 720 + 20) {
            ui_shake(10);
            ui_hit_ef(0);
            pp = kStartChoose;
        }
    } else if (pp == kStartChoose) {
        ease(mx, 220, 0.2);
        atime += 0.3;
        if (mx > 180) {
            ease(image_alpha, 1, 0.1);
            spring(uitime1, uitime1_sp, 1, 0.5, 0.2);
            ease(uitime2, 0, 0.1);
            ease(my, 1050 + 5 * std::sin(atime / 10), 0.2);
            ms = std::min(2.0, ms + 0.1);
            // Sums of 0.1 can land a hair short of 2, and entry_at_pointer compares ms with 2
            // exactly.
            if (std::fabs(ms - 2) < 1e-9) ms = 2;
            ease(gun_alpha, 0.9, 0.1);
            ease(gun_alpha2, 0.9, 0.1);
        }
    } else if (pp == kStartHard) {
        ease(mx, 800, 0.15);
        atime += 0.3 + 0.1 * hard;
        ease(uitime1, 0, 0.1);
        if (mx > 750) {
            spring(uitime2, uitime2_sp, 1, 1 / 1.5, 0.3);
            ease(my, 1150 + 5 * std::sin(atime / 10), 0.3);
            ease(gun_alpha2, 1, 0.1);
            ease(gun_alpha, 0.5, 0.1);
        }
    } else if (pp == kStartLaunch) {
        gun_angle -= 1;
        atime += 0.3 + 0.1 * hard;
        if (gun_angle <= 1) {
            // Only a launch from the difficulty page arrives here with uitime2 near 1. Modes 1 to
            // 3 launch from the drum page, where it has been eased toward 0, so they skip the shot
            // and go on to the slide.
            if (uitime2 > 0.9) {
                // The shot leaves at the right edge, where the difficulty page stood.
                SC_Sound_n(117, 0.9);
                const ParticleHandles& p = parts();
                const DesignMap m = DesignMap::now();
                const double x = m.room_x(720), y = m.room_y(740);
                q_ppc(p._p_ui, x, y, p._p_lock_star, 5 * hard);
                q_ppc(p._p_ui, x, y, p._p_line_t, 5 * hard);
                q_ppc(p._p_ui, x, y, p._p_circle_alpha, 1);
                eng::instance_create<ui_start_flash>(x, y);
            }
            ease(uitime2, 0, 0.1);
            ease(gun_alpha, 1, 0.1);
            ease(gun_alpha2, 1, 0.1);
        }
        if (uitime2 <= 0.1) {
            ease(ms, 1.5, 0.1);
            ease(mx, -1100, 0.1);
            ease(my, 1050, 0.2);
            // mx keeps easing toward -1100 after passing -650, so this branch is met on many
            // steps; the exists test keeps it to one ui_room_change. The new screen takes over mx,
            // my and ms to continue from the same place.
            if (mx < -650 && !eng::exists<ui_room_change>()) {
                if (auto* c = eng::instance_create<ui_room_change>(0, 0)) {
                    c->mx = mx;
                    c->my = my;
                    c->ms = ms;
                }
                BGM_MSG(0, -1, 0);
            }
        }
    }
}

// Records what a press landed on, in design pixels. Where circles overlap the highest button
// number wins, and the bands are tried only when no button was hit.
void ui_start::press(double dx, double dy) {
    btnid = -1;
    for (int k = 0; k < 5; ++k) {
        if ((k == 2 || k == 3) && pp != kStartHard) continue;
        const auto kk = static_cast<std::size_t>(k);
        if (std::hypot(dx - btn_x.num(kk), dy - btn_y.num(kk)) < btn_area.num(kk)) btnid = k;
    }
    if (btnid >= 0) {
        btn_s.set(static_cast<std::size_t>(btnid), 1.1);
        return;
    }
    if (pp == kStartChoose) {
        if (std::fabs(dy - 720) < 50) btnid = kBandUp;
        else if (std::fabs(dy - 1050) < 50) btnid = kBandDown;
        else if (std::fabs(dy - 870) < 80) btnid = kBandLaunch;
    }
    // Start of a possible drag; drum measures the finger's movement from here.
    bu_y_start = dy;
}

void ui_start::release(double dx, double dy) {
    const int b = static_cast<int>(btnid);
    if (b >= 0 && b < 5) {
        const auto bb = static_cast<std::size_t>(b);
        // The finger must still be on the same button when lifted, so sliding off cancels the tap.
        if (std::hypot(dx - btn_x.num(bb), dy - btn_y.num(bb)) < btn_area.num(bb)) {
            i = b;
            user_event(1);
        }
    } else if (b == kBandUp && std::fabs(dy - 700) < 50) {
        // A speed of 170 carries the drum about 169 pixels before it dies out, just under the
        // pitch of 174; the settling in drum covers the rest, so one tap moves one entry.
        bu_sp = -170;
    } else if (b == kBandDown && std::fabs(dy - 1050) < 50) {
        bu_sp = 170;
    } else if (b == kBandLaunch && std::fabs(dy - 870) < 80) {
        i = 0;
        user_event(1);
    }
    for (std::size_t k = 0; k < 5; ++k) btn_s.set(k, 1.0);
    btnid = -1;
}

// Moves the drum by a tenth of its speed and keeps nine tenths of that speed each step, so a speed
// of S travels about S pixels in total. That is why a drag can add its pixels straight to bu_sp.
// Movement comes before the early returns and continues in phases that take no input.
void ui_start::drum() {
    bu_h = std::max(87 * ms, 1.0);
    bu_y -= bu_sp / 10;
    if (bu_y < 0) bu_y += kDrumWrap;
    // Forces a true zero, since settling and the rebirth button both test bu_sp == 0.
    if (std::fabs(bu_sp) < 1) bu_sp = 0;
    else bu_sp *= 0.9;
    if (pp != kStartChoose && pp != kStartHard) return;
    if (image_alpha < 0.9 || blocked()) return;
    const DesignMap m = DesignMap::now();
    const double dx = (pointer_room_x(m) - m.vx) / m.sxs;
    const double dy = (pointer_room_y(m) - m.vy - m.fix_y) / m.sys;
    if (pointer_pressed()) {
        held = 1;
        press(dx, dy);
    } else if (held == 1 && pp == kStartChoose && btnid < 0 && !pointer_released()) {
        // Only the movement since the last step is added, hence the new start point right after.
        bu_sp += bu_y_start - dy;
        bu_y_start = dy;
    }
    const bool up = !eng::touch_held(0);
    // Settles on the nearest multiple of the pitch once the drum has stopped: at 174, a remainder
    // of 100 goes up by 74 and one of 60 goes back by 60. A resting finger holds this off, except
    // on the difficulty page, where dragging is off.
    if ((up || pp == kStartHard) && bu_sp == 0) {
        const double rem = std::fmod(bu_y, bu_h);
        const double goal = rem > bu_h / 2 ? bu_y - rem + bu_h : bu_y - rem;
        bu_y = SC_VS_TO(bu_y, goal);
    }
    if (pointer_released()) {
        held = 0;
        release(dx, dy);
    }
}

void ui_start::select() {
    // Closing, the Step fades every highlight out and the drum stands still.
    if (pp == kStartClosing) return;
    const int sel = entry_at_pointer();
    for (int k = 0; k < kDrumEntries; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        double a = bu_alpha.num(kk);
        ease(a, k == sel ? 1 : 0, 0.1);
        bu_alpha.set(kk, a);
    }
    // Between entries the last mode stays chosen, and the texts, sound and game mode change once
    // per new entry rather than on every call.
    if (sel < 0 || sel == mode_i) return;
    mode_i = sel;
    const auto s = static_cast<std::size_t>(sel);
    show_mode_str = mode_str.get(s).text();
    show_mode_str2 = mode_str2.get(s).text();
    uitime4 = 0;
    SC_Sound_n(77, 2);
    // Once the launch has begun the game mode is fixed, whatever the drum does.
    if (pp < kStartLaunch) game_mode_set(sel);
}

void ui_start::step() {
    if (pp == kStartClosing) {
        for (std::size_t k = 0; k < kDrumEntries; ++k) {
            double a = bu_alpha.num(k);
            ease(a, 0, 0.2);
            bu_alpha.set(k, a);
        }
        ease(gun_alpha, 0, 0.2);
        ease(gun_alpha2, 0, 0.2);
        ease(uitime1, 0, 0.2);
        ease(uitime2, 0, 0.2);
        ease(mx, -2000, 0.2);
        // Easing alone only approaches 0, so the fixed 0.02 ends the fade. The backdrop then
        // sweeps back, and the object is destroyed when it is gone.
        if (image_alpha > 0) {
            ease(image_alpha, 0, 0.2);
            image_alpha -= 0.02;
        } else {
            back_x -= 72;
            if (back_x <= 0) eng::instance_destroy(*this);
        }
        return;
    }
    state_step();
    place_buttons();
    drum();
    uitime4 = std::min(1.0, uitime4 + 0.05);
    const auto h = static_cast<std::size_t>(std::clamp(hard, 1.0, 5.0) - 1);
    spring(hard_v, hard_v_sp_, kHardFill[h], 0.5, 0.2);
    for (std::size_t k = 0; k < kDrumEntries; ++k) {
        double v = hard_vv.num(k);
        const double goal = kLineTargets[k][h];
        // The first four lines appear at the slower rate; hiding, and the last two lines in either
        // direction, use 0.2.
        ease(v, goal, k < 4 && goal < 90 ? 0.1 : 0.2);
        hard_vv.set(k, v);
    }
}

// Starts the mode in global.g_mode or says why it can't. Mode 0 needs two presses, one to open the
// difficulty page and one to launch; modes 1 to 3 launch at once.
void ui_start::launch_button() {
    if (pp >= kStartLaunch) return;
    if (pp == kStartHard && global.g_mode != 0) {
        notice("你是怎么进入这个界面的？\n咳咳,麻烦你返回到上个界面行吧");
        ac_aac(*this, 172);
        return;
    }
    // Saved before the checks below, so a refused launch also remembers the drum position.
    SC_INI_STR_W(kSave, "ui_start_y", eng::Value{eng::num_to_text(bu_y)});
    const net* n = net_find();
    const double netisok = n ? n->netisok : 0;
    const int mode = static_cast<int>(global.g_mode);
    if (mode == 0) {
        pp += 1;
        if (pp == kStartHard) SC_Sound_n(118, 0.9);
    } else if (mode == 1) {
        const double league = SC_INI_R(kSave, "battle_id_3", 0);
        // A league is joined but its data is not loaded: the query is sent and this press ends
        // here, leaving the player to press again.
        if (league > 0 && !(n && n->net_timebattle == 1)) {
            global.g_battle_type = 3;
            net_battle_query(league);
            notice(kLeagueLoading);
            return;
        }
        if (netisok == 0) {
            notice(kNoNetwork);
            return;
        }
        pp = kStartLaunch;
        SC_Sound_n(118, 1.2);
    } else if (mode == 2) {
        if (netisok == 0) {
            notice(kNoNetwork);
            return;
        }
        pp = kStartLaunch;
        SC_Sound_n(118, 1.2);
    } else if (mode == 3) {
        // Unlike modes 1 and 2, this mode does not test netisok; only a joined league without
        // loaded data holds it back.
        const double league = SC_INI_R(kSave, "battle_id_2", 0);
        if (league > 0 && !(n && n->j_hero > -1)) {
            global.g_battle_type = 2;
            net_battle_query(league);
            notice(kLeagueLoading);
            return;
        }
        pp = kStartLaunch;
        SC_Sound_n(118, 1.2);
    } else {
        notice("当前版本暂未开放");
        return;
    }
    BGM_MSG(0, -1, 1, 1000, 0);
    BGM_MSG(1, -1, 1, 1000, 0);
    const DesignMap m = DesignMap::now();
    const ParticleHandles& p = parts();
    q_ppc(p._p_ui, m.room_x(btn_x.num(0)), m.room_y(btn_y.num(0)), p._p_circle_t, 1);
}

void ui_start::button_burst(int button) {
    const auto b = static_cast<std::size_t>(button);
    const DesignMap m = DesignMap::now();
    const ParticleHandles& p = parts();
    const double x = m.room_x(btn_x.num(b)), y = m.room_y(btn_y.num(b));
    q_ppc(p._p_ui, x, y, p._p_circle_t, 1);
    // Scales with hard, so callers change hard first: going from 2 to 3 throws 30 particles.
    q_ppc(p._p_ui, x, y, p._p_title_t, 10 * hard);
}

void ui_start::hard_up() {
    if (hard >= 5) return;
    if (hard < hard2) {
        SC_Sound_n(17, 2);
        hard += 1;
        // The save is written from the run value, so that value has to be set first.
        set_v2s(v2s_difficulty, hard);
        SC_INI_W(kSave, "g_hard", get_v2s(v2s_difficulty));
        button_burst(2);
        return;
    }
    if (hard == 2) notice("任意通关一次,即可解锁更高难度");
    else if (hard == 3) notice("常规(困难)通关一次(击败恶魔)\n即可解锁更高难度");
    else if (hard == 4) notice("常规(噩梦)通关一次(击败恶魔)\n即可解锁更高难度");
    else notice("当前版本未开启更高难度");
}

void ui_start::hard_down() {
    if (hard <= 1) return;
    SC_Sound_n(17, 2);
    hard -= 1;
    set_v2s(v2s_difficulty, hard);
    SC_INI_W(kSave, "g_hard", get_v2s(v2s_difficulty));
    button_burst(3);
}

// Event 1 acts on the button in i, which release sets just before the call. The phase is tested
// again here because press lets buttons 1 and 4 through on the drum page too.
void ui_start::user_event(int n) {
    if (n != 1) return;
    switch (static_cast<int>(i)) {
        case 0: launch_button(); break;
        case 1:
            if (pp == kStartHard) pp = kStartChoose;
            break;
        case 2:
            if (pp == kStartHard) hard_up();
            break;
        case 3:
            if (pp == kStartHard) hard_down();
            break;
        case 4:
            if (pp == kStartHard && global.g_mode == 0 && show_samsara == 1 && bu_sp == 0 &&
                !first_named("ui_rebirth")) {
                SC_Sound_n(17, 2);
                button_burst(4);
                // In front of everything but the message boxes its own notice opens.
                if (ui_rebirth* r = eng::instance_create<ui_rebirth>(360, 640)) r->depth = -9999;
            }
            break;
        default: break;
    }
}

// False when there is no launcher, and also while it is still on the drum or difficulty page.
bool launcher_launching() {
    const ui_start* s = eng::first<ui_start>();
    return s && s->pp > kStartHard;
}

}  // namespace game
