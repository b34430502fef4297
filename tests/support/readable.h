#pragma once
// How large a drawn text stands for the player, in design pixels.
#include <string_view>
#include <vector>

#include "engine/gfx/renderer.h"

namespace game {

// How tall one line of a text call stands in design pixels, with the view as it is now
// (room pixels per design pixel taken off): what a player's eye gets of it.
double design_line_height(const eng::DrawCall& text);
// What it is held to: a line a player is asked to read stands at least 25 design px tall.
// Stated here, not taken from the game, so a game that drew smaller would fail the tests.
inline constexpr double kLegibleLine = 25;

// Where a text call's lines stand, in the pixels of the target it was drawn on.
struct TextBox {
    double l = 0, t = 0, r = 0, b = 0;
    bool meets(const TextBox& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};
TextBox text_box(const eng::DrawCall& text);

// The last text drawn on the screen that contains `word`, or nullptr.
const eng::DrawCall* last_text_with(const std::vector<eng::DrawCall>& drawn, std::string_view word);

}  // namespace game
