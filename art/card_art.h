#pragma once
// The detail card's own pictures: the floor block its figure stands on (frame 0 the top,
// 1 the left side, 2 the right side) and the halo of the large elves.
#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

// Paints one frame of a card picture; false for any other sprite.
bool paint_card_art(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
