#include "effects/standin_objects.h"

#include <algorithm>

#include "art/art.h"
#include "core/global.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"

namespace game {

// ---- ef_circle -----------------------------------------------------------------------------

void ef_circle::create() {
    depth = -30;
    sprite_index = sprite_of("spr_circle_fx");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    sy = global.gy;
    ny = y;
}

void ef_circle::step() {
    const double g = global.GAME_SPEED;
    image_alpha -= 0.05 * g;
    image_xscale += size * g;
    image_yscale = image_xscale;
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    y = fx::scrolled(ny, sy);
}

void ef_circle::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, 0,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

// ---- ef_ani --------------------------------------------------------------------------------

void ef_ani::create() { image_speed = 0; }

void ef_ani::step() {
    const double g = global.GAME_SPEED;
    if (sprite_index == sprite_of("spr_r_lock") && sprite_index >= 0) {
        // The lock ring: opens on its lord, closes when told or when the lord is gone.
        const eng::Instance* lord = eng::find(myid);
        if (!lord) pp = 2;
        if (lord) {
            x = lord->x;
            y = lord->y + fix_y;
        }
        if (pp == 2) {
            image_alpha -= 0.1 * g;
            image_xscale -= size * g;
            if (eng::rle(image_alpha, 0) || eng::rle(image_xscale, 0)) eng::instance_destroy(*this);
        } else if (eng::rlt(image_alpha, 1)) {
            image_alpha += 0.1 * g;
            image_xscale += size * g;
        }
        image_yscale = image_xscale;
        image_angle += 2 * g;
        return;
    }
    // The edge hit sprite: settles and fades in plain steps.
    image_xscale += (1 - image_xscale) / 10;
    image_alpha -= 0.05;
    if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
}

void ef_ani::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

}  // namespace game
