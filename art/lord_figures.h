#pragma once
// The lords of maps 2 to 7, 9 and 10 and the tutorial's lord as hand-cut puppets: every piece
// is painted in the one frame of its lord's figure, so the pieces meet where the lord drawing
// puts them.
#include <string_view>
#include <vector>

#include "art/sprite_table.h"

namespace game::paint {
class Canvas;
}

namespace game::art_detail {

// Appends the puppet pieces (and the lords' numbered heads and bodies) to the registry.
void add_lord_figures(std::vector<SpriteDef>& out);
// Whether a name is one of those pieces (the generic lord pieces skip it).
bool is_lord_figure(std::string_view name);
// Paints one frame of a puppet piece; false when the entry is not one.
bool paint_lord_figure(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace game::art_detail
