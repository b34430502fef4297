#pragma once
// Weapon evolution in a run: the recipes, the run's table of evolved guns and its queries.
#include <vector>

namespace game {

struct player;

// 1 when gun 1-56 is evolved in this run, 0 when not; -1 outside 1-56 and without a run.
double get_gunevo(double gun);
// Sprite of a gun's evolved form: "gun00" + id, or the plain picture for the guns that
// evolve into a treasure; -1 outside 1-56.
double get_evo_qq_spr(double gun);
// The treasure (91-100) that the gun's evolution yields; 0 when it becomes an evolved gun.
double evo_is_item(double gun);
// The gun's evolution recipe: material count, difficulty, star price, then the material
// treasures in order (an id listed twice takes two copies); empty outside 1-56.
std::vector<double> get_evo_data(double gun);
// One element of it: 0 the count, 1 the difficulty, 2 the price, 3 on the materials; 0
// past its end or outside 1-56.
double get_evo_data(double gun, double k);
// Loads the special shots of evolved gun 45: 1, or 2 while gun 45 waits in the other hand.
void evo_45_reset(player& self);

}  // namespace game
