#pragma once
// The player's four quests: drawing them, their targets, texts and rewards, and the rules a
// run applies to them (progress, completion, failure).
#include <optional>
#include <string>

namespace eng {
class Instance;
}

namespace game {

struct system;

// A new quest string "id|rank" (with "|extra" for quests 15-17). Without an id the id is
// drawn, without a rank the rank is drawn from the id's own list; the extra value is always
// drawn from the rank.
std::string get_quest();
std::string get_quest(double id);
std::string get_quest(double id, double rank);
// The target of quest `id` at `rank` (a rank above 4 counts as 4; an unknown id gives 1).
double get_quest_num(double id, double rank);
// kind 1: the target shown beside the progress, 1 for the quests done in one go at the clear.
double get_quest_num(double id, double rank, double kind);
// Stars a claim pays: 200 doubled per rank up to 3200 at rank 4; 0 for any other rank.
double get_quest_cost(double rank);
// The text shown for a quest: its mode prefix, a line break and the filled-in template.
std::string get_quest_text(double id, double rank, double extra);

// Draws four quests into q_str0-q_str3 when q_str0 is "0".
void quest_ini();
// The progress hook of the run's rules; does nothing outside a run, while a snapshot is
// being restored, or past the tutorial's first step.
void quest_ck(double id, double value, std::optional<double> extra = {});
// In the run controller: each open slot holding quest `id` whose mode rule this run cannot
// meet becomes failed (-1) in the field and the save; with force above 0 every open one does.
void quest_fail(system& s, double id, double force = 0);
// In the run controller: marks slot 0-3 done when its stored state is 0.
void quest_suc(system& s, double slot);
// Pays a claim of slot 0-3 made on `self`: state 2 saved, the stars, the claim counted for the
// quest badge.
void quest_get_rewards(const eng::Instance& self, double slot, double stars, double rank);
// Recounts the theatre's world-quest countdown from the device clock.
void quest_quest_time_set();

}  // namespace game
