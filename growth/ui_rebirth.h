#pragma once
// The samsara chooser: the level of the next normal run, what it does to the opponents and
// what it adds to stars and score. Opened by the mode select over its difficulty page.
#include <string>

#include "core/ui_basic.h"

namespace game {

// States (pp): rising, unfolding, shown, closing after a confirm, fading out.
inline constexpr double kRbRise = 0, kRbUnfold = 1, kRbShown = 2, kRbConfirmed = 8, kRbGone = 9;
inline constexpr int kRbEntries = 9;

struct ui_rebirth : eng::Object<ui_rebirth, ui_basic> {
    FIELDS(ui_rebirth,
        (double, level, 0)            // the level shown
        (std::string, hard_txt, "")   // the difficulty's name
        (eng::GArray, text, {})       // entry names 0-8
        (eng::GArray, lv, {})         // entry values 0-8, as shown
        (double, rise, 0)             // opening progress 0-1
        (double, fan, 0)              // unfolding progress 0-1
        (double, reveal, 0)           // 0-11: entries fade in as it passes their index
        (double, cy, 900)             // the panel's centre height, design pixels
        (double, gear_t, 0)           // steps of the gear's turn cycle
        (double, gear_a, 0))          // the gear's angle, degrees

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    // Where slot k (0-6) of the arc stands; slot k holds entry 6 - k.
    static double slot_angle(int k) { return 150 + 40 * k; }
};

// The mode select's difficulty name of d (1-5), "" for any other d.
std::string rb_hard_name(double d);

}  // namespace game
