#pragma once
// How large a drawn text stands for the player, in design pixels.
#include "engine/gfx/renderer.h"

namespace game {

// How tall one line of a text call stands in design pixels, with the view as it is now
// (room pixels per design pixel taken off): what a player's eye gets of it.
double design_line_height(const eng::DrawCall& text);
// A line at least this tall reads in the 450 x 800 desktop window: its characters stand
// about 12 window pixels tall there, 15 in a window of a 1024-row screen's height.
inline constexpr double kReadableLine = 25;

}  // namespace game
