/*
 * Tests the first opponent's two traits and records the last match, which a failed test leaves
 * untouched.
 */
#include "core/boss_traits.h"

#include "engine/world/world.h"
#include "objects/enemy.h"

namespace game {

double boss_is(double trait) {
    enemy* e = eng::first<enemy>();
    if (!e) return 0;
    if (e->boss == trait || e->boss2 == trait) {
        e->last_boss_temp = trait;
        return 1;
    }
    return 0;
}

}  // namespace game
