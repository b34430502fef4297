#pragma once
// Element elves as the run's screens see them: the tint of a kind and its recycling refund;
// and the colour a treasure's card and boxes are tinted with.

namespace game {

// Star glow refunded for recycling one elf of the kind; 0 for a number that is no kind.
double elf_delete(double id);
// The tint of an elf kind; -1 (untinted) for a number that is no kind.
int elf_color(double id);
// A treasure's colour by its band of ids (palette 2-5 for the graded bands, the hero's
// colour for the hero treasures, light blue for the evolved ones, grey otherwise).
int get_item_cc(double id);

}  // namespace game
