#pragma once
// The run's result screen, drawn by the run controller while the run is over (pp 9): the
// end photo, the headline result, the hero's final gear and treasures, the lord ratings and
// the buttons home (20), revive (23), upload (21) and league (22). Its first frame also
// builds the league record and, when allowed, submits the league score.
#include <string>

namespace game {

struct system;

// One frame of the screen: initialisation on the first, then the animation and the content.
void result_screen_frame(system& s);
// The first frame's work alone (the summary values, then the record and the submission).
void result_screen_init(system& s);
// A released result button, by index 20-23.
void result_button(system& s, int button);

// Hours, minutes and whole seconds joined by ":" without leading zeros (1:2:5).
std::string play_time_text(double seconds);

// The summary into the controller: out1, out2, gun1, gun2, the sprites, ss_fix, txt[0..5]
// and tcc[0..5].
void player_info_ini(system& s);

}  // namespace game
