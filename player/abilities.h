#pragma once
// Hero stats, abilities and run-start passives.

namespace game {

struct player;

// Turns the talent values into stat slot 0 and the scalar stats; the HP talents count only
// the first time, not when a talent curse rebuilds the slot.
void player_ability_ini(player& self, double hero, bool first = true);
// Clears what the talents add up in slot 0, before a rebuild.
void player_ability_reset(player& self);
// The hero's run-start passives.
void player_ability_skill(player& self, double hero);
// Hero 7's doll fires along with the hero; the pet joins in for every hero.
void hero_wawa_fire(player& self);
// Attack won during the run: its whole part, with the gain's feedback.
void add_ef_atk(player& self, double v);
// Talent value n (0-7) of the hero in play; 0 without a hero.
double get_ab(double n);
// Combined special stat: 0 block %, 1 critical chance %, 2 critical damage bonus %, 3 luck,
// 4 double-drop chance %, 5 drop luck, 6 orb time %; 0 for any other n.
double get_sp_ability(double n);

}  // namespace game
