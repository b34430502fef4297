/*
 * Plays one of five element skills at a point: a charge sprite in the element's colour, then its
 * effect. Kinds 0 to 2 lengthen a buff, 3 adds to wudi and 4 drops a bomb. The visuals don't
 * depend on a player being present, but the buffs do.
 */
#include "player/element_skill.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guns/bombs.h"
#include "objects/ef_ani.h"
#include "objects/player.h"

namespace game {

int element_skill_colour(double kind) {
    switch (static_cast<int>(kind)) {
        case 0: return eng::make_colour_rgb(255, 95, 90);
        case 1: return eng::make_colour_rgb(51, 167, 247);
        case 2: return eng::make_colour_rgb(21, 205, 81);
        case 3: return eng::make_colour_rgb(235, 235, 2);
        case 4: return eng::make_colour_rgb(50, 17, 62);
        default: return eng::c_white;
    }
}

namespace {

// Raises a buff by `gain` frames, never past `cap`; a buff already above the cap keeps
// what it had (hero 1's own skill may have lifted it there).
void fill_buff(player& p, int slot, double gain, double cap) {
    // With a cap of 1200, 1000 plus 400 stops at 1200, while 1500 stays 1500.
    const double now = p.item_sp.num(slot);
    p.item_sp.set(slot, std::max(now, std::min(now + gain, cap)));
}

}  // namespace

void element_skill(double kind, double x, double y, double s) {
    const int k = static_cast<int>(kind);
    // Fractional or out-of-range kinds do nothing, and an s that isn't finite is refused because
    // it scales the buffs and wudi.
    if (kind != k || k < 0 || k > 4 || !std::isfinite(s)) return;
    const int colour = element_skill_colour(kind);
    ef_ani* look = eng::instance_create<ef_ani>(x, y);
    look->sprite_index = sprite_of("spr_ef_xuli");
    look->image_blend = colour;
    look->image_xscale = look->image_yscale = 1.5;
    player* p = eng::first<player>();
    switch (k) {
        case 0:
            if (p) fill_buff(*p, 13, eng::irand(200) * s, 1200);
            break;
        case 1:
            if (p) fill_buff(*p, 14, 400 * s, 2400);
            break;
        case 2:
            if (p) fill_buff(*p, 15, 200 * s, 1200);
            break;
        case 3:
            SC_Sound_n(205, 0.5);
            if (p) {
                // Unlike the buffs, this has no cap, so repeated casts add up.
                p->wudi += 60 * s;
                q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_skill_1_earth, 20, colour);
            }
            break;
        case 4:
            SC_Sound_n(22, 0.5);
            c_ef_flash(colour, 0.05);
            // The chaos lord shrugs the dark bomb off.
            if (succubus_chaos() != 1) {
                // The bomb can be null, so the critical roll is made when one was created.
                if (obj_finalbomb* f = make_finalbomb(360, 640, -10, 0)) f->cri = eng::irand(1);
            }
            break;
    }
    // Kind 4 has its flash instead of this glow.
    if (k <= 3) {
        if (ef_glow* g = c_ef_hit(x, y, 1, colour)) g->image_alpha = 1;
    }
}

}  // namespace game
