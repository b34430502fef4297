#pragma once
// The constellation-pet screen: enchanting the run's pet or summoning one.
#include "engine/world/instance.h"

namespace game {

// stand-in: the pet screen arrives with the pet enchantment screen; this one keeps what it was
// opened for and closes on its first step without confirming a pet, so a wheel that opened it
// stays.
struct ui_elf : eng::Object<ui_elf> {
    FIELDS(ui_elf,
        (double, type, 0)      // hero whose pet is shown, -9 the super pet
        (double, mtype, 0)     // 1 in-run view, 2 enchant, 3 chosen summon, 4 random summon
        (double, pp, 0))

    void step() override;
};

}  // namespace game
