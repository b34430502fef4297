/*
 * Paints flat primitives through the engine, each in a packed 24-bit colour with an alpha. The
 * simple shapes set the engine's colour and alpha and then draw once; quad, star and gear are
 * assembled from those, so the state is set again for each piece. It is not put back afterwards,
 * so later drawing inherits the last colour and alpha used here. Angles come in degrees and are
 * scaled by kRad for the trigonometry.
 */
#include "core/shape_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/draw.h"

namespace game::shape_kit {

namespace {
constexpr double kRad = std::numbers::pi / 180;
void colour(int c, double a) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
}
}  // namespace

int mix(int c, int to, double t) {
    // Each 8-bit channel is blended and rounded alone before it is shifted back. Keep t within 0
    // to 1, or a channel can leave 0-255 and spill into its neighbours. A channel of 100 going to
    // 255 at t 0.5 gives 177.5, rounded to 178.
    auto ch = [&](int shift) {
        const int v = (c >> shift) & 255, w = (to >> shift) & 255;
        return static_cast<int>(std::lround(v + (w - v) * t)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

int lighten(int c, double t) { return mix(c, 0xFFFFFF, t); }
int darken(int c, double t) { return mix(c, 0, t); }

void disc(double x, double y, double r, int c, double a) {
    colour(c, a);
    eng::draw_circle(x, y, r, false);
}

void ring(double x, double y, double r, int c, double a) {
    colour(c, a);
    eng::draw_circle(x, y, r, true);
}

void tri(double x1, double y1, double x2, double y2, double x3, double y3, int c, double a) {
    colour(c, a);
    eng::draw_triangle(x1, y1, x2, y2, x3, y3, false);
}

void quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, int c, double a) {
    // Both triangles share the diagonal from corner 1 to corner 3, so the corners must follow the
    // outline in order.
    tri(x1, y1, x2, y2, x3, y3, c, a);
    tri(x1, y1, x3, y3, x4, y4, c, a);
}

void rect(double x1, double y1, double x2, double y2, int c, double a) {
    colour(c, a);
    eng::draw_rectangle(x1, y1, x2, y2, false);
}

void line(double x1, double y1, double x2, double y2, double w, int c, double a) {
    colour(c, a);
    eng::draw_line_width(x1, y1, x2, y2, w);
}

void round_box(double x1, double y1, double x2, double y2, double r, int c, double a, bool outline) {
    colour(c, a);
    eng::draw_roundrect_ext(x1, y1, x2, y2, r, r, outline);
}

void star(double x, double y, double r, double angle, int c, double a) {
    const double ri = r * 0.45;
    for (int k = 0; k < 5; ++k) {
        // The -90 points the first tip up where y grows downwards: angle 0 and k 0 give (x, y -
        // r).
        const double a0 = (angle - 90 + k * 72) * kRad;
        // The notches lie 36 degrees either side of a tip, so neighbours share one: tip -90 has a1
        // at -54, and tip -18 has a2 at -54.
        const double a1 = a0 + 36 * kRad, a2 = a0 - 36 * kRad;
        tri(x, y, x + std::cos(a0) * r, y + std::sin(a0) * r, x + std::cos(a1) * ri, y + std::sin(a1) * ri, c, a);
        tri(x, y, x + std::cos(a0) * r, y + std::sin(a0) * r, x + std::cos(a2) * ri, y + std::sin(a2) * ri, c, a);
    }
}

void gear(double x, double y, double r, int teeth, double angle, int c, double a, int hole) {
    const double body = r * 0.82;
    disc(x, y, body, c, a);
    // A tooth's root takes half of its pitch: 8 teeth are 45 degrees apart, half is 11.25, and the
    // root spans 22.5.
    const double half = 180.0 / teeth * 0.5;
    for (int k = 0; k < teeth; ++k) {
        const double t = angle + 360.0 * k / teeth;
        const double a0 = (t - half) * kRad, a1 = (t + half) * kRad;
        const double b0 = (t - half * 0.7) * kRad, b1 = (t + half * 0.7) * kRad;
        // The root corners sit at 0.95 of the body radius, inside the disc, so tooth and body
        // overlap without a seam.
        quad(x + std::cos(a0) * body * 0.95, y + std::sin(a0) * body * 0.95, x + std::cos(b0) * r,
             y + std::sin(b0) * r, x + std::cos(b1) * r, y + std::sin(b1) * r, x + std::cos(a1) * body * 0.95,
             y + std::sin(a1) * body * 0.95, c, a);
    }
    // The hole is a disc painted on top, not a cut-out, so pass the background's colour; 0 is
    // black and still draws.
    if (hole >= 0) disc(x, y, r * 0.3, hole, a);
}

void glow(double x, double y, double r, int c, double a, int steps) {
    // At least one step, since the alpha is divided by it below.
    steps = steps < 1 ? 1 : steps;
    // The discs' stack fills each pixel once: under a close camera a big glow's discs each
    // cover most of the screen.
    colour(c, 1);
    eng::draw_disc_stack(x, y, r, steps, a / steps);
}

void turn(double cx, double cy, double angle, double& x, double& y) {
    const double c = std::cos(angle * kRad), s = std::sin(angle * kRad);
    // Both offsets are taken before x is overwritten, because the new y needs the old x.
    const double dx = x - cx, dy = y - cy;
    x = cx + dx * c - dy * s;
    y = cy + dx * s + dy * c;
}

}  // namespace game::shape_kit
