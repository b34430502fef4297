#pragma once
// Outfit awakening inside a run: which outfits have awakened, their thresholds, and the
// cooldowns of their skills. The hooks the duel calls are in growth/awakening.h.
#include <array>
#include <optional>

namespace game {

// Element k of an outfit's value entry `slot`: the number itself for a single number.
double ak_value_at(double outfit, double slot, double k = 0);
// Points of field k (head, clothes, awakening, imprint) in the run copy.
double ak_run_points(double outfit, double k);

// Whether the counters of `outfit` meet its awakening thresholds.
bool ako_thresholds_met(double outfit);

// The cooldown of an outfit's skill as {value, kind}: frames for kind 0, kills for kind 1,
// a marker for the fixed kinds. `n` is outfit 5's seconds of invisibility used.
std::array<double, 2> get_akex_cd(double outfit, std::optional<double> n = {});

// Starts the cooldown of `outfit` on slot 0 (button 1) or any other slot (button 2); a kind
// above 0 replaces the table's kind.
void ask_set_cd(double outfit, double slot, std::optional<double> kind = {}, std::optional<double> n = {});

}  // namespace game
