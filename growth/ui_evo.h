#pragma once
// The weapon-evolution screen of a run.
#include "engine/world/instance.h"

namespace game {

// stand-in: the weapon-evolution screen arrives with the growth systems; this one opens and
// closes on its first step, evolving nothing. The real one asks the pet: spelf_do(57) cuts the
// star price (set-up and evolve button), spelf_do(56) keeps material treasures, then after the
// evolution spelf_do(58, difficulty) and spelf_do(59, difficulty) pay their rewards.
struct ui_evo : eng::Object<ui_evo> {
    FIELDS(ui_evo, (double, pp, 0))

    void step() override;
};

}  // namespace game
