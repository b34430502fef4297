#pragma once
// The run's pet set-up that the run controller calls.

namespace game {

// Lays down the zero templates of the pet save keys when key `spelf` is "0".
void spelf_ini();
// Pushes the run pet's skills (system.spelf_*) into the pet object.
void spelf_reset();

}  // namespace game
