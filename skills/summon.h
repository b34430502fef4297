#pragma once
// Summons made by the hero's rules.
#include <optional>

namespace game {

// Offers a gun as a turret (made only under the summons' own conditions).
void s_player_summon(double gun, double ammunition, double direction, double speed,
                     std::optional<double> force = {});

}  // namespace game
