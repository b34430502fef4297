#pragma once
// What opponents say: the entry lines of bosses and lords in a speech bubble, the lords'
// remarks on the hero's gun in a cut-in, and their parting lines. Nobody talks before the
// player has won an element orb.
#include <string>

namespace game {

struct enemy;
struct sys_ALL;

// Builds the two line tables on the app controller (entry lines by enemy id; lord lines).
void game_enemy_dialog_ini(sys_ALL& app);
void game_enemy_sp_dialog_ini(sys_ALL& app);

// 1 once an element orb has been won, else 0.
double can_talk();
// The opponent's entry line (one of its row, at random) in a bubble over its head.
void boss_talk(enemy& self);
// A given line in the same bubble, wrapped narrower.
void boss_talk_txt(enemy& self, const std::string& text);
// A one-line cut-in with a lord's portrait, sliding in from the right at the top.
void boss_talk_sp_txt(double portrait, const std::string& text);
// At the start of a lord's entrance: a remark on the hero's gun, or the entry line later.
void big_boss_dialog(enemy& self);
// At the first frame of a lord's death.
void big_boss_dialog_die(enemy& self);

}  // namespace game
