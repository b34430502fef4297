/*
 * Draws the entry box over the frame and tells where its text line lies in the window. Sizes are
 * in units of a 720-wide layout, multiplied by a factor k taken from the real width. The font set
 * beforehand is shared state: without one the rectangles are drawn, but no text and no caret. The
 * text line's geometry is worked out twice, once in GUI units and once in window pixels, so both
 * places must change together.
 */
#include "engine/app/prompt_view.h"

#include <algorithm>

#include "engine/gfx/draw.h"
#include "engine/input/prompt.h"

namespace eng {

namespace {

int g_font = -1;
std::string g_font_path;

// The box in a 720-wide layout, scaled to whatever GUI size the game uses.
constexpr double kLayoutW = 720;
constexpr double kBoxW = 620, kBoxH = 260;
constexpr double kFontPx = 30;

}  // namespace

void prompt_view_set_font(const std::string& path) {
    // A path that failed to load is remembered as well, so asking for it again does not retry.
    if (path == g_font_path) return;
    g_font_path = path;
    if (g_font >= 0) font_delete(g_font);
    g_font = path.empty() ? -1 : font_add(path, kFontPx, false, 32, 127);
}

PromptRect prompt_view_text_rect(int window_w, int window_h) {
    // A 1440 by 900 window gives k = 2: the line is 1120 wide and 120 high, at x 160 and y 470.
    double k = window_w / kLayoutW;
    PromptRect r;
    r.w = static_cast<int>((kBoxW - 60) * k);
    r.h = static_cast<int>(60 * k);
    r.x = static_cast<int>((window_w - r.w) / 2.0);
    r.y = static_cast<int>(window_h / 2.0 + 10 * k);
    return r;
}

void draw_prompt_view(bool caret_on) {
    const Prompt* p = prompt_current();
    if (!p) return;

    // Keep the game's draw state: the box is not part of the game's picture.
    const int colour = draw_get_colour();
    const double alpha = draw_get_alpha();
    const int font = draw_get_font();
    const HAlign ha = draw_get_halign();
    const VAlign va = draw_get_valign();
    const BlendMode blend = gpu_get_blendmode();
    const bool fog = draw_get_fog();
    const bool gui = draw_in_gui();

    draw_begin_gui();
    gpu_set_blendmode(BlendMode::normal);
    // Fog is set and cleared around the sprites that use it; one left on is not kept.
    if (fog) draw_set_fog(false, 0);
    const double gw = gui_get_width(), gh = gui_get_height();
    const double k = gw / kLayoutW;
    const double cx = gw / 2, cy = gh / 2;
    const double bw = kBoxW * k, bh = kBoxH * k;

    draw_set_alpha(0.5);
    draw_set_colour(c_black);
    draw_rectangle(0, 0, gw, gh, false);
    draw_set_alpha(0.95);
    draw_set_colour(0x302820);
    draw_rectangle(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2, false);
    draw_set_alpha(1);
    draw_set_colour(0xC0B0A0);
    draw_rectangle(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2, true);

    const double line_top = cy + 10 * k, line_h = 60 * k;
    const double lx = cx - (bw / 2 - 30 * k);
    if (!p->message) {
        draw_set_colour(0x100C08);
        draw_rectangle(lx, line_top, cx + bw / 2 - 30 * k, line_top + line_h, false);
    }

    if (g_font >= 0) {
        draw_set_font(g_font);
        draw_set_colour(c_white);
        draw_set_valign(VAlign::middle);
        if (p->message) {
            draw_set_halign(HAlign::centre);
            // The wrap width stays in layout units, without k, since the scale is passed
            // separately.
            draw_text_ext_transformed(cx, cy, p->caption, -1, (kBoxW - 60) / 1.0, k, k, 0);
        } else {
            draw_set_halign(HAlign::left);
            draw_text_ext_transformed(lx, cy - 60 * k, p->caption, -1, (kBoxW - 60), k, k, 0);
            const double ty = line_top + line_h / 2;
            const double tx = lx + 10 * k;
            // Long texts show their end, where the typing happens.
            std::string shown = p->text;
            // The 560-unit line less a 10-unit margin at each end.
            const double room = (kBoxW - 80) * k;
            double w = string_width(shown + p->composition) * k;
            // Whole UTF-8 characters go from the front, lead byte and continuation bytes together,
            // so the text is not cut inside a character. The composition counts towards the width
            // but is not shortened; the empty check ends the loop when it alone is too wide.
            while (w > room && !shown.empty()) {
                std::size_t cut = 1;
                while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
                shown.erase(0, cut);
                w = string_width(shown + p->composition) * k;
            }
            draw_text_transformed(tx, ty, shown, k, k, 0);
            double x = tx + string_width(shown) * k;
            // Text still being composed in the IME follows the entered text, underlined, and
            // pushes the caret past itself.
            if (!p->composition.empty()) {
                draw_set_colour(0x80FFFF);
                draw_text_transformed(x, ty, p->composition, k, k, 0);
                double cw = string_width(p->composition) * k;
                draw_line(x, ty + 18 * k, x + cw, ty + 18 * k);
                x += cw;
            }
            if (caret_on) {
                draw_set_colour(c_white);
                draw_line_width(x + 2 * k, ty - 18 * k, x + 2 * k, ty + 18 * k, 2 * k);
            }
        }
    }

    draw_set_colour(colour);
    draw_set_alpha(alpha);
    draw_set_font(font);
    draw_set_halign(ha);
    draw_set_valign(va);
    gpu_set_blendmode(blend);
    // Needed only when the caller was not drawing in GUI space; otherwise the mode is already the
    // caller's.
    if (!gui) draw_begin_world();
}

}  // namespace eng
