// The hero page's pictures. Signs and rings are light line work so the wheels can fade and
// tint them; the panel's backing is dark glass with a light rim.
#include "art/hero_page_art.h"
#include "engine/world/motion.h"

#include <cmath>

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

SpriteDef entry(const char* name, int w, int h, double xo, double yo, int frames, int id) {
    return family_entry(ArtFamily::hero_page, name, w, h, xo, yo, frames, id);
}

// Star points of each sign on a unit square, joined in order (a few close back).
struct Sign {
    int n;
    P pt[7];
};
constexpr Sign kSigns[12] = {
    {5, {{0.2, 0.7}, {0.35, 0.45}, {0.55, 0.35}, {0.75, 0.3}, {0.82, 0.55}}},
    {5, {{0.25, 0.3}, {0.4, 0.5}, {0.5, 0.7}, {0.62, 0.5}, {0.78, 0.32}}},
    {6, {{0.3, 0.2}, {0.3, 0.45}, {0.3, 0.75}, {0.7, 0.2}, {0.7, 0.45}, {0.7, 0.75}}},
    {5, {{0.5, 0.2}, {0.5, 0.45}, {0.28, 0.7}, {0.5, 0.45}, {0.74, 0.72}}},
    {6, {{0.2, 0.5}, {0.35, 0.3}, {0.55, 0.28}, {0.6, 0.5}, {0.75, 0.65}, {0.85, 0.45}}},
    {5, {{0.3, 0.2}, {0.45, 0.4}, {0.4, 0.65}, {0.6, 0.78}, {0.75, 0.55}}},
    {4, {{0.2, 0.62}, {0.5, 0.3}, {0.8, 0.62}, {0.5, 0.62}}},
    {6, {{0.18, 0.35}, {0.35, 0.4}, {0.5, 0.5}, {0.6, 0.68}, {0.78, 0.74}, {0.85, 0.55}}},
    {5, {{0.2, 0.8}, {0.4, 0.6}, {0.6, 0.4}, {0.8, 0.2}, {0.62, 0.22}}},
    {6, {{0.2, 0.3}, {0.35, 0.55}, {0.5, 0.35}, {0.62, 0.6}, {0.72, 0.78}, {0.84, 0.66}}},
    {5, {{0.2, 0.4}, {0.4, 0.3}, {0.55, 0.5}, {0.72, 0.4}, {0.82, 0.62}}},
    {6, {{0.25, 0.25}, {0.4, 0.5}, {0.25, 0.75}, {0.75, 0.25}, {0.6, 0.5}, {0.75, 0.75}}},
};

// A round medallion with the sign's stars and lines.
void sign(Canvas& cv, double w, int frame) {
    const double c = w / 2, r = w * 0.46;
    cv.set_outline(0);
    cv.fill(Path::circle(c, c, r), Paint::rad({c, c}, r, with_alpha(rgb(120, 140, 220), 0.35f), with_alpha(rgb(40, 50, 110), 0.55f)));
    cv.fill(Path::ring(c, c, r, r - 3), Paint(with_alpha(pal::white, 0.9f)));
    cv.fill(Path::ring(c, c, r - 8, r - 9.5), Paint(with_alpha(pal::white, 0.5f)));
    const Sign& s = kSigns[frame % 12];
    auto at = [&](P p) { return P{c + (p.x - 0.5) * r * 1.45, c + (p.y - 0.5) * r * 1.45}; };
    for (int i = 0; i + 1 < s.n; ++i)
        cv.fill(Path::capsule(at(s.pt[i]), at(s.pt[i + 1]), 2.2), Paint(with_alpha(pal::white, 0.75f)));
    for (int i = 0; i < s.n; ++i) {
        const P p = at(s.pt[i]);
        cv.fill(Path::circle(p.x, p.y, 7), Paint::rad(p, 7, with_alpha(pal::white, 0.8f), with_alpha(pal::white, 0)));
        cv.fill(Path::star(p.x, p.y, 6, 2, 4), Paint(pal::white));
    }
}

// Three rings that stack into the selection ring: runed band, dotted band, dashed band.
void ring(Canvas& cv, double w, int frame) {
    const double c = w / 2;
    cv.set_outline(0);
    const C lit = with_alpha(pal::white, 0.95f), soft = with_alpha(rgb(200, 220, 255), 0.6f);
    if (frame == 0) {
        cv.fill(Path::ring(c, c, c - 2, c - 6), Paint(lit));
        cv.fill(Path::ring(c, c, c - 20, c - 23), Paint(soft));
        for (int k = 0; k < 24; ++k) {
            const double a = k * kPi / 12;
            const double rr = c - 13;
            cv.fill(Path::regular(c + rr * std::cos(a), c + rr * std::sin(a), k % 3 == 0 ? 6 : 3.5, k % 3 == 0 ? 4 : 3, a * 180 / kPi),
                    Paint(lit));
        }
    } else if (frame == 1) {
        const double rr = c * 0.8;
        cv.fill(Path::ring(c, c, rr + 2, rr - 2), Paint(soft));
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            cv.fill(Path::circle(c + rr * std::cos(a), c + rr * std::sin(a), 7), Paint(lit));
            cv.fill(Path::star(c + (rr - 16) * std::cos(a + kPi / 12), c + (rr - 16) * std::sin(a + kPi / 12), 6, 2, 4), Paint(soft));
        }
    } else {
        const double rr = c * 0.62;
        for (int k = 0; k < 16; ++k) {
            const double a0 = k * 22.5, a1 = a0 + 14;
            cv.fill(Path::arc_band(c, c, rr + 3, rr - 3, a0, a1), Paint(lit));
        }
        cv.fill(Path::star(c, c - rr, 10, 4, 4), Paint(lit));
        cv.fill(Path::star(c, c + rr, 10, 4, 4), Paint(lit));
    }
}

void lock(Canvas& cv, double w, double h) {
    const C metal = rgb(230, 230, 238);
    cv.set_outline(3);
    cv.shape(Path::arc_band(w / 2, h * 0.42, w * 0.34, w * 0.22, 180, 360).add(Path::rect(w * 0.16, h * 0.4, w * 0.12, h * 0.08))
                 .add(Path::rect(w * 0.72, h * 0.4, w * 0.12, h * 0.08)).normalised(),
             metal);
    cv.shape(Path::round_rect(w * 0.08, h * 0.46, w * 0.84, h * 0.5, 10), rgb(250, 210, 90), true);
    cv.fill(Path::circle(w / 2, h * 0.66, w * 0.08), Paint(pal::ink));
    cv.fill(Path::rect(w / 2 - w * 0.03, h * 0.68, w * 0.06, h * 0.16), Paint(pal::ink));
    cv.gloss(Path::round_rect(w * 0.08, h * 0.46, w * 0.84, h * 0.5, 10));
}

void bubble(Canvas& cv, double w) {
    const double c = w / 2, r = w * 0.45;
    cv.set_outline(0);
    cv.fill(Path::circle(c, c, r), Paint::rad({c, c}, r, with_alpha(pal::white, 0.25f), with_alpha(pal::white, 0.85f)));
    cv.fill(Path::ring(c, c, r, r - 3), Paint(pal::white));
    cv.fill(Path::ellipse(c - r * 0.42, c - r * 0.46, r * 0.24, r * 0.13), Paint(with_alpha(pal::white, 0.95f)));
}

// Element icons: 0 earth (a peak), 1 fire (a flame), 2 wind (swirls), 3 water (a drop).
void element(Canvas& cv, double w, int frame) {
    const double c = w / 2;
    cv.set_outline(2.5);
    const C wh = pal::white;
    switch (frame) {
        case 0:
            cv.shape(Path::polygon({{w * 0.1, w * 0.82}, {w * 0.42, w * 0.24}, {w * 0.58, w * 0.5}, {w * 0.68, w * 0.38},
                                    {w * 0.9, w * 0.82}}),
                     wh);
            break;
        case 1:
            cv.shape(Path::polygon({{c, w * 0.08}, {w * 0.78, w * 0.5}, {w * 0.72, w * 0.78}, {c, w * 0.92}, {w * 0.28, w * 0.78},
                                    {w * 0.22, w * 0.5}, {w * 0.4, w * 0.56}}),
                     wh);
            break;
        case 2:
            for (int k = 0; k < 3; ++k)
                cv.shape(Path::arc_band(c - 4 + 4 * k, w * (0.3 + 0.2 * k), w * 0.3, w * 0.22, 200, 400), wh);
            break;
        default:
            cv.shape(Path::polygon({{c, w * 0.08}, {w * 0.74, w * 0.52}, {w * 0.7, w * 0.74}, {c, w * 0.9}, {w * 0.3, w * 0.74},
                                    {w * 0.26, w * 0.52}}),
                     wh);
            cv.shape(Path::circle(c, w * 0.64, w * 0.26), wh);
            break;
    }
}

void arrow(Canvas& cv, double w, double h) {
    cv.set_outline(3);
    cv.shape(Path::polygon({{w * 0.15, h * 0.1}, {w * 0.9, h * 0.5}, {w * 0.15, h * 0.9}, {w * 0.35, h * 0.5}}), pal::white, true);
}

// The left half of the panel's backing: dark glass with a light rim, rounded on the left,
// with a round notch at the foot of its inner edge where the panel toggle shows through.
void panel(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    const double r = 36, notch_y = h - 90, notch_r = 64;
    std::vector<P> pts;
    auto corner = [&](double cx, double cy, double a0) {
        for (int k = 0; k <= 6; ++k) {
            const double a = (a0 + 15 * k) * kPi / 180;
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    };
    corner(4 + r, 4 + r, 180);
    pts.push_back({w, 4});
    for (int k = 0; k <= 12; ++k) {
        const double a = (270 - 15 * k) * kPi / 180;
        pts.push_back({w + notch_r * std::cos(a), notch_y + notch_r * std::sin(a)});
    }
    pts.push_back({w, h - 4});
    corner(4 + r, h - 4 - r, 90);
    Path p = Path::polygon(pts);
    cv.fill(p, Paint::lin({0, 0}, rgb(44, 30, 70, 0.92f), {0, h}, rgb(18, 12, 32, 0.92f)));
    cv.fill(Path::rect(18, 60, 4, h - 120), Paint(with_alpha(rgb(190, 170, 255), 0.6f)));
    cv.fill(Path::rect(8 + r, 8, w - r - 8, 3), Paint(with_alpha(rgb(220, 200, 255), 0.7f)));
    cv.fill(Path::rect(8 + r, h - 11, w - r - 8 - notch_r, 3), Paint(with_alpha(rgb(220, 200, 255), 0.7f)));
    for (int k = 0; k < 6; ++k)
        cv.fill(Path::star(60 + 50 * k, 30, 4, 1.5, 4), Paint(with_alpha(pal::white, 0.6f)));
}

// A side ornament that unfolds from the page's edge: a curling vine of stars.
void ornament(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    const C gold = rgb(250, 215, 120);
    std::vector<P> pts;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        pts.push_back({t * w * 0.95, h * 0.5 + std::sin(t * kPi * 3) * h * 0.28 * (1 - t * 0.5)});
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) cv.fill(Path::capsule(pts[i], pts[i + 1], 5 - 3.0 * i / pts.size()), Paint(gold));
    for (int k = 1; k < 6; ++k) {
        const P p = pts[static_cast<std::size_t>(k * 7)];
        const double side = k % 2 == 0 ? 1 : -1;
        cv.fill(Path::ellipse(p.x, p.y + side * 22, 16, 8), Paint(with_alpha(gold, 0.85f)));
        cv.fill(Path::star(p.x + 10, p.y - side * 26, 11, 4, 4), Paint(pal::white));
    }
}

void burst(Canvas& cv, double w) {
    const double c = w / 2;
    cv.set_outline(0);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6, da = kPi / 22;
        cv.fill(Path::polygon({{c, c}, {c + c * std::cos(a - da), c + c * std::sin(a - da)}, {c + c * std::cos(a + da), c + c * std::sin(a + da)}}),
                Paint::rad({c, c}, c, with_alpha(pal::white, 0.8f), with_alpha(pal::white, 0)));
    }
    cv.fill(Path::circle(c, c, c * 0.4), Paint::rad({c, c}, c * 0.4, with_alpha(pal::white, 0.9f), with_alpha(pal::white, 0)));
}

// Panel icons: 0 base talent (a sword), 1 temple talent (a temple), 2 constellation skill,
// 3 constellation elf, 4 upgrade (an up arrow).
void icon(Canvas& cv, double w, int frame) {
    const double c = w / 2;
    cv.set_outline(2.5);
    const C wh = pal::white;
    switch (frame) {
        case 0:
            cv.shape(Path::polygon({{c, w * 0.08}, {w * 0.6, w * 0.2}, {w * 0.58, w * 0.66}, {w * 0.42, w * 0.66}, {w * 0.4, w * 0.2}}), wh);
            cv.shape(Path::rect(w * 0.24, w * 0.66, w * 0.52, w * 0.08), wh);
            cv.shape(Path::rect(w * 0.45, w * 0.74, w * 0.1, w * 0.18), wh);
            break;
        case 1:
            cv.shape(Path::polygon({{w * 0.1, w * 0.34}, {c, w * 0.1}, {w * 0.9, w * 0.34}}), wh);
            for (int k = 0; k < 4; ++k) cv.shape(Path::rect(w * (0.18 + 0.18 * k), w * 0.4, w * 0.1, w * 0.38), wh);
            cv.shape(Path::rect(w * 0.1, w * 0.8, w * 0.8, w * 0.1), wh);
            break;
        case 2:
            cv.shape(Path::ring(c, c, w * 0.44, w * 0.36), wh);
            cv.shape(Path::star(c, c, w * 0.3, w * 0.12, 5), wh);
            break;
        case 3:
            cv.shape(Path::ellipse(w * 0.28, w * 0.42, w * 0.2, w * 0.12), with_alpha(wh, 0.8f));
            cv.shape(Path::ellipse(w * 0.72, w * 0.42, w * 0.2, w * 0.12), with_alpha(wh, 0.8f));
            cv.shape(Path::circle(c, w * 0.55, w * 0.22), wh);
            cv.fill(Path::circle(c - w * 0.08, w * 0.52, w * 0.04), Paint(pal::ink));
            cv.fill(Path::circle(c + w * 0.08, w * 0.52, w * 0.04), Paint(pal::ink));
            break;
        default:
            cv.shape(Path::polygon({{c, w * 0.1}, {w * 0.88, w * 0.52}, {w * 0.64, w * 0.52}, {w * 0.64, w * 0.9}, {w * 0.36, w * 0.9},
                                    {w * 0.36, w * 0.52}, {w * 0.12, w * 0.52}}),
                     wh);
            break;
    }
}

void box(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    cv.fill(Path::round_rect(2, 2, w - 4, h - 4, w * 0.2), Paint::lin({0, 0}, pal::white, {0, h}, rgb(200, 200, 210)));
    cv.fill(Path::round_rect(2, 2, w - 4, h - 4, w * 0.2).add(Path::round_rect(7, 7, w - 14, h - 14, w * 0.16).reversed()),
            Paint(rgb(255, 255, 255, 0.9f)));
}

void switch_half(Canvas& cv, double w, double h, int frame) {
    cv.set_outline(frame ? 3 : 0);
    const C c = frame ? rgb(255, 214, 90) : rgb(120, 120, 130, 0.9f);
    cv.shape(Path::round_rect(3, 3, w - 6, h - 6, (h - 6) / 2), c, frame == 1);
}

}  // namespace

std::vector<SpriteDef> hero_page_sprite_defs() {
    return {
        entry("spr_hero_sign", 96, 96, 48, 48, 12, 0),
        entry("spr_hero_ring", 300, 300, 150, 150, 3, 1),
        entry("spr_hero_lock", 96, 120, 48, 60, 1, 2),
        entry("spr_hero_bubble", 120, 120, 60, 60, 1, 3),
        entry("spr_hero_ele", 64, 64, 32, 32, 4, 4),
        entry("spr_hero_arrow", 64, 96, 32, 48, 1, 5),
        entry("spr_hero_panel", 360, 730, 360, 0, 1, 6),
        entry("spr_hero_ornament", 306, 200, 0, 100, 1, 7),
        entry("spr_hero_burst", 256, 256, 128, 128, 1, 8),
        entry("spr_hero_icon", 64, 64, 32, 32, 5, 9),
        entry("spr_hero_box", 100, 100, 50, 50, 1, 10),
        entry("spr_hero_switch", 100, 56, 50, 28, 2, 11),
    };
}

void paint_hero_page(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.id) {
        case 0: sign(cv, d.w, frame); break;
        case 1: ring(cv, d.w, frame); break;
        case 2: lock(cv, d.w, d.h); break;
        case 3: bubble(cv, d.w); break;
        case 4: element(cv, d.w, frame); break;
        case 5: arrow(cv, d.w, d.h); break;
        case 6: panel(cv, d.w, d.h); break;
        case 7: ornament(cv, d.w, d.h); break;
        case 8: burst(cv, d.w); break;
        case 9: icon(cv, d.w, frame); break;
        case 10: box(cv, d.w, d.h); break;
        case 11: switch_half(cv, d.w, d.h, frame); break;
        default: break;
    }
}

}  // namespace game::art_detail
