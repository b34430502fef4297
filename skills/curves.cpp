/*
 * Works out points on Bezier curves and draws the curves as chains of straight segments. The
 * quadratic and cubic drawings use the closed formulas bqp3 and bqp4, while draw_bezier_n weighs
 * any number of control points with math_bernstain. Each drawing turns its complexity into a
 * segment count through pieces and carries the end of one segment over as the start of the next,
 * so the line has no gaps.
 */
#include "skills/curves.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/world/world.h"

namespace game {

// The four weights add up to 1. At t 0.5 they are 1/8, 3/8, 3/8 and 1/8, so control values 0, 0,
// 8, 8 give 4.
double bqp4(double p1, double p2, double p3, double p4, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return a * p1 + b * p2 + c * p3 + d * p4;
}

eng::GArray bqp(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                double t) {
    return eng::GArray{bqp4(x1, x2, x3, x4, t), bqp4(y1, y2, y3, y4, t)};
}

// At t 0.5 the middle value counts for half: 0, 10, 0 gives 5.
double bqp3(double p1, double p2, double p3, double t) {
    const double u = 1 - t;
    return u * u * p1 + 2 * u * t * p2 + t * t * p3;
}

double math_factorial(double n) {
    // Stays 1 for any n below 2, so 0! is 1 as the basis formula needs.
    double f = 1;
    // Past 170 the product is no longer a finite real; stop there rather than loop on.
    for (double k = 2; k <= std::min(n, 171.0); k += 1) f *= k;
    return f;
}

double math_bernstain(double k, double n, double t) {
    return math_factorial(n) / (math_factorial(k) * math_factorial(n - k)) * std::pow(t, k) *
           std::pow(1 - t, n - k);
}

namespace {

// How many pieces a complexity asks for; a bad value still draws one piece and never loops
// for ever.
int pieces(double complexity) {
    // Written as a negated test so that NaN lands here too. The cap is applied before the cast,
    // which keeps a huge value inside the range of int.
    if (!(complexity >= 1)) return 1;
    return static_cast<int>(std::min(complexity, 4096.0));
}

}  // namespace

void draw_bezier_quadratic(double x1, double y1, double x2, double y2, double x3, double y3, double complexity,
                           double width) {
    const int n = pieces(complexity);
    double px = x1, py = y1;
    for (int i = 1; i <= n; ++i) {
        // Taken from the index and not summed up, so the last segment ends exactly at t = 1.
        const double t = static_cast<double>(i) / n;
        const double x = bqp3(x1, x2, x3, t), y = bqp3(y1, y2, y3, t);
        eng::draw_line_width(px, py, x, y, width);
        px = x;
        py = y;
    }
}

void draw_bezier_cubic(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double complexity, double width) {
    const int n = pieces(complexity);
    double px = x1, py = y1;
    for (int i = 1; i <= n; ++i) {
        const eng::GArray p = bqp(x1, y1, x2, y2, x3, y3, x4, y4, static_cast<double>(i) / n);
        eng::draw_line_width(px, py, p.num(0), p.num(1), width);
        px = p.num(0);
        py = p.num(1);
    }
}

void draw_bezier_n(const std::vector<double>& xs, const std::vector<double>& ys, double complexity, double width,
                   int colour, double alpha, bool fill, int fill_colour, double fill_alpha) {
    // When the lists differ in length, the extra values of the longer one are ignored.
    const std::size_t m = std::min(xs.size(), ys.size());
    // Also keeps m - 1 below from wrapping round on an empty list.
    if (m == 0) return;
    const double deg = static_cast<double>(m - 1);
    auto at = [&](double t, double& x, double& y) {
        x = y = 0;
        for (std::size_t k = 0; k < m; ++k) {
            const double w = math_bernstain(static_cast<double>(k), deg, t);
            x += w * xs[k];
            y += w * ys[k];
        }
    };
    const double bottom = eng::world().room_height();
    const int n = pieces(complexity);
    double px = 0, py = 0;
    at(0, px, py);
    for (int i = 1; i <= n; ++i) {
        double x = 0, y = 0;
        at(static_cast<double>(i) / n, x, y);
        if (fill) {
            eng::draw_primitive_begin(eng::PrimKind::triangle_strip);
            // Strip order is old top, old bottom, new top, new bottom, which makes two triangles
            // that fill the band.
            eng::draw_vertex_colour(px, py, fill_colour, fill_alpha);
            eng::draw_vertex_colour(px, bottom, fill_colour, fill_alpha);
            eng::draw_vertex_colour(x, y, fill_colour, fill_alpha);
            eng::draw_vertex_colour(x, bottom, fill_colour, fill_alpha);
            eng::draw_primitive_end();
        }
        eng::draw_set_colour(colour);
        eng::draw_set_alpha(alpha);
        eng::draw_line_width(px, py, x, y, width);
        px = x;
        py = y;
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_black);
}

}  // namespace game
