#pragma once
// The trait bosses' guards, kinds of the skill ring `ef_circle`: shield rings that follow the
// body and each swallow one hero bullet (kind 4), orbit guards that stop bullets for good
// (kind 6), attack orbs that circle and fire at the hero (kind 8), and the bullet-clearing
// ring that wipes the hero's bullets when they swamp the frame rate (kind 2).
#include "engine/world/instance.h"
#include "guns/boss_guards.h"
#include "skills/boss_kinds.h"

namespace game {

struct enemy;
struct ef_circle;
struct o_bu;

inline constexpr double kGuardShield = 4, kGuardOrbit = 6, kGuardOrb = 8, kGuardClear = 2;

// Shield ring i (0-2) of trait 20: size 0.7 - 0.1 i, absorbing 1 + `charges` bullets.
ef_circle* trait_shield(enemy& owner, int i, double charges);
// Orbit guard i (0-2) of trait 32 and attack orb i of trait 39.
ef_circle* trait_orbit_guard(enemy& owner, int i);
ef_circle* trait_attack_orb(enemy& owner, int i);

}  // namespace game
