/*
 * Builds small pictures out of filled triangles, circles and thick lines, with no sprites
 * involved. A pen holds one picture's centre, scale and turn, and carries offsets around that
 * centre into design coordinates and then through the panel's map. One entry point picks shapes by
 * kind, the other draws medals, and the two badge kinds of the first hand over to the second.
 * Colour and alpha are shared drawing state, so a layer sets its colour before its shapes, and
 * later shapes cover earlier ones.
 */
#include "hub/dic_icons.h"

#include <cmath>
#include <numbers>

#include "engine/gfx/draw.h"

namespace game::dic_icons {

namespace {

using panel_kit::Map;

// Offsets from the icon's centre, scaled and turned.
struct Pen {
    // Held by reference, so a pen must not outlive its map; medal and draw each build one on the
    // stack for a single picture.
    const Map& m;
    double x, y, s, c, sn;
    Pen(const Map& mm, double xx, double yy, double ss, double angle)
        : m(mm), x(xx), y(yy), s(ss), c(std::cos(angle * std::numbers::pi / 180)),
          sn(std::sin(angle * std::numbers::pi / 180)) {}
    // The offset is turned, then scaled, then moved to the centre, and only then mapped. With
    // angle 90 and scale 2, the offset (10, 0) lands at (0, 20) from the centre.
    double X(double dx, double dy) const { return m.X(x + (dx * c - dy * sn) * s); }
    double Y(double dx, double dy) const { return m.Y(y + (dx * sn + dy * c) * s); }
    // Widths and radii have no direction, so the turn leaves them alone and one factor of the map
    // serves for both axes.
    double W(double w) const { return w * s * m.d.sxs; }
    void line(double x1, double y1, double x2, double y2, double w) const {
        eng::draw_line_width(X(x1, y1), Y(x1, y1), X(x2, y2), Y(x2, y2), W(w));
    }
    void circle(double cx, double cy, double r, bool outline) const {
        eng::draw_circle(X(cx, cy), Y(cx, cy), W(r), outline);
    }
    void tri(double x1, double y1, double x2, double y2, double x3, double y3) const {
        eng::draw_triangle(X(x1, y1), Y(x1, y1), X(x2, y2), Y(x2, y2), X(x3, y3), Y(x3, y3), false);
    }
    // The two halves share the diagonal from the first corner to the second. Each corner goes
    // through the pen, so the rectangle turns with its picture.
    void quad(double x1, double y1, double x2, double y2) const {
        tri(x1, y1, x2, y1, x2, y2);
        tri(x1, y1, x2, y2, x1, y2);
    }
    // The tips stand 72 degrees apart, the first at -90. Each pass draws one spike down to inner
    // corners 36 degrees to either side, at 0.42 of the radius, then fills from those corners to
    // the centre. With r = 30 the inner corners lie 12.6 out.
    void star(double cx, double cy, double r) const {
        for (int k = 0; k < 5; ++k) {
            const double a0 = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
            const double a1 = a0 + std::numbers::pi / 5, a2 = a0 - std::numbers::pi / 5;
            tri(cx + std::cos(a0) * r, cy + std::sin(a0) * r, cx + std::cos(a1) * r * 0.42, cy + std::sin(a1) * r * 0.42,
                cx + std::cos(a2) * r * 0.42, cy + std::sin(a2) * r * 0.42);
            tri(cx, cy, cx + std::cos(a1) * r * 0.42, cy + std::sin(a1) * r * 0.42, cx + std::cos(a2) * r * 0.42,
                cy + std::sin(a2) * r * 0.42);
        }
    }
};

// Both settings outlast the call, which is why medal and draw put alpha back to 1 at their end.
// The colour stays as last set.
void colour(int c, double a) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
}

// Colours hold blue in the high byte and red in the low one: the bronze 0x3A8FD8 is red D8, green
// 8F, blue 3A.
constexpr int kTierLight[4] = {0x3A8FD8, 0xE0E0E0, 0x30D0FF, 0xFFF0C8};   // bronze, silver, gold, platinum
constexpr int kTierDark[4] = {0x1A4A80, 0x8A8A8A, 0x0870B0, 0xC0A080};

}  // namespace

void medal(const Map& m, double x, double y, double s, double angle, double tier, bool star, double a) {
    // Written as a negation so that a NaN opacity returns here too.
    if (!(a > 0)) return;
    const Pen p(m, x, y, s, angle);
    // A fraction is cut off, so 2.7 counts as 2, while 3.5, negatives and NaN become -1. The table
    // index therefore stays within 0 to 3.
    const int t = tier >= 0 && tier <= 3 ? static_cast<int>(tier) : -1;
    const int light = t >= 0 ? kTierLight[t] : 0x9A9A9A, dark = t >= 0 ? kTierDark[t] : 0x4A4A4A;
    // Ribbon tails, then the disc with its rim and face.
    colour(0x3030C8, a);
    // The tails' upper corners lie inside the disc's radius of 52, so the disc drawn next hides
    // where they begin.
    p.tri(-24, 20, -52, 95, -8, 80);
    colour(0x2828A8, a);
    p.tri(24, 20, 52, 95, 8, 80);
    colour(dark, a);
    p.circle(0, 0, 52, false);
    colour(light, a);
    p.circle(0, 0, 44, false);
    colour(dark, a);
    p.circle(0, 0, 34, true);
    // The star is tested before the tier, so a star medal without a tier shows a dark grey star.
    // Otherwise a valid tier gets a tick and an invalid one a white cross.
    if (star) {
        colour(dark, a);
        p.star(0, 2, 30);
    } else if (t >= 0) {
        colour(dark, a);
        p.line(-16, 0, 0, 16, 7);
        p.line(0, 16, 18, -14, 7);
    } else {
        colour(0xFFFFFF, a);
        p.line(-10, -12, 10, 12, 6);
        p.line(10, -12, -10, 12, 6);
    }
    eng::draw_set_alpha(1);
}

void draw(Kind k, const Map& m, double x, double y, double s, double angle, int c, double a) {
    if (!(a > 0)) return;
    const Pen p(m, x, y, s, angle);
    colour(c, a);
    switch (k) {
        case Kind::catalogue:   // an open book
            p.quad(-50, -32, -4, 38);
            p.quad(4, -32, 50, 38);
            // The darker details take a share of the caller's opacity, so they fade together with
            // the shape beneath.
            colour(0x000000, 0.25 * a);
            for (int r = 0; r < 3; ++r) {
                p.line(-42, -18 + 18 * r, -12, -18 + 18 * r, 4);
                p.line(12, -18 + 18 * r, 42, -18 + 18 * r, 4);
            }
            break;
        case Kind::scene:   // two peaks under a sun
            p.circle(24, -26, 14, false);
            p.tri(-52, 40, -14, -24, 24, 40);
            p.tri(-6, 40, 22, 0, 52, 40);
            break;
        case Kind::help:   // a question mark in a ring
            p.circle(0, 0, 48, true);
            p.circle(0, 0, 46, true);
            p.line(-16, -16, -8, -28, 9);
            p.line(-8, -28, 10, -28, 9);
            p.line(10, -28, 18, -14, 9);
            p.line(18, -14, 0, 2, 9);
            p.line(0, 2, 0, 14, 9);
            p.circle(0, 30, 6, false);
            break;
        case Kind::badges:
        case Kind::medal_book:
            // Both kinds are gold and ignore the caller's colour; only the medal book has the
            // star. The lift of 10 units offsets the tails, which hang lower than the disc rises:
            // at 0.85 they reach about 81 down against 44 up. The lift is not turned by the angle.
            medal(m, x, y - 10 * s, s * 0.85, angle, 2, k == Kind::medal_book, a);
            break;
        case Kind::gun:
            p.quad(-46, -14, 40, 4);
            p.quad(-46, -14, -20, 30);
            p.quad(40, -10, 50, 0);
            p.line(-8, 4, -2, 18, 6);
            break;
        case Kind::outfit:   // a shirt
            p.quad(-24, -24, 24, 40);
            p.tri(-24, -24, -50, 0, -24, 10);
            p.tri(24, -24, 50, 0, 24, 10);
            colour(0x000000, 0.3 * a);
            p.tri(-10, -24, 10, -24, 0, -10);
            break;
        case Kind::enemy:   // a horned head
            p.circle(0, 6, 34, false);
            p.tri(-30, -14, -44, -46, -12, -26);
            p.tri(30, -14, 44, -46, 12, -26);
            colour(0x000000, 0.6 * a);
            p.circle(-12, 4, 6, false);
            p.circle(12, 4, 6, false);
            break;
        case Kind::treasure:   // a gem
            p.tri(-40, -12, 40, -12, 0, 44);
            p.quad(-28, -32, 28, -12);
            p.tri(-40, -12, -28, -32, -28, -12);
            p.tri(40, -12, 28, -32, 28, -12);
            break;
        case Kind::lock:
            p.quad(-30, -4, 30, 40);
            p.line(-20, -4, -20, -24, 8);
            p.line(20, -4, 20, -24, 8);
            p.line(-20, -24, 0, -38, 8);
            p.line(0, -38, 20, -24, 8);
            colour(0x000000, 0.6 * a);
            p.circle(0, 14, 7, false);
            break;
        case Kind::evil:   // a skull-like face
            p.circle(0, -6, 36, false);
            p.quad(-18, 20, 18, 40);
            colour(0x000000, 0.6 * a);
            p.circle(-13, -8, 9, false);
            p.circle(13, -8, 9, false);
            break;
        case Kind::good:   // a heart
            p.circle(-18, -10, 22, false);
            p.circle(18, -10, 22, false);
            // The top edge spans -39 to 39, just inside the circles' outer reach of 40, so the
            // sides run on without a step.
            p.tri(-39, -2, 39, -2, 0, 40);
            break;
        case Kind::star: p.star(0, 0, 48); break;
        case Kind::crown:
            p.quad(-40, 4, 40, 26);
            p.tri(-40, 4, -40, -30, -16, 4);
            p.tri(-20, 4, 0, -38, 20, 4);
            p.tri(16, 4, 40, -30, 40, 4);
            break;
        case Kind::gift:
            p.quad(-40, -10, 40, 40);
            p.quad(-46, -24, 46, -8);
            colour(0x3030E0, a);
            p.quad(-7, -24, 7, 40);
            p.tri(0, -24, -26, -44, -20, -24);
            p.tri(0, -24, 26, -44, 20, -24);
            break;
        case Kind::close:
            p.line(-30, -30, 30, 30, 12);
            p.line(30, -30, -30, 30, 12);
            break;
    }
    eng::draw_set_alpha(1);
}

}  // namespace game::dic_icons
