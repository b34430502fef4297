/*
 * Draws the layers that lie over the game: the now-playing mark, the panels above and below the
 * design band, the move pads and awakening buttons, and in draw_gui the frame rate and a small dot
 * pattern. Drawing also advances state: fades, angles, the notice scroll and the thanks countdown
 * move one step per draw call, so skipping a draw pauses them. The thx_ functions parse and weigh
 * the thanks list for theatre_panel, which picks the next entry when the current one runs out.
 * IDC_INI prepares the rows draw_gui paints, and frame_work_begin sets the time its work figure is
 * measured from.
 */
#include "shell/app_overlays.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "art/art.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

constexpr int kWhite = 0xFFFFFF, kGrey = 8421504;
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);

// Given a value at startup so that a draw_gui before the first frame_work_begin still has a start
// to measure from.
std::chrono::steady_clock::time_point g_work_start = std::chrono::steady_clock::now();

// The negated comparison sends NaN to white along with the negative values.
int colour_of(double c) { return !(c >= 0) ? kWhite : eng::to_int(c); }

// Position and scale both go through the map. A name that yields a negative sprite index draws
// nothing.
void sprite_at(const kit::Map& m, std::string_view name, double frame, double x, double y, double xs, double ys,
               double angle, int colour, double a) {
    const int spr = sprite_of(name);
    if (spr >= 0) eng::draw_sprite_ext(spr, frame, m.X(x), m.Y(y), xs * m.d.sxs, ys * m.d.sys, angle, colour, a);
}

// The run's numbers under the design band.
void run_panel(const kit::Map& m, system& s) {
    const int c = colour_of(s.main_ccr);
    const auto text = [&](double x, double y, const std::string& t, double sc, int col, kit::Align al) {
        kit::text(m, x, y, t, sc, col, 1, al, 37, 1000);
    };
    sprite_at(m, "spr_ui_de1", 0, 360, 1380, 1, 1, 0, c, 1);
    // boss_s serves twice: above 0 it says there is an enemy to show, and below it scales the
    // portrait.
    if (s.boss_s > 0) {
        text(360, 1340, s.boss_name, 1.2, c, s.boss_hud_type == 0 ? kit::Align::left : kit::Align::centre);
        sprite_at(m, "spr_ui_res", s.boss_res, 210, 1345, 0.45, 0.45, 0, kWhite, 1);
        const int portrait = eng::to_int(s.boss_icon);
        if (eng::sprite_exists(portrait))
            eng::draw_sprite_ext(portrait, 0, m.X(300), m.Y(1370), s.boss_s * m.d.sxs, s.boss_s * m.d.sys, 0, kWhite, 1);
        text(360, 1295, s.boss_ac_hud, s.boss_ac_hud_ss, c, kit::Align::centre);
    } else {
        text(360, 1345, "暂时无法获取敌人信息~", 1.2, c, kit::Align::centre);
    }
    text(70, 1310, eng::num_to_text(s.hud_kill), 1.2, c, kit::Align::left);
    sprite_at(m, "spr_skull", 0, 35, 1315, 0.45, 0.45, 0, kWhite, 1);
    text(640, 1310, eng::num_to_text(s.hud_combo), 1.2, c, kit::Align::right);
    sprite_at(m, "spr_headshot", 0, 685, 1315, 0.4, 0.4, 0, kWhite, 1);
    const auto gain = [&](double y, double add, double last) {
        text(650, y, eng::num_to_text(add) + "(" + eng::num_to_text(last) + ")", 1.1, c, kit::Align::right);
    };
    gain(1400, s.hud_atk_add, s.hud_atk);
    sprite_at(m, "spr_pick_attack", 0, 685, 1408, 0.6, 0.6, 0, kWhite, 1);
    gain(1450, s.hud_hp_add, s.hud_hp);
    sprite_at(m, "spr_ui_hp", 0, 685, 1458, 0.6, 0.6, 0, kWhite, 1);
    gain(1500, s.hud_gold_add, s.hud_gold);
    // The width factor swings between -0.5 and 0.5 while the height stays, so the coin seems to
    // spin about its upright axis.
    sprite_at(m, "spr_coin", 0, 685, 1508, std::sin(s.atime / 4) * 0.5, 0.5, 0, kWhite, 1);
    // A touch larger than the other lines, and still clear of its label at any figure a run reaches.
    text(650, 1550, eng::num_to_text(s.hud_dps_show) + "(" + eng::num_to_text(s.hud_dps) + ")", 0.9, c,
         kit::Align::right);
    text(710, 1550, "输出", 0.8, kWhite, kit::Align::right);
    for (std::size_t k = 0; k < 6; ++k)
        text(20, 1400 + 30.0 * static_cast<double>(k), s.GLOG_hud.get(k).text(), 0.6, kWhite, kit::Align::left);
    // The touch halves light up at a tap and fade over ten steps, seen or not.
    const auto flash = [&](double& v, double x, double xs) {
        // A spent flash returns before the subtraction too, so its value does not keep falling.
        if (!eng::rgt(v, 0)) return;
        sprite_at(m, "spr_btn_rec", 0, x, 1430, xs, 2.6, 0, kWhite, 0.3 * v);
        v -= 0.1;
    };
    flash(s.hud_left, 180, 1.55);
    flash(s.hud_right, 540, 1.5);
}

// The theatre's notice and thanks tickers above the design band.
void theatre_panel(const kit::Map& m, sys_ALL& app) {
    // Leaving here also holds the notice scroll and the thanks countdown, which are advanced
    // further down.
    if (!(app.dpi_ratio > 0.1)) return;
    const int c = colour_of(app.main_ccr);
    kit::text(m, 360, 1350, "检索系统正在开发中……", 1.2, c, 1);
    kit::text(m, 360, -220, "-特别感谢-", 1.2, c, 1);
    sprite_at(m, "spr_ui_de4", 0, 360, -95, 1, 1, 0, c, 1);
    kit::text(m, 360, -80, "-游戏公告-", 1.2, c, 1);

    if (sys_level* lv = eng::first<sys_level>()) {
        if (lv->Notice_show.empty()) {
            kit::text(m, 360, -15, "目前没有任何公告", 0.7 * 1.6, kGrey, 1);
        } else if (lv->Notice_w > 700) {
            // The second copy trails by the width plus 50, the same period notice_scroll wraps at.
            // For a width of 800 the period is 850: at -849 the trailing copy stands at 1, and the
            // next step of 1.33 wraps the first copy to about -0.33, so no jump shows.
            lv->Notice_t = notice_scroll(lv->Notice_t, lv->Notice_w);
            kit::text(m, lv->Notice_t, -15, lv->Notice_show, 1.8, c, 1, kit::Align::left);
            kit::text(m, 50 + lv->Notice_t + lv->Notice_w, -15, lv->Notice_show, 1.8, c, 1, kit::Align::left);
        } else {
            kit::text(m, 360, -15, lv->Notice_show, 1.8, c, 1);
        }
    }

    // The name fades out over the last 10 units of the countdown, which is 20 draws at 0.5 each.
    kit::text(m, 360, -135, app.thx_str, 1.8, c, std::clamp(app.thx_time / 10, 0.0, 1.0), kit::Align::centre, 20);
    const double t = app.thx_time;
    for (int k = 0; k < 10; ++k) {
        // How far star k is filled, in tens within the current hundred. At t = 35, star 2 gets 1.5
        // and is whole, star 3 gets 0.5 and is drawn half grown, star 4 gets -0.5 and is not
        // filled.
        const double a = (std::fmod(t, 100) - 10 * k) / 10;
        if (t <= 100) {
            // Shifts the row left by 20 for each whole ten, which keeps it centred. At t = 35 the
            // shift is 60, so stars 0 to 3 stand at 300, 340, 380 and 420, around 360.
            const double x = 360 + 40 * k - 20 * std::fmod(std::floor(t / 10), 10);
            if (a >= 1) sprite_at(m, "s_star", 0, x, -180, 0.18, 0.18, 0, c, 1);
            else if (a > 0) sprite_at(m, "s_star", 0, x, -180, 0.18 * a, 0.18 * a, 120 * a, c, a);
            continue;
        }
        const double x = 180 + 40 * k;
        // Larger numbers add a pulsing white star over the first places: at t = 250, 1.5 > k holds
        // for stars 0 and 1.
        const bool lit = t / 100 - 1 > k;
        if (a < 1) {
            sprite_at(m, "s_star", 0, x, -180, 0.18, 0.18, 0, c, 0.3);
            if (lit) sprite_at(m, "s_star", 0, x, -180, 0.23, 0.23, 0, kWhite, 0.3 * std::fabs(std::sin(t / 3)));
            if (a > 0) sprite_at(m, "s_star", 0, x, -180, 0.18 * a, 0.18 * a, 120 * a, c, a);
        } else {
            sprite_at(m, "s_star", 0, x, -180, 0.18, 0.18, 0, c, 1);
            if (lit) sprite_at(m, "s_star", 0, x, -180, 0.23, 0.23, 0, kWhite, std::fabs(std::sin(t / 3)));
        }
    }

    // Countdown, then the next entry by weight.
    if (app.thx_time > 0) {
        // The entry's number is also its showing time: 300 lasts 600 draws. An entry of 0 is
        // replaced on the next draw.
        app.thx_time -= 0.5;
        return;
    }
    const net* client = net_find();
    if (!client) return;
    std::vector<double> numbers;
    std::vector<std::string> names;
    // The clamp bounds the work of this loop, whatever count the client holds.
    const int count = static_cast<int>(std::clamp(client->thxlist_max, 0.0, 10000.0));
    for (int k = 0; k < count; ++k) {
        // Malformed entries are added as well, so an index into `numbers` and `names` remains the
        // index in the client's list.
        const ThxEntry e = thx_parse(client->thxlist.get(static_cast<std::size_t>(k)).text());
        numbers.push_back(e.number);
        names.push_back(e.name);
        app.thx_num.set(static_cast<std::size_t>(k), e.number);
    }
    const double tickets = thx_tickets(numbers);
    // An empty list or one without a usable number ends here and is tried again next draw. The old
    // name stays stored but has alpha 0 by now.
    if (!(tickets > 0)) return;
    // Tickets count from 0, so the last one is the total less 1.
    const int pick = thx_pick(numbers, eng::cosmetic_rng().irand(tickets - 1));
    if (pick < 0) return;
    app.thx_id = pick;
    app.thx_time = numbers[static_cast<std::size_t>(pick)];
    app.thx_str = names[static_cast<std::size_t>(pick)];
}

// Pads and awakening buttons follow the hero's own copies of the layout.
void move_pads(const kit::Map& m, const player& p, const sys_ALL& app) {
    // With moveshow at 0 the pads keep a faint 0.05, and at 1 they reach 0.25. The arrows get
    // twice that, capped at 1.
    const double a = 0.05 + 0.2 * app.moveshow;
    struct Pad {
        double x, y, size, held;
        icon::Glyph g;
    };
    const Pad pads[3] = {
        // Pad 1 shows the way a tap turns the hero, not the way it walks now.
        {p.movex, p.movey, p.moves, p.move_on, p.move_dir == 1 ? icon::Glyph::arrow_left : icon::Glyph::arrow_right},
        {p.movex2, p.movey2, p.moves2, p.move_left_on, icon::Glyph::arrow_left},
        {p.movex3, p.movey3, p.moves3, p.move_right_on, icon::Glyph::arrow_right},
    };
    for (const Pad& pad : pads) {
        const double s = (pad.held == 1 ? 0.8 : 0.5) + pad.size;
        icon::disc(m, pad.x, pad.y, 100 * s, 0x303030, 1, kWhite, a);
        icon::glyph(m, pad.g, pad.x, pad.y, 1.6 * s, kWhite, std::min(1.0, 2 * a));
    }
}

// Draws one button, waiting while the cooldown is above 0 and ready otherwise. show, angle and
// flash are references into the caller's state and are advanced here. show falls to 1 and not to
// 0, because the caller takes 0 as hidden; a show of 11 becomes 10 and enlarges the button by 1.2,
// settling at 1.02.
void awakening_button(const kit::Map& m, double x, double y, double size, double& show, double cd, double cd_kind,
                      double& angle, double ready_angle, double& flash, bool second, double moveshow) {
    const double A = 0.3 + 0.5 * moveshow;
    if (show > 1) show -= 1;
    const double S = (0.5 + size) * (1 + show * 0.02);
    // Kind 0 counts in sixtieths of a second, so 90 becomes 1.5. The other kinds use the count as
    // it is.
    const double v = cd_kind == 0 ? cd / 60 : cd;
    icon::disc(m, x, y, 100 * S, 0x202020, 0.4, kWhite, 0.4 * A);
    if (v > 0) {
        icon::gear(m, x, y, 0.44 * S * 4.5, angle, kGrey, 0.6 * A);
        // The gear turns by the remaining amount, so it slows as the wait runs down.
        angle += 3 * v;
        icon::glyph(m, icon::Glyph::awaken, x, y, 1.6 * S, second ? kRed : kGrey, (second ? 0.6 : 0.8) * A);
        const int kind = static_cast<int>(cd_kind);
        std::string label;
        // A kind with a label here hides the count; for the rest the label stays empty and the
        // number is shown.
        switch (kind) {
            case 9: label = "使用中"; break;
            case 10: label = "异常"; break;
            case 3: label = "领主"; break;
            case 4: label = "遇敌\n破心\n觉醒"; break;
            case 5: case 6: case 7: case 8: label = "未知"; break;
            default: break;
        }
        // Seconds left of a timed wait keep their two decimals; kills are whole anyway.
        if (label.empty()) label = eng::num_to_text(v);
        kit::text(m, x, y - 10 * S, label, 1.6 * S, kWhite, 1, kit::Align::centre, kind == 4 ? 45 / 1.6 : -1);
    } else {
        icon::gear(m, x, y, 0.47 * S * 4.5, ready_angle, kWhite, A);
        icon::glyph(m, icon::Glyph::awaken, x, y, 1.6 * S, second ? kRed : kWhite, A);
        // The last step can pass below zero, for example from 0.01 to -0.02, so the alpha is held
        // at 0.
        if (flash > 0) {
            flash -= 0.03;
            icon::disc(m, x, y, 100 * S, kWhite, 1, kWhite, std::max(0.0, flash));
        }
    }
}

}  // namespace

// Row 0 holds the key and rows 1 to 9 the id's first nine characters, each shifted by the key
// modulo 10. The id "507" with key 8 gives 8, 3, 8, 5 and -1 in the remaining six. A character
// that is no digit counts as 0.
eng::GArray idc_rows(const std::string& id, int key) {
    eng::GArray rows;
    for (std::size_t k = 0; k < 10; ++k) rows.set(k, -1);
    rows.set(0, key);
    for (std::size_t k = 1; k <= 9 && k <= id.size(); ++k) {
        const char c = id[k - 1];
        const int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        rows.set(k, (digit + key) % 10);
    }
    return rows;
}

// Without a client the id is empty and only the key row is filled. SHOW_IDC is what makes draw_gui
// paint the rows, so it is set after they are ready.
void IDC_INI() {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app) return;
    const net* client = net_find();
    const std::string id = client ? client->d_net_id : std::string();
    app->idcc = idc_rows(id, static_cast<int>(eng::cosmetic_rng().irand2(1, 9)));
    q_show("idcc", app->idcc);
    global.SHOW_IDC = 1;
}

// Splits at the first two bars: "450|abc|x" gives number 450 and name "abc", and the rest is
// dropped. Without a second bar the name runs to the end.
ThxEntry thx_parse(const std::string& entry) {
    ThxEntry e;
    const std::size_t bar = entry.find('|');
    if (bar == std::string::npos) return e;   // no name to show: left out
    char* end = nullptr;
    const std::string head = entry.substr(0, bar);
    const double n = std::strtod(head.c_str(), &end);
    // Comparing `end` with the start tells a text without a number from a real 0, and isfinite
    // drops the "inf" and "nan" that strtod accepts. Both cases become -1, which thx_weight turns
    // into no tickets.
    e.number = end && end != head.c_str() && std::isfinite(n) ? std::min(n, kThxMostNumber) : -1;
    const std::size_t next = entry.find('|', bar + 1);
    e.name = entry.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    return e;
}

// One ticket, plus one for each full 300, up to the cap: 299 gives 1, 300 gives 2. Negative
// numbers and NaN give 0.
double thx_weight(double number) {
    if (!(number >= 0)) return 0;
    return std::min(std::floor(number / 300) + 1, kThxMostTickets);
}

double thx_tickets(const std::vector<double>& numbers) {
    double total = 0;
    for (const double n : numbers) total += thx_weight(n);
    return total;
}

// Walks the running total of tickets. For numbers 0, 750, -1 and 300 the weights are 1, 3, 0 and
// 2: ticket 3 falls below 4 and picks index 1, ticket 4 picks index 3. An entry of weight 0 does
// not raise the total and so cannot be picked.
int thx_pick(const std::vector<double>& numbers, double ticket) {
    if (!(ticket >= 0)) return -1;
    double end = 0;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        end += thx_weight(numbers[k]);
        if (ticket < end) return static_cast<int>(k);
    }
    return -1;
}

// The step grows with the width, so a notice of any length takes 600 steps to move by its own
// width. fmod keeps the sign, so a position that starts at 0 or below stays there.
double notice_scroll(double t, double width) {
    t -= width / 600;
    return std::fmod(t, width + 50);
}

// Call this before the frame's work; draw_gui measures from here.
void frame_work_begin() { g_work_start = std::chrono::steady_clock::now(); }

void sys_ALL::draw() {
    kit::Map m = kit::map_now();
    // 1. Now-playing mark.
    if (global.G_MP3 == 1) {
        // The phase moves only while the mark is shown, so it resumes its swing where it stopped.
        atime3 += 0.03;
        sprite_at(m, "spr_box_icon", 10, 705, 12, 0.15 * 4, 0.15 * 4, std::sin(atime3) * 30, kWhite, 1);
        kit::text(m, 690 - std::fabs(std::sin(atime3)) * 30, 25, bgm_name, 0.9, kWhite, 1, kit::Align::right, -1,
                  110 / 0.9);
    }
    // 2. Tall-screen panel, with a frame strip in each place the band can stand.
    if (show_hud > 0) {
        const int c = colour_of(main_ccr);
        sprite_at(m, "spr_notice", 0, 360, 1777, 1, 1, 0, c, 1);
        sprite_at(m, "spr_notice", 0, 360, -497, 1, -1, 0, c, 1);
        if (show_hud == 2) {
            if (system* s = eng::first<system>()) run_panel(m, *s);
        } else {
            theatre_panel(m, *this);
        }
    }
    // 3. Move pads and awakening buttons.
    if (ui_isopen() == 1 || global.g_guide >= 0) return;
    // The panels are drawn before this point, so they remain when an open window, the guide or a
    // missing or dead hero ends the draw.
    system* s = eng::first<system>();
    player* p = eng::first<player>();
    if (!s || !p || p->die != 0) return;
    if (p->boss_time == 1 && p->move_type == 1) move_pads(m, *p, *this);
    // aks_angle is given both as the turning angle and as the resting one, so the first gear
    // stands where its last turn left it.
    if (p->aks_show > 0)
        awakening_button(m, p->aksx, p->aksy, p->akss, p->aks_show, s->aks_cd, s->aks_cd_t, aks_angle, aks_angle,
                         aks_cdef, false, moveshow);
    if (p->aks_show2 > 0)
        // A ready gear turns with the first button's, so two ready buttons stand alike.
        awakening_button(m, p->aksx2, p->aksy2, p->akss2, p->aks_show2, s->aks_cd2, s->aks_cd_t2, aks_angle2,
                         aks_angle, aks_cdef2, true, moveshow);
}

void sys_ALL::draw_gui() {
    if (show_fps == 1) {
        // Covers the work up to this call, without any wait after it: 0.004 seconds gives 250. A
        // measured time of 0 would divide by zero and shows 0 instead.
        const double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_work_start).count();
        const double unthrottled = work > 0 ? std::floor(1 / work) : 0;
        eng::draw_set_font(fx_text_font());
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(kWhite);
        eng::draw_set_alpha(1);
        eng::draw_text_transformed(20, 10, "帧:" + eng::num_to_text(eng::fps()) + "/" + eng::num_to_text(unthrottled),
                                   0.4 * 1.5, 0.4 * 1.5, 0);
    }
    if (global.SHOW_IDC == 1) {
        // A scale of ten cells, each two units wide, above the rows: a mark under cell k stands
        // for the value k.
        for (int k = 0; k < 10; ++k) {
            eng::draw_set_alpha(0.3);
            eng::draw_set_colour(kWhite);
            eng::draw_rectangle(2 * k, 0, 2 * k + 1, 1, false);
            eng::draw_set_colour(1);
            eng::draw_rectangle(2 * k + 1, 1, 2 * k + 2, 2, false);
        }
        for (std::size_t k = 0; k < 10; ++k) {
            // A value of 3 puts its light square at x 6 and its dark one at 7. An unused row's -1
            // starts at x -2, left of the scale.
            const double d = idcc.num(k), yy = 2 + static_cast<double>(k);
            eng::draw_set_alpha(0.6);
            eng::draw_set_colour(kWhite);
            eng::draw_rectangle(2 * d, yy, 2 * d + 1, yy + 1, false);
            eng::draw_set_colour(1);
            eng::draw_rectangle(2 * d + 1, yy, 2 * d + 2, yy + 1, false);
        }
        // Restores full alpha, or whatever is drawn next without setting its own would come out
        // faint.
        eng::draw_set_alpha(1);
    }
}

}  // namespace game
