#pragma once
// Element elves on stage: an elf's picture, summoning one and bringing the held ones on. What
// an elf is as a held item (its kind, tint, refund and recipes) is in equipment/elf_items.h.

namespace game {

// An element elf's picture centred on (x, y), spinning with the clock t and tinted in its
// kind's colour; the large kinds pulse a halo.
void draw_elf(double kind, double x, double y, double scale, double alpha, double t);

// One elf of kind `id` at the caller's centre (the hero's), with the kind's uses, first delay,
// size and tint. 0 when none is made for want of a hero or because a one-time kind is asked
// for again against the same opponent.
double elf_summon(double id);
// Brings on stage every held elf that is not there with uses left.
void elf_ini();

}  // namespace game
