#include "skills/o_ef_snow.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "objects/player.h"

namespace game {

void o_ef_snow::create() {
    ef_circle::create();
    type = 9;
    size = 1;
}

void o_ef_snow::step() {
    // Snowflakes keep their pace in slow motion only in their orbit; they never fade or scroll.
    const double g = global.GAME_SPEED;
    if (image_xscale < 1) image_xscale = image_yscale = std::min(1.0, image_xscale + g / 100);
    image_angle += image_xscale * g / 100;
    const player* owner = eng::find<player>(myid);
    if (!owner) return;
    sp += std::max(10 * (1 - image_xscale), 1.0) + s_item_num(14);
    const double r = 80 + 80 * image_xscale;
    x = owner->x + eng::dcos(sp) * r;
    y = owner->y + owner->digy - eng::dsin(sp) * r;
}

o_ef_snow* make_snowflake(player& owner) {
    static const char* kLooks[] = {"spr_ef_snow1", "spr_ef_snow2", "spr_ef_snow3"};
    o_ef_snow* f = eng::instance_create<o_ef_snow>(owner.x, owner.y + owner.digy);
    f->sprite_index = sprite_of(kLooks[static_cast<int>(eng::cosmetic_rng().irand(2))]);
    f->image_blend = eng::c_white;
    f->ny = f->y;
    f->myid = owner.id();
    // Flakes that grow in one after another end on one angle, so each starts a share of the
    // circle further on and all of them stay in sight.
    const double held = s_item_num(34);
    if (held > 0) f->sp = 360 * static_cast<double>(eng::count<o_ef_snow>() - 1) / held;
    f->depth = -4;
    return f;
}

}  // namespace game
