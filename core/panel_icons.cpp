/*
 * Draws the small pictures of the settings screens from circles, lines, triangles and rounded
 * boxes. The drawing functions take a Map with the design-to-room scales and a design point; apart
 * from the flag they bind both in a Pen, so shapes are written as offsets around 0,0 and scaled in
 * one place. Colour and alpha are global draw state: a colour call must come before the shapes it
 * is meant for, and later shapes cover earlier ones. The functions that change the alpha leave it
 * at 1 for whoever draws next.
 */
#include "core/panel_icons.h"

#include <cmath>

#include "achievements/profile_flag.h"
#include "engine/gfx/draw.h"
#include "engine/world/motion.h"

namespace game::panel_icons {

namespace {

constexpr int kWhite = 0xFFFFFF, kDark = 0x141414;
using eng::kPi;

// Ties a Map to the centre and scale of one picture. The Map is held by reference, so a Pen must
// not outlive it; here each Pen is a local of the function that was given the Map. With x 100 and
// s 2, X(-14) maps design x 100 - 28 = 72.
struct Pen {
    const Map& m;
    double x, y, s;
    double X(double dx) const { return m.X(x + dx * s); }
    double Y(double dy) const { return m.Y(y + dy * s); }
    // Lengths use the horizontal scale alone, so a radius stays one number and circles stay round
    // even when sxs and sys differ.
    double W(double w) const { return w * s * m.d.sxs; }
};

void colour(int c, double a) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
}

void line(const Pen& p, double x1, double y1, double x2, double y2, double w) {
    eng::draw_line_width(p.X(x1), p.Y(y1), p.X(x2), p.Y(y2), p.W(w));
}
void circle(const Pen& p, double cx, double cy, double r, bool outline) {
    eng::draw_circle(p.X(cx), p.Y(cy), p.W(r), outline);
}
void tri(const Pen& p, double x1, double y1, double x2, double y2, double x3, double y3) {
    eng::draw_triangle(p.X(x1), p.Y(y1), p.X(x2), p.Y(y2), p.X(x3), p.Y(y3), false);
}
void rect(const Pen& p, double x1, double y1, double x2, double y2) {
    eng::draw_rectangle(p.X(x1), p.Y(y1), p.X(x2), p.Y(y2), false);
}
// Builds a thick rim from nested outline circles, each half a unit further in, so w counts the
// passes and not the width: r 34 with w 5 draws radii 34, 33.5, 33, 32.5 and 32.
void ring(const Pen& p, double r, double w) {
    for (double k = 0; k < w; k += 1) circle(p, 0, 0, r - k * 0.5, true);
}

}  // namespace

// The Pen's scale is fixed at 1, so r is in design pixels. The fill's opacity is the product of
// fill_alpha and a, while the rim takes a alone and can stay strong over a faint fill.
void disc(const Map& m, double x, double y, double r, int fill, double fill_alpha, int rim, double a) {
    const Pen p{m, x, y, 1};
    colour(fill, fill_alpha * a);
    circle(p, 0, 0, r, false);
    colour(rim, a);
    ring(p, r, 5);
    eng::draw_set_alpha(1);
}

void close(const Map& m, double x, double y, double s, int theme, double a) {
    const Pen p{m, x, y, s};
    colour(kDark, 0.85 * a);
    circle(p, 0, 0, 34, false);
    colour(theme, a);
    ring(p, 34, 5);
    colour(kWhite, a);
    line(p, -14, -14, 14, 14, 7);
    line(p, -14, 14, 14, -14, 7);
    eng::draw_set_alpha(1);
}

// Ten thick spokes 36 degrees apart run from radius 26 to 44; the disc of 34 then covers their
// inner ends and leaves the teeth, and the dark hole goes on last. The angle is in degrees, and
// the minus on the sine turns it counter-clockwise with y growing downward. Turning by 36 looks
// the same as not turning.
void gear(const Map& m, double x, double y, double s, double angle, int theme, double a) {
    const Pen p{m, x, y, s};
    colour(eng::merge_colour(theme, kWhite, 0.4), a);
    for (int k = 0; k < 10; ++k) {
        const double t = (angle + 36 * k) * kPi / 180;
        line(p, std::cos(t) * 26, -std::sin(t) * 26, std::cos(t) * 44, -std::sin(t) * 44, 14);
    }
    circle(p, 0, 0, 34, false);
    colour(kDark, a);
    circle(p, 0, 0, 14, false);
    eng::draw_set_alpha(1);
}

void pencil(const Map& m, double x, double y, double s, int theme, double a) {
    const Pen p{m, x, y, s};
    colour(kDark, 0.85 * a);
    circle(p, 0, 0, 40, false);
    colour(theme, a);
    ring(p, 40, 5);
    colour(eng::make_colour_rgb(250, 200, 80), a);
    line(p, -14, 14, 16, -16, 14);
    colour(eng::make_colour_rgb(240, 140, 150), a);
    // Starts at 12,-12, inside the body that ends at 16,-16, so the two colours overlap and leave
    // no gap.
    line(p, 12, -12, 20, -20, 14);
    colour(kWhite, a);
    tri(p, -24, 24, -10, 19, -19, 10);
    eng::draw_set_alpha(1);
}

void flag(const Map& m, double x, double y, double s, double flag_id, double a) {
    // The sheet frames are 96 pixels; scale 1 of the family is about 80 across.
    const double k = s * 0.85;
    // At s 1 a frame comes out 96 * 0.85 = 81.6 design pixels wide. It gets both scales, so unlike
    // the circles here it stretches when sxs and sys differ.
    draw_profile_flag(m.X(x), m.Y(y), k * m.d.sxs, k * m.d.sys, flag_id, a);
}

// The Pen's scale is s * 1.6, so a 22 here reaches 35.2 design pixels at s 1. A muted speaker
// shows the cross whatever music is; otherwise music picks the colour of the waves.
void speaker(const Map& m, double x, double y, double s, bool muted, bool music, double a) {
    const Pen p{m, x, y, s * 1.6};
    colour(kWhite, a);
    rect(p, -22, -9, -10, 9);
    tri(p, -12, 0, 6, -22, 6, 22);
    if (muted) {
        colour(eng::make_colour_rgb(255, 95, 90), a);
        line(p, 12, -12, 30, 12, 5);
        line(p, 12, 12, 30, -12, 5);
    } else {
        const int c = music ? eng::make_colour_rgb(255, 150, 140) : eng::make_colour_rgb(140, 190, 255);
        colour(c, a);
        // Two arcs of radius 14 and 24 around 8,0, each made of eight chords of 10 degrees from
        // -40 to 40.
        for (int k = 1; k <= 2; ++k) {
            const double r = 10.0 * k + 4;
            for (int t = -40; t < 40; t += 10) {
                const double t1 = t * kPi / 180, t2 = (t + 10) * kPi / 180;
                line(p, 8 + std::cos(t1) * r, std::sin(t1) * r, 8 + std::cos(t2) * r, std::sin(t2) * r, 4);
            }
        }
    }
    eng::draw_set_alpha(1);
}

void toggle(const Map& m, double x, double y, double s, bool on, const std::string& text, int theme, double a) {
    const Pen p{m, x, y, s};
    // With a white theme the weight is 1, so the switch is plain green; another theme keeps 65
    // percent of its own colour. When off, the theme plays no part.
    colour(on ? eng::merge_colour(theme, eng::make_colour_rgb(90, 200, 120), theme == kWhite ? 1 : 0.35) : 0x505050, a);
    eng::draw_roundrect_ext(p.X(-56), p.Y(-24), p.X(56), p.Y(24), p.W(24), p.W(24), false);
    colour(0x202020, a);
    eng::draw_roundrect_ext(p.X(-56), p.Y(-24), p.X(56), p.Y(24), p.W(24), p.W(24), true);
    const double kx = on ? -30 : 30;
    colour(kWhite, a);
    circle(p, kx, 0, 21, false);
    // This takes design coordinates and not pen offsets, so the knob's offset is scaled here: at s
    // 2 a switch that is on writes 60 left of x. The call also puts the alpha back to 1.
    panel_kit::text(m, x + kx * s, y, text, 0.95 * s, 0x202020, a);
}

void slider_button(const Map& m, double x, double y, double s, int theme, double a) {
    // A dark pill as wide as a switch, a slider mark at its left end; the value goes inside.
    const Pen p{m, x, y, s};
    colour(0x1c1c1c, 0.9 * a);
    eng::draw_roundrect_ext(p.X(-78), p.Y(-24), p.X(78), p.Y(24), p.W(24), p.W(24), false);
    colour(theme == kWhite ? 0x9a9a9a : theme, a);
    eng::draw_roundrect_ext(p.X(-78), p.Y(-24), p.X(78), p.Y(24), p.W(24), p.W(24), true);
    colour(kWhite, 0.7 * a);
    line(p, -68, 0, -52, 0, 3);
    circle(p, -60, 0, 4, false);
    eng::draw_set_alpha(1);
}

void upload(const Map& m, double x, double y, double s, int theme, double a) {
    const Pen p{m, x, y, s};
    colour(kDark, 0.8 * a);
    eng::draw_roundrect_ext(p.X(-56), p.Y(-26), p.X(56), p.Y(26), p.W(14), p.W(14), false);
    colour(theme, a);
    eng::draw_roundrect_ext(p.X(-56), p.Y(-26), p.X(56), p.Y(26), p.W(14), p.W(14), true);
    colour(kWhite, a);
    tri(p, 0, -18, -14, -2, 14, -2);
    rect(p, -5, -3, 5, 14);
    line(p, -20, 18, 20, 18, 4);
    eng::draw_set_alpha(1);
}

void layout(const Map& m, double x, double y, double s, int theme, double a) {
    const Pen p{m, x, y, s};
    colour(kDark, 0.8 * a);
    circle(p, 0, 0, 26, false);
    colour(theme, a);
    ring(p, 26, 4);
    colour(kWhite, a);
    circle(p, -8, 6, 7, true);
    circle(p, 9, -6, 7, false);
    eng::draw_set_alpha(1);
}

// Colour and alpha are set once before the switch, so a case needs shapes alone. Glyph::none draws
// nothing but still leaves the alpha at 1.
void glyph(const Map& m, Glyph g, double x, double y, double s, int c, double a) {
    const Pen p{m, x, y, s};
    colour(c, a);
    switch (g) {
        case Glyph::play: tri(p, -14, -20, -14, 20, 20, 0); break;
        case Glyph::stop: rect(p, -16, -16, 16, 16); break;
        case Glyph::list_order:
            for (int k = -1; k <= 1; ++k) line(p, -18, 12.0 * k, 10, 12.0 * k, 5);
            tri(p, 12, 6, 12, 18, 22, 12);
            break;
        case Glyph::repeat_one:
            // Twenty chords of 15 degrees leave a 60 degree gap facing right. The arc ends at 330
            // degrees, near 15.6,-9, and the arrow head is laid over that end.
            for (int t = 30; t < 330; t += 15) {
                const double t1 = t * kPi / 180, t2 = (t + 15) * kPi / 180;
                line(p, std::cos(t1) * 18, std::sin(t1) * 18, std::cos(t2) * 18, std::sin(t2) * 18, 5);
            }
            tri(p, 16, -16, 24, -4, 8, -4);
            // Kept as the last thing drawn: text puts the alpha back to 1, so a shape after it
            // would lose the caller's opacity.
            panel_kit::text(m, x, y, "1", 1.1 * s, c, a);
            break;
        case Glyph::shuffle:
            line(p, -20, -12, 0, 12, 5);
            line(p, 0, 12, 12, 12, 5);
            line(p, -20, 12, 0, -12, 5);
            line(p, 0, -12, 12, -12, 5);
            tri(p, 12, -20, 12, -4, 22, -12);
            tri(p, 12, 4, 12, 20, 22, 12);
            break;
        case Glyph::note:
            circle(p, -8, 12, 8, false);
            circle(p, 14, 6, 8, false);
            line(p, -1, 12, -1, -16, 4);
            line(p, 21, 6, 21, -22, 4);
            line(p, -1, -16, 21, -22, 6);
            break;
        case Glyph::arrow_left: tri(p, -22, 0, 4, -16, 4, 16); break;
        case Glyph::arrow_right: tri(p, 22, 0, -4, -16, -4, 16); break;
        case Glyph::arrows_both:
            tri(p, -26, 0, -8, -13, -8, 13);
            tri(p, 26, 0, 8, -13, 8, 13);
            break;
        case Glyph::awaken:
            // A star of ten triangles around the centre: each tip at radius 22 is joined to the
            // notches at radius 9 that lie 36 degrees to either side. The first tip is at 90
            // degrees, straight up.
            for (int k = 0; k < 5; ++k) {
                const double t1 = (90 + 72 * k) * kPi / 180, t2 = (90 + 72 * k + 36) * kPi / 180;
                const double t3 = (90 + 72 * k - 36) * kPi / 180;
                tri(p, 0, 0, std::cos(t1) * 22, -std::sin(t1) * 22, std::cos(t2) * 9, -std::sin(t2) * 9);
                tri(p, 0, 0, std::cos(t1) * 22, -std::sin(t1) * 22, std::cos(t3) * 9, -std::sin(t3) * 9);
            }
            break;
        case Glyph::preview:
            eng::draw_ellipse(p.X(-22), p.Y(-12), p.X(22), p.Y(12), true);
            circle(p, 0, 0, 7, false);
            break;
        case Glyph::none: break;
    }
    eng::draw_set_alpha(1);
}

}  // namespace game::panel_icons
