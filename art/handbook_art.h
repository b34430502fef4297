#pragma once
// The newcomer's handbook pictures: one parchment page per frame, each with its own drawing.
#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

void paint_handbook(paint::Canvas& cv, const SpriteDef& d, int frame);
// Frame 0 a close cross, frame 1 an arrow pointing down (turned by the drawing).
void paint_handbook_button(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
