#pragma once
// The awakening screen of one outfit: its awakened look, bonuses, effect, skill and imprint
// filled with its points; in the theatre it buys levels with stars and places points.
#include "core/ui_basic.h"

namespace game {

struct ui_awake : eng::Object<ui_awake, ui_basic> {
    // type (of the base): the outfit, clamped to 1..35 on the first step.
    FIELDS(ui_awake,
        (double, awake_lv, 0)         // cap raise, level and the four fields as last read
        (double, awake_clv, 0)
        (eng::GArray, awake_alv, {})
        (double, ak_p, 0)             // available points shown
        (double, lv_cost, 0)          // stars for the next level
        (double, sprh, -1)            // the awakened look
        (double, sprb, -1)
        (double, typecc, 16777215)    // grade colour, lightened: the tint of the panel
        (eng::GArray, ak_str, {})     // display texts 0-12, see refresh()
        (std::string, ak_str_ex, "")  // second half of a long skill line
        (double, more_s, 0.8)         // scale of the notes
        (double, show_more, 0)        // the information panel: open flag and its slide
        (double, show_more_time, 0)
        (double, bg_alpha, 0)         // the dim background
        (double, ani, 0)              // ease of the buttons and rings
        (double, initial, 0)          // 1 once the first step has run
        (double, de_bgstar, 0)        // 1 while the card's drifting stars are off, 2 once back
        (double, skill_t, 0))         // clock of the alternating skill halves

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;

    void refresh();
    bool in_theatre() const;

private:
    void first_step();
    void place_point(int field);
    void buy_level();
    void ask_reset();
    void do_reset();
    void closing_step();
};

// Answer id of the reset question.
inline constexpr double kAwakeAskReset = 6;
// Run-value slot holding the available points while the screen is open.
inline constexpr double kAwakePointSlot = 115;

}  // namespace game
