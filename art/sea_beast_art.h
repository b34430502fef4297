#pragma once
// The deep-sea beast's pieces (lords 61 and 81): the dome of its body, its eyes and maw, the
// tentacle hands that rest beside it and sweep the floor, and the ink its blobs leave.
#include <vector>

#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

struct SeaBeastDef {
    const char* name;
    int w, h;
    double xo, yo;
    int frames;
    int number;   // -1 when the rules name it only by name
};

// Every piece, in a fixed order.
const std::vector<SeaBeastDef>& sea_beast_defs();
// Paints one frame of a piece; false for any other sprite.
bool paint_sea_beast(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
