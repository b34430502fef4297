/*
 * Spins a picture that destroys bullets within its radius while life lasts, then fades out
 * harmlessly; type decides which side's bullets it takes.
 */
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "effects/fx_util.h"
#include "effects/standin_objects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/world/world.h"
#include "guns/o_bu.h"
#include "guns/ob_bu2.h"

namespace game {

void ef_blackhole::create() {
    depth = -20;
    sprite_index = sprite_of("spr_ef_blackhole");
    image_speed = 0;
}

void ef_blackhole::step() {
    const double g = global.GAME_SPEED;
    image_angle += 6 * g;
    life -= g;
    // The return ends the swallowing as soon as life is spent. From full alpha the fade takes
    // about 20 steps at normal speed.
    if (life <= 0) {
        image_alpha -= 0.05 * g;
        if (image_alpha <= 0) eng::instance_destroy(*this);
        return;
    }
    const eng::Sprite* s = eng::sprites().get(static_cast<int>(sprite_index));
    // Half the drawn width, so a wider hole reaches farther; the absolute value keeps a mirrored
    // one working. Without a sprite, 64 stands in, giving 32 at scale 1.
    const double r = (s ? s->info.width : 64) * std::fabs(image_xscale) / 2;
    if (type == 2) {
        eng::with<o_bu>([&](o_bu& b) {
            if (b.sp_cc_flag == 0 && std::hypot(b.x - x, b.y - y) < r) eng::instance_destroy(b);
        });
    } else {
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.sp_cc_flag == 0 && b.undestroy <= 0 && std::hypot(b.x - x, b.y - y) < r) eng::instance_destroy(b);
        });
    }
}

void ef_blackhole::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

}  // namespace game
