/*
 * Measures text from recorded draw calls and finds the last screen text holding a word. Both
 * measuring functions select the call's font, measure, and put the previous font back, so later
 * drawing is unaffected.
 */
#include "tests/support/readable.h"

#include "core/design_space.h"
#include "engine/gfx/draw.h"

namespace game {

double design_line_height(const eng::DrawCall& text) {
    const int was = eng::draw_get_font();
    eng::draw_set_font(text.font);
    const double h = eng::string_height("字");
    eng::draw_set_font(was);
    DesignXY d;
    view_v_set(d);
    // A height of 40 at yscale 1.5 with d.sys 2 gives 40 * 1.5 / 2 = 30.
    return h * text.yscale / d.sys;
}

TextBox text_box(const eng::DrawCall& c) {
    const int was = eng::draw_get_font();
    eng::draw_set_font(c.font);
    const double w = eng::string_width(c.text) * c.xscale, h = eng::string_height(c.text) * c.yscale;
    eng::draw_set_font(was);
    // With x 100 and w 40, l is 100 for left, 60 for right and 80 otherwise.
    const double l = c.halign == eng::HAlign::left ? c.x : c.halign == eng::HAlign::right ? c.x - w : c.x - w / 2;
    const double t = c.valign == eng::VAlign::top ? c.y : c.valign == eng::VAlign::bottom ? c.y - h : c.y - h / 2;
    return {l, t, l + w, t + h};
}

const eng::DrawCall* last_text_with(const std::vector<eng::DrawCall>& drawn, std::string_view word) {
    const eng::DrawCall* seen = nullptr;
    // The loop runs on after a match, so a later one replaces it.
    for (const eng::DrawCall& c : drawn)
        if (c.kind == eng::DrawKind::text && c.target == eng::kScreen && c.text.find(word) != std::string::npos) seen = &c;
    return seen;
}

}  // namespace game
