#pragma once
// A sprite particle: a small self-running effect that starts after a chosen delay, plays a
// sound as it starts, grows, fades, speeds up and turns by fixed amounts each step, and can
// shed a trail of spinning stars.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct obj_part : eng::Object<obj_part> {
    FIELDS(obj_part,
        (double, pp, 0)            // 0 waiting, 1 running
        (double, ltime, 10)        // life left; falls by the game speed while running
        (double, size_inc, 0)      // per running step, each times rand
        (double, alpha_inc, 0)
        (double, speed_inc, 0)
        (double, angle_inc, 0)
        (double, dir_lock, 0)      // 1: the direction of motion does not turn
        (double, angle_lock, 0)    // 1: the drawing angle does not turn
        (double, rsp, 0)           // own speed, design px per step
        (double, rand, 1)
        (double, type, 0)          // 1 sheds stars
        (double, ctime, 0)         // steps before the shedding begins
        (double, ox, 0)            // x at creation; stars fly from 120 px right of it
        (double, view_flag, 0)     // 1: take the view scale on the first running step
        (double, view_s, 1)
        (double, phy, 0)           // 1 in the hub: moves itself
        (double, se_id, -1)        // sound (a sound index) at the start, none when not above 0
        (double, se_pitch, 1)
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0))

    void create() override;
    void alarm(int n) override;
    void step() override;
    void draw() override;
};

// Creates a waiting particle at (x, y) with `life`; the increments come as a group of four;
// the sprite last. The caller sets alpha (it starts at 0), scale, colour and the rest.
struct PartIncrements {
    double size = 0, speed = 0, angle = 0, alpha = 0;
};
obj_part* part_obj_c(double x, double y, double life, double depth = 0,
                     std::optional<PartIncrements> inc = {}, std::optional<double> sprite = {});

}  // namespace game
