#include "guns/enemy_fire.h"

#include "enemies/enemy.h"

namespace game {

namespace {
long long g_calls = 0;
}

eng::Instance* fire_e(enemy& self, double, std::optional<double>) {
    // stand-in: the enemy fire patterns and their bullets arrive with the enemy fire; this
    // only shows the recoil and counts the shot.
    ++g_calls;
    self.set_field("fire_ani", 10);
    return nullptr;
}

long long fire_e_calls() { return g_calls; }

}  // namespace game
