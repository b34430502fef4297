#include "companions/pet_run.h"

namespace game {

void spelf_ini() {
    // stand-in: the pet save keys arrive with the pet save; nothing is written yet.
}

void spelf_reset() {
    // stand-in: pushing the run's pet copy into the pet on stage arrives with the pet save;
    // the pet keeps the empty slots it was made with.
}

}  // namespace game
