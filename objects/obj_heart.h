#pragma once
// A heart pickup: it drifts up and fades; a player bullet that touches it collects it. Treasures,
// hits and the hero make them; what a heart does is in skills/obj_heart.cpp.
#include "engine/world/instance.h"

namespace game {

struct o_bu;

struct obj_heart : eng::Object<obj_heart> {
    FIELDS(obj_heart,
        (double, type, 0)         // 0 heal heart, 2 blue heart of evolved gun 48
        (double, dark, 0)         // 1: heals but does not feed evolved gun 48
        (double, size, 0.4)
        (double, spp, 0)          // sideways launch speed, braking
        (double, gsp, 0)          // rising speed, growing
        (double, hit_ef, 1))      // drawing alpha factor

    void create() override;
    void step() override;
    void draw() override;

    static void collisions(eng::Collisions<obj_heart>& c);

private:
    void collect(o_bu& bullet);
};

}  // namespace game
