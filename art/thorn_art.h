#pragma once
// The thorn hills' hazard stems: the trap bud's short stalk and the tall stalk that carries a
// flower of hostile orbs. Both stand on their foot and are drawn from the top down as they grow.
#include <vector>

#include "art/paint.h"
#include "art/sea_beast_art.h"

namespace game {

struct SpriteDef;

namespace art_detail {

// Every stem, in a fixed order (the same entry form as the sea beast's pieces).
const std::vector<SeaBeastDef>& thorn_stem_defs();
// Paints one frame of a stem (frame 1: the hidden form's violet); false for any other sprite.
bool paint_thorn_stem(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
