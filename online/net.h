#pragma once
// What other subsystems call of the network client.
#include <string>

namespace game {

// The player block of the save-failure messages: the saved name and network id, each
// "null" when absent. Reads the save without testing its trailer, so it works while the
// save is failing.
std::string get_str_playernfo();

}  // namespace game
