#pragma once
// Boss trait tests and reactions: rules of every folder ask them; boss_is is answered here,
// the reactions and the weak state in bosses/ (bosses/trait_skills.cpp).
#include <optional>

#include "core/boss_awakenings.h"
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

}  // namespace game
