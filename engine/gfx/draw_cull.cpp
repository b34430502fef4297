/*
 * Answers geometric and opacity questions about a triangle list, so a caller can skip, replace or
 * measure a draw. The shape tests build on one another: covers_opaque asks covers_target, which
 * asks as_box. The two sprite queries share opaque_rows_of, which scans a frame's alpha once and
 * remembers the result in a static map. fan_as_convex stands apart: it rebuilds a list, in a
 * static buffer that its next rebuild overwrites.
 */
#include "engine/gfx/draw_cull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/gfx/sprite.h"

namespace eng {

namespace {

struct Pt {
    double x, y;
};

// The area of a triangle clipped to the rectangle x0..x1 × y0..y1 (one edge at a time).
double clipped_area(const Vertex& a, const Vertex& b, const Vertex& c, double x0, double y0, double x1, double y1) {
    // Each of the four cuts adds at most one corner to a convex shape, so a triangle ends with
    // seven at most. The m < 10 test comes before up to two pushes, so an index never passes 10 in
    // these arrays of 12.
    std::array<Pt, 12> poly{}, next{};
    int n = 3;
    poly[0] = {a.x, a.y}, poly[1] = {b.x, b.y}, poly[2] = {c.x, c.y};
    // One step of polygon clipping: a corner inside the edge is kept, and a side that crosses the
    // edge adds its crossing point. The result replaces poly, so the next cut works on what this
    // one left. A shape wholly outside leaves n at 0, and later cuts and the area sum then do
    // nothing.
    auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n && m < 10; ++i) {
            const Pt& p = poly[i];
            const Pt& q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) next[m++] = cross(p, q);
        }
        n = m;
        std::copy(next.begin(), next.begin() + m, poly.begin());
    };
    // The division cannot be by zero: cross runs only when one end is inside and the other is not,
    // so their x values differ. The same holds for y in at_y.
    auto at_x = [](double edge) {
        return [edge](const Pt& p, const Pt& q) { return Pt{edge, p.y + (q.y - p.y) * (edge - p.x) / (q.x - p.x)}; };
    };
    auto at_y = [](double edge) {
        return [edge](const Pt& p, const Pt& q) { return Pt{p.x + (q.x - p.x) * (edge - p.y) / (q.y - p.y), edge}; };
    };
    clip([x0](const Pt& p) { return p.x >= x0; }, at_x(x0));
    clip([x1](const Pt& p) { return p.x <= x1; }, at_x(x1));
    clip([y0](const Pt& p) { return p.y >= y0; }, at_y(y0));
    clip([y1](const Pt& p) { return p.y <= y1; }, at_y(y1));
    // Shoelace sum, whose sign depends on the winding, hence the abs. Triangle (0,0), (4,0), (0,4)
    // cut at x <= 2 becomes (0,0), (2,0), (2,2), (0,4), which sums to 12 and gives an area of 6.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Pt& p = poly[i];
        const Pt& q = poly[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return std::abs(area) / 2;
}

}  // namespace

double covered_pixels(std::span<const Vertex> tris, Size target, const PixelBox* clip) {
    double x0 = 0, y0 = 0, x1 = target.w, y1 = target.h;
    if (clip) {
        x0 = std::max(x0, static_cast<double>(clip->x0)), y0 = std::max(y0, static_cast<double>(clip->y0));
        x1 = std::min(x1, static_cast<double>(clip->x1)), y1 = std::min(y1, static_cast<double>(clip->y1));
        // A clip box that misses the target would leave crossed edges, so it is answered here
        // before any clipping.
        if (x1 <= x0 || y1 <= y0) return 0;
    }
    double px = 0;
    // Corners are taken in threes, and one or two left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        px += clipped_area(tris[i], tris[i + 1], tris[i + 2], x0, y0, x1, y1);
    return px;
}


// Works from the bounding box, so false does not prove that a pixel changes: a slanted triangle
// can pass outside a corner of the target while its box overlaps it. A box that only meets the
// target's edge, such as maxx == 0, counts as off it. The early return for an empty list also
// guards tris[0].
bool touches_nothing(std::span<const Vertex> tris, BlendMode mode, Size target) {
    if (tris.empty()) return true;
    float minx = tris[0].x, maxx = minx, miny = tris[0].y, maxy = miny;
    bool clear = mode != BlendMode::max && mode != BlendMode::premultiplied;   // their source colour lands whatever its alpha
    for (const Vertex& v : tris) {
        minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
        miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
        clear = clear && v.col.a == 0;
    }
    return clear || maxx <= 0 || maxy <= 0 || minx >= static_cast<float>(target.w) || miny >= static_cast<float>(target.h);
}

// Corners are compared exactly with the extremes, so a slightly turned quad is refused. box is
// written only on success. A rectangle of no width or height fails too, since its corners then
// fall on at most two of the four bits.
bool as_box(std::span<const Vertex> tris, Box& box) {
    if (tris.size() != 6) return false;
    float minx = tris[0].x, maxx = minx, miny = tris[0].y, maxy = miny;
    for (const Vertex& v : tris) {
        minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
        miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
    }
    // Each triangle on three distinct corners of the box, the two missing opposite corners:
    // the halves either side of one diagonal.
    int missing[2] = {};
    // Corners are numbered 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, so opposite
    // ones add up to 3. Top-left, top-right, bottom-right sets bits 0, 1 and 3 and misses 2;
    // top-left, bottom-right, bottom-left misses 1. As 2 == 3 - 1, the two are halves of one box.
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = tris[static_cast<std::size_t>(t * 3 + k)];
            const bool left = v.x == minx, right = v.x == maxx, top = v.y == miny, bottom = v.y == maxy;
            if (!(left || right) || !(top || bottom)) return false;
            used |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
        }
        if (__builtin_popcount(used) != 3) return false;
        missing[t] = __builtin_ctz(~used & 15);
    }
    if (missing[0] != 3 - missing[1]) return false;
    box = {minx, miny, maxx, maxy};
    return true;
}

bool covers_target(std::span<const Vertex> tris, Size target) {
    Box b;
    return as_box(tris, b) && b.x0 <= 0 && b.y0 <= 0 && b.x1 >= static_cast<float>(target.w) &&
           b.y1 >= static_cast<float>(target.h);
}

// One colour at all corners is required because differing ones would blend across the area, which
// a clear to a single colour cannot reproduce.
bool covers_opaque(std::span<const Vertex> tris, BlendMode mode, Size target) {
    if (mode != BlendMode::normal || tris.empty()) return false;
    for (const Vertex& v : tris)
        if (v.col != tris[0].col) return false;
    return tris[0].col.a == 255 && covers_target(tris, target);
}

namespace {

// A frame's opaque rows and whether they are all of it, read once per frame version.
struct OpaqueRows {
    TexelRows rows;
    bool whole = false;
};

// The reference stays valid while the map grows, as unordered_map does not move its elements. An
// unknown sprite gets the shared empty answer, which is not stored, so the sprite is looked up
// afresh next time.
const OpaqueRows& opaque_rows_of(int sprite, int frame) {
    static std::unordered_map<std::uint64_t, OpaqueRows> known;   // by sprite serial, version and frame
    static const OpaqueRows none;
    const Sprite* s = sprites().peek(sprite);
    if (!s) return none;
    const std::uint64_t key =
        s->serial * 1000003u + static_cast<std::uint64_t>(s->version) * 4099u + static_cast<std::uint64_t>(frame);
    if (auto it = known.find(key); it != known.end()) return it->second;
    // Pixels painted ahead stay for the draw that comes; ones painted only to be asked go at
    // the frame's end, unless that draw has taken them.
    const bool held = sprites().holds_pixels(sprite, frame);
    const Image* img = sprites().frame(sprite, frame);
    OpaqueRows o;
    if (img && img->w > 0 && img->h > 0 && img->px.size() == static_cast<std::size_t>(img->w) * static_cast<std::size_t>(img->h)) {
        int from = 0;
        // Runs one step past the last row so that a run reaching the bottom is closed as well.
        // With six rows of which 1, 2, 4 and 5 are opaque, y = 3 records [1, 3); at y = 6 the run
        // [4, 6) is no longer than that, so the first one stays.
        for (int y = 0; y <= img->h; ++y) {
            const auto row = img->px.begin() + static_cast<std::ptrdiff_t>(y) * img->w;
            if (y < img->h && std::all_of(row, row + img->w, [](const Rgba& p) { return p.a == 255; })) continue;
            if (y - from > o.rows.bottom - o.rows.top) o.rows = {from, y};
            from = y + 1;
        }
        o.whole = o.rows.top == 0 && o.rows.bottom == img->h;
    }
    if (!held) sprites().release_frame_later(sprite, frame);
    return known[key] = o;
}

}  // namespace

TexelRows sprite_frame_opaque_rows(int sprite, int frame) { return opaque_rows_of(sprite, frame).rows; }

bool sprite_frame_opaque(int sprite, int frame) { return opaque_rows_of(sprite, frame).whole; }

// The centre vertex is dropped and the rim alone is triangulated, giving n - 2 triangles in place
// of n. With fewer than four segments the list comes back untouched.
std::span<const Vertex> fan_as_convex(std::span<const Vertex> tris) {
    const std::size_t n = tris.size() / 3;
    if (n < 4 || tris.size() != n * 3) return tris;
    auto same = [](const Vertex& p, const Vertex& q) { return p.x == q.x && p.y == q.y && p.col == q.col; };
    // Triangle i is (centre, rim i, rim i + 1), all in the centre's colour, closing the rim.
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex* t = &tris[i * 3];
        // Each triangle's last corner must equal the next one's rim corner, in place and colour;
        // the modulo makes the last triangle meet the first, so an open arc is refused.
        if (!same(t[0], tris[0]) || !same(t[2], tris[((i + 1) % n) * 3 + 1]) || t[1].col != tris[0].col) return tris;
    }
    static std::vector<Vertex> out;
    out.clear();
    auto rim = [&](std::size_t i) { return tris[(i % n) * 3 + 1]; };
    auto tri = [&](std::size_t a, std::size_t b, std::size_t c) {
        out.push_back(rim(a));
        out.push_back(rim(b));
        out.push_back(rim(c));
    };
    tri(0, n / 3, 2 * n / 3);
    std::vector<std::pair<std::size_t, std::size_t>> arcs{{0, n / 3}, {n / 3, 2 * n / 3}, {2 * n / 3, n}};
    // Each arc is halved until it spans one segment. For n = 12 the middle triangle is 0, 4, 8;
    // arc 0..4 then gives (0, 2, 4), (0, 1, 2) and (2, 3, 4), and all three arcs bring the total
    // to 10. An end index of n wraps to rim point 0.
    while (!arcs.empty()) {
        const auto [a, b] = arcs.back();
        arcs.pop_back();
        if (b - a < 2) continue;
        const std::size_t m = (a + b) / 2;
        tri(a, m, b);
        arcs.push_back({a, m});
        arcs.push_back({m, b});
    }
    return out;
}

}  // namespace eng
