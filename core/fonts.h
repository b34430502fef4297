#pragma once
// The three fonts the floating numbers and texts draw with.

namespace game {

// `font`: the large text font of numbers and marks.
int fx_font();
// `f_text`: the text font of lines over the duel and of popups.
int fx_text_font();
// `Shadow_Font`: the digit font of gains and banners.
int fx_shadow_font();
// A font field of an effect: 0 is the game's font asset 0, `font`.
int fx_font_of(double font_field);

}  // namespace game
