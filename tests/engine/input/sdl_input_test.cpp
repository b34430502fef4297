/*
 * Hands hand-built SDL events to eng::feed_sdl_event() and checks what the input module reports
 * after a step. The adapter translates key codes, gives fingers touch slots, scales their
 * positions to the window and filters out events that would count twice. Its output goes into the
 * same global input and prompt state that the queries read, so the fixture resets both around a
 * test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <cstring>

#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/prompt.h"
#include "engine/input/sdl_input.h"

namespace {

namespace keys = eng::keys;

// Letters map to their upper-case codes, both Enter keys share 13, and a key without a code gives
// -1. F12 and F13 mark the end of the function keys.
TEST(SdlInput, KeysMapToTheGamesCodes) {
    struct Case { int sdl; int code; };
    for (Case c : {Case{SDLK_a, 'A'}, Case{SDLK_z, 'Z'}, Case{SDLK_0, '0'}, Case{SDLK_9, '9'},
                   Case{SDLK_F1, 112}, Case{SDLK_F10, 121}, Case{SDLK_F12, 123},
                   Case{SDLK_BACKSPACE, 8}, Case{SDLK_ESCAPE, 27}, Case{SDLK_RETURN, 13},
                   Case{SDLK_KP_ENTER, 13}, Case{SDLK_SPACE, 32}, Case{SDLK_LEFT, 37},
                   Case{SDLK_UP, 38}, Case{SDLK_RIGHT, 39}, Case{SDLK_DOWN, 40},
                   Case{SDLK_CAPSLOCK, -1}, Case{SDLK_F13, -1}}) {
        EXPECT_EQ(eng::key_from_sdl(c.sdl), c.code) << "SDL key " << c.sdl;
    }
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::input_reset();
        eng::prompt_reset();
    }
    void TearDown() override {
        eng::input_reset();
        eng::prompt_reset();
    }
    // The event is zeroed first, so fields a test does not set have known values. The default for
    // which stands for an ordinary mouse.
    static SDL_Event mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlInputTest, MouseButtonsAreTouchZeroAndTheRightButton) {
    eng::feed_sdl_event(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
    eng::feed_sdl_event(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200));
    // SDL can make up mouse events from touches, marked with this id. Counting them would report
    // one finger twice; here it would move touch 0 from x 100 to 5.
    eng::feed_sdl_event(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
    eng::input_begin_step();
    EXPECT_TRUE(eng::touch_pressed(0));
    EXPECT_EQ(eng::touch_x(0), 100) << "the mouse made up from a finger is not counted";
    EXPECT_TRUE(eng::mouse_right_pressed());
}

TEST_F(SdlInputTest, FingersTakeFreeSlots) {
    // The size is needed to turn fractions into pixels: 0.5 × 450 = 225 and 1.0 × 800 = 800.
    eng::input_set_window_size(450, 800);
    eng::feed_sdl_event(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
    eng::feed_sdl_event(finger(SDL_FINGERDOWN, 22, 0.0f, 1.0f));
    eng::input_begin_step();
    EXPECT_TRUE(eng::touch_pressed(0));
    EXPECT_TRUE(eng::touch_pressed(1));
    EXPECT_DOUBLE_EQ(eng::touch_x(0), 225);
    EXPECT_DOUBLE_EQ(eng::touch_y(1), 800);
    // Slot 0 changes fingers within one step, so it reports a release and a press together, while
    // finger 22 keeps slot 1.
    eng::feed_sdl_event(finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
    eng::feed_sdl_event(finger(SDL_FINGERDOWN, 33, 0.1f, 0.1f));   // takes the freed slot 0
    eng::input_begin_step();
    EXPECT_TRUE(eng::touch_released(0));
    EXPECT_TRUE(eng::touch_pressed(0));
    EXPECT_TRUE(eng::touch_held(1));
    // Lifts both fingers, so that none still owns a slot when the test ends.
    eng::feed_sdl_event(finger(SDL_FINGERUP, 33, 0.1f, 0.1f));
    eng::feed_sdl_event(finger(SDL_FINGERUP, 22, 0.1f, 0.1f));
    eng::input_begin_step();
}

TEST_F(SdlInputTest, KeyRepeatsAreDroppedAndTypedTextReachesThePrompt) {
    eng::feed_sdl_event(key(SDL_KEYDOWN, SDLK_s));
    eng::input_begin_step();
    // The key was never let go, so SDL's repeat must leave it held without a second press.
    eng::feed_sdl_event(key(SDL_KEYDOWN, SDLK_s, true));
    eng::input_begin_step();
    EXPECT_FALSE(eng::key_pressed('S'));
    EXPECT_TRUE(eng::key_held('S'));

    int id = eng::get_string_async("value", "");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The character takes three bytes and a terminator, which fits the event's fixed text array.
    std::strcpy(text.text.text, "枪");
    eng::feed_sdl_event(text);
    eng::feed_sdl_event(key(SDL_KEYDOWN, SDLK_RETURN));
    eng::input_begin_step();
    auto a = eng::poll_dialog_answers();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].id, id);
    EXPECT_EQ(a[0].result, "枪");
}

// A desktop window has no app switch like a phone's, so minimising it raises the same flag.
TEST_F(SdlInputTest, MinimisingIsGoingToTheBackground) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    eng::feed_sdl_event(e);
    eng::input_begin_step();
    EXPECT_TRUE(eng::app_went_background());
}

}  // namespace
