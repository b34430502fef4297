// The magma vents of the volcano lord's dive. A vent sheds sparks while it waits, so the hero
// sees where the column will rise; the fireball it throws is special, so no ring or eraser
// of the hero takes it.
#include "bosses/lord_hazards_magma.h"

#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"

namespace game {

namespace {

constexpr double kVent = 21;

void erupt(ef_circle& c) {
    SC_Sound_n(157, 0.6);
    if (eng::Instance* ring = c_ef_circle(c.x, c.y, 3, eng::c_white)) {
        ring->sprite_index = sprite_of("bbs_4_firering");
        ring->image_angle = eng::cosmetic_rng().random(360);
        ring->image_index = eng::cosmetic_rng().irand(2);
    }
    auto* b = eng::instance_create<ob_bu2>(c.x, c.y);
    b->type = 83;
    b->direction = 90;
    b->image_angle = 90;
    b->rsp = 15;
    b->atk_add = 20;
    b->sp_cc_flag = 2;
    b->pp = 1;
    b->image_xscale = b->image_yscale = 0.6;
    b->sprite_index = sprite_of("bbs_4_fireball");
}

}  // namespace

ef_circle* c_magma_vent(double x, double y) {
    auto* c = dynamic_cast<ef_circle*>(c_ef_circle(x, y, 0.5, eng::c_white));
    if (!c) return nullptr;
    c->type = kVent;
    c->image_alpha = 0;
    c->ptime = kVentWait;
    c->atime2 = 0;
    return c;
}

namespace skill {

bool magma_vent_step(ef_circle& c) {
    if (c.type != kVent) return false;
    const double g = global.GAME_SPEED;
    c.atime2 -= g;
    if (eng::rle(c.atime2, 0)) {
        q_ppc(parts()._p_OBJ, c.x + eng::cosmetic_rng().random_range(-15, 15), c.y, parts()._p_fireballup, 1);
        c.atime2 = 2;
    }
    if (eng::rgt(c.ptime, 0)) {
        c.ptime -= g;
        return true;
    }
    erupt(c);
    eng::instance_destroy(c);
    return true;
}

}  // namespace skill

}  // namespace game
