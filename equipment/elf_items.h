#pragma once
// Element elves as held items, the way the run's shops and bag see them: the kinds, the tint of
// a kind, its recycling refund, its recipe text in a shop and its purchase; and the colour a
// treasure's card and boxes take. The elves on stage are in companions/.
#include <string>

#include "engine/util/value.h"

namespace game {

// Whether id names an elf kind: 1-7, 11-17 and 21-27 (three sizes of seven), and 30-49.
bool elf_kind(double id);
// Star glow refunded for recycling one elf of the kind; 0 for a number that is no kind.
double elf_delete(double id);
// The tint of an elf kind; -1 (untinted) for a number that is no kind.
int elf_color(double id);
// The price text of an offer of elf id, with the run's counts; -1 without a run controller
// or for a kind without a price. Ingredient 0 lets the kinds with a choice of ingredient
// (6, 7, 16, 17) pick one from the holdings; the text starts with the ingredient's name.
eng::Value elf_cost(double id, double ingredient);
// A treasure's colour by its band of ids (palette 2-5 for the graded bands, the hero's
// colour for the hero treasures, light blue for the evolved ones, grey otherwise).
int get_item_cc(double id);

// The kind one slot of the elf shop offers, rolled from the run's holdings (1 without a run).
double elf_random();
// Pays the recipe and adds the elf: 1 done, 0 refused (recipe not met, nine held, no run).
// Black and white kinds pay the ingredient their price text starts with.
double elf_buy(double id, const std::string& recipe);
// The ingredient a price text of kind 6, 7, 16 or 17 names by its leading characters; 0 none.
double elf_recipe_ingredient(double id, const std::string& recipe);

}  // namespace game
