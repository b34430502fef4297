#pragma once
// The hero energy meter (system.hero_energy: [0] value, [1] maximum, [2] the HUD's gauge,
// then per-hero state) and the hero skill it pays for.
#include <optional>
#include <string>

namespace game {

struct player;

// Lays out the energy meter of the hero in play on the run controller.
void playerskill_ini();
// A game event feeds the meter: 0 bullet time, 1 a hit taken, 2 a body or skill kill, 3 a
// head kill, 4 a head kill fired in the air, 5 a jump, 6 the trickle, 7 a bullet reflected or
// blocked. The sparks start at (x, y) when given.
void playerskill_add(double kind, std::optional<double> x = {}, std::optional<double> y = {});
// Energy in the hero's own kind.
void q_addps(player& self, double n);
// Empties the meter.
void s_clear_energy();
// Energy spent (kind 0): a medal may scatter orbs at the hero.
void sp_do(player& self, double kind, double value);
// The hero's skill: 1 when cast, 0 when refused.
double playerskill(player& self);
// What follows a cast skill.
void playerskill_do(player& self);

// The tier of hero 12's meter from its energy, its text, and the transfer countdown a tier
// sets.
double hero12_tier(double energy);
std::string hero12_tier_text(double energy);
double hero12_countdown(double tier);

}  // namespace game
