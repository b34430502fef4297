#pragma once
// The slider popup: asks for one value 0..1 on a short track and hands it back to the
// screen that opened it when it goes (there is no cancel: every closing answers).
//
// The opener creates it at the touch point one depth above itself, then sets type, value,
// call_id (the answer id it expects), myid (itself) and, for a count, maximum. On
// destruction the popup writes call_id and the final value into the opener's call_id and
// call_c_id.
#include "core/ui_basic.h"

namespace game {

struct ui_get_swipe : eng::Object<ui_get_swipe, ui_basic> {
    FIELDS(ui_get_swipe,
        (double, value, 0)            // 0..1, continuous
        (double, maximum, 1)          // the whole of a count (type 2)
        (double, press_on_close, 0))  // 1: the current press began on the close button
    // type (of the base): 0 per cent, 1 hue, 2 count out of maximum, 3 screen ratio.

    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;

    static constexpr double kHalfTrack = 125;
    // The readout text of types 0, 2 and 3 ("" for the hue).
    std::string readout() const;
};

// The screen-ratio text: 16 + 6 x value, then ":9", whole when whole.
std::string ratio_text(double value);

}  // namespace game
