#pragma once
// The hero a lord model faces on the encyclopedia's scene page while no run exists: it only
// holds the few values lord drawing reads of a hero.
#include "engine/world/instance.h"

namespace game {

struct p_model : eng::Object<p_model> {
    FIELDS(p_model,
        (double, digy, 40)        // the aim point above the feet
        (double, boss_time, 0)    // no lord fight
        (double, move_type, 0)
        (double, die, 0))
};

}  // namespace game
