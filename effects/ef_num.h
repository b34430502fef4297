#pragma once
// Floating numbers and texts.
#include "engine/util/value.h"
#include "engine/world/instance.h"

namespace game {

// stand-in: the number's flight, drawing and landing on the HUD arrive with the effects;
// this makes the instance with what its creators set.
struct ef_num : eng::Object<ef_num> {
    FIELDS(ef_num,
        (eng::Value, num, 0),   // the number or text shown
        (double, type, 0))      // 5: a score number that flies to the HUD score
};

ef_num* c_ef_num(double x, double y, const eng::Value& value, double type = 0);

}  // namespace game
