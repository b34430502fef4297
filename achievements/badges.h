#pragma once
// Badge hooks: reports of run events. Callers use no result.
#include <optional>
#include <string>

#include "engine/world/instance.h"

namespace game {

// Boss-badge engine: 0 fight report, 1 query, 2 death report, 3 stored-level report. Only
// the badge armed for the current opponent reacts.
void ac_eneny(double event, double badge, double arg = 0, std::optional<double> n = {});
// A hero-badge event; with n -99 the level is completed at once.
void ac_player(double event, double badge, double level, std::optional<double> n = {});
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

// stand-in: badge names arrive with the badge tables; a badge is named by its number.
std::string ac_name(double id);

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
// The badge card for badge `id` at `level` (at most 9), at design point (x, y); callers
// that announce a level just reached set its type to 1 (an award toast).
ui_acinfo* ac_medal_show(double x, double y, double id, double level);

}  // namespace game
