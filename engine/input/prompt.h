#pragma once
// Text prompts and message dialogs drawn by the game itself (the app draws the entry
// box over the frame; see engine/app/prompt_view.h).
//
// get_string_async and show_message_async return a request id at once; the answer comes
// later as a DialogAnswer: status 1 when answered (Enter), 0 when cancelled (Escape),
// with the typed text. Answers go to the sink the world installs (its async events);
// until one is installed they wait in a queue read by poll_dialog_answers().
// Prompts asked while one is shown wait their turn.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct DialogAnswer {
    int id = -1;
    int status = 0;        // 1 OK, 0 cancelled
    std::string result;    // the text entered ("" for messages and cancels)
};

struct Prompt {
    int id = -1;
    bool message = false;      // a message dialog: no text entry
    bool blocking = false;     // asked by get_string_blocking
    std::string caption;
    std::string text;          // what has been typed so far (starts as the default)
    std::string composition;   // IME text not yet committed
};

int get_string_async(std::string_view caption, std::string_view default_text);
int show_message_async(std::string_view text);

std::vector<DialogAnswer> poll_dialog_answers();
void set_dialog_sink(std::function<void(const DialogAnswer&)> sink);   // empty: queue again

const Prompt* prompt_current();   // the prompt shown now, nullptr when none
bool prompt_open();
// Answers the shown prompt as Enter or Escape would (tests and on-screen buttons).
void prompt_submit();
void prompt_cancel();
void prompt_answer(std::string_view text);   // replaces the typed text, then submits

// A prompt that waits for its answer: the developer console's. The app installs a
// handler that shows the box and runs events until it is answered; without one (headless)
// the answer is the next queued one, or the default when none is queued. A cancel gives "".
std::string get_string_blocking(std::string_view caption, std::string_view default_text);
void queue_blocking_answer(std::string text);
using BlockingPromptHandler = std::function<std::string(const std::string& caption, const std::string& def)>;
void set_blocking_prompt_handler(BlockingPromptHandler handler);

// For the blocking handler: opens a blocking prompt in front of any others; its answer
// is taken by prompt_take_blocking_answer() once given (not sent to the sink).
void prompt_open_blocking(std::string_view caption, std::string_view default_text);
std::optional<DialogAnswer> prompt_take_blocking_answer();

void prompt_reset();   // no prompts, no queued answers, no sink (tests)

// Used by input_begin_step to hand the prompt its keys and text.
namespace detail {
void prompt_key(int code);
void prompt_text(std::string_view utf8);
void prompt_editing(std::string_view utf8);
}  // namespace detail

}  // namespace eng
