/*
 * Shows the final bomb as one expanding ring at the given depth, dark purple for negative `cri`,
 * otherwise white.
 */
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "guns/enemy_fire.h"

namespace game {

void c_finalbomb(double x, double y, double depth, double cri) {
    const int colour = cri < 0 ? eng::make_colour_rgb(50, 17, 62) : eng::c_white;
    if (eng::Instance* ring = c_ef_circle(x, y, 1, colour)) ring->depth = depth;
}

}  // namespace game
