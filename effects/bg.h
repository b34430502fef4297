#pragma once
// One stair of the battle tower (bg), and the overlay that draws the stairs beneath the hero
// again in front of it (bg_high).
#include "engine/world/instance.h"

namespace game {

// A stair: a block whose foot line is its y and whose top line lies 20 x fl px higher.
struct bg : eng::Object<bg> {
    FIELDS(bg,
        (double, fl, 0)             // height in 20-px units
        (double, dir, 0)            // 0 left, 1 right
        (double, type, 0)           // 0 run stair, follows the scroll; 1 hub stair
        (double, ys, 0)             // scroll anchor: y = ys + gy - ysgy
        (double, ysgy, 0)
        (double, ccr, 0)            // target hue
        (double, cca, 0)            // current hue, eased toward ccr
        (double, cc1, 0xFFFFFF)     // shades of map 0: cc1 left things, cc2 right things,
        (double, cc2, 0xFFFFFF)     // cc3 the edge band
        (double, cc3, 0xFFFFFF)
        (double, dmax, 200)
        (double, spr_bg, -1)        // stair sprite
        (double, part, -4)          // prop sprite number; 0 or less: none
        (double, part_show, 0)
        (double, part_high, 0)      // 0 on the stair top (drawn here); 2 at the foot (overlay)
        (double, part_x, 0)         // prop distance from the side edge
        (double, partscale, 1)
        (double, atime, 0)          // prop sway clock
        (double, partas, 0.02)
        (double, part_py, 0)        // foot line of the prop as drawn
        (double, mdepth, 0)
        (double, isfirst, 0)        // 1: the map-0 body reaches down to the foot line
        (double, _alpha, 0)         // fade-in; below 0 delays the appearance
        (double, floor_mask, 0)     // strength of the dimming layer
        (double, main_cc, 0)        // theme hue and colour when the stair was made
        (double, main_ccr, -1)
        (double, main_ccr2, 0)      // colour of the dimming layer
        (double, bg_high_show, 0)   // 1 body, 2 body and top drawn by the overlay
        (double, is_boss_bg, 0)
        (double, vy, 0)             // perspective offset
        (double, index, 0)          // floor index
        // Left by each Draw for the overlay and the jar prop.
        (double, _flh, 0)
        (double, _ys, 1)
        (double, _flw, 0)
        (double, _image_index, 0))

    void create() override;
    void step() override;
    void draw() override;

    // The drawing offset of the sprite pair (map 5 moves it less) and their axis.
    double pair_offset() const;
    double axis() const;
    bool one_frame() const;   // the map-0 look: one frame cut into strips
};

struct bg_high : eng::Object<bg_high> {
    void create() override;
    void draw() override;
};

inline constexpr double kDepthStair = 100;
inline constexpr double kDepthStairFront = -5;

}  // namespace game
