#pragma once
// The companions' own pictures: hero 7's doll, hero 8's familiar, hero 11's fish, the element
// elves and their sparkle. Drawn light so a blend colour tints them cleanly.
#include <vector>

#include "art/paint.h"
#include "art/sprite_table.h"

namespace game::art_detail {

// The registry entries, appended to the sprite table.
std::vector<SpriteDef> companion_sprite_defs();
// One frame of one of those entries.
void paint_companion(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace game::art_detail
