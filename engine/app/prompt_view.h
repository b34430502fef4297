#pragma once
// The entry box of the text prompts and message dialogs (engine/input/prompt.h), drawn
// over the frame in GUI space with the drawing functions.
#include <string>

namespace eng {

// Loads the box's font (once; "" or a missing file: the box is drawn without text).
void prompt_view_set_font(const std::string& path);
// Draws the shown prompt, if any; the draw state of the game is left as it was.
// caret_on blinks the caret.
void draw_prompt_view(bool caret_on);
// Where the text line is in window pixels, for the IME's candidate list.
struct PromptRect { int x = 0, y = 0, w = 0, h = 0; };
PromptRect prompt_view_text_rect(int window_w, int window_h);

}  // namespace eng
