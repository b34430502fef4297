#pragma once
// Boss trait tests and reactions.
#include <optional>

#include "bosses/awakenings.h"
#include "engine/world/instance.h"

namespace game {

struct enemy;

// 1 when the opponent's first or second trait is `trait` (remembered in its
// `last_boss_temp`), else 0; 0 without an opponent.
double boss_is(double trait);
// Runs that trait's reaction in the context of the caller.
void s_boss_skill(eng::Instance& self, double trait);

}  // namespace game
