#include "growth/evolution.h"

#include <cmath>

#include "art/art.h"
#include "engine/world/world.h"
#include "run/system.h"

namespace game {

namespace {

bool gun_id(double gun) { return gun >= 1 && gun <= 56 && gun == std::floor(gun); }

}  // namespace

double get_gunevo(double gun) {
    if (!(gun >= 1 && gun <= 56)) return -1;
    const system* s = eng::first<system>();
    // Without a run nothing is evolved; the guns' own tests fire without a run controller.
    if (!s) return 0;
    return s->gunevo.num(static_cast<std::size_t>(gun)) > 0 ? 1 : 0;
}

double get_evo_qq_spr(double gun) {
    // stand-in: the evolved gun pictures arrive with weapon evolution; the plain one for now.
    return s_qq(static_cast<int>(gun));
}

double evo_is_item(double gun) {
    static constexpr int guns[10] = {8, 12, 15, 17, 18, 36, 39, 44, 52, 55};
    for (int k = 0; k < 10; ++k)
        if (gun == guns[k]) return 91 + k;
    return 0;
}

double get_evo_data(double gun, double k) {
    static constexpr int difficulty[57] = {0, 2, 1, 2, 2, 2, 2, 1, 5, 2, 3, 3, 3, 3, 3, 1, 2, 1, 4, 3,
                                           3, 3, 3, 3, 4, 3, 3, 3, 4, 3, 3, 3, 3, 3, 2, 4, 5, 3, 3, 5,
                                           3, 4, 4, 4, 3, 3, 3, 3, 3, 4, 3, 2, 5, 4, 3, 4, 4};
    if (!gun_id(gun) || k != 1) return 0;
    return difficulty[static_cast<int>(gun)];
}

}  // namespace game
