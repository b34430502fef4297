#pragma once
// The player's four quests as the run sees them.
#include <optional>
#include <string>

namespace game {

struct system;

// Draws four quests into q_str0-q_str3 when q_str0 is "0".
void quest_ini();
// In the run controller: each slot holding quest `id`, still open (0), whose mode rule this run
// cannot meet, becomes failed (-1) in the field and the save.
void quest_fail(system& s, double id);
// In the run controller: marks slot 0-3 done when its stored state is 0.
void quest_suc(system& s, double slot);
// Progress of quest event `id` by n (some events carry an extra value, a boss or a map).
void quest_ck(double id, double n, std::optional<double> extra = {});
// The quest's target number for a rank.
double get_quest_num(double id, double rank, double kind);
// A quest's display text.
std::string get_quest_text(double id, double rank, double extra);

}  // namespace game
