#pragma once
// Kill scores and the score of a beaten lord.
#include "engine/world/instance.h"

namespace game {

// Kinds of a kill score: what finished the opponent.
enum KillScore : int { kill_plain = 0, kill_head = 1, kill_air = 2, kill_skill = 3 };

// Adds the kill's score and floats its number from `at`; nothing while a lord is on the
// floor or while no-death mode withholds gains.
void get_score(eng::Instance& at, double kind);
// The score of beaten lord `lord`, by mode, difficulty and how early on its map it was met.
double get_boss_score(double lord);

}  // namespace game
