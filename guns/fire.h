#pragma once
// One trigger pull of the hero.
#include <optional>

namespace game {

struct player;

// Fires `gun` (1-56, or a negative sub-shot code) in the hero's context; with `plain` 1
// the plain shot of that gun whatever its evolution.
void s_fire(player& self, double gun, std::optional<double> plain = {});

}  // namespace game
