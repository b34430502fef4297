// The record viewer's drawing: the veil and the tinted panel, the header laid out like the
// run's result, the four pages, the tooltip under the finger and the buttons.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "companions/elves.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/numtext.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "engine/world/motion.h"
#include "online/ui_battle_player_info.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

using eng::kPi;
constexpr int kPaper = 0xFFFFFF;
constexpr int kPanel = 0x1c1418;
// Also serves as the sign that the record gave no colour: draw_header() compares the theme with it
// and then writes the name in white.
constexpr int kDefaultTheme = 0xD8B070;   // a pale blue, blue in the high byte
constexpr int kYellow = 0x28E6FF;         // (255, 230, 40)
constexpr int kGrey = 0x8C8C8C;

std::string num(double v) { return eng::num_to_text(v); }

// Record texts break their lines with "#".
std::string lines(std::string s) {
    std::replace(s.begin(), s.end(), '#', '\n');
    return s;
}

int theme_of(double c) { return c < 0 ? kDefaultTheme : static_cast<int>(c); }

void spr(const kit::Map& m, double sprite, double frame, double x, double y, double s, double rot, int colour,
         double a) {
    // Picture fields hold -1 for none, so callers may pass them unchecked.
    if (!(sprite >= 0) || !eng::sprite_exists(static_cast<int>(sprite))) return;
    eng::draw_sprite_ext(static_cast<int>(sprite), frame, m.X(x), m.Y(y), s * m.d.sxs, s * m.d.sys, rot, colour, a);
}

// Each of the five points is two triangles from the centre to the tip and to an inner corner 36
// degrees to either side, at 0.42 of the radius. The triangles share edges without overlapping, so
// a translucent star has an even tone. At angle 0 the first tip is at 90 degrees, straight up,
// since the sine is subtracted from y.
void star(const kit::Map& m, double x, double y, double r, double angle, int colour, double a) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(a);
    for (int k = 0; k < 5; ++k) {
        const double a0 = (angle + 90 + k * 72) * kPi / 180, a1 = a0 + 36 * kPi / 180, a2 = a0 - 36 * kPi / 180;
        const double ri = r * 0.42;
        for (double side : {a1, a2})
            eng::draw_triangle(m.X(x), m.Y(y), m.X(x + std::cos(a0) * r), m.Y(y - std::sin(a0) * r),
                               m.X(x + std::cos(side) * ri), m.Y(y - std::sin(side) * ri), false);
    }
    // The alpha is shared drawing state; leaving it lowered would fade whatever is drawn next
    // without setting its own.
    eng::draw_set_alpha(1);
}

void line(const kit::Map& m, double x1, double y1, double x2, double y2, double w, int colour, double a) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(a);
    eng::draw_line_width(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), w * m.d.sxs);
    eng::draw_set_alpha(1);
}

void circle(const kit::Map& m, double x, double y, double r, bool outline, int colour, double a) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(a);
    // The radius takes the horizontal scale alone, so the shape stays round even when the two
    // scales differ.
    eng::draw_circle(m.X(x), m.Y(y), r * m.d.sxs, outline);
    eng::draw_set_alpha(1);
}

// The header's small icons, about 28 design pixels across.
enum class Mark { floor, clock, result, mode, foe };
void mark(const kit::Map& m, Mark k, double x, double y, int colour, double a) {
    switch (k) {
        case Mark::floor:   // three steps
            // The steps share a base at y + 12 and grow by 9: the first is 9 high, the third 27.
            for (int s = 0; s < 3; ++s) kit::box(m, x - 14 + 9 * s, y + 12 - 9 * (s + 1), x - 5 + 9 * s, y + 12, colour, a);
            break;
        case Mark::clock:
            circle(m, x, y, 13, false, colour, a);
            // The hands use the panel's colour, so they look cut out of the disc and must come
            // after it.
            line(m, x, y, x, y - 9, 3, kPanel, a);
            line(m, x, y, x + 7, y, 3, kPanel, a);
            break;
        case Mark::result:   // a cup with handles on a stand
            circle(m, x - 13, y - 6, 6, true, colour, a);
            circle(m, x + 13, y - 6, 6, true, colour, a);
            eng::draw_set_colour(colour);
            eng::draw_set_alpha(a);
            eng::draw_triangle(m.X(x - 13), m.Y(y - 14), m.X(x + 13), m.Y(y - 14), m.X(x), m.Y(y + 6), false);
            eng::draw_set_alpha(1);
            kit::box(m, x - 13, y - 16, x + 13, y - 6, colour, a);
            kit::box(m, x - 2, y + 2, x + 2, y + 10, colour, a);
            kit::box(m, x - 10, y + 9, x + 10, y + 15, colour, a);
            break;
        case Mark::mode:   // a pennant
            line(m, x - 10, y - 14, x - 10, y + 14, 3, colour, a);
            eng::draw_set_colour(colour);
            eng::draw_set_alpha(a);
            eng::draw_triangle(m.X(x - 9), m.Y(y - 14), m.X(x + 14), m.Y(y - 6), m.X(x - 9), m.Y(y + 2), false);
            eng::draw_set_alpha(1);
            break;
        case Mark::foe:   // crossed blades
            line(m, x - 12, y - 12, x + 12, y + 12, 4, colour, a);
            line(m, x - 12, y + 12, x + 12, y - 12, 4, colour, a);
            break;
    }
}

// A count badge: a dark disc with the number.
void badge(const kit::Map& m, double x, double y, double n, int rim, double a) {
    // The dark disc is nearly opaque so that the number stays readable over the icon it sits on.
    circle(m, x, y, 11, false, 0x101010, 0.85 * a);
    circle(m, x, y, 11, true, rim, a);
    kit::text(m, x, y, num(n), 0.8, kPaper, a);
}

}  // namespace

void ui_battle_player_info::draw() {
    // This one value is multiplied into every part below, so the whole viewer fades together.
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = theme_of(main_ccr);
    eng::draw_set_colour(0x050505);
    eng::draw_set_alpha(0.7 * a);
    // The veil reaches far outside the panel's coordinates, so that it also covers screen space
    // beyond the design area.
    eng::draw_rectangle(m.X(-400), m.Y(-400), m.X(1120), m.Y(1700), false);
    eng::draw_set_alpha(1);
    kit::box(m, 30, 110, 690, 1170, eng::merge_colour(kPanel, theme, 0.12), a);
    kit::box(m, 30, 110, 690, 1170, theme, 0.9 * a, true);
    kit::box(m, 36, 116, 684, 1164, theme, 0.35 * a, true);
    // Drawn before the net_ok test, so the version also appears beside the message that refuses a
    // newer record.
    kit::text(m, 44, 1156, show_ver, 0.75, eng::merge_colour(theme, kPaper, 0.4), 0.8 * a, kit::Align::left);

    // Covers both waiting and refusal: de_str holds whichever text applies. The star turns 6
    // degrees a step, and since its points are 72 degrees apart it looks the same again after 12
    // steps.
    if (net_ok != 1) {
        star(m, 360, 560, 40, atime * 6, theme, a);
        kit::text(m, 360, 640, de_str, 1.6, kPaper, a);
    } else {
        draw_header(a);
        // page is a double and needs the cast; page 3, the medal, is the default case.
        switch (static_cast<int>(page)) {
            case 0: draw_run(a); break;
            case 1: draw_elves(a); break;
            case 2: draw_pet(a); break;
            default: draw_medal(a); break;
        }
        // Comes after the page so that it lies over the items.
        draw_tooltip(a);
    }
    // Outside the net_ok branch, so the close button is there while loading and after a refusal.
    draw_buttons(a);
}

void ui_battle_player_info::draw_header(double a) const {
    const kit::Map m = kit::map_now();
    const int theme = theme_of(main_ccr);
    kit::text(m, 360, 160, p_name, kit::fit_scale(p_name, 2.0, 560), theme == kDefaultTheme ? kPaper : theme, a);
    kit::text(m, 360, 203, hero_name, 1.1, eng::merge_colour(theme, kPaper, 0.5), a);
    // The lord rank marks by the league's mode.
    const int rank_spr = sprite_of("spr_rank");
    // The rank picture is drawn twice, white at 0.62 and then coloured at 0.5, which leaves a pale
    // edge around it. The colour index is one above the rank, so rank 0 uses colour 1.
    auto rank_mark = [&](double x, double r) {
        circle(m, x, 258, 24, false, 0x000000, 0.55 * a);
        circle(m, x, 258, 24, true, theme, 0.6 * a);
        spr(m, rank_spr, r, x, 258, 0.62, 0, kPaper, a);
        spr(m, rank_spr, r, x, 258, 0.5, 0, s_get_color(r + 1), a);
    };
    // Arcade shows one centred mark from slot 0 and only for a rank above 0. Normal mode shows up
    // to five, where rank 0 counts and -1 leaves a gap; tier k sits at 240 + 60k, so the row
    // centres on 360. Speed mode shows none.
    if (mode == 3) {
        if (re_rank.num(0) > 0) rank_mark(360, re_rank.num(0));
    } else if (mode == 0) {
        for (std::size_t k = 0; k < 5; ++k)
            if (re_rank.num(k) >= 0) rank_mark(240 + 60 * static_cast<double>(k), re_rank.num(k));
    }
    // The result in the middle, the rest around it.
    const int soft = eng::merge_colour(theme, kPaper, 0.6);
    mark(m, Mark::result, 360, 300, soft, a);
    kit::text(m, 360, 338, result_str, kit::fit_scale(result_str, 2.4, 300), kPaper, a);
    mark(m, Mark::floor, 95, 360, soft, a);
    kit::text(m, 120, 360, floor_str, 1.5, kPaper, a, kit::Align::left);
    mark(m, Mark::clock, 470, 360, soft, a);
    kit::text(m, 492, 360, time_str, 1.3, kPaper, a, kit::Align::left);
    star(m, 95, 420, 15, 0, kYellow, a);
    kit::text(m, 120, 420, star_str, 1.5, kYellow, a, kit::Align::left);
    mark(m, Mark::mode, 470, 420, soft, a);
    kit::text(m, 492, 420, lines(mode_str), 1.05, kPaper, a, kit::Align::left, 20);
    mark(m, Mark::foe, 360, 412, soft, a);
    kit::text(m, 360, 455, boss_str, kit::fit_scale(boss_str, 1.2, 300), kPaper, a);
    line(m, 70, 490, 650, 490, 2, theme, 0.5 * a);
}

void ui_battle_player_info::draw_run(double a) const {
    const kit::Map m = kit::map_now();
    // Guns bought and sets completed per grade.
    for (std::size_t k = 0; k < 5; ++k) {
        const double x = 260 + 50 * static_cast<double>(k);
        spr(m, sprite_of("spr_qq_rank_" + std::to_string(k)), 0, x, 525, 0.5, 0, kPaper, a);
        // Guns first, then sets: "3-1" is three guns bought and one set completed in that grade.
        kit::text(m, x, 556, num(q_get.num(k)) + "-" + num(c_get.num(k)), 0.9, kPaper, a);
    }
    // The hero with the guns at its sides.
    kit::text(m, 360, 602, lines(hp_str), 1.0, kPaper, a, kit::Align::centre, 18);
    // Gives 0.4 for a fully dressed figure and 0.32 when a piece is the hero's own.
    const double s = 0.4 * ss_fix;
    // Body and head are placed at the same point, so the pictures themselves carry the offset
    // between them. The head comes second and lies over the body.
    spr(m, sprb, 0, 360, 700, s, 0, kPaper, a);
    spr(m, sprh, 0, 360, 700, s, 0, kPaper, a);
    const double gx[2] = {185, 535};
    for (std::size_t k = 0; k < 2; ++k) {
        const double gun = gun_spr.num(k);
        if (gun >= 0 && eng::sprite_exists(static_cast<int>(gun))) {
            const kit::Map& mm = m;
            // The negative width together with the 90 and 270 degree turns makes the two guns
            // mirror images on either side of the hero. spr() takes a single scale for both axes
            // and cannot flip one, hence the direct call.
            const double sx = (k == 0 ? -0.5 : 0.5) * mm.d.sxs;
            eng::draw_sprite_ext(static_cast<int>(gun), 0, mm.X(gx[k]), mm.Y(705), sx, 0.5 * mm.d.sys,
                                 k == 0 ? 90 : 270, kPaper, a);
        }
        kit::text(m, gx[k], 610, lines(atk_str.get(k).text()), 0.95, kPaper, a, kit::Align::centre, 18);
        const std::string label = gun_str.get(k).text();
        kit::text(m, gx[k], 800, label, kit::fit_scale(label, 1.0, 200), static_cast<int>(gun_cc.num(k)), a);
    }
    const std::string outfit = lines(out_str);
    // A full set is one large line; separate pieces can take two rows, so they are smaller and
    // start 8 lower.
    kit::text(m, 360, 800 + (out_set == 1 ? 0 : 8), outfit, out_set == 1 ? 1.4 : 0.9, static_cast<int>(out_cc), a,
              kit::Align::centre, 17);
    // The treasures.
    const int icon_spr = sprite_of("spr_item");
    // Must match the limit in spots(), which spaces the icons by the same test. If they differed,
    // large icons would be packed at the narrow step, or grouped ones would lose their counts.
    const bool grouped = item_num > 96;
    for (const Spot& p : spots()) {
        const bool held = p.id == mb_id;
        const double sc = (grouped ? 0.45 : 0.35) * (held ? 1.25 : 1);
        // Treasure ids start at 1 and the picture's frames at 0.
        spr(m, icon_spr, p.id - 1, p.x, p.y, sc, 0, kPaper, a);
        if (grouped) badge(m, p.x + 11, p.y + 13, db_item.num(static_cast<std::size_t>(p.id)), theme_of(main_ccr), a);
    }
}

void ui_battle_player_info::draw_elves(double a) const {
    const kit::Map m = kit::map_now();
    kit::text(m, 360, 540, s_get_str(7, 47), 1.6, kPaper, a);
    for (const Spot& p : spots()) {
        const double scale = p.id == mb_id ? 1.7 : 1.3;
        // draw_elf() is handed mapped coordinates and a mapped scale, while the spots are in
        // design pixels. Raising the elf by 8 leaves room for its name beneath.
        draw_elf(p.id, m.X(p.x), m.Y(p.y - 8), scale * m.d.sxs, a, atime);
        badge(m, p.x + 22, p.y - 26, db_elf.num(static_cast<std::size_t>(p.id)), theme_of(main_ccr), a);
        const std::string name = s_get_str(26, p.id);
        kit::text(m, p.x, p.y + 30, name, kit::fit_scale(name, 0.75, 62), kPaper, a);
    }
}

void ui_battle_player_info::draw_pet(double a) const {
    const kit::Map m = kit::map_now();
    const int theme = theme_of(main_ccr);
    kit::text(m, 70, 560, s_get_str(7, 48), 1.5, kPaper, a, kit::Align::left);
    kit::text(m, 650, 560, spelf_name, kit::fit_scale(spelf_name, 1.5, 300), eng::merge_colour(theme, kPaper, 0.5), a,
              kit::Align::right);
    for (int k = 0; k < 5; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // The same row formula as in spots(); change both together, or the highlight and the touch
        // area will drift from the text.
        const double y = kSkillTop + 85.0 * k, lv = sk_lv.num(kk);
        // A grade covers 20 levels and there are five grade pictures, 0 to 4. Level 55 gives grade
        // 2, and levels from 100 up stay at 4.
        const double rank = std::clamp(std::floor(lv / 20), 0.0, 4.0);
        if (mb_id == k) kit::box(m, 50, y - 40, 670, y + 40, theme, 0.3 * a);
        spr(m, sprite_of("spr_qq_rank_" + num(rank)), 0, 82, y, 1.0, 0, kPaper, a);
        // Marks the upper ten levels of a grade: 55 leaves 15 and gets the star, 47 leaves 7 and
        // does not.
        if (std::fmod(lv, 20) > 9) star(m, 108, y - 26, 10, 0, s_get_color(rank + 1), a);
        kit::text(m, 136, y, num(lv), 1.6, kYellow, a);
        const double cc = sk_cc.num(kk);
        const std::string name = sk_name.get(kk).text();
        kit::text(m, 175, y - 16, name, kit::fit_scale(name, 1.35, 480), cc < 0 ? kPaper : static_cast<int>(cc), a,
                  kit::Align::left);
        for (int j = 0; j < 9; ++j) {
            // Lights one star for each level within the current ten: 47 lights seven, 50 lights
            // none. An empty slot has level 0, so its nine stars are all dim.
            const bool lit = std::fmod(lv, 10) > j;
            star(m, 187 + 26.0 * j, y + 20, lit ? 10 : 8, 0, lit ? kYellow : theme, (lit ? 1 : 0.45) * a);
        }
    }
}

void ui_battle_player_info::draw_medal(double a) const {
    const kit::Map m = kit::map_now();
    const int theme = theme_of(main_ccr);
    kit::text(m, 360, 525, "星星徽章", 1.6, kPaper, a);
    kit::text(m, 360, 565, mt_names, kit::fit_scale(mt_names, 1.1, 570), eng::merge_colour(theme, kPaper, 0.5), a);
    // Two lines share a row, so five lines need three rows and the box ends at 590 + 20 + 105 =
    // 715. With no lines it keeps the height of one row.
    const double rows = std::ceil(static_cast<double>(mt_lines.size()) / 2);
    const double top = 590, bottom = top + 20 + 35 * std::max(rows, 1.0);
    kit::box(m, 55, top, 665, bottom, 0x000000, 0.4 * a);
    for (std::size_t k = 0; k < mt_lines.size(); ++k) {
        const std::string t = mt_lines.get(k).text();
        const double x = k % 2 == 0 ? 70 : 370, y = top + 28 + 35 * std::floor(static_cast<double>(k) / 2);
        kit::text(m, x, y, t, kit::fit_scale(t, 1.05, 300), kPaper, a, kit::Align::left);
    }
    // The limit of 960, reached at nine rows, puts the last text at 1032, above the button discs,
    // whose tops are at 1046.
    const double below = std::min(bottom + 35, 960.0);
    kit::text(m, 360, below, "<神秘词条>", 1.1, kGrey, a);
    kit::text(m, 360, below + 35, mt_text, kit::fit_scale(mt_text, 1.3, 570), static_cast<int>(mt_cc), a);
    kit::text(m, 360, below + 72, "编号:" + mt_code, kit::fit_scale("编号:" + mt_code, 0.9, 570), kGrey, a);
}

void ui_battle_player_info::draw_tooltip(double a) const {
    // Pet skills get no tooltip; draw_pet() highlights the pressed row instead.
    if (mb_state != 1 || mb_id < 0 || page > 1) return;
    const kit::Map m = kit::map_now();
    const int theme = theme_of(main_ccr);
    const std::string name = s_get_str(page == 0 ? 13 : 26, mb_id);
    // The box floats 150 above the finger so that the hand does not hide it. The limits keep it
    // between x 10 and 710 and its top no higher than 110, the panel's edge: a touch at y 300
    // centres it at 180, not 150.
    const double x = std::clamp(mb_x, 130.0, 590.0), y = std::max(mb_y - 150, 180.0);
    kit::box(m, x - 120, y - 70, x + 120, y + 70, 0x0c0a0c, 0.92 * a);
    kit::box(m, x - 120, y - 70, x + 120, y + 70, theme, a, true);
    if (page == 0) spr(m, sprite_of("spr_item"), mb_id - 1, x, y - 12, 0.9, 0, kPaper, a);
    else draw_elf(mb_id, m.X(x), m.Y(y - 12), 2.6 * m.d.sxs, a, atime);
    kit::text(m, x, y + 50, name, kit::fit_scale(name, 1.1, 220), kPaper, a);
}

void ui_battle_player_info::draw_buttons(double a) const {
    const kit::Map m = kit::map_now();
    const int theme = theme_of(main_ccr);
    // The buttons start 50 lower and settle as btn_rise reaches 1; halfway they are still 25
    // below.
    const double rise = 50 * (1 - btn_rise);
    // The same three flags next_page() looks at: without one of them there is nothing to turn to,
    // and the paging button goes grey. They are 0 until a record is read, so it is grey while
    // loading too.
    const bool more = elf_show == 1 || spelf_show == 1 || mt_show == 1;
    for (std::size_t b = 0; b < 3; ++b) {
        const double x = btn_x.num(b), y = btn_y.num(b) + rise, s = btn_s.num(b);
        if (b == 0) {
            icon::close(m, x, y, 1.4 * s, theme, a);
            continue;
        }
        const bool grey = b == 2 && !more;
        const int rim = grey ? kGrey : theme;
        icon::disc(m, x, y, 44 * s, kPanel, 0.95, rim, a);
        icon::glyph(m, b == 1 ? icon::Glyph::preview : icon::Glyph::arrows_both, x, y, 0.9 * s, grey ? kGrey : kPaper,
                    a);
        kit::text(m, x, y + 58, b == 1 ? "玩家信息" : "切换详情", 1.1, grey ? kGrey : kPaper, a);
    }
}

}  // namespace game
