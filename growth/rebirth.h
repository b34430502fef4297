#pragma once
// Rebirth levels, and the samsara revival of an opponent at 0 HP.

namespace game {

struct enemy;

// 1 when rebirth levels are open (save key g_guide_r at least 6), else 0.
double IS_RB_OPEN();

}  // namespace game

namespace game {

// The samsara star bonus in per cent: level x 10, 15, 25, 40 or 70 for difficulty 1-5, 0
// for any other difficulty.
double rbstar_cost(double difficulty, double level);

// Runs on an opponent whose HP has just reached 0, before its kill is settled; the caller
// settles the kill only if HP is still 0 or below afterwards.
void rb_do(enemy& self);

}  // namespace game
