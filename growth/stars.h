#pragma once
// Growth stars of gun 51.

namespace game {

// Star k (1-8) of gun 51: the k-th digit of the hero's `item_sp[29]`; 0 without a hero, for
// a missing digit or any other k.
double get_estar(double k);
// Writes digit k (1-8) of the hero's star string; values outside 0-9 are refused, since a
// longer text would overwrite the next star.
void set_estar(double v, double k);

}  // namespace game
