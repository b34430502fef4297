// The controller's Draw: the pause menu, which takes the HUD's place while it fades.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "bosses/roster.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/readable.h"
#include "core/str_catalogue.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr int kGrey = 8421504;

int tint(double colour) { return colour < 0 ? 0xFFFFFF : static_cast<int>(colour); }

// The signed gap of two angles, wrapped into a half turn.
double angle_gap(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The notice plate as the pause places it: a strip 520 rows long hanging from its bottom edge,
// so a negative y scale turns it to hang below the point. Our plate is drawn 200 rows tall
// about its middle, so it is moved and stretched to cover the same rows.
void notice_strip(double x, double y, double xs, double ys, int colour, double alpha) {
    constexpr double kLength = 520, kDrawn = 200, kWidth = 720;
    // The rim at the hanging edge is left out, so two strips meeting there join without a seam.
    constexpr double kRim = 8;
    const int plate = sprite_of("spr_notice");
    const double stretch = std::fabs(ys) * kLength / (kDrawn - kRim);
    const double left = x - kWidth / 2 * xs;
    if (ys >= 0) {
        eng::draw_sprite_part_ext(plate, 0, 0, 0, kWidth, kDrawn - kRim, left, y - kLength * ys, xs, stretch, colour,
                                  alpha);
    } else {
        eng::draw_sprite_part_ext(plate, 0, 0, kRim, kWidth, kDrawn - kRim, left, y, xs, stretch, colour, alpha);
    }
}

struct Layers {
    double x[4]{}, y[4]{};
};

Layers layers(const system& s) {
    Layers l;
    l.x[1] = s.ui_tx1 * 12; l.y[1] = s.ui_ty1 * 12;
    l.x[2] = s.ui_tx2 * 12; l.y[2] = s.ui_ty2 * 12;
    l.x[3] = s.ui_tx3 * 12; l.y[3] = s.ui_ty3 * 12;
    return l;
}

void advance_centre_clock(system& s) {
    if (s.time_star != 1) {
        s.time_star_time = 1;
        return;
    }
    s.time_star_time += 0.02;
    if (s.time_star_time_fast == 1) {
        ease(s.time_star_time, 5, 0.1);
        if (s.time_star_time > 5) s.time_star_time_fast = 0;
    } else if (s.time_star_time_fast == 2) {
        s.time_star_time -= 0.04;
        ease(s.time_star_time, 1, 0.1);
        if (s.time_star_time < 1) s.time_star_time_fast = 0;
    }
    if (s.time_star_time >= 8) s.time_star_time -= 8;
}

void draw_centre(const system& s, const Layers& l, double slide) {
    const double t = s.time_star_time;
    const double star = t > 7 ? 8 - t : eng::clamp(t - 4, 0, 1);
    const double text = t > 3 ? std::max(0.0, 4 - t) : eng::clamp(t, 0, 1);
    const double a = s.pause_alpha;
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    if (s.time_star == 1 && star > 0) {
        const double x = s.btn_x.num(10) + l.x[2], y = s.btn_y.num(10) + slide + l.y[2];
        // Five faint gears turning behind the star, spread and narrowed with it as it turns in.
        const int gear = sprite_of("spr_gear");
        const double rates[] = {30, -50, -150, 70, -100};
        const double sizes[] = {1.2, 1.8, 2.4, 1.6, 1.1};
        for (int k = 0; k < 5; ++k) {
            const double off = (k - 2) * 55 * star;
            eng::draw_sprite_ext(gear, k % 3, x + off, y + (k % 2 == 0 ? -12 : 14), sizes[k] * star, sizes[k],
                                 rates[k] * t, tint(s.main_ccr), (0.1 + 0.05 * k) * a);
        }
        // The star icon glowing behind the star itself.
        eng::draw_sprite_ext(sprite_of("spr_box_icon"), 20, x, y, 1.6 * star, 1.6, 0, 0xFFFFFF, 0.6 * a);
        eng::draw_sprite_ext(sprite_of("spr_star"), 0, x, y, 1.8 * star, 1.8, 0, 0xFFFFFF, a);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(a);
        const double count = readable_scale(0.6);
        eng::draw_text_transformed(x, y - 70, eng::num_to_text(s.skiplose), count * star, count, 0);
        eng::draw_text_transformed(x, y + 70, "时间之星", 0.9 * star, 0.9, 0);
    }
    if (s.time_star != 1 || text > 0) {
        const double w = s.time_star == 1 ? text : 1;
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(a);
        eng::draw_text_transformed(360 + l.x[1], 800 + slide + l.y[1], s.pause_center_str, 1.2 * w, 1.2, 0);
    }
}

// The state at the row's right end: progress over target with a line that fills, or a mark.
void draw_quest_state(const system& s, std::size_t k, double cx, double cy, double a) {
    const double state = s.quest_state.num(k);
    const int marks = sprite_of("spr_pause_quest");
    const int theme = tint(s.main_ccr);
    if (state == 0) {
        const double target = s.quest_num2.num(k);
        if (!(target > 1)) return;
        const double done = s.quest_num.num(k);
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(eng::make_colour_rgb(255, 95, 90));
        // The two counts stand 26 apart, a readable line each.
        const double count = readable_scale(0.45);
        eng::draw_text_transformed(cx, cy - 13, eng::num_to_text(done), count, count, 0);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_text_transformed(cx, cy + 13, eng::num_to_text(target), count, count, 0);
        // A grey divider, so the progress line over it shows in any theme, white included.
        eng::draw_line_width_colour(cx - 35, cy, cx + 35, cy, 2, kGrey, kGrey);
        const double part = eng::clamp(done / target, 0, 1);
        if (part > 0) {
            eng::draw_set_alpha(a * std::fabs(std::sin(s.ztime / 2)));
            eng::draw_line_width_colour(cx - 35, cy, cx - 35 + 70 * part, cy, 4, theme, theme);
        }
        eng::draw_set_alpha(1);
    } else if (state == -1) {
        eng::draw_sprite_ext(marks, 2, cx, cy, 1, 1, 0, 0xFFFFFF, a);
    } else if (state == 1) {
        eng::draw_sprite_ext(marks, 3, cx, cy, 0.6, 0.6, 0, 0xFFFFFF, a);
    } else if (state == 2) {
        eng::draw_sprite_ext(marks, 3, cx, cy, 0.3, 0.3, 0, theme, 0.5 * a);
    }
}

// From a quest row's text start to the left edge of its state, 390 on.
constexpr double kQuestTextRoom = 345;

void draw_quests(system& s, const Layers& l, double slide) {
    const double drop = s.quest_show == 1 ? bounce_out(eng::clamp(s.quest_alpha, 0, 1)) : s.quest_alpha;
    const double x = 360 + l.x[3], top = 200 * drop - slide - 404 + l.y[3];
    const double a = s.quest_alpha;
    const int theme = tint(s.main_ccr);
    const int marks = sprite_of("spr_pause_quest");
    notice_strip(x, top, 0.98, -1, theme, a);

    // The chain: its icon rocking, a copy in the theme colour breathing over it, the caption,
    // and a star for each quest of the chain already done.
    const double ix = x - 250, iy = top + 330;
    const double rock = 5 * std::sin(s.ztime);
    eng::draw_sprite_ext(marks, 0, ix, iy, 1, 1, rock, 0xFFFFFF, a);
    eng::draw_sprite_ext(marks, 0, ix, iy, 1, 1, rock, theme, a * std::fabs(std::sin(s.ztime / 2)));
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_text_transformed_colour(ix, iy + 90, "连锁奖励", 1, 1, 0, 0xFFFFFF, 0xFFFFFF, theme, theme, a);
    eng::draw_text_transformed_colour(ix, iy + 90, "连锁奖励", 1, 1, 0, theme, theme, theme, theme,
                                      a * std::fabs(std::sin(s.ztime)));
    const int star = sprite_of("spr_star");
    for (int k = 0; k < 4; ++k) {
        const bool lit = k < s.quest_combo;
        eng::draw_sprite_ext(star, 0, ix + (k - 1.5) * 45, iy + 140, 0.5, 0.5, lit ? 15 * std::sin(s.ztime) : 0,
                             lit ? theme : kGrey, lit ? a : 0.7 * a);
    }

    // One row a quest: its box in the rank's colour, the turning star under the rank's badge,
    // the text, and the state at the right end.
    const int box = sprite_of("spr_pause_row"), badge = sprite_of("spr_rank");
    for (std::size_t k = 0; k < 4; ++k) {
        const double rx = x - 150, ry = top + 300 + 55 * static_cast<double>(k);
        const double rank = eng::clamp(s.quest_rank.num(k), 0, 4);
        eng::draw_sprite_ext(box, 0, rx, ry, 1, 1, 0, s_get_color(rank + 1), 0.5 * a);
        eng::draw_sprite_ext(marks, 1, rx, ry, 0.8, 0.8, 10 * s.ztime + 10 * static_cast<double>(k), 0xFFFFFF, 0.8 * a);
        eng::draw_sprite_ext(badge, rank, rx, ry, 0.55, 0.55, 0, 0xFFFFFF, a);
        draw_quest_state(s, k, rx + 450, ry, a);
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(a);
        // The text keeps clear of the state drawn at the row's right end.
        const std::string quest = s.quest_text.get(k).text();
        const double qs = readable_scale_in(quest, 0.59, kQuestTextRoom);
        eng::draw_text_transformed(rx + 60, ry, quest, qs, qs, 0);
    }
    eng::draw_set_alpha(1);
}

}  // namespace

void draw_pause_menu(system& s) {
    const Layers l = layers(s);
    const double a = s.pause_alpha;
    const double slide = 1000 - 1000 * a;
    eng::view_set(0, 0, 720, global.GHV);
    eng::draw_set_font(fx_text_font());

    eng::draw_set_colour(1);
    eng::draw_set_alpha(a / 2);
    eng::draw_rectangle(-30, -300, 720, 1700, false);

    const double cx = 360 + l.x[1], cy = 800 + slide + l.y[1];
    notice_strip(cx, cy, 1.2, 0.9, tint(s.main_ccr), a);
    notice_strip(cx, cy, 1.2, -1.1, tint(s.main_ccr), a);
    // Each press sets the gear's goal a sixth of a turn on, and the gear eases after it.
    ease(s.pause_angle, s.pause_angle2, 0.1);
    const int gear = sprite_of("spr_big_gear");
    eng::draw_sprite_ext(gear, 0, cx, cy, 2.3 + s.beat * s.beat2 / 10, 2.3 + s.beat * s.beat2 / 10,
                         s.pause_angle, 0xFFFFFF, 0.1 * a);
    eng::draw_sprite_ext(gear, 0, cx, cy, 2.4 + 0.2 * (1 - s.beat), 2.4 + 0.2 * (1 - s.beat),
                         s.pause_angle, 0xFFFFFF, a * s.beat2 / 20 * s.beat);

    // The bar collapses after each press and grows back as the gear catches up.
    const double fill = eng::clamp(a + angle_gap(s.pause_angle, s.pause_angle2) / 60, 0, 1);
    const double bx = 36 + l.x[1], by = 370 + slide + l.y[1];
    const int bar = sprite_of("spr_pause_bar");
    eng::draw_sprite_ext(bar, 0, bx, by, 1, 1, 0, tint(s.main_ccr), a);
    const double bw = 647 * fill, left = (647 - bw) / 2;
    if (bw > 0) eng::draw_sprite_part_ext(bar, 1, left, 0, bw, 33, bx + left, by - 16.5, 1, 1, 0xFFFFFF, fill);

    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const int icons = sprite_of("spr_pause_icons"), icons2 = sprite_of("spr_pause_icons2");
    for (std::size_t k = 0; k < 10; ++k) {
        const double x = s.btn_x.num(k) + l.x[2], y = s.btn_y.num(k) + slide + l.y[2];
        const double bs = s.btn_s.num(k);
        const bool big = k <= 5;
        const bool other_sheet = k == 1 || k == 5;
        const double is = other_sheet ? 1.2 : (big ? 0.6 : 0.5);
        eng::draw_sprite_ext(other_sheet ? icons2 : icons, other_sheet ? (k == 1 ? 0 : 1) : static_cast<double>(k), x, y,
                             bs * is, bs * is, 0, 0xFFFFFF, a);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(1);
        // Labels stand on their line, so the two in the bottom corners end inside the screen.
        const double ls = readable_scale(big ? 0.8 : 0.6) * bs;
        eng::draw_set_valign(eng::VAlign::bottom);
        eng::draw_text_transformed(x, y + (big ? 105 : 75), s_get_str(20, 30 + static_cast<double>(k)), ls, ls, 0);
        eng::draw_set_valign(eng::VAlign::middle);
    }

    eng::draw_set_alpha(a);
    eng::draw_text_ext_transformed(360 + l.x[1], 280 + slide + l.y[1], s.bosstxt2, -1, 700 / 0.8, 0.8, 0.8, 0);

    advance_centre_clock(s);
    draw_centre(s, l, slide);

    // The boss-line panel springs past its place and settles.
    if (s.bossline_show == 1) {
        ease(s.bossline_spring, (1 - s.bossline_alpha) / 2, 0.2);
        s.bossline_alpha += s.bossline_spring;
    } else {
        ease(s.bossline_alpha, 0, 0.2);
    }
    s.sccx = tint(s.main_ccr);
    if (!eng::req(s.bossline_alpha, 0))
        s_draw_bossline(200 * s.bossline_alpha - slide, s.bossline_alpha, l.x[3], l.y[3], 0);

    if (s.quest_show == 1) s.quest_alpha = std::min(1.0, s.quest_alpha + 0.02);
    else ease(s.quest_alpha, 0, 0.2);
    if (s.quest_alpha != 0) draw_quests(s, l, slide);

    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
