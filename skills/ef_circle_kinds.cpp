#include "skills/ef_circle_kinds.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "effects/guard_orb.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "skills/ef_circle.h"
#include "skills/element_ball.h"
#include "skills/jj_orb.h"
#include "skills/trait_guards.h"
#include "skills/sin_strikes.h"

namespace game::skill {

KindStep kind_step(ef_circle& c) {
    // stand-in: the rings, shields, guards, turrets, lord hazards and mini-games with rules of
    // their own arrive with their kinds' work; until then souls (202) hold still until bullet
    // time clears them, and the evolved guns' flakes and slashes (201, 203, 204) fade at the
    // scale their maker gave them; the awakened boss's guard orbs (30), the arrival vines (17:
    // grow in, stand for their ptime, wither) and ice orbs (10: circle their owner, melt
    // with it) keep the looks they were given; none of them stops a bullet yet.
    // Every other kind runs the shared fade.
    if (trait_guard_step(c)) return KindStep::done;
    const double t = c.type;
    if (sin_strike_step(c)) return KindStep::done;
    if (element_ball_step(c)) return KindStep::done;
    if (t == 30) {
        guard_orb_step(c);
        return KindStep::done;
    }
    if (t == 202) return KindStep::done;
    if (t == 17) {
        // A vine grows in, stands, and withers when its time is up.
        const double g = global.GAME_SPEED;
        c.ptime -= g;
        c.image_alpha = std::clamp(c.ptime / 30, 0.0, 1.0);
        c.image_xscale += (0.6 - c.image_xscale) * 0.1 * g;
        c.image_yscale = c.image_xscale;
        if (c.ptime <= 0) eng::instance_destroy(c);
        else world_scroll(c);
        return KindStep::done;
    }
    if (t == 10) {
        // An ice orb circles its owner's body, growing to full size, and melts with it.
        const double g = global.GAME_SPEED;
        const eng::Instance* owner = eng::find(c.myid);
        if (!owner) {
            c.image_alpha -= 0.05 * g;
            if (eng::rle(c.image_alpha, 0)) eng::instance_destroy(c);
            return KindStep::done;
        }
        c.image_xscale = std::min(1.0, c.image_xscale + g / 600);
        c.image_yscale = c.image_xscale;
        c.image_angle += 2 * g;
        c.sp += std::max(11 * (1 - c.image_xscale), 1.0);
        const double r = 100 + 100 * c.image_xscale, a = c.sp * 3.14159265358979323846 / 180;
        const double body = owner->has_field("digy") ? owner->get_field("digy").num() : 0;
        c.x = owner->x + r * std::cos(a);
        c.y = owner->y + body - r * std::sin(a);
        return KindStep::done;
    }
    if (t == 201 || t == 203 || t == 204) {
        c.image_alpha -= 0.05 * global.GAME_SPEED;
        if (eng::rle(c.image_alpha, 0)) {
            eng::instance_destroy(c);
            return KindStep::done;
        }
        world_scroll(c);
        return KindStep::done;
    }
    return KindStep::fade;
}

void kind_shot_any(ef_circle&, o_bu&) {
    // stand-in: the draining orb, souls, hearts, feeder and treasure orbs answer the hero's
    // bullets with their kinds' work; nothing is taken yet.
}

void kind_shot(ef_circle&, o_bu&) {
    // stand-in: clearing rings, enemy shields and guards, ice orbs, snow balls, stalks and
    // lord guards take the hero's bullets with their kinds' work; nothing is taken yet.
}

void kind_enemy_bullet(ef_circle&, ob_bu2&) {
    // stand-in: absorbing rings, hero shields and guards, snowflakes and the evolved guns'
    // flakes and crescents take enemy bullets with their kinds' work; nothing is taken yet.
}

void kind_summon(ef_circle& c, o_jj& j) { yuansu_ring_touch(c, j); }

}  // namespace game::skill
