#include "skills/summon.h"

namespace game {

void s_player_summon(double, double, double, double, std::optional<double>) {
    // stand-in: turrets arrive with the skill objects; a thrown gun leaves none yet.
}

}  // namespace game
