#pragma once
// Temporary readers of the awakening points and values; they go once the data layer lands.
#include "engine/util/value.h"

namespace game::akrun {

double points(double outfit, double field);
eng::Value value(double outfit, double slot);
// Element k of a value entry: the number itself for a single number.
double value_at(double outfit, double slot, double k = 0);
// [head, body] of the awakened look.
eng::GArray awakened_art(double outfit);

}  // namespace game::akrun
