#pragma once
// The floor progression: what happens between one opponent and the next, and the lord arena
// that the climb leads into once the lord fight of the map is armed.
#include "engine/world/instance.h"

namespace game {

struct player;
struct system;

// The lord-arena marker: while it exists the arena stands and no further stairs are added.
// It stays fixed to the world while the floors scroll.
struct sys_boss : eng::Object<sys_boss> {
    FIELDS(sys_boss,
        (double, start, 0)
        (double, sp, 0)
        (double, ys, 0)        // y at creation
        (double, ysgy, 0))     // scroll height at creation
    void create() override;
    void step() override;
};

// After a kill, in the hero's context: the mode's floor rules (arming the lord fight, arcade
// difficulty steps, challenge rebirth levels, practice events), then the walk to the next
// stair. Nothing while a walk already runs.
void change_enemy(player& self);
// In the run controller's context: ten empty stairs above the hero, the map's arena backdrop
// and the marker; with the marker already up, only the backdrop.
void enter_boss(system& s, double map);
// On reaching the marker: the lord fight is staged and the run's HP reference taken.
void boss_start(player& self);
// Makes a newly created opponent the map's lord (bosses/lord.cpp).
void big_boss_start(eng::Instance& opponent);
// Tier of a map in normal mode: 0 for map 0, 1 for 1-2, 2 for 3-5, 3 for 6-9, 4 for 10; any
// other mode or map 0.
double get_game_level(double mode, double map);

}  // namespace game
