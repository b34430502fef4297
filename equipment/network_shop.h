#pragma once
// The network shop, paid in star tickets.
#include "engine/world/instance.h"

namespace game {

// stand-in: the network shop arrives with its own work; this one opens, holds the run for the
// step after its opening and closes, selling nothing.
struct ui_cc : eng::Object<ui_cc> {
    FIELDS(ui_cc, (double, pp, 0) (double, steps, 0))

    void step() override;
    void destroy() override;
};

}  // namespace game
