#pragma once
// Boss trait tests and reactions.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct enemy;

// 1 when the opponent's first or second trait is `trait` (remembered in its
// `last_boss_temp`), else 0; 0 without an opponent.
double boss_is(double trait);
// 1 when the opponent is weak: an exhausted lord, a trait boss or devil out of ammunition, or
// gluttony whose damage cap has grown past 1. Weak opponents take uncapped hits, and several
// traits hold back while weak.
double boss_is_weak(const enemy& e);
// Runs that trait's reaction in the context of the caller.
void s_boss_skill(eng::Instance& self, double trait);
// The awakened opponent's traits registered at `hook` (0 bullet made, 1 revived, 2 fight
// start, 3 every frame, 4 hit, 5 fires, 6 hero hit, 7 died, 10 a query with its trait).
double awake_boss(double hook, std::optional<double> v = {});

}  // namespace game
