#pragma once
// The panel family, the base panel and the modal-UI flag.
#include <span>
#include <string_view>
#include <vector>

#include "core/ui_button.h"
#include "engine/world/instance.h"
#include "engine/world/world.h"

namespace game {

// Every UI panel descends from this; a panel is open while an instance of it exists.
struct par_ui : eng::Object<par_ui> {};
// The detail and info cards: screens under them hold their input while one is up.
struct par_info : eng::Object<par_info, par_ui> {};

// The base of the full-screen panels: fades in over 20 steps, takes taps once fully shown
// and while nothing on its blocking list exists, closes on the Back key (unless
// back_key_flag) and on its close button 0, fading out by 0.1 a step.
//
// A panel built on it runs ui_basic::create() first and then changes fields (more buttons,
// block_on<...>(), back_key_flag, scrolling buttons), runs ui_basic::step() first in its
// Step, and replaces user event 1 (the button handler; i is the released button).
struct ui_basic : eng::Object<ui_basic, par_ui> {
    FIELDS(ui_basic,
        (double, pp, 0)               // 0 opening or open, 9 closing
        (double, type, 0)             // free for the panel's own kinds
        (double, atime, 0)            // animation clock of the panel's drawing
        (double, allfix_y, 0)         // vertical offset of the artwork, design pixels
        (double, back_key_flag, 0)    // 1: the Back key does not close the panel
        (double, myid, -1)            // dialog-callback fields, so the panel can ask questions
        (double, my_back_id, -1)
        (double, call_id, -1)
        (double, call_c_id, 1)
        (eng::GArray, btn_x, {})      // the button table, design pixels
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})   // > 0 circle radius; else a rectangle (btn_area_x, _y)
        (eng::GArray, btn_area_x, {})    // rectangle half width 150 x this, room pixels
        (eng::GArray, btn_area_y, {})    // rectangle half height 30 x this
        (eng::GArray, btn_s, {})      // drawn scales: 1 at rest, 1.1 pressed
        (eng::GArray, btn_drag, {})   // 1: the button scrolls with the list by btn_ally
        (double, btn_ally, 0)         // current scroll offset of the scrolling buttons
        (double, btn_num, 1)
        (double, btnid, -1)           // the pressed button, -1 none
        (double, i, 0)                // the released button, for the handler
        (double, obj_dis_num, 0)      // kinds on the blocking list
        (double, t_font, -1)          // the app's text font
        (double, main_cc, 0)          // theme hue 0-1 (0 none) and theme colour
        (double, main_ccr, 16777215)
        (double, sxs, 1)              // design-space conversion (view_v_set, set_s_xy...)
        (double, sys, 1)
        (double, sxx, 0)
        (double, syy, 0)
        (double, s_x, 0)
        (double, s_y, 0))

    void create() override;
    void step() override;
    void user_event(int n) override;

    // While an instance of K exists the panel takes no input.
    template <class K>
    void block_on() {
        obj_dis.push_back(&eng::exists<K>);
        obj_dis_num = static_cast<double>(obj_dis.size());
    }
    // Fully shown and not blocked: the test the panel's own input applies too.
    bool takes_input() const;
    // Base hit test: circles scale with sxs, rectangles use btn_area_x / _y as they are.
    bool button_hit(int i, double mx, double my, const DesignMap& m) const;

    std::vector<bool (*)()> obj_dis;   // the blocking list
};

// The modal-UI flag, 1 while a run overlay is open.
double ui_isopen();
// Called from the Destroy of a run overlay with that overlay: clears the flag unless
// another run overlay still exists (then 1). The closing one is told apart by instance, so
// closing one overlay above another never resumes the run.
double ui_isopen_off(const eng::Instance& closing);
// 1 while the league screen, the mode select or the encyclopedia covers the hub.
double level_ui_is_open();

// The kinds that hold the run while open, and the hub overlays, by object name: each lives
// in its own subsystem and needs nothing from here but its name.
inline constexpr std::string_view kRunOverlays[] = {"sys_choose", "sys_event", "ui_pass", "ui_result", "ui_cc"};
inline constexpr std::string_view kHubOverlays[] = {"ui_high", "ui_start", "sys_dic"};

// Whether a present instance of a kind so named (or descending from it) exists, `except` aside.
bool exists_named(std::span<const std::string_view> names, const eng::Instance* except = nullptr);

}  // namespace game
