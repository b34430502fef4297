#include "skills/element_ball.h"

#include <algorithm>

#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "skills/ef_circle.h"

namespace game {

namespace {

int element_particle(double element) {
    const ParticleHandles& h = parts();
    switch (static_cast<int>(element)) {
        case 0: return h._p_element0;
        case 1: return h._p_element1;
        case 2: return h._p_element2;
        case 3: return h._p_element3;
        default: return h._p_element4;
    }
}

}  // namespace

ef_circle* c_element_ball(double x, double y, double element, double tx, double ty) {
    ef_circle* c = static_cast<ef_circle*>(c_ef_circle(x, y, 0.25, eng::c_white));
    if (!c) return nullptr;
    c->type = 101;
    c->depth = -9;
    c->image_alpha = 0;
    c->image_xscale = c->image_yscale = 0.25;
    c->sp_v.set(0, element);
    c->thunder_x.set(0, tx);
    c->thunder_y.set(0, ty);
    return c;
}

bool element_ball_step(ef_circle& c) {
    if (c.type != 101) return false;
    const double g = global.GAME_SPEED;
    c.image_xscale = c.image_yscale = c.size;
    c.image_alpha = std::min(1.0, c.image_alpha + 0.1 * g);
    q_ppc(parts()._p_OBJ, c.x, c.y, element_particle(c.sp_v.num(0)), 1);
    if (c.pp != 0) {
        // stand-in: lord 71's circling entrance (phase 1) arrives with the last lord's
        // hazards; such a ball only shows where it was put.
        return true;
    }
    c.atime += 0.1 * g;
    if (c.atime <= 8) {
        c.x += (c.thunder_x.num(0) - c.x) * 0.1;
        c.y += (c.thunder_y.num(0) - c.y) * 0.1;
        return true;
    }
    if (c.sp_v.num(1) == 0) {
        c.sp_v.set(1, 1);
        SC_Sound_n(27, 1.2);
        SC_Sound_n(20, 0.8);
    }
    c.y -= c.atime;
    c.atime += 1;
    if (c.y < -500) eng::instance_destroy(c);
    return true;
}

}  // namespace game
