#pragma once
// The damage an enemy bullet's attack deals to the hero.

namespace game {

// Every reduction of the hero's gear, passives, pet, medal, evolved guns and awakenings in
// one fixed order; at least 1. Consumes random draws and wears the pet's damage cap.
double reduce_damage(double atk);

// 1 while the hero wears outfit set 28 with gun 37, 41, 44 or 48 in hand: the devil form.
double s_is_devil();

}  // namespace game
