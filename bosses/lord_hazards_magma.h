#pragma once
// The volcano lord's magma vents (kind 21): each one warns with a column from the lava up to
// the top of the stage, then erupts into a fireball thrown straight up.
#include "skills/boss_kinds.h"

namespace game {

struct ef_circle;

// Steps a vent waits before it erupts.
inline constexpr double kVentWait = 100;

// A vent on the lava surface at (x, y), invisible itself: only its column and sparks show.
ef_circle* c_magma_vent(double x, double y);

}  // namespace game
