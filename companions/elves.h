#pragma once
// The run's element elves as the floor shop trades them.
#include <string>

namespace game {

// stand-in: the element elves arrive with the hero companions; until then a shop offers the
// small elves 1-5 for one star-glow point each and keeps the holdings in system.elf.
double elf_random();
std::string elf_cost(double id, double ingredient);
// Pays the recipe and adds the elf: 1 done, 0 refused.
double elf_buy(double id, const std::string& recipe);
int elf_color(double id);

}  // namespace game
