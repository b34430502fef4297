// Speech bubbles, the cut-in panel, its backdrop and portrait, and the tutorial's markers.
#include <cmath>

#include "art/handbook_art.h"
#include "art/painters.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

// The cut-in window, in picture pixels (origin at the picture's bottom left).
std::vector<P> window_quad(double grow) {
    // Each corner moves outwards by grow on both axes: with 16, (220, 120) becomes (204, 104). The
    // corner order stays the same, so two windows of different size turn the same way, which panel
    // relies on when it cuts one from the other.
    return {{220 - grow, 120 - grow}, {860 + grow, 92 - grow}, {850 + grow, 500 + grow}, {230 - grow, 510 + grow}};
}

// The frame picks the kind of bubble. The id matters in frame 0 alone, where id 1 gets rounder
// corners.
void bubble(Canvas& cv, const SpriteDef& d, int frame) {
    const double w = d.w, h = d.h, cx = w / 2, cy = h / 2;
    cv.set_outline(0);
    if (frame == 0) {
        // Stretched far beyond its size: a plain light body with soft corners and no outline.
        cv.fill(Path::round_rect(0, 0, w, h, std::min(w, h) * (d.id == 1 ? 0.3 : 0.22)), Paint(pal::white));
    } else if (frame == 1) {
        // A spiky shout burst.
        cv.fill(Path::star(cx, cy, std::min(w, h) * 0.5, std::min(w, h) * 0.36, 14, 0), Paint(with_alpha(pal::yellow, 0.85f)));
    } else {
        // A puffy cloud.
        Path p;
        // Eight puffs, 45 degrees apart on an ellipse. Sideways they reach at most 0.3 w + 0.2 w =
        // half the width, so the cloud stays inside the picture; the same holds for the height.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            p.add(Path::circle(cx + std::cos(a) * w * 0.3, cy + std::sin(a) * h * 0.3, std::min(w, h) * 0.2));
        }
        // The larger middle puff closes the gap that the ring of puffs would leave. All of them
        // are filled as one united path, because separate fills would blend the 0.8 alpha twice
        // where puffs overlap.
        p.add(Path::circle(cx, cy, std::min(w, h) * 0.32));
        cv.fill(p.normalised(), Paint(with_alpha(pal::violet, 0.8f)));
    }
}

void panel(Canvas& cv, int frame) {
    Path outer = Path::polygon(window_quad(16));
    Path inner = Path::polygon(window_quad(0));
    if (frame == 0) {
        Path band = outer;
        // The inner window is reversed to cut a hole, leaving a frame. Turning the same way as the
        // outer one, it would unite with it and fill the opening.
        band.add(Path::polygon(window_quad(0)).reversed());
        cv.set_outline(3);
        cv.shape(band, rgb(236, 236, 242));
        cv.fill(Path::polygon({{232, 104}, {420, 96}, {414, 112}, {236, 120}}), Paint(pal::red));
    } else if (frame == 1) {
        cv.set_outline(0);
        cv.fill(outer, Paint(pal::white));
    } else {
        cv.set_outline(0);
        cv.fill(inner, Paint(pal::white));
    }
}

// Frame 0 the theatre's starry stripes; frame 1 the dark lord's: purple smoke and red eyes.
void backdrop(Canvas& cv, const SpriteDef& d, int frame) {
    cv.set_outline(0);
    if (frame == 1) {
        cv.fill(Path::rect(0, 0, d.w, d.h), Paint(rgb(120, 60, 150)));
        // (k * 2) % 3 runs 0, 2, 1, 0, 2, so the clouds sit at heights 24, 104, 64, 24, 104 and
        // don't form a line.
        for (int k = 0; k < 5; ++k)
            cv.fill(Path::ellipse(12 + 28 * k, 24 + 40 * ((k * 2) % 3), 26, 14), Paint(rgb(160, 90, 190)));
        // Two pairs of eyes, around (40, 96) and (96, 46), painted after the smoke so that it
        // can't cover them.
        for (int k = 0; k < 2; ++k) {
            const double ex = 40 + 56 * k, ey = 96 - 50 * k;
            cv.fill(Path::ellipse(ex - 7, ey, 5, 3), Paint(rgb(255, 95, 90)));
            cv.fill(Path::ellipse(ex + 7, ey, 5, 3), Paint(rgb(255, 95, 90)));
        }
        return;
    }
    cv.fill(Path::rect(0, 0, d.w, d.h), Paint(rgb(180, 190, 230)));
    // Stripes 32 wide repeat every 64 and lean 128 sideways over a height of 128. Starting at i =
    // -2, x = -128, fills the corner that the lean would leave bare.
    for (int i = -2; i < 4; ++i) {
        const double x = i * 64.0;
        cv.fill(Path::polygon({{x, 0}, {x + 32, 0}, {x + 32 + 128, 128}, {x + 128, 128}}), Paint(rgb(210, 216, 250)));
    }
    // (k * 3) % 4 gives 0, 3, 2, 1, so each of the four columns has its dot in a different row.
    for (int k = 0; k < 4; ++k) cv.fill(Path::circle(16 + 32 * k, 16 + 32 * ((k * 3) % 4), 5), Paint(pal::white));
}

void masked_figure(Canvas& cv, const SpriteDef& d) {
    const double cx = d.w / 2.0, h = d.h;
    cv.shape(Path::polygon({{cx - 90, h}, {cx - 60, h * 0.45}, {cx + 60, h * 0.45}, {cx + 90, h}}), rgb(60, 40, 90), true);
    cv.shape(Path::ellipse(cx, h * 0.33, 58, 66), rgb(60, 40, 90));
    cv.shape(Path::ellipse(cx, h * 0.35, 40, 48), pal::white);   // the mask
    cv.fill(Path::ellipse(cx - 16, h * 0.32, 8, 5), Paint(pal::ink));
    cv.fill(Path::ellipse(cx + 16, h * 0.32, 8, 5), Paint(pal::ink));
    cv.fill(Path::arc_band(cx, h * 0.36, 20, 16, 200, 340), Paint(pal::red));
}

void finger(Canvas& cv, const SpriteDef& d) {
    const double cx = d.w / 2.0;
    cv.shape(Path::capsule({cx, 10}, {cx, 50}, 18), pal::skin);
    // The fist starts at y = 40, above the finger's lower end, and is painted second to hide the
    // join.
    cv.shape(Path::round_rect(cx - 24, 40, 48, 50, 16), pal::skin, true);
    cv.fill(Path::ellipse(cx, 12, 6, 4), Paint(lighter(pal::skin, 0.5f)));
}

void chart(Canvas& cv, const SpriteDef& d) {
    const double w = d.w, h = d.h;
    cv.flat(Path::round_rect(0, 0, w, h, 18), rgb(40, 40, 56));
    // The order of the corners carries the rule of the chart: the shape at i + 1 beats the shape
    // at i. Blue points to red, green to blue and, through the % 3, red to green.
    const P c[3] = {{w * 0.5, h * 0.25}, {w * 0.8, h * 0.74}, {w * 0.2, h * 0.74}};
    cv.shape(Path::circle(c[0].x, c[0].y, 26), pal::red);
    cv.shape(Path::rect(c[1].x - 24, c[1].y - 24, 48, 48), pal::blue);
    cv.shape(Path::regular(c[2].x, c[2].y, 30, 3), pal::green);
    for (int i = 0; i < 3; ++i) {
        // An arrow from each shape to the one it beats.
        const P a = c[(i + 1) % 3], b = c[i];
        // The shaft covers the stretch from 30 to 70 percent of the way, which keeps both ends
        // clear of the shapes.
        const P m{a.x + (b.x - a.x) * 0.3, a.y + (b.y - a.y) * 0.3}, n{a.x + (b.x - a.x) * 0.7, a.y + (b.y - a.y) * 0.7};
        cv.fill(Path::capsule(m, n, 5), Paint(pal::yellow));
        const double ang = std::atan2(b.y - a.y, b.x - a.x);
        // The head's tip lies 12 beyond the shaft's end, and its other two corners are turned 2.3
        // radians, about 132 degrees, to either side.
        cv.fill(Path::polygon({{n.x + std::cos(ang) * 12, n.y + std::sin(ang) * 12},
                               {n.x + std::cos(ang + 2.3) * 12, n.y + std::sin(ang + 2.3) * 12},
                               {n.x + std::cos(ang - 2.3) * 12, n.y + std::sin(ang - 2.3) * 12}}),
                Paint(pal::yellow));
    }
}

}  // namespace

// The masked figure, the finger and the chart use the outline width the canvas arrives with, while
// the bubbles, panel, backdrop and ring set their own. An unknown id draws nothing.
void paint_dialogue(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.id) {
        case 0: case 1: bubble(cv, d, frame); break;
        case 2: panel(cv, frame); break;
        case 3: backdrop(cv, d, frame); break;
        case 4: masked_figure(cv, d); break;
        case 5: finger(cv, d); break;
        case 6:
            cv.set_outline(0);
            cv.fill(Path::ring(d.w / 2.0, d.h / 2.0, d.w * 0.48, d.w * 0.4), Paint(pal::white));
            break;
        case 7: chart(cv, d); break;
        case 8: paint_handbook(cv, d, frame); break;
        case 9: paint_handbook_button(cv, d, frame); break;
        default: break;
    }
}

}  // namespace game::art_detail
