#include "enemies/neighbours.h"

#include <algorithm>
#include <cmath>

#include "core/run_values.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/o_gold.h"
#include "player/player.h"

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
void set_ac(double, double) {}
void ac_medal_show(double, double, double, double) {}

// ---- bosses' later work --------------------------------------------------------------------------

void make_sin_rune(enemy&) {}

}  // namespace game::enemy_standin
