#pragma once
// Rebirth levels.

namespace game {

// 1 when rebirth levels are open (save key g_guide_r at least 6), else 0.
double IS_RB_OPEN();

}  // namespace game
