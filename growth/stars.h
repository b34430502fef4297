#pragma once
// Growth stars of gun 51.

namespace game {

// Star k (1-8) of gun 51: the k-th digit of the hero's `item_sp[29]`; 0 without a hero, for
// a missing digit or any other k.
double get_estar(double k);

}  // namespace game
