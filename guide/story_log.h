#pragma once
// The story between runs: the companion's logs that move the story stage (save key
// g_guide_r) on as the element orbs come back, the final lord's last words, and the joke
// staff captions that tutorial kills float up.
#include <string>

namespace game {

struct enemy;
struct obj_sp_dialog;
struct o_text;

// Opens log n (-1 to 5) as a cut-in and writes the stage it leads to; any other n does
// nothing and returns nullptr.
obj_sp_dialog* show_log_do(double n);
// The theatre's arrival check: the log of the orbs just won, then the finale once the final
// lord has fallen in its extra-life form. At most one log of each kind per call.
void story_log_on_theatre();
// The staff caption of kill number `kills`, floating above the enemy.
o_text* show_name(enemy& e, double kills);
// Role, a line break and the handle; the role is empty outside kills 1-20.
std::string staff_caption(double kills);

}  // namespace game
