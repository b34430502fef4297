/*
 * Runs the real-name form: two text fields, a confirm button and a privacy link over a dark veil.
 * Presses and releases in step pick a control; a field opens an asynchronous prompt whose answer
 * arrives in async_dialog, and the confirm button checks both texts and hands them to net_idcard.
 * Submitting does not close the form: ui_18_close sets pp to 9, step then fades it out and
 * destroys it, and destroy wipes both texts.
 */
#include "engine/app/app.h"
#include "online/ui_18.h"

#include <algorithm>
#include <cmath>

#include "core/app_services.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/prompt.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "online/net_requests.h"

#ifndef STAIRDUEL_PRIVACY_URL
#error "the privacy page is a setting of the build"
#endif

namespace game {

namespace {

constexpr double kSubmitX = 360, kSubmitY = 920, kPrivacyX = 360, kPrivacyY = 800, kButtonR = 50;
// The two fields, in design pixels. They are tested through the design mapping, as they are
// drawn, so a tap lands on the field it sees whatever the title's camera is doing.
struct Box {
    // Two opposite corners: (x1, y1) is the top left, (x2, y2) the bottom right.
    double x1, y1, x2, y2;
};
constexpr Box kNameField{240, 520, 680, 600};
constexpr Box kIdField{240, 640, 680, 720};

// Maps the corners as draw does, but without the lift draw adds. The two agree because step takes
// input only at full alpha, where the lift is 0.
bool inside(const Box& b, const DesignMap& m, double x, double y) {
    return point_in_rec(x, y, m.room_x(b.x1), m.room_y(b.y1), m.room_x(b.x2), m.room_y(b.y2)) == 1;
}

// Rubs a text out of memory before it is let go.
void wipe(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
}

// True while a text prompt is open, a notice is up or something named ui_flag exists. step then
// skips its pointer handling, so a tap meant for what lies on top does not reach the form.
bool blocked() {
    if (global.G_TAPING == 1) return true;
    if (eng::exists<ui_info>()) return true;
    return first_named("ui_flag") != nullptr;
}

}  // namespace

// Starts fully transparent, which also keeps input off until the fade-in ends. btn_s holds the
// drawing scales: entry 0 for confirm, entry 1 for privacy.
void ui_18::create() {
    depth = -1000;
    image_alpha = 0;
    pp = 0;
    btn_s.set(0, 1.0);
    btn_s.set(1, 1.0);
    snd_play(3, SndGroup::ui);
}

void ui_18::destroy() {
    wipe(str_name);
    wipe(str_id);
}

void ui_18::step() {
    // 1.
    if (pp == 9) {
        // From full alpha the form goes on the 17th step, as 1 - 17 * 0.06 = -0.02. The early
        // return keeps a closing form from taking input or fading back in.
        image_alpha -= 0.06;
        if (image_alpha <= 0) eng::instance_destroy(*this);
        return;
    }
    // The cap makes alpha land on exactly 1, which the test below waits for; from 0 that takes
    // about 20 steps.
    image_alpha = std::min(1.0, image_alpha + 0.05);
    // 2.
    if (blocked() || image_alpha < 1) return;
    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    auto on_button = [&](int k) {
        const double bx = k == 0 ? kSubmitX : kPrivacyX, by = k == 0 ? kSubmitY : kPrivacyY;
        return std::hypot(mx - m.room_x(bx), my - m.room_y(by)) < kButtonR * m.sxs;
    };
    // 3.
    if (pointer_pressed()) {
        // A press only records its target. Both records are cleared first, so one gesture has at
        // most one target, and a button wins over a field.
        btnid = -1;
        field_down = -1;
        for (int k = 0; k < 2; ++k)
            if (on_button(k)) btnid = k;
        if (btnid >= 0) btn_s.set(static_cast<std::size_t>(btnid), 1.1);
        else if (inside(kNameField, m, mx, my)) field_down = 0;
        else if (inside(kIdField, m, mx, my)) field_down = 1;
    }
    // 4.
    if (pointer_released()) {
        // Acting needs the release on the same control as the press, so sliding off cancels.
        // user_event reads btnid, which is why it is reset only at the end.
        const int b = static_cast<int>(btnid);
        if (b >= 0 && on_button(b)) user_event(1);
        btn_s.set(0, 1.0);
        btn_s.set(1, 1.0);
        if (field_down == 0 && inside(kNameField, m, mx, my)) {
            kb_name = eng::get_string_async("姓名", str_name);
            // From here blocked() holds the form still until async_dialog clears the flag.
            global.G_TAPING = 1;
        } else if (field_down == 1 && inside(kIdField, m, mx, my)) {
            kb_id = eng::get_string_async("身份证号码", str_id);
            global.G_TAPING = 1;
        }
        btnid = -1;
        field_down = -1;
    }
}

void ui_18::async_dialog(const eng::AsyncEvent& e) {
    const double id = e.num("id");
    // Answers to prompts this form did not open are ignored and leave G_TAPING alone.
    if (id != kb_name && id != kb_id) return;
    std::string text = e.text("result");
    // An empty answer, or one whose status is not 1, keeps the text entered before. The prompt
    // still counts as finished, so its id and the typing flag are reset below in either case.
    if (e.num("status") == 1 && !text.empty()) {
        if (id == kb_name) str_name = std::move(text);
        else str_id = std::move(text);
    }
    if (id == kb_name) kb_name = -1;
    else kb_id = -1;
    global.G_TAPING = 0;
}

// Acts on the button step left in btnid. The ID is tested before the name, so when both are wrong
// only the ID notice appears.
void ui_18::user_event(int n) {
    if (n != 1) return;
    if (btnid == 0) {
        // Counts characters, not bytes: 17 digits bring up the notice and send nothing.
        if (eng::utf8_length(str_id) != 18) {
            s_call_info(0, "请输入正确的身份证号码");
        } else if (str_name.empty()) {
            s_call_info(0, "请输入正确的姓名");
        } else {
            if (net* client = net_find()) net_idcard(*client, str_id, str_name);
            SC_Sound_n(kSndClick, 1.5);
        }
    } else if (btnid == 1) {
        eng::open_url(STAIRDUEL_PRIVACY_URL);
        SC_Sound_n(kSndClick, 1.1);
    }
}

void ui_18::draw() {
    const DesignMap m = DesignMap::now();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    // The form rises 80 design pixels into place as it fades in.
    const double lift = 80 * (1 - a);
    const auto X = [&](double x) { return m.room_x(x); };
    const auto Y = [&](double y) { return m.room_y(y + lift); };
    if (const sys_ALL* app = eng::first<sys_ALL>(); app && eng::font_exists(static_cast<int>(app->t_font)))
        eng::draw_set_font(static_cast<int>(app->t_font));
    // The veil.
    eng::draw_set_colour(0x000000);
    // The veil bypasses the lifting Y, so it stays in place while the card rises.
    eng::draw_set_alpha(0.8 * a);
    eng::draw_rectangle(m.room_x(-20), m.room_y(-kTallBand - 20), m.room_x(740), m.room_y(1300), false);
    // The card.
    eng::draw_set_alpha(0.96 * a);
    eng::draw_set_colour(0x2A2226);
    eng::draw_rectangle(X(30), Y(260), X(690), Y(1000), false);
    eng::draw_set_colour(0x68C8E8);
    eng::draw_rectangle(X(30), Y(260), X(690), Y(270), false);
    eng::draw_set_alpha(a);
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_text_transformed(X(360), Y(320), "实名认证", 1.3 * m.sxs, 1.3 * m.sys, 0);
    eng::draw_set_colour(0xC8C8C8);
    // Dividing by 0.8 undoes the text scale: a wrap width of 700 drawn at 0.8 covers 560 design
    // pixels.
    eng::draw_text_ext_transformed(X(360), Y(420), "根据相关规定,需要进行实名认证才可继续进行游戏.\n(注意:该信息不能用于找回存档)",
                                   40, 560 / 0.8, 0.8 * m.sxs, 0.8 * m.sys, 0);
    // The two rows: a label on the left, the field on the right.
    struct Row {
        const char* label;
        const Box& box;
        const std::string& value;
        const char* hint;
    };
    const Row rows[] = {{"     姓名", kNameField, str_name, "点此输入真实的姓名"},
                        {"身份证号码", kIdField, str_id, "点此输入真实的身份证号码"}};
    for (const Row& r : rows) {
        // The row's middle line, shared by label and value: (520 + 600) / 2 = 560 for the name.
        const double cy = (r.box.y1 + r.box.y2) / 2;
        eng::draw_set_halign(eng::HAlign::right);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(a);
        eng::draw_text_transformed(X(225), Y(cy), r.label, 0.9 * m.sxs, 0.9 * m.sys, 0);
        eng::draw_set_colour(0x141014);
        eng::draw_rectangle(X(r.box.x1), Y(r.box.y1), X(r.box.x2), Y(r.box.y2), false);
        eng::draw_set_colour(0x68C8E8);
        eng::draw_rectangle(X(r.box.x1), Y(r.box.y1), X(r.box.x2), Y(r.box.y2), true);
        eng::draw_set_halign(eng::HAlign::left);
        const bool empty = r.value.empty();
        eng::draw_set_colour(empty ? 0x808080 : 0xFFFFFF);
        eng::draw_set_alpha(empty ? 0.7 * a : a);
        eng::draw_text_transformed(X(r.box.x1 + 16), Y(cy), empty ? r.hint : r.value, 0.8 * m.sxs, 0.8 * m.sys, 0);
    }
    // The privacy bar and the confirm button.
    eng::draw_set_halign(eng::HAlign::centre);
    // A pressed control is drawn at 1.1 around its own centre, so the privacy bar grows from 300
    // to 330 design pixels.
    const double ps = btn_s.num(1), ss = btn_s.num(0);
    eng::draw_set_alpha(a);
    eng::draw_set_colour(0x4A4048);
    eng::draw_rectangle(X(kPrivacyX - 150 * ps), Y(kPrivacyY - 28 * ps), X(kPrivacyX + 150 * ps), Y(kPrivacyY + 28 * ps), false);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_text_transformed(X(kPrivacyX), Y(kPrivacyY), "查看隐私条例", 0.8 * ps * m.sxs, 0.8 * ps * m.sys, 0);
    eng::draw_set_colour(0x3CB050);
    eng::draw_rectangle(X(kSubmitX - 60 * ss), Y(kSubmitY - 45 * ss), X(kSubmitX + 60 * ss), Y(kSubmitY + 45 * ss), false);
    eng::draw_set_colour(0xFFFFFF);
    // The confirm tick.
    eng::draw_line_width(X(kSubmitX - 24 * ss), Y(kSubmitY), X(kSubmitX - 6 * ss), Y(kSubmitY + 18 * ss), 8 * m.sxs);
    eng::draw_line_width(X(kSubmitX - 6 * ss), Y(kSubmitY + 18 * ss), X(kSubmitX + 28 * ss), Y(kSubmitY - 20 * ss), 8 * m.sxs);
    // Alpha and alignment outlive this call, so they go back to 1, left and top for whatever draws
    // next.
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

// Only starts the fade-out; step destroys the form once alpha runs out. Without an open form
// nothing happens, and a second call changes nothing.
void ui_18_close() {
    eng::with<ui_18>([](ui_18& f) { f.pp = 9; });
}

}  // namespace game
