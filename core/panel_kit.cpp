/*
 * Turns the pointer into design pixels and draws text, boxes and stars that are given in design
 * pixels, through a Map of the current view. The drawing helpers overwrite the global colour and
 * alpha. fit_scale measures in the same font that text draws with, so the scale it returns holds
 * for the text call that follows.
 */
#include "core/panel_kit.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/easing.h"
#include "core/ui_button.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "core/fonts.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"

namespace game::panel_kit {

Point pointer() {
    const DesignMap m = DesignMap::now();
    Point p;
    p.x = (pointer_room_x(m) - m.room_x(0)) / m.sxs;
    p.y = (pointer_room_y(m) - m.room_y(0)) / m.sys;
    return p;
}

// The struct refers to the caller's variables and keeps nothing itself. A press sets last_y to py,
// so the first held step sees a distance of 0 and the list does not jump. A release leaves sp as
// it was, for the caller to use.
bool ListDrag::step(double py) {
    if (eng::touch_pressed(0)) {
        sp = 0;
        holding = 1;
        last_y = py;
    }
    if (eng::touch_released(0)) holding = 0;
    if (!eng::touch_held(0) || holding != 1) return false;
    sp = SC_VS_TO(sp, last_y - py);
    last_y = py;
    return true;
}

Map map_now() {
    Map m;
    view_v_set(m.d);
    return m;
}

void slider_tick() {
    const int click = sound_of("snd_click_ok");
    if (click >= 0 && eng::audio_is_playing(click)) return;
    snd_play(9, SndGroup::ui);
}

int font() {
    if (const sys_ALL* app = eng::first<sys_ALL>()) {
        const int f = static_cast<int>(app->t_font);
        if (eng::font_exists(f)) return f;
    }
    return fx_text_font();
}

double fit_scale(const std::string& s, double scale, double max_w) {
    eng::draw_set_font(font());
    const double w = eng::string_width(s) * scale;
    return w > max_w && w > 0 ? scale * max_w / w : scale;
}

void text(const Map& m, double x, double y, const std::string& s, double scale, int colour, double alpha, Align a,
          double sep, double wrap) {
    eng::draw_set_font(font());
    eng::draw_set_halign(a == Align::left ? eng::HAlign::left : a == Align::right ? eng::HAlign::right : eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    const double xs = scale * m.d.sxs, ys = scale * m.d.sys;
    // A separation without a wrap width still needs the ext call, so 100000 stands for no
    // wrapping.
    if (wrap > 0 || sep > 0) {
        eng::draw_text_ext_transformed(m.X(x), m.Y(y), s, sep, wrap > 0 ? wrap : 100000, xs, ys, 0);
    } else {
        eng::draw_text_transformed(m.X(x), m.Y(y), s, xs, ys, 0);
    }
    // The font, the colour and the middle vertical alignment stay set after the call.
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_alpha(1);
}

void box(const Map& m, double x1, double y1, double x2, double y2, int colour, double alpha, bool outline) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    eng::draw_roundrect_ext(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), 14 * m.d.sxs, 14 * m.d.sys, outline);
    eng::draw_set_alpha(1);
}

void solid_star(const Map& m, double x, double y, double r, double turn, int colour, double alpha) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(std::clamp(alpha, 0.0, 1.0));
    eng::draw_primitive_begin(eng::PrimKind::triangle_fan);
    eng::draw_vertex(m.X(x), m.Y(y));
    // Eleven points for ten corners: k 10 repeats k 0 and closes the fan. Even k are tips, odd k
    // notches at 0.45 r, and the quarter turn taken off puts the first tip straight up.
    for (int k = 0; k <= 10; ++k) {
        const double t = turn + eng::kPi * k / 5 - eng::kPi / 2, rr = k % 2 == 0 ? r : r * 0.45;
        eng::draw_vertex(m.X(x + std::cos(t) * rr), m.Y(y + std::sin(t) * rr));
    }
    eng::draw_primitive_end();
}

}  // namespace game::panel_kit
