#pragma once
// Outfit stats, sets and looks.
#include <optional>

#include "engine/util/value.h"

namespace game {

struct player;

// 1 when the worn head and body differ (a mixed set), or both are the default piece.
double player_is_mix();
// 1 when the ability of outfit set n is active for the hero: head and body both n (or the
// copied set is n) and not sealed, and no ability seal runs.
double s_out_isex(double n);
// Adds the full-set bonus of outfit id; gains 1 also pays its per-change gains.
void s_set_ex(player& self, double id, double gains);
// Clears entry 2 of the hero's stat arrays and refills it from the worn pieces; mode 0
// grants the per-change gains.
void s_set_of_atr(player& self, double head, double body, double mode);
// The hero's looks from the worn pieces.
void s_set_of(player& self);

// [head sprite, body sprite] of outfit id; plain flag 0 always gives the plain pieces, no flag
// the awakened pieces while the outfit is awakened in the run.
eng::GArray get_of_spr(double id, std::optional<double> plain = {});
// The one-time gains of a bought piece, by offer code (head 100 + id, body the bare id);
// callers recompute attributes after.
void s_of_byshop(player& self, double code);
// Records the first completion of set id in the run.
void s_outre(player& self, double id);

}  // namespace game
