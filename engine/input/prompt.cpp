/*
 * Keeps one process-wide queue of prompts and turns key and text input into an answer for the one
 * at the front. Requests push a Prompt; prompt_key, prompt_text and prompt_editing change the
 * front one until a submit, a cancel or a direct answer reaches close_front. That function pops it
 * and sends the answer to the sink, to the waiting list or, for a blocking prompt, to a slot of
 * its own. Nothing here locks, so calls have to come from one thread at a time.
 */
#include "engine/input/prompt.h"

#include <deque>

#include "engine/input/keys.h"
#include "engine/util/utf8.h"

namespace eng {

namespace {

struct State {
    std::deque<Prompt> prompts;   // front is shown
    std::vector<DialogAnswer> answers;
    std::function<void(const DialogAnswer&)> sink;
    std::deque<std::string> blocking_queue;
    BlockingPromptHandler blocking_handler;
    std::optional<DialogAnswer> blocking_answer;
    // Starts at 1, so 0 is left for blocking prompts.
    int next_id = 1;
};

State& st() {
    static State s;
    return s;
}

void deliver(const DialogAnswer& a) {
    State& s = st();
    if (s.sink)
        s.sink(a);
    else
        s.answers.push_back(a);
}

void close_front(int status) {
    State& s = st();
    if (s.prompts.empty()) return;
    // The prompt leaves the queue before its answer goes out, so a sink that asks a new question
    // or looks at prompt_current() no longer finds the answered one.
    Prompt p = std::move(s.prompts.front());
    s.prompts.pop_front();
    DialogAnswer a{p.id, status, status == 1 && !p.message ? p.text : std::string()};
    if (p.blocking)
        s.blocking_answer = a;
    else
        deliver(a);
}

// Typed text keeps no control characters: a pasted line break must not end up in a name.
std::string printable(std::string_view utf8) {
    std::string out;
    // Works on code points, so multi-byte characters stay whole. A dropped control leaves no gap:
    // ab, a line break and cd become abcd.
    for (char32_t c : code_points(utf8))
        if (c >= 0x20 && c != 0x7F) out += utf8_encode(c);
    return out;
}

}  // namespace

int get_string_async(std::string_view caption, std::string_view default_text) {
    State& s = st();
    Prompt p;
    p.id = s.next_id++;
    p.caption = caption;
    p.text = printable(default_text);
    s.prompts.push_back(std::move(p));
    return s.prompts.back().id;
}

int show_message_async(std::string_view text) {
    State& s = st();
    Prompt p;
    p.id = s.next_id++;
    p.message = true;
    p.caption = text;
    s.prompts.push_back(std::move(p));
    return s.prompts.back().id;
}

std::vector<DialogAnswer> poll_dialog_answers() {
    std::vector<DialogAnswer> out = std::move(st().answers);
    // A moved-from vector has no promised content, so clear() makes sure no answer is returned
    // twice.
    st().answers.clear();
    return out;
}

void set_dialog_sink(std::function<void(const DialogAnswer&)> sink) {
    State& s = st();
    s.sink = std::move(sink);
    if (s.sink) {
        // Answers that came before the sink go to it now, in order.
        std::vector<DialogAnswer> waiting = std::move(s.answers);
        s.answers.clear();
        for (auto& a : waiting) s.sink(a);
    }
}

const Prompt* prompt_current() {
    State& s = st();
    return s.prompts.empty() ? nullptr : &s.prompts.front();
}

bool prompt_open() { return !st().prompts.empty(); }

void prompt_submit() {
    State& s = st();
    if (s.prompts.empty()) return;
    Prompt& p = s.prompts.front();
    // An IME composition not yet committed is taken as typed.
    p.text += printable(p.composition);
    p.composition.clear();
    close_front(1);
}

void prompt_cancel() { close_front(0); }

void prompt_answer(std::string_view text) {
    State& s = st();
    if (s.prompts.empty()) return;
    s.prompts.front().text = printable(text);
    s.prompts.front().composition.clear();
    close_front(1);
}

std::string get_string_blocking(std::string_view caption, std::string_view default_text) {
    State& s = st();
    if (s.blocking_handler) return s.blocking_handler(std::string(caption), std::string(default_text));
    if (s.blocking_queue.empty()) return std::string(default_text);
    std::string a = std::move(s.blocking_queue.front());
    s.blocking_queue.pop_front();
    return a;
}

void queue_blocking_answer(std::string text) { st().blocking_queue.push_back(std::move(text)); }

void set_blocking_prompt_handler(BlockingPromptHandler handler) { st().blocking_handler = std::move(handler); }

void prompt_open_blocking(std::string_view caption, std::string_view default_text) {
    State& s = st();
    Prompt p;
    p.id = 0;   // never reported as an async answer
    p.blocking = true;
    p.caption = caption;
    p.text = printable(default_text);
    // An answer left over from an earlier blocking prompt would otherwise be taken for this one's.
    s.blocking_answer.reset();
    s.prompts.push_front(std::move(p));
}

std::optional<DialogAnswer> prompt_take_blocking_answer() {
    std::optional<DialogAnswer> a = std::move(st().blocking_answer);
    // Moving from an optional leaves it engaged, so without the reset the next call would return
    // an answer again.
    st().blocking_answer.reset();
    return a;
}

void prompt_reset() {
    State& s = st();
    int next = s.next_id;   // ids stay unique across resets within a process
    // Replaces the whole State, blocking queue and handler included, so a new field is reset too
    // unless it is carried over like next_id.
    s = State{};
    s.next_id = next;
}

namespace detail {

void prompt_key(int code) {
    State& s = st();
    if (s.prompts.empty()) return;
    Prompt& p = s.prompts.front();
    switch (code) {
    case keys::enter: prompt_submit(); break;
    case keys::escape: prompt_cancel(); break;
    case keys::backspace:
        // While composing, the IME edits its own text and reports it.
        if (p.composition.empty() && !p.message && !p.text.empty()) {
            // Counts characters, not bytes: "aé" is three bytes, n is 2 and "a" stays. The text is
            // not empty here, so n - 1 does not wrap.
            std::size_t n = utf8_length(p.text);
            p.text = utf8_substr(p.text, 0, n - 1);
        }
        break;
    default: break;
    }
}

void prompt_text(std::string_view utf8) {
    State& s = st();
    if (s.prompts.empty() || s.prompts.front().message) return;
    s.prompts.front().text += printable(utf8);
    // The commit takes the place of the composition; if that stayed, prompt_submit would add the
    // same text a second time.
    s.prompts.front().composition.clear();
}

void prompt_editing(std::string_view utf8) {
    State& s = st();
    if (s.prompts.empty() || s.prompts.front().message) return;
    s.prompts.front().composition = printable(utf8);
}

}  // namespace detail

}  // namespace eng
