#pragma once
// Badge hooks: reports of run events. Callers use no result.
#include <optional>

namespace game {

// Boss-badge engine (fight events use event 0).
void ac_eneny(double event, double badge, double level, std::optional<double> n = {});
// A hero-badge event; with n -99 the level is completed at once.
void ac_player(double event, double badge, double level, std::optional<double> n = {});
// Counter of badge `id` (save key "aac_" + id).
double get_aac(double id);

}  // namespace game
