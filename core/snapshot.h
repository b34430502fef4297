#pragma once
// The run snapshot game_now.ini: written when each new opponent has settled, read back for
// continue and revive.

namespace game {

// Writes the run snapshot.
void save_now();

}  // namespace game
