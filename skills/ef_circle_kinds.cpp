#include "skills/ef_circle_kinds.h"

#include "core/global.h"
#include "effects/guard_orb.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "skills/ef_circle.h"

namespace game::skill {

KindStep kind_step(ef_circle& c) {
    // stand-in: the rings, shields, guards, turrets, lord hazards and mini-games with rules of
    // their own arrive with their kinds' work; until then souls (202) hold still until bullet
    // time clears them, and the evolved guns' flakes and slashes (201, 203, 204) fade at the
    // scale their maker gave them; the awakened boss's guard orbs (30) keep their own rules.
    // Every other kind runs the shared fade.
    const double t = c.type;
    if (t == 30) {
        guard_orb_step(c);
        return KindStep::done;
    }
    if (t == 202) return KindStep::done;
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

void kind_summon(ef_circle&, o_jj&) {
    // stand-in: the element ring's work on orbs arrives with the element ring.
}

}  // namespace game::skill
