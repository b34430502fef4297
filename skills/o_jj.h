#pragma once
// Companions, summons and elves.
#include "engine/world/instance.h"

namespace game {

// stand-in: the companions' behaviour arrives with the skill objects; this holds their kind so
// the pause can put them to sleep and the snapshot can tell them apart.
struct o_jj : eng::Object<o_jj> {
    FIELDS(o_jj,
        (double, type, 0)         // 0 orb, 2 gun turret, 4-6 hero companions, 7 elf, 8 pet ...
        (double, king_flag, 0))
};

}  // namespace game
