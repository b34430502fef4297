// The mode select's look: the sweep band in the selected mode's colour under a drifting
// pattern of its icon, the dial of six icons at the top, the title and description, the big
// revolver whose cylinder carries the drum's plates, the launch and back plates, and the
// difficulty page (gauge, emblem, arrows, gears, samsara dial and modifier lines). All drawn
// from shapes, in design pixels mapped to the room.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/easing.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "growth/ui_rebirth.h"
#include "core/hub_font.h"
#include "core/shape_kit.h"
#include "hub/ui_start.h"

namespace game {

namespace {

using namespace shape_kit;

constexpr const char* kLabels[kDrumEntries] = {"常规", "街机", "竞速", "挑战", "试炼", "未知"};
// Palette colours 4 and 5, sky blue, rose, palette colour 1 and violet.
constexpr int kHighlight[kDrumEntries] = {rgb(232, 200, 104), rgb(255, 95, 90),  rgb(106, 206, 255),
                                          rgb(255, 27, 125),  rgb(21, 205, 81),  rgb(146, 2, 255)};
constexpr const char* kHardNames[5] = {"-轻松-", "-正常-", "-困难-", "-噩梦-", "-深渊-"};
constexpr int kGearsByHard[5] = {1, 3, 5, 9, 13};
constexpr int kInk = rgb(24, 20, 34);
constexpr int kSteel = rgb(92, 98, 116);
constexpr int kSteelDark = rgb(52, 56, 70);
constexpr int kSteelLight = rgb(160, 168, 186);
constexpr int kGold = rgb(255, 206, 84);
constexpr int kLaunch = rgb(255, 95, 90);

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// White text with a dark rim, readable on every band colour.
void rim_text(double x, double y, const std::string& s, double xs, double ys, int c, double a, double rim = 2) {
    if (a <= 0.01) return;
    eng::draw_set_colour(kInk);
    eng::draw_set_alpha(a * 0.8);
    for (int k = 0; k < 8; ++k) {
        const double t = k * 0.785398;
        eng::draw_text_transformed(x + rim * std::cos(t), y + rim * std::sin(t), s, xs, ys, 0);
    }
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
    eng::draw_text_transformed(x, y, s, xs, ys, 0);
}

// The icon of drum entry k, r its half size, squashed vertically by ys (1 upright).
void mode_icon(int k, double x, double y, double r, int c, double a, double ys = 1) {
    auto Y = [&](double dy) { return y + dy * ys; };
    switch (k) {
        case 0:   // normal: a stair climbing to a star
            for (int s = 0; s < 3; ++s)
                rect(x - r + s * r * 0.6, Y(r * 0.9 - (s + 1) * r * 0.45), x - r + (s + 1) * r * 0.6 + 0.5,
                     Y(r * 0.9), c, a);
            star(x + r * 0.62, Y(-r * 0.55), r * 0.42 * std::max(ys, 0.3), 0, c, a);
            break;
        case 1:   // arcade: a stick on a console
            round_box(x - r * 0.9, Y(r * 0.35), x + r * 0.9, Y(r * 0.9), r * 0.2, c, a);
            line(x, Y(r * 0.4), x - r * 0.25, Y(-r * 0.45), r * 0.22, c, a);
            disc(x - r * 0.28, Y(-r * 0.55), r * 0.32 * std::max(ys, 0.3), c, a);
            disc(x + r * 0.5, Y(r * 0.2), r * 0.14 * std::max(ys, 0.3), c, a);
            break;
        case 2:   // speed: a stopwatch
            ring(x, Y(r * 0.12), r * 0.72 * std::max(ys, 0.3), c, a);
            ring(x, Y(r * 0.12), r * 0.62 * std::max(ys, 0.3), c, a);
            rect(x - r * 0.14, Y(-r * 0.9), x + r * 0.14, Y(-r * 0.62), c, a);
            line(x, Y(r * 0.12), x + r * 0.38, Y(-r * 0.2), r * 0.14, c, a);
            break;
        case 3:   // challenge: a flag
            rect(x - r * 0.7, Y(-r * 0.9), x - r * 0.52, Y(r * 0.9), c, a);
            quad(x - r * 0.52, Y(-r * 0.9), x + r * 0.8, Y(-r * 0.62), x + r * 0.8, Y(r * 0.1), x - r * 0.52,
                 Y(-r * 0.12), c, a);
            break;
        case 4:   // trial: an hourglass
            rect(x - r * 0.7, Y(-r * 0.9), x + r * 0.7, Y(-r * 0.72), c, a);
            rect(x - r * 0.7, Y(r * 0.72), x + r * 0.7, Y(r * 0.9), c, a);
            tri(x - r * 0.55, Y(-r * 0.72), x + r * 0.55, Y(-r * 0.72), x, Y(0), c, a);
            tri(x - r * 0.55, Y(r * 0.72), x + r * 0.55, Y(r * 0.72), x, Y(0), c, a);
            break;
        default:   // unknown: a question mark in a ring
            ring(x, y, r * 0.85 * std::max(ys, 0.3), c, a);
            eng::draw_set_colour(c);
            eng::draw_set_alpha(a);
            eng::draw_text_transformed(x, y, "?", r / 11, r / 11 * ys, 0);
            break;
    }
}

// The difficulty emblem of d at (x, y).
void hard_emblem(int d, double x, double y, double t, double a) {
    const int c = d >= 4 ? rgb(255, 70, 90) : kGold;
    if (d == 1) {
        star(x, y, 34, 0, c, a);
    } else if (d == 2) {
        star(x - 30, y, 28, -8, c, a);
        star(x + 30, y, 28, 8, c, a);
    } else if (d == 3) {
        star(x - 50, y + 8, 24, -12, c, a);
        star(x, y - 6, 30, 0, c, a);
        star(x + 50, y + 8, 24, 12, c, a);
    } else if (d == 4) {
        glow(x, y, 60, c, 0.5 * a);
        star(x, y, 50, 0, c, a);
        star(x, y, 24, 0, rgb(255, 220, 220), a);
    } else {
        // The abyss: a turning crown of spikes round a dark eye.
        for (int k = 0; k < 10; ++k) {
            const double ang = t * 40 + k * 36;
            double x1 = x + 46, y1 = y, x2 = x + 30, y2 = y - 10, x3 = x + 30, y3 = y + 10;
            turn(x, y, ang, x1, y1);
            turn(x, y, ang, x2, y2);
            turn(x, y, ang, x3, y3);
            tri(x1, y1, x2, y2, x3, y3, rgb(190, 40, 255), a);
        }
        disc(x, y, 32, rgb(120, 10, 180), a);
        disc(x, y, 22, kInk, a);
        disc(x, y, 9, rgb(255, 60, 120), a);
    }
}

}  // namespace

void ui_start::draw() {
    use_text_font();
    select();
    // The hammer: cocked with the gauge on the difficulty page (shaking at the top
    // difficulty), snapping down once launched.
    if (pp == kStartHard) {
        const double tremble = hard >= 5 ? eng::cosmetic_rng().random(4) - 2 : 0;
        gun_angle = kHammerCock * hard_v + tremble;
    } else if (pp == kStartLaunch) {
        gun_angle *= 0.4;
    }
    const DesignMap m = DesignMap::now();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    draw_backdrop(m);
    draw_mode_page(m);
    draw_gun(m);
    draw_buttons(m);
    draw_hard_page(m);
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_colour(0xFFFFFF);
}

void ui_start::draw_backdrop(const DesignMap& m) {
    auto X = [&](double x) { return m.room_x(x); };
    auto Y = [&](double y) { return m.room_y(y); };
    const int sel = std::clamp(static_cast<int>(mode_i), 0, kDrumEntries - 1);
    const int tint = kHighlight[sel];
    const double right = std::min(back_x, 740.0);
    if (right <= 0) return;
    // The band: the mode's colour across the middle, deeper at the top and the foot.
    const int top = darken(tint, 0.3), foot = darken(tint, 0.5);
    eng::draw_set_alpha(1);
    eng::draw_rectangle_colour(X(0), Y(-320), X(right), Y(640), top, top, tint, tint, false);
    eng::draw_rectangle_colour(X(0), Y(640), X(right), Y(1600), tint, tint, foot, foot, false);
    // Its leading edge, a bright stripe while it sweeps in.
    if (back_x < 760) rect(X(right - 16), Y(-320), X(right), Y(1600), lighten(tint, 0.6), 0.9);
    // The drifting pattern of the mode's icon, kept off the middle row the band shows pure.
    const double drift = std::fmod(atime * 2, 160);
    for (int row = -2; row < 10; ++row)
        for (int col = -1; col < 6; ++col) {
            const double x = col * 160 + (row % 2 ? 80 : 0) + drift, y = row * 160 + drift * 0.5;
            if (x > right - 30 || std::fabs(y - 640) < 50) continue;
            mode_icon(sel, X(x), Y(y), 34, darken(tint, 0.55), 0.16);
        }
}

void ui_start::draw_mode_page(const DesignMap& m) {
    auto X = [&](double x) { return m.room_x(x); };
    auto Y = [&](double y) { return m.room_y(y); };
    const double a = clamp01(image_alpha);
    if (a <= 0.01) return;
    const int sel = std::clamp(static_cast<int>(mode_i), 0, kDrumEntries - 1);
    const int tint = kHighlight[sel];
    // The dial: a gear under the top band that turns 60 degrees per drum entry; the selected
    // entry's icon points down at the title and pulses. On the difficulty page a second gear
    // behind it spins with the difficulty.
    const double turns = bu_h > 0 ? bu_y / bu_h : 0;
    const double k0 = m.sxs, cx = X(360), cy = Y(230);
    if (uitime2 > 0.01)
        gear(cx, cy, 176 * k0, 16, atime * (2 + hard), darken(tint, 0.6), a * clamp01(uitime2) * 0.8);
    gear(cx, cy, 150 * k0, 14, turns * 60 + 8, darken(tint, 0.7), a);
    gear(cx, cy, 140 * k0, 14, turns * 60 + 8, darken(tint, 0.45), a);
    disc(cx, cy, 96 * k0, darken(tint, 0.7), a);
    ring(cx, cy, 96 * k0, lighten(tint, 0.3), a * 0.6);
    disc(cx, cy, 22 * k0, darken(tint, 0.45), a);
    for (int k = 0; k < kDrumEntries; ++k) {
        // Entry i is at the bottom of the dial when it is at the drum's pointer.
        const double ang = 90 + (k + turns - 2) * 60;
        double ix = cx + 100 * k0, iy = cy;
        turn(cx, cy, ang, ix, iy);
        const bool on = k == sel;
        const double pulse = on ? 1 + 0.12 * std::sin(atime * 0.8) : 1;
        disc(ix, iy, 30 * pulse * k0, on ? kHighlight[k] : darken(kHighlight[k], 0.55), a);
        ring(ix, iy, 30 * pulse * k0, 0xFFFFFF, a * (on ? 0.9 : 0.3));
        mode_icon(k, ix, iy, 18 * pulse * k0, on ? 0xFFFFFF : lighten(kHighlight[k], 0.3), a * (on ? 1 : 0.7));
    }
    // The title and description slide in from the right at each change of entry.
    const double slide = ease_out_back(0, 1, clamp01(uitime4));
    const double ta = a * clamp01(uitime1) * clamp01(uitime4 * 1.5);
    const double tx = X(360 + 160 * (1 - slide));
    rim_text(tx, Y(404), show_mode_str, 3, 3, 0xFFFFFF, ta, 3);
    rim_text(tx, Y(462), show_mode_str2, 1.5, 1.5, lighten(tint, 0.75), ta);
    const double info_a = a * clamp01(uitime1);
    if (sel == 1 && !show_map.empty()) rim_text(X(360), Y(530), show_map, 1.3, 1.3, 0xFFFFFF, info_a);
    if (sel == 2 && !show_map2.empty()) rim_text(X(360), Y(520), show_map2, 1.3, 1.3, 0xFFFFFF, info_a);
    if (sel == 3)
        for (int k = 0; k < 10; ++k) {
            const bool lit = k < creward;
            star(X(207 + 34 * k), Y(520), lit ? 15 : 13, lit ? atime * 3 : 0, lit ? kGold : kInk,
                 info_a * (lit ? 1 : 0.45));
        }
}

void ui_start::draw_gun(const DesignMap& m) {
    const double s = ms * m.sxs;
    // Gun points are in its own units around the pointer (the cylinder's face).
    const double px = mx + 94 * ms, py = my - 89 * ms;
    auto GX = [&](double u) { return m.room_x(px) + u * s; };
    auto GY = [&](double v) { return m.room_y(py) + v * s; };
    const double ba = clamp01(gun_alpha), ha = clamp01(gun_alpha2);
    // The gun fades by melting into the band under it: its overlapping parts stay solid.
    const int tint = kHighlight[std::clamp(static_cast<int>(mode_i), 0, kDrumEntries - 1)];
    auto body = [&](int c) { return shape_kit::mix(tint, c, ba); };
    auto hammer = [&](int c) { return shape_kit::mix(tint, c, ha); };
    // The hammer behind the frame: it pivots back with the gauge and snaps down at the shot.
    if (ha > 0.01) {
        const double hx = GX(-132), hy = GY(-100);
        double pts[7][2] = {{-10, 18}, {-16, -14}, {-30, -34}, {-52, -44}, {-44, -28}, {-28, -10}, {14, 10}};
        for (auto& q : pts) {
            q[0] = hx + q[0] * s;
            q[1] = hy + q[1] * s;
            turn(hx, hy, -gun_angle, q[0], q[1]);
        }
        const int c = hammer(kSteel);
        quad(pts[0][0], pts[0][1], pts[1][0], pts[1][1], pts[5][0], pts[5][1], pts[6][0], pts[6][1], c);
        quad(pts[1][0], pts[1][1], pts[2][0], pts[2][1], pts[4][0], pts[4][1], pts[5][0], pts[5][1], c);
        tri(pts[2][0], pts[2][1], pts[3][0], pts[3][1], pts[4][0], pts[4][1], c);
        // The ribbed thumb spur and its lit edge.
        for (int k = 0; k < 3; ++k) {
            const double t = 0.3 + 0.2 * k;
            line(pts[2][0] + (pts[4][0] - pts[2][0]) * t, pts[2][1] + (pts[4][1] - pts[2][1]) * t,
                 pts[3][0] + (pts[4][0] - pts[3][0]) * t * 0.6, pts[3][1] + (pts[4][1] - pts[3][1]) * t * 0.6,
                 2 * s, hammer(kSteelDark));
        }
        line(pts[1][0], pts[1][1], pts[3][0], pts[3][1], 2 * s, hammer(kSteelLight));
        disc(hx, hy, 7 * s, hammer(kSteelLight));
        disc(hx, hy, 3 * s, hammer(kSteelDark));
    }
    if (ba <= 0.01) return;
    // The grip, running down and back from the frame, with a rounded butt.
    const int wood = body(rgb(138, 74, 44)), wood_light = body(rgb(168, 98, 60)), wood_dark = body(rgb(96, 48, 28));
    quad(GX(-150), GY(20), GX(-96), GY(30), GX(-150), GY(178), GX(-214), GY(160), wood);
    disc(GX(-182), GY(170), 33 * s, wood);
    quad(GX(-140), GY(40), GX(-110), GY(46), GX(-160), GY(160), GX(-194), GY(150), wood_light);
    for (int k = 0; k < 4; ++k)
        line(GX(-176 + 10 * k), GY(84 + 20 * k), GX(-136 + 9 * k), GY(96 + 18 * k), 2 * s, wood_dark);
    // The trigger and its guard just under the frame.
    for (double r : {24.0, 22.0, 20.0}) ring(GX(-84), GY(52), r * s, body(kSteelDark));
    line(GX(-84), GY(30), GX(-92), GY(56), 6 * s, body(kSteelDark));
    // The frame: a top strap over the cylinder, the back block behind it, the barrel and
    // its rod in front, and the sight.
    rect(GX(-150), GY(-124), GX(66), GY(-100), body(kSteel));
    rect(GX(-150), GY(-124), GX(66), GY(-116), body(kSteelLight));
    quad(GX(-150), GY(-124), GX(-56), GY(-124), GX(-56), GY(36), GX(-150), GY(36), body(kSteel));
    rect(GX(-150), GY(28), GX(-56), GY(36), body(kSteelDark));
    disc(GX(-104), GY(-60), 9 * s, body(kSteelDark));
    rect(GX(56), GY(-112), GX(420), GY(-50), body(kSteel));
    rect(GX(56), GY(-112), GX(420), GY(-102), body(kSteelLight));
    rect(GX(56), GY(-44), GX(360), GY(-28), body(kSteelDark));
    tri(GX(392), GY(-112), GX(414), GY(-112), GX(404), GY(-132), body(kSteelDark));
    // The cylinder: a drum lit across its middle, its plates turning past the pointer.
    eng::draw_set_alpha(1);
    const int dark = body(kSteelDark), light = body(kSteelLight);
    eng::draw_rectangle_colour(GX(-58), GY(-118), GX(58), GY(0), dark, dark, light, light, false);
    eng::draw_rectangle_colour(GX(-58), GY(0), GX(58), GY(118), light, light, dark, dark, false);
    rect(GX(-58), GY(-118), GX(-52), GY(118), dark);
    rect(GX(52), GY(-118), GX(58), GY(118), dark);
    for (int k = 0; k < kDrumEntries; ++k) {
        const double off = std::fmod(bu_y + k * bu_h, kDrumEntries * bu_h) - 2 * bu_h;
        if (std::fabs(off) > 1.3 * bu_h) continue;
        const double ys = std::min(ms, (1.3 - std::fabs(off) / bu_h) * ms);
        if (ys <= 0.02) continue;
        const auto kk = static_cast<std::size_t>(k);
        const double y = m.room_y(py + off), h = 32 * ys * m.sys;
        const double x1 = GX(-48), x2 = GX(48);
        const double hl = clamp01(bu_alpha.num(kk));
        round_box(x1, y - h, x2, y + h, 8 * s, body(shape_kit::mix(kInk, kHighlight[k], hl)));
        round_box(x1, y - h, x2, y + h, 8 * s, body(lighten(kSteelLight, 0.4)), 0.6, true);
        mode_icon(k, x1 + 24 * s, y, 12 * s, body(hl > 0.5 ? kInk : kHighlight[k]), 1, ys / ms);
        eng::draw_set_colour(body(hl > 0.5 ? kInk : 0xFFFFFF));
        eng::draw_set_alpha(1);
        eng::draw_text_transformed(x1 + 62 * s, y, kLabels[k], 1.05 * s, 1.05 * ys * m.sys, 0);
    }
    // The pointer: a gold notch at the cylinder's left edge.
    const double ny = m.room_y(py);
    tri(GX(-72), ny - 12 * s, GX(-72), ny + 12 * s, GX(-58), ny, body(kGold));
}

void ui_start::draw_buttons(const DesignMap& m) {
    auto X = [&](double x) { return m.room_x(x); };
    auto Y = [&](double y) { return m.room_y(y); };
    const double a = clamp01(image_alpha);
    if (a <= 0.01) return;
    const double s = m.sxs;
    // Launch: a red plate with a fire arrow, breathing while it waits.
    {
        const double bs = btn_s.num(0), x = X(btn_x.num(0)), y = Y(btn_y.num(0));
        const double breathe = pp < kStartLaunch ? 1 + 0.04 * std::sin(atime * 0.5) : 1;
        const double r = 50 * bs * breathe * s;
        // A dark halo keeps it apart from a band of its own colour.
        disc(x, y + 3 * s, r + 9 * s, kInk, a * 0.55);
        eng::draw_set_alpha(a);
        eng::draw_circle_colour(x, y, r, lighten(kLaunch, 0.35), kLaunch, false);
        ring(x, y, r, 0xFFFFFF, a);
        ring(x, y, r - 6 * s, 0xFFFFFF, a * 0.4);
        tri(x - 14 * r / 50, y - 22 * r / 50, x - 14 * r / 50, y + 22 * r / 50, x + 24 * r / 50, y, 0xFFFFFF, a);
    }
    // Back: a grey plate with a return arrow, at the right once the difficulty page is up.
    {
        const double bs = btn_s.num(1), x = X(btn_x.num(1)), y = Y(btn_y.num(1)), r = 50 * bs * s;
        if (x - r < X(720)) {
            disc(x, y + 5 * s, r, kInk, a * 0.4);
            disc(x, y, r, rgb(96, 100, 120), a);
            ring(x, y, r, 0xFFFFFF, a);
            tri(x - 24 * r / 50, y, x + 6 * r / 50, y - 22 * r / 50, x + 6 * r / 50, y + 22 * r / 50, 0xFFFFFF, a);
            rect(x + 4 * r / 50, y - 7 * r / 50, x + 24 * r / 50, y + 7 * r / 50, 0xFFFFFF, a);
        }
    }
}

void ui_start::draw_hard_page(const DesignMap& m) {
    const double a = clamp01(uitime2) * clamp01(image_alpha);
    if (a <= 0.01) return;
    auto X = [&](double x) { return m.room_x(x); };
    auto Y = [&](double y) { return m.room_y(y); };
    const double s = m.sxs;
    const int d = static_cast<int>(std::clamp(hard, 1.0, 5.0));
    const double t = atime;
    // Gears along the foot, more and faster with the difficulty.
    const int gears = kGearsByHard[d - 1];
    for (int k = 0; k < gears; ++k) {
        const double gx = 360 + (k % 2 ? 1 : -1) * 52 * ((k + 1) / 2), dir = k % 2 ? -1 : 1;
        gear(X(gx), Y(1168 + (k % 2) * 10), 30 * s, 9, dir * t * (2 + 2 * d) + k * 17, darken(kHighlight[0], 0.6), a,
             darken(kHighlight[0], 0.2));
    }
    // The gauge at the left, filled to hard_v from its foot.
    round_box(X(140), Y(690), X(200), Y(1160), 14 * s, kInk, a * 0.85);
    rect(X(150), Y(700), X(190), Y(1150), rgb(48, 44, 60), a);
    const double fill_top = 1150 - 450 * std::clamp(hard_v, 0.0, 1.0);
    eng::draw_set_alpha(a);
    eng::draw_rectangle_colour(X(150), Y(fill_top), X(190), Y(1150), rgb(255, 200, 90), rgb(255, 200, 90), kLaunch,
                               kLaunch, false);
    for (int k = 1; k < 5; ++k) rect(X(144), Y(1150 - 90 * k), X(160), Y(1152 - 90 * k), 0xFFFFFF, a * 0.6);
    // The emblem on button 2, its name under it, the arrows pulsing on the two buttons.
    const double bs2 = btn_s.num(2), bs3 = btn_s.num(3);
    disc(X(360), Y(1010), 62 * bs2 * s, kInk, a * 0.55);
    ring(X(360), Y(1010), 62 * bs2 * s, 0xFFFFFF, a * 0.35);
    hard_emblem(d, X(360), Y(1020), t, a);
    const int name_c = d >= 4 ? rgb(255, 110, 120) : 0xFFFFFF;
    rim_text(X(360), Y(1102), kHardNames[d - 1], 1.8, 1.8, name_c, a);
    const double pulse = 0.5 + 0.5 * std::sin(t * 0.6);
    if (hard < 5) {
        const double ay = Y(968 - 5 * pulse);
        tri(X(342), ay + 8 * s, X(378), ay + 8 * s, X(360), ay - 10 * s, 0xFFFFFF, a * (0.6 + 0.4 * pulse));
    }
    if (hard > 1) {
        const double ay = Y(1195 + 6 * pulse);
        disc(X(360), Y(1195), 34 * bs3 * s, kInk, a * 0.55);
        tri(X(336), ay - 12 * s, X(384), ay - 12 * s, X(360), ay + 14 * s, kGold, a * (0.6 + 0.4 * pulse));
    }
    // The samsara dial: a glow, two clock hands and the saved level, hidden while the
    // chooser shows the level itself.
    const ui_rebirth* chooser = eng::first<ui_rebirth>();
    if (show_samsara == 1 && (!chooser || chooser->pp >= kRbConfirmed)) {
        const double bs = btn_s.num(4), x = X(360), y = Y(900), r = 46 * bs * s;
        glow(x, y, r * 1.5 * (1 + 0.1 * std::sin(t * 0.7)), rgb(150, 90, 255), a * 0.7);
        disc(x, y, r, rgb(40, 24, 70), a);
        ring(x, y, r, rgb(190, 150, 255), a);
        double hx = x + r * 0.8, hy = y, mx2 = x + r * 0.55, my2 = y;
        turn(x, y, t * 6, hx, hy);
        turn(x, y, t * 0.5 - 90, mx2, my2);
        line(x, y, hx, hy, 3 * s, rgb(190, 150, 255), a * 0.7);
        line(x, y, mx2, my2, 5 * s, rgb(190, 150, 255), a * 0.7);
        rim_text(x, y, RBLV, 0.8 * RBS * kDialText, 0.8 * RBS * kDialText, 0xFFFFFF, a);
    }
    // The modifier lines at the right: each turns in as it is shown and carries its stars.
    eng::draw_set_halign(eng::HAlign::left);
    for (std::size_t k = 0; k < kDrumEntries; ++k) {
        const double v = hard_vv.num(k);
        if (v >= 89) continue;
        const double shown = std::cos(std::clamp(v, 0.0, 90.0) * 0.0174533);
        const double la = a * clamp01(1 - std::max(v, 0.0) / 90);
        const double y = Y(620 + 76 * static_cast<double>(k));
        round_box(X(410), y - 30 * shown * s, X(712), y + 30 * shown * s, 12 * s, kInk, la * 0.6);
        rim_text(X(424), y - 10 * shown * s, hard_str.get(k).text(), 1.15, 1.15 * shown, 0xFFFFFF, la);
        const int stars = v < 0 ? static_cast<int>(std::ceil(-v / 20 - 1e-9)) : 0;
        for (int n = 0; n < stars; ++n)
            star(X(434 + 26 * n), y + 16 * shown * s, 10 * s, t * 6 + n * 30, kGold, la);
    }
    eng::draw_set_halign(eng::HAlign::centre);
}

void ui_start_flash::create() { depth = -11012; }

void ui_start_flash::step() {
    life += 1;
    if (life >= 24) eng::instance_destroy(*this);
}

void ui_start_flash::draw() {
    const double k = life / 24;
    const double rx = 60 + 420 * std::sqrt(k), ry = 40 + 260 * std::sqrt(k);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(0.9 * (1 - k));
    eng::draw_ellipse(x - rx, y - ry, x + rx, y + ry, false);
    eng::draw_set_alpha(1);
}

}  // namespace game
