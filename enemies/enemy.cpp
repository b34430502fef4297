#include "enemies/enemy.h"

#include "art/art.h"
#include "engine/gfx/draw.h"

namespace game {

void enemy::create() {
    img_dir = x > 360 ? -1 : 1;
    fit_mask();
}

void enemy::step_begin() { fit_mask(); }

void enemy::fit_mask() {
    // One box from the feet to the top of the helmet; shots above the neck line are head
    // hits. The box sprite is 10 x 10 with its origin at the bottom centre.
    mask_index = sprite_of("spr_mask");
    image_xscale = 6;
    image_yscale = (body + 48) / 10;
}

void enemy::draw() {
    // The body hangs from the neck line; it is painted twice as wide as it is drawn.
    double neck = y - body;
    eng::draw_sprite_ext(sprite_of("spr_enemy_body"), 0, x, neck, 0.5 * img_dir, body / 60.0, 0,
                         0xFFFFFF, 1);
    eng::draw_sprite_ext(sprite_of("spr_enemy_head"), 0, x, neck, img_dir, 1, 0, 0xFFFFFF, 1);
}

}  // namespace game
