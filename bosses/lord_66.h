#pragma once
// The earth temple's lord (66), a goblin with a great blade: it throws the blade and follows
// it, leaps at the hero, sends crescent slashes, storms with a fan of swords and answers the
// hero's hits with a counter-swing.
#include "guns/lord_shots.h"

namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_66();
// One step of casting `slot` (1, 3, 4 or 5; slot 2 is the counter-swing below).
void big_boss_skill_66(enemy& self, int slot);
// A swing of the blade toward `p` degrees: the drawing sweeps it through about 200 degrees.
void lord_66_swing(enemy& self, double p);

}  // namespace game
