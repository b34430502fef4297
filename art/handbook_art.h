#pragma once
// The newcomer's handbook pictures: one parchment page per frame, each with its own drawing.
#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

void paint_handbook(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
