#pragma once
// Hero stats, abilities and run-start passives.

namespace game {

struct player;

// Turns the talent values into stat slot 0 and the scalar stats.
void player_ability_ini(player& self, double hero);
// The hero's run-start passives.
void player_ability_skill(player& self, double hero);
// Hero 7's doll fires along with the hero.
void hero_wawa_fire(player& self);
// Attack won during the run.
void add_ef_atk(player& self, double v);
// Talent value n of the hero in play.
double get_ab(double n);

}  // namespace game
