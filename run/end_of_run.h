#pragma once
// The end of a run: settling stars, bests and the result screen.

namespace game {

// Settles the run; the hero calls it once, when its death fall has faded out.
void game_over();
// Settlements made since the process began.
long long game_over_calls();

}  // namespace game
