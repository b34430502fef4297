/*
 * Turns an instance's sprite mask into a convex outline with a radius, and decides whether two
 * such shapes overlap. instance_shape builds the outline relative to the sprite's origin, then
 * turns it and moves it into the room. shapes_overlap rejects by bounds first, so finish() must
 * have run after the last change to a shape. Outlines without a radius then go through a
 * separating-axis test, and the others compare the distance between outlines with the sum of the
 * radii.
 */
#include "engine/world/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/gfx/sprite.h"
#include "engine/world/instance.h"
#include "engine/world/motion.h"

namespace eng {

namespace {

double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }

// Clamping t keeps the nearest point on the segment, and a zero-length segment measures to `a`.
// For p (5, 3) and a segment from (0, 0) to (10, 0), t is 50 / 100 = 0.5, the nearest point is (5,
// 0) and the result is 9.
double point_segment_dist2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = sub(b, a), ap = sub(p, a);
    double len2 = dot(ab, ab);
    double t = len2 > 0 ? std::clamp(dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
    Vec2 c{a.x + ab.x * t, a.y + ab.y * t};
    Vec2 d = sub(p, c);
    return dot(d, d);
}

double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True only for a proper crossing, with each segment's ends strictly on opposite sides of the
// other. Touching and collinear overlap give false here and come out as distance 0 from the
// endpoint tests in segment_segment_dist2.
bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double segment_segment_dist2(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (segments_cross(a, b, c, d)) return 0;
    // Segments that do not cross are nearest at an endpoint of one of them, so four point tests
    // are enough.
    return std::min({point_segment_dist2(a, c, d), point_segment_dist2(b, c, d),
                     point_segment_dist2(c, a, b), point_segment_dist2(d, a, b)});
}

// Projects both outlines on `axis`; true when they are apart along it.
bool separated_on(const Shape& a, const Shape& b, Vec2 axis, bool inclusive) {
    // A zero axis projects everything to 0, which the exclusive test below would read as touching
    // and so as apart.
    if (axis.x == 0 && axis.y == 0) return false;
    double amin = std::numeric_limits<double>::infinity(), amax = -amin;
    double bmin = amin, bmax = -amin;
    for (int i = 0; i < a.n; ++i) {
        double p = dot(a.pts[i], axis);
        amin = std::min(amin, p);
        amax = std::max(amax, p);
    }
    for (int i = 0; i < b.n; ++i) {
        double p = dot(b.pts[i], axis);
        bmin = std::min(bmin, p);
        bmax = std::max(bmax, p);
    }
    // A tiny slack keeps corners that meet exactly from counting as overlap after rounding.
    double slack = 1e-9 * std::max({1.0, std::fabs(amin), std::fabs(amax), std::fabs(bmin), std::fabs(bmax)});
    // With edges meeting at 10, the inclusive test asks 10 < 10 - slack and finds no gap, while
    // the exclusive one asks 10 <= 10 + slack and calls them apart.
    if (inclusive) return amax < bmin - slack || bmax < amin - slack;
    return amax <= bmin + slack || bmax <= amin + slack;
}

bool separated_by_edges_of(const Shape& s, const Shape& a, const Shape& b, bool inclusive) {
    // A segment also offers its own direction as an axis, which tells apart collinear segments
    // lying end to end, where the normal sees no gap.
    if (s.n == 2) {
        Vec2 e = sub(s.pts[1], s.pts[0]);
        return separated_on(a, b, {-e.y, e.x}, inclusive) || separated_on(a, b, e, inclusive);
    }
    for (int i = 0; s.n >= 3 && i < s.n; ++i) {
        Vec2 e = sub(s.pts[(i + 1) % s.n], s.pts[i]);
        if (separated_on(a, b, {-e.y, e.x}, inclusive)) return true;
    }
    return false;
}

// Separating-axis test of the two outlines (radius ignored). The extra axis between the
// first points settles point/point and collinear segment cases.
bool outlines_intersect(const Shape& a, const Shape& b, bool inclusive) {
    if (separated_by_edges_of(a, a, b, inclusive) || separated_by_edges_of(b, a, b, inclusive))
        return false;
    return !separated_on(a, b, sub(b.pts[0], a.pts[0]), inclusive);
}

double outline_distance(const Shape& a, const Shape& b) {
    // This also covers one outline lying wholly inside the other, where the edges are apart but
    // the distance has to be 0.
    if (outlines_intersect(a, b, true)) return 0;
    double best = std::numeric_limits<double>::infinity();
    // A segment counts as one edge, and a point as one edge of zero length, which
    // point_segment_dist2 accepts.
    int ea = a.n >= 3 ? a.n : 1, eb = b.n >= 3 ? b.n : 1;
    for (int i = 0; i < ea; ++i) {
        Vec2 p = a.pts[i], q = a.pts[a.n >= 2 ? (i + 1) % a.n : i];
        for (int j = 0; j < eb; ++j) {
            Vec2 r = b.pts[j], s = b.pts[b.n >= 2 ? (j + 1) % b.n : j];
            best = std::min(best, segment_segment_dist2(p, q, r, s));
        }
    }
    return std::sqrt(best);
}

}  // namespace

void Shape::finish() {
    // Starting from inverted infinities lets the first point set all four bounds.
    left = top = std::numeric_limits<double>::infinity();
    right = bottom = -left;
    for (int i = 0; i < n; ++i) {
        left = std::min(left, pts[i].x);
        right = std::max(right, pts[i].x);
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
    }
    left -= r;
    top -= r;
    right += r;
    bottom += r;
}

Shape Shape::point(double x, double y) {
    Shape s;
    s.pts[0] = {x, y};
    s.n = 1;
    s.finish();
    return s;
}

Shape Shape::segment(double x1, double y1, double x2, double y2) {
    Shape s;
    s.pts[0] = {x1, y1};
    s.pts[1] = {x2, y2};
    s.n = 2;
    s.finish();
    return s;
}

Shape Shape::rectangle(double x1, double y1, double x2, double y2) {
    double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    Shape s;
    s.pts[0] = {l, t};
    s.pts[1] = {r, t};
    s.pts[2] = {r, b};
    s.pts[3] = {l, b};
    s.n = 4;
    s.finish();
    return s;
}

bool instance_shape(const Instance& inst, double x, double y, Shape& out) {
    int index = static_cast<int>(inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index);
    const Sprite* spr = sprites().peek(index);
    if (!spr || spr->info.shape == MaskShape::none) return false;
    const SpriteInfo& info = spr->info;

    // Bounds relative to the origin, scaled (a negative scale mirrors them).
    double l = (info.bbox_left - info.xorigin) * inst.image_xscale;
    double r = (info.bbox_right - info.xorigin) * inst.image_xscale;
    double t = (info.bbox_top - info.yorigin) * inst.image_yscale;
    double b = (info.bbox_bottom - info.yorigin) * inst.image_yscale;
    // A negative scale reverses the edges: a box from 0 to 10 with origin 2 and scale -1 gives l =
    // 2 and r = -8, swapped to -8 and 2.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    double cx = (l + r) / 2, cy = (t + b) / 2, w = r - l, h = b - t;

    // Clears whatever the caller's shape held before, since only the circle and capsule cases set
    // r.
    out = Shape{};
    switch (info.shape) {
    case MaskShape::box:
        out.pts[0] = {l, t};
        out.pts[1] = {r, t};
        out.pts[2] = {r, b};
        out.pts[3] = {l, b};
        out.n = 4;
        break;
    case MaskShape::circle:
        out.pts[0] = {cx, cy};
        out.n = 1;
        // The smaller side decides, so uneven scaling keeps a circle inside its box: 20 by 10
        // gives radius 5.
        out.r = std::min(w, h) / 2;
        break;
    case MaskShape::ellipse:
        for (int i = 0; i < Shape::kMaxPoints; ++i) {
            double a = 2 * std::numbers::pi * i / Shape::kMaxPoints;
            out.pts[i] = {cx + w / 2 * std::cos(a), cy + h / 2 * std::sin(a)};
        }
        out.n = Shape::kMaxPoints;
        break;
    case MaskShape::capsule:
        out.n = 2;
        // The segment runs along the longer side, shortened by the radius at both ends. A 20 by 8
        // box gives radius 4 and a segment 12 long; a square gives two equal points, in effect a
        // circle.
        if (w >= h) {
            out.r = h / 2;
            out.pts[0] = {l + out.r, cy};
            out.pts[1] = {r - out.r, cy};
        } else {
            out.r = w / 2;
            out.pts[0] = {cx, t + out.r};
            out.pts[1] = {cx, b - out.r};
        }
        break;
    case MaskShape::none:
        return false;
    }

    // Counter-clockwise on screen (y down), about the origin, as the sprite turns.
    double c = dcos(inst.image_angle), s = dsin(inst.image_angle);
    for (int i = 0; i < out.n; ++i) {
        Vec2 p = out.pts[i];
        // At angle 90, c is 0 and s is 1, so the offset (1, 0) lands at (x, y - 1), straight up.
        out.pts[i] = {x + p.x * c + p.y * s, y - p.x * s + p.y * c};
    }
    out.finish();
    return true;
}

bool instance_shape(const Instance& inst, Shape& out) { return instance_shape(inst, inst.x, inst.y, out); }

bool shapes_overlap(const Shape& a, const Shape& b, bool inclusive) {
    // An unfinished empty shape has bounds of 0, which the bounds test alone might let through.
    if (a.n == 0 || b.n == 0) return false;
    if (inclusive) {
        if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top) return false;
    } else {
        if (a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top) return false;
    }
    double rs = a.r + b.r;
    if (rs <= 0) return outlines_intersect(a, b, inclusive);
    // Circles of radius 5 centred at (0, 0) and (6, 8) pass the bounds test with d = 10 and rs =
    // 10: a hit when inclusive, none otherwise.
    double d = outline_distance(a, b);
    return inclusive ? d <= rs : d < rs;
}

}  // namespace eng
