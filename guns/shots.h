#pragma once
// The shot catalogues: what one pull of each gun puts in the air.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct o_bu;

// The plain shot of `code` (gun 1-56 or a sub-shot code; summons add 100) by `shooter`,
// whose `muzzle_x`, `muzzle_y`, `digy` and `shotangle` place it. The last bullet made, or
// nullptr when the pull only started a burst, a charge or a stream.
o_bu* s_fire_bu(eng::Instance& shooter, double code);
// The evolved shot of `code`; `sound` 0 silences it (the doll).
o_bu* s_fire_evo(eng::Instance& shooter, double code, std::optional<double> sound = {});

}  // namespace game
