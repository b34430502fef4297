#pragma once
// The run controller: one per run.
#include "engine/world/instance.h"

namespace game {

// stand-in: run set-up, seeds, the step and pause, the HUD and the end of the run arrive
// with the run controller; this holds the hero's pause queue the settings screens fill.
struct system : eng::Object<system> {
    FIELDS(system,
        (eng::GArray, sys2p_str, {}),   // field names of the hero, "" for an empty entry
        (eng::GArray, sys2p_v, {}),     // the values to write
        (double, sys2p_do, 0))          // queued entries

    void create() override;
};

}  // namespace game
