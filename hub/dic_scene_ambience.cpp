/*
 * Emits one burst of background particles for a scene and tells the caller how many steps to wait
 * before the next. The scene number picks positions, particle types and amounts from a switch, and
 * all draws come from the scenery stream. Scenes 6 to 9 return a delay of their own, and the rest
 * share the one at the end.
 */
#include "hub/dic_scene_rules.h"

#include "core/utility.h"
#include "effects/bbg.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "engine/util/real.h"

namespace game {

double dic_scene_ambience(double map) {
    const ParticleHandles& p = parts();
    const int sys = p._p_reset;
    // The scenery stream: ambient sparkle never moves a seeded draw of the game.
    eng::Rng& r = scenery_rng();
    // The count is drawn once, before the loop, so n is an upper bound; a draw of zero skips fn.
    auto times = [&](double n, auto&& fn) {
        for (double k = r.irand(n); k > 0; --k) fn();
    };
    const double m = eng::rround(map);
    // A fractional number such as 3.4 rounds to 3, fails the comparison and becomes -1, which
    // lands in the default case.
    switch (eng::req(map, m) ? static_cast<int>(m) : -1) {
        case 0:
            for (int k = 0; k < 3; ++k) q_ppc(sys, r.irand(720), r.irand(640), p._p_bg_star, 1);
            break;
        case 1: q_ppc(sys, r.irand(720), 1280, p._p_map1_1, 1); break;
        case 2:
            q_ppc(sys, r.irand2(50, 670), r.irand2(640, 1280), p._p_map2_1, r.irand(1));
            q_ppc(sys, r.irand2(50, 670), r.irand2(640, 1280), p._p_map2_2, 1);
            q_ppc(sys, r.irand(720), 1280, p._p_map2_3, r.irand(1));
            break;
        case 3: q_ppc(sys, r.irand(720), r.irand(100), p._p_map3_1, 1); break;
        case 4:
            q_ppc(sys, r.irand(720), 1280, p._p_challenge_t, r.irand(2));
            q_ppc(sys, r.irand(720), 1280, p._p_normal_t, r.irand(2));
            break;
        case 5:
            for (int k = 0; k < 3; ++k) q_ppc(sys, r.irand(720), r.irand(640), p._p_map5_1, 1);
            break;
        case 6: case 7: {
            // Both scenes share one layout and differ in particle types and in the bound of the
            // last burst, 3 against 6.
            const bool six = m == 6;
            const int a = six ? p._p_map6_1 : p._p_map7_1, b = six ? p._p_map6_2 : p._p_map7_2;
            const int c = six ? p._p_map6_3 : p._p_map7_3;
            times(3, [&] { q_ppc(sys, r.irand2(50, 670), r.irand(1000), a, r.irand(1)); });
            times(2, [&] { q_ppc(sys, r.irand2(50, 670), r.irand(1000), b, 1); });
            times(six ? 3 : 6, [&] { q_ppc(sys, r.irand(720), 1280, c, r.irand(2)); });
            return r.irand2(15, 80);
        }
        case 8:
            times(1, [&] { q_ppc(sys, r.irand2(50, 670), r.irand(1000), p._p_map8_1, r.irand(3) == 0 ? 1 : 0); });
            times(1, [&] { q_ppc(sys, r.irand2(50, 670), r.irand(1000), p._p_map8_2, r.irand(1)); });
            // These start right of the 720-wide range the other bursts use.
            for (double k = r.irand2(7, 15); k > 0; --k) q_ppc(sys, r.irand2(740, 770), r.irand(7000), p._p_map8_3, 1);
            return r.irand2(5, 10);
        case 9:
            times(5, [&] { q_ppc(sys, r.irand2(50, 670), r.irand(1000), p._p_map9_1, 1); });
            times(2, [&] { q_ppc(sys, r.irand2(50, 670), r.irand(1000), p._p_map9_2, 1); });
            times(3, [&] { q_ppc(sys, r.irand(720), 1280, p._p_map9_3, 1); });
            return r.irand2(15, 80);
        default: break;   // scene 10 and anything else: nothing
    }
    // An unknown scene gets a delay too, so the caller's timer can keep running.
    return r.irand2(5, 15);
}

}  // namespace game
