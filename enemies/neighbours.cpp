#include "enemies/neighbours.h"

namespace game::enemy_standin {

// ---- the hero ------------------------------------------------------------------------------

double hero_get_soul(double, double) { return 0; }
void hero_set_soul(double, double) {}
double hero_soul_num() { return 0; }
double hero_soul_atk(double) { return 0; }

// ---- growth and quests --------------------------------------------------------------

void elf_ini() {}
void evo_45_reset() {}

}  // namespace game::enemy_standin
