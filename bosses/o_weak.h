#pragma once
// A lord's weak point: a small pulsing target riding on the lord's body while it casts.
// Hittable only in bullet time (or always, when marked valid); a break takes the lord's MP
// and a large slice of its HP at once.
#include "engine/world/instance.h"
#include "guns/lord_shots.h"

namespace game {

struct o_bu;

struct o_weak : eng::Object<o_weak> {
    FIELDS(o_weak,
        (double, pp, -1)        // -1 made, 0 appearing, 1 active, 9 closing
        (double, myid, -1)      // the lord that owns it
        (double, mp_re, 0)      // MP a break takes; also sets the HP loss
        (double, hp, 0)
        (double, maxhp, 1)
        (double, r_hp, 0)       // HP shown on the bar
        (double, ltime, 60)     // active steps
        (double, stime, 20)     // appearance delay
        (double, fix_x, 0)
        (double, fix_y, 0)
        (double, size, 0.1)     // scale growth per step while appearing
        (double, vaild, 0)      // 1: hittable at any game speed
        (double, ac_flag, 0)
        (double, atime, 0)      // pulse phase
        (double, dicc, 0))      // direction of the last bullet that hit

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

    // Hittable now: active, and in slow motion or valid.
    bool hittable() const;
};

o_weak* c_weak(double x, double y, double depth, double mp_re, double ltime, double owner, double hp, double stime,
               double fix_x, double fix_y, double size);


}  // namespace game
