/*
 * Draws scenery that moves with the scroll, plus a single-colour backdrop filling the view.
 * Scrolling pieces remember their own y and the value of global.gy when created, then rebuild y
 * from that pair in each step instead of adding up small moves. A prop also depends on its owning
 * stair, copying its visibility and going away with it. The backdrop needs no step, since it reads
 * the view when drawn.
 */
#include "effects/standin_scenery.h"

#include <algorithm>

#include "art/art.h"
#include "core/global.h"
#include "effects/bg.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"

namespace game {

// ---- bgs -------------------------------------------------------------------------------------

void bgs::create() {
    // Requires y to be set before create runs, because the anchor is taken here.
    depth = 1200;
    ys = y;
    ysgy = global.gy;
}

// Made at y 500 with gy 120, the strip stands at 530 once gy reaches 150.
void bgs::step() { y = ys + global.gy - ysgy; }

void bgs::draw() {
    // The map's stair front, tiled along the floor, darkened toward the bottom of the screen.
    const int spr = static_cast<int>(spr_bg);
    if (!eng::sprite_exists(spr)) return;
    // At least 1, since the tiling loop advances by this width and would never end on 0.
    const int w = std::max(1, eng::sprite_get_width(spr));
    const double bottom = eng::view_get().y + eng::view_get().h;
    // One tile starts left of the screen so no gap shows at the edge. The strip height is the
    // distance to the view's bottom, held within 0 to 340: with y 1000 and bottom 1280 it is 280.
    for (double left = -w; left < 720 + w; left += w)
        eng::draw_sprite_part_ext(spr, 0, 0, 0, w, std::max(0.0, std::min(340.0, bottom - y)), left, y, 1, 1,
                                  eng::c_white, 1);
    eng::draw_set_alpha(0.35);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(-10, y + 6, 730, bottom, false);
    eng::draw_set_alpha(1);
}

// ---- bg_part ---------------------------------------------------------------------------------

void bg_part::create() {
    depth = kDepthStair - 1;
    image_speed = 0;
    ys = y;
    ysgy = global.gy;
}

void bg_part::step() {
    // The stair is looked up by id in each step rather than kept as a pointer, so a destroyed
    // stair is noticed here.
    const bg* owner = eng::find<bg>(myid);
    if (!owner) {
        eng::instance_destroy(*this);
        return;
    }
    y = ys + global.gy - ysgy;
    visible = owner->visible;
}

void bg_part::draw() {
    // A negative result means the number has no sprite, and the prop falls back to its own
    // sprite_index.
    const int s = sprite_of_number(static_cast<int>(spr));
    const int use = s >= 0 ? s : static_cast<int>(sprite_index);
    eng::draw_sprite_ext(use, 0, x, y, (type == 1 ? -1 : 1) * partscale, partscale, 0, eng::c_white,
                         std::clamp(image_alpha, 0.0, 1.0));
}

void set_bg(double) {}

// ---- room_backdrop ---------------------------------------------------------------------------

void room_backdrop::create() {
    depth = 1e9;
    persistent = false;
}

void room_backdrop::draw() {
    const eng::ViewRect v = eng::view_get();
    eng::draw_set_colour(static_cast<int>(colour));
    eng::draw_rectangle(v.x - 1, v.y - 1, v.x + v.w + 1, v.y + v.h + 1, false);
}

}  // namespace game
