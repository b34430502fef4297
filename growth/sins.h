#pragma once
// The seven devils' looks, and the run's marks of copied outfit sets.
#include <string>

#include "engine/util/value.h"

namespace game {

// get_sin_data(0, n): colour of devil n 1-7 (white otherwise); get_sin_data(1, n): its name
// ("" otherwise).
eng::Value get_sin_data(double kind, double n);

// Digit `outfit` of the hero's copy marks (player.item_sp[40]): 1 once that outfit's set was
// copied in this run; 0 without a hero.
double get_2blessing(double outfit);
void set_2blessing(double v, double outfit);

}  // namespace game
