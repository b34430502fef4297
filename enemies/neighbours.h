#pragma once
// Neighbours the opponent calls whose owners are still building them. Each line is a temporary
// bridge in its own namespace, so it never clashes with the real service; when the owner's
// header lands, the call site switches to it and the line goes.
#include <string_view>

#include "engine/world/world.h"

namespace game {
struct enemy;
}  // namespace game

namespace game::enemy_standin {

// ---- instances of other subsystems, by object name -------------------------------------------
// Found by name, so the owners' real types answer as soon as they land.
template <class F>
void each_named(std::string_view name, F&& fn) {
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == name) fn(i);
    });
}

// ---- the hero (stand-in: its souls arrive with the hero's later work) ----------------------
double hero_get_soul(double boss, double gun);
void hero_set_soul(double boss, double gun);
double hero_soul_num();
double hero_soul_atk(double count);
// stand-in: the hero's element marks arrive with the hero records; read 0, written nowhere.
double hero_get_ele(double hero, double element);
void hero_set_ele(double hero, double element, double level);

// ---- growth, quests and badges (stand-in: counted once their subsystems land) ----------------
void elf_ini();
void evo_45_reset();
double ac_e2id(double boss);
void set_ac(double badge, double level);
void ac_medal_show(double x, double y, double badge, double level);

}  // namespace game::enemy_standin
