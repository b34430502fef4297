#pragma once
// What the opponent does with the statuses put on it: the countdowns, the poison and burn
// ticks, the thaw shatter, the weak state and sleep; and the damage caps of lords and devils.
#include <optional>

namespace game {

struct enemy;

// The per-hit damage cap of a lord or devil, times the factor (floored) when one is given.
double bbsafe_get(const enemy& e, std::optional<double> factor = {});
// Status strength by difficulty, samsara level and depth (1 without a run).
double debuff_lv(const enemy* e);

// The weak-state clock, every alive frame.
void weak_state_step(enemy& e, double g);
// Ice wears off inside the reload step, while the bar is filling.
void ice_step(enemy& e, double g);
// The status block of a fight frame: blind, freeze and its shatter, poison, burn, shock,
// lock and sleep.
void status_step(enemy& e, double g);
// The poison burst of evolved gun 25, at the fire moment.
void poison_burst(enemy& e);

}  // namespace game
