// The league screen's drawing: the sliding backdrop, the panel, the join and waiting pages,
// the ranking with its flags, and the buttons.
#include <algorithm>
#include <cmath>

#include "achievements/profile_flag.h"
#include "core/markup.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "objects/net.h"
#include "online/ui_high.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

// Fill of the main panel, drawn slightly transparent so that the backdrop shows through.
constexpr int kDark = 0x141018;

// Draws each of the five points as two triangles from the centre to the tip and to an inner corner
// 36 degrees to either side. The angle is in degrees, and the sine is subtracted because y grows
// downward. Alpha goes back to 1 at the end, but the colour stays set.
void star(const kit::Map& m, double x, double y, double r, double angle, int colour, double a) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(a);
    for (int k = 0; k < 5; ++k) {
        const double a0 = (angle + k * 72) * 3.14159265358979 / 180, a1 = a0 + 36 * 3.14159265358979 / 180,
                     a2 = a0 - 36 * 3.14159265358979 / 180;
        const double ri = r * 0.42;
        eng::draw_triangle(m.X(x), m.Y(y), m.X(x + std::cos(a0) * r), m.Y(y - std::sin(a0) * r),
                           m.X(x + std::cos(a1) * ri), m.Y(y - std::sin(a1) * ri), false);
        eng::draw_triangle(m.X(x), m.Y(y), m.X(x + std::cos(a0) * r), m.Y(y - std::sin(a0) * r),
                           m.X(x + std::cos(a2) * ri), m.Y(y - std::sin(a2) * ri), false);
    }
    eng::draw_set_alpha(1);
}

}  // namespace

// Paints from the state that step() and the replies leave behind and changes none of it. Sizes and
// fades multiply: g scales the buttons, a fades the panel, and ra fades the page contents on top
// of a.
void ui_high::draw() {
    kit::Map m = kit::map_now();
    // Everything slides with the screen.
    m.d.sxx += slide_x * m.d.sxs;
    const double a = std::clamp(panel_a, 0.0, 1.0);
    // White or a negative value counts as no theme chosen, and the standard colour 5 stands in.
    const int theme = main_ccr == 16777215 || main_ccr < 0 ? s_get_color(5) : static_cast<int>(main_ccr);

    // The backdrop and its drifting pattern.
    eng::draw_set_colour(s_get_color(4));
    eng::draw_set_alpha(1);
    eng::draw_rectangle(m.X(0), m.Y(-200), m.X(720), m.Y(1480), false);
    eng::draw_set_colour(kWhite);
    eng::draw_set_alpha(0.08);
    // atime grows by 0.1 a step, so the dots sink 0.6 design pixels a step. The remainder keeps
    // the shift below one row spacing, and starting at -240 covers the top edge at any shift.
    const double drift = std::fmod(atime * 6, 80);
    for (double y = -240 + drift; y < 1480; y += 80)
        for (double x = std::fmod(y, 160) == 0 ? 0 : 40; x < 720; x += 80)
            eng::draw_circle(m.X(x + drift / 2), m.Y(y), 10 * m.d.sxs, false);
    eng::draw_set_alpha(1);
    // During the slide in panel_a is still 0, so the backdrop arrives alone.
    if (!(a > 0)) return;

    // The panel.
    // Over the theatre the tab bar holds the bottom of the screen.
    const double bottom = in_home == 1 ? 1180 : 1230;
    kit::box(m, 24, 90, 696, bottom, kDark, 0.92 * a);
    kit::box(m, 24, 90, 696, bottom, theme, a, true);

    // Tabs.
    const double g = btn_grow;
    // Reads the place from the button table, so the picture follows whichever layout create()
    // chose. league is the type that button() sets for the same button, and the two must agree.
    const auto tab = [&](int b, const char* label, double league) {
        const auto bb = static_cast<std::size_t>(b);
        const double x = btn_x.num(bb), y = btn_y.num(bb), s = btn_s.num(bb) * g;
        if (!(s > 0)) return;
        const int fill = type == league ? s_get_color(5) : 0x606060;
        icon::disc(m, x, y, 46 * s, fill, 0.95, kWhite, a);
        kit::text(m, x, y, label, 1.4 * s, kWhite, a);
    };
    tab(0, "常规", 1);
    tab(1, "竞速", 3);
    tab(5, "街机", 2);
    // In the hub layout this button is parked at -10000, so no close icon is drawn there.
    if (btn_x.num(2) > -1000 && g > 0) icon::close(m, btn_x.num(2), btn_y.num(2), btn_s.num(2) * g, theme, a);

    const double ra = std::clamp(rank_a, 0.0, 1.0) * a;
    if (battle_state <= 1) {
        kit::text(m, 360, 290, _title_str, 2.2, kWhite, ra);
        kit::text(m, 360, 360, _cont_str, 1.2, s_get_color(6), ra);
        kit::text(m, 110, 610, _rewards_str, 1.25, kWhite, ra, kit::Align::left);
        if (battle_state == 0) {
            // btn_s is 1.1 while the button is held, so it swells under the finger; g makes it
            // grow from nothing after the panel has appeared.
            const double s = btn_s.num(6) * g;
            if (s > 0) {
                icon::disc(m, 360, 950, 70 * s, s_get_color(5), 0.95, kWhite, a);
                kit::text(m, 360, 950, "参赛", 1.8 * s, kWhite, a);
            }
            kit::text(m, 360, 1050, _cost_str, 1.3, kWhite, ra);
        } else {
            kit::text(m, 360, 880, "(报名后可以提前开始比赛,但是只能在开始后上传分数)", 1.0, s_get_color(4), ra);
            // Turns 3 degrees a step, showing that the screen is alive while it waits.
            star(m, 360, 970, 34, atime * 30, s_get_color(3), ra);
            // player_num is 0 until a status reply brings the count, and the line about entrants
            // is left out until then.
            const std::string waiting =
                player_num > 0 ? "(已有 " + eng::num_to_text(player_num) + " 人报名)\n-比赛还未开始-" : "-比赛还未开始-";
            kit::text(m, 360, 1060, waiting, 1.4, kWhite, ra);
        }
    } else {
        const std::size_t hour = static_cast<std::size_t>(std::clamp(type, 1.0, 3.0));
        const std::string line = show_hour.get(hour).text(), end = show_hour.get(hour + 3).text();
        if (!line.empty()) {
            // A dark copy two pixels off serves as a shadow, so the line stays readable on the
            // panel's edge area.
            kit::text(m, 362, 238, line, 1.4, 0x000000, 0.6 * ra);
            kit::text(m, 360, 236, line, 1.4, kWhite, ra);
            kit::text(m, 360, 266, end, 0.95, 0xCCCCCC, ra);
        }
        // The ranking layout can be up before its rows: status() sets battle_state at once, while
        // net_ok waits for rows_arrived().
        if (net_ok == 0) {
            kit::text(m, 360, 640 + 8 * std::sin(atime), "正在获取排行数据", 1.5, kWhite, ra);
        } else {
            const bool speed = type == 3;
            kit::text(m, 290, 291, "名字", 1.0, 0xCCCCCC, ra);
            kit::text(m, 580, 291, speed ? "时间(s)" : "分数", 1.0, 0xCCCCCC, ra);
            // Must pick the same arrays as take_rows(), which keeps speed apart from the other two
            // leagues.
            const eng::GArray& score = speed ? gScore2 : gScore;
            const eng::GArray& name = speed ? gName2 : gName;
            const eng::GArray& flag = speed ? gid2 : gid;
            const eng::GArray& detail = speed ? gde2 : gde;
            for (int k = 0; k < 10; ++k) {
                const std::size_t row = static_cast<std::size_t>(k + 10 * page_index);
                const double y = 340 + 80 * k;
                // isme is -1 when the player is not listed, which no row number equals, so nothing
                // is highlighted.
                const int c = static_cast<double>(row) == isme ? s_get_color(5) : kWhite;
                kit::box(m, 40, y - 36, 680, y + 36, 0x000000, 0.25 * ra);
                // Marks the tap spot; its centre is the one place_rows() gives the row button.
                icon::disc(m, 50, y, 26, 0x303038, 0.6, 0x909090, 0.5 * ra);
                kit::text(m, 84, y, "第" + eng::num_to_text(static_cast<double>(row) + 1), 1.1, c, ra, kit::Align::left);
                // An empty place keeps its box and rank number. The bound is tested first, so no
                // entry past the 100 rows is read.
                if (row >= 100 || !(score.num(row) > 0)) continue;
                draw_profile_flag(m.X(190), m.Y(y), 0.6 * m.d.sxs, 0.6 * m.d.sys, flag.num(row), ra);
                const std::string who = name.get(row).text(), sig = detail.get(row).text();
                // The text "undefined" stands for no second line, so the name is centred in its
                // row instead of raised by 10.
                if (sig == "undefined") {
                    kit::text(m, 240, y, who, 1.3, c, ra, kit::Align::left);
                } else {
                    kit::text(m, 240, y - 10, who, 1.3, c, ra, kit::Align::left);
                    kit::text(m, 240, y + 18, sig, 1.3 * 2 / 3, 0xBBBBBB, ra, kit::Align::left);
                }
                kit::text(m, 640, y, eng::num_to_text(score.num(row)), 1.3, c, ra, kit::Align::right);
            }
        }
        // Page arrows and the rewards or clear button.
        const auto arrow = [&](int b, icon::Glyph gl, bool dim) {
            const auto bb = static_cast<std::size_t>(b);
            const double s = btn_s.num(bb) * g;
            if (!(s > 0)) return;
            icon::disc(m, btn_x.num(bb), btn_y.num(bb), 46 * s, 0x303038, 0.9, kWhite, (dim ? 0.35 : 1) * a);
            icon::glyph(m, gl, btn_x.num(bb), btn_y.num(bb), s, kWhite, (dim ? 0.35 : 1) * a);
        };
        arrow(3, icon::Glyph::arrow_left, page_index <= 0);
        arrow(4, icon::Glyph::arrow_right, page_index >= 4);
        const double s = btn_s.num(7) * g;
        if (s > 0) {
            // The box grows from its centre with s, up to 220 by 80 at full size. Its colour and
            // label follow the same split as button(): clearing an ended contest, or showing the
            // rewards of a running one.
            kit::box(m, 360 - 110 * s, 1130 - 40 * s, 360 + 110 * s, 1130 + 40 * s, battle_state == 3 ? 0x3040A0 : s_get_color(5),
                     0.95 * a);
            kit::text(m, 360, 1130, battle_state == 3 ? "结束比赛" : "查看奖励", 1.5 * s, kWhite, a);
        }
    }
}

}  // namespace game
