#include "engine/app/app.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "engine/app/prompt_view.h"
#include "engine/audio/audio.h"
#include "engine/audio/headless_audio.h"
#include "engine/audio/sdl_audio.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/input/input.h"
#include "engine/input/prompt.h"
#include "engine/input/sdl_input.h"
#include "engine/util/clock.h"

namespace eng {

namespace {

struct AppState {
    bool end = false;
    bool restart = false;
    long long frames = 0;
    int win_w = 450, win_h = 800;
    int asked_w = 450, asked_h = 800;   // the size last asked for by the game
    std::function<void(int, int)> on_resize;
    double design_w = 720, design_h = 1280;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;   // SDL's renderer, when ours could not start
    GlRenderer* gl = nullptr;
    Letterbox box;
};

AppState& app() {
    static AppState s;
    return s;
}

double seconds_now() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void refit() {
    AppState& a = app();
    if (a.window) SDL_GetWindowSize(a.window, &a.win_w, &a.win_h);
    a.box = input_fit_window(a.win_w, a.win_h, a.design_w, a.design_h);
}

void refit_to(int w, int h) {
    AppState& a = app();
    a.win_w = w;
    a.win_h = h;
    a.box = input_fit_window(w, h, a.design_w, a.design_h);
}

// The frame is drawn at the window's size and copied into the letterbox; the bars are
// cleared on the window itself first.
void prepare_window() {
    AppState& a = app();
    SDL_Rect r{static_cast<int>(std::lround(a.box.x)), static_cast<int>(std::lround(a.box.y)),
               static_cast<int>(std::lround(a.box.w)), static_cast<int>(std::lround(a.box.h))};
    if (a.gl) {
        a.gl->set_window_area(r.x, r.y, r.w, r.h);
        return;
    }
    if (!a.sdl) return;
    SDL_SetRenderTarget(a.sdl, nullptr);
    SDL_RenderSetViewport(a.sdl, nullptr);
    SDL_SetRenderDrawBlendMode(a.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(a.sdl, 0, 0, 0, 255);
    SDL_RenderClear(a.sdl);
    if (r.w > 0 && r.h > 0) SDL_RenderSetViewport(a.sdl, &r);
}

// SDL text input (and with it the IME) is on exactly while a prompt is shown.
bool g_text_on = false;

void track_text_input() {
    bool want = prompt_open();
    if (want == g_text_on) return;
    g_text_on = want;
    if (want) {
        PromptRect pr = prompt_view_text_rect(app().win_w, app().win_h);
        SDL_Rect r{pr.x, pr.y, pr.w, pr.h};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Returns false when the window was closed.
bool pump_events() {
    bool open = true;
    // A drag by the window's edge sends a stream of sizes; the last one of the frame counts.
    bool resized = false;
    int w = 0, h = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            resized = true;
            w = e.window.data1;
            h = e.window.data2;
        }
        feed_sdl_event(e);
    }
    if (resized) window_resized(w, h);
    return open;
}

// The console's blocking prompt: the box over the last frame until it is answered. Our
// renderer draws into the window, whose back buffer a swap leaves undefined, so it keeps
// its frames meanwhile: each starts from the one before, the interrupted frame first.
std::string blocking_prompt(const std::string& caption, const std::string& def) {
    if (app().gl) app().gl->set_keep_frames(true);
    prompt_open_blocking(caption, def);
    std::optional<DialogAnswer> answer;
    const double start = seconds_now();
    while (!(answer = prompt_take_blocking_answer())) {
        if (!pump_events()) {
            app_end();
            prompt_cancel();
            continue;
        }
        input_begin_step();
        track_text_input();
        prepare_window();
        draw_frame_begin();
        draw_prompt_view(std::fmod(seconds_now() - start, 1.0) < 0.5);
        draw_frame_end();
        SDL_Delay(16);
    }
    track_text_input();
    if (app().gl) app().gl->set_keep_frames(false);
    return answer->status == 1 ? answer->result : std::string();
}

// The heap hands freed memory back. glibc raises its trim threshold whenever a large block
// is freed, and the GL driver and the texture uploads free many (a backdrop is megabytes),
// so without a fixed threshold the freed pages stayed resident; holes left inside the heap
// go back at a regular trim. The threshold is 8 MB: a software GL driver builds each frame
// in blocks it frees at the frame's end, about 6 MB in a duel full of bullets. Below that
// size the blocks went back and were faulted in again every frame (at 1 MB that took half
// the duel's own thread, 8 ms a frame against 4, and dropped frames); the hub holds about
// 1.5 MB more with it.
void keep_heap_lean() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}
void trim_heap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// SDL_Delay may wake a millisecond or more late, so it sleeps only until the margin; the
// rest is one fine sleep, to the deadline or, for the last spin_s of the way, yields.
void wait_until(double deadline, double margin_s, double spin_s) {
    for (;;) {
        const double left = deadline - seconds_now();
        if (left <= 0) return;
        if (left > margin_s) {
            SDL_Delay(static_cast<Uint32>((left - margin_s) * 1000));
        } else if (left > spin_s) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left - spin_s));
        } else {
            std::this_thread::yield();
        }
    }
}

// This thread's sleeps end when asked rather than up to 50 µs later (the kernel's default
// slack), so the fine sleep ends inside the step's lead.
void tighten_timer_slack() {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

}  // namespace

void app_end(std::string_view text) {
    if (!text.empty()) std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    app().end = true;
}
void app_restart() { app().restart = true; }
bool app_end_requested() { return app().end; }
bool app_restart_requested() { return app().restart; }
long long app_frames() { return app().frames; }

// The display's usable area around the window (its panels left out), less the window's
// own frame where the window manager tells it: where a window's inside may lie.
std::optional<SDL_Rect> usable_inside() {
    AppState& a = app();
    if (!a.window) return std::nullopt;
    SDL_Rect u{};
    const int display = SDL_GetWindowDisplayIndex(a.window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &u) != 0) return std::nullopt;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(a.window, &top, &left, &bottom, &right) == 0) {
        u.x += left;
        u.y += top;
        u.w -= left + right;
        u.h -= top + bottom;
    }
    if (u.w <= 0 || u.h <= 0) return std::nullopt;
    return u;
}

WindowArea window_usable_area() {
    const std::optional<SDL_Rect> u = usable_inside();
    return u ? WindowArea{u->w, u->h} : WindowArea{};
}

void window_set_size(int w, int h) {
    if (w <= 0 || h <= 0) return;
    AppState& a = app();
    a.asked_w = w;
    a.asked_h = h;
    a.win_w = w;
    a.win_h = h;
    if (a.window) {
        SDL_SetWindowSize(a.window, w, h);
        // Centred for the size it has now, not for the size it was made at.
        if (const std::optional<SDL_Rect> u = usable_inside())
            SDL_SetWindowPosition(a.window, u->x + std::max(0, (u->w - w) / 2), u->y + std::max(0, (u->h - h) / 2));
    }
    refit();
}

void window_resized(int w, int h) {
    if (w <= 0 || h <= 0) return;
    AppState& a = app();
    refit_to(w, h);
    // The echo of the game's own ask is no resize by the player. Whatever comes first
    // settles the ask, so a player who later drags the window back to that size is heard.
    const bool echo = w == a.asked_w && h == a.asked_h;
    a.asked_w = a.asked_h = 0;
    if (echo) return;
    if (a.on_resize) a.on_resize(w, h);
}

void window_on_resize(std::function<void(int w, int h)> hook) { app().on_resize = std::move(hook); }

int window_get_width() { return app().win_w; }
int window_get_height() { return app().win_h; }

void app_set_design_size(double w, double h) {
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    app().design_w = w;
    app().design_h = h;
    refit();
}

namespace {
std::vector<std::string>& asked_urls() {
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

// A web address and nothing else: the addresses can come from the server, and no other
// scheme (a file, a program) may reach the desktop's opener, nor a space or control
// character that could split what it is given.
bool web_address(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

bool open_url(std::string_view url) {
    asked_urls().emplace_back(url);
    if (!app().window || !web_address(url)) return false;
    const std::string u(url);
    return SDL_OpenURL(u.c_str()) == 0;
}

const std::vector<std::string>& urls_asked() { return asked_urls(); }

int run_app(const AppConfig& config, std::function<bool()> step_once) {
    AppHooks hooks;
    hooks.step = std::move(step_once);
    return run_app(config, hooks);
}

int run_app(const AppConfig& config, const AppHooks& hooks) {
    AppState& a = app();
    a.end = a.restart = false;
    a.frames = 0;
    a.design_w = config.design_width > 0 ? config.design_width : 720;
    a.design_h = config.design_height > 0 ? config.design_height : 1280;
    const double shrink = config.window_size > 0 ? config.window_size : 1;
    a.win_w = std::max(1, static_cast<int>(a.design_w / shrink));
    a.win_h = std::max(1, static_cast<int>(a.design_h / shrink));
    a.asked_w = a.win_w;
    a.asked_h = a.win_h;

    keep_heap_lean();
    const bool ours = !config.software_renderer && !config.sdl_renderer;
    if (ours) GlRenderer::fit_software_threads(a.win_w, a.win_h);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "app: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    // A mouse made up from touches would count every finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto make_window = [&](Uint32 flags) {
        return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, a.win_w, a.win_h,
                                SDL_WINDOW_RESIZABLE | flags);
    };
    a.window = make_window(ours ? SDL_WINDOW_OPENGL : 0);
    std::unique_ptr<GlRenderer> gl = ours && a.window ? GlRenderer::create(a.window) : nullptr;
    if (ours && !gl) {
        // No OpenGL 3.3 here (or no OpenGL window at all, as on the display-less driver):
        // SDL's renderers, on a window made for them.
        std::fprintf(stderr, "app: no OpenGL 3.3 context (%s); using SDL's renderer\n", SDL_GetError());
        if (a.window) SDL_DestroyWindow(a.window);
        a.window = make_window(0);
    }
    if (!a.window) {
        std::fprintf(stderr, "app: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    a.gl = gl.get();
    if (!gl && !config.software_renderer) a.sdl = SDL_CreateRenderer(a.window, -1, SDL_RENDERER_ACCELERATED);
    if (!gl && !a.sdl) a.sdl = SDL_CreateRenderer(a.window, -1, SDL_RENDERER_SOFTWARE);
    if (!gl && !a.sdl) {
        std::fprintf(stderr, "app: no renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(a.window);
        a.window = nullptr;
        SDL_Quit();
        return 1;
    }
    SDL_StopTextInput();   // on only while a prompt is shown, so no IME pops up in play
    g_text_on = false;
    refit();

    {
        std::unique_ptr<SdlRenderer> sdl_backend = a.sdl ? std::make_unique<SdlRenderer>(a.sdl) : nullptr;
        set_renderer(gl ? static_cast<Renderer*>(gl.get()) : sdl_backend.get());
        std::unique_ptr<Audio> audio =
            config.audio ? open_audio_or_silent() : std::make_unique<HeadlessAudio>();
        if (auto* silent = dynamic_cast<HeadlessAudio*>(audio.get())) silent->set_recording(false);
        set_audio(audio.get());
        prompt_view_set_font(config.prompt_font);
        set_blocking_prompt_handler(blocking_prompt);

        if (hooks.start) hooks.start();

        const double rate = config.steps_per_second > 0 ? config.steps_per_second : 60;
        const double period = 1.0 / rate;
        const double margin = std::max(0.0, config.sleep_margin_ms) / 1000;
        const double lead = std::clamp(config.step_lead_ms / 1000, 0.0, margin);
        tighten_timer_slack();
        double next = seconds_now();
        double last = next;
        while (!a.end) {
            if (!pump_events()) break;
            input_begin_step();
            track_text_input();

            prepare_window();
            draw_frame_begin();
            // Each step begins on its tick. A fine sleep wakes 50-150 µs late, by a different
            // amount each frame, and the events and the frame's start take 50-100 µs more, as
            // unevenly: the loop wakes the lead ahead of the tick, takes those, and yields the
            // rest of the lead. Only the lead yields: spinning the whole margin kept a core
            // busy through the end of every frame.
            wait_until(next, margin, lead);
            bool go_on = hooks.step ? hooks.step() : true;
            draw_prompt_view(std::fmod(a.frames / rate, 1.0) < 0.5);
            draw_frame_end();

            const double now = seconds_now();
            audio_update(std::min(now - last, 0.25));
            last = now;
            frame_rate_tick(now);
            ++a.frames;
            if (a.frames % 600 == 0) trim_heap();

            if (!go_on) break;
            if (a.restart) {
                a.restart = false;
                if (hooks.restart) hooks.restart();
            }
            if (config.max_frames > 0 && a.frames >= config.max_frames) break;

            next += period;
            // After a long stall (a blocking prompt, a dragged window) start afresh
            // rather than running a burst of frames to catch up.
            if (seconds_now() > next + 5 * period) next = seconds_now();
            wait_until(next - lead, margin, 0);
        }

        if (hooks.finish) hooks.finish();
        set_blocking_prompt_handler(nullptr);
        prompt_view_set_font("");
        audio_stop_all();
        set_audio(nullptr);
        audio.reset();
        set_renderer(nullptr);
    }
    a.gl = nullptr;
    gl.reset();
    if (a.sdl) SDL_DestroyRenderer(a.sdl);
    a.sdl = nullptr;
    SDL_DestroyWindow(a.window);
    a.window = nullptr;
    SDL_Quit();
    return 0;
}

}  // namespace eng
