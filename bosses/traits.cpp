#include "bosses/traits.h"

#include "bosses/sin_bosses.h"
#include "enemies/enemy.h"
#include "engine/world/world.h"

namespace game {

double boss_is(double trait) {
    enemy* e = eng::first<enemy>();
    if (!e) return 0;
    if (e->boss == trait || e->boss2 == trait) {
        e->set_field("last_boss_temp", trait);
        return 1;
    }
    return 0;
}

void s_boss_skill(eng::Instance& self, double trait) {
    // The devils have a fight of their own.
    if (trait > 50 && trait < 58) {
        if (enemy* e = self.as<enemy>()) sin_boss_skill(*e, trait);
        return;
    }
    // stand-in: the trait reactions arrive with the bosses; no trait answers yet.
}

}  // namespace game
