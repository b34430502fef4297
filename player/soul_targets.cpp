// The soul targets of evolved gun 40: blue targets to shoot in turn and red decoys to avoid,
// laid out on the far half of the duel whenever bullet time starts.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/evolution.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "player/jump.h"

namespace game {

namespace {

constexpr int kBlue = eng::make_colour_rgb(106, 206, 255);
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);

ef_circle* target(double x, double y, int colour) {
    ef_circle* t = eng::instance_create<ef_circle>(x, y);
    t->type = 202;
    t->size = 1;
    t->image_blend = colour;
    t->sprite_index = sprite_of("spr_circle");
    t->image_xscale = t->image_yscale = 0.5;
    return t;
}

}  // namespace

void c_soul() {
    if (global.g_gunid != 40 || get_gunevo(40) <= 0) return;
    // Old targets, known by type 202, go before the check for an opponent and a hero, so without
    // either of them no new ones replace them.
    eng::with<ef_circle>([](ef_circle& t) {
        if (t.type != 202) return;
        c_ef_blured(t.x, t.y, 0.02, eng::c_white);
        eng::instance_destroy(t);
    });
    const enemy* e = eng::first<enemy>();
    const player* p = eng::first<player>();
    if (!e || !p) return;
    const double F = get_v2s(v2s_floor);
    const int blue = std::clamp(eng::to_int(e->e_evo_40_count), 0, 100);
    // One red for each full 100 floors, plus the whole part of aboss_num, plus e_evo_40_re: floor
    // 250, 1.5 and 2 give 2 + 1 + 2 = 5.
    const int red = std::clamp(eng::to_int(std::floor(F / 100) + std::floor(e->aboss_num) + e->e_evo_40_re), 0, 100);
    const bool lord = e->big_boss > 0;
    const bool hero_right = p->x > 360;
    for (int i = 0; i < blue; ++i) {
        double x, y;
        if (!lord) {
            x = hero_right ? eng::irand2(100, 360) : eng::irand2(360, 620);
            // Up to five blues stand in separate bands, since the jitter of 50 is less than the
            // spacing of 70: the first lands at 700 to 750, the second at 630 to 680. More than
            // five scatter over 350 to 750.
            y = blue > 5 ? 750 - eng::irand(400) : 750 - 70 * i - eng::irand(50);
        } else {
            x = eng::irand(1) == 0 ? eng::irand2(100, 260) : eng::irand2(460, 620);
            y = blue > 5 ? 950 - eng::irand(600) : 950 - 120 * i - eng::irand(60);
        }
        ef_circle* t = target(x, y, kBlue);
        // Counts down in order of placing: three targets get 3, 2, 1.
        if (lord) t->sp_flag2 = blue - i;
    }
    for (int i = 0; i < red; ++i) {
        const double x = hero_right ? eng::irand2(100, 460) : eng::irand2(260, 620);
        // Blues and reds share type 202, so sp_flag 1 is set here to mark a red.
        target(x, eng::irand2(400, 800), kRed)->sp_flag = 1;
    }
}

}  // namespace game
