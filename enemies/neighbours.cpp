#include "enemies/neighbours.h"

#include <algorithm>
#include <cmath>

#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "effects/scene_pickups.h"
#include "enemies/enemy.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/o_gold.h"
#include "player/player.h"
#include "run/system.h"

namespace game::enemy_standin {

// ---- the hero ------------------------------------------------------------------------------

double hero_get_soul(double, double) { return 0; }
void hero_set_soul(double, double) {}
double hero_soul_num() { return 0; }
double hero_soul_atk(double) { return 0; }

// ---- drops ---------------------------------------------------------------------------------

void s_out_coin(const eng::Instance& at, double kind) {
    const double n = get_v2s(1);
    double count = 0;
    if (kind == 1) count = std::min(1 + eng::irand(std::floor(n / 10) + 1), 40.0);
    else if (kind == 2) count = std::floor(n / 2);
    else if (kind == 6) count = n * 10;
    if (player* p = eng::first<player>()) count += eng::irand(std::floor(count * s_item_do(*p, 13)));
    // One pickup per coin; they are collected once the pickups land.
    for (int k = 0; k < count && k < 60; ++k) {
        o_gold* c = eng::instance_create<o_gold>(at.x, at.y - 40);
        c->set_field("coin", 1);
    }
}

// ---- growth, quests and badges --------------------------------------------------------------

void elf_ini() {}
void evo_45_reset() {}
double ac_e2id(double) { return 0; }
void ac_title_set(double, double) {}
void set_ac(double, double) {}
void ac_medal_show(double, double, double, double) {}

// ---- bosses' later work --------------------------------------------------------------------------

void scene_skill(enemy& e) {
    // stand-in: the arrival buffs (guns, fire rate, HP, shields, fire bullets, blocks, revives)
    // arrive with the bosses' scene skills; only the map's scenery pickup is rolled.
    scene_pickups(e);
}

void make_sin_rune(enemy&) {}

// ---- the opponent's own texts and bar ------------------------------------------------------------

void enemy_set_name(enemy& e) {
    system* s = eng::first<system>();
    if (!s) return;
    if (e.boss > 0) s->bosstxt = s_get_str(5, e.boss);
}

}  // namespace game::enemy_standin
