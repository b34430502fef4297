#pragma once
// Coin and item pickups.
#include "engine/world/instance.h"

namespace game {

// stand-in: the pickups' flight and collection arrive with the guns and drops; this lets the
// pause put them to sleep.
struct o_gold : eng::Object<o_gold> {
    FIELDS(o_gold,
        (double, type, 0))
};

}  // namespace game
