#pragma once
// Neighbours' objects the effect creators make, held here until their owners build them.
#include "engine/world/instance.h"

namespace game {

// stand-in: the skill ring arrives with the skill objects; this is its plain expanding ring
// (type 0), which is all the effect creators make of it, and the arrival pieces' looks: a
// defence vine (type 17) that stands for its ptime and an ice orb (type 10) that circles its
// owner. Neither stops bullets yet.
struct ef_circle : eng::Object<ef_circle> {
    FIELDS(ef_circle,
        (double, type, 0)
        (double, size, 0.1)
        (double, sy, 0)
        (double, ny, 0)
        (double, sp_flag, 0)      // soul targets: 1 a red decoy
        (double, sp_flag2, 0)     // soul targets: order number against a lord
        (double, myid, -1)        // owner: of an ice orb, of the guard orbs
        (double, ptime, 100)      // clock of the kinds that wait; steps a vine stands
        (double, sp, 0)           // place about its owner: an ice orb's angle, a guard orb's turn
        (double, all_flag, 0)     // absorbing and clearing rings: 1 takes special bullets too
        (double, spp, 0.1)        // growth speed
        (eng::GArray, sp_v, {0, 0, 0}))   // guard orbs: radius, spacing, turn

    void create() override;
    void step() override;
    void draw() override;
};

// Type 30, the guard orb of an awakened boss: circles its owner, stops the hero's bullets
// that touch it and goes with its owner.
void guard_orb_step(ef_circle& self);
void guard_orb_draw(const ef_circle& self);

// stand-in: the animated skill sprite arrives with the skill objects; this plays the uses
// made of it so far: the edge hit sprite, the lock ring on a lord, a bubble's emoji (an emoji
// picture: opens over 24 steps, holds until step 50, fades; its sound is still missing), the
// white veil (the empty picture, growing opaque by 0.01 a step), the charge sparkle
// (spr_ef_xuli: follows its owner for sp_time + 1 loops of 18 steps) and the time star's seal
// (spr_ss_icon: swells to twice its size, bursts at the opponent and fades), an arrival
// shield (spr_ef_safe: follows its owner for sp_time steps, then fades), the lava's
// bubbles, the fireballs' embers, and the temple ending's element ball and light column.
struct ef_ani : eng::Object<ef_ani> {
    FIELDS(ef_ani,
        (double, myid, -1)        // instance followed (the lock ring, the charge sparkle)
        (double, fix_y, 0)        // offset from it
        (double, size, 0)         // growth per step of the lock ring
        (double, sp_time, 0)      // loops the charge sparkle has left; a lava bubble's growth limit
        (double, sp_time2, 0)     // a lava bubble's depth below the surface
        (double, atime, 0)        // animation clock
        (double, pp, 0))          // 2: closing

    void create() override;
    void step() override;
    void draw() override;
};

// The temple ending: the element ball (element 0-3) that flies into the hero and turns into
// the light column that lifts it off the map and stores the element; the last map's column
// that ends the run as cleared.
ef_ani* temple_ending_ball(double x, double y, double depth, double element);
ef_ani* last_map_column(double x, double y);

// stand-in: the black hole arrives with the skill objects; this one swallows, while its life
// lasts, the ordinary bullets that come within its picture: the hero's for kind 2, enemy
// bullets for kinds 1 and 3 (kind 3 does not fire back yet), then fades.
struct ef_blackhole : eng::Object<ef_blackhole> {
    FIELDS(ef_blackhole,
        (double, type, 0)
        (double, life, 120))

    void create() override;
    void step() override;
    void draw() override;
};

// stand-in: lord 71's tokens arrive with the skill objects and that lord; this holds the phase
// the hit resolver reads and writes (1 active, 2 fading, 3 picked) and draws nothing.
struct o_anima : eng::Object<o_anima> {
    FIELDS(o_anima,
        (double, pp, 1))
};

}  // namespace game
