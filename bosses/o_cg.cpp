/*
 * Runs a five-stage sequence held in pp: step() advances the clocks and moves the window, and
 * draw() paints from those values alone. atime changes meaning with the stage: a 0-100 timer while
 * the bands shut, then extra picture scale that decays, and lastly the progress of the echo. Each
 * change of stage must therefore reset it. Stage 4 has no exit, so the last picture stays until
 * the object is destroyed.
 */
#include "bosses/o_cg.h"

#include <algorithm>

#include "art/art.h"
#include "core/design_space.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sound.h"
#include "effects/bg.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"

namespace game {

namespace {

// Each new picture arrives with one white flash; older full-screen flashes go first.
void flash(const o_cg& self) {
    eng::world().destroy_all<ef_flash>();
    ef_flash* f = eng::instance_create<ef_flash>(360, 640);
    f->cc = 0xFFFFFF;
    f->time = 0.2;
    f->sp_flag = 1;
    f->depth = self.depth - 1;
}

double pitch() { return eng::cosmetic_rng().random_range(0.9, 1.1); }

void picture(const o_cg& self, const char* name, double y, double scale, double alpha) {
    // The horizontal factor scales both sides of the picture, which keeps its proportions when sxs
    // and sys differ.
    const double k = self.sxs;
    eng::draw_sprite_ext(sprite_of(name), 0, self.sxx + 360 * k, self.syy + y * self.sys, scale * k, scale * k, 0,
                         0xFFFFFF, alpha);
}

}  // namespace

void o_cg::create() {
    x = 360;
    // In front of the whole arena, the stair tops drawn over the hero included; the world's
    // particles and the aim fan still show over the bands.
    depth = kDepthStairFront - 1;
    view_v_set(*this);
}

void o_cg::step() {
    // Runs before the pause check, so the view values are refreshed even while the sequence stands
    // still.
    view_v_set(*this);
    // The sequence pauses with the game; its steps are counted unscaled.
    if (global.GAME_SPEED <= 0) return;
    switch (static_cast<int>(pp)) {
        case 0:
            // At 2 a step the timer reaches 100 on step 50, and step 51 moves on to the first
            // picture.
            atime += 2;
            ptime = 1 - bounce_out(std::min(atime / 100, 1.0));
            if (atime > 100) {
                pp = 1;
                atime = 0.5;
                flash(*this);
                oy = 630;
                SC_Sound_n(186, 0.3);
                SC_Sound_n(183, pitch());
            }
            break;
        case 1:
            // The extra scale loses a tenth each step: 0.5, 0.45, 0.405, so the picture shrinks
            // from about 2.5 towards 2.
            atime += (0 - atime) * 0.1;
            oy -= 1;
            if (oy <= 570) {
                pp = 2;
                atime = 0.5;
                flash(*this);
                oy = 475;
                SC_Sound_n(186, 0.4);
                SC_Sound_n(182, pitch());
            }
            break;
        case 2:
            atime += (0 - atime) * 0.1;
            oy += 0.8;
            if (oy >= 525) {
                pp = 3;
                atime = 0.5;
                ptime = 0;
                SC_Sound_n(186, 0.5);
                flash(*this);
                oy = 430;
            }
            break;
        case 3:
            atime += (0 - atime) * 0.1;
            ptime += (1 - ptime) * 0.05;
            oy -= 1;
            if (oy <= 400) {
                pp = 4;
                atime = 0;
                SC_Sound_n(181, pitch());
            }
            break;
        default:
            atime += (1 - atime) * 0.1;
            ptime += (1 - ptime) * 0.05;
            break;
    }
}

void o_cg::draw() {
    switch (static_cast<int>(pp)) {
        case 1: picture(*this, "bbs_9_cg1", 600, atime + 2, 1); break;
        case 2: picture(*this, "bbs_9_cg2", 500, atime + 2.1, 1); break;
        case 3: picture(*this, "bbs_9_cg3", 400, atime + 2, 1); break;
        case 4:
            picture(*this, "bbs_9_cg3", 400, 2, 1);
            picture(*this, "bbs_9_cg3", 400, 2 + atime, 1 - atime);
            break;
        default: break;
    }
    // The travel per unit of ptime changes at stage 3, where ptime is set to 0; both factors then
    // give the same edges, so the bands don't jump. The window grows from 300 towards 390 units
    // high.
    const bool open = pp >= 3;
    const double top = oy - 150 - (open ? 45 : 650) * ptime;
    const double bottom = oy + 150 + (open ? 45 : 600) * ptime;
    const double left = sxx - 10, right = sxx + 730 * sxs;
    // The bands come after the pictures to cover whatever reaches beyond the window.
    eng::draw_set_colour(1);
    eng::draw_set_alpha(1);
    eng::draw_rectangle(left, syy - 2000 * sys, right, syy + top * sys, false);
    eng::draw_rectangle(left, syy + bottom * sys, right, syy + 4000 * sys, false);
    eng::draw_set_colour(0xFFFFFF);
}

}  // namespace game
