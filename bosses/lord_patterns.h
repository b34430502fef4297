#pragma once
// The lords' own fire patterns and the flight of the lord bullet kinds made by them; the
// opponent's fire and the bullet's step reach them through guns/lord_fire.h.
#include <vector>

#include "engine/world/instance.h"
#include "guns/lord_fire.h"

namespace game {

struct enemy;
struct ob_bu2;

// The bullets of the last lord pattern fired, in the order made (those still alive).
// A script that shapes a whole volley (fans, rows, rings) reads them here after fire_e.
std::vector<ob_bu2*> lord_volley();
// fire_e(pattern) as the opponent, then every bullet it made.
std::vector<ob_bu2*> fire_lord_volley(enemy& self, double pattern);

}  // namespace game
