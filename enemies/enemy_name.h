#pragma once
// The opponent's name line: the boss panel's title, its element icon and the bracketed
// description of the pause menu, all three on the run controller.
#include <string>

namespace game {

struct enemy;
struct system;

// Rebuilds `bosstxt`, `bosstxt2` and `bossres` of the run controller from the opponent's ids
// (a lord keeps the description its set-up wrote) and refreshes the panel's badge line.
// Call it once the ids are settled; calling it again never piles tags up.
void enemy_set_name(enemy& self);
// A lord's panel title from its ids and the run's event state (bosses/lord_texts.cpp).
std::string lord_title(const enemy& lord, const system& run);

}  // namespace game
