/*
 * Reads the rebirth level and base attack off the first enemy and turns them into bonus values, or
 * 0 without an enemy or a positive level.
 */
#include "player/hurt_links.h"

#include <cmath>

#include "enemies/enemy.h"
#include "engine/world/world.h"
#include "run/system.h"

namespace game::hurt_bridge {

double RBSKILL_do(double k, std::optional<double> v) {
    enemy* e = eng::first<enemy>();
    if (!e) return 0;
    const double lv = e->get_field("RBLV").num();
    if (lv <= 0) return 0;
    if (k == 1) return std::floor(lv * e->get_field("atk_base").num() * 2);
    if (k == 2) return std::floor(v.value_or(0) * lv * 0.3);
    if (k == 3) return lv;
    return 0;
}



}  // namespace game::hurt_bridge
