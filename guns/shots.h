#pragma once
// The shot catalogues: what one pull of each gun puts in the air.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct o_bu;
struct player;

// The plain shot of `code` (gun 1-56 or a sub-shot code; summons add 100) by `shooter`,
// whose `muzzle_x`, `muzzle_y`, `digy` and `shotangle` place it. The last bullet made, or
// nullptr when the pull only started a burst, a charge or a stream.
o_bu* s_fire_bu(eng::Instance& shooter, double code);
// The evolved shot of `code`; `sound` 0 silences it (the doll).
o_bu* s_fire_evo(eng::Instance& shooter, double code, std::optional<double> sound = {});

// A gun change with evolved gun 1 in hand: a complete step of its sequence moves to the next
// (6 back to 1), an incomplete one starts the sequence again.
void evo_1_gun_change(player& self);

}  // namespace game
