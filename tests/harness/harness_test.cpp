// The headless harness itself: boot, fixed seed and clock, touches, keys, prompts, and
// reading what the last frame drew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/prompt.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "tests/support/game_harness.h"

using namespace game;

namespace {

// Polls the first touch the way game screens do, and keeps what it saw.
struct touch_probe : eng::Object<touch_probe> {
    // Declaring the members through FIELDS is what lets a test read them by name with g.field. The
    // value -1 means the event has not been seen.
    FIELDS(touch_probe,
        (double, pressed_x, -1)
        (double, pressed_y, -1)
        (double, released_at_frame, -1)
        (double, held_frames, 0))
    void step() override {
        if (eng::touch_pressed(0)) {
            pressed_x = eng::touch_design_x(0);
            pressed_y = eng::touch_design_y(0);
        }
        if (eng::touch_held(0)) held_frames += 1;
        // Inside a step, steps() still counts only the finished ones, so the first step of a world
        // records 0.
        if (eng::touch_released(0)) released_at_frame = static_cast<double>(world().steps());
    }
};

// Collects the same key by both routes, the event and the polled list, so a test can see that each
// delivers it once.
struct key_probe : eng::Object<key_probe> {
    std::vector<int> events, polled;
    void key_press(int key) override { events.push_back(key); }
    void step() override {
        for (int k : eng::keys_pressed()) polled.push_back(k);
    }
};

struct asker : eng::Object<asker> {
    int request = -1;
    std::vector<std::string> answers;
    void create() override { request = eng::get_string_async("name?", "anon"); }
    void async_dialog(const eng::AsyncEvent& e) override {
        // Dialog events are matched by request id, so an answer to some other request is ignored.
        // Status and result are joined into one string, such as 1:Mo.
        if (e.num("id") == request) answers.push_back(e.text("status") + ":" + e.text("result"));
    }
};

struct painter : eng::Object<painter> {
    std::string words = "hello";
    void create() override { eng::draw_set_font(eng::font_add(STAIRDUEL_DATA_DIR "/ch.ttf", 20, false, 32, 127)); }
    void draw() override { eng::draw_text(10, 10, words); }
    void draw_gui() override { eng::draw_rectangle(0, 0, 4, 4, false); }
};

struct dice : eng::Object<dice> {
    std::vector<double> rolls;
    void step() override { rolls.push_back(eng::irand(1000)); }
};

// Boots a bare world with one test room whose creation code makes T.
template <class T>
HarnessOptions with_room(std::uint64_t s = 1) {
    // The room is entered while the harness is being built, so T exists before the first step; the
    // prompt tests find their question open without stepping.
    HarnessOptions o = seed(s);
    o.boot = [](eng::World& w) { w.add_room({0, [](eng::World& wd) { wd.create<T>(0, 0); }}); };
    return o;
}

TEST(Harness, BootsTheGameIntoItsFirstRoomAndSteps) {
    GameHarness g;
    EXPECT_EQ(g.world().room(), 0);
    g.step(5);
    EXPECT_EQ(g.frames(), 5);
    EXPECT_EQ(g.world().steps(), 5);
    EXPECT_EQ(&eng::world(), &g.world());
}

TEST(Harness, TheSameSeedPlaysOutAlikeAndAnotherDoesNot) {
    // Each call builds and drops its own harness and returns a copy of the rolls, so two runs
    // share nothing but the seed.
    auto rolls = [](std::uint64_t s) {
        GameHarness g{with_room<dice>(s)};
        g.step(20);
        return g.first<dice>()->rolls;
    };
    EXPECT_EQ(rolls(7), rolls(7));
    EXPECT_NE(rolls(7), rolls(8));
}

TEST(Harness, TheClockStartsFixedAndMovesOneFramePerStep) {
    HarnessOptions o;
    o.fps = 30;
    GameHarness g{o};
    double t0 = eng::now_seconds();
    EXPECT_DOUBLE_EQ(t0, 1704067200);
    EXPECT_DOUBLE_EQ(eng::fps(), 30);
    g.step(45);
    // 45 frames at 30 per second are 1.5 seconds of game time, however long the test really takes.
    EXPECT_DOUBLE_EQ(eng::now_seconds() - t0, 1.5);
}

TEST(Harness, ATapIsSeenAtItsDesignPointForOneFrameThenReleased) {
    GameHarness g{with_room<touch_probe>()};
    g.step();
    // tap runs its own frames. One step is done before it, so the press is handled with steps() at
    // 1 and the release with 2.
    g.tap(design(600, 900));
    auto* p = g.first<touch_probe>();
    EXPECT_EQ(g.field(*p, "pressed_x"), eng::Value(600));
    EXPECT_EQ(g.field(*p, "pressed_y"), eng::Value(900));
    EXPECT_EQ(g.field(*p, "held_frames"), eng::Value(1));
    EXPECT_EQ(g.field(*p, "released_at_frame"), eng::Value(2));  // the frame after the press
}

TEST(Harness, AHeldTouchStaysHeldUntilReleased) {
    GameHarness g{with_room<touch_probe>()};
    g.press(100, 200);
    g.step(10);
    auto* p = g.first<touch_probe>();
    // press only queues the touch; the ten steps that follow, numbered 0 to 9, each count as held.
    // The release is then seen in step 10.
    EXPECT_EQ(p->held_frames, 10);
    EXPECT_EQ(p->released_at_frame, -1);
    g.release();
    g.step();
    EXPECT_EQ(p->released_at_frame, 10);
}

TEST(Harness, AKeyPressReachesKeyPressEventsAndThePolledKeysOnce) {
    GameHarness g{with_room<key_probe>()};
    g.tap_key(eng::keys::f1);
    // Three steps show that the key is not reported again in the later two.
    g.step(3);
    auto* k = g.first<key_probe>();
    EXPECT_EQ(k->events, (std::vector<int>{eng::keys::f1}));
    EXPECT_EQ(k->polled, (std::vector<int>{eng::keys::f1}));
}

TEST(Harness, APromptAnswerArrivesAsADialogEvent) {
    GameHarness g{with_room<asker>()};
    ASSERT_NE(g.prompt(), nullptr);
    EXPECT_EQ(g.prompt()->caption, "name?");
    // Answering closes the prompt at once, so a second answer finds nothing to answer, but the
    // event itself is delivered in the next step.
    EXPECT_TRUE(g.answer_prompt("Mo"));
    EXPECT_EQ(g.prompt(), nullptr);
    EXPECT_FALSE(g.answer_prompt("again"));
    g.step();
    EXPECT_EQ(g.first<asker>()->answers, (std::vector<std::string>{"1:Mo"}));
}

TEST(Harness, ACancelledPromptAnswersWithStatusZero) {
    GameHarness g{with_room<asker>()};
    EXPECT_TRUE(g.cancel_prompt());
    g.step();
    // A cancelled prompt still sends its event, with an empty result rather than the default text.
    EXPECT_EQ(g.first<asker>()->answers, (std::vector<std::string>{"0:"}));
}

TEST(Harness, ReadsWhatTheLastFrameDrewOnly) {
    GameHarness g{with_room<painter>()};
    g.step();
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(g.drew_text("hello"));
    EXPECT_EQ(g.count_calls(eng::DrawKind::text), 1);
    EXPECT_EQ(g.count_calls(eng::DrawKind::rectangle), 1);
    // The GUI pass is drawn after the world pass, so the rectangle from draw_gui is the last call
    // of the frame.
    EXPECT_TRUE(g.drawn().back().gui);
    g.first<painter>()->words = "bye";
    g.step();
    // The earlier word must be gone: the record is replaced with each frame, not added to.
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"bye"}));
    eng::instance_destroy(*g.first<painter>());
    g.step();
    EXPECT_EQ(g.count_calls(eng::DrawKind::text), 0);
}

TEST(Harness, StepUntilStopsWhenTheConditionHoldsOrTheFramesRunOut) {
    GameHarness g;
    EXPECT_TRUE(g.step_until([&] { return g.frames() == 12; }, 100));
    EXPECT_EQ(g.frames(), 12);
    EXPECT_FALSE(g.step_until([] { return false; }, 30));
    // The failed wait uses up all its frames: 12 + 30 = 42.
    EXPECT_EQ(g.frames(), 42);
}

TEST(Harness, TheConsoleGetsTheQueuedAnswer) {
    GameHarness g;
    g.queue_console_answer("god");
    EXPECT_EQ(eng::get_string_blocking("cmd", ""), "god");
    // The queued answer is used up by the first question, so the second falls back to its default.
    EXPECT_EQ(eng::get_string_blocking("cmd", "dflt"), "dflt");
}

}  // namespace
