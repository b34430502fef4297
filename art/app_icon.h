#pragma once
// The game's desktop icon, painted in the house look: a staircase under a gold star, one
// shot flying up the stairs.
#include "engine/gfx/image.h"

namespace game {

// A square picture `size` pixels wide (16 to 1024; other sizes are clamped).
eng::Image paint_app_icon(int size);

}  // namespace game
