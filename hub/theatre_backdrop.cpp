#include "hub/theatre_backdrop.h"

#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/sys_level.h"

namespace game {

void ui_backDraw::draw() {
    sys_level* lv = eng::first<sys_level>();
    if (!lv) return;
    const int top = eng::make_colour_hsv(lv->cca, 90, 70), foot = eng::make_colour_hsv(lv->cca, 120, 25);
    eng::draw_rectangle_colour(0, -400, 720, 1280, top, top, foot, foot, false);
    eng::draw_rectangle_colour(0, 1280, 720, kTheatreRoomHeight + 400, 0x3A1A2A, 0x3A1A2A, 0x100810, 0x100810, false);
    if (lv->flash_alpha > 0) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(lv->flash_alpha);
        eng::draw_rectangle(0, 0, 720, 780, false);
        eng::draw_set_alpha(1);
        lv->flash_alpha -= 0.02;
    }
    eng::draw_set_colour(eng::c_white);
}

}  // namespace game
