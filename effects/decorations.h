#pragma once
// Decorations no scene of the game places yet, fit for a title or start-up scene: a giant gun
// that slides in, bobs and can fire a giant bullet bursting into title sparks, and a start
// bullet that races round the room while the view follows and closes in on it.
#include "engine/world/instance.h"

namespace game {

struct o_bigqq : eng::Object<o_bigqq> {
    FIELDS(o_bigqq,
        (double, pp, 0)          // 0 on stage, 1 leaving
        (double, fire, 0)        // set to 1 from outside to fire once at (px, py)
        (double, atime, 0.1)     // bob phase
        (double, px, 0)
        (double, py, 0)
        (double, muzzle_x, 0)
        (double, muzzle_y, 0)
        (double, scale, 1))

    void create() override;
    void step() override;
    void draw() override;
};

struct o_bigbu : eng::Object<o_bigbu> {
    FIELDS(o_bigbu, (double, px, 0) (double, py, 0))

    void step() override;
};

struct start_ef_bu : eng::Object<start_ef_bu> {
    void create() override;
    void step() override;
};

}  // namespace game
