#pragma once
// Treasures: the counts held and the effect hook the whole run calls.
#include "engine/world/instance.h"

namespace game {

// Copies of treasure `id` held; 0 while not held.
double s_item_num(double id);
// 1 when treasure `id` is held.
double s_item_have(double id);
// The effect hook of treasure `id` in the context of `self` (a bullet, the hero, an enemy
// bullet); does nothing and answers 0 unless the treasure is held.
double s_item_do(eng::Instance& self, double id, double mode = 0);

}  // namespace game
