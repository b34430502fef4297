#pragma once
// The weapon-evolution screen of a run.
#include "engine/world/instance.h"

namespace game {

// stand-in: the weapon-evolution screen arrives with the growth systems; this one opens and
// closes on its first step, evolving nothing.
struct ui_evo : eng::Object<ui_evo> {
    FIELDS(ui_evo, (double, pp, 0))

    void step() override;
};

}  // namespace game
