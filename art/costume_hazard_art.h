#pragma once
// The costume succubus's tentacle: a long tapering arm lying along +x from its root at the
// left edge, so the rules turn it to stand up out of the floor and mirror it by its y scale.
#include <vector>

#include "art/paint.h"
#include "art/sea_beast_art.h"

namespace game {

struct SpriteDef;

namespace art_detail {

const std::vector<SeaBeastDef>& costume_hazard_defs();
// Paints the tentacle; false for any other sprite.
bool paint_costume_hazard(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
