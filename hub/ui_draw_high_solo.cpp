/*
 * Draws the encyclopedia's scene page as a stack of layers and moves the clocks that animate it.
 * `draw` finds `sys_dic`, advances its clocks once, then paints from the scenery up to the
 * buttons, so the call order decides what covers what. The clocks are the shared state: `atime7`
 * drives the title, `atime8` the scene details, `atime9` the lord card, and `atime6` the gears and
 * difficulty marks. They step per draw call, not by elapsed time, so a second call in a frame
 * would double the speed. Positions are in a layout 720 units wide, which `kit::Map` converts for
 * the screen.
 */
#include "hub/ui_draw_high_solo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "hub/hero_backdrop.h"
#include "core/panel_kit.h"
#include "core/readable.h"
#include "hub/sys_dic.h"
#include "run/map_entry.h"

namespace game {

namespace kit = panel_kit;

namespace {

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
// `kCardY` is the cards' centre, not their top edge; the width and height are those at scale 1.
constexpr double kCardY = 470, kCardW = 150, kCardH = 200;

// An entry that is not a string reads as empty, which `lord_card` takes as a row without a
// dividing line.
std::string skill(const sys_dic& d, int k) {
    const eng::Value& v = d.skill_str.get(static_cast<std::size_t>(k));
    return v.is_string() ? v.str() : std::string();
}

// Progress of `v` through a span, held to 0-1: 0.3 in the span 0.2 to 0.45 gives 0.4. The two ends
// must differ, since their difference is the divisor.
double ramp(double v, double from, double to) { return std::clamp((v - from) / (to - from), 0.0, 1.0); }


void rect(const kit::Map& m, double x1, double y1, double x2, double y2, int c, double a) {
    // Written as a negated test so that a NaN opacity is turned away along with zero and negative
    // ones.
    if (!(a > 0)) return;
    eng::draw_set_colour(c);
    eng::draw_set_alpha(std::min(a, 1.0));
    eng::draw_rectangle(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), false);
    eng::draw_set_alpha(1);
}

void line(const kit::Map& m, double x1, double y1, double x2, double y2, double w, int c, double a) {
    if (!(a > 0)) return;
    eng::draw_set_alpha(std::min(a, 1.0));
    // The thickness follows the horizontal scale alone, whichever way the line runs.
    eng::draw_line_width_colour(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), w * m.d.sxs, c, c);
    eng::draw_set_alpha(1);
}

// A name with no sprite gives a negative index and draws nothing.
void sprite(const kit::Map& m, const char* name, double frame, double x, double y, double s, double rot, int c, double a) {
    const int spr = sprite_of(name);
    if (spr < 0 || !(a > 0)) return;
    eng::draw_sprite_ext(spr, frame, m.X(x), m.Y(y), s * m.d.sxs, s * m.d.sys, rot, c, std::min(a, 1.0));
}

// Text with a ring of a colour around it.
void outlined(const kit::Map& m, double x, double y, const std::string& s, double scale, int c, int ring, double a) {
    // Four copies, each shifted 2 units, make the ring. The text itself must come last to lie over
    // them.
    for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) kit::text(m, x + dx, y + dy, s, scale, ring, a);
    kit::text(m, x, y, s, scale, c, a);
}

// Draws marked-up text centred on x with y as its top edge. Just the horizontal alignment is put
// back afterwards; the font and the top alignment stay set.
void markup(const kit::Map& m, double x, double y, const std::string& s, double scale, double a, double sep = 30) {
    eng::draw_set_font(kit::font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::top);
    draw_text_custom(m.X(x), m.Y(y), s, scale * m.d.sxs, a, kWhite, sep);
    eng::draw_set_halign(eng::HAlign::left);
}

// ---- the clocks -----------------------------------------------------------------------------

void advance(sys_dic& d) {
    // At 0.02 a draw, a full flash is gone after about 50 draws.
    if (d.flash_alpha > 0) d.flash_alpha -= 0.02;
    d.atime7 += 0.02;
    // Opening runs at a steady pace to 2, about 100 draws, because the cards time their stages by
    // this clock. Closing drops a tenth of what is left each draw (2, 1.8, 1.62), so the stages
    // run back quickly at first.
    if (d.show_map_detail == 1) d.atime8 = std::min(2.0, d.atime8 + 0.02);
    else d.atime8 += (0 - d.atime8) / 10;
    // The reverse of the clock above: it eases in towards 1 and leaves in steady steps of 0.1,
    // stopping exactly at 0.
    if (d.show_boss_detail == 1) d.atime9 += (1 - d.atime9) / 10;
    else d.atime9 = std::max(0.0, d.atime9 - 0.1);
    if (d.atime6 > 0) d.atime6 -= 0.01;
    // The absolute sine makes the turning swell and pause without running backwards, by at most 2
    // a draw.
    if (d.atime6 > 0 && d.hard >= 2) d.gear_angle += 2 * std::fabs(std::sin(d.atime));
}

// ---- the layers -----------------------------------------------------------------------------

// The ground and its props once more, over the lord model; the backdrop's own copy lies under it.
void scenery(const sys_dic& d) {
    // The offset moves from -300 at opacity 0 to -1300 at opacity 1.
    draw_hero_fg(d.map_type, -300 - 1000 * d.image_alpha, std::clamp(d.image_alpha, 0.0, 1.0), d.atime);
}

// The map's scene treasure, as the stairs show it, fitted into a circle of radius r.
void scene_treasure(const kit::Map& m, int map, double x, double y, double r, double a) {
    struct Look {
        const char* sprite;
        double frame;
        int colour;
    };
    // Indexed by map number, so the order of the rows matters. The element frames are not in
    // sequence.
    static constexpr Look kLooks[11] = {
        {"spr_p_1", 0, kWhite},        {"bbg_part_1_8", 0, kWhite},
        {"bbg_2_3", 0, kWhite},        {"spr_ef_snow1", 0, kWhite},
        {"bbs_4_fireball", 0, kWhite}, {"bbs_5_body", 0, kWhite},
        {"spr_element", 3, eng::make_colour_rgb(235, 235, 2)},  {"spr_element", 0, eng::make_colour_rgb(255, 95, 90)},
        {"spr_element", 2, eng::make_colour_rgb(21, 205, 81)},  {"spr_element", 1, eng::make_colour_rgb(51, 167, 247)},
        {"bbg_10_8", 0, kWhite},
    };
    // Map numbers outside 0-10 take the nearest end row.
    const Look& look = kLooks[std::clamp(map, 0, 10)];
    const int spr = sprite_of(look.sprite);
    const eng::Sprite* info = spr >= 0 ? eng::sprites().peek(spr) : nullptr;
    if (!info || !(a > 0)) return;
    // The floor of 1 keeps the division below valid for a sprite of no size.
    const double side = std::max(1, std::max(info->info.width, info->info.height));
    // Scales the longer side to 1.7 radii, but by no more than 1.2. With r = 52 the target is
    // 88.4: a side of 200 gets 0.442, while a side of 50 would need 1.768 and is held at 1.2.
    const double s = std::min(1.2, 1.7 * r / side);
    // Drawn about its middle, whatever the sprite's own origin.
    const double cx = x + (info->info.xorigin - info->info.width / 2.0) * s;
    // With the origin at the top, a height of 100 and scale 0.5, this draws from y - 25, which
    // puts the middle on y.
    const double cy = y + (info->info.yorigin - info->info.height / 2.0) * s;
    eng::draw_sprite_ext(spr, look.frame, m.X(cx), m.Y(cy), s * m.d.sxs, s * m.d.sys, 0, look.colour, std::min(a, 1.0));
}

// A padlock: a shackle ring over a rounded body with a keyhole.
void lock_icon(const kit::Map& m, double x, double y, double a) {
    if (!(a > 0)) return;
    eng::draw_set_alpha(a);
    eng::draw_set_colour(kWhite);
    // Eight outlines one unit apart build the thick shackle. The body is drawn afterwards and
    // hides the ring's lower part.
    for (double r = 18; r <= 25; r += 1) eng::draw_circle(m.X(x), m.Y(y - 12), r * m.d.sxs, true);
    kit::box(m, x - 34, y - 8, x + 34, y + 42, kWhite, a);
    eng::draw_set_colour(0x202020);
    // Colour and opacity are set again so that the keyhole does not depend on what `kit::box`
    // leaves behind.
    eng::draw_set_alpha(a);
    eng::draw_circle(m.X(x), m.Y(y + 10), 7 * m.d.sxs, false);
    eng::draw_rectangle(m.X(x - 3), m.Y(y + 12), m.X(x + 3), m.Y(y + 30), false);
    eng::draw_set_alpha(1);
}

// With `map_lock` above 0 the map's name sweeps in; otherwise a padlock banner takes its place.
void title(const kit::Map& m, sys_dic& d, double pa) {
    const double t7 = d.atime7;
    if (d.map_lock > 0) {
        // Whichever panel is further open sets the darkness; the clamp is needed because `atime8`
        // runs to 2. At 0.2 the lower shade below is fully clear, at 0.6 it has opacity 0.3, and
        // at 1 it has 0.6.
        const double band = std::clamp(std::max(d.atime8, d.atime9), 0.2, 1.0);
        rect(m, 0, 110, 720, 290, 0x101010, band * 0.8 * pa);
        // The rest of the upper page darkens while a panel is open, so its words read.
        rect(m, 0, 290, 720, 900, 0x101010, (band - 0.2) / 0.8 * 0.6 * pa);
        const double a = std::clamp(t7, 0.0, 1.0) * pa;
        // The name slides in from the right during the first half unit of the clock, then the
        // position is fixed so the easing is not run past its end.
        const double x = t7 >= 0.5 ? 360 : ease_in_out_back(1080, 360, t7 / 0.5);
        kit::text(m, x + 3, 204, d.map_name, 1.7 * 1.6, 0x202020, a * 0.6);
        outlined(m, x, 200, d.map_name, 1.7 * 1.6, kWhite, 0xA0A0A0, a);
        const double orn = ramp(t7, 0.2, 0.45) * pa;
        for (double oy : {135.0, 265.0}) {
            line(m, 200, oy, 520, oy, 2, kWhite, orn * 0.8);
            sprite(m, "s_star", 0, 360, oy, 0.35, 0, kYellow, orn);
        }
        // Two pairs of lines sweep across, one from each side.
        const double w = 720;
        // `h1` is the head of the first pair. It enters the page at t7 = 1/3, leaves at 2/3, and
        // stops being drawn at 1. `h2` is slower, entering at 0.5 and ending at 1.5.
        const double h1 = -w + 3 * w * t7, h2 = -w + 2 * w * t7;
        if (h1 < 2 * w) {
            line(m, h1 - 300, 125, h1, 125, 3, kWhite, pa);
            line(m, w - h1, 275, w - h1 + 300, 275, 3, kWhite, pa);
            // Sparks appear only while the heads are on the page, although the lines are drawn
            // further out so their tails can leave.
            if (h1 > 0 && h1 < w) {
                q_ppc(parts()._p_reset, m.X(h1), m.Y(125), parts()._p_ui_hit_star, 1);
                q_ppc(parts()._p_reset, m.X(w - h1), m.Y(275), parts()._p_ui_hit_star, 1);
            }
        }
        if (h2 < 2 * w) {
            line(m, h2 - 200, 145, h2, 145, 2, kYellow, pa * 0.8);
            line(m, w - h2, 255, w - h2 + 200, 255, 2, kYellow, pa * 0.8);
        }
    } else {
        const double a = std::clamp(t7, 0.0, 1.0) * pa;
        rect(m, 0, 110, 720, 290, 0x080808, 0.9 * a);
        // The banner's contents rise 60 units into place while they fade in.
        const double dy = 60 * (1 - std::clamp(t7, 0.0, 1.0));
        lock_icon(m, 360, 165 + dy, a);
        kit::text(m, 360, 250 + dy, "到访过该场景后解锁", 1.6, kWhite, a);
    }
}

// Each card grows in, flips over, then shows its texts, all timed from `atime8`. `before` is that
// clock's value ahead of this draw's step and serves the one-time reveal.
void details(const kit::Map& m, sys_dic& d, double pa, double before) {
    const double t = d.atime8;
    if (!(t > 0)) return;
    const int map = eng::to_int(d.map_type);
    const int cc = static_cast<int>(d.map_ss.num(2));
    const double limit = d.map_ss.num(1);
    for (int k = 0; k < 3; ++k) {
        // The second map value limits the cards: 2 shows the first, 3 the first two, and 4 or more
        // all three.
        if (k + 2 > limit) continue;
        // Each card runs 0.2 behind the one before it. The last one's text is complete at 1.35 +
        // 0.4 = 1.75, inside the clock's limit of 2.
        const double o = 0.2 * k;
        const double cx = 160 + 200 * k;
        const double grow = ramp(t, 0.1 + o, 0.3 + o);
        if (!(grow > 0)) continue;
        // A card starts at three times its size and shrinks to 1 as it fades in.
        const double s = 3 - 2 * grow;
        // The cosine runs over half a turn, so the width goes from full to nothing and back. It is
        // edge-on at 0.6 + o, the very moment `face` switches sides, which hides the change.
        const double flip = t < 0.5 + o ? 1 : std::fabs(std::cos(ramp(t, 0.5 + o, 0.7 + o) * 3.14159265));
        const double hw = kCardW / 2 * s * flip, hh = kCardH / 2 * s;
        const bool face = t >= 0.6 + o;
        const double a = grow * pa;
        kit::box(m, cx - hw, kCardY - hh, cx + hw, kCardY + hh, face ? 0x302828 : cc, a);
        kit::box(m, cx - hw, kCardY - hh, cx + hw, kCardY + hh, cc, a, true);
        if (face) {
            const double icon = get_ss_index(map, k + 1);
            sprite(m, "spr_ss_icon", icon, cx, kCardY, 1.2 * s * flip, 0, cc, a);
            // A slightly larger white copy over the icon fades out while the name fades in,
            // leaving the coloured icon.
            sprite(m, "spr_ss_icon", icon, cx, kCardY, 1.35 * s * flip, 0, kWhite, a * (1 - ramp(t, 0.85 + o, 1.35 + o)));
            const double ta = ramp(t, 0.85 + o, 1.35 + o) * pa;
            const double sink = 10 * ramp(t, 0.85 + o, 1.35 + o);
            outlined(m, cx, 610 + sink, get_ss_name(map, k + 1), 1.5, kWhite, cc, ta);
            // The effects' texts read in the small window, wrapped within their card's column.
            eng::draw_set_font(kit::font());
            // Cards stand 200 units apart, so a column of 190 keeps neighbouring texts from
            // touching. Dividing by the scale holds that width when the readable scale changes.
            const double es = readable_scale(1.0), wrap = 190 / es;
            kit::text(m, cx + 1, 650 + sink + 1, get_ss_name(map, k + 31), es, cc, ta, kit::Align::centre, 22, wrap);
            kit::text(m, cx, 650 + sink, get_ss_name(map, k + 31), es, kWhite, ta, kit::Align::centre, 22, wrap);
            const double glow = std::fabs(std::sin(3 * d.atime));
            kit::text(m, cx + 1, 700 + sink + 1, get_ss_name(map, k + 61), es, kYellow, ta * glow, kit::Align::centre, 22, wrap);
            kit::text(m, cx, 700 + sink, get_ss_name(map, k + 61), es, kWhite, ta, kit::Align::centre, 22, wrap);
        }
        // The reveal: once as the clock passes, with a burst of stars at the card.
        if (before < 0.7 + o && t >= 0.7 + o && d.show_map_detail == 1) {
            // Runs on the single draw in which the clock crosses 0.7 + o. While closing, the clock
            // falls and the test cannot pass.
            SC_Sound_n(65, 1.3);
            q_ppc(parts()._p_reset, m.X(cx), m.Y(kCardY), parts()._p_ui_hit_star, 10);
        }
    }
    // The scene treasure slides in from the left.
    const double in = std::min(1.0, t / 1.5);
    // The whole strip hangs on `dx`: at t = 0.75 it is at -360, halfway in, and from 1.5 on it
    // rests at 0.
    const double dx = -720 * (1 - in);
    const double a = in * pa;
    rect(m, dx, 780, dx + 720, 900, 0x181818, 0.75 * a);
    line(m, dx, 781, dx + 720, 781, 3, cc, a);
    const double ox = dx + 100, oy = 840;
    eng::draw_set_colour(0x181818);
    eng::draw_set_alpha(a);
    eng::draw_circle(m.X(ox), m.Y(oy), 52 * m.d.sxs, false);
    eng::draw_set_alpha(1);
    scene_treasure(m, map, ox, oy, 52, a);
    eng::draw_set_colour(cc);
    eng::draw_set_alpha(a);
    eng::draw_circle(m.X(ox), m.Y(oy), 56 * m.d.sxs, true);
    eng::draw_set_alpha(1);
    eng::draw_set_font(kit::font());
    markup(m, dx + 420, 790, d.map_tips, readable_scale(0.9), a, 24);
}

// Shows the lord's texts in two boxes: entries 6 and 5 in the upper one, entries 0-4 as rows in
// the lower one. The card settles 30 units downwards as it appears.
void lord_card(const kit::Map& m, sys_dic& d, double pa) {
    const double t = d.atime9;
    if (!(t > 0)) return;
    const double a = t * pa;
    const int theme = static_cast<int>(d.main_ccr);
    const double top = 270 + 30 * t, bottom = 880 + 30 * t;
    kit::box(m, 50, top, 670, top + 190, eng::merge_colour(theme, 0, 0.55), 0.95 * a);
    kit::box(m, 50, top + 200, 670, bottom, eng::merge_colour(theme, 0, 0.7), 0.95 * a);
    kit::box(m, 50, top, 670, bottom, theme, a, true);
    sprite(m, "s_star", 0, 360, top, 0.5, 0, theme, a);
    sprite(m, "s_star", 0, 360, bottom, 0.5, 0, theme, a);
    // A negative value means there is no element to show; otherwise it is the icon's frame.
    if (d.boss_res >= 0) {
        sprite(m, "spr_element", d.boss_res, 95, top + 40, 0.7, 0, kWhite, a);
        sprite(m, "spr_element", d.boss_res, 625, top + 40, 0.7, 0, kWhite, a);
    }
    kit::text(m, 360, top + 45, skill(d, 6), 1.2 * 1.6, kWhite, a);
    kit::text(m, 360, top + 50, skill(d, 6), 1.2 * 1.6, eng::merge_colour(kWhite, theme, 0.5), a * 0.5);
    markup(m, 360, top + 85, skill(d, 5), 0.6 * 1.6, a, 28);
    const double grow = std::clamp(t, 0.0, 1.0);
    // Grows outwards from the middle, inside the 10-unit gap between the two boxes.
    line(m, 360 - 300 * grow, top + 195, 360 + 300 * grow, top + 195, 2, theme, a);
    double y = top + 208;
    for (int k = 0; k < 5; ++k) {
        const std::string s = skill(d, k);
        markup(m, 360, y, s, 0.65, a, 22);
        // Rows keep their 78 units even when empty, so the fifth starts at top + 520, above the
        // card's lower edge at top + 610.
        y += 78;
        if (k < 4 && !s.empty()) {
            // Lower lines grow faster: the fourth multiplies the clock by 1.45 and is complete at
            // about 0.69.
            const double g = std::clamp(t * (1 + 0.15 * k), 0.0, 1.0);
            line(m, 360 - 290 * g, y - 6, 360 + 290 * g, y - 6, 2, theme, a * 0.8);
        }
    }
}

void gears(const kit::Map& m, const sys_dic& d, double pa) {
    if (!(d.atime6 > 0) || d.hard < 2) return;
    const double a = std::min(1.0, d.atime6) * pa;
    struct Pair {
        double dx, dy, scale;
        int from;   // the difficulty that adds it
    };
    // Each row is drawn twice, mirrored about the page's middle. Difficulty 2 shows one pair, 3
    // two, 4 four, and 5 all six.
    static constexpr Pair kPairs[] = {{150, 0, 1.3, 2}, {230, -40, 0.8, 3}, {90, -70, 0.6, 4},
                                      {270, 30, 0.6, 4}, {200, 50, 0.5, 5}, {320, -50, 0.5, 5}};
    int k = 0;
    for (const Pair& p : kPairs) {
        // Counted before the skip, so a gear keeps its frame and direction whatever the
        // difficulty.
        ++k;
        if (d.hard < p.from) continue;
        const double frame = std::fmod(d.gear_index + k, 3);
        // Odd rows turn one way and even rows the other, 1.3 times as fast; the mirrored copy
        // reverses both.
        const double turn = d.gear_angle * (k % 2 ? 1 : -1.3);
        sprite(m, "spr_gear", frame, 360 - p.dx, 1000 + p.dy, p.scale, turn, 0xD0D0D0, a * 0.8);
        sprite(m, "spr_gear", frame, 360 + p.dx, 1000 + p.dy, p.scale, -turn, 0xD0D0D0, a * 0.8);
    }
}

void difficulty(const kit::Map& m, const sys_dic& d, double pa) {
    // Added to one band and taken from the other, so one darkens while the other lightens.
    const double breathe = 0.1 * std::sin(d.atime * 2);
    rect(m, 230, 965, 490, 1035, 0x101010, (0.55 + breathe) * pa);
    rect(m, 180, 975, 540, 1025, 0x101010, (0.35 - breathe) * pa);
    static constexpr const char* kNames[] = {"-轻松-", "-正常-", "-困难-", "-噩梦-", "-深渊-"};
    // The clamp keeps the lookup inside the five names and matches the cases below.
    const int h = std::clamp(eng::to_int(d.hard), 1, 5);
    kit::text(m, 360, 1000, kNames[h - 1], 1.6, kWhite, pa);
    // The marks stay at full strength while `atime6` is 1 or more, then fade over its last 100
    // draws.
    const double sa = std::clamp(d.atime6, 0.0, 1.0) * pa;
    switch (h) {
        case 1: sprite(m, "s_star", 0, 360, 945, 0.6, 0, kYellow, sa); break;
        case 2:
            sprite(m, "s_star", 0, 335, 945, 0.55, 15, kYellow, sa);
            sprite(m, "s_star", 0, 385, 945, 0.55, -15, kYellow, sa);
            break;
        case 3:
            sprite(m, "s_star", 0, 310, 948, 0.5, 15, kYellow, sa);
            sprite(m, "s_star", 0, 360, 935, 0.7, 0, kYellow, sa);
            sprite(m, "s_star", 0, 410, 948, 0.5, -15, kYellow, sa);
            break;
        case 4: sprite(m, "s_star", 0, 360, 935, 0.95, 0, eng::make_colour_rgb(255, 95, 90), sa); break;
        default: sprite(m, "spr_element", 7, 360, 935, 1, 0, kWhite, sa); break;
    }
}

void buttons(const kit::Map& m, const sys_dic& d, double pa) {
    // Subtracted for the first arrow and added for the second, so they swing apart and together.
    const double bob = 6 * std::sin(d.atime * 4);
    // The lock value opens the page in steps: above 0 brightens the scene details, above 1 also
    // the lord, practice and difficulty buttons. The form button depends on `hide_lock` instead.
    const bool lock1 = d.map_lock > 0, lock2 = d.map_lock > 1, forms = d.hide_lock > 0;
    for (int k = 0; k < 2; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double s = d.btn_s.num(kk);
        sprite(m, "spr_ui_guide_btn", 1, d.btn_x.num(kk) + (k == 0 ? -bob : bob), d.btn_y.num(kk), 0.9 * s,
               k == 0 ? 270 : 90, kWhite, pa);
    }
    struct Box {
        const char* caption;
        bool bright;
        double half_w, half_h;
    };
    const Box boxes[] = {{"场景详情", lock1, 70, 34},
                         {"强敌详情", lock2, 70, 34},
                         {"模拟训练", lock2 && d.gaming != 1, 80, 40},
                         {"更换难度", lock2, 55, 28},
                         {"切换形态", forms, 55, 28}};
    for (int k = 2; k <= 6; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // Buttons 2-6 map to table rows 0-4, so the table must keep the buttons' order.
        const Box& b = boxes[k - 2];
        const double s = d.btn_s.num(kk);
        const double x = d.btn_x.num(kk), y = d.btn_y.num(kk);
        // Opened from a run, practice never brightens: it starts only from the theatre.
        const double shade = k == 4 && d.gaming == 1 ? 0.4 : (b.bright ? 1 : 0.5);
        // Rim and caption blend towards black by the missing brightness: a shade of 0.5 mixes in
        // half.
        const int rim = eng::merge_colour(static_cast<int>(d.main_ccr), 0, 1 - shade);
        kit::box(m, x - b.half_w * s, y - b.half_h * s, x + b.half_w * s, y + b.half_h * s, 0x2a2a2a, 0.88 * pa);
        kit::box(m, x - b.half_w * s, y - b.half_h * s, x + b.half_w * s, y + b.half_h * s, rim, pa, true);
        eng::draw_set_font(kit::font());
        kit::text(m, x, y, b.caption, readable_scale(k >= 5 ? 1.15 : 1.4) * s, eng::merge_colour(kWhite, 0, 1 - shade), pa);
    }
}

}  // namespace

void ui_draw_high_solo::draw() {
    sys_dic* d = eng::first<sys_dic>();
    if (!d) return;
    if (d->big_type == 2 && d->pp < 9) {
        const kit::Map m = kit::map_now();
        // Has to be read ahead of `advance`, or `details` would see two equal values and the
        // reveal would not fire.
        const double before = d->atime8;
        advance(*d);
        const double pa = std::clamp(d->image_alpha, 0.0, 1.0);
        scenery(*d);
        // The flash covers the scenery but lies under the title, panels and buttons, which stay
        // readable through it.
        rect(m, 0, 0, 720, 1280 * 2, kWhite, d->flash_alpha);
        title(m, *d, pa);
        details(m, *d, pa, before);
        lord_card(m, *d, pa);
        gears(m, *d, pa);
        difficulty(m, *d, pa);
        buttons(m, *d, pa);
        // Puts back plain white at full opacity, so the close bar does not take on the last
        // layer's colour.
        eng::draw_set_colour(kWhite);
        eng::draw_set_alpha(1);
    }
    // The close bar again on this higher layer, on every page, so nothing drawn over the
    // encyclopedia's own layer can hide it.
    dic_draw_close_bar(*d);
}

}  // namespace game
