/*
 * Keeps one input state for the whole program and changes it in steps. Feed functions check their
 * arguments and queue events; input_begin_step() clears last step's flags and text, then replays
 * the queue in order, so queries give the same answer until the next step. Held buttons, touch
 * positions and the view mapping outlive a step. Keys and text go to an open prompt instead of the
 * state. Window size, mapping and tilt setters skip the queue and take effect at once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/input/keys.h"
#include "engine/input/prompt.h"

namespace eng {

namespace {

// held lasts across steps, while pressed and released describe one step. A down and an up in the
// same step leave pressed and released true and held false, so a quick tap is not lost.
struct Button {
    bool held = false, pressed = false, released = false;
    void begin() { pressed = released = false; }
    void down() {
        // Tested before held is set, so a repeated down is no new press.
        if (!held) pressed = true;
        held = true;
    }
    void up() {
        // An up with no down before it reports nothing. This matters for a key pressed inside a
        // prompt and let go after it closed: the game never sees that release.
        if (held) released = true;
        held = false;
    }
};

struct Touch {
    Button b;
    double x = 0, y = 0;
};

enum class Ev { touch_down, touch_move, touch_up, right_down, right_up, key_down, key_up, text,
                editing, background };

struct Event {
    Ev kind;
    int code = 0;   // slot or key
    double x = 0, y = 0;
    std::string text;
    bool keep_position = false;
};

struct State {
    std::array<Touch, kTouchSlots> touch;
    Button right;
    std::array<Button, keys::count> key;
    // Can name a key twice if it went down, up and down again within one step.
    std::vector<int> pressed_order;
    std::string typed;
    std::vector<Event> queue;
    bool background = false;
    std::optional<std::pair<double, double>> tilt_override;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    double win_w = 450, win_h = 800;
    bool double_tap = false;
    bool backspace_down = false;   // code 8 is shared with Escape; this is the real key
};

// Built on first call, so a feed or query during static initialisation also finds it ready.
State& st() {
    static State s;
    return s;
}

bool slot_ok(int slot) { return slot >= 0 && slot < kTouchSlots; }
bool key_ok(int code) { return code >= 0 && code < keys::count; }

void key_down(State& s, int code) {
    if (!key_ok(code)) return;
    if (prompt_open()) {
        detail::prompt_key(code);
        return;
    }
    // The old held value is read first because down() overwrites it; repeats thus stay out of
    // pressed_order. One Escape press adds two entries, Escape and then Back.
    auto press = [&](int c) {
        bool was = s.key[c].held;
        s.key[c].down();
        if (!was) s.pressed_order.push_back(c);
    };
    press(code);
    if (code == keys::backspace) s.backspace_down = true;
    if (code == keys::escape) press(keys::back);   // Escape is a Back key too
}

// Does not ask whether a prompt is open, unlike key_down.
void key_up(State& s, int code) {
    if (!key_ok(code)) return;
    // A key held when a prompt opened is still let go. The Back key is up once neither
    // Backspace nor Escape holds it.
    if (code == keys::backspace) {
        s.backspace_down = false;
        // With both keys down, letting go of Escape leaves Back held because backspace_down is
        // still true; letting go of Backspace then finds Escape up and releases Back. The early
        // return keeps the general release below from dropping Back while Escape still holds it.
        if (!s.key[keys::escape].held) s.key[keys::back].up();
        return;
    }
    s.key[code].up();
    if (code == keys::escape && !s.backspace_down) s.key[keys::back].up();
}

// Slots are used as indexes unchecked here; the feeds have already refused bad ones. If a down and
// a move fall in one step, the press is seen at the moved position.
void apply(State& s, const Event& e) {
    switch (e.kind) {
    case Ev::touch_down:
        s.touch[e.code].x = e.x;
        s.touch[e.code].y = e.y;
        s.touch[e.code].b.down();
        break;
    case Ev::touch_move:
        s.touch[e.code].x = e.x;
        s.touch[e.code].y = e.y;
        break;
    case Ev::touch_up:
        if (!e.keep_position) {
            s.touch[e.code].x = e.x;
            s.touch[e.code].y = e.y;
        }
        s.touch[e.code].b.up();
        break;
    case Ev::right_down: s.right.down(); break;
    case Ev::right_up: s.right.up(); break;
    case Ev::key_down: key_down(s, e.code); break;
    case Ev::key_up: key_up(s, e.code); break;
    case Ev::text:
        // Asked as each event is applied, not when it was fed, so a key earlier in the same queue
        // that closes the prompt sends later text to the game.
        if (prompt_open())
            detail::prompt_text(e.text);
        else
            s.typed += e.text;
        break;
    case Ev::editing:
        if (prompt_open()) detail::prompt_editing(e.text);
        break;
    case Ev::background: s.background = true; break;
    }
}

bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

void input_begin_step() {
    State& s = st();
    for (auto& t : s.touch) t.b.begin();
    s.right.begin();
    for (auto& k : s.key) k.begin();
    s.pressed_order.clear();
    s.typed.clear();
    s.background = false;
    // Apply from a moved-out list: a prompt answered here may open the next one.
    std::vector<Event> q = std::move(s.queue);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    s.queue.clear();
    for (const Event& e : q) apply(s, e);
}

// Also puts the window size back to 450 by 800 and turns the double-tap setting off.
void input_reset() {
    st() = State{};
}

void feed_touch_down(int slot, double x, double y) {
    if (slot_ok(slot) && finite(x, y)) st().queue.push_back({Ev::touch_down, slot, x, y, {}});
}
void feed_touch_move(int slot, double x, double y) {
    if (slot_ok(slot) && finite(x, y)) st().queue.push_back({Ev::touch_move, slot, x, y, {}});
}
void feed_touch_up(int slot, double x, double y) {
    if (slot_ok(slot) && finite(x, y)) st().queue.push_back({Ev::touch_up, slot, x, y, {}});
}
void feed_touch_up(int slot) {
    if (!slot_ok(slot)) return;
    Event e{Ev::touch_up, slot, 0, 0, {}};
    // The position is left to apply(), so moves queued ahead of this release still count.
    e.keep_position = true;
    st().queue.push_back(std::move(e));
}
void feed_mouse_right(bool down) { st().queue.push_back({down ? Ev::right_down : Ev::right_up, 0, 0, 0, {}}); }
void feed_key_down(int code) {
    if (key_ok(code)) st().queue.push_back({Ev::key_down, code, 0, 0, {}});
}
void feed_key_up(int code) {
    if (key_ok(code)) st().queue.push_back({Ev::key_up, code, 0, 0, {}});
}
void feed_text(std::string_view utf8) {
    if (!utf8.empty()) st().queue.push_back({Ev::text, 0, 0, 0, std::string(utf8)});
}
// Empty text is queued too, unlike in feed_text, so the prompt hears of a composition that became
// empty.
void feed_text_editing(std::string_view utf8) { st().queue.push_back({Ev::editing, 0, 0, 0, std::string(utf8)}); }
void feed_app_background() { st().queue.push_back({Ev::background, 0, 0, 0, {}}); }

bool touch_pressed(int slot) { return slot_ok(slot) && st().touch[slot].b.pressed; }
bool touch_held(int slot) { return slot_ok(slot) && st().touch[slot].b.held; }
bool touch_released(int slot) { return slot_ok(slot) && st().touch[slot].b.released; }
double touch_x(int slot) { return slot_ok(slot) ? st().touch[slot].x : 0; }
double touch_y(int slot) { return slot_ok(slot) ? st().touch[slot].y : 0; }
double touch_design_x(int slot) { return window_to_design_x(touch_x(slot)); }
double touch_design_y(int slot) { return window_to_design_y(touch_y(slot)); }

bool mouse_right_pressed() { return st().right.pressed; }
bool mouse_right_held() { return st().right.held; }
bool mouse_right_released() { return st().right.released; }

void input_set_view_mapping(double offset_x, double offset_y, double scale_x, double scale_y) {
    // All four values are taken or none, and the scales stay above zero because window_to_design_x
    // and window_to_design_y divide by them.
    if (!finite(offset_x, offset_y) || !finite(scale_x, scale_y) || !(scale_x > 0) || !(scale_y > 0))
        return;
    State& s = st();
    s.ox = offset_x;
    s.oy = offset_y;
    s.sx = scale_x;
    s.sy = scale_y;
}
double window_to_design_x(double x) { return (x - st().ox) / st().sx; }
double window_to_design_y(double y) { return (y - st().oy) / st().sy; }

Letterbox fit_letterbox(double window_w, double window_h, double design_w, double design_h) {
    Letterbox b;
    // Written as !(x > 0) so that NaN fails as well. The result then has zero width and height
    // with scale 1.
    if (!(window_w > 0) || !(window_h > 0) || !(design_w > 0) || !(design_h > 0) ||
        !finite(window_w, window_h) || !finite(design_w, design_h))
        return b;
    // The smaller ratio makes both sides fit. A 450x800 design in a 1000x1600 window gives
    // min(2.22, 2) = 2, so 900x1600 with bars of 50 left and right. Window x 500 then maps to (500
    // - 50) / 2 = 225, the middle of the design; a point in the left bar maps below zero.
    b.scale = std::min(window_w / design_w, window_h / design_h);
    b.w = design_w * b.scale;
    b.h = design_h * b.scale;
    b.x = (window_w - b.w) / 2;
    b.y = (window_h - b.h) / 2;
    return b;
}

Letterbox input_fit_window(double window_w, double window_h, double design_w, double design_h) {
    Letterbox b = fit_letterbox(window_w, window_h, design_w, design_h);
    input_set_window_size(window_w, window_h);
    // Zero width marks a failed fit, and the earlier mapping stays in force.
    if (b.w > 0) input_set_view_mapping(b.x, b.y, b.scale, b.scale);
    return b;
}

void input_set_window_size(double w, double h) {
    if (finite(w, h) && w > 0 && h > 0) {
        st().win_w = w;
        st().win_h = h;
    }
}
double input_window_width() { return st().win_w; }
double input_window_height() { return st().win_h; }

bool key_pressed(int code) { return key_ok(code) && st().key[code].pressed; }
bool key_held(int code) { return key_ok(code) && st().key[code].held; }
bool key_released(int code) { return key_ok(code) && st().key[code].released; }
std::vector<int> keys_pressed() { return st().pressed_order; }
bool back_pressed() { return key_pressed(keys::back); }
std::string text_typed() { return st().typed; }

double tilt_x() {
    const State& s = st();
    if (s.tilt_override) return s.tilt_override->first;
    // Opposite arrows held together cancel to 0.
    return (s.key[keys::right].held ? 1 : 0) - (s.key[keys::left].held ? 1 : 0);
}
double tilt_y() {
    const State& s = st();
    if (s.tilt_override) return s.tilt_override->second;
    return (s.key[keys::down].held ? 1 : 0) - (s.key[keys::up].held ? 1 : 0);
}
void input_set_tilt(double x, double y) {
    if (finite(x, y)) st().tilt_override = std::pair{x, y};
}
void input_clear_tilt() { st().tilt_override.reset(); }

bool app_went_background() { return st().background; }
void input_set_double_tap_second_button(bool on) { st().double_tap = on; }
bool input_double_tap_second_button() { return st().double_tap; }

}  // namespace eng
