// The weapon-evolution screen's look: a dark plate tinted in the evolution colour, the
// evolved name between two fish, the evolved picture over turning glows, the typed summary,
// the difficulty and price lines, the material slots and the round buttons.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/art.h"
#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/ui_evo.h"
#include "core/panel_kit.h"

namespace game {

namespace {

namespace pk = panel_kit;

using eng::rgb;
// The darker or tinted colours go through rgb(), while the plain hex literals below are greys with
// three equal channels, so they read the same in either channel order.
constexpr int kEvo = rgb(106, 206, 255);
constexpr int kInk = 0xFFFFFF, kDim = 0xB8B8B8, kGrey = rgb(128, 128, 128), kPlate = rgb(16, 24, 40);

double rad(double d) { return d * std::numbers::pi / 180; }

// A small fish facing `dir` (1 right, -1 left).
void fish(const pk::Map& m, double x, double y, double dir, double alpha) {
    // The tail's tip lies 22 behind the middle, inside the body's half-length of 26, so the two
    // shapes overlap without a gap. At x = 130 facing right, the tail runs from 108 back to 84 and
    // the eye sits at 142, in the plate colour so that it looks like a hole.
    eng::draw_set_colour(kEvo);
    eng::draw_set_alpha(alpha);
    // Radii don't pass through m.X or m.Y, so they need the horizontal scale applied by hand.
    const double s = m.d.sxs;
    eng::draw_ellipse(m.X(x - 26), m.Y(y - 13), m.X(x + 26), m.Y(y + 13), false);
    eng::draw_triangle(m.X(x - dir * 22), m.Y(y), m.X(x - dir * 46), m.Y(y - 16), m.X(x - dir * 46), m.Y(y + 16), false);
    eng::draw_set_colour(kPlate);
    eng::draw_circle(m.X(x + dir * 12), m.Y(y - 3), 4 * s, false);
}

// A round button with its caption.
void round_button(const pk::Map& m, double x, double y, double r, const std::string& caption, int fill, double s,
                  double alpha) {
    // Here r is the radius in design units and s the current button scale. The caption gets a
    // width limit of 1.7 r, less than the diameter: 136 of 160 for r = 80.
    eng::draw_set_circle_precision(48);
    eng::draw_set_colour(fill);
    eng::draw_set_alpha(0.9 * alpha);
    eng::draw_circle(m.X(x), m.Y(y), r * s * m.d.sxs, false);
    eng::draw_set_colour(kInk);
    eng::draw_set_alpha(alpha);
    eng::draw_circle(m.X(x), m.Y(y), r * s * m.d.sxs, true);
    pk::text(m, x, y, caption, pk::fit_scale(caption, 1.3 * s, 1.7 * r), kInk, alpha);
}

}  // namespace

// Draws back to front and only reads the fields. Colour, alpha and blend mode are shared drawing
// state, so each part sets what it needs before drawing.
void ui_evo::draw() {
    const pk::Map m = pk::map_now();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const double t = atime;

    // The duel dims under a plate in the evolution colour.
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.55 * a);
    // The dimming reaches from -400 to 1680, well past the plate's 40 to 1180, to darken what lies
    // above and below it too.
    eng::draw_rectangle(m.X(0), m.Y(-400), m.X(720), m.Y(1680), false);
    pk::box(m, 30, 40, 690, 1180, kPlate, 0.94 * a);
    pk::box(m, 30, 40, 690, 1180, kEvo, 0.8 * a, true);

    // Title and name.
    pk::text(m, 360, 95, "武器进化", 2.0, kEvo, a);
    // The name and the fish swing in opposite directions: at bob = 5 the name stands at 180 and
    // the fish at 170.
    const double bob = 5 * std::sin(t / 25);
    // A limit of 360 keeps the centred name between 180 and 540, clear of the fish noses at 156
    // and 564.
    const double name_s = pk::fit_scale(gun_name, 2.4, 360);
    pk::text(m, 360, 175 + bob, gun_name, name_s, kInk, a);
    fish(m, 130, 175 - bob, 1, a);
    fish(m, 590, 175 - bob, -1, a);

    // The picture over three turning glows.
    const double py = 335;
    // Additive blending makes overlapping glows brighten each other. It must be switched back
    // after the loop, or the picture and all the text would be added to the background as well.
    eng::gpu_set_blendmode(eng::BlendMode::add);
    const int glows[3] = {kEvo, rgb(146, 2, 255), rgb(255, 255, 160)};
    for (int k = 0; k < 3; ++k) {
        // The layers turn at 0.6, 1.1 and 1.6 degrees per unit of atime, the middle one backwards,
        // and their radii of 150, 175 and 200 breathe by 6 percent at different rates.
        const double turn = t * (0.6 + 0.5 * k) * (k == 1 ? -1 : 1);
        const double r = (150 + 25 * k) * (1 + 0.06 * std::sin(t / (18 + 7 * k)));
        eng::draw_set_colour(glows[k]);
        eng::draw_set_alpha(0.12 * a);
        for (int p = 0; p < 5; ++p) {
            // Five wedges of 30 degrees stand 72 apart, leaving gaps of 42. The factor 0.7
            // flattens them, and the minus turns upward angles into smaller y values.
            const double a1 = rad(turn + p * 72), a2 = rad(turn + p * 72 + 30);
            eng::draw_triangle(m.X(360), m.Y(py), m.X(360 + r * std::cos(a1)), m.Y(py - r * std::sin(a1) * 0.7),
                               m.X(360 + r * std::cos(a2)), m.Y(py - r * std::sin(a2) * 0.7), false);
        }
    }
    eng::gpu_set_blendmode(eng::BlendMode::normal);
    // Treasure ids start at 1 and sprite frames at 0, hence the minus one. If the sprite needed
    // for either kind is missing, the glows stay empty.
    if (evo_is_item_id > 0) {
        const int item = sprite_of("spr_item");
        if (item >= 0)
            eng::draw_sprite_ext(item, evo_is_item_id - 1, m.X(360), m.Y(py), 2 * m.d.sxs, 2 * m.d.sys, 0, kInk, a);
    } else if (spr_gun >= 0) {
        const int spr = static_cast<int>(spr_gun);
        // A side of zero counts as scale 1 instead of dividing by zero, and the leading 1.0 in the
        // minimum stops small pictures from growing. A picture 1000 high and 100 wide gets 0.5.
        const double w = eng::sprite_get_width(spr), h = eng::sprite_get_height(spr);
        // Turned to lie with the muzzle right; before the turn at most 500 high and 200 wide.
        const double fit = std::min({1.0, h > 0 ? 500 / h : 1.0, w > 0 ? 200 / w : 1.0});
        // Distance from the picture's middle to its origin along the height, which lies
        // horizontally after the turn. With h = 400 and an origin at 300, ox is 100, so the origin
        // is drawn at 260 and the middle lands on 360.
        const double ox = eng::sprite_get_yoffset(spr) - h / 2;
        eng::draw_sprite_ext(spr, 0, m.X(360 - ox * fit), m.Y(py), fit * m.d.sxs, fit * m.d.sys, 270, kInk, a);
    }

    // Summary, difficulty and price.
    pk::text(m, 360, 505, gun_info_r, pk::fit_scale(gun_info, 1.5, 620), kInk, a);
    const std::string hard = eng::num_to_text(evo_hard);
    pk::text(m, 350, 560, "进化难度:", 1.4, kDim, a, pk::Align::right);
    pk::text(m, 356, 560, hard, 1.6, s_get_color(evo_hard), a, pk::Align::left);
    const int star = sprite_of("spr_star");
    if (star >= 0) eng::draw_sprite_ext(star, 0, m.X(320), m.Y(612), 0.55 * m.d.sxs, 0.55 * m.d.sys, 0, kInk, a);
    pk::text(m, 350, 612, evo_cost_str, 1.6, rgb(255, 230, 90), a, pk::Align::left);

    // The material slots.
    const int n = static_cast<int>(evo_item_max);
    const int item = sprite_of("spr_item");
    for (int k = 0; k < n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        const double sx = slot_x(k, n), sy = slot_y(k, n);
        const bool have = evo_item_have.num(u) == 1;
        // Materials begin at index 3 of the recipe and at kFirstMaterial among the buttons, but at
        // 0 in the per-slot arrays. Slot 2 thus uses recipe entry 5 and button 7.
        const double id = evo_item.num(static_cast<std::size_t>(3 + k));
        const double s = btn_s.num(static_cast<std::size_t>(kFirstMaterial + k));
        const double half = 48 * s;
        if (have) {
            pk::box(m, sx - half, sy - half, sx + half, sy + half, static_cast<int>(evo_item_cc.num(u)), 0.35 * a);
            pk::box(m, sx - half, sy - half, sx + half, sy + half, static_cast<int>(evo_item_cc.num(u)), a, true);
        } else {
            // A missing material's frame pulses between 0.3 and 0.8 opacity.
            const double blink = 0.5 + 0.5 * std::sin(t / 8);
            pk::box(m, sx - half, sy - half, sx + half, sy + half, kGrey, (0.3 + 0.5 * blink) * a, true);
        }
        if (item >= 0)
            eng::draw_sprite_ext(item, id - 1, m.X(sx), m.Y(sy + 4), 0.75 * s * m.d.sxs, 0.75 * s * m.d.sys, 0,
                                 have ? kInk : kGrey, have ? a : 0.6 * a);
        if (have) {
            eng::draw_set_colour(rgb(60, 220, 90));
            eng::draw_set_alpha(a);
            eng::draw_line_width(m.X(sx + 20), m.Y(sy - 30), m.X(sx + 28), m.Y(sy - 21), 5 * m.d.sxs);
            eng::draw_line_width(m.X(sx + 28), m.Y(sy - 21), m.X(sx + 42), m.Y(sy - 40), 5 * m.d.sxs);
        }
        const double rank = evo_item_rank.num(u);
        eng::draw_set_colour(s_get_color(rank));
        eng::draw_set_alpha(a);
        eng::draw_circle(m.X(sx + 38), m.Y(sy + 38), 13 * m.d.sxs, false);
        pk::text(m, sx + 38, sy + 38, eng::num_to_text(rank), 0.9, kPlate, a);
        const std::string shown = evo_item_name_show.get(u).text();
        // A broken name is lifted 26 instead of 14 above the frame to make room for its second
        // line.
        const bool two = shown.find('\n') != std::string::npos;
        pk::text(m, sx, sy - half - (two ? 26 : 14), shown, 0.95, have ? kInk : kDim, a, pk::Align::centre, 22);
    }

    // The controls.
    auto bs = [&](int k) { return btn_s.num(static_cast<std::size_t>(k)); };
    const bool pressed = btnid == 2;
    // The condition groups as (pressed or evolved): either gives a quick 5 percent pulse,
    // otherwise a slow 3 percent one. It scales only the drawing; btn_s is left alone.
    const double pulse = 1 + (pressed || can_evo == 1 ? 0.05 * std::sin(t / 3) : 0.03 * std::sin(t / 15));
    round_button(m, btn_x.num(2), btn_y.num(2), 80, can_evo == 1 ? "已进化" : "进化",
                 can_evo == 1 ? kGrey : rgb(36, 118, 168), bs(2) * pulse, a);
    round_button(m, btn_x.num(1), btn_y.num(1), 58, "武器详情", rgb(60, 90, 140), bs(1), a);
    round_button(m, btn_x.num(4), btn_y.num(4), 58, "选择武器", rgb(60, 90, 140), bs(4), a);
    round_button(m, btn_x.num(0), btn_y.num(0), 46, "关闭", rgb(150, 60, 60), bs(0), a);
    // Zero points still show the button; only a negative count hides it.
    if (EXEVO >= 0) {
        round_button(m, btn_x.num(3), btn_y.num(3), 46, "强制进化", rgb(146, 2, 255), bs(3), a);
        pk::text(m, btn_x.num(3) - 56, btn_y.num(3) - 16, "进化点数:" + eng::num_to_text(EXEVO), 1.1, kEvo, a,
                 pk::Align::right);
        pk::text(m, btn_x.num(3) - 56, btn_y.num(3) + 16, "上限:" + eng::num_to_text(exevo_max), 1.1, kDim, a,
                 pk::Align::right);
    }
    eng::draw_set_alpha(1);
}

}  // namespace game
