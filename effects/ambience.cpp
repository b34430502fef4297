/*
 * Releases one burst of particles for the current map and returns how many steps the caller should
 * wait before the next. s_scenePart picks a branch by map number; its helpers draw counts and
 * places from the scenery stream and hand them to q_ppc for one of two particle systems. Nothing
 * is stored here between calls, so the rhythm depends on the caller counting down the returned
 * value and calling again.
 */
#include "effects/ambience.h"

#include <cmath>

#include "core/global.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "objects/system.h"

namespace game {

namespace {

// The ambience must not move the seeded draws of the duel.
double r(double n) { return scenery_rng().irand(n); }
double r2(double a, double b) { return scenery_rng().irand2(a, b); }
double any_x() { return r(720); }

template <class Fn>
void times(double n, Fn&& fn) {
    // The count is drawn once, before the first run, so fn can draw from the same stream without
    // changing it. A draw of 0 leaves the group out of this burst.
    for (int k = static_cast<int>(r(n)); k > 0; --k) fn();
}

// Motes in the hills and the earth and fire temples: the same three groups, own kinds.
void motes(int obj, int a, int b, int c, double third_times, double y0) {
    times(3, [&] { q_ppc(obj, r2(50, 670), r2(y0, 1000), a, r(1)); });
    times(2, [&] { q_ppc(obj, r2(50, 670), r2(y0, 1000), b, 1); });
    times(third_times, [&] { q_ppc(obj, any_x(), 1280, c, r(2)); });
}

void snow(int obj, int act, int kind, double n) {
    times(n, [&] {
        q_ppc(act, any_x(), 300, kind, 1);
        q_ppc(obj, any_x(), -10, kind, 1);
    });
}

}  // namespace

double s_scenePart(const system& s) {
    const ParticleHandles& p = parts();
    const int obj = p._p_OBJ, act = p._p_act;
    // Flooring lets a fractional map number share the branch of its whole part: 6.5 runs as map 6.
    const double map = std::floor(global.GAME_MAP);
    if (map == 0) {
        times(10, [&] { q_ppc(act, any_x(), r2(-150, 550), p._p_bg_star, 1); });
        return 5 + r(25);
    }
    if (map == 1) {
        times(2, [&] {
            q_ppc(act, any_x(), 780, p._p_map1_2, 1);
            q_ppc(obj, any_x(), 1280, p._p_map1_1, 1);
        });
        return 5 + r(35);
    }
    if (map == 2) {
        motes(obj, p._p_map2_1, p._p_map2_2, p._p_map2_3, 3, 200);
        return 15 + r(65);
    }
    if (map == 3) {
        snow(obj, act, p._p_map3_1, 4);
        return 5 + r(35);
    }
    if (map == 4) {
        times(3, [&] { q_ppc(obj, any_x(), 1280, p._p_challenge_t, r(2)); });
        times(3, [&] { q_ppc(obj, any_x(), 1280, p._p_normal_t, r(2)); });
        return 5 + r(35);
    }
    if (map == 5) {
        times(10, [&] { q_ppc(act, any_x(), r2(-150, 1250), p._p_map5_1, 1); });
        return 5 + r(25);
    }
    if (map == 6) {
        motes(obj, p._p_map6_1, p._p_map6_2, p._p_map6_3, 3, 0);
        if (s.scence_type == 1) snow(obj, act, p._p_map3_1, 5);
        return 15 + r(65);
    }
    if (map == 7) {
        motes(obj, p._p_map7_1, p._p_map7_2, p._p_map7_3, 6, 0);
        return 15 + r(65);
    }
    if (map == 8) {
        times(1, [&] { q_ppc(obj, r2(50, 670), r2(0, 1000), p._p_map8_1, r(3) == 0 ? 1 : 0); });
        times(1, [&] { q_ppc(obj, r2(50, 670), r2(0, 1000), p._p_map8_2, r(1)); });
        // Unlike the groups run through times, this one has a floor: 7 is added to the draw, so at
        // least seven calls are made.
        for (int k = static_cast<int>(7 + r(8)); k > 0; --k) q_ppc(obj, r2(740, 770), r2(0, 7000), p._p_map8_3, 1);
        return 5 + r(5);
    }
    if (map == 9) {
        times(5, [&] { q_ppc(obj, r2(50, 670), r2(0, 1000), p._p_map9_1, 1); });
        times(2, [&] { q_ppc(obj, r2(50, 670), r2(0, 1000), p._p_map9_2, 1); });
        times(3, [&] { q_ppc(obj, any_x(), 1280, p._p_map9_3, 1); });
        return 15 + r(65);
    }
    // A map number without a branch emits nothing and asks again after 30 steps.
    return 30;
}

}  // namespace game
