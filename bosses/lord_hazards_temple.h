#pragma once
// The earth temple's hazards: the blade the lord throws on its chain (kind 25), the crescent
// slashes it sends (kind 26) and the blade that falls into the arena as the lord arrives and
// lifts it into the fight (kind 27).
#include "skills/boss_kinds.h"

namespace game {

struct ef_circle;
struct enemy;

// The thrown blade, starting at (x, y) and flying toward (tx, ty), pointing at `angle`.
ef_circle* c_thrown_blade(double x, double y, double tx, double ty, double angle);
// A crescent at (x, y) along `angle`: it warns for 100 steps, then the lord strikes along it.
ef_circle* c_crescent(double x, double y, double angle);
// The blade of the lord's entrance, falling from above the arena's centre.
ef_circle* c_falling_blade(const enemy& lord);

}  // namespace game
