#pragma once
// Element elves and treasure colours as the shops show and sell them.
#include <string>

#include "engine/util/value.h"

namespace game {

// Display colour of element elf id.
double elf_color(double id);
// The recipe text of elf id in a shop; -1 without a run controller. Ingredient 0 lets the
// elves with a choice of ingredient pick one from the holdings.
eng::Value elf_cost(double id, double ingredient);
// Display colour of a treasure: 1-10 palette 2, 11-20 palette 3, 21-30 palette 4, 31-40
// palette 5, 41-50 grey, 51-63 the colour of hero id - 51, 91-100 light blue, others grey.
double get_item_cc(double id);

// stand-in: the element elves arrive with the hero companions; until then a shop offers the
// small elves 1-5 for one star-glow point each and keeps the holdings in system.elf.
double elf_random();
// Pays the recipe and adds the elf: 1 done, 0 refused (recipe not met, nine held, no run).
double elf_buy(double id, const std::string& recipe);

}  // namespace game
