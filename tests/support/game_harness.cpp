#include "tests/support/game_harness.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "core/data_dir.h"
#include "core/save_store.h"
#include "engine/app/prompt_view.h"
#include "engine/app/world_app.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/draw_glue.h"
#include "objects/net.h"
#include "shell/boot.h"

namespace game {

namespace {

// The discard port on this machine: nothing listens there, so a request fails at once.
const std::string kNowhere = "http://127.0.0.1:9/";

// Where a design point lies in the window: the game may refit the window (its settings'
// shrink), so the point goes through the current letterbox rather than being taken as it is.
DesignPoint to_window(DesignPoint p) {
    const double ax = eng::window_to_design_x(0), bx = eng::window_to_design_x(1);
    const double ay = eng::window_to_design_y(0), by = eng::window_to_design_y(1);
    return {(p.x - ax) / (bx - ax), (p.y - ay) / (by - ay)};
}

}  // namespace

HarnessOptions seed(std::uint64_t s) {
    HarnessOptions o;
    o.seed = s;
    return o;
}

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    if (save_dir().empty()) {
        char tmpl[] = "/tmp/stairduel-harness-XXXXXX";
        if (char* d = ::mkdtemp(tmpl)) {
            own_save_dir_ = d;
            set_save_dir(own_save_dir_);
        }
    }
    // A harness game never reaches a server someone started by hand on the build's own port:
    // unless the test pointed the client at its own server, nothing answers it.
    if (net_servers_are_default()) {
        net_set_servers(kNowhere, kNowhere);
        own_servers_ = true;
    }
    // Nothing left over from an earlier harness in the same process.
    eng::input_reset();
    eng::prompt_reset();
    eng::particles_reset();
    eng::set_fake_time(options_.start_time, options_.utc_offset_seconds);
    eng::set_fake_fps(options_.fps);
    eng::random_set_seed(static_cast<double>(options_.seed));
    eng::cosmetic_rng().set_seed(options_.seed);

    // The design space is the window: touches at design coordinates are window pixels.
    eng::input_set_window_size(720, 1280);
    eng::input_set_view_mapping(0, 0, 1, 1);
    eng::set_renderer(&renderer_);
    eng::set_audio(&audio_);

    world_.make_current();
    eng::connect_drawing(world_);
    eng::link_dialogs_to(world_);
    if (options_.boot) options_.boot(world_);
    else boot(world_);
    world_.start();
    // Start-up reseeds from the clock; the harness's seed holds from the first step.
    eng::random_set_seed(static_cast<double>(options_.seed));
}

GameHarness::~GameHarness() {
    if (own_servers_ && net_servers().game == kNowhere) net_reset_servers();
    if (!own_save_dir_.empty()) {
        set_save_dir("");
        std::error_code ec;
        std::filesystem::remove_all(own_save_dir_, ec);
    }
    eng::unlink_dialogs();
    eng::set_renderer(nullptr);
    eng::set_audio(nullptr);
    eng::prompt_reset();
    eng::input_reset();
    eng::particles_reset();
}

eng::Image GameHarness::shot_frames(int frames, int height, int width) {
    return shot_while([&] { step(std::max(frames, 1)); }, height, width);
}

eng::Image GameHarness::shot_while(const std::function<void()>& play, int height, int width) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    eng::Image shot;
    if (sdl) {
        {
            // The renderer frees its textures on destruction, so it must go before the SDL
            // renderer that owns them.
            eng::SdlRenderer r(sdl);
            eng::set_renderer(&r);
            // A shown text prompt is part of what the player sees, as the app draws it.
            eng::prompt_view_set_font(data_dir() + "/ch.ttf");
            shooting_ = true;
            play();
            shooting_ = false;
            shot = r.read_pixels(eng::kScreen, 0, 0, width, height);
            eng::set_renderer(&renderer_);
        }
        SDL_DestroyRenderer(sdl);
    }
    if (surface) SDL_FreeSurface(surface);
    return shot;
}

void GameHarness::settle_replies() {
    // Only a guard against a server that died: a local one answers within milliseconds.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (eng::http_in_flight() > 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            ADD_FAILURE() << "a request has had no answer for a minute";
            return;
        }
        eng::http_pump(world_);
        if (eng::http_in_flight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (options_.replies_in_lockstep) settle_replies();
        eng::input_begin_step();
        eng::feed_keys_to(world_);
        eng::draw_frame_begin();
        world_.step();
        if (shooting_) eng::draw_prompt_view(true);
        eng::draw_frame_end();
        eng::audio_update(1.0 / options_.fps);
        ++frames_;
        // Set, not added up, so a long run does not drift from frames / fps.
        if (options_.advance_clock)
            eng::set_fake_time(options_.start_time + static_cast<double>(frames_) / options_.fps,
                               options_.utc_offset_seconds);
    }
}

bool GameHarness::step_until(const std::function<bool()>& pred, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

void GameHarness::press(DesignPoint p, int slot) {
    if (slot < 0 || slot >= 3) return;
    touch_[slot] = p;
    const DesignPoint w = to_window(p);
    eng::feed_touch_down(slot, w.x, w.y);
}

void GameHarness::move(DesignPoint p, int slot) {
    if (slot < 0 || slot >= 3) return;
    touch_[slot] = p;
    const DesignPoint w = to_window(p);
    eng::feed_touch_move(slot, w.x, w.y);
}

void GameHarness::release(int slot) {
    if (slot < 0 || slot >= 3) return;
    const DesignPoint w = to_window(touch_[slot]);
    eng::feed_touch_up(slot, w.x, w.y);
}

void GameHarness::tap(DesignPoint p, int slot) {
    press(p, slot);
    step();
    release(slot);
    step();
}

void GameHarness::press_key(int code) { eng::feed_key_down(code); }
void GameHarness::release_key(int code) { eng::feed_key_up(code); }

void GameHarness::tap_key(int code) {
    press_key(code);
    step();
    release_key(code);
    step();
}

const eng::Prompt* GameHarness::prompt() const { return eng::prompt_current(); }

bool GameHarness::answer_prompt(std::string_view text) {
    if (!eng::prompt_open()) return false;
    eng::prompt_answer(text);
    return true;
}

bool GameHarness::cancel_prompt() {
    if (!eng::prompt_open()) return false;
    eng::prompt_cancel();
    return true;
}

void GameHarness::queue_console_answer(std::string text) { eng::queue_blocking_answer(std::move(text)); }

}  // namespace game
