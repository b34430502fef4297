#pragma once
// Weapon evolution in a run.
#include <vector>

namespace game {

// 1 when gun 1-56 is evolved in this run, 0 when not (and without a run), -1 outside 1-56.
double get_gunevo(double gun);
// Sprite of an evolved gun (the plain sprite for the guns that never evolve).
double get_evo_qq_spr(double gun);
// The treasure (91-100) that the gun's evolution yields; 0 when it becomes an evolved gun.
double evo_is_item(double gun);
// The gun's evolution recipe: material count, difficulty, star price, then the material
// treasures in order (an id listed twice takes two copies); empty outside 1-56.
std::vector<double> get_evo_data(double gun);

}  // namespace game
