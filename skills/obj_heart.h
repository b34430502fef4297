#pragma once
// Heart pickups.
#include "engine/world/instance.h"

namespace game {

// stand-in: the heart's float, its pick-up by the hero's bullets and its heal arrive with the
// skill objects; this holds what its makers set so the snapshot and the counts can see it.
struct obj_heart : eng::Object<obj_heart> {
    FIELDS(obj_heart,
        (double, type, 0)   // 2 the blue heart
        (double, dark, 0)   // 1: does not feed evolved gun 48
        (double, heal, 1))  // HP it gives when picked up
};

}  // namespace game
