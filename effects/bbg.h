#pragma once
// A parallax piece of a map's backdrop (sky, far wall, buildings, rocks, plants, light
// shafts, statues) and the builder that composes every map from them. Pieces never follow
// the climb; they shift only against the camera view, or against the tilt in the hub.
#include "engine/world/instance.h"

namespace eng {
class Rng;
}

namespace game {

inline constexpr double kDepthBackdrop = 5000;   // a piece's depth is this plus its depth_y

struct bbg : eng::Object<bbg> {
    FIELDS(bbg,
        (double, depth_y, 0)            // distance: 0 nearest, 100 farthest
        (double, type, 0)               // 0 run piece (follows the view), 1 hub piece (tilt)
        (double, ys, 0)                 // home height
        (double, ccr, 0)                // target hue
        (double, cca, 0)                // current hue
        (double, change_color_flag, 0)  // 1: cca eases toward ccr and cc follows it
        (double, cc, 0xFFFFFF)          // blend colour of the sprite
        (double, bg_c, 1)               // body colour of the buildings
        (double, ef_time, 0)            // per kind: blink countdown, statue rise, ring timer
        (double, atime, 0)              // animation clock
        (double, view_x, 0)             // offsets used by the last Draw
        (double, view_y, 0)
        (double, sp_type, 0)
        (double, sp_arg1, 0)
        (double, sp_time1, 0)
        (double, sp_time2, 0)
        (double, realx, 0)              // floating rocks: drawing point before the bob
        (double, realy, 0))

    void create() override;
    void alarm(int n) override;
    void step() override;
    void draw() override;
};

// The backdrop of one map: the run composition, or with a y offset the hub's.
void set_bg(double map);
void set_bg(double map, double y_offset);

// The scenery's own random stream: backdrops, ambience and props' looks draw from it, so a
// richer backdrop never moves the draws of other effects.
eng::Rng& scenery_rng();

// The colour of temple map 6-9 (its light shafts, statue orb and element orbs).
int temple_colour(double map);

}  // namespace game
