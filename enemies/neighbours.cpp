#include "enemies/neighbours.h"

#include "core/str_catalogue.h"
#include "effects/scene_pickups.h"
#include "enemies/enemy.h"
#include "engine/world/world.h"
#include "run/system.h"

namespace game::enemy_standin {

// ---- the hero ------------------------------------------------------------------------------

double hero_get_soul(double, double) { return 0; }
void hero_set_soul(double, double) {}
double hero_soul_num() { return 0; }
double hero_soul_atk(double) { return 0; }

// ---- growth, quests and badges --------------------------------------------------------------

void elf_ini() {}
void evo_45_reset() {}
void sin_reset() {}
double ac_e2id(double) { return 0; }
void set_ac(double, double) {}
void ac_medal_show(double, double, double, double) {}

// ---- bosses' later work --------------------------------------------------------------------------

void scene_skill(enemy& e) {
    // stand-in: the arrival buffs (guns, fire rate, HP, shields, fire bullets, blocks, revives)
    // arrive with the bosses' scene skills; only the map's scenery pickup is rolled.
    scene_pickups(e);
}

// ---- the opponent's own texts and bar ------------------------------------------------------------

void enemy_set_name(enemy& e) {
    system* s = eng::first<system>();
    if (!s) return;
    if (e.boss > 0) s->bosstxt = s_get_str(5, e.boss);
}

}  // namespace game::enemy_standin
