// Handbook pages are drawn at half size and shown doubled: a parchment sheet with a heading
// ribbon and one picture per page, leaving the lower half to the page's words.
#include "art/handbook_art.h"

#include <cmath>

#include "art/sprite_table.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

void sheet(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    cv.fill(Path::rect(0, 0, w, h), Paint(rgb(70, 52, 40)));
    cv.fill(Path::round_rect(14, 24, w - 28, h - 48, 18), Paint::lin({0, 0}, rgb(250, 238, 210), {0, h}, rgb(232, 214, 178)));
    cv.set_outline(3);
    cv.stroke(Path::round_rect(24, 34, w - 48, h - 68, 12), 3, Paint(rgb(196, 160, 110)));
    // The heading ribbon the title's words sit on.
    cv.set_outline(0);
    cv.fill(Path::polygon({{40, 78}, {w - 40, 78}, {w - 56, 96}, {w - 40, 114}, {40, 114}, {56, 96}}), Paint(rgb(255, 210, 120)));
    // A soft band under the page's words.
    cv.fill(Path::round_rect(44, 290, w - 88, 230, 14), Paint(rgb(244, 228, 196)));
    for (int k = 0; k < 4; ++k) cv.fill(Path::star(40 + (w - 80) * (k % 2), 46 + (h - 92) * (k / 2), 9, 4, 5), Paint(pal::gold));
}

void orbs(Canvas& cv, double cx, double cy) {
    cv.shape(Path::star(cx, cy, 46, 20, 5), pal::gold, true);
    const C c[4] = {pal::yellow, pal::red, pal::green, pal::blue};
    for (int k = 0; k < 4; ++k) {
        const double a = kPi / 4 + k * kPi / 2;
        cv.shape(Path::circle(cx + std::cos(a) * 86, cy + std::sin(a) * 56, 17), c[k], true);
        cv.fill(Path::circle(cx + std::cos(a) * 86 - 5, cy + std::sin(a) * 56 - 5, 5), Paint(pal::white));
    }
}

void stairs(Canvas& cv, double cx, double cy) {
    for (int k = 0; k < 5; ++k) cv.shape(Path::rect(cx - 120 + k * 48, cy + 50 - k * 22, 48, 22 + k * 22), rgb(150, 120, 90));
    // The hero below, the opponent up the stair, a shot between them.
    cv.shape(Path::circle(cx - 96, cy + 24, 14), pal::skin);
    cv.shape(Path::round_rect(cx - 106, cy + 36, 20, 16, 4), pal::blue);
    cv.shape(Path::circle(cx + 96, cy - 64, 14), pal::violet);
    cv.shape(Path::round_rect(cx + 86, cy - 52, 20, 16, 4), pal::red);
    cv.set_outline(0);
    for (int k = 0; k < 4; ++k) cv.fill(Path::circle(cx - 60 + k * 36, cy - 6 - k * 14, 4), Paint(pal::orange));
    cv.stroke(Path::polygon({{cx - 80, cy + 10}, {cx + 80, cy - 50}}), 2, Paint(pal::red));
}

void counters(Canvas& cv, double cx, double cy) {
    const P p[3] = {{cx, cy - 50}, {cx + 80, cy + 40}, {cx - 80, cy + 40}};
    cv.shape(Path::circle(p[0].x, p[0].y, 26), pal::red, true);
    cv.shape(Path::regular(p[1].x, p[1].y, 30, 3), pal::green, true);
    cv.shape(Path::rect(p[2].x - 24, p[2].y - 24, 48, 48), pal::blue, true);
    cv.set_outline(0);
    for (int i = 0; i < 3; ++i) {
        const P a = p[i], b = p[(i + 1) % 3];
        const P m{a.x + (b.x - a.x) * 0.35, a.y + (b.y - a.y) * 0.35}, n{a.x + (b.x - a.x) * 0.65, a.y + (b.y - a.y) * 0.65};
        cv.fill(Path::capsule(m, n, 5), Paint(pal::brown));
        const double ang = std::atan2(b.y - a.y, b.x - a.x);
        cv.fill(Path::polygon({{n.x + std::cos(ang) * 12, n.y + std::sin(ang) * 12},
                               {n.x + std::cos(ang + 2.3) * 12, n.y + std::sin(ang + 2.3) * 12},
                               {n.x + std::cos(ang - 2.3) * 12, n.y + std::sin(ang - 2.3) * 12}}),
                Paint(pal::brown));
    }
}

void chest(Canvas& cv, double cx, double cy) {
    cy += 25;
    cv.shape(Path::round_rect(cx - 70, cy - 10, 140, 60, 8), pal::brown, true);
    cv.shape(Path::polygon({{cx - 70, cy - 10}, {cx - 60, cy - 44}, {cx + 60, cy - 44}, {cx + 70, cy - 10}}), rgb(170, 110, 60));
    cv.shape(Path::rect(cx - 12, cy - 14, 24, 30), pal::gold);
    for (int k = 0; k < 3; ++k) cv.shape(Path::star(cx - 50 + 50 * k, cy - 62 - 8 * (k % 2), 12, 5, 5), pal::yellow);
}

}  // namespace

void paint_handbook(Canvas& cv, const SpriteDef& d, int frame) {
    const double w = d.w, h = d.h;
    sheet(cv, w, h);
    cv.set_outline(2);
    const double cx = w / 2, cy = 200;
    switch (frame) {
        case 0: orbs(cv, cx, cy); break;
        case 1: stairs(cv, cx, cy); break;
        case 2: counters(cv, cx, cy); break;
        default: chest(cv, cx, cy); break;
    }
}

void paint_handbook_button(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.42;
    cv.shape(Path::circle(cx, cy, r), rgb(255, 210, 120), true);
    cv.fill(Path::ring(cx, cy, r * 0.86, r * 0.8), Paint(rgb(250, 238, 210)));
    cv.set_outline(0);
    if (frame == 0) {
        const double a = r * 0.42;
        cv.fill(Path::capsule({cx - a, cy - a}, {cx + a, cy + a}, 12), Paint(rgb(90, 48, 16)));
        cv.fill(Path::capsule({cx + a, cy - a}, {cx - a, cy + a}, 12), Paint(rgb(90, 48, 16)));
        return;
    }
    cv.fill(Path::capsule({cx, cy - r * 0.5}, {cx, cy + r * 0.1}, 14), Paint(rgb(90, 48, 16)));
    cv.fill(Path::polygon({{cx - r * 0.45, cy + r * 0.02}, {cx + r * 0.45, cy + r * 0.02}, {cx, cy + r * 0.55}}), Paint(rgb(90, 48, 16)));
}

}  // namespace game::art_detail
