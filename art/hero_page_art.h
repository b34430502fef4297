#pragma once
// The hero page's own pictures: the twelve constellation signs of the wheels, the selection
// ring, the lock, hero 6's bubbles and element icons, the step arrows, and the talent panel's
// backing, ornament, light burst, icons and switch. Drawn light so a blend colour tints them.
#include <vector>

#include "art/paint.h"
#include "art/sprite_table.h"

namespace game::art_detail {

// The registry entries, appended to the sprite table.
std::vector<SpriteDef> hero_page_sprite_defs();
// One frame of one of those entries.
void paint_hero_page(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace game::art_detail
