#pragma once
// Boss trait tests and reactions.
#include <optional>

#include "engine/world/instance.h"

namespace game {

// 1 when the opponent's first or second trait is `trait` (remembered in its
// `last_boss_temp`), else 0; 0 without an opponent.
double boss_is(double trait);
// Runs that trait's reaction in the context of the caller.
void s_boss_skill(eng::Instance& self, double trait);
// The awakened opponent's traits registered at `hook` (0 bullet made, 1 revived, 2 fight
// start, 3 every frame, 4 hit, 5 fires, 6 hero hit, 7 died, 10 a query with its trait).
double awake_boss(double hook, std::optional<double> v = {});
// Sets up an awakening the opponent has just gained (nothing for 0).
void awake_boss_ini(double trait);
// An awakening's one-off act (3: the opening barrage).
void awake_boss_do(double trait);

}  // namespace game
