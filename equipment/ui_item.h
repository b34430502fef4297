#pragma once
// One icon of the bag: a treasure or an element elf floating over the bag screen. A tap
// shows its tooltip, a long press opens its detail card, and while the bag chooses what to
// recycle a tap selects it.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct ui_item : eng::Object<ui_item> {
    FIELDS(ui_item,
        (double, type, 1)             // treasure or elf id
        (double, mtype, 0)            // 0 treasure, 1 elf
        (double, mynum, 1)            // copies the icon stands for
        (double, initial, 0)          // 1: fill the texts on the next step
        (double, recycle_state, 0)    // the bag's: 0 browsing, 1 choosing
        (double, select_me, 0)        // 1 chosen for recycling
        (double, click, 0)            // tooltip: 2 just pressed, 1 shown, 0 hidden
        (double, info_n, 0)           // long-press counter, 0 idle
        (double, pp, 0)               // 0 alive, 9 fading out
        (std::string, str_name, "")
        (std::string, str_detail, "")
        (double, strw, 0)             // half width of the tooltip, design units
        (double, str_alpha, 0)
        (double, mass, 100)
        (double, col_w, 81)           // the settling distance
        (double, icon_scale, 0.8)     // picture scale before the tooltip pulse
        (double, atime, 0)
        (double, atime2, 0))

    void create() override;
    void step() override;
    void draw() override;

    // Long-press steps after which the detail card opens.
    static constexpr double kHoldSteps = 20;
    // Tap radius around the centre, design units.
    static constexpr double kRadius = 35;
    // Settling alarm.
    static constexpr int kSettleAlarm = 3;

private:
    void fill_texts();
    void settle();
};

}  // namespace game
