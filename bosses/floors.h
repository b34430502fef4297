#pragma once
// The floor progression: what happens between one opponent and the next.
#include "engine/world/instance.h"

namespace game {

struct player;

// After a kill, in the hero's context: the mode's floor rules, then the hero starts the
// walk to the next stair (mode flipped, pp 2). Nothing while a walk already runs.
void change_enemy(player& self);
// On reaching the lord's stair: lord-fight walking on, the side to return to recorded.
void boss_start(player& self);
// Makes a newly created opponent the map's lord.
void big_boss_start(eng::Instance& opponent);

}  // namespace game
