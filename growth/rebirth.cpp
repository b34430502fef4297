#include "growth/rebirth.h"

#include "core/save_store.h"
#include "enemies/enemy.h"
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

void rb_do(enemy& self) {
    // stand-in: the awakenings' death hook and the samsara revival arrive with the rebirth
    // levels; nobody revives yet.
    // Revived or not, the killing blow's treasures answer.
    s_item_do(self, 78);
    s_item_do(self, 79);
}

}  // namespace game
