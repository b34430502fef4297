#include "enemies/neighbours.h"

namespace game::enemy_standin {

// ---- growth, quests and badges --------------------------------------------------------------

void evo_45_reset() {}

}  // namespace game::enemy_standin
