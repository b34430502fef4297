/*
 * Paints the arena map's background behind the theatre and lays a white sheet over it while
 * flash_alpha is above zero, lowering that shared value itself so the fade follows the frames
 * drawn.
 */
#include "hub/theatre_backdrop.h"

#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/hero_backdrop.h"
#include "objects/sys_level.h"

namespace game {

void ui_backDraw::draw() {
    sys_level* lv = eng::first<sys_level>();
    if (!lv) return;
    draw_hero_bg(lv->map_type, 0, 1, lv->atime, 150);
    if (lv->flash_alpha > 0) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(lv->flash_alpha);
        eng::draw_rectangle(-100, -500, 820, 4380, false);
        eng::draw_set_alpha(1);
        lv->flash_alpha -= 0.02;
    }
    eng::draw_set_colour(eng::c_white);
}

}  // namespace game
