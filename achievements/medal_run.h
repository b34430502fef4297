#pragma once
// What the run controller asks of the badges and the star medal at a run's start.
#include "engine/util/value.h"

namespace game {

// Grants one-shot badge `id` outright when it is still at level 0, with its award toast at
// (x, y), the caller's place.
void ac_aac(double id, double x = 360, double y = 640);
// The value one star-medal entry adds to system.cab[tag].
double medal_tag_value(double tag);
// The star medal's extra entry for 28 entry ids: [tag, value].
eng::GArray get_exsm(const eng::GArray& entries);

}  // namespace game
