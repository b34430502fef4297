/*
 * Shows the stored messages as a scrolling list where a tap on a row opens its full text, with one
 * button to close the screen and one to empty the list. user_event(0) rebuilds the rows from
 * read_mes(), and user_event(1) acts on the button number in i. step() moves the scroll offset
 * btn_ally, which both draw() and the tap check add to a row's y. Button slots 0 and 1 are the
 * round buttons; slot b from 2 up belongs to entry b - 2 of shown and full.
 */
#include "online/ui_message.h"

#include <algorithm>
#include <cmath>

#include "core/design_space.h"
#include "core/easing.h"
#include "core/message_box.h"
#include "core/readable.h"
#include "core/sound.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "hub/draw_ui_high.h"
#include "objects/net.h"
#include "online/mailbox.h"
#include "online/net_requests.h"

namespace game {

namespace {

constexpr double kRowTop = 300;           // the newest row's centre
constexpr double kRowGap = 80;
constexpr double kBandTop = 250, kBandBottom = 1050;   // rows outside cannot be tapped
constexpr int kGrey = 0x5A5A5A, kDark = 0x141016;

// k counts from 1, and the last message read stands on top. With five messages, k = 5 gives 300
// and k = 1 gives 620.
double row_y(double n, double k) { return 380 + (n - k - 1) * kRowGap; }

}  // namespace

void ui_message::create() {
    ui_basic::create();
    block_on<ui_info>();
    depth = -4010;
    s_ui_btn_set(*this, 0, 620, 150, 80);
    s_ui_btn_set(*this, 1, 100, 150, 80);
    btn_s.set(1, 1);
    // Fills the list from the stored messages first, so it can be read before the fetch below
    // brings anything.
    user_event(0);
    // The inbox fetches at most once per 600 steps of its tab bar.
    if (draw_ui_high* bar = eng::first<draw_ui_high>()) {
        // The count is kept on the tab bar and not here, so closing and reopening this screen does
        // not reset it. Without a tab bar each opening fetches.
        if (bar->getitme_time <= 0) {
            if (net* n = net_find()) net_get_item(*n);
            bar->getitme_time = 600;
        }
    } else if (net* n = net_find()) {
        net_get_item(*n);
    }
}

void ui_message::user_event(int n) {
    if (n == 0) {
        const std::vector<std::string> messages = read_mes();
        const double count = static_cast<double>(messages.size());
        mes_num = count;
        // shown and full are rebuilt together and must keep equal length and order, since one
        // index serves both.
        shown.clear();
        full.clear();
        btn_num = count + 2;
        for (std::size_t k = 1; k <= messages.size(); ++k) {
            const std::size_t b = k + 1;
            // The size given here does not matter: step() sets these slots' areas itself.
            s_ui_btn_set(*this, static_cast<double>(b), 360, row_y(count, static_cast<double>(k)), -1);
            btn_drag.set(b, 1);
            btn_s.set(b, 1);
            // The preview is cut to 35 characters by character, not by byte, so Chinese text is
            // not split. Only the preview loses its '#' marks; full keeps them for the message
            // box.
            std::string line = eng::utf8_substr(messages[k - 1], 0, 35);
            std::replace(line.begin(), line.end(), '#', ' ');
            shown.push_back(line);
            full.push_back(messages[k - 1]);
        }
        // Eight rows fit without scrolling. Nine give a range of 120 and twenty give 1000; at the
        // end of the range the lowest row stands at 820 in either case.
        scroll_range = count > 8 ? count * kRowGap - 600 : 0;
        // The list may have become shorter since the last build, so the old offset is brought back
        // into range.
        btn_ally = std::clamp(btn_ally, -scroll_range, 0.0);
        return;
    }
    if (n != 1) return;
    const int b = static_cast<int>(i);
    if (b == 0) {
        SC_Sound_n(kSndClick, 1.1);
        pp = 9;
    } else if (b == 1) {
        s_call_info(0, "消息已清空");
        SC_Sound_n(kSndClick, 1.1);
        clear_mes();
        btn_ally = 0;
        // Reads the now emptied store again, so rows, button count and scroll range shrink
        // together.
        user_event(0);
    } else if (b >= 2 && static_cast<std::size_t>(b - 2) < full.size()) {
        // Rows scrolled out of the band keep their buttons. With an offset of -150 the top row
        // would lie at 150, level with the close button, so a tap there must not open it.
        const double y = btn_y.num(static_cast<std::size_t>(b)) + btn_ally;
        if (y >= kBandTop && y < kBandBottom) s_call_info(0, full[static_cast<std::size_t>(b - 2)]);
    }
}

void ui_message::step() {
    // The rows are 600 x 60 design pixels; the base tests rectangles in room pixels.
    const DesignMap now = DesignMap::now();
    for (std::size_t b = 2; b < shown.size() + 2; ++b) {
        // Set on each step because the room scale can change, and before the base step so that it
        // tests with the current size.
        btn_area_x.set(b, 2 * now.sxs);
        btn_area_y.set(b, now.sys);
    }
    ui_basic::step();
    if (pp == 9) return;
    const DesignMap m = DesignMap::now();
    const double fy = pointer_room_y(m);
    const bool input = takes_input();
    if (input && pointer_pressed()) {
        // A press anywhere starts a drag and stops a running glide. Dragging and tapping a row
        // begin the same way.
        drag = 1;
        drag_y = fy;
        speed = 0;
    }
    if (drag == 1 && eng::touch_held(0)) {
        // Design pixels the finger moved since the last step.
        speed = SC_VS_TO(speed, (fy - drag_y) / std::max(m.sys, 1e-9));
        drag_y = fy;
        btn_ally += 2 * speed;
    } else {
        // The pull back into range works only after release, so a drag may take the list past its
        // ends.
        drag = 0;
        // Springs back into range and glides on, slowing down.
        if (btn_ally > 0) btn_ally = SC_VS_TO(btn_ally, 0);
        else if (btn_ally < -scroll_range) btn_ally = SC_VS_TO(btn_ally, -scroll_range);
        btn_ally += speed;
        // Losing a tenth each step, a release at speed 10 glides on for nearly 100 pixels. The cut
        // at 0.05 ends it, as the product alone would not reach 0 for a long time.
        speed *= 0.9;
        if (std::fabs(speed) < 0.05) speed = 0;
    }
}

void ui_message::draw() {
    view_v_set(*this);
    const DesignMap m = DesignMap::now();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const auto X = [&](double x) { return m.room_x(x); };
    const auto Y = [&](double y) { return m.room_y(y); };
    const int theme = main_ccr >= 0 && main_ccr != 16777215 ? static_cast<int>(main_ccr) : 0x68C8E8;
    if (eng::font_exists(static_cast<int>(t_font))) eng::draw_set_font(static_cast<int>(t_font));

    // A veil over the theatre, then the list area.
    eng::draw_set_colour(0x000000);
    eng::draw_set_alpha(0.55 * a);
    eng::draw_rectangle(X(-20), Y(-kTallBand - 20), X(740), Y(1300), false);
    eng::draw_set_colour(kDark);
    eng::draw_set_alpha(0.85 * a);
    eng::draw_rectangle(X(60), Y(215), X(660), Y(1150), false);
    eng::draw_set_colour(theme);
    eng::draw_set_alpha(0.6 * a);
    eng::draw_rectangle(X(60), Y(215), X(660), Y(1150), true);

    // The two buttons; the tab bar's envelope stands between them as the screen's title.
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_alpha(a);
    atime += 0.03;
    struct Round {
        int k;
        const char* label;
    };
    for (Round r : {Round{0, "关闭"}, Round{1, "清空"}}) {
        const double s = btn_s.num(static_cast<std::size_t>(r.k));
        const double bx = X(btn_x.num(static_cast<std::size_t>(r.k))), by = Y(btn_y.num(static_cast<std::size_t>(r.k)));
        eng::draw_set_colour(r.k == 0 ? kGrey : 0x3A3AB0);
        eng::draw_circle(bx, by, 52 * s * m.sxs, false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_circle(bx, by, 52 * s * m.sxs, true);
        eng::draw_text_transformed(bx, by, r.label, 1.0 * s * m.sxs, 1.0 * s * m.sys, 0);
    }

    // The rows, fading out toward the top and the bottom of the list.
    eng::draw_set_halign(eng::HAlign::left);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t b = k + 2;
        // The same sum as in the tap check, so a row is drawn where it can be tapped.
        const double y = btn_y.num(b) + btn_ally;
        double fade = 1;
        // At the top a row is gone at 250, half visible at 275 and full at 300. At the bottom it
        // fades from 1000 to 1100, so at 1050, where taps end, it is half visible.
        if (y < kRowTop) fade = (y - kBandTop) / 50;
        else if (y > 1000) fade = 1 - (y - 1000) / 100;
        fade = std::clamp(fade, 0.0, 1.0) * a;
        if (fade <= 0) continue;
        const bool pressed = btnid == static_cast<double>(b);
        eng::draw_set_alpha(fade * 0.9);
        eng::draw_set_colour(pressed ? theme : kGrey);
        eng::draw_rectangle(X(60), Y(y - 30), X(660), Y(y + 30), false);
        eng::draw_set_alpha(fade);
        eng::draw_set_colour(0xFFFFFF);
        // A row reads in the small window, narrowed only to stay inside its box.
        const double rs = readable_scale_in(shown[k], 0.75, 540);
        eng::draw_text_transformed(X(100), Y(y), shown[k], rs * m.sxs, rs * m.sys, 0);
    }
    if (shown.empty()) {
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_alpha(0.6 * a);
        eng::draw_set_colour(0xC8C8C8);
        eng::draw_text_transformed(X(360), Y(640), "暂无消息", 1.0 * m.sxs, 1.0 * m.sys, 0);
    }
    // Alpha and alignment are shared drawing state, so they are put back for whatever is drawn
    // next.
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
