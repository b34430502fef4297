/*
 * Drives a column through three phases held in `pp`: growing, striking and shrinking. `ptime` is
 * one clock across the first two: it falls to 0 during the wind-up and then runs on below 0, so
 * `sparks_until` and `ends_at` are measured on its negative side. An `ends_at` above 0 would leave
 * a single step of striking.
 */
#include "bosses/floor_column.h"

#include <algorithm>

#include "core/sound.h"
#include "core/utility.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/player.h"

namespace game {

namespace {

void scale_to(ef_circle& c, double s) { c.image_xscale = c.image_yscale = s; }

}  // namespace

void floor_column_step(ef_circle& c, double g, const FloorColumn& kind) {
    c.atime += 0.1 * g;
    if (c.pp == 0) {
        if (eng::rlt(c.image_xscale, 1)) scale_to(c, std::min(1.0, c.image_xscale + g / 10));
        c.ptime -= g;
        if (!eng::rgt(c.ptime, 0)) {
            c.atime2 = 1;
            c.pp = 1;
            SC_Sound_n(kind.sound_a, kind.pitch_a);
            SC_Sound_n(kind.sound_b, kind.pitch_b);
            q_ps(15);
        }
        return;
    }
    if (c.pp == 1) {
        // The step that strikes does not count down. At g = 1 it sets 5, the next five steps lower
        // that to 0, and the sixth strikes again.
        if (eng::rle(c.atime3, 0)) {
            c.atime3 = 5;
            kind.strike(c);
        } else {
            c.atime3 -= g;
        }
        if (c.ptime > kind.sparks_until) {
            const double x = c.x + eng::random_range(-kind.spread, kind.spread);
            q_ppc(parts()._p_OBJ, x, kind.floor_y, parts().*kind.sparks, 1);
        }
        if (eng::rlt(c.ptime, kind.ends_at)) c.pp = 2;
        else c.ptime -= g;
        return;
    }
    scale_to(c, std::max(0.0, c.image_xscale - g / 10));
    c.atime2 = c.image_xscale;
    if (eng::rle(c.image_xscale, 0)) eng::instance_destroy(c);
}

}  // namespace game
