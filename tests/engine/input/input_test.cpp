/*
 * Drives the input module and its prompts through fed events and checks what the queries answer.
 * Feeding a touch, key, text or app event only queues it; eng::input_begin_step() then turns the
 * queue into the flags and text of that step, and the following step ends the one-step flags. An
 * open prompt stands in front of this path: it takes typed text and keys, and its answer leaves
 * through polling, an installed sink or a blocking call. This state is shared by the whole
 * process, so tests must reset it around themselves. The letterbox tests at the end check how
 * window pixels become design pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <string>

#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/prompt.h"

namespace {

namespace keys = eng::keys;

// The fixture holds no data, because the state under test lives behind free functions in eng. It
// resets on both sides of a test, so a held key or an open prompt neither reaches a test here nor
// leaks into the plain TESTs.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::input_reset();
        eng::prompt_reset();
    }
    void TearDown() override {
        eng::input_reset();
        eng::prompt_reset();
    }
    // Events fed since the previous call take effect here, so a test that feeds and then queries
    // must step in between.
    static void step() { eng::input_begin_step(); }
};

// One control under test: how to push it down, let it go and read its three flags.
struct Control {
    const char* name;
    // These only feed an event; the three readers below do not change until the next step.
    std::function<void()> down, up;
    std::function<bool()> pressed, held, released;
};

// Gives touches, the right button and keys one interface, so the tests below state the press and
// release rules once for them all. Touch 2 is the highest slot known to work:
// OutOfRangeSlotsAndCodesAreIgnored expects slot 3 to be refused.
std::vector<Control> controls() {
    return {
        {"touch 0", [] { eng::feed_touch_down(0, 10, 20); }, [] { eng::feed_touch_up(0, 10, 20); },
         [] { return eng::touch_pressed(0); }, [] { return eng::touch_held(0); },
         [] { return eng::touch_released(0); }},
        {"touch 2", [] { eng::feed_touch_down(2, 1, 2); }, [] { eng::feed_touch_up(2, 1, 2); },
         [] { return eng::touch_pressed(2); }, [] { return eng::touch_held(2); },
         [] { return eng::touch_released(2); }},
        {"right button", [] { eng::feed_mouse_right(true); }, [] { eng::feed_mouse_right(false); },
         eng::mouse_right_pressed, eng::mouse_right_held, eng::mouse_right_released},
        {"key Z", [] { eng::feed_key_down('Z'); }, [] { eng::feed_key_up('Z'); },
         [] { return eng::key_pressed('Z'); }, [] { return eng::key_held('Z'); },
         [] { return eng::key_released('Z'); }},
        {"key F10", [] { eng::feed_key_down(keys::f(10)); }, [] { eng::feed_key_up(keys::f(10)); },
         [] { return eng::key_pressed(keys::f(10)); }, [] { return eng::key_held(keys::f(10)); },
         [] { return eng::key_released(keys::f(10)); }},
    };
}

TEST_F(InputTest, PressedAndReleasedLastExactlyOneStep) {
    for (const Control& c : controls()) {
        // The fixture resets once per test, not once per loop turn, so each control needs its own
        // clean start.
        eng::input_reset();
        // Reads the flags anew at each call, in the order pressed, held, released.
        auto flags = [&] { return std::tuple{c.pressed(), c.held(), c.released()}; };
        c.down();
        EXPECT_EQ(flags(), std::tuple(false, false, false)) << c.name << ": fed, before the step";
        step();
        EXPECT_EQ(flags(), std::tuple(true, true, false)) << c.name << ": the step after the press";
        step();
        EXPECT_EQ(flags(), std::tuple(false, true, false)) << c.name << ": held on";
        c.down();   // a repeat while held
        step();
        EXPECT_EQ(flags(), std::tuple(false, true, false)) << c.name << ": a repeat is no new press";
        c.up();
        step();
        EXPECT_EQ(flags(), std::tuple(false, false, true)) << c.name << ": the step after the release";
        step();
        EXPECT_EQ(flags(), std::tuple(false, false, false)) << c.name << ": all over";
    }
}

// A tap shorter than a step must not get lost: both edges are reported together, while held gives
// the state at the end of the queue, which is up.
TEST_F(InputTest, APressAndReleaseBeforeOneStepAreBothSeen) {
    for (const Control& c : controls()) {
        eng::input_reset();
        c.down();
        c.up();
        step();
        EXPECT_TRUE(c.pressed()) << c.name;
        EXPECT_TRUE(c.released()) << c.name;
        EXPECT_FALSE(c.held()) << c.name;
    }
}

TEST_F(InputTest, BackspaceAndEscapeAreTheBackKey) {
    struct Case { int key; bool back; };
    for (Case c : {Case{keys::backspace, true}, Case{keys::escape, true}, Case{keys::enter, false},
                   Case{keys::space, false}, Case{'B', false}}) {
        eng::input_reset();
        eng::feed_key_down(c.key);
        step();
        EXPECT_EQ(eng::back_pressed(), c.back) << "key " << c.key;
        // Back is a code of its own that the two physical keys press as well; back_pressed() and
        // the key query must agree on it.
        EXPECT_EQ(eng::key_pressed(keys::back), c.back) << "key " << c.key;
        eng::feed_key_up(c.key);
        step();
        EXPECT_FALSE(eng::key_held(keys::back)) << "key " << c.key << " let go";
    }
    // Both held: the Back key is up only when the second one is let go.
    for (auto [first, second] : {std::pair{keys::backspace, keys::escape}, std::pair{keys::escape, keys::backspace}}) {
        // Both orders are tried, so that neither key can be the one that alone decides whether
        // Back is held.
        eng::input_reset();
        eng::feed_key_down(first);
        eng::feed_key_down(second);
        // The press and this release fall into one step, yet Back must stay held, because the
        // other key is still down.
        eng::feed_key_up(second);
        step();
        EXPECT_TRUE(eng::key_held(keys::back)) << first << " still down";
        eng::feed_key_up(first);
        step();
        EXPECT_FALSE(eng::key_held(keys::back)) << first << " let go too";
        EXPECT_TRUE(eng::key_released(keys::back));
    }
}

TEST_F(InputTest, PressesOfAStepAreListedInOrder) {
    eng::feed_key_down('S');
    eng::feed_key_down(keys::f(1));
    eng::feed_key_down(keys::escape);
    step();
    // The order is that of the presses, not of the codes, and Escape adds two entries: its own
    // code and then Back.
    EXPECT_EQ(eng::keys_pressed(), (std::vector<int>{'S', keys::f1, keys::escape, keys::back}));
    step();
    EXPECT_TRUE(eng::keys_pressed().empty());
}

TEST_F(InputTest, PositionsMapToDesignCoordinates) {
    // A 450 × 800 window showing 720 × 1280 design pixels, letterboxed 50 px down.
    eng::input_set_view_mapping(0, 50, 0.625, 0.625);
    // Design position is the window position less the offset, divided by the scale: x = (225 - 0)
    // / 0.625 = 360 and y = (450 - 50) / 0.625 = 640.
    eng::feed_touch_down(0, 225, 450);
    step();
    EXPECT_EQ(eng::touch_x(0), 225);
    EXPECT_EQ(eng::touch_y(0), 450);
    EXPECT_DOUBLE_EQ(eng::touch_design_x(0), 360);
    EXPECT_DOUBLE_EQ(eng::touch_design_y(0), 640);
    // This is the top right corner of the picture: 450 / 0.625 = 720 and (50 - 50) / 0.625 = 0.
    eng::feed_touch_move(0, 450, 50);   // the pointer moves while held
    step();
    EXPECT_TRUE(eng::touch_held(0));
    EXPECT_DOUBLE_EQ(eng::touch_design_x(0), 720);
    EXPECT_DOUBLE_EQ(eng::touch_design_y(0), 0);
    eng::input_set_view_mapping(0, 0, 0, 1);   // a zero scale is refused
    // Still 450 / 0.625, so the earlier mapping stays in force after the refused call.
    EXPECT_DOUBLE_EQ(eng::touch_design_x(0), 720);
    eng::feed_touch_up(0);   // let go without a position: where it last was
    step();
    EXPECT_TRUE(eng::touch_released(0));
    EXPECT_EQ(eng::touch_x(0), 450);
    EXPECT_EQ(eng::touch_y(0), 50);
}

TEST_F(InputTest, OutOfRangeSlotsAndCodesAreIgnored) {
    eng::feed_touch_down(3, 1, 1);
    eng::feed_touch_down(-1, 1, 1);
    // Slot 0 itself is valid; the press is dropped because its x is not a number. That is why slot
    // 0 is among the slots expected to be up below.
    eng::feed_touch_down(0, std::nan(""), 1);
    eng::feed_key_down(256);
    eng::feed_key_down(-8);
    step();
    // The queries must accept the same bad slots and codes as the feeds, and answer "not pressed"
    // or 0.
    for (int s : {-1, 0, 3, 100}) EXPECT_FALSE(eng::touch_pressed(s));
    EXPECT_FALSE(eng::key_pressed(256));
    EXPECT_FALSE(eng::key_held(-8));
    EXPECT_EQ(eng::touch_x(7), 0);
    EXPECT_TRUE(eng::keys_pressed().empty());
}

// Left gives -1 and Right 1 on x, and Down gives 1 on y, so y grows downwards.
TEST_F(InputTest, TiltComesFromTheArrowKeysUnlessSet) {
    EXPECT_EQ(eng::tilt_x(), 0);
    EXPECT_EQ(eng::tilt_y(), 0);
    eng::feed_key_down(keys::left);
    eng::feed_key_down(keys::down);
    step();
    EXPECT_EQ(eng::tilt_x(), -1);
    EXPECT_EQ(eng::tilt_y(), 1);
    // A set tilt replaces the one from the keys rather than adding to it, and it is seen without a
    // step: Left and Down are still held here.
    eng::input_set_tilt(0.5, 0.6);
    EXPECT_EQ(eng::tilt_x(), 0.5);
    EXPECT_EQ(eng::tilt_y(), 0.6);
    eng::input_clear_tilt();
    eng::feed_key_up(keys::left);
    eng::feed_key_down(keys::right);
    step();
    EXPECT_EQ(eng::tilt_x(), 1);
}

TEST_F(InputTest, BackgroundFlagHoldsForOneStep) {
    // An empty step first shows that the flag starts out false and is raised by the event alone.
    step();
    EXPECT_FALSE(eng::app_went_background());
    eng::feed_app_background();
    step();
    EXPECT_TRUE(eng::app_went_background());
    step();
    EXPECT_FALSE(eng::app_went_background());
}

TEST_F(InputTest, TextTypedOutsideAPromptIsSeenForOneStep) {
    // Texts fed before the same step are joined in the order they came.
    eng::feed_text("ab");
    eng::feed_text("中");
    step();
    EXPECT_EQ(eng::text_typed(), "ab中");
    step();
    EXPECT_EQ(eng::text_typed(), "");
}

// ---- Prompts ---------------------------------------------------------------------------

TEST_F(InputTest, EnterAnswersThePromptWithWhatWasTyped) {
    // The prompt opens at once, without a step, with the default as text that can be edited.
    int id = eng::get_string_async("gold", "12");
    ASSERT_TRUE(eng::prompt_open());
    EXPECT_EQ(eng::prompt_current()->caption, "gold");
    EXPECT_EQ(eng::prompt_current()->text, "12");
    // The queue is worked through in order: Backspace turns "12" into "1", the text makes it
    // "134", and Enter submits that. Any other order would give a different result.
    eng::feed_key_down(keys::backspace);
    eng::feed_text("34");
    eng::feed_key_down(keys::enter);
    step();
    EXPECT_FALSE(eng::prompt_open());
    EXPECT_FALSE(eng::key_pressed(keys::enter)) << "the prompt took the key";
    EXPECT_FALSE(eng::back_pressed()) << "Backspace edited the text, it closed nothing";
    EXPECT_EQ(eng::text_typed(), "");
    auto answers = eng::poll_dialog_answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, id);
    // Status 1 means answered; a cancelled prompt gives 0, as the next test shows.
    EXPECT_EQ(answers[0].status, 1);
    EXPECT_EQ(answers[0].result, "134");
    EXPECT_TRUE(eng::poll_dialog_answers().empty()) << "an answer is delivered once";
}

// Cancelling throws the text away, so the result is empty and not the default "abc". The Escape
// that closed the prompt must not also count as Back, or one press would act twice.
TEST_F(InputTest, EscapeCancelsWithoutTextAndWithoutABackPress) {
    int id = eng::get_string_async("name", "abc");
    eng::feed_key_down(keys::escape);
    step();
    EXPECT_FALSE(eng::back_pressed());
    auto answers = eng::poll_dialog_answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, id);
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_EQ(answers[0].result, "");
    // With the prompt gone, the next Escape is the game's Back key again.
    eng::feed_key_up(keys::escape);
    // The release fed before this matters: a key that is still held gives no new press.
    eng::feed_key_down(keys::escape);
    step();
    EXPECT_TRUE(eng::back_pressed());
}

// Each of these characters takes three bytes in UTF-8, so Backspace has to remove a whole
// character; removing one byte would leave broken text.
TEST_F(InputTest, BackspaceRemovesOneCharacterOfChineseText) {
    eng::get_string_async("名字", "子弹时间");
    eng::feed_key_down(keys::backspace);
    step();
    EXPECT_EQ(eng::prompt_current()->text, "子弹时");
    eng::feed_key_up(keys::backspace);
    eng::feed_text_editing("shi");   // an IME composition is shown but not yet typed
    // While a composition is open, Backspace does not touch the text already typed, which stays at
    // three characters.
    eng::feed_key_down(keys::backspace);
    step();
    EXPECT_EQ(eng::prompt_current()->text, "子弹时");
    EXPECT_EQ(eng::prompt_current()->composition, "shi");
    eng::feed_text("事");
    eng::feed_text("\n");   // control characters never reach the text
    eng::feed_key_down(keys::enter);
    step();
    auto answers = eng::poll_dialog_answers();
    ASSERT_EQ(answers.size(), 1u);
    // Only the committed character was added: neither "shi" nor the line break is in the result.
    EXPECT_EQ(answers[0].result, "子弹时事");
}

// Prompts form a queue in which the oldest is current, and answering or cancelling it brings up
// the next. Strings and messages share one set of ids, so an answer can be matched whatever its
// kind.
TEST_F(InputTest, PromptsAskedTogetherAreAnsweredInTurn) {
    int first = eng::get_string_async("one", "");
    int message = eng::show_message_async("saved");
    int second = eng::get_string_async("two", "x");
    EXPECT_NE(first, message);
    EXPECT_NE(message, second);
    EXPECT_EQ(eng::prompt_current()->id, first);
    // Answering directly works at once, with no step in between.
    eng::prompt_answer("A");
    EXPECT_EQ(eng::prompt_current()->id, message);
    EXPECT_TRUE(eng::prompt_current()->message);
    // A message has no text to edit, so this is swallowed and its answer has status 1 with an
    // empty result.
    eng::feed_text("ignored");
    eng::feed_key_down(keys::enter);
    step();
    EXPECT_EQ(eng::prompt_current()->id, second);
    eng::prompt_cancel();
    EXPECT_FALSE(eng::prompt_open());

    auto a = eng::poll_dialog_answers();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].id, first);
    EXPECT_EQ(a[0].result, "A");
    EXPECT_EQ(a[1].id, message);
    EXPECT_EQ(a[1].status, 1);
    EXPECT_EQ(a[1].result, "");
    EXPECT_EQ(a[2].id, second);
    EXPECT_EQ(a[2].status, 0);
}

// The early answer is ready before there is a sink. It must still reach the sink, ahead of the
// late one, and must not remain for polling too.
TEST_F(InputTest, AnInstalledSinkReceivesWaitingAndNewAnswers) {
    int early = eng::get_string_async("a", "1");
    eng::prompt_submit();
    std::vector<eng::DialogAnswer> got;
    // The sink refers to a local vector, so it must not be called after this test body returns.
    eng::set_dialog_sink([&](const eng::DialogAnswer& a) { got.push_back(a); });
    int late = eng::get_string_async("b", "2");
    eng::prompt_submit();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, early);
    EXPECT_EQ(got[1].id, late);
    EXPECT_EQ(got[1].result, "2");
    EXPECT_TRUE(eng::poll_dialog_answers().empty());
}

// Queued answers are used up in order. An empty one is a real answer, so the second call returns
// "" and not its default "1"; the default serves only once the queue is empty.
TEST_F(InputTest, BlockingPromptTakesQueuedAnswersThenTheDefault) {
    eng::queue_blocking_answer("7");
    eng::queue_blocking_answer("");
    EXPECT_EQ(eng::get_string_blocking("choice", "1"), "7");
    EXPECT_EQ(eng::get_string_blocking("choice", "1"), "");
    EXPECT_EQ(eng::get_string_blocking("hard", "3"), "3");
    EXPECT_FALSE(eng::prompt_open());
    EXPECT_TRUE(eng::poll_dialog_answers().empty()) << "blocking answers are no async events";
}

TEST_F(InputTest, BlockingPromptGoesInFrontAndKeepsItsAnswerApart) {
    int waiting = eng::get_string_async("async", "");
    // The handler stands in for a nested loop: it opens the prompt, feeds it and runs the step
    // itself, since the blocking call returns only after the handler does. "9" is added to the
    // default "1", which gives "19".
    eng::set_blocking_prompt_handler([](const std::string& caption, const std::string& def) {
        eng::prompt_open_blocking(caption, def);
        eng::feed_text("9");
        eng::feed_key_down(keys::enter);
        eng::input_begin_step();
        auto a = eng::prompt_take_blocking_answer();
        // No answer or a cancelled one becomes an empty string.
        return a && a->status == 1 ? a->result : std::string();
    });
    EXPECT_EQ(eng::get_string_blocking("gunid", "1"), "19");
    EXPECT_EQ(eng::prompt_current()->id, waiting) << "the async prompt is still waiting";
    EXPECT_TRUE(eng::poll_dialog_answers().empty());
}

}  // namespace

namespace {

// The scale is the smaller of ww / 720 and wh / 1280, and the space left over is split evenly. For
// 900 × 800 that is min(1.25, 0.625) = 0.625, a picture 720 × 0.625 = 450 wide and bars of (900 -
// 450) / 2 = 225.
TEST(InputLetterbox, DesignSpaceFitsTheWindowKeepingItsAspect) {
    struct Case { double ww, wh, x, y, w, h, scale; };
    for (Case c : {Case{450, 800, 0, 0, 450, 800, 0.625},      // the default window: no bars
                   Case{900, 800, 225, 0, 450, 800, 0.625},    // too wide: bars left and right
                   Case{450, 1000, 0, 100, 450, 800, 0.625},   // too tall: bars above and below
                   Case{1440, 2560, 0, 0, 1440, 2560, 2}}) {
        eng::Letterbox b = eng::fit_letterbox(c.ww, c.wh, 720, 1280);
        EXPECT_DOUBLE_EQ(b.x, c.x) << c.ww << "x" << c.wh;
        EXPECT_DOUBLE_EQ(b.y, c.y) << c.ww << "x" << c.wh;
        EXPECT_DOUBLE_EQ(b.w, c.w) << c.ww << "x" << c.wh;
        EXPECT_DOUBLE_EQ(b.h, c.h) << c.ww << "x" << c.wh;
        EXPECT_DOUBLE_EQ(b.scale, c.scale) << c.ww << "x" << c.wh;
    }
    // A window without width has no room for a picture, so the fit comes out empty.
    eng::Letterbox none = eng::fit_letterbox(0, 800, 720, 1280);
    EXPECT_EQ(none.w, 0);
}

// Fitting the window sets the mapping as well: with a bar of 225 and a scale of 0.625, the centre
// gives (450 - 225) / 0.625 = 360 and 400 / 0.625 = 640.
TEST(InputLetterbox, PointerMapsThroughTheBars) {
    eng::input_reset();
    eng::input_fit_window(900, 800, 720, 1280);
    eng::feed_touch_down(0, 225, 0);    // the top left corner of the picture
    eng::feed_touch_down(1, 450, 400);  // the window's centre
    eng::input_begin_step();
    EXPECT_DOUBLE_EQ(eng::touch_design_x(0), 0);
    EXPECT_DOUBLE_EQ(eng::touch_design_y(0), 0);
    EXPECT_DOUBLE_EQ(eng::touch_design_x(1), 360);
    EXPECT_DOUBLE_EQ(eng::touch_design_y(1), 640);
    EXPECT_EQ(eng::touch_x(1), 450) << "raw positions stay window pixels";
    EXPECT_EQ(eng::input_window_width(), 900);
    // Both touches are still down and no fixture cleans up here.
    eng::input_reset();
}

}  // namespace
