#pragma once
// Badge ids, names and what their levels unlock.
#include <array>
#include <string>

#include "achievements/badge_ids.h"

namespace game {

// Display name of a badge; "" for ids without one. The second argument is accepted and unused.
std::string ac_name(double id, double kind = 0);
// The star-medal entry a badge unlocks, -1 none.
double ac2mtag(double badge);
// Name of a star-medal entry that badges unlock; "" outside 1-99 and for the closed ones.
std::string ac_entry_name(double entry);
// Head-icon code FFFIIIDDD -> [frame part, icon badge, decoration badge]; -1 for "none".
std::array<double, 3> get_headicon(double code);

// The card's unlock line of the level reached (1-9); "" otherwise.
std::string ac_unlock_text(double level);
// Whether the badge unlocks music, and the track line the card shows ("" when it does not).
bool ac_has_music(double badge);
std::string ac_music_text(double badge);
// The special-reward line: the treasure to buy, else the medal entry with its effect.
std::string ac_reward_text(double badge);

// The theatre companion's hint at a secret badge not yet earned: its name in angle brackets,
// a line break and its condition; a fixed line when none is left.
std::string ac_hidden_hint();

}  // namespace game
