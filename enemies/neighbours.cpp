#include "enemies/neighbours.h"

namespace game::enemy_standin {

// ---- the hero ------------------------------------------------------------------------------

double hero_get_soul(double, double) { return 0; }
void hero_set_soul(double, double) {}
double hero_soul_num() { return 0; }
double hero_soul_atk(double) { return 0; }
double hero_get_ele(double, double) { return 0; }
void hero_set_ele(double, double, double) {}

// ---- growth, quests and badges --------------------------------------------------------------

void elf_ini() {}
void evo_45_reset() {}
double ac_e2id(double) { return 0; }
void set_ac(double, double) {}
void ac_medal_show(double, double, double, double) {}

}  // namespace game::enemy_standin
