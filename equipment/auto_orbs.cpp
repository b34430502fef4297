#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "objects/ef_circle.h"
#include "objects/player.h"

namespace game {

namespace {
constexpr double kMaxAutoOrbs = 100;
}

void s_auto_orbs(player& self) {
    // A broken total (from a damaged record) makes no ring rather than an endless one.
    double n = std::isfinite(self.r_autoojj) ? std::floor(self.r_autoojj) : 0;
    n = std::min(n, kMaxAutoOrbs);
    if (n == self.ako_19_count) return;
    self.ako_19_count = n;
    // A new count replaces the whole ring, so the spacing always fits the number of orbs.
    eng::with<ef_circle>([](ef_circle& c) {
        if (c.type == 119) c.pp = 1;
    });
    if (n <= 0) return;
    const double interval = 60 / (1 + get_cab(32) / 100);
    for (int i = 0; i < static_cast<int>(n); ++i) {
        ef_circle* c = static_cast<ef_circle*>(c_ef_circle(self.x, self.y, 0.12, eng::make_colour_rgb(106, 206, 255)));
        if (!c) continue;
        c->type = 119;
        c->myid = self.id();
        c->depth = -4;
        c->sp = i;
        c->sp_v.set(0, 130);
        c->sp_v.set(1, 360 / n);
        c->sp_v.set(2, -10);
        // Staggered first shots, so the ring does not fire as one.
        c->ptime += 20 * i;
        c->ptime2 = interval;
    }
}

}  // namespace game
