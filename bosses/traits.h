#pragma once
// Boss trait tests and reactions.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct enemy;

// 1 when the opponent's first or second trait is `trait` (remembered in its
// `last_boss_temp`), else 0; 0 without an opponent.
double boss_is(double trait);
// Runs that trait's reaction in the context of the caller.
void s_boss_skill(eng::Instance& self, double trait);
// The awakened opponent's traits registered at `hook` (0 bullet made, 1 revived, 2 fight
// start, 3 every frame, 4 hit, 5 fires, 6 hero hit, 7 died, 10 a query with its trait).
double awake_boss(double hook, std::optional<double> v = {});
// The starting values of an awakening `self` has just gained (nothing for 0).
void awake_boss_ini(enemy& self, double id);
// The effect of awakening `id` on `self` at `hook` (3 at hook 0: the opening barrage).
double awake_boss_do(enemy& self, double id, std::optional<double> v = {}, double hook = 0,
                     std::optional<double> v2 = {});
// Gives `self` its next awakening on a samsara revival: its own trait, then its second,
// then one drawn from the run's enemy seed and moved past those it holds (a devil never
// lands on the traits barred to it). Fills the slot (0 when the lazy heart fails it), the
// panel's name line, the run log, the starting values, the name card and trait 3's barrage.
// Returns the id held, 0 for a failed slot.
double awake_boss_give(enemy& self);

}  // namespace game
