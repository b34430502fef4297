#pragma once
// The letterbox cut-in of a lord's entrance: black bands bounce shut from the top and the
// bottom, three pictures punch in one after another between them, each with a white flash
// and a sound, and the window opens again over the last one with an outward echo.
// Its creator destroys it; it changes no game state.
#include "engine/world/instance.h"

namespace game {

struct o_cg : eng::Object<o_cg> {
    FIELDS(o_cg,
        (double, pp, 0)        // stage 0-4
        (double, atime, 0)     // stage clock, and the punch-in scale of the picture
        (double, ptime, 1)     // band opening: 1 bands off-screen, 0 closed to the window
        (double, oy, 600)      // design y of the window's centre
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0)
        (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
