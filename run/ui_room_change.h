#pragma once
// The curtain between the mode select and the run: it falls, the run room comes behind it,
// it lifts and starts the run. It outlives the room change it asks for.
#include "engine/world/instance.h"

namespace game {

struct ui_room_change : eng::Object<ui_room_change> {
    FIELDS(ui_room_change,
        (double, mx, -1500)         // the mode select's big gun picture: position and scale
        (double, my, 1050)
        (double, ms, 2)
        (double, gun_spr, -1)       // its sprite, when the mode select hands one over
        (double, curtain_y, 0)
        (double, room_id, 2)
        (double, pp, 0)             // 0 falling, 1 first step in the run room, 2 waiting, 3 lifting
        (double, keep_fix_y, 0)     // the tall-screen offset the curtain fell with
        (double, scale, 1)
        (double, atime, 0)
        (double, sxs, 1) (double, sys, 1)    // design-space scale and origin (view_v_set)
        (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;
};

}  // namespace game
