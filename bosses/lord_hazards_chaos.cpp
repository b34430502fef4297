// The chaos demon's black geysers that swell, then erupt in a column six times (kind 28), and
// the element balls that circle in at its entrance.
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/floor_column.h"
#include "bosses/last_lord_hazards.h"
#include "core/global.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "skills/element_ball.h"

namespace game {

namespace {

constexpr int kPinkViolet = eng::make_colour_rgb(247, 115, 255);
constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);
constexpr double kFloorY = 1000;

void scale_to(ef_circle& c, double s) { c.image_xscale = c.image_yscale = s; }

// ---- the black geyser --------------------------------------------------------------------------

void geyser_strike(ef_circle& c) {
    // Only the horizontal distance counts, so an o_jj of type 0 or 2 is hit at any height.
    eng::with<o_jj>([&](o_jj& j) {
        if ((j.type == 0 || j.type == 2) && std::fabs(j.x - c.x) <= 30) q_phit(j.id(), 20);
    });
    player* p = eng::first<player>();
    if (!p || std::fabs(p->x - c.x) > 33) return;
    // Must-hit level 1: no block or walk dodge saves the hero, invulnerability still does.
    q_phit(kHeroObject, 10, 1);
    // Room y grows downward, so the negative speed throws the hero up.
    p->rvsp = -25;
    p->hsp_at = 0;
    ac_eneny(0, 79, 2);
}

constexpr FloorColumn kGeyser{45, 0.6, 46, 0.8, &geyser_strike, kFloorY, 20, &ParticleHandles::_p_bs_10_skill, -10, -30};

}  // namespace

// Type 28 is what chaos_hazard_step recognises; the geyser starts at half scale with `windup` as
// its ptime.
ef_circle* c_black_geyser(double x, double y, double windup, int colour) {
    auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, 1, colour));
    c->type = 28;
    c->sprite_index = sprite_of("spr_ef_blackhole");
    c->ptime = windup;
    scale_to(*c, 0.5);
    c->keep_scence_y = 1;
    c->depth = -5;
    return c;
}

void geyser_skill(double d) {
    // At least 1, since d divides both the gap and the random shift below.
    d = std::max(1.0, d);
    c_black_geyser(75, kFloorY, 30 - 4 * d, kPinkViolet);
    c_black_geyser(645, kFloorY, 30 - 4 * d, kPinkViolet);
    const double gap = 520 / d;
    for (int i = 0; i < d; ++i) {
        // Each geyser sits mid-gap with a random shift: d = 3 gives centres near 187, 360 and 533,
        // each moved by up to 20, with windups 28, 38 and 48. The clamp matters for a fractional
        // d: 1.5 runs the loop twice and centres the second geyser on 620.
        const double x = std::clamp(100 + gap * (i + 0.5) + eng::random_range(-60 / d, 60 / d), 100.0, 620.0);
        c_black_geyser(x, kFloorY, 40 + 10 * i - 4 * d, kPinkViolet);
    }
}

void geyser_event(double d) {
    // Fixed places from x = 80 to 640; with d = 2 the windups run from 80 to 100, left to right.
    for (int i = 0; i < 5; ++i) c_black_geyser(80 + 140 * i, 1030, 100 + 5 * i - 10 * d, kBlue);
}

void entrance_element_balls(double x, double y) {
    ef_circle* ball[4] = {};
    for (int i = 0; i < 4; ++i) {
        ball[i] = c_element_ball(x, y, i, x, y);
        ball[i]->pp = 1;
        ball[i]->atime = 90 * i;
        ball[i]->atime2 = 300;
    }
    // Links the balls in a ring by id, ball 0 to ball 3 and ball 1 to ball 0, so all four must
    // exist first.
    for (int i = 0; i < 4; ++i) ball[i]->sp_v.set(2, ball[(i + 3) % 4]->id());
}

namespace skill {

bool chaos_hazard_step(ef_circle& c) {
    if (c.type != 28) return false;
    const double g = global.GAME_SPEED;
    // A stopped game still returns true: the kind is handled here, it just doesn't advance.
    if (g <= 0) return true;
    floor_column_step(c, g, kGeyser);
    return true;
}

}  // namespace skill
}  // namespace game
