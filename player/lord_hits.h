#pragma once
// What the lord on the floor adds to the hero's own rules: a hit the hero takes from an enemy
// bullet, and the game speed of the hero's bullet time. The hero's files call these; bosses/
// fills them.
namespace game {

struct enemy;
struct player;
struct ob_bu2;

// An enemy bullet hurts the hero while `lord` is on the floor.
void lord_hurts_hero(enemy& lord, player& hero, ob_bu2& bullet);
// The game speed the hero's bullet time runs at with `lord` on the floor, given `speed`.
double lord_bullet_time(const enemy& lord, double speed);

}  // namespace game
