#pragma once
// The pause menu's own pictures: the bar under the boss text (frame 0 its frame, light so the
// theme tints it; frame 1 the strip that fills it), the quest panel's row box (white, tinted by
// the quest's rank colour), and the quest panel's icons (0 the chain, 1 the turning star,
// 2 failed, 3 done), and the ring's entry icons (one sheet for the entries drawn at 0.6 and
// 0.5, a smaller one for the two drawn at 1.2).
#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

// Paints one frame of a pause picture; false for any other sprite.
bool paint_pause_art(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
