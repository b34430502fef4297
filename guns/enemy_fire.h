#pragma once
// The one entry point of enemy fire.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct enemy;

// Fires `pattern` as the opponent; returns the last enemy bullet made (nullptr when none).
eng::Instance* fire_e(enemy& self, double pattern, std::optional<double> noblind = {});
// Shots asked of fire_e since the process began.
long long fire_e_calls();

}  // namespace game
