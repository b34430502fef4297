#pragma once
// The mode select: a drum of six run modes on a big gun, a difficulty page for normal mode,
// and the launch through the curtain into the run room.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct DesignMap;

// States (pp).
inline constexpr double kStartSweep = 0, kStartChoose = 1, kStartHard = 2, kStartLaunch = 3,
                        kStartClosing = 9;
inline constexpr int kDrumEntries = 6;
// One full turn of the drum at full scale, where bu_y wraps.
inline constexpr double kDrumWrap = 5220;
// The drum's tap bands (btnid) and the y they answer at, in design pixels.
inline constexpr double kBandUp = -2, kBandDown = -3, kBandLaunch = -4;
// The text font is small: the samsara dial's digits are drawn this many times their
// nominal scale of 0.8, and RBS fits a number of two digits into 80 pixels at that size.
inline constexpr double kDialText = 2.2;
// How far back the hammer is drawn at a full difficulty gauge, in degrees.
inline constexpr double kHammerCock = 45;

struct ui_start : eng::Object<ui_start> {
    FIELDS(ui_start,
        (double, pp, 0)
        (double, mode_i, 0)
        (double, bu_y, 0)
        (double, bu_sp, 0)
        (double, bu_h, 87)
        (double, bu_y_start, 0)
        (double, mx, -1000)
        (double, my, 900)
        (double, ms, 0.5)
        (double, hard, 1)
        (double, hard2, 2)
        (double, creward, -1)
        (std::string, show_map, "")
        (std::string, show_map2, "")
        (std::string, show_mode_str, "")
        (std::string, show_mode_str2, "")
        (eng::GArray, mode_str, {})
        (eng::GArray, mode_str2, {})
        (eng::GArray, hard_str, {})
        (double, show_samsara, 0)
        (std::string, RBLV, "0")
        (double, RBS, 1)
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btn_num, 5)
        (double, btnid, -1)
        (double, i, 0)
        (eng::GArray, bu_alpha, {})
        (double, hard_v, 0)
        (eng::GArray, hard_vv, {})
        (double, uitime1, 0)
        (double, uitime1_sp, 0)
        (double, uitime2, 0)
        (double, uitime2_sp, 0)
        (double, uitime4, 0)
        (double, back_x, 0)
        (double, gun_angle, 0)
        (double, gun_alpha, 0)     // the gun's body
        (double, gun_alpha2, 0)    // its moving part, the hammer
        (double, gear_set, 0)
        (double, atime, 0)
        (double, held, 0))         // 1 while the finger that pressed here is down

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

    // The drum entry under the pointer now, or -1 while none is (scale below full, between
    // entries).
    int entry_at_pointer() const;
    // Whether a popup of the blocking list is up.
    bool blocked() const;
    // Rereads the saved samsara level for the dial.
    void reload_samsara();

private:
    void state_step();
    void drum();
    void place_buttons();
    void press(double dx, double dy);
    void release(double dx, double dy);
    void launch_button();
    void hard_up();
    void hard_down();
    void select();
    double hard_v_sp_ = 0;   // the gauge's spring
    // The bursts of a pressed button: a ring and a spray of sparks growing with the difficulty.
    void button_burst(int button);
    // Drawing, in ui_start_draw.cpp.
    void draw_backdrop(const DesignMap& m);
    void draw_mode_page(const DesignMap& m);
    void draw_gun(const DesignMap& m);
    void draw_buttons(const DesignMap& m);
    void draw_hard_page(const DesignMap& m);
};

// The launch's white ellipse: it swells from where the shot leaves and fades.
struct ui_start_flash : eng::Object<ui_start_flash> {
    double life = 0;
    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
