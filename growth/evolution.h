#pragma once
// Weapon evolution in a run.

namespace game {

// 1 when gun 1-56 is evolved in this run, 0 when not, -1 outside 1-56.
double get_gunevo(double gun);
// Sprite of an evolved gun (the plain sprite for the guns that never evolve).
double get_evo_qq_spr(double gun);

}  // namespace game
