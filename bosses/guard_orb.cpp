// Type 30, the guard orb of an awakened boss: circles its owner, stops the hero's bullets
// that touch it and goes with its owner.
#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "skills/boss_kinds.h"

namespace game {

namespace {

// The orb's drawn radius per unit of scale; bullets are stopped a little outside it.
constexpr double kOrbRadius = 80;
constexpr double kTouchMargin = 6;

}  // namespace

void guard_orb_step(ef_circle& self) {
    const enemy* owner = eng::find<enemy>(self.myid);
    if (!owner || owner->die != 0) {
        eng::instance_destroy(self);
        return;
    }
    skill::grow_in(self);
    const double a = self.sp * self.sp_v.num(1) + owner->anitime2 * 20 * self.sp_v.num(2);
    const double r = self.sp_v.num(0);
    self.x = owner->x + eng::dcos(a) * r;
    self.y = owner->y + owner->digy - eng::dsin(a) * r;
    const double touch = kOrbRadius * self.image_xscale + kTouchMargin;
    eng::with<o_bu>([&](o_bu& b) {
        if (!b.alive() || !skill::shot_reaches_kind(self, b)) return;
        if (std::hypot(b.x - self.x, b.y - self.y) >= touch) return;
        self.touching = &b;
        self.user_event(0);
        self.touching = nullptr;
    });
}

void guard_orb_draw(const ef_circle& self) {
    const double r = kOrbRadius * self.image_xscale;
    const double alpha = std::clamp(self.image_alpha, 0.0, 1.0);
    const int c = fx::tint(self.image_blend);
    eng::draw_set_alpha(alpha * 0.35);
    eng::draw_circle_colour(self.x, self.y, r * 1.6, c, c, false);
    eng::draw_set_alpha(alpha);
    eng::draw_circle_colour(self.x, self.y, r, eng::c_white, c, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_circle(self.x, self.y, r, true);
    eng::draw_set_alpha(1);
}

}  // namespace game
