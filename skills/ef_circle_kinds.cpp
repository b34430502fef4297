/*
 * Passes each step and each contact of a skill object along a chain of rule functions until one
 * claims it. A step function that returns true owns the kind and has finished its step, which
 * keeps the shared fade and scroll away from it. The contact chains work the same way, and a
 * bullet nobody claims is left as it was.
 */
#include "skills/ef_circle_kinds.h"

#include <algorithm>
#include <cmath>

#include "effects/fx_util.h"
#include "engine/util/random.h"
#include "objects/ef_circle.h"
#include "skills/boss_kinds.h"
#include "skills/element_ball.h"
#include "skills/hero_wards.h"
#include "skills/jj_orb.h"
#include "skills/laser_target.h"
#include "skills/mini_games.h"

namespace game::skill {

KindStep kind_step(ef_circle& c) {
    // Every kind without rules of its own runs the shared fade.
    if (trait_guard_step(c)) return KindStep::done;
    if (ward_step(c)) return KindStep::done;
    const double t = c.type;
    if (sin_strike_step(c)) return KindStep::done;
    if (flame_orb_step(c)) return KindStep::done;
    if (element_ball_step(c)) return KindStep::done;
    if (t == 30) {
        guard_orb_step(c);
        return KindStep::done;
    }
    if (mini_game_step(c)) return KindStep::done;
    if (laser_target_step(c)) return KindStep::done;
    if (sea_hazard_step(c) || thorn_hazard_step(c)) return KindStep::done;
    if (magma_vent_step(c)) return KindStep::done;
    if (frost_hazard_step(c)) return KindStep::done;
    if (seal_hazard_step(c)) return KindStep::done;
    if (temple_hazard_step(c)) return KindStep::done;
    if (storm_hazard_step(c) || costume_hazard_step(c) || chaos_hazard_step(c)) return KindStep::done;
    return KindStep::fade;
}

void kind_shot_any(ef_circle& c, o_bu& b) {
    // This call does not end the chain, so the later rules still see the bullet after it.
    flame_orb_shot(c, b);
    if (seal_orb_shot(c, b)) return;
    if (heart_shot(c, b)) return;
    if (soul_shot(c, b)) return;
    draining_orb_shot(c, b);
}

void kind_shot(ef_circle& c, o_bu& b) {
    if (ward_shot(c, b)) return;
    if (stalk_shot(c, b)) return;
    if (snow_ball_shot(c, b)) return;
    // The trait bosses' shields and guards take theirs by their own reach (trait_guards_take).
}

void kind_enemy_bullet(ef_circle& c, ob_bu2& b) { ward_enemy_bullet(c, b); }

void kind_summon(ef_circle& c, o_jj& j) { yuansu_ring_touch(c, j); }

bool keep_on_stage(ef_circle& c) {
    const bool out = c.x < 100 || c.x > 620 || c.y < 200 || c.y > 1000;
    // atime3 holds the state: 0 inside, -1 on the step it turns back, then one less on each call
    // spent outside. The fortieth call after the turn reaches -41 and moves the object to the
    // middle; the next call finds it inside and sets 0, ready for another turn.
    if (out && c.atime3 >= 0) {
        c.direction = fx::point_direction(c.x, c.y, 360, 640) + eng::random_range(-10, 10);
        c.atime3 = -1;
        return true;
    }
    if (out) {
        c.atime3 -= 1;
        if (c.atime3 < -40) {
            c.x = 360;
            c.y = 640;
        }
    } else {
        c.atime3 = 0;
    }
    return false;
}

}  // namespace game::skill
