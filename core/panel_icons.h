#pragma once
// The small pictures of the settings family, drawn with shapes at a design point: scale 1
// is about 80 design pixels across. Alpha is the caller's opacity.
#include <string>

#include "core/panel_kit.h"

namespace game::panel_icons {

using panel_kit::Map;

void close(const Map& m, double x, double y, double s, int theme, double a);
void gear(const Map& m, double x, double y, double s, double angle, int theme, double a);
void pencil(const Map& m, double x, double y, double s, int theme, double a);
// The profile flag: frame, icon and top decoration from its nine digits.
void flag(const Map& m, double x, double y, double s, double flag_id, double a);
void speaker(const Map& m, double x, double y, double s, bool muted, bool music, double a);
// A switch: knob 30 left of the centre when on, right when off, with its text on the knob side.
void toggle(const Map& m, double x, double y, double s, bool on, const std::string& text, int theme, double a);
void slider_button(const Map& m, double x, double y, double s, int theme, double a);
void upload(const Map& m, double x, double y, double s, int theme, double a);
void layout(const Map& m, double x, double y, double s, int theme, double a);
// A disc button with a glyph; glyphs below.
enum class Glyph { none, play, stop, list_order, repeat_one, shuffle, note, arrow_left, arrow_right, arrows_both,
                   awaken, preview };
void disc(const Map& m, double x, double y, double r, int fill, double fill_alpha, int rim, double a);
void glyph(const Map& m, Glyph g, double x, double y, double s, int colour, double a);

}  // namespace game::panel_icons
