#include "growth/rebirth.h"

#include <cmath>

#include "bosses/awakenings.h"
#include "core/save_store.h"
#include "enemies/enemy.h"
#include "engine/world/world.h"
#include "equipment/items.h"

namespace game {

double IS_RB_OPEN() { return SC_INI_R("game_db", "g_guide_r", 0) >= 6 ? 1 : 0; }

}  // namespace game

namespace game {

double rbstar_cost(double difficulty, double level) {
    static constexpr double per_level[] = {10, 15, 25, 40, 70};
    if (difficulty < 1 || difficulty > 5 || difficulty != static_cast<int>(difficulty)) return 0;
    return level * per_level[static_cast<int>(difficulty) - 1];
}

double RBSKILL_do(double kind, std::optional<double> v) {
    const enemy* e = eng::first<enemy>();
    const double R = e ? e->RBLV : 0;
    if (R <= 0) return 0;
    switch (static_cast<int>(kind)) {
        case 1: return std::floor(R * e->atk_base * 2);
        case 2: return std::floor(v.value_or(0) * R * 0.3);
        case 3: return R;
        case 4: return R * 0.01 * e->gnns;
        case 6: return R * 0.3;
        case 7: return R * 20;
        default: return 0;
    }
}

void rb_do(enemy& self) {
    awake_boss(kAwakeDown);
    // stand-in: the samsara revival (and with it awake_boss_give) arrives with the rebirth
    // levels; nobody revives by it yet.
    // Revived or not, the killing blow's treasures answer.
    s_item_do(self, 78);
    s_item_do(self, 79);
}

}  // namespace game
