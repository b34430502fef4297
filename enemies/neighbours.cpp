#include "enemies/neighbours.h"

namespace game::enemy_standin {

// ---- growth, quests and badges --------------------------------------------------------------

void elf_ini() {}
void evo_45_reset() {}
double ac_e2id(double) { return 0; }
void set_ac(double, double) {}
void ac_medal_show(double, double, double, double) {}

}  // namespace game::enemy_standin
