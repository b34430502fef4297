/*
 * Builds a repeatable boss order by seeding the random stream, writing a tier's ten bosses and ten
 * further picks after the floor's base position, and reseeding on both ways out.
 */
#include "run/map_route.h"

#include <algorithm>
#include <cmath>

#include "core/run_values.h"
#include "engine/util/random.h"
#include "objects/system.h"
#include "core/seeds.h"

namespace game {

void set_map_boss_id(system& s, double tier) {
    RD_SEED_SET(1);
    const bool known = tier == 0 || tier == 1 || tier == 2 || tier == 3 || tier == 4;
    if (!known) {
        for (std::size_t k = 1; k <= 50; ++k) s.bossline.set(k, static_cast<double>(k));
        eng::randomize();
        return;
    }
    // A damaged floor count cannot grow the line without bound.
    const auto base = static_cast<std::size_t>(std::clamp(std::floor(get_v2s(v2s_floor) / 5), 0.0, 400.0));
    // At floor 23 the base is floor(23 / 5) = 4, so tier 1 writes bosses 11 to 20 into positions 5
    // to 14.
    for (std::size_t k = 1; k <= 10; ++k) s.bossline.set(base + k, 10 * tier + static_cast<double>(k));
    // Positions 1-9 only: the tenth boss of the tier always closes the map.
    for (int swap = 0; swap < 8; ++swap) {
        const std::size_t a = base + 1 + static_cast<std::size_t>(eng::irand(8));
        const std::size_t b = base + 1 + static_cast<std::size_t>(eng::irand(8));
        const eng::Value t = s.bossline.get(a);
        s.bossline.set(a, s.bossline.get(b));
        s.bossline.set(b, t);
    }
    static constexpr double low[] = {1, 11, 21, 31, 41};
    static constexpr double high[] = {10, 20, 40, 50, 50};
    const auto t = static_cast<std::size_t>(tier);
    // These picks are independent draws, so a boss can appear more than once here.
    for (std::size_t k = 11; k <= 20; ++k) s.bossline.set(base + k, eng::irand2(low[t], high[t]));
    eng::randomize();
}

}  // namespace game
