#pragma once
// Collision shapes in room space. Every mask shape becomes one convex outline swept by a
// radius: a box is 4 corners, a circle a point with a radius, a capsule a segment with a
// radius, an ellipse a 24-sided outline. Shapes follow image_xscale / image_yscale and
// turn with image_angle about the instance's origin, as the sprite is drawn.
//
// Two instances collide when their shapes overlap with some area (touching edges do not);
// a point, rectangle or line query hits a shape it touches, edge included.
#include <array>

namespace eng {

class Instance;

struct Vec2 {
    double x = 0, y = 0;
};

struct Shape {
    static constexpr int kMaxPoints = 24;
    std::array<Vec2, kMaxPoints> pts{};
    int n = 0;        // 1 point, 2 a segment, 3+ a convex outline
    double r = 0;     // swept radius
    double left = 0, top = 0, right = 0, bottom = 0;  // bounds, radius included

    static Shape point(double x, double y);
    static Shape segment(double x1, double y1, double x2, double y2);
    static Shape rectangle(double x1, double y1, double x2, double y2);  // corners any order
    void finish();  // recomputes the bounds after pts, n or r changed
};

// The instance's shape as if it stood at (x, y): from mask_index, or sprite_index when the
// mask is -1, in eng::sprites(). False when it has no sprite or the sprite's shape is none.
bool instance_shape(const Instance& inst, double x, double y, Shape& out);
bool instance_shape(const Instance& inst, Shape& out);

// `inclusive`: touching counts (queries); otherwise the overlap must have area.
bool shapes_overlap(const Shape& a, const Shape& b, bool inclusive);

}  // namespace eng
