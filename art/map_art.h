#pragma once
// The maps' own art: backdrop layers, drifting pieces, rocks, temple pieces, lava and the
// stair props, painted so each map reads as its place at a glance.
#include <vector>

#include "art/paint.h"

namespace game {

struct SpriteDef;

namespace art_detail {

struct MapArtDef {
    const char* name;
    int w, h;
    double xo, yo;
    int frames;
    int number;   // -1 when the rules name it only by name
};

// Every sprite this family paints, in a fixed order.
const std::vector<MapArtDef>& map_art_defs();
// One frame of one of them (the def carries the name).
void paint_map_art(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace art_detail
}  // namespace game
