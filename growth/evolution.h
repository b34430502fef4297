#pragma once
// Weapon evolution in a run.

namespace game {

// 1 when gun 1-56 is evolved in this run, 0 when not (and without a run), -1 outside 1-56.
double get_gunevo(double gun);
// Sprite of an evolved gun (the plain sprite for the guns that never evolve).
double get_evo_qq_spr(double gun);
// The treasure (91-100) that the evolved form of a treasure-form gun becomes; 0 for every
// other gun, whose evolved form is a gun.
double evo_is_item(double gun);
// Element k of gun 1-56's evolution recipe: 0 material count, 1 difficulty 1-5, 2 star price,
// 3 onwards the materials.
// stand-in: the recipes arrive with weapon evolution; only the difficulty (element 1) is
// known yet, every other element reads 0.
double get_evo_data(double gun, double k);

}  // namespace game
