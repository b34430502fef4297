#pragma once
// The earth temple's lord (66), a goblin with a great blade: it throws the blade and follows
// it, leaps at the hero, sends crescent slashes, storms with a fan of swords and answers the
// hero's hits with a counter-swing.
#include "guns/lord_shots.h"

namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_66();
// A swing of the blade toward `p` degrees: the drawing sweeps it through about 200 degrees.
void lord_66_swing(enemy& self, double p);

}  // namespace game
