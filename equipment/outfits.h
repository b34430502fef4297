#pragma once
// Outfit stats, sets and looks.

namespace game {

struct player;

// 1 when outfit set n is active for the hero (head and body both n, not sealed).
double s_out_isex(double n);
// Clears entry 2 of the hero's stat arrays and refills it from the worn pieces; mode 0
// grants the per-change gains.
void s_set_of_atr(player& self, double head, double body, double mode);
// The hero's looks from the worn pieces.
void s_set_of(player& self);

}  // namespace game
