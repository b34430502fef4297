/*
 * Runs the title screen from splash to menu and on to the lead-in or the hub room. The phase is
 * held in pp: each step first advances it, then takes any answer from the continue box, sets the
 * camera and finally reads the pointer. Taps and timers meet in user_event and alarm, where event
 * 0 logs in, 1 acts on a button, 2 shifts the background hue and 3 asks about continuing or enters
 * the hub. Leaving the title phase depends on alarm 5, which polls until the network data and
 * login are ready.
 */
#include "core/easing.h"
#include "core/rooms.h"
#include "engine/app/app.h"
#include "hub/ui_logo.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/prompt.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "hub/intro.h"
#include "objects/net.h"
#include "online/net_requests.h"
#include "online/ui_18.h"

#ifndef STAIRDUEL_DEV_WORD
#define STAIRDUEL_DEV_WORD ""
#endif
#ifndef STAIRDUEL_PRIVACY_URL
#define STAIRDUEL_PRIVACY_URL ""
#endif

namespace game {

namespace {

constexpr const char* kSave = "game_db";
constexpr int kBackKey = 8;


// The pointer in design pixels: the title's camera zooms, so room pixels are not design ones.
double pointer_design_x(const DesignMap& m) { return (pointer_room_x(m) - m.vx) / m.sxs; }
double pointer_design_y(const DesignMap& m) { return (pointer_room_y(m) - m.vy - m.fix_y) / m.sys; }

// Input tests this after the privacy row, so that row still responds while a box is open. G_TAPING
// is 1 from the opening of the transfer prompt until async_dialog gets its result.
bool menu_blocked() {
    return eng::exists<ui_info>() || first_named("ui_flag") || first_named("ui_18") ||
           global.G_TAPING == 1;
}

ui_logo* the_title() { return eng::first<ui_logo>(); }

}  // namespace

const std::string& logo_dev_word() {
    static const std::string word = STAIRDUEL_DEV_WORD;
    return word;
}

void ui_logo_wait(double steps) {
    if (ui_logo* t = the_title()) t->alarms[5] = steps;
}

void ui_logo_login_failed() {
    if (ui_logo* t = the_title()) {
        // The login tap set this to 20, which shuts out further taps. Any value below 10 lets the
        // next tap try again.
        t->mb_left_kicks = 1;
        t->alarms[5] = 0;
    }
}

void ui_logo::create() {
    ef_flash_prefetch();   // the title's opening flash
    global.SSN = 0;
    global.GWV = 720;
    global.GHV = 1280;
    global.GHS = 0.5625;
    // Before anything reads the save: a missing save gets its sealed start, and an empty or
    // short one is kept aside before a fresh one starts.
    Pfirst();
    privacy = SC_INI_R(kSave, "privacy", 0);
    global.dpi_fix_y = 0;
    // The splash stands on the plain design view, wherever an earlier room left the camera.
    eng::view_set(0, 0, 720, global.GHV);
    image_alpha = 0;
    global.SDK_LOGIN = 1;
    eng::randomize();
    bg_hue = eng::irand(255);
    // The first-game flag has a separate key on iOS, so the two are read independently.
    first_game = SC_INI_R(kSave, platform() == Platform::ios ? "g_guide_ios" : "g_guide_r", 0);
    s_ui_btn_set(*this, 0, kLogoStartX, kLogoButtonY, kLogoButtonR);
    s_ui_btn_set(*this, 1, kLogoTransferX, kLogoButtonY, kLogoButtonR);
    btn_s.set(0, 1.0);
    btn_s.set(1, 1.0);
    sys_all_ensure();
}

void ui_logo::enter_title() {
    pp = kLogoTitle;
    // Alarm 11 sets opened and starts the music two steps after the title phase begins.
    alarms[11] = 2;
}

// The chain handles one phase per step, while the blocks after it compare with >=, so they depend
// on the numeric order of the phase constants. A step that reaches the menu phase runs the menu
// block at once.
void ui_logo::state_step() {
    if (pp == kLogoSplashIn) {
        image_alpha += 0.05;
        // Alpha climbs past 1 to 1.5, which keeps the splash fully visible for some ten steps more
        // before the hold. The fade out starts from there too, so its first steps show no change.
        if (image_alpha >= 1.5) {
            comtime = 120;
            pp = kLogoSplashHold;
        }
    } else if (pp == kLogoSplashHold) {
        if (comtime >= 0) {
            comtime -= 1;
        } else {
            image_alpha -= 0.1;
            if (eng::rle(image_alpha, 0)) enter_title();
        }
    } else if (pp == kLogoTitle) {
        if (atime > 2 && atime <= 10) {
            ease(atime4, 0, 0.02);
            ease(atime2, 0.1, 0.02);
        }
        if (atime > 10) {
            ease(atime2, 0.2, 0.2);
            // The clock grows by 0.1 with rounding drift, so it is rounded to tenths before the
            // test. Sparks come at 11, 13, 15 and so on, one burst per 20 steps; 11.1 and 12 give
            // none.
            const double whole = std::round(atime * 10) / 10;
            if (std::fabs(whole - std::round(whole)) < 1e-6 && static_cast<long long>(std::round(whole)) % 2 == 1)
                title_sparks();
            if (std::fabs(atime - 11) < 1e-6) {
                title_star_burst();
                if (ef_flash* f = c_ef_flash(0xFFFFFF, 1)) (void)f;
                alarms[1] = 10;
            }
        }
        atime += 0.1;
    } else if (pp == kLogoReveal) {
        ease(atime2, 1, 0.1);
        atime += 0.1;
        if (vy > 0) {
            // The extra 10 carries the slide past zero, which scaling alone would never reach: 100
            // goes to 80, then 62. The overshoot is snapped to 0 in the branch below.
            vy = 0.9 * vy - 10;
        } else {
            pp = kLogoMenu;
            vy = 0;
            SC_Sound_n(76, 1.5);
            BGM_MSG(0, sound_of_number(239), 1, 1);
            BGM_MSG(0, -1, 2, 7.5);
            BGM_MSG(1, sound_of_number(242), 1, 0, 0);
            title_reveal_bursts();
            if (ef_flash* f = c_ef_flash(0xFFFFFF, 0.1)) {
                f->depth = depth - 1;
                f->sp_flag = 1;
            }
            // Alarm 1 has no action in alarm(); camera shakes the view for as long as it is above
            // 0.
            alarms[1] = 20;
        }
    }
    if (pp >= kLogoMenu) {
        bg_time += 1;
        if (bg_time >= kLogoTintCycle) {
            bg_time = 0;
            user_event(2);
            c_ef_flash(0xFFFFFF, 0.2);
        }
        // Counts down first, so a start at zero or below picks a direction at once. After that a
        // new one comes every 60 to 100 steps.
        if (--eye_time <= 0) {
            eye_dir = eng::irand(359);
            eye_time = eng::irand2(60, 100);
        }
        atime += 0.1;
        if (pp == kLogoMenu) ease(atime2, 1, 0.1);
    }
    if (pp >= kLogoLeadIn) {
        if (atime8 < 50) {
            // Stops at 50 and stays there, so the intro voice is started just once.
            atime8 += 1;
            if (atime8 >= 50) intro_voice_start();
        }
    }
}

void ui_logo::continue_answer() {
    if (pp < kLogoTitle) return;
    const auto taken = take_answer(*this);
    if (!taken || taken->box != kContinueAnswer) return;
    const double answer = taken->choice;
    const double left = SC_INI_R(kSave, "d_continue", 0);
    if (answer == 1) {
        // One continue is spent before the run resumes, so 3 becomes 2; the floor keeps the count
        // from going negative.
        SC_INI_W(kSave, "d_continue", std::max(0.0, left - 1));
        eng::instance_destroy(*this);
        continue_game();
    } else if (answer == 2) {
        // Zeroed before event 3, which reads the count again: with 0 left it goes to the hub
        // instead of asking a second time.
        SC_INI_W(kSave, "d_continue", 0);
        user_event(3);
    }
}

void ui_logo::camera() {
    if (pp < kLogoTitle) return;
    // The zoom atime2 is the share of the design view on screen: 0.2 shows 144 pixels across, 1
    // shows all 720.
    const double h = global.GHV * atime2, w = 720 * atime2;
    const double amp = pp > 5 ? 15 : 3;
    shake_x = alarms[1] > 0 ? eng::random(2 * amp) - amp : 0;
    // Keeps the zoomed view centred on a height of 900 - 100 * atime4. With atime4 at 0 and h at
    // 256, vy is 772. Later phases leave vy to state_step, which slides it to 0.
    if (pp == kLogoTitle) vy = 900 - 100 * atime4 - h / 2;
    eng::view_set(360 - w / 2 + shake_x, vy + shake_x, w, h);
}

void ui_logo::input() {
    const DesignMap m = DesignMap::now();
    if (pp <= kLogoSplashHold) {
        if (pointer_released()) {
            mb_left_kicks += 1;
            // The second release skips the splash; the first is only counted.
            if (mb_left_kicks > 1) {
                image_alpha = 0;
                enter_title();
            }
        }
        return;
    }
    if (pp == kLogoTitle) {
        if (eng::exists<ui_info>()) return;
        if (pointer_released() && atime > 12 && mb_left_kicks < 10) {
            // Locks out further taps, so one login runs at a time until ui_logo_login_failed
            // lowers the count.
            mb_left_kicks = 20;
            user_event(0);
        }
        return;
    }
    if (pp != kLogoMenu) return;
    const double px = pointer_design_x(m), py = pointer_design_y(m);
    if (pointer_pressed() && py > kPrivacyTop && py < kPrivacyBottom) {
        if (px < kPrivacySplitX) {
            privacy = privacy == 1 ? 0 : 1;
            SC_INI_W(kSave, "privacy", privacy);
            SC_Sound_n(10, privacy == 1 ? 3 : 0.5);
        } else {
            eng::open_url(STAIRDUEL_PRIVACY_URL);
            SC_Sound_n(10, 2);
        }
    }
    if (menu_blocked()) return;
    const int n = static_cast<int>(btn_num);
    if (pointer_pressed()) {
        btnid = -1;
        for (int k = 0; k < n; ++k) {
            auto kk = static_cast<std::size_t>(k);
            if (std::hypot(px - btn_x.num(kk), py - btn_y.num(kk)) < btn_area.num(kk)) {
                btnid = k;
                btn_s.set(kk, 1.1);
            }
        }
    }
    if (pointer_released()) {
        const int b = static_cast<int>(btnid);
        if (b >= 0 && b < n) {
            auto bb = static_cast<std::size_t>(b);
            // A release counts only on the button that took the press, so sliding off cancels it.
            if (std::hypot(px - btn_x.num(bb), py - btn_y.num(bb)) < btn_area.num(bb)) {
                i = b;
                // Kept in members because user_event receives just a number, and the transfer
                // button checks the release point again.
                release_x_ = px;
                release_y_ = py;
                user_event(1);
            }
        }
        btnid = -1;
        // Every button returns to its resting scale, even when the release hit nothing.
        for (int k = 0; k < n; ++k) btn_s.set(static_cast<std::size_t>(k), 1.0);
    }
}

void ui_logo::step() {
    state_step();
    // The phase code may have removed this instance, and a continued run destroys it in
    // continue_answer. Each stage therefore looks the id up again before the next one touches
    // members.
    if (!eng::world().find(id())) return;
    continue_answer();
    if (!eng::world().find(id())) return;
    camera();
    input();
}

void ui_logo::alarm(int n) {
    if (n == 5) {
        net* client = net_find();
        // All four conditions must hold together. Until then the alarm rearms itself every 30
        // steps; once ready, it moves on only from the title phase and is not set again.
        const bool ready = client && client->get_net_data == 1 && global.IOS_CHECK >= 0 &&
                           global.SDK_LOGIN > 0;
        if (ready && pp == kLogoTitle) {
            pp = kLogoReveal;
        } else if (!ready) {
            alarms[5] = 30;
        }
    } else if (n == 11) {
        opened = 1;
        SC_Sound(sound_of("BGM_op" + std::to_string(static_cast<int>(eng::irand2(1, 6)))), 1);
    }
}

// The checks run in order and the first that fails ends the tap: game switched off, identity check
// open, privacy terms not accepted. The token is requested only after all three pass.
void ui_logo::start_action() {
    if (global.OFF_GAME == 1) return;
    if (global.IDCARD_CK == 0) {
        if (!eng::exists<ui_18>()) eng::instance_create<ui_18>(0, 0);
        return;
    }
    if (privacy == 0) {
        if (ui_info* box = s_call_info(0, "请先点击屏幕下方#阅读并同意《用户隐私协议》")) box->strbreak_flag = 1;
        return;
    }
    net_get_token();
    // Treated as a returning player, so the lead-in is passed over and event 3 follows.
    if (global.IOS_CHECK == 1) first_game = 1;
    if (first_game == 0) {
        pp = kLogoLeadIn;
    } else if (!eng::exists<ui_info>()) {
        user_event(3);
    }
}

void ui_logo::transfer_action(double release_x, double release_y) {
    if (global.OFF_GAME == 1) return;
    if (std::hypot(release_x - btn_x.num(1), release_y - btn_y.num(1)) > 150) return;
    global.G_TAPING = 1;
    // The request id is stored so that async_dialog can tell this prompt's result from others.
    netsave = eng::get_string_async("请输入群主给您的继承码", "");
}

void ui_logo::user_event(int n) {
    if (n == 0) {
        // A retry after a failed login finds the net object in place and goes straight to
        // sdk_login.
        if (!net_find()) {
            eng::instance_create<net>(0, 0);
            if (!first_named("sys_guide")) eng::instance_create<sys_guide>(0, 0);
            if (sys_ALL* a = eng::first<sys_ALL>()) a->noad = 1;
            // A run saved under a different data version loses its continues, so event 3 will not
            // offer it.
            if (SC_INI_R(kSave, "nGUNCODE2", 0) != kSaveDataVersion) {
                SC_INI_W(kSave, "nGUNCODE2", kSaveDataVersion);
                SC_INI_W(kSave, "d_continue", 0);
            }
        }
        sdk_login();
    } else if (n == 1) {
        if (i == 0) start_action();
        else if (i == 1) transfer_action(release_x_, release_y_);
    } else if (n == 2) {
        bg_hue = std::fmod(bg_hue + eng::irand(100), 256);
    } else if (n == 3) {
        const double left = SC_INI_R(kSave, "d_continue", 0);
        net_close_info();
        if (left > 0) {
            ui_info* box = s_call_info(1, "本局游戏还有[ " + eng::num_to_text(left) + " ]次继续的机会##点击[确定]继续上次游戏#点击[取消]开始新游戏");
            if (box) {
                // These two fields route the box's choice back here, where continue_answer accepts
                // it by the same id.
                box->myid = id();
                box->my_back_id = kContinueAnswer;
            }
        } else {
            eng::room_goto(kHubRoom);
        }
    }
}

void ui_logo::async_dialog(const eng::AsyncEvent& e) {
    if (netsave < 0 || e.num("id") != netsave) return;
    // Cleared at once so the same result is not handled twice. A cancelled or empty entry changes
    // nothing else, but G_TAPING is still released below so the menu responds again.
    netsave = -1;
    const std::string text = e.text("result");
    if (e.num("status") == 1 && !text.empty()) {
        if (!logo_dev_word().empty() && text == logo_dev_word()) {
            dev_skip = 1;
        } else if (net* client = net_find()) {
            net_set_self(*client, text);
        }
    }
    global.G_TAPING = 0;
}

void ui_logo::key_press(int key) {
    // Back presses are counted only once dev_skip is set; when the count passes 11, each further
    // press runs event 3.
    if (key != kBackKey || dev_skip != 1) return;
    skip_test += 1;
    if (skip_test > 11) user_event(3);
}

// The camera's zoom and shake belong to the title alone: the next room starts on the plain
// design view.
void ui_logo::destroy() { eng::view_set(0, 0, 720, global.GHV); }

}  // namespace game
