// How enemy bullets of the gun look-alike kinds fly, one step at a time. A rule returns true
// when it stops the step: no bounce, homing, motion or scroll after it. The lords' and devils'
// kinds fly by their own rules in bosses/ (guns/lord_fire.h and the devils' hook below).
#include "guns/ob_bu2_kinds.h"

#include <cmath>

#include "art/art.h"
#include "core/particle_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "skills/ef_blackhole.h"

namespace game {

namespace {

// Trails only while the clock runs.
void trail(const ob_bu2& b, int type, double g) {
    if (g == 0) return;
    q_ppc(parts()._p_OBJ, b.x, b.y, type, 1);
}
bool odd(double t) { return static_cast<long long>(std::floor(t)) % 2 == 1; }

// ---- gun look-alikes -------------------------------------------------------------------------

void black_hole(ob_bu2& b) {
    const double w = drawn_width(b) / 2;
    eng::with<o_bu>([&](o_bu& s) {
        if (s.sp_cc_flag != 0 || s.lineshot.num(0) == 1) return;
        if (std::hypot(s.x - b.x, s.y - b.y) < w + 10) eng::instance_destroy(s);
    });
}

bool any_shot_touching(ob_bu2& b) {
    const double w = drawn_width(b) / 2;
    bool hit = false;
    eng::with<o_bu>([&](o_bu& s) {
        if (!hit && s.sp_cc_flag == 0 && s.lineshot.num(0) != 1 && std::hypot(s.x - b.x, s.y - b.y) < w + 10) hit = true;
    });
    return hit;
}

}  // namespace

double drawn_width(const ob_bu2& b) {
    const eng::Sprite* s = eng::sprites().get(static_cast<int>(b.sprite_index));
    return s ? s->info.width * std::fabs(b.image_xscale) : 0;
}

bool ob_bu2_kind_step(ob_bu2& b, double g) {
    const ParticleHandles& h = parts();
    switch (static_cast<int>(b.type)) {
        case 5:
            if (b.sprite_index == sprite_of("bbs_4_fireball")) b.a_fix += b.rsp * 2;
            return false;
        case 21:
            b.atime += 1;
            if (odd(b.atime)) trail(b, h._p_pixel_out_black_t, g);
            return false;
        case 47:
            if (!any_shot_touching(b)) return false;
            black_hole(b);
            {
                const double size = b.image_xscale * (1 + eng::random(1));
                c_blackhole(b.x, b.y, 2, size, 120 * (1 + eng::random(1)), eng::make_colour_rgb(247, 115, 255));
            }
            eng::instance_destroy(b);
            return true;
        case 56: b.rsp += eng::irand(10); return false;
        default: return false;
    }
}

}  // namespace game
