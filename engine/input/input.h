#pragma once
// Input state for one step: touches (the left mouse button is touch 0), the right mouse
// button, keys, device tilt, and the app-went-to-background flag.
//
// The SDL event pump and the tests feed the same functions. Feeds are queued and take
// effect at the next input_begin_step(), in the order they came, so "pressed" and
// "released" are true for exactly the one step that follows them, whenever between
// steps they were fed. A press and a release fed before the same step are both seen.
//
// While a text prompt is shown (prompt.h) keys and typed text go to the prompt and the
// game sees none of them; touches still reach the game.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr int kTouchSlots = 3;

void input_begin_step();
void input_reset();   // nothing held, nothing queued, no tilt override, identity mapping

// ---- Feeds ---------------------------------------------------------------------------
// Positions are window pixels. Slots outside 0..2 and key codes outside 0..255 are ignored.
void feed_touch_down(int slot, double x, double y);
void feed_touch_move(int slot, double x, double y);
void feed_touch_up(int slot, double x, double y);
void feed_touch_up(int slot);      // let go where it last was
void feed_mouse_right(bool down);
void feed_key_down(int code);      // a repeat of a held key is not a new press
void feed_key_up(int code);
void feed_text(std::string_view utf8);          // committed text (typing, IME result)
void feed_text_editing(std::string_view utf8);  // an IME composition still being typed
void feed_app_background();

// ---- Touches -------------------------------------------------------------------------
bool touch_pressed(int slot);
bool touch_held(int slot);
bool touch_released(int slot);
double touch_x(int slot);          // window pixels, last known
double touch_y(int slot);
double touch_design_x(int slot);   // the same point in design coordinates
double touch_design_y(int slot);

bool mouse_right_pressed();
bool mouse_right_held();
bool mouse_right_released();

// Window pixels to design coordinates: design = (window - offset) / scale. The app
// sets it whenever the window or the letterbox changes.
void input_set_view_mapping(double offset_x, double offset_y, double scale_x, double scale_y);
double window_to_design_x(double x);
double window_to_design_y(double y);

// Where the design space lands in a window when scaled to fit keeping its aspect
// (centred, bars on the two other sides), and its scale in window pixels per design pixel.
struct Letterbox {
    double x = 0, y = 0, w = 0, h = 0;
    double scale = 1;
};
Letterbox fit_letterbox(double window_w, double window_h, double design_w, double design_h);
// Sets the window size and the mapping for that letterbox; returns it.
Letterbox input_fit_window(double window_w, double window_h, double design_w, double design_h);

// The window's size in pixels (fingers report fractions of it).
void input_set_window_size(double w, double h);
double input_window_width();
double input_window_height();

// ---- Keys ----------------------------------------------------------------------------
bool key_pressed(int code);
bool key_held(int code);
bool key_released(int code);
std::vector<int> keys_pressed();   // this step's presses, in the order they came
bool back_pressed();               // Backspace or Escape this step
std::string text_typed();          // text typed this step outside any prompt

// ---- Tilt ----------------------------------------------------------------------------
// Device tilt readings. The desktop has no sensor: the arrow keys stand in for it
// (left/right give x -1/+1, up/down give y -1/+1), unless a test set a reading.
double tilt_x();
double tilt_y();
void input_set_tilt(double x, double y);   // fixed reading until cleared
void input_clear_tilt();

// ---- Platform ------------------------------------------------------------------------
bool app_went_background();   // the app was sent to the background since the last step
// Whether a quick double tap counts as the second mouse button. Off on the desktop,
// where the mouse has a real one; kept so the game can switch it off as it expects.
void input_set_double_tap_second_button(bool on);
bool input_double_tap_second_button();

}  // namespace eng
