#pragma once
// The shot catalogues: what one pull of each gun puts in the air.
#include "engine/world/instance.h"

namespace game {

struct o_bu;

// The plain shot of `code` (gun 1-56 or a sub-shot code; summons add 100) by `shooter`,
// whose `muzzle_x`, `muzzle_y`, `digy` and `shotangle` place it. The last bullet made, or
// nullptr when the pull only started a burst or a charge.
o_bu* s_fire_bu(eng::Instance& shooter, double code);
// The evolved shot of `code`.
o_bu* s_fire_evo(eng::Instance& shooter, double code);

}  // namespace game
