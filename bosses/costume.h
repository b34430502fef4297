#pragma once
// The costume-changing lord's wardrobe: the saved outfit pool, the choice of outfit, eyes and
// hairstyle at its set-up, and the recoloured piece sprites its drawing wears.
#include <initializer_list>

namespace game {

struct enemy;

// Writes the decimal text of `digit` into the saved pool from 1-based `position` on,
// overwriting as many digits as the text has.
void set_cc_id(int digit, int position);
// An outfit id drawn from the pool: outfit 0 once, each outfit p as often as pool digit p
// says, the daily challenge map's number when it is 1-4, and outfit 5 once.
double get_cc_id();
// The last of the positive thresholds that v reaches, or v when it reaches none.
double q_ccc(double v, std::initializer_list<double> thresholds);
// Chooses outfit, eyes and hairstyle into slots 0, 8 and 9.
void scc_succubus(enemy& self);
// Frees the old costume sprites and makes the recoloured pieces of the current choice.
void cc_succubus(enemy& self);

}  // namespace game
