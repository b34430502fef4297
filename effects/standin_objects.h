#pragma once
// Neighbours' objects the effect creators make, held here until their owners build them.
#include "engine/world/instance.h"

namespace game {

// stand-in: the skill ring arrives with the skill objects; this is its plain expanding ring
// (type 0), which is all the effect creators make of it.
struct ef_circle : eng::Object<ef_circle> {
    FIELDS(ef_circle,
        (double, type, 0)
        (double, size, 0.1)
        (double, sy, 0)
        (double, ny, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// stand-in: the animated skill sprite arrives with the skill objects; this plays the uses
// made of it so far: the edge hit sprite, the lock ring on a lord, a bubble's emoji (an emoji
// picture: opens over 24 steps, holds until step 50, fades; its sound is still missing), the
// white veil (the empty picture, growing opaque by 0.01 a step), the charge sparkle
// (spr_ef_xuli: follows its owner for sp_time + 1 loops of 18 steps) and the time star's seal
// (spr_ss_icon: swells to twice its size, bursts at the opponent and fades).
struct ef_ani : eng::Object<ef_ani> {
    FIELDS(ef_ani,
        (double, myid, -1)        // instance followed (the lock ring, the charge sparkle)
        (double, fix_y, 0)        // offset from it
        (double, size, 0)         // growth per step of the lock ring
        (double, sp_time, 0)      // loops the charge sparkle has left after this one
        (double, atime, 0)        // animation clock
        (double, pp, 0))          // 2: closing

    void create() override;
    void step() override;
    void draw() override;
};


// stand-in: the black hole arrives with the skill objects; this one swallows the ordinary
// hero bullets that come within its picture while its life lasts, then fades.
struct ef_blackhole : eng::Object<ef_blackhole> {
    FIELDS(ef_blackhole,
        (double, type, 0)
        (double, life, 120))

    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
