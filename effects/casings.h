#pragma once
// What guns leave behind: shell casings and thrown-away guns, falling to their ground line.
#include "engine/world/instance.h"

namespace game {

// A shell casing: bounces on its ground line, follows the scroll and fades.
struct o_shell : eng::Object<o_shell> {
    FIELDS(o_shell,
        (double, ys, 0)         // scroll height at creation
        (double, xs, 1)         // side speed
        (double, rvsp, 0)       // vertical speed
        (double, local_y, 1000)
        (double, dietime, 600)
        (double, die, 0)        // 1 while fading out
        (double, pp, 1))        // 1: removed when it leaves the room

    void create() override;
    void step() override;
    void alarm(int n) override;
};

// A thrown gun: spins away and fades in about 50 steps.
struct o_qq : eng::Object<o_qq> {
    FIELDS(o_qq,
        (double, ys, 0)
        (double, xs, 1)
        (double, rvsp, 0)
        (double, local_y, 1000)
        (double, dir, 0)        // 1 drifts left, else right
        (double, pp, 1))

    void create() override;
    void step() override;
};

}  // namespace game
