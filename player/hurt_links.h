#pragma once
// Neighbours the hero's survival rules call whose owners are still building them. Each is
// a temporary bridge in its own namespace so it never clashes with the real service; when
// the owner's header lands, the call site switches to it and the line goes.
#include <optional>

namespace game::hurt_bridge {

// stand-in: the opponent's rebirth values arrive with the growth systems. k 1 floor(level x
// atk_base x 2), k 2 floor(v x level x 0.3), k 3 the level; read from the opponent's
// `RBLV` and `atk_base` when it has them, else 0.
double RBSKILL_do(double k, std::optional<double> v = {});

}  // namespace game::hurt_bridge
