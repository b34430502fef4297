/*
 * Moves a kind-101 ball along one of two paths chosen by pp: zero gathers at a point and then
 * shoots upward, anything else spirals in on the centre. Both share the fade-in and the particle
 * trail. In sp_v, slot 0 is the element, slot 1 marks the launch sounds as played, and slot 2
 * names the linked ball.
 */
#include "skills/element_ball.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"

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

// Lord 71's entrance: the ball spirals in on the middle of the screen, ever faster, tied
// to the ball made before it, and fades out near the centre.
void circle_in(ef_circle& c, double g) {
    c.atime2 -= g;
    c.atime3 += 0.05 * g;
    c.atime += c.atime3 * g;
    const double a = c.atime * 3.14159265358979323846 / 180;
    c.x = 360 + c.atime2 * std::cos(a);
    c.y = 640 - c.atime2 * std::sin(a);
    if (const eng::Instance* link = eng::find(c.sp_v.num(2))) {
        c.thunder_x.set(0, link->x);
        c.thunder_y.set(0, link->y);
    }
    if (c.atime2 < 180) c_ef_blured(c.x, c.y, 0.05, s_get_color(c.sp_v.num(0)));
    if (c.atime2 < 100) {
        // element_ball_step has already added 0.1 this step, so the net loss is 0.05. At speed 1
        // alpha runs 0.85, 0.80 and so on, and the ball is gone about 18 steps after passing
        // radius 100.
        c.image_alpha -= 0.15 * g;
        if (eng::rle(c.image_alpha, 0)) eng::instance_destroy(c);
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
        circle_in(c, g);
        return true;
    }
    c.atime += 0.1 * g;
    if (c.atime <= 8) {
        // Each step closes a tenth of the remaining gap, so 100 becomes 90, then 81. At speed 1
        // this lasts about 80 steps.
        c.x += (c.thunder_x.num(0) - c.x) * 0.1;
        c.y += (c.thunder_y.num(0) - c.y) * 0.1;
        return true;
    }
    if (c.sp_v.num(1) == 0) {
        c.sp_v.set(1, 1);
        SC_Sound_n(27, 1.2);
        SC_Sound_n(20, 0.8);
    }
    // From here atime is the upward speed: it starts just above 8 and gains at least 1 a step.
    c.y -= c.atime;
    c.atime += 1;
    if (c.y < -500) eng::instance_destroy(c);
    return true;
}

}  // namespace game
