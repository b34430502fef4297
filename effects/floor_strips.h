#pragma once
// A band of scenery that scrolls with the climb: the map's floor strips (a back one behind
// everything and a front one the hero's feet stand in), the lord arena's floor with the map's
// decorations, and the rising lava of map 4 that burns a hero who climbs too slowly.
#include "engine/world/instance.h"

namespace game {

struct bgs : eng::Object<bgs> {
    FIELDS(bgs,
        (double, spr_bg, -1)        // floor sprite
        (double, spr_bg2, -1)       // arena backdrop sprite
        (double, ys, 0)             // scroll anchor: y = ys + gy - ysgy
        (double, ysgy, 0)
        (double, ccr, 0)            // hue; alarm 1 takes the scene hue
        (double, cca, 0)            // hue of the map-0 shades
        (double, cc1, 0xFFFFFF)     // map-0 shades
        (double, cc2, 0xFFFFFF)
        (double, cc3, 0xFFFFFF)
        (double, cc4, 0xFFFFFF)     // body of the lava
        (double, dmax, 200)
        (double, is_boss_bg, 0)     // 0 strip or lava, 1 arena floor, 2 arena of lord 88
        (double, sp_type, 0)        // 0 plain, -1 map-0 colouring, 1 lava
        (double, sp_v, 0)           // lava: rise per step; map-0 back strip: fill reach
        (double, sp_time, 0)        // lava: steps to the next bubble
        (double, atime, 0))         // lava wave clock (falls); map-2 arena sway clock

    void create() override;
    void alarm(int n) override;
    void step() override;
    void draw() override;
};

inline constexpr double kLavaTop = 950;      // the lava never rises above this by itself
inline constexpr double kLavaBottom = 1300;  // nor sinks below this

// The rising lava of map 4 with its surface at screen y `y`, rising `rise` px per step.
bgs* make_lava(double y, double rise);
// The lava of the run, if any.
bgs* find_lava();

}  // namespace game
