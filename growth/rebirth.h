#pragma once
// Rebirth levels, the samsara numbers of an opponent and its revival at 0 HP.
#include <optional>

namespace game {

struct enemy;

// 1 when rebirth levels are open (save key g_guide_r at least 6), else 0.
double IS_RB_OPEN();

}  // namespace game

namespace game {

// The samsara star bonus in per cent: level x 10, 15, 25, 40 or 70 for difficulty 1-5, 0
// for any other difficulty.
double rbstar_cost(double difficulty, double level);

// A samsara number of the current opponent from its rebirth level R: 1 floor(R x atk_base
// x 2), 2 floor(v x R x 0.3), 3 R, 4 R x 0.01 x gnns, 6 R x 0.3, 7 R x 20; 0 for any other
// kind, without an opponent or at level 0.
double RBSKILL_do(double kind, std::optional<double> v = {});

// Runs on an opponent whose HP has just reached 0, before its kill is settled; the caller
// settles the kill only if HP is still 0 or below afterwards.
void rb_do(enemy& self);

}  // namespace game
