/*
 * Shows the run's log as a scrolling list in which each row is a button that opens its entry.
 * Event 0 copies the controller's log into row arrays, and event 1 acts on the tapped button i.
 * Buttons 0 to 2 are the fixed keys; log entry k sits at kFirstRow + k. step moves the shared
 * offset btn_ally, which the tap test and draw both add to a row's resting y, so what is seen and
 * what is tapped stay together.
 */
#include "run/ui_glog.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/ui_3dinfo.h"
#include "core/design_space.h"
#include "core/easing.h"
#include "core/message_box.h"
#include "core/readable.h"
#include "core/sound.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/system.h"
#include "run/hud_common.h"
#include "core/run_log.h"

namespace game {

namespace {

constexpr double kRowTop = 210, kRowGap = 40;
constexpr double kWinLeft = 60, kWinTop = 165, kWinRight = 660, kWinBottom = 1100;
constexpr double kKeyY = 1180, kKeyR = 90;
constexpr int kRed = hud::rgb(255, 95, 90);
constexpr int kInk = hud::rgb(52, 56, 74);   // texts on the light plate

// The cards and boxes a tapped row opens; the list holds still under them.
constexpr std::string_view kCovers[] = {"ui_info", "ui_qqinfo", "ui_3dinfo", "ui_acinfo"};

std::size_t row(double k) { return static_cast<std::size_t>(k); }

// A row's opacity from where it stands: in from y 170 to 220, out from 1000 to 1100.
double row_alpha(double y) {
    // At y 195 the first factor is 0.5, and at y 1050 the second is 0.5. The smaller one wins, so
    // a row is fully opaque from 220 to 1000.
    const double in = std::clamp((y - 170) / 50, 0.0, 1.0);
    const double out = std::clamp((1100 - y) / 100, 0.0, 1.0);
    return std::min(in, out);
}

}  // namespace

std::string glog_list_line(const std::string& text) {
    const std::string line = glog_one_line(text);
    const std::vector<std::string> cs = eng::utf8_chars(line);
    // Counted in characters and not bytes, so a Chinese character is never cut in half. A line of
    // 28 stays whole; one of 29 keeps 28 and gains the dots.
    if (cs.size() <= 28) return line;
    std::string out;
    for (std::size_t k = 0; k < 28; ++k) out += cs[k];
    return out + "...";
}

bool ui_glog::covered() { return exists_named(kCovers); }

void ui_glog::create() {
    ui_basic::create();
    obj_dis.push_back(+[] { return ui_glog::covered(); });
    // The count is taken again after the push so that it includes the new check.
    obj_dis_num = static_cast<double>(obj_dis.size());
    // Without a controller the colour from ui_basic's create stays.
    if (system* s = eng::first<system>()) main_ccr = hud::tint(s->main_ccr);
    s_ui_btn_set(*this, 0, 360, kKeyY, kKeyR);
    s_ui_btn_set(*this, 1, 120, kKeyY, kKeyR);
    s_ui_btn_set(*this, 2, 600, kKeyY, kKeyR);
    for (std::size_t k = 0; k < 3; ++k) btn_s.set(k, 1);
    btn_num = 3;
    user_event(0);
}

void ui_glog::user_event(int n) {
    if (n == 0) {
        system* s = eng::first<system>();
        // No controller means an empty list; the loop below then never touches the null pointer.
        const double count = s ? std::max(0.0, std::floor(s->GLOG_num)) : 0;
        log_num = count;
        for (double k = 0; k < count; ++k) {
            const GlogEntry e = glog_parse(s->GLOG.get(row(k)).text());
            const std::size_t r = row(kFirstRow + k);
            row_kind.set(r, e.kind);
            row_id.set(r, e.id);
            row_text.set(r, e.text);
            // The shortened line is kept beside the full text: draw uses the short one, while a
            // tap shows the full one.
            row_line.set(r, glog_list_line(e.text));
            row_cc.set(r, glog_colour(e.kind));
            // The newest entry gets the top row. With 3 entries, k 2 stands at y 210, k 1 at 250
            // and k 0 at 290.
            s_ui_btn_set(*this, static_cast<double>(r), 360, kRowTop + kRowGap * (count - 1 - k), 0);
            btn_area_x.set(r, 2);   // 600 x 60
            btn_area_y.set(r, 1);
            btn_drag.set(r, 1);
            btn_s.set(r, 1);
        }
        btn_num = kFirstRow + count;
        num_text = "记录总数:" + eng::num_to_text(count);
        // How far the list can scroll: 25 entries give 40 * 25 - 800 = 200, and 20 or fewer give
        // 0.
        range = count > 20 ? kRowGap * count - 800 : 0;
        return;
    }
    if (n != 1) return;
    if (i == 0) {
        // step stops its own work at pp 9, so the list no longer scrolls while it closes.
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
    } else if (i == 1) {
        // The arrow keys only push the speed; step turns it into movement and lets it die away. A
        // negative speed moves the rows up, towards the older entries.
        vel -= 88;
        SC_Sound_n(6, 1.1 + vel / 400);
    } else if (i == 2) {
        vel += 88;
        SC_Sound_n(6, 1.3 + vel / 200);
    } else if (i >= kFirstRow && i < btn_num) {
        const std::size_t r = row(i);
        const double y = btn_y.num(r) + btn_ally;
        // Rows scrolled out of the window still exist as buttons, so a tap counts only where the
        // row now stands between 180 and 1080.
        if (y < 180 || y >= 1080) return;
        const double kind = row_kind.num(r), id = row_id.num(r);
        if (kind == kGlogAwake) {
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            card->type = id;
            card->isboss = 1;
            // A lower depth draws in front, so the card lies over the log.
            card->depth = depth - 1;
        } else if (kind == kGlogBadge) {
            ac_show(id, get_ac(id));
        } else if (kind == kGlogTreasure) {
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            card->type = id;
            card->isitem = 1;
            card->depth = depth - 1;
        } else {
            s_call_info(0, row_text.get(r).text());
        }
    }
}

void ui_glog::step() {
    ui_basic::step();
    // The base step may have ended this instance, so nothing below may run before this test.
    if (!alive() || pp == 9) return;
    if (eng::rge(image_alpha, 1)) ani = E_VS_TO(ani, 1);
    if (ani >= 0.7) num_show = SC_VS_TO(num_show, log_num);
    // Comes after the fade and the counter, which carry on under an open card, and before the
    // scrolling, which does not.
    if (covered()) return;

    const double finger = eng::touch_design_y(0);
    // Touches from y 1100 down belong to the keys and start no drag.
    if (eng::touch_pressed(0) && finger < 1100) {
        drag = 1;
        drag_y = finger;
    }
    if (drag == 1 && eng::touch_held(0)) {
        // The speed eases towards the finger's movement since the last step. It remains when the
        // finger lifts, so the list glides on.
        vel = SC_VS_TO(vel, finger - drag_y);
        drag_y = finger;
        btn_ally += 2 * vel;
    }
    if (!eng::touch_held(0)) drag = 0;
    if (drag == 0) {
        // The offset rests between 0 (newest at the top) and -range. A drag may pull it past
        // either end; once released, it eases back.
        if (btn_ally > 0) btn_ally = SC_VS_TO(btn_ally, 0);
        else if (btn_ally < -range) btn_ally = SC_VS_TO(btn_ally, -range);
        btn_ally += vel;
    }
    vel = SC_VS_TO(vel, 0);
}

void ui_glog::draw() {
    const double a = image_alpha;
    if (!(a > 0)) return;
    view_v_set(*this);
    const auto X = [&](double dx) { return sxx + dx * sxs; };
    const auto Y = [&](double dy) { return syy + dy * sys; };
    const int theme = static_cast<int>(main_ccr);

    // The panel: the plate's upper half, and the same half turned over for the lower one.
    if (int plate = sprite_of("spr_ui_3dbg"); plate >= 0) {
        const double pw = eng::sprite_get_width(plate), ph = eng::sprite_get_height(plate) / 2;
        // Each half is scaled to 680 by 600. The upper one runs down from y 40 and the turned one
        // up from y 1240, so they meet at y 640.
        const double xs = 680 / pw * sxs, ys = 600 / ph * sys;
        eng::draw_sprite_general(plate, 0, 0, 0, pw, ph, X(20), Y(40), xs, ys, 0, theme, theme, theme, theme, a);
        eng::draw_sprite_general(plate, 0, 0, 0, pw, ph, X(700), Y(1240), xs, ys, 180, theme, theme, theme, theme, a);
    }
    // The list window.
    eng::draw_set_alpha(0.75 * a);
    eng::draw_set_colour(hud::rgb(20, 22, 30));
    eng::draw_rectangle(X(kWinLeft), Y(kWinTop), X(kWinRight), Y(kWinBottom), false);
    eng::draw_set_alpha(0.8 * a);
    eng::draw_set_colour(hud::kGrey);
    for (int k = 0; k < 2; ++k)
        eng::draw_rectangle(X(kWinLeft + k), Y(kWinTop + k), X(kWinRight - k), Y(kWinBottom - k), true);

    // Title, growing down from 1.3 as it fades in, and its underline.
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const double ts = 1.3 - 0.3 * ani;
    eng::draw_set_alpha(ani * a);
    eng::draw_set_colour(kInk);
    eng::draw_text_transformed(X(360), Y(110), "游戏日志", ts * sxs, ts * sys, 0);
    // Grows from the centre with ani: no length at 0, and from x 260 to 460 at 1.
    eng::draw_line_width(X(360 - 100 * ani), Y(140), X(360 + 100 * ani), Y(140), 3 * sys);
    eng::draw_set_halign(eng::HAlign::right);
    const double cs = readable_scale(0.45);
    eng::draw_text_transformed(X(655), Y(150), "记录总数:" + eng::num_to_text(std::floor(num_show)), cs * sxs, cs * sys,
                               0);

    // Rows, the newest on top; only what stands inside the window is drawn.
    eng::draw_set_halign(eng::HAlign::left);
    for (double k = 0; k < log_num; ++k) {
        const std::size_t r = row(kFirstRow + k);
        const double y = btn_y.num(r) + btn_ally;
        const double ra = row_alpha(y);
        if (!(ra > 0)) continue;
        // A button rests at scale 1, so a larger one marks the row as pressed.
        const bool pressed = btn_s.num(r) > 1;
        eng::draw_set_colour(pressed ? theme : hud::kGrey);
        eng::draw_set_alpha((pressed ? 0.7 : 0.2) * ra * a);
        eng::draw_rectangle(X(70), Y(y - 17), X(650), Y(y + 17), false);
        eng::draw_set_colour(static_cast<int>(row_cc.num(r)));
        eng::draw_set_alpha(ra * a);
        // A line stands a readable line tall in its 34-high bar; one too long for the bar is
        // narrowed rather than run past the window.
        const std::string line = row_line.get(r).text();
        const double ys = readable_scale(0.5);
        const double xs = std::min(ys, 560 / std::max(1.0, eng::string_width(line)));
        eng::draw_text_transformed(X(80), Y(y), line, xs * sxs, ys * sys, 0);
    }

    // Scroll bar: its length tells how far down the list is; red when pulled past the end.
    const double frac = range > 0 ? -btn_ally / range : 0;
    // Halfway down, the bar is 5 + 450 = 455 long. A list too short to scroll has range 0 and
    // stays at 5.
    const double len = std::clamp(5 + 900 * frac, 5.0, 945.0);
    eng::draw_set_alpha(0.8 * a);
    eng::draw_set_colour(theme);
    eng::draw_rectangle(X(677), Y(180), X(683), Y(180 + len), false);
    if (frac > 1) {
        // The red fades in with the overshoot: 5 percent past the end gives half strength, 10
        // percent or more gives full.
        eng::draw_set_alpha(std::min(1.0, (frac - 1) * 10) * a);
        eng::draw_set_colour(kRed);
        eng::draw_rectangle(X(677), Y(180), X(683), Y(180 + len), false);
    }

    // Keys: close in the middle, the two arrows beside it.
    const int round = sprite_of("spr_ui_btn");
    for (std::size_t k = 0; k < 3; ++k) {
        const double bx = btn_x.num(k), by = btn_y.num(k), bs = btn_s.num(k);
        if (round >= 0) eng::draw_sprite_ext(round, 0, X(bx), Y(by), 0.9 * bs * sxs, 0.9 * bs * sys, 0, theme, a);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(hud::rgb(70, 74, 90));
        const double g = 22 * bs;
        if (k == 0) {
            eng::draw_line_width(X(bx - g), Y(by - g), X(bx + g), Y(by + g), 9 * sys);
            eng::draw_line_width(X(bx - g), Y(by + g), X(bx + g), Y(by - g), 9 * sys);
        } else {
            const double d = k == 1 ? -1 : 1;   // 1 runs the list up, 2 down
            // The tip lies on the side d points to: with d -1 it is above the centre and the base
            // below.
            eng::draw_triangle(X(bx), Y(by + d * g), X(bx - g * 1.2), Y(by - d * g * 0.8), X(bx + g * 1.2),
                               Y(by - d * g * 0.8), false);
        }
    }
    // Alpha, colour and alignment are shared drawing state, so they are put back for whatever
    // draws next.
    hud::reset_draw_state();
}

}  // namespace game
