// What the awakening screen draws: dim, frame, the set bonuses, the awakened look with its
// grade and title, effect, skill and imprint, the four point rings, the points, the level
// button and the information panel that slides up over them.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/motion.h"
#include "growth/draw_ui_star.h"
#include "growth/ui_awake.h"
#include "core/panel_kit.h"

namespace game {

namespace kit = panel_kit;

namespace {

using eng::kPi;
// Callers give text scales relative to this, so a markup scale of 0.6 draws the font at 1.2 before
// the screen scale is applied.
constexpr double kFull = 2.0;   // the layout's full size of the text font
constexpr int kInk = 0x201418;
const int kGold = eng::make_colour_rgb(255, 214, 90);

void colour(int c, double a) {
    // Colour and alpha are global drawing state, so each shape sets both before it draws. The
    // clamp keeps products of several fades within range.
    eng::draw_set_colour(c);
    eng::draw_set_alpha(std::clamp(a, 0.0, 1.0));
}

void disc(const kit::Map& m, double x, double y, double r, int c, double a, bool outline = false) {
    colour(c, a);
    // The radius uses the horizontal scale alone, so a disc stays round even where the two screen
    // scales differ.
    eng::draw_circle(m.X(x), m.Y(y), r * m.d.sxs, outline);
}

void line(const kit::Map& m, double x1, double y1, double x2, double y2, double w, int c, double a) {
    colour(c, a);
    eng::draw_line_width(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), w * m.d.sxs);
}

// Marked-up text at a scale of the layout's full size.
void markup(const kit::Map& m, double x, double y, const std::string& s, double scale, int base, double a,
            eng::HAlign h = eng::HAlign::centre, eng::VAlign v = eng::VAlign::top) {
    eng::draw_set_font(kit::font());
    eng::draw_set_halign(h);
    eng::draw_set_valign(v);
    draw_text_custom(m.X(x), m.Y(y), s, scale * kFull * m.d.sxs, a, base, 0);
    // Alignment is global too, and is put back to left and top so that the next text drawn does
    // not inherit it.
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

void heading(const kit::Map& m, double x, double y, const std::string& s, int c, double a) {
    kit::text(m, x, y, s, 1.5, c, a);
    // The rule runs 130 to each side of the centre, 20 below the middle of the heading.
    line(m, x - 130, y + 20, x + 130, y + 20, 2, c, 0.5 * a);
}

const char* grade_letter(double g) {
    static const char* letters[] = {"C", "B", "A", "S", "X"};
    // The clamp keeps the index inside the five letters: grade 7 shows as X and a negative grade
    // as C.
    return letters[static_cast<int>(std::clamp(g, 0.0, 4.0))];
}

}  // namespace

void ui_awake::draw() {
    // Before the first step there are no looks or texts to read yet.
    if (initial != 1) return;
    const kit::Map m = kit::map_now();
    const double a = image_alpha;
    const int tint = static_cast<int>(typecc);
    const eng::ViewRect v = eng::view_get();

    // The dim covers the whole view, the card and the theatre under it.
    colour(eng::c_black, 0.8 * std::max(bg_alpha * 0.75, a));
    // While the panel is hidden, a full bg_alpha gives 0.8 * 0.75 = 0.6. Once the panel is opaque
    // the dim reaches 0.8, and max() prevents a dip between the two.
    eng::draw_rectangle(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, false);
    // The dim is drawn before this test because it comes in ahead of the panel.
    if (!(a > 0)) return;

    // Frame.
    // The theatre's wallet counter stands above the frame.
    kit::box(m, 20, 76, 700, 1250, eng::merge_colour(tint, kInk, 0.88), 0.92 * a);
    kit::box(m, 20, 76, 700, 1250, tint, 0.7 * a, true);
    kit::box(m, 34, 88, 686, 330, eng::merge_colour(tint, kInk, 0.75), 0.7 * a);

    // The set bonuses, each label over its line; a wrapped line pushes the next one down.
    heading(m, 360, 110, "套 装 强 化", tint, a);
    const char* labels[] = {"-头部效果-", "-衣服效果-", "-套装效果-"};
    double y = 144;
    for (int k = 0; k < 3; ++k) {
        const std::string line_text = ak_str.get(3 + k).text();
        kit::text(m, 360, y, labels[k], 1.1, eng::merge_colour(tint, eng::c_white, 0.4), 0.8 * a);
        markup(m, 360, y + 13, line_text, 0.7, eng::c_white, a);
        // A single line advances y by 57 and a text with one "#" by 82. Three single lines go from
        // 144 to 315, still inside the box that ends at 330.
        y += 32 + 25 * (1 + std::count(line_text.begin(), line_text.end(), '#'));
    }

    // Left: the awakened look, breathing, with its number, grade and title.
    const double lx = 150, neck = 552;
    kit::box(m, 34, 340, 266, 798, eng::merge_colour(tint, kInk, 0.75), 0.6 * a);
    for (int r = 0; r < 3; ++r) disc(m, lx, 600, 70 + 28 * r, tint, (0.10 - 0.03 * r) * a);
    // One breath takes about 126 steps, and the body stretches sideways by up to 3 percent. The
    // head bobs by 3 units with its phase shifted by one radian, so the two do not move in
    // lockstep.
    const double breath = std::sin(atime / 20);
    // A look of -1 means there is no sprite, and it is skipped. The body comes first so that the
    // head lies over it at the neck.
    if (sprb >= 0)
        eng::draw_sprite_ext(static_cast<int>(sprb), 0, m.X(lx), m.Y(neck), (1 + 0.03 * breath) * m.d.sxs, m.d.sys, 0,
                             eng::c_white, a);
    if (sprh >= 0)
        eng::draw_sprite_ext(static_cast<int>(sprh), 0, m.X(lx), m.Y(neck + 3 * std::sin(atime / 20 + 1)), m.d.sxs,
                             m.d.sys, 0, eng::c_white, a);
    kit::text(m, lx + 30, 368, ak_str.get(1).text(), 1.3, eng::c_white, a);
    const double g = ak_str.get(2).num();
    // Uses the same colour index as the panel tint, but without the lightening towards white.
    const int gc = s_get_color(g + 1);
    disc(m, 68, 380, 26, kInk, a);
    disc(m, 68, 380, 26, gc, a, true);
    disc(m, 68, 380, 22, gc, a, true);
    kit::text(m, 68, 380, grade_letter(g), 2.0, gc, a);
    kit::box(m, 50, 738, 250, 784, eng::merge_colour(gc, kInk, 0.6), a);
    kit::box(m, 50, 738, 250, 784, gc, a, true);
    const std::string title = ak_str.get(0).text();
    // The title shrinks below 1.6 when needed to fit 190, which leaves a small margin in the plate
    // of 200.
    kit::text(m, lx, 761, title, kit::fit_scale(title, 1.6, 190), eng::c_white, a);

    // Right: the effect and the skill.
    const double rx = 480;
    kit::box(m, 280, 340, 686, 798, eng::merge_colour(tint, kInk, 0.75), 0.6 * a);
    heading(m, rx, 366, "觉 醒 特 效", tint, a);
    markup(m, rx, 392, ak_str.get(6).text(), 0.6, eng::merge_colour(tint, eng::c_white, 0.5), a);
    markup(m, 296, 440, ak_str.get(7).text(), 0.55, eng::c_white, a, eng::HAlign::left);
    heading(m, rx, 576, "觉 醒 技 能", tint, a);
    markup(m, rx, 602, ak_str.get(8).text(), 0.6, eng::merge_colour(tint, eng::c_white, 0.5), a);
    const double o = type;
    const double skill_s = (o == 1 || o == 4 || o == 16 || o == 29 || o == 30 || o == 33) ? 0.5 : 0.6;
    if (!ak_str_ex.empty()) {
        // Each half shows while its wave is above 2/3. Midway between them both waves are about
        // 0.71, which gives each an alpha of about 0.12 and makes a short cross-fade. With skill_t
        // rising 0.01 a step, the halves swap about every 314 steps.
        const double a1 = std::clamp(3 * std::fabs(std::cos(skill_t / 2)) - 2, 0.0, 1.0);
        const double a2 = std::clamp(3 * std::fabs(std::sin(skill_t / 2)) - 2, 0.0, 1.0);
        if (a1 > 0) markup(m, 296, 650, ak_str.get(9).text(), skill_s, eng::c_white, a1 * a, eng::HAlign::left);
        if (a2 > 0) markup(m, 296, 650, ak_str_ex, skill_s, eng::c_white, a2 * a, eng::HAlign::left);
    } else {
        markup(m, 296, 650, ak_str.get(9).text(), skill_s, eng::c_white, a, eng::HAlign::left);
    }

    // The imprint.
    heading(m, 360, 814, "觉 醒 刻 印", tint, a);
    markup(m, 360, 836, ak_str.get(10).text(), 0.6, eng::c_white, a);

    // The four point rings: ten marks each, the marks past ten glow.
    const char* captions[] = {"头部", "衣服", "觉醒", "刻印"};
    // As ani goes from 0 to 1, the marks close in from twice the radius, 132, to 66.
    const double shrink = 1 + (1 - ani);
    for (int k = 0; k < 4; ++k) {
        // Button 0 closes the screen, so field k belongs to button k + 1.
        const auto b = static_cast<std::size_t>(k + 1);
        const double bx = btn_x.num(b), by = btn_y.num(b), s = btn_s.num(b);
        const double p = awake_alv.num(static_cast<std::size_t>(k));
        disc(m, bx, by, 52 * s, eng::merge_colour(tint, kInk, 0.7), a);
        disc(m, bx, by, 52 * s, tint, 0.8 * a, true);
        kit::text(m, bx, by - 14, captions[k], 1.2 * s, eng::c_white, a);
        kit::text(m, bx, by + 16, eng::num_to_text(p), 1.5 * s, kGold, a);
        for (int j = 0; j < 10; ++j) {
            // The marks are 36 degrees apart, starting at the top and running clockwise, because
            // the sine is subtracted from y.
            const double ang = (90 - 36 * j) * kPi / 180, rr = 66 * shrink * s;
            const double sx = bx + std::cos(ang) * rr, sy = by - std::sin(ang) * rr;
            // With 13 points, marks 0 to 2 glow and the other seven are plainly lit. From 20
            // points on the whole ring glows, and only the number shows further growth.
            if (p > 10 && j < p - 10) {
                disc(m, sx, sy, 13, kGold, 0.25 * a * (0.7 + 0.3 * std::sin(atime / 8 + j)));
                kit::solid_star(m, sx, sy, 11, 0, kGold, a);
            } else if (j < p) {
                kit::solid_star(m, sx, sy, 8, 0, eng::merge_colour(kGold, tint, 0.3), a);
            } else {
                kit::solid_star(m, sx, sy, 7, 0, eng::merge_colour(tint, kInk, 0.5), 0.8 * a);
            }
        }
    }

    // Points available over the level, a star pulsing with the share still to place.
    const double lv = awake_clv, share = lv > 0 ? std::clamp(ak_p / lv, 0.0, 1.0) : 0;
    kit::solid_star(m, 360, 1100, 44 + 8 * share * std::sin(atime / 6), 0, eng::merge_colour(tint, kGold, 0.5),
                    (0.3 + 0.5 * share) * a);
    kit::text(m, 360, 1078, eng::num_to_text(ak_p), 1.8, eng::c_white, a);
    line(m, 325, 1100, 395, 1100, 2, eng::c_white, a);
    kit::text(m, 360, 1122, eng::num_to_text(lv), 1.4, eng::c_white, 0.9 * a);

    // The buttons slide in from their sides.
    auto slide = [&](int b) { return btn_x.num(static_cast<std::size_t>(b)) + (btn_x.num(static_cast<std::size_t>(b)) < 360 ? -1 : 1) * 200 * (1 - ani); };
    auto round_button = [&](int b, const std::string& caption, int c) {
        const double bx = slide(b), by = btn_y.num(static_cast<std::size_t>(b)), s = btn_s.num(static_cast<std::size_t>(b));
        disc(m, bx, by, 46 * s, eng::merge_colour(c, kInk, 0.55), a);
        disc(m, bx, by, 46 * s, c, a, true);
        kit::text(m, bx, by, caption, 1.2 * s, eng::c_white, a, kit::Align::centre, 18);
    };
    const double up = slide(5);
    round_button(5, "升级", kGold);
    const std::string price = "X" + eng::num_to_text(lv_cost);
    kit::solid_star(m, up + 62, 1084, 11, atime / 20, kGold, a);
    // The price has to end before x 680. With the button settled at 540 that leaves 66, and a
    // longer number is drawn smaller.
    kit::text(m, up + 74, 1084, price, kit::fit_scale(price, 1.2, 680 - up - 74), kGold, a, kit::Align::left);
    // The 30 is the same base cap that buy_level() checks, so the two must change together.
    kit::text(m, up + 56, 1116, "上限:" + eng::num_to_text(awake_lv + 30), 1.1, eng::c_white, 0.85 * a, kit::Align::left);
    round_button(6, "重置", tint);
    round_button(0, "关闭", tint);

    // The information panel slides up over the rest, leaving the bottom buttons free.
    const double sm = show_more_time;
    // The slide eases towards 0 without quite landing on it, so a small threshold ends the drawing
    // of the closed panel.
    if (sm > 0.01) {
        // Fully open, the panel spans y 400 to 1162. At a slide of 0 its top is at 1280.
        const double top = 1280 - 880 * sm;
        kit::box(m, 30, top, 690, top + 762, eng::merge_colour(tint, kInk, 0.9), a);
        kit::box(m, 30, top, 690, top + 762, tint, a, true);
        kit::text(m, 360, top + 36, "觉 醒 条 件", 1.5, tint, a);
        markup(m, 360, top + 64, ak_str.get(11).text(), 0.7, eng::c_white, a);
        line(m, 80, top + 200, 640, top + 200, 2, tint, 0.6 * a);
        markup(m, 360, top + 226, ak_str.get(12).text(), more_s, eng::merge_colour(tint, eng::c_white, 0.6), a);
    }
    // Drawn after the panel so that it stays on top: while the panel is open, this is the one
    // button user_event() accepts.
    round_button(7, show_more == 1 ? "关闭\n信息" : "更多\n信息", tint);

    draw_ui_star();
    // Leaves full alpha behind for whatever is drawn next.
    eng::draw_set_alpha(1);
}

}  // namespace game
