#pragma once
// Badge hooks: reports of run events. Callers use no result.
#include <array>
#include <optional>
#include <string>

#include "achievements/badge_names.h"
#include "engine/world/instance.h"

namespace game {

// Boss-badge engine (fight events use event 0).
void ac_eneny(double event, double badge, double level, std::optional<double> n = {});
// A player-badge deed (event 0 or 2) for the level it advances, with its amount n (1 when
// left out; -99 completes the level at once and confirms it). Event 1 asks for the progress
// of the stored level: [progress, target], or [-1, -1] when there is none to show.
std::array<double, 2> ac_player(double event, double badge, double level, std::optional<double> n = {});
// A run counter in slot `slot` of the run controller's ac_flag_count grows by `add`; at
// `target` it reports the badge at that level and is parked (-10) for the rest of the run.
void ac_fc(double slot, double add, double target, double badge, double level);
// Sets a run counter (a broken streak); a parked one stays parked.
void ac_fcs(double slot, double value);
// Counter of badge `id` (save key "aac_" + id).
double get_aac(double id);
// Stored level 0-9 of badge `id` (digit `id` of save key "ac0"; 0 while the key is absent).
double get_ac(double id);
// Writes the level digit of badge `id`; levels above 6 are refused during a no-death run.
void set_ac(double id, double level);
// The treasure a boss badge unlocks in the network shop, -1 none.
double ac2item(double id);
// Adds n (1 by default) to the counter of badge `id`.
void set_aac(double id, double n = 1);

// The boss panel's badge line for an opponent's badge at its stored level; with only_at_7 it
// acts only when that badge stands at level 7.
// stand-in: the badge line arrives with the badge engine; the panel keeps its line.
void ac_title_set(double enemy_id, double only_at_7 = 0);


// stand-in: the badge card arrives with the badge screens; this holder records which badge
// at which level was asked for and closes on a tap or the Back key.
struct ui_acinfo : eng::Object<ui_acinfo> {
    FIELDS(ui_acinfo,
        (double, id, 0)
        (double, level, 0)
        (double, type, 0))
    void step() override;
};
// The badge pop-up for badge `id` at `level` (at most 9).
ui_acinfo* ac_show(double id, double level);

}  // namespace game
