#pragma once
// The settings screen: a full-screen overlay over the star theatre or a paused run with
// the profile header (name, id, last upload, profile flag, rename), the two volume
// sliders, three tabs of option rows and a tip for each row's label.
//
// Every option is written to the save and to the app controller's field of the same name
// the moment it changes; only the two volumes wait for the end of the closing fade.
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_setting : eng::Object<ui_setting, par_ui> {
    FIELDS(ui_setting,
        (double, pp, 0)               // 0 open, 9 closing
        (double, func_type, 0)        // tab: 0 battle, 1 system, 2 other
        // ---- the screen's copies of the options, read from the save on opening ----
        (double, music_gain, 0.5) (double, sound_gain, 1)
        (double, hit_ef, 1) (double, flash_ef, 1) (double, config_alpha, 0) (double, bus_ef, 1)
        (double, show_type, 0) (double, show_type2, 0) (double, back_mask, 0) (double, floor_mask, 0)
        (double, btn_size1, 0) (double, btn_size2, 0)    // as stored: 0-based
        (double, autoshot, 0) (double, movetype, 0) (double, main_cc, 0) (double, show_fps, 0)
        (double, G_TILT, 0) (double, show_rate, 0) (double, camara, 1) (double, skip_e, 0)
        (double, seed_f, 0) (double, ad_flag, 1) (double, autoup, 1) (double, save_sp, 0)
        (double, dpi_ratio, 0)
        (double, movex, 360) (double, movey, 960)         // handed to the layout editor
        // ---- header ----
        (std::string, name_str, "")
        (std::string, id_str, "")
        (double, savetime, 0)
        (std::string, save_str, "")
        (double, flag_id, 0)
        (double, name_first, 0)
        (double, main_ccr, 16777215)  // the screen's theme colour (white: none)
        (double, gear_show, 0)        // 1: no tab bar stood under the screen when it opened
        (double, gear_angle, 0)
        (double, call_id, -1)         // dialog-callback pair
        (double, call_c_id, -1)
        (double, name, -1)            // handle of the last rename prompt
        (eng::GArray, tips, {})       // 30 tips: row + 10 x tab
        // ---- button table, design pixels ----
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})   // > 0 circle radius; -1 the 200 x 68 rectangle
        (eng::GArray, btn_s, {})
        (double, btn_num, 41)
        (double, btnid, -1)
        (double, press_hit, 0)        // 1: the current press landed on an entry
        (double, i, 0)
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void async_dialog(const eng::AsyncEvent& e) override;

    // Whether an entry takes presses on the tab shown now.
    bool entry_live(int k) const;
    // The row's tip on the tab shown now ("" when none).
    std::string tip(int row) const;

private:
    void read_options();
    void place_buttons();
    void input();
    void answer(double box, double choice);
    void option(int entry);           // a tap on an option entry
    void slider_answer(double id, double v);
    void open_slider(double kind, double value, double answer_id);
    void rename_answer(const std::string& text);
    void draw_rows(double dy) const;
};

// Called by the network replies while a settings screen is open: the rename, the profile
// flag and a cloud upload (the last answers whether a screen took it).
void setting_name_line(const std::string& line);
void setting_flag(double flag_id);
bool setting_savetime(double savetime);

// The rename text as it is sent: breaks and blanks removed, cut to 10 characters, filtered.
// Empty when the text as typed is shorter than 3 characters.
std::string rename_text(const std::string& typed);

}  // namespace game
