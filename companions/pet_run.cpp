#include "companions/pet_run.h"

namespace game {

void spelf_ini() {
    // stand-in: the pet save keys arrive with the companions; nothing is written yet.
}

void spelf_reset() {
    // stand-in: the pet object arrives with the companions; there is none to update yet.
}

}  // namespace game
