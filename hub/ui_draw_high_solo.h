#pragma once
// The encyclopedia's scene page drawing: each frame it draws the scene's name or lock, the
// scene details, the lord card, the difficulty with its gears and the seven page buttons
// from the encyclopedia's fields, and advances the page's animation clocks.
#include "engine/world/instance.h"

namespace game {

struct ui_draw_high_solo : eng::Object<ui_draw_high_solo> {
    void draw() override;
};

}  // namespace game
