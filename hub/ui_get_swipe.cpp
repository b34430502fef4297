/*
 * Shows a slider at the place where it was opened and turns the pointer's position on the track
 * into a value from 0 to 1. Each step updates value while the track is held, draw shows it as text
 * or as a tinted star depending on type, and destroy writes it to the instance named by myid.
 */
#include "hub/ui_get_swipe.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"

namespace game {

namespace kit = panel_kit;

// 0 gives "16:9", 0.5 gives "19:9" and 1 gives "22:9".
std::string ratio_text(double value) { return eng::num_to_text(16 + value * 6) + ":9"; }

void ui_get_swipe::create() {
    ui_basic::create();
    // Clamped before the close button is placed, since that hangs 120 below y. At x = 160 the
    // track runs from 35 to 285.
    x = std::clamp(x, 160.0, 560.0);
    y = std::min(y, global.GHV - 150);
    s_ui_btn_set(*this, 0, x, y + 120, 80);
    maximum = 1;
}

std::string ui_get_swipe::readout() const {
    switch (static_cast<int>(type)) {
        case 0: return eng::num_to_text(std::floor(value * 100)) + "%";
        // Rounded down, so 0.5 of 5 reads "2/5" and the full count appears only at value 1.
        case 2: return eng::num_to_text(std::floor(value * maximum)) + "/" + eng::num_to_text(maximum);
        case 3: return ratio_text(value);
        default: return "";
    }
}

void ui_get_swipe::step() {
    ui_basic::step();
    if (!alive()) return;
    const kit::Point p = kit::pointer();
    // Decided when the press begins and kept until the next one, so a finger sliding from the
    // button onto the track leaves the value alone.
    if (eng::touch_pressed(0)) press_on_close = std::hypot(p.x - x, p.y - (y + 120)) < 80 ? 1 : 0;
    if (!eng::touch_held(0) || press_on_close == 1) return;
    // The touch zone reaches 25 past each end of the track, which makes exact 0 and 1 easy to hit;
    // the clamp below absorbs the excess.
    if (p.x < x - 150 || p.x > x + 150 || p.y < y - 50 || p.y > y + 50) return;
    value = std::clamp((p.x - (x - kHalfTrack)) / (2 * kHalfTrack), 0.0, 1.0);
    kit::slider_tick();
}

void ui_get_swipe::destroy() {
    eng::Instance* opener = eng::find(myid);
    if (!opener) return;
    opener->set_field("call_id", call_id);
    opener->set_field("call_c_id", value);
}

void ui_get_swipe::draw() {
    const double a = image_alpha;
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    draw_black_bg(*this, 0.5);

    // Body: a dark plate with a theme-coloured rim.
    kit::box(m, x - 190, y - 160, x + 190, y + 60, 0x2a2320, 0.97 * a);
    kit::box(m, x - 190, y - 160, x + 190, y + 60, theme, 0.9 * a, true);

    // Track filled to the value, the knob a star at the value's point.
    const double x0 = x - kHalfTrack, kx = x0 + value * 2 * kHalfTrack;
    kit::box(m, x0 - 6, y - 9, x0 + 2 * kHalfTrack + 6, y + 9, 0x101010, 0.8 * a);
    kit::box(m, x0 - 6, y - 9, kx + 6, y + 9, theme, a);
    const int star = sprite_of("s_star");
    if (star >= 0) eng::draw_sprite_ext(star, 0, m.X(kx), m.Y(y), 0.7 * m.d.sxs, 0.7 * m.d.sys, 0, 0xFFFFFF, a);

    // Readout box above the track, wider for the longer texts.
    const std::string s = readout();
    double half = 60;
    if (type == 2 || type == 3) {
        eng::draw_set_font(kit::font());
        // Uses the 1.6 scale the text is drawn at, plus 20 on each side.
        half = std::max(60.0, 20 + 0.5 * eng::string_width(s) * 1.6);
    }
    kit::box(m, x - half, y - 130, x + half, y - 70, 0x101010, 0.85 * a);
    if (type == 1) {
        // Value 0 means an untinted white star rather than the first hue.
        const int tint = value == 0 ? 0xFFFFFF : eng::make_colour_hsv(value * 255, 100, 240);
        if (star >= 0) eng::draw_sprite_ext(star, 0, m.X(x), m.Y(y - 100), 0.8 * m.d.sxs, 0.8 * m.d.sys, 0, tint, a);
    } else {
        kit::text(m, x, y - 100, s, 1.6, 0xFFFFFF, a);
    }

    // Close button, sliding into place with the fade.
    const double cy = btn_y.num(0) + 40 * (1 - a);
    const double r = 40 * btn_s.num(0);
    panel_icons::disc(m, btn_x.num(0), cy, r, eng::make_colour_rgb(70, 150, 100), 1, 0xFFFFFF, a);
    kit::text(m, btn_x.num(0), cy, "确定", 1.3 * btn_s.num(0), 0xFFFFFF, a);
}

}  // namespace game
