/*
 * Star sparkles go through the shared particle system, and a press adds a ring, with its star
 * count drawn from the cosmetic random generator.
 */
#include "player/feedback.h"

#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"

namespace game {

void star_burst(double x, double y, double count) {
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, x, y, h._p_wstar_t, count);
}

void press_feedback(double x, double y) {
    star_burst(x, y, 5 + eng::cosmetic_rng().irand(5));
    c_ef_circle(x, y, 0.3, eng::c_white);
}

}  // namespace game
