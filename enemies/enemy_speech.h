#pragma once
// What opponents say: the entry lines of bosses and lords in a speech bubble, and a lord's
// lines in a cut-in. Nobody talks before the player has won an element orb. The lords' own
// lines live in bosses/ (bosses/lord_texts.cpp fills the two tables' lord rows below).
#include <cstddef>
#include <string>

namespace game {

struct enemy;
struct sys_ALL;

// Builds the two line tables on the app controller: the entry lines by enemy id (the lords'
// rows from `lord_entry_line`), and the lords' remarks on guns and parting lines.
void game_enemy_dialog_ini(sys_ALL& app);
void game_enemy_sp_dialog_ini(sys_ALL& app);
// The entry line of row `id` (58-90) of the first table: a lord's, or a gap's filler code.
std::string lord_entry_line(std::size_t id);

// 1 once an element orb has been won, else 0.
double can_talk();
// The opponent's entry line (one of its row, at random) in a bubble over its head.
void boss_talk(enemy& self);
// A given line in the same bubble, wrapped narrower.
void boss_talk_txt(enemy& self, const std::string& text);
// A one-line cut-in with a lord's portrait, sliding in from the right at the top.
void boss_talk_sp_txt(double portrait, const std::string& text);

}  // namespace game
