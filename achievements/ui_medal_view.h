#pragma once
// The star-medal view with its affix fusion.
#include "engine/world/instance.h"

namespace game {

// stand-in: the medal view and its fusion arrive with the star medal; this one opens and
// closes on its first step, fusing nothing.
struct ui_medal_view : eng::Object<ui_medal_view> {
    FIELDS(ui_medal_view, (double, type, 0) (double, pp, 0))

    void step() override;
};

}  // namespace game
