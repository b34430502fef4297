#pragma once
// The seven devils' looks, the run's bookkeeping of beaten devils, and the run's marks of copied outfit sets.
#include <string>

#include "engine/util/value.h"

namespace eng {
class Instance;
}

namespace game {

// get_sin_data(0, n): colour of devil n 1-7 (white otherwise); get_sin_data(1, n): its name
// ("" otherwise); any other kind: -1.
eng::Value get_sin_data(double kind, double n);

// Moves the run controller's sin_index past the beaten devils in a row from it, and sets
// sin_die to how many it found; once all seven are beaten sin_index becomes 10 and the seven
// sins badge is reported by `self`. Nothing without a run, or once sin_index is 10 or more.
void sin_reset(const eng::Instance& self);

// Digit `outfit` of the hero's copy marks (player.item_sp[40]): 1 once that outfit's set was
// copied in this run; 0 without a hero.
double get_2blessing(double outfit);
void set_2blessing(double v, double outfit);

}  // namespace game
