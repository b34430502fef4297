/*
 * Shows a text bubble that sticks to its owner by a fixed offset, holds for ptime steps, then
 * fades and destroys itself. If the owner disappears, the bubble stays at its last position and
 * still runs out.
 */
#include "guide/dialog.h"

#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/hub_font.h"

namespace game {

void obj_dialog::create() { image_alpha = 1; }

void obj_dialog::step() {
    if (eng::Instance* o = eng::find(owner)) {
        x = o->x + fix_x;
        y = o->y + fix_y;
    }
    if (ptime > 0) {
        ptime -= 1;
        return;
    }
    // Reached once the hold is used up; from full alpha the fade takes about 20 steps.
    image_alpha -= 0.05;
    if (image_alpha <= 0) eng::instance_destroy(*this);
}

void obj_dialog::draw() {
    use_text_font();
    const double s = 1.0, sep = 34;
    const double w = eng::string_width_ext(text, sep, text_len / s) * s;
    const double h = eng::string_height_ext(text, sep, text_len / s) * s;
    eng::draw_set_alpha(0.85 * image_alpha);
    eng::draw_set_colour(0xFFFFFF);
    // The anchor is the middle of the bottom edge, so longer text grows upward: text 100 by 34
    // gives a box 132 by 58.
    eng::draw_rectangle(x - w / 2 - 16, y - h - 24, x + w / 2 + 16, y, false);
    eng::draw_triangle(x - 12, y, x + 12, y, x, y + 16, false);
    eng::draw_set_alpha(image_alpha);
    eng::draw_set_colour(0x302020);
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::bottom);
    eng::draw_text_ext_transformed(x, y - 12, text, sep, text_len / s, s, s, 0);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);
}

obj_dialog* c_dialog(eng::Instance& owner, double fix_x, double fix_y, const std::string& text) {
    obj_dialog* d = eng::instance_create<obj_dialog>(owner.x + fix_x, owner.y + fix_y);
    d->owner = owner.id();
    d->fix_x = fix_x;
    d->fix_y = fix_y;
    d->text = text;
    return d;
}

}  // namespace game
