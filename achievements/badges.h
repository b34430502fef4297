#pragma once
// Badge hooks: reports of run events. Callers use no result.
#include <array>
#include <optional>
#include <string>

#include "achievements/badge_names.h"
#include "achievements/ui_acinfo.h"
#include "engine/world/instance.h"

namespace game {

// Boss-badge engine: 0 fight report, 1 query, 2 death report, 3 stored-level report. Only
// the badge armed for the current opponent reacts.
void ac_eneny(double event, double badge, double arg = 0, std::optional<double> n = {});
// A player-badge deed (event 0 or 2) reported by `self`, the instance where it happened, for
// the level it advances, with its amount n (1 when left out; -99 completes the level at once
// and confirms it); a completed level's toast opens where `self` stands. Event 1 asks for the
// progress of the stored level: [progress, target], or [-1, -1] when there is none to show.
std::array<double, 2> ac_player(const eng::Instance& self, double event, double badge, double level,
                                std::optional<double> n = {});
// A named badge's pass over an account total: each of the eight levels 0-4 and 6-8 whose
// threshold the total meets is called, lowest first, so one pass may climb several levels.
void ac_named_pass(const eng::Instance& self, double badge, double total, const std::array<double, 8>& thresholds);
// The theatre opening: finished runs (92) and stars spent (94).
void ac_theatre_open(const eng::Instance& theatre);
// The quest badge's pass, when a quest reward is collected: quests by rank (counters 100-104)
// and chain points (105).
void ac_quest_pass(const eng::Instance& self);
// The star-medal badge's pass: unlocked entries (when the editor builds its list) and the
// medal length limit (when it is bought).
void ac_medal_pass(const eng::Instance& self, double entries, double medal_len);
// A run counter in slot `slot` of the run controller's ac_flag_count grows by `add`; at
// `target` it reports the badge at that level and is parked (-10) for the rest of the run.
void ac_fc(double slot, double add, double target, double badge, double level);
// Sets a run counter (a broken streak); a parked one stays parked.
void ac_fcs(double slot, double value);
// Counter of badge `id` (save key "aac_" + id).
double get_aac(double id);
// Stored level 0-9 of badge `id`: the character at position `id` (from 1) of save key "ac0";
// 0 while the key is absent.
double get_ac(double id);
// Writes the level digit of badge `id` at once, laying down 500 zeros on the first write;
// id 0 only creates the key. Levels above 6 are refused (0) during a no-death run.
double set_ac(double id, double level);
// Medal tier of a level: -1 none, 0 bronze (1-3), 1 silver (4-6), 2 gold (7-8), 3 platinum.
double ac_lv2medal(double level);
// The treasure a boss badge unlocks in the network shop, -1 none.
double ac2item(double id);
// Adds n (1 by default) to the counter of badge `id`.
void set_aac(double id, double n = 1);

// Arms the badge of an opponent at its stored level and shows its condition on the boss
// panel; with only_at_7 it acts only when that badge stands at level 7.
void ac_title_set(double enemy_id, double only_at_7 = 0);

}  // namespace game
