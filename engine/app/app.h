#pragma once
// The desktop app: the window, the renderer, the audio device and the fixed-rate loop.
//
// Each frame: SDL events into the input feeds, input_begin_step, the step hook inside
// draw_frame_begin/draw_frame_end (the world's step draws), the text prompt drawn over
// the frame, audio_update with the real time passed, frame_rate_tick, then a sleep until
// the next frame (SDL_Delay for most of it, a fine sleep for the last sleep_margin_ms). The
// loop wakes step_lead_ms ahead of each step's tick, takes the events and begins the frame
// in that lead, and yields what is left of it, so that the step itself begins on the tick.
// Vsync is off: the loop paces itself.
//
// The design space (720 × 1280 unless set) is scaled into the window keeping its aspect;
// a window of another shape shows black bars. Pointer positions stay window pixels and
// map to design coordinates through the same letterbox (input.h).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AppConfig {
    std::string title = "Stair Duel";
    double design_width = 720;
    double design_height = 1280;
    double window_size = 1.6;        // the window is the design size divided by this
    double steps_per_second = 60;
    double sleep_margin_ms = 2;      // the end of each wait is slept by the fine timer
    double step_lead_ms = 0.3;       // woken this far ahead of each step (see above)
    long long max_frames = 0;        // stop after this many frames; 0 runs until closed
    bool software_renderer = false;  // skip the accelerated renderers
    bool sdl_renderer = false;       // SDL's accelerated renderer rather than our OpenGL one
    bool audio = true;               // false: the silent backend even when a device exists
    std::string prompt_font;         // TrueType file for the prompt box; "" draws no text
};

struct AppHooks {
    std::function<void()> start;     // once, when window, renderer and audio exist
    std::function<bool()> step;      // one step with its drawing; false ends the app
    std::function<void()> restart;   // back to the first room, between two steps
    std::function<void()> finish;    // once, before the window closes
};

// Runs until the window closes, the step hook says false, app_end() is called or
// max_frames pass. Returns the process exit code: 0, or 1 when no window could be made.
int run_app(const AppConfig& config, const AppHooks& hooks);
int run_app(const AppConfig& config, std::function<bool()> step_once);

// Asked by the game; acted on when the current step ends.
void app_end(std::string_view text = {});   // the text goes to the console output
inline void game_end() { app_end(); }
void app_restart();
bool app_end_requested();
bool app_restart_requested();
long long app_frames();                      // frames run so far by the current loop

// The window. Before run_app (or headless) these only keep the size asked for. A size asked
// for is centred in the display's usable area.
void window_set_size(int w, int h);
// The largest inside a window can have on its display: the usable area (the desktop's
// panels left out) less the window's frame. Zero without a window (before run_app, headless).
struct WindowArea {
    int w = 0, h = 0;
};
WindowArea window_usable_area();
int window_get_width();
int window_get_height();
// Changes the design size the letterbox keeps (the game's taller screens).
void app_set_design_size(double w, double h);
// A resize of the window by the player (by its edges): the letterbox refits to w × h and
// the hook, if any, is told the new size. The app loop calls it for the window's resize
// events; a size the game asked for through window_set_size is not reported back.
void window_resized(int w, int h);
void window_on_resize(std::function<void(int w, int h)> hook);   // empty: no one listens

// The system's browser. Only http and https addresses are handed on, and only while the
// window is up; every ask is kept (headless runs only keep them), for a look.
bool open_url(std::string_view url);
const std::vector<std::string>& urls_asked();
bool web_address(std::string_view url);   // what open_url hands on

}  // namespace eng
