#include "art/pause_art.h"

#include <cmath>
#include <vector>

#include "art/painters.h"
#include "art/sprite_table.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

void bar(Canvas& cv, double w, double h, int frame) {
    const double r = h / 2;
    if (frame == 0) {
        // A hollow frame: dark glass inside a light rim, so the strip shows through it.
        cv.fill(Path::round_rect(0.5, 0.5, w - 1, h - 1, r), Paint(with_alpha(rgb(20, 22, 34), 0.55f)));
        cv.stroke(Path::round_rect(1.5, 1.5, w - 3, h - 3, r - 1), 3, Paint(rgb(240, 242, 255)));
        cv.stroke(Path::round_rect(5, 5, w - 10, h - 10, r - 4), 1, Paint(with_alpha(rgb(255, 255, 255), 0.45f)));
        return;
    }
    // The strip: warm gold fading to white in the middle, with slanted light bands.
    cv.fill(Path::round_rect(4, 4, w - 8, h - 8, r - 4),
            Paint::lin({0, 4}, rgb(255, 214, 96), {0, h - 4}, rgb(226, 140, 40)));
    for (double x = 12; x < w - 20; x += 38)
        cv.fill(Path::polygon({{x, h - 5}, {x + 10, 5}, {x + 22, 5}, {x + 12, h - 5}}),
                Paint(with_alpha(rgb(255, 250, 220), 0.35f)));
    cv.fill(Path::round_rect(10, 6, w - 20, h * 0.28, h * 0.14), Paint(with_alpha(rgb(255, 255, 255), 0.6f)));
}

void row(Canvas& cv, double w, double h) {
    const double r = h * 0.3;
    cv.fill(Path::round_rect(1, 1, w - 2, h - 2, r),
            Paint::lin({0, 0}, rgb(255, 255, 255), {w, 0}, with_alpha(rgb(255, 255, 255), 0.55f)));
    cv.stroke(Path::round_rect(2, 2, w - 4, h - 4, r), 2, Paint(with_alpha(rgb(255, 255, 255), 0.9f)));
}

void chain(Canvas& cv, double cx, double cy, double r) {
    // Three links on a slant, the middle one seen edge-on, each a hollow oval.
    const C steel = rgb(236, 238, 248), shade = rgb(140, 146, 176);
    const double dx = r * 0.5, dy = -r * 0.5;
    auto link = [&](double x, double y, bool edge) {
        const double a = -45 * kPi / 180;
        std::vector<P> outer, inner;
        const double rx = r * 0.42, ry = edge ? r * 0.1 : r * 0.26;
        for (int k = 0; k < 32; ++k) {
            const double t = 2 * kPi * k / 32;
            const double ex = std::cos(t), ey = std::sin(t);
            outer.push_back({x + std::cos(a) * ex * rx - std::sin(a) * ey * ry, y + std::sin(a) * ex * rx + std::cos(a) * ey * ry});
        }
        cv.stroke(Path::polygon(outer), r * 0.13, Paint(edge ? shade : steel));
        (void)inner;
    };
    link(cx - dx, cy - dy, false);
    link(cx + dx, cy + dy, false);
    link(cx, cy, true);
}

void badge(Canvas& cv, double cx, double cy, double r, C back) {
    cv.shape(Path::circle(cx, cy, r), back, true);
    cv.stroke(Path::circle(cx, cy, r * 0.88), r * 0.08, Paint(with_alpha(rgb(255, 255, 255), 0.7f)));
}


void disc(Canvas& cv, double cx, double cy, double r) {
    cv.shape(Path::circle(cx, cy, r), rgb(248, 248, 250), true);
    cv.fill(Path::ring(cx, cy, r * 0.86, r * 0.8), Paint(rgb(210, 210, 220)));
}

// One ring entry's picture inside its button: what the entry does, at a glance.
void entry_icon(Canvas& cv, int entry, double cx, double cy, double r) {
    const C ink = rgb(70, 74, 96);
    switch (entry) {
        case 0:   // back to the theatre: a door with an arrow leaving it
            cv.shape(Path::round_rect(cx - r * 0.6, cy - r * 0.6, r * 0.62, r * 1.2, r * 0.08), rgb(170, 110, 60), true);
            cv.shape(Path::circle(cx - r * 0.1, cy, r * 0.06), rgb(250, 220, 120));
            cv.shape(Path::capsule({cx - r * 0.05, cy}, {cx + r * 0.45, cy}, r * 0.17), rgb(230, 80, 70));
            cv.shape(Path::polygon({{cx + r * 0.35, cy - r * 0.3}, {cx + r * 0.7, cy}, {cx + r * 0.35, cy + r * 0.3}}), rgb(230, 80, 70));
            break;
        case 1:   // the enemy: a pale skull on a red shield-disc
            cv.shape(Path::circle(cx, cy, r * 0.66), rgb(196, 64, 74), true);
            glyph(cv, 7, cx, cy, r * 1.05, rgb(250, 240, 230));
            break;
        case 2: {   // quests: a scroll with written lines
            cv.shape(Path::round_rect(cx - r * 0.45, cy - r * 0.6, r * 0.9, r * 1.2, r * 0.1), rgb(245, 225, 170), true);
            cv.shape(Path::capsule({cx - r * 0.55, cy - r * 0.6}, {cx + r * 0.55, cy - r * 0.6}, r * 0.2), rgb(200, 150, 80));
            cv.shape(Path::capsule({cx - r * 0.55, cy + r * 0.6}, {cx + r * 0.55, cy + r * 0.6}, r * 0.2), rgb(200, 150, 80));
            for (int k = 0; k < 3; ++k)
                cv.fill(Path::rect(cx - r * 0.3, cy - r * 0.3 + k * r * 0.28, r * (k == 2 ? 0.4 : 0.6), r * 0.08), Paint(ink));
            break;
        }
        case 3:   // settings: a gear
            cv.shape(Path::gear(cx, cy, r * 0.62, r * 0.48, 8, r * 0.2), rgb(120, 130, 160), true);
            break;
        case 4:   // carry on: a play mark
            cv.shape(Path::polygon({{cx - r * 0.32, cy - r * 0.5}, {cx + r * 0.55, cy}, {cx - r * 0.32, cy + r * 0.5}}), rgb(70, 180, 100), true);
            break;
        case 5:   // the gear worn: a shield with a sword across it
            glyph(cv, 2, cx - r * 0.1, cy + r * 0.05, r * 1.2, rgb(80, 140, 220));
            glyph(cv, 3, cx + r * 0.2, cy - r * 0.05, r * 1.1, rgb(190, 195, 210));
            break;
        case 6: {   // the music player: a double note
            const C c = rgb(150, 90, 210);
            cv.shape(Path::ellipse(cx - r * 0.38, cy + r * 0.4, r * 0.2, r * 0.15), c);
            cv.shape(Path::ellipse(cx + r * 0.3, cy + r * 0.3, r * 0.2, r * 0.15), c);
            cv.fill(Path::rect(cx - r * 0.22, cy - r * 0.45, r * 0.08, r * 0.85), Paint(c));
            cv.fill(Path::rect(cx + r * 0.46, cy - r * 0.55, r * 0.08, r * 0.85), Paint(c));
            cv.fill(Path::polygon({{cx - r * 0.22, cy - r * 0.45}, {cx + r * 0.54, cy - r * 0.55}, {cx + r * 0.54, cy - r * 0.35}, {cx - r * 0.22, cy - r * 0.25}}), Paint(c));
            break;
        }
        case 7:   // settle now: a white flag on its pole
            cv.fill(Path::rect(cx - r * 0.42, cy - r * 0.6, r * 0.08, r * 1.2), Paint(rgb(120, 90, 60)));
            cv.shape(Path::polygon({{cx - r * 0.34, cy - r * 0.58}, {cx + r * 0.5, cy - r * 0.45}, {cx + r * 0.3, cy - r * 0.2}, {cx + r * 0.55, cy + r * 0.02}, {cx - r * 0.34, cy - r * 0.05}}), rgb(150, 158, 186), true);
            break;
        case 8:   // the encyclopedia: an open book
            cv.shape(Path::polygon({{cx, cy - r * 0.35}, {cx - r * 0.62, cy - r * 0.5}, {cx - r * 0.62, cy + r * 0.42}, {cx, cy + r * 0.55}}), rgb(90, 150, 220), true);
            cv.shape(Path::polygon({{cx, cy - r * 0.35}, {cx + r * 0.62, cy - r * 0.5}, {cx + r * 0.62, cy + r * 0.42}, {cx, cy + r * 0.55}}), rgb(110, 170, 235), true);
            break;
        default:   // the run's log: a note pad and a pencil
            cv.shape(Path::round_rect(cx - r * 0.45, cy - r * 0.55, r * 0.8, r * 1.1, r * 0.08), rgb(250, 250, 240), true);
            for (int k = 0; k < 4; ++k) cv.fill(Path::rect(cx - r * 0.32, cy - r * 0.35 + k * r * 0.22, r * 0.5, r * 0.06), Paint(ink));
            cv.shape(Path::capsule({cx + r * 0.1, cy + r * 0.45}, {cx + r * 0.6, cy - r * 0.3}, r * 0.16), rgb(240, 180, 60));
            break;
    }
}

}  // namespace

bool paint_pause_art(Canvas& cv, const SpriteDef& d, int frame) {
    const double w = d.w, h = d.h;
    if (d.name == "spr_pause_bar") {
        cv.set_outline(0);
        bar(cv, w, h, frame);
        return true;
    }
    if (d.name == "spr_pause_row") {
        cv.set_outline(0);
        row(cv, w, h);
        return true;
    }
    if (d.name == "spr_pause_icons" || d.name == "spr_pause_icons2") {
        // The second sheet holds the two entries the ring draws larger: the enemy and the gear.
        const int entry = d.name == "spr_pause_icons2" ? (frame == 0 ? 1 : 5) : frame;
        const double r = w * 0.42;
        disc(cv, w / 2, h / 2, r);
        entry_icon(cv, entry, w / 2, h / 2, r);
        return true;
    }
    if (d.name != "spr_pause_quest") return false;
    const double cx = w / 2, cy = h / 2, r = w * 0.42;
    switch (frame) {
        case 0: chain(cv, cx, cy, r); break;
        case 1:   // an eight-pointed star that turns beside each quest
            cv.shape(Path::star(cx, cy, r, r * 0.42, 8, 0), rgb(250, 250, 255));
            cv.shape(Path::circle(cx, cy, r * 0.22), rgb(255, 236, 160));
            break;
        case 2: {   // failed: a red disc with a white cross, shown at full size so drawn smaller
            const double f = r * 0.6;
            badge(cv, cx, cy, f, rgb(214, 60, 60));
            cv.fill(Path::capsule({cx - f * 0.42, cy - f * 0.42}, {cx + f * 0.42, cy + f * 0.42}, f * 0.24), Paint(rgb(255, 255, 255)));
            cv.fill(Path::capsule({cx - f * 0.42, cy + f * 0.42}, {cx + f * 0.42, cy - f * 0.42}, f * 0.24), Paint(rgb(255, 255, 255)));
            break;
        }
        default:   // done: a green disc with a white tick
            badge(cv, cx, cy, r, rgb(60, 180, 90));
            cv.fill(Path::capsule({cx - r * 0.45, cy + r * 0.02}, {cx - r * 0.1, cy + r * 0.38}, r * 0.24), Paint(rgb(255, 255, 255)));
            cv.fill(Path::capsule({cx - r * 0.1, cy + r * 0.38}, {cx + r * 0.5, cy - r * 0.35}, r * 0.24), Paint(rgb(255, 255, 255)));
            break;
    }
    return true;
}

}  // namespace game::art_detail
