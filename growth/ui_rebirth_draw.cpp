// The samsara chooser's look: a round plate rising over the mode select, a light fan on
// unfolding, the seven opponent entries on an arc with the sins' emblems, the two bonuses on
// top and the level between its arrows.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "core/easing.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/ui_rebirth.h"
#include "core/panel_kit.h"

namespace game {

namespace {

namespace pk = panel_kit;

// Radius of the entries' arc in design units, inside the plate's 345.
constexpr double kArc = 285;
constexpr int kPlate = 0x2A1A1E, kInk = 0xFFFFFF, kGrey = 0x808080, kDim = 0xB0B0B0;

double rad(double deg) { return deg * std::numbers::pi / 180; }
// Two parabolas that meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875.
double ease_in_out_quad(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }

// dir is 1 for right and -1 for left; the tip lies r from the middle and the back edge 0.6 r on
// the other side.
void arrow(const pk::Map& m, double x, double y, double dir, double s, int colour, double alpha) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    const double r = 34 * s;
    eng::draw_triangle(m.X(x + dir * r), m.Y(y), m.X(x - dir * r * 0.6), m.Y(y - r), m.X(x - dir * r * 0.6), m.Y(y + r),
                       false);
}

}  // namespace

void ui_rebirth::draw() {
    const pk::Map m = pk::map_now();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    // A negative main_ccr means no theme colour is set, and the fixed one is used.
    const int theme = main_ccr >= 0 ? static_cast<int>(main_ccr) : 0x7F6BFF;

    // The mode select dims behind the plate.
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.6 * a);
    eng::draw_rectangle(m.X(0), m.Y(-400), m.X(720), m.Y(1680), false);

    // The plate and its rim.
    eng::draw_set_circle_precision(64);
    eng::draw_set_colour(kPlate);
    eng::draw_set_alpha(0.92 * a);
    eng::draw_circle(m.X(360), m.Y(cy), 345 * m.d.sxs, false);
    eng::draw_set_colour(theme);
    eng::draw_set_alpha(0.8 * a);
    // Three outlines one unit apart make a rim thicker than a single line.
    for (int k = 0; k < 3; ++k) eng::draw_circle(m.X(360), m.Y(cy), (345 - k) * m.d.sxs, true);

    // The gear behind the entries.
    const int gear = sprite_of("spr_gear");
    if (gear >= 0) {
        // The turn takes the first 40 steps of the 100-step cycle, then t stays at 1 and the gear
        // rests 30 degrees on. When step resets gear_t and adds 30 to gear_a, the sum is the same
        // angle.
        const double t = std::min(1.0, gear_t / 40);
        const double turn = gear_a + ease_in_out_back(0, 30, t);
        eng::draw_sprite_ext(gear, 0, m.X(360), m.Y(cy), 7 * m.d.sxs, 7 * m.d.sys, turn, theme, 0.12 * a);
    }

    // The light fan sweeps round once while the plate unfolds.
    if (pp == kRbUnfold) {
        const double sweep = 360 * ease_in_out_quad(fan);
        eng::draw_set_colour(0xFFFFFF);
        // The fan grows anticlockwise from the top in wedges of 6 degrees, brighter towards its
        // leading edge. At fan = 0.25 the sweep is 45 degrees, so the last wedge is cut to run
        // from 42 to 45.
        for (double d = 0; d < sweep; d += 6) {
            eng::draw_set_alpha(0.35 * a * (d / std::max(sweep, 1.0)));
            const double a1 = rad(90 + d), a2 = rad(90 + std::min(d + 6, sweep));
            eng::draw_triangle(m.X(360), m.Y(cy), m.X(360 + 340 * std::cos(a1)), m.Y(cy - 340 * std::sin(a1)),
                               m.X(360 + 340 * std::cos(a2)), m.Y(cy - 340 * std::sin(a2)), false);
        }
    }
    // While rising, unfolding or fading out only the backdrop is drawn. Alpha is restored here
    // because this return skips the reset at the end.
    if (pp != kRbShown && pp != kRbConfirmed) {
        eng::draw_set_alpha(1);
        return;
    }

    // The seven entries on the arc; slot k holds entry 6 - k.
    const int emblem = sprite_of("spr_sin_icon");
    for (int k = 0; k < 7; ++k) {
        const int e = 6 - k;
        // Entry e fades in as reveal goes from e to e + 1. At 2.4, entries 0 and 1 are full, entry
        // 2 is at 0.4 and the rest are skipped; a falling reveal hides them in reverse order.
        const double show = std::clamp(reveal - e, 0.0, 1.0) * a;
        if (show <= 0) continue;
        const double ang = rad(slot_angle(k));
        const double bob = 4 * std::sin((atime + 9 * k) / 20);
        // The slots run from 150 to 390 degrees, leaving the top open for the bonuses. The shift
        // of 40 upwards makes room for the name and value under each emblem; slot 3, at 270
        // degrees, lands at cy + 245 before the bob.
        const double px = 360 + kArc * std::cos(ang), py = cy - kArc * std::sin(ang) - 40 + bob;
        eng::draw_set_colour(theme);
        eng::draw_set_alpha(0.25 * show);
        eng::draw_circle(m.X(px), m.Y(py), 34 * m.d.sxs, false);
        // The frame follows the entry, not the slot, so emblem and text stay paired.
        if (emblem >= 0) eng::draw_sprite_ext(emblem, e, m.X(px), m.Y(py), 0.8 * m.d.sxs, 0.8 * m.d.sys, 0, theme, show);
        const std::string name = text.get(static_cast<std::size_t>(e)).text();
        const std::string value = lv.get(static_cast<std::size_t>(e)).text();
        pk::text(m, px, py + 52, name, pk::fit_scale(name, 1.3, 130), kDim, show);
        pk::text(m, px, py + 84, value, pk::fit_scale(value, 1.7, 130), kInk, show);
    }

    // The two bonuses above the centre.
    const struct {
        int entry;
        // Entry 7 stands right of the centre and entry 8 left, so the right one appears first.
        double x;
    } bonus[] = {{7, 360 + 90}, {8, 360 - 90}};
    for (const auto& b : bonus) {
        const double show = std::clamp(reveal - b.entry, 0.0, 1.0) * a;
        if (show <= 0) continue;
        const std::string name = text.get(static_cast<std::size_t>(b.entry)).text();
        const std::string value = lv.get(static_cast<std::size_t>(b.entry)).text();
        pk::text(m, b.x, cy - 270 - 18, name, pk::fit_scale(name, 1.2, 150), kDim, show);
        pk::text(m, b.x, cy - 270 + 14, value, pk::fit_scale(value, 1.6, 160), theme, show);
    }

    // The level between its arrows, the difficulty above and the label below.
    const double show = std::clamp(reveal - 9, 0.0, 1.0) * a;
    if (show > 0) {
        // Heights are given for a panel centred at 640 and shifted by however far cy is from it.
        pk::text(m, 360, 510 + (cy - 640), hard_txt, 1.6, kInk, show);
        const std::string n = eng::num_to_text(level);
        eng::draw_set_font(fx_shadow_font());
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(theme);
        eng::draw_set_alpha(show);
        // A level of two or more digits is drawn smaller.
        const double ds = (n.size() > 1 ? 1.5 : 1.8) * m.d.sxs;
        eng::draw_text_transformed(m.X(360), m.Y(580 + (cy - 640)), n, ds, ds, 0);
        pk::text(m, 360, 670 + (cy - 640), "<轮回>", 1.5, theme, show);
        // Grey at level 0, where user_event ignores the press. The right arrow stays lit at the
        // limit because pressing it there still brings up a message.
        arrow(m, btn_x.num(1), btn_y.num(1), -1, btn_s.num(1), level <= 0 ? kGrey : kInk, show);
        arrow(m, btn_x.num(2), btn_y.num(2), 1, btn_s.num(2), kInk, show);
    }

    // The confirm button under the plate.
    const double cs = btn_s.num(0);
    eng::draw_set_colour(theme);
    eng::draw_set_alpha(0.9 * a);
    eng::draw_circle(m.X(btn_x.num(0)), m.Y(btn_y.num(0)), 70 * cs * m.d.sxs, false);
    eng::draw_set_colour(kInk);
    eng::draw_circle(m.X(btn_x.num(0)), m.Y(btn_y.num(0)), 70 * cs * m.d.sxs, true);
    pk::text(m, btn_x.num(0), btn_y.num(0), "确定", 1.6 * cs, kInk, a);
    eng::draw_set_alpha(1);
}

}  // namespace game
