#pragma once
// The frost lord's hazards: snow balls that roll out along a spiral, wait and then throw
// themselves at the hero (kind 14), and the ice core its entrance feeds with flying shards
// (kinds 22 and 23).
#include "skills/boss_kinds.h"

namespace game {

struct ef_circle;
struct o_bu;

// A snow ball rolling from (x, y) along the snow path; it rolls while `ptime` is above 1000,
// slowing to a stop there, and throws itself at 0. Starts at scale 0.5 and grows to `size`.
ef_circle* c_snow_ball(double x, double y, double ptime, int sprite, double size);
// The point `along` px down the snow path (already at the scale the balls use), relative to
// where a ball starts; past the end it stays at the end.
void path_snow(double along, double& dx, double& dy);
// The length of the snow path at that scale.
double path_snow_length();

}  // namespace game
