#pragma once
// The game's text font and a clean drawing state, for the HUD and every card drawn over it.
#include "core/fonts.h"
#include "engine/gfx/draw.h"

namespace game {

// The game's text font (f_text): HUD lines are drawn at 0.4 to 1.5 of it, so it is the large
// one, not the app's small font.
inline void text_font() { eng::draw_set_font(fx_text_font()); }

inline void reset_draw_state() {
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
