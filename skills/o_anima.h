#pragma once
// An essence token of the final lord: one per essence it holds, circling it while it picks the
// one to turn against the hero. A bullet of the hero's own that comes near a grown token
// picks that essence instead.
#include "engine/world/instance.h"

namespace game {

struct o_anima : eng::Object<o_anima> {
    FIELDS(o_anima,
        (double, index, 0)        // the lord's essence slot it stands for (0-16)
        (double, type, 0)         // the essence in that slot: the treasure it came from
        (double, myid, -1)        // the lord it circles
        (double, a_def, 0)        // its place on the circle, degrees
        (double, angle, 0)        // turn of the circle and of the drawn token
        (double, atime, 0)        // bobbing clock
        (double, pp, 0))          // 0 growing, 1 grown, 2 fading, 3 picked, 4 swelling out

    void create() override;
    void step() override;
    void draw() override;
};

// The pick by a bullet of the hero's own at (x, y), at one movement sub-step: the first
// grown token within 50 px is picked and every other grown one fades. True when one was
// picked; the hit resolution then uses the bullet up.
bool anima_pick(double x, double y);

// The lord's time-out: every token still to be picked fades.
void anima_time_out();

}  // namespace game
