#pragma once
// What a lord or a devil adds to the opponent's own events: its scripted entrance and death,
// the life-loss phase after a spare life, its own shot at the fire moment and whether it is
// knocked along. The enemy's fight and death call these; bosses/ fills them.
namespace game {

struct enemy;

// One frame of the lord's entrance; the caller runs it only while the lord arrives.
void lord_entrance(enemy& self);
// One frame of the lord's death; false for a lord that flies off like everyone else (70).
bool lord_death(enemy& self);
// The life-loss phase, right after the opponent has taken a spare life.
void boss_die_skill(enemy& self);
// Whether the lord holds a gun, shown in its hand and fired like anyone else's at the fire
// moment; the other lords fire their standard shot instead.
bool lord_fires_gun(const enemy& e);
// The lord's standard shot at the fire moment.
void lord_shot(enemy& e);
// Whether a knock leaves the lord where it stands (a drift moves the others along the stairs).
bool lord_holds_ground(const enemy& e);
// Whether the lord is the last map's: beating it counts for the final badges, and its defeat
// drops no treasures.
bool lord_is_last(const enemy& e);
// The treasures its defeat drops beyond the usual: the first map's hidden forms give one for
// each copy past the first of the treasure that calls them.
double lord_extra_drops(const enemy& e);
// The devil's shot at the fire moment: its plain pattern, or its sin's own answer while raging.
void devil_shot(enemy& e);

}  // namespace game
