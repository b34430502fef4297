/*
 * Runs the hub's bar of four tabs and two corner buttons and switches between the screens behind
 * them. Each step places the buttons, then turns a press and release on the same button into user
 * event 1, with the button's index left in i. The Back key closes a tab's screen through that same
 * event. G_MAIN_UI holds the current tab, and screens are told to leave by setting their pp to 9
 * rather than being destroyed here.
 */
#include "hub/draw_ui_high.h"

#include <cmath>
#include <string_view>

#include "core/app_services.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/sys_dic.h"
#include "hub/ui_setting.h"
#include "hub/ui_start.h"
#include "objects/sys_level.h"
#include "online/ui_high.h"
#include "online/ui_message.h"

namespace game {

namespace {

constexpr int kBackKey = 8;
constexpr const char* kCaptions[4] = {"出击", "剧场", "百科", "联赛"};
// Copied into cc at creation; the drawing fills only the current tab's disc with its colour.
constexpr int kColours[4] = {0x5A5FFF, 0x7D1BFF, 0xF7A733, 0x68C8E8};
// The popups whose presence stops the bar.
constexpr std::string_view kBlocking[] = {"ui_rebirth", "ui_get_swipe", "ui_flag", "ui_info", "ui_music",
                                          "ui_notice",  "ui_elf",       "ui_medal", "obj_ui_guide", "ui_awake",
                                          "par_info"};

// The screen a tab opens, while one is up; the theatre has none of its own.
bool tab_screen_up(int tab) {
    // Existence is all that counts here, so a screen that is still closing is reported as up.
    switch (tab) {
        case kTabSortie: return eng::exists<ui_start>();
        case kTabDictionary: return eng::exists<sys_dic>();
        case kTabLeague: return eng::exists<ui_high>();
        default: return false;
    }
}

// Sends the tab's screen away behind the one that opens next.
template <class Screen>
void close_screen() {
    if (Screen* s = eng::first<Screen>()) {
        s->pp = 9;
        s->depth = -3999;
    }
}

void close_tab_screen(int tab) {
    switch (tab) {
        case kTabSortie: close_screen<ui_start>(); break;
        case kTabDictionary: close_screen<sys_dic>(); break;
        case kTabLeague: close_screen<ui_high>(); break;
        default: break;
    }
}

// Without sys_ALL the ratio is 0, which makes 0 the target of dpi_fix_y in step.
double sys_dpi_ratio() {
    const sys_ALL* a = eng::first<sys_ALL>();
    return a ? a->dpi_ratio : 0;
}

}  // namespace

void draw_ui_high::create() {
    depth = -4900;
    // The hub starts on the theatre tab. It is set directly, so no switch effect or sound plays.
    global.G_MAIN_UI = 1;
    for (std::size_t k = 0; k < 6; ++k) {
        btn_s.set(k, 1.0);
        btn_area.set(k, k < 4 ? kTabRadius : kCornerRadius);
        btn_x.set(k, 0.0);
        btn_y.set(k, 0.0);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        cc.set(k, kColours[k]);
        text.set(k, std::string(kCaptions[k]));
    }
    // Gives the buttons real positions before the first step or draw; until here they are all at
    // 0, 0.
    place();
}

bool draw_ui_high::blocked() const {
    if (global.G_TAPING == 1) return true;
    for (std::string_view n : kBlocking)
        if (first_named(n)) return true;
    return false;
}

// Tabs stand at x 90, 270, 450 and 630, measured down from the view's top plus dpi_fix_y. A step
// calls this twice, so the corner buttons' easing also advances twice.
void draw_ui_high::place() {
    const double y0 = eng::view_get().y + global.dpi_fix_y;
    for (std::size_t k = 0; k < 4; ++k) {
        btn_x.set(k, 90 + 180 * static_cast<double>(k));
        btn_y.set(k, y0 + 1246);
    }
    // The corner buttons glide to the top centre while their screen is up.
    auto corner = [&](std::size_t k, const eng::Instance* s, double home_x) {
        double bx = btn_x.num(k), by = btn_y.num(k);
        if (s) {
            // Only a fully opaque screen draws its button to the centre. While the screen is
            // fading the button eases home, and once it is gone the button snaps there.
            if (s->image_alpha >= 1) {
                ease(bx, 360, 0.1);
                ease(by, y0 + 145, 0.2);
            } else {
                ease(bx, home_x, 0.3);
                ease(by, y0 + 55, 0.3);
            }
        } else {
            bx = home_x;
            by = y0 + 50;
        }
        btn_x.set(k, bx);
        btn_y.set(k, by);
    };
    corner(kBtnSettings, eng::first<ui_setting>(), 670);
    corner(kBtnInbox, eng::first<ui_message>(), 50);
}

void draw_ui_high::arrows() {
    sys_level* lv = eng::first<sys_level>();
    if (!lv) return;
    const double y0 = eng::view_get().y + global.dpi_fix_y;
    // The clock climbs by one a step and rests at 50. Setting it to -60 gives 59 steps of
    // springing towards offset 0, then a slide out from 0 to 100, where the arrows stay.
    if (lv->arrow_time < 50) lv->arrow_time += 1;
    if (lv->arrow_time < 0) {
        // The spring speed eases towards a third of the way back, so the offset settles at 0
        // instead of jumping.
        ease(lv->arrow_spring, -lv->arrow_x / 3, 0.3);
        lv->arrow_x += lv->arrow_spring;
    } else if (lv->arrow_time <= 50) {
        lv->arrow_x = 2 * lv->arrow_time;
    }
    // The arrows are buttons 14 and 15 of sys_level; this bar only keeps their places and radii,
    // and its drawing reads them back.
    lv->btn_x.set(14, kPageArrowX + lv->arrow_x);
    lv->btn_y.set(14, y0 + 1060);
    lv->btn_area.set(14, 40.0);
    lv->btn_x.set(15, kPageArrowX + lv->arrow_x);
    lv->btn_y.set(15, y0 + 1140);
    lv->btn_area.set(15, 40.0);
}

void draw_ui_high::step() {
    atime += 0.02;
    // The shift is left alone while the encyclopedia exists.
    if (!eng::exists<sys_dic>()) global.dpi_fix_y = SC_VS_TO(global.dpi_fix_y, 304 * sys_dpi_ratio());
    if (getitme_time > 0) getitme_time -= 1;
    // The theatre may have moved the view this step: test taps where the buttons stand now.
    place();
    if (!blocked()) {
        const DesignMap m = DesignMap::now();
        const double mx = pointer_room_x(m), my = pointer_room_y(m);
        auto hit = [&](int k) {
            auto kk = static_cast<std::size_t>(k);
            return std::hypot(mx - btn_x.num(kk), my - btn_y.num(kk)) < btn_area.num(kk);
        };
        if (pointer_pressed()) {
            // The loop does not stop at the first hit, so where circles overlap the highest index
            // wins.
            btnid = -1;
            for (int k = 0; k < 6; ++k) {
                if (!hit(k)) continue;
                btnid = k;
                btn_s.set(static_cast<std::size_t>(k), 1.1);
            }
        }
        if (pointer_released()) {
            const int b = static_cast<int>(btnid);
            // The release must fall on the button that was pressed; sliding off before letting go
            // cancels the tap.
            if (b >= 0 && b < 6 && hit(b)) {
                i = b;
                user_event(1);
            }
            btnid = -1;
            for (std::size_t k = 0; k < 6; ++k) btn_s.set(k, 1.0);
        }
    }
    // The event may have opened or closed a corner screen, so the positions are brought up to date
    // for drawing.
    place();
    arrows();
}

// One press does one thing: the innermost open layer closes, and only with nothing open does
// the bar ask whether to quit. The popups of the blocking list, the encyclopedia and the
// inbox close themselves on the key; the layers below have no Back of their own.
void draw_ui_high::key_press(int key) {
    if (key != kBackKey || blocked() || eng::exists<sys_dic>() || eng::exists<ui_message>()) return;
    // Settings that are already closing do not use up the press; it goes on to the next layer.
    if (ui_setting* settings = eng::first<ui_setting>(); settings && settings->pp != 9) {
        settings->pp = 9;
        return;
    }
    // A tab's screen goes as the theatre's tab sends it.
    if (global.G_MAIN_UI != kTabTheatre && tab_screen_up(static_cast<int>(global.G_MAIN_UI))) {
        // Acts as a tap on the theatre tab, so closing, the change of G_MAIN_UI and the sound all
        // follow the usual path.
        i = kTabTheatre;
        user_event(1);
        return;
    }
    if (sys_level* lv = eng::first<sys_level>()) {
        if (lv->show_ability == 1) {
            lv->show_ability = 0;
            return;
        }
        if (lv->ex_show == 1 || lv->ex2_show == 1) {
            lv->ex_show = lv->ex2_show = 0;
            return;
        }
    }
    game_to_end();
}

// The caller must set i first. Indexes outside 0 to 5 do nothing and make no sound.
void draw_ui_high::user_event(int n) {
    if (n != 1) return;
    const int b = static_cast<int>(i);
    sys_level* lv = eng::first<sys_level>();
    if (b >= 0 && b < 4) {
        const int cur = static_cast<int>(global.G_MAIN_UI);
        if (b != cur) {
            // A screen still closing from an earlier switch keeps its tab shut.
            if (tab_screen_up(b)) return;
            // Uses the old tab, so it has to run before G_MAIN_UI is overwritten.
            close_tab_screen(cur);
            if (cur == kTabTheatre && lv) lv->show_ability = 0;
            global.G_MAIN_UI = b;
            if (b == kTabSortie) {
                eng::instance_create<ui_start>(0, 0);
            } else if (b == kTabTheatre) {
                eng::instance_create<ef_down_change>(0, 0);
            } else if (b == kTabDictionary) {
                dic_open_hub();
            } else {
                eng::instance_create<ui_high>(0, 0)->canbe_join = 1;
            }
        }
        // Tapping the current tab again switches nothing but still clears auto_get and plays the
        // sound.
        if (lv) lv->auto_get = 0;
    } else if (b == kBtnSettings) {
        if (lv) lv->show_ability = 0;
        if (!eng::exists<ui_setting>()) eng::instance_create<ui_setting>(0, 0);
        // Settings and inbox exclude each other: opening either one sends the other away.
        if (ui_message* inbox = eng::first<ui_message>()) inbox->pp = 9;
    } else if (b == kBtnInbox) {
        if (lv) lv->show_ability = 0;
        if (!eng::exists<ui_message>()) eng::instance_create<ui_message>(0, 0);
        if (ui_setting* settings = eng::first<ui_setting>()) settings->pp = 9;
    } else {
        return;
    }
    SC_Sound_n(16, 1.1);
}

}  // namespace game
