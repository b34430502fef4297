#pragma once
// The palette colours that rules tell apart by name, not only by number: a heart's colour
// decides what shooting it pays, and a tap's ring tells a hit from a miss.
#include "engine/gfx/draw.h"

namespace game {

inline constexpr int kPaletteRed = eng::rgb(255, 95, 90);          // palette 5
inline constexpr int kPaletteYellow = eng::rgb(235, 235, 2);       // palette 6
inline constexpr int kPaletteLightBlue = eng::rgb(106, 206, 255);  // palette 8

}  // namespace game
