#pragma once
// Beams hit at once along a line. The geometry they and the bouncing shots share, the
// must-hit packet a strike leaves on its target, and the beam object that draws them.
#include <array>

#include "engine/world/instance.h"

namespace game {

struct ob_bu2;

// What a segment is tested against: the opponent, or the hero's beam box.
enum class LineTarget { enemy, player_mask };

// The first point of the segment that touches an instance of `object`, to within `accuracy`
// pixels (at most that far past the first touching point); the end point when none touches.
// `precise` tests exact shapes, otherwise bounding boxes; `self` never counts.
std::array<double, 2> collision_line_find_nearest_point(double x1, double y1, double x2, double y2,
                                                        double accuracy, LineTarget object, bool precise,
                                                        const eng::Instance* self = nullptr);

struct LineHit {
    bool hero = false;
    ob_bu2* bullet = nullptr;   // the packet made for the hero
};
// A beam strike from (x1, y1) toward (x2, y2): the hero when the segment touches its box;
// every orb and turret within `angle` degrees of the beam's line, however far.
LineHit line_hit(double x1, double y1, double x2, double y2, double power, double angle);
// A vertical strike at x through the whole height (only below `below_y` when given);
// true when the hero was struck.
bool vertical_hit(double x, double half_width, double power, const double* below_y = nullptr);
// `direction` mirrored at the box edge that a 10 px step would cross (one edge only, the
// side edges first); the room when no box is given.
double bounce_angle(double x, double y, double direction);
double bounce_angle(double x, double y, double direction, double left, double right, double top,
                    double bottom);

// A beam from (x, y) to (px, py) that fades within 10 steps of its last refresh.
struct o_laser : eng::Object<o_laser> {
    FIELDS(o_laser,
        (double, px, 0)         // end of the beam
        (double, py, 0)
        (double, w, 2)          // core width
        (double, atime, 0)      // clock; widens the beam
        (double, ptime, 10)     // steps left; refreshed to 10 by each shot
        (double, fix_x, 0)      // offset of the start from the owner
        (double, fix_y, 0)
        (double, myid, -1)      // owner the start follows (enemy beams)
        (double, type, 0)       // 0 rainbow, 1 swinging around cyan
        (double, cc, 0xFFFFFF)) // colour, recomputed each step

    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
