#pragma once
// The star medal's effects in a run.

namespace game {

// The run's value of medal effect `tag`; 0 without a run, in arcade mode and the tutorial.
double get_cab(double tag);

}  // namespace game
