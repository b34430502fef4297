#pragma once
// The headless game for scenario tests: a world booted with a fixed seed, a fixed clock and
// frame rate, the recording renderer and the silent audio. It steps frames as the app
// does, feeds touches at design coordinates and keys, answers text prompts, and reads
// instances, fields and what the last frame drew.
//
//     GameHarness g{seed(7)};
//     g.tap(design(600, 900));
//     g.step(120);
//     EXPECT_EQ(g.count_calls("fire_e"), 1);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/image.h"
#include "engine/input/prompt.h"
#include "engine/world/world.h"

namespace game {

struct HarnessOptions {
    std::uint64_t seed = 1;
    double fps = 60;
    double start_time = 1704067200;  // 2024-01-01 00:00:00 UTC
    int utc_offset_seconds = 0;      // the local zone of the fake clock
    bool advance_clock = true;       // the clock moves 1/fps per step
    // Sets up the rooms; empty: the game's own boot.
    std::function<void(eng::World&)> boot;
    // Before each step, wait (in real time) until every request in flight has its answer and
    // hand the answers over: against servers on this machine each reply then comes exactly
    // the step after its request, however loaded the machine is. Not for a test whose server
    // is meant to keep a request waiting.
    bool replies_in_lockstep = false;
};

HarnessOptions seed(std::uint64_t s);

struct DesignPoint {
    double x = 0, y = 0;
};
inline DesignPoint design(double x, double y) { return {x, y}; }

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // ---- frames ----------------------------------------------------------------------------
    // One frame as the app runs it: input, the world's step with its drawing, audio, clock.
    void step(int frames = 1);
    // Steps until pred() holds (tested before each step); false when max_frames ran out.
    bool step_until(const std::function<bool()>& pred, int max_frames = 600);
    long long frames() const { return frames_; }

    // ---- touches and keys (design coordinates) ------------------------------------------------
    void press(DesignPoint p, int slot = 0);
    void press(double x, double y, int slot = 0) { press(design(x, y), slot); }
    void move(DesignPoint p, int slot = 0);
    void release(int slot = 0);  // where the touch last was
    // Press, one frame, release, one frame.
    void tap(DesignPoint p, int slot = 0);
    void tap(double x, double y, int slot = 0) { tap(design(x, y), slot); }
    void press_key(int code);
    void release_key(int code);
    void tap_key(int code);      // press, one frame, release, one frame

    // ---- prompts ---------------------------------------------------------------------------
    const eng::Prompt* prompt() const;        // the prompt shown now, nullptr when none
    bool answer_prompt(std::string_view text);  // false when no prompt is shown
    bool cancel_prompt();
    // The answer the next blocking prompt (the developer console) gets.
    void queue_console_answer(std::string text);

    // ---- instances -------------------------------------------------------------------------
    eng::World& world() { return world_; }
    template <class T>
    T* first() { return world_.first<T>(); }
    template <class T>
    int count() { return world_.count<T>(); }
    template <class T>
    bool exists() { return world_.exists<T>(); }
    eng::Value field(const eng::Instance& inst, std::string_view name) const { return inst.get_field(name); }

    // ---- what the last frame drew and what was heard ---------------------------------------------
    const std::vector<eng::DrawCall>& drawn() const { return renderer_.calls(); }
    int count_calls(eng::DrawKind kind) const { return renderer_.count(kind); }
    int count_calls(std::string_view sprite_name) const { return renderer_.count_sprite(sprite_name); }
    std::vector<std::string> texts() const { return renderer_.texts(); }
    bool drew_text(std::string_view s) const { return renderer_.drew_text(s); }
    eng::HeadlessRenderer& renderer() { return renderer_; }
    // Steps one frame drawn by the software renderer instead of the recorder and returns the
    // picture (width x height: 720 wide and a tall screen's design height show it unsqueezed,
    // a smaller one as a smaller window shows it); empty when no software renderer can be made.
    eng::Image shot_frame(int height = 1280, int width = 720) { return shot_frames(1, height, width); }
    // Steps `frames` frames, all drawn by one software renderer, and returns the last one's
    // picture: what the game reads back from the screen meanwhile (the end-of-run photo of
    // the frame before) is then what the player saw, not the recorder's blank.
    eng::Image shot_frames(int frames, int height = 1280, int width = 720);
    // The same over whatever `play` does (steps, taps, flicks): one software renderer draws
    // every frame it steps, so a texture made early in it is still there later, as in the
    // game's window.
    eng::Image shot_while(const std::function<void()>& play, int height = 1280, int width = 720);
    eng::HeadlessAudio& audio() { return audio_; }
    int count_plays(std::string_view sound_name) const {
        return static_cast<int>(audio_.plays_of(sound_name).size());
    }

    // Waits, without stepping, until every request in flight has its answer, and hands the
    // answers over to the next step (what each step does first under replies_in_lockstep).
    void settle_replies();

private:
    HarnessOptions options_;
    eng::HeadlessRenderer renderer_;
    eng::HeadlessAudio audio_;
    eng::World world_;
    long long frames_ = 0;
    bool shooting_ = false;   // the frame being stepped is a screenshot's
    DesignPoint touch_[3];
    // A save folder of this harness's own when the test set none: test processes run in
    // parallel in one working directory and must not share savedata.ini.
    std::string own_save_dir_;
    bool own_servers_ = false;   // the client was pointed nowhere by this harness
};

}  // namespace game
