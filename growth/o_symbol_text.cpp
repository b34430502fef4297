/*
 * Creates, animates and removes the drifting imprint lines. imprint_line_add fills in outfit and
 * count right after creation, and the alarm armed in create builds the text from them, so both
 * must be set before it fires. Until then pp is 0 and draw shows nothing. imprint_lines_end only
 * starts the fade, which step finishes by destroying the line, while imprint_lines_clear destroys
 * at once.
 */
#include "growth/o_symbol_text.h"

#include <cmath>

#include "core/ui_3dinfo.h"
#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/awakening.h"
#include "growth/awakening_data.h"
#include "core/panel_kit.h"

namespace game {

namespace {

constexpr double kFull = 2.0;   // the text font's full size on screen

}  // namespace

std::string imprint_line_text(double outfit, double points) {
    const std::string tpl = ak_text_get(1, outfit, ak_imprint).text();
    // The tag passed here is the same literal that draw strips for the shadow; change both
    // together.
    return "(" + eng::num_to_text(outfit) + ")" + ak_fill(tpl, ak_text_get(0, outfit, ak_imprint), points, "[$=cc(4)]");
}

void o_symbol_text::create() {
    pp = 0;
    text.clear();
    spd = 3;
    num = 1;
    type = 0;
    alarms[0] = 1;
}

void o_symbol_text::alarm(int n) {
    if (n != 0) return;
    pp = 1;
    if (type <= 0) return;
    atime = type;
    // More awakenings drift faster: num 14 gives 3 + 2 = 5 per frame.
    spd = 3 + num / 7;
    text = imprint_line_text(type, get_ak_data(0, type, akf_imprint).num());
}

void o_symbol_text::step() {
    x -= spd;
    // The wrap point moves out with num, at -1220 for num 2, leaving wider lines room to pass.
    if (x < -500 - num * 360) x = 1080;
    atime += 0.1;
    if (pp == 9) {
        // From full opacity the seventh step goes below zero and destroys the line.
        image_alpha -= 0.15;
        if (image_alpha <= 0) eng::instance_destroy(*this);
    }
}

void o_symbol_text::draw() {
    if (pp <= 0 || text.empty()) return;
    const panel_kit::Map m = panel_kit::map_now();
    const double a = std::max(0.0, image_alpha);
    const double px = m.X(x), py = m.Y(y + 5 * std::sin(atime));
    const double s = kFull * m.d.sxs;
    eng::draw_set_font(panel_kit::font());
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::middle);
    // The shadow is one colour: the value tags are left out of it.
    draw_text_custom(px + m.d.sxs, py + m.d.sys, eng::string_replace_all(text, "[$=cc(4)]", ""), s, a, 1, 43 * m.d.sys);
    draw_text_custom(px, py, text, s, a, cc < 0 ? kWhite : static_cast<int>(cc), 43 * m.d.sys);
    eng::draw_set_valign(eng::VAlign::top);
}

void imprint_line_add(double x, double y, double outfit, double times) {
    // One layer in front of the imprint treasure's card that makes it.
    double depth = -1600;
    eng::with<ui_3dinfo>([&](ui_3dinfo& c) {
        if (c.isitem == 1 && c.type == 63) depth = c.depth - 1;
    });
    o_symbol_text* line = eng::instance_create<o_symbol_text>(x, y);
    line->depth = depth;
    line->type = outfit;
    line->num = times;
}

void imprint_lines_end() {
    eng::with<o_symbol_text>([](o_symbol_text& l) { l.pp = 9; });
}

void imprint_lines_clear() {
    eng::with<o_symbol_text>([](o_symbol_text& l) { eng::instance_destroy(l); });
}

}  // namespace game
