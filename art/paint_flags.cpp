// The profile flag's layers. A flag is a frame with an icon on it and a decoration on top,
// so each layer keeps to its own part of the square: frames leave a dark well in the middle
// for the icon, icons stay inside that well, decorations sit above the frame's rim.
#include <cmath>

#include "art/painters.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

// The outline of a frame by its shape: disc, rounded square, hexagon, shield, octagon.
Path frame_shape(int shape, double cx, double cy, double r) {
    switch (shape % 5) {
        case 0: return Path::circle(cx, cy, r);
        case 1: return Path::round_rect(cx - r, cy - r, 2 * r, 2 * r, r * 0.3);
        case 2: return Path::regular(cx, cy, r * 1.06, 6, 0);
        case 3:
            return Path::polygon({{cx - r, cy - r * 0.85}, {cx, cy - r * 1.02}, {cx + r, cy - r * 0.85}, {cx + r * 0.9, cy + r * 0.2},
                                  {cx, cy + r * 1.02}, {cx - r * 0.9, cy + r * 0.2}});
        default: return Path::regular(cx, cy, r * 1.04, 8, 22.5);
    }
}

// Base frames 0-49: ten colours in five shapes, a plain rim and a dark well.
void base_frame(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.42;
    static const C colours[10] = {pal::steel, pal::blue, pal::green, pal::red, pal::violet,
                                  pal::orange, pal::teal, pal::pink, pal::brown, pal::gold};
    const C c = colours[(frame / 5) % 10];
    const int shape = frame % 5;
    cv.shape(frame_shape(shape, cx, cy, r), c, true);
    cv.gloss(frame_shape(shape, cx, cy, r), 0.3f);
    cv.fill(frame_shape(shape, cx, cy, r * 0.74), Paint::rad({cx, cy - r * 0.2}, r, lighter(pal::navy, 0.15f), pal::dark));
}

// Badge frames (frame k is badge k + 1): a starburst behind a double rim with studs, in the
// badge's own colour, so they read as earned next to the plain ones.
void badge_frame(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.36;
    const C c = hsv(static_cast<float>((frame * 47) % 360), 0.65f, 0.9f);
    const int points = 5 + frame % 4;
    const int shape = (frame / 4) % 5;
    cv.shape(Path::star(cx, cy, d.w * 0.49, r * 0.95, points * 2, frame * 7.0), darker(c, 0.25f), true);
    cv.shape(frame_shape(shape, cx, cy, r * 1.02), pal::gold);
    cv.shape(frame_shape(shape, cx, cy, r * 0.9), c);
    cv.gloss(frame_shape(shape, cx, cy, r * 0.9), 0.35f);
    const int studs = 4 + (frame / 20) % 5;
    for (int k = 0; k < studs; ++k) {
        const double a = -kPi / 2 + 2 * kPi * k / studs;
        cv.shape(Path::circle(cx + std::cos(a) * r * 0.82, cy + std::sin(a) * r * 0.82, d.w * 0.035), lighter(pal::gold, 0.35f));
    }
    cv.fill(frame_shape(shape, cx, cy, r * 0.68), Paint::rad({cx, cy - r * 0.2}, r, lighter(pal::navy, 0.2f), pal::dark));
}

// Icons (frame k is badge k + 1): a pictogram on a small medallion that fits the wells.
void badge_icon(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.3;
    const C back = hsv(static_cast<float>((frame * 29 + 200) % 360), 0.5f, 0.45f);
    const C fore = hsv(static_cast<float>((frame * 29 + 20) % 360), 0.35f, 1.0f);
    cv.shape(Path::circle(cx, cy, r), back);
    if ((frame / 12) % 2 == 1) cv.fill(Path::ring(cx, cy, r * 0.92, r * 0.8), Paint(with_alpha(pal::gold, 0.9f)));
    glyph(cv, frame, cx, cy, r * 1.45, fore);
}

// Decorations (frame k is badge k + 1), wider than tall: wings, a crown, horns, a halo,
// a laurel or a bow above the frame's rim.
void top_decoration(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, w = d.w, h = d.h;
    const C c = hsv(static_cast<float>((frame * 53 + 40) % 360), 0.6f, 0.95f);
    switch (frame % 6) {
        case 0:   // wings
            for (int side : {-1, 1}) {
                std::vector<P> wing{{cx + side * w * 0.08, cy + h * 0.2}};
                for (int f = 0; f < 3; ++f) {
                    const double x = cx + side * w * (0.22 + 0.1 * f), y = cy - h * (0.35 - 0.12 * f);
                    wing.push_back({x, y});
                    wing.push_back({x - side * w * 0.05, y + h * 0.18});
                }
                wing.push_back({cx + side * w * 0.12, cy + h * 0.38});
                cv.shape(Path::polygon(wing).normalised(), lighter(c, 0.35f));
            }
            break;
        case 1:   // crown
            cv.shape(Path::polygon({{cx - w * 0.26, cy + h * 0.38}, {cx - w * 0.3, cy - h * 0.3}, {cx - w * 0.13, cy},
                                    {cx, cy - h * 0.42}, {cx + w * 0.13, cy}, {cx + w * 0.3, cy - h * 0.3}, {cx + w * 0.26, cy + h * 0.38}}),
                     pal::gold);
            cv.shape(Path::circle(cx, cy + h * 0.12, h * 0.11), c);
            break;
        case 2:   // horns
            for (int side : {-1, 1})
                cv.shape(Path::polygon({{cx + side * w * 0.1, cy + h * 0.4}, {cx + side * w * 0.36, cy - h * 0.42},
                                        {cx + side * w * 0.24, cy + h * 0.4}}),
                         lighter(c, 0.1f));
            break;
        case 3:   // halo
            cv.shape(Path::ellipse(cx, cy, w * 0.3, h * 0.26).add(Path::ellipse(cx, cy, w * 0.22, h * 0.14).reversed()),
                     lighter(c, 0.5f));
            break;
        case 4:   // laurel
            for (int side : {-1, 1})
                for (int k = 0; k < 4; ++k) {
                    const double x = cx + side * w * (0.1 + 0.09 * k), y = cy + h * (0.25 - 0.17 * k);
                    cv.shape(Path::ellipse(x, y, w * 0.06, h * 0.12), k % 2 ? c : lighter(c, 0.3f));
                }
            break;
        default:   // bow
            cv.shape(Path::polygon({{cx, cy}, {cx - w * 0.3, cy - h * 0.32}, {cx - w * 0.3, cy + h * 0.32}}), c);
            cv.shape(Path::polygon({{cx, cy}, {cx + w * 0.3, cy - h * 0.32}, {cx + w * 0.3, cy + h * 0.32}}), c);
            cv.shape(Path::circle(cx, cy, h * 0.15), lighter(c, 0.4f));
            break;
    }
}

}  // namespace

void paint_flag_part(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.id) {
        case 9: base_frame(cv, d, frame); break;
        case 10: badge_frame(cv, d, frame); break;
        case 11: badge_icon(cv, d, frame); break;
        default: top_decoration(cv, d, frame); break;
    }
}

}  // namespace game::art_detail
