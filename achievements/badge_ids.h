#pragma once
// Between enemy ids and badge ids.

namespace game {

// Mode 0: the badge of an enemy id; 1: the enemy of a boss badge; 2: the outfit or hero
// number of an outfit or hero badge. Ids outside a mode's bands come back unchanged.
double ac_e2id(double id, double mode = 0);

}  // namespace game
