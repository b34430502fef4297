#pragma once
// The hero energy meter and the hero skill.

namespace game {

struct player;

// Lays out the energy meter of the hero in play on the run controller.
void playerskill_ini();
// The hero's skill: 1 when performed, 0 when it cannot be.
double playerskill(player& self);
// What follows a performed skill.
void playerskill_do(player& self);
// Energy in the hero's own kind.
void q_addps(player& self, double n);

}  // namespace game
