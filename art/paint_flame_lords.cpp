// The body of map 0's hidden lords: a hovering flame spirit under the shared head, blue for
// the awakened form (frame 0) and black with an ember rim for the rampaging one (frame 1).
#include <cmath>
#include <numbers>

#include "art/painters.h"

namespace game::art_detail {

using namespace paint;

namespace {

// A flame silhouette: round in the middle, licking tongues on the upper rim (where the head
// covers the middle) and a wisp that trails off at the bottom.
Path flame(double cx, double cy, double rx, double ry, double lick, double top) {
    std::vector<P> pts;
    constexpr int n = 96;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double s = std::sin(a), c = std::cos(a);
        double x = cx + rx * c, y = cy + ry * s;
        if (s > 0) {
            // The lower half narrows into a tail that bends a little to one side.
            x = cx + rx * c * (1 - 0.7 * s * s * s) + 14 * s * s * s * s;
            y = cy + ry * s * (1 + 0.45 * s * s * s * s);
        } else {
            y = cy + ry * s * (1 + lick * std::fabs(std::sin(3.5 * a)));
        }
        pts.push_back({x, std::max(top, y)});
    }
    return Path::polygon(pts);
}

}  // namespace

void paint_flame_body(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0;
    const bool black = frame == 1;
    const C rim = black ? rgb(34, 22, 40) : rgb(51, 167, 247);
    const C mid = black ? rgb(70, 30, 60) : rgb(120, 210, 255);
    const C core = black ? rgb(200, 60, 40) : rgb(235, 250, 255);
    // A soft glow behind, so the spirit reads against dark and bright stages alike.
    cv.fill(Path::ellipse(cx, 110, 118, 125),
            Paint::rad({cx, 110}, 125, with_alpha(black ? rgb(150, 40, 60) : rim, 0.45f),
                       with_alpha(black ? rgb(150, 40, 60) : rim, 0)));
    const Path outer = flame(cx, 100, 88, 92, 0.5, 4);
    cv.shape(outer, rim, true);
    const Path inner = flame(cx, 112, 60, 70, 0.4, 16);
    cv.fill(inner, Paint::rad({cx, 120}, 80, mid, with_alpha(mid, 0.5f)));
    const Path heart = flame(cx, 122, 32, 42, 0.3, 40);
    cv.fill(heart, Paint::rad({cx, 130}, 46, core, with_alpha(core, 0.2f)));
    // Sparks lifting off the rim.
    for (int k = 0; k < 6; ++k) {
        const double x = cx + (k % 2 ? 1 : -1) * (40 + 12 * k), y = 14 + 9 * k;
        cv.fill(Path::circle(x, y, 5 - 0.5 * k), Paint(lighter(black ? core : mid, 0.3f)));
    }
}

}  // namespace game::art_detail
