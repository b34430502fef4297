#pragma once
// The end of a run: the settlement (headline result, bests, league flag, stars paid once),
// the star formula, the challenge mode's daily ladder and the two orderly endings.

namespace game {

struct system;

// Settles the run and opens the result screen. May run more than once in a run; the stars
// are paid and the run counted only the first time.
void game_over();
// Settlements begun since the process started (every call, paying or not).
long long game_over_calls();

// The run's star award, not yet rounded down; writes the controller's creward.
double s_get_star_rewards(system& s);
// The challenge mode's award from its daily ladder; reads and writes creward.
double s_get_creward(system& s);

// 1 returned, 2 cleared: marks the run passed and ended, closes the floor shop and the event
// wheel, then end_game(kind).
void s_pass_level(double kind);
// The orderly endings with their photo, unlocks and badges; other kinds only settle.
void end_game(double kind);

}  // namespace game
