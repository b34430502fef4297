#pragma once
// Small helpers the HUD pieces share: colours, fonts and a clean drawing state.
#include "engine/gfx/draw.h"
#include "run/standins.h"

namespace game::hud {

inline constexpr int kGrey = 0x808080;

// Colours are stored blue-high, as every colour of the game.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
// An unset colour (-1) draws white.
inline int tint(double colour) { return colour < 0 ? 0xFFFFFF : static_cast<int>(colour); }

inline void text_font() { eng::draw_set_font(run_standin::text_font()); }
// The digit font where the app has one, else the text font.
void number_font();

inline void reset_draw_state() {
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game::hud
