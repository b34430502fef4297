#pragma once
// The constellation pet's enchantments in the save, and the run's copy of the pet in play:
// which skills at which levels, which slots the player switched off, whether the pet lives.

namespace game {

// Lays down the zero templates of the pet save keys when key `spelf` is "0".
void spelf_ini();
// Pushes the run pet's skills (system.spelf_*) into the pet object, then recomputes the hero
// while the pet lives.
void spelf_reset();

// The run's pet as the skill hooks see it. A slot counts when it holds the skill at a level
// above 0 and the player has not switched it off; nothing counts while the pet treasure is
// not held or outside a run.
bool pet_alive();
// The first counting slot (0-4) that holds `skill`; -1 when none.
int spelf_run_slot(double skill);
// That slot's level 1-99; 0 when no slot counts.
double spelf_run_level(double skill);

}  // namespace game
