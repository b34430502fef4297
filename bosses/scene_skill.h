#pragma once
// Arrival scene skills: the buffs a map may give an opponent that has just walked to its post
// (a map gun, a faster reload, rage, more HP, stronger bullets, vines, ice orbs, fireballs,
// orbs, a block chance, revives), their names shown over it, then the map's scenery pickup.

namespace game {

struct enemy;

// Runs once in the arriving opponent's context (soldiers, trait bosses and devils; never a
// lord). Each buff of the map draws its roll whether or not its conditions hold.
void scene_skill(enemy& self);

}  // namespace game
