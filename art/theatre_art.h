#pragma once
// The star theatre's own pictures: the button plate and its icons, the tray pips and the
// red dot, the orb stones and the throne. Plates and icons are drawn light so a blend
// colour tints them.
#include <vector>

#include "art/paint.h"
#include "art/sprite_table.h"

namespace game::art_detail {

// The registry entries, appended to the sprite table.
std::vector<SpriteDef> theatre_sprite_defs();
// One frame of one of those entries.
void paint_theatre(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace game::art_detail
