#pragma once
// How strong each opponent is: hit points, the gun it fires, its reload rate and a boss's
// ammunition, from the game mode, the difficulty (run value 9) and the stage level (run value
// 12); the dynamic damage limit that caps bonus damage; the lord damage factor; the names of
// the difficulties. The set-up scripts run in the context of the opponent being set up.
#include <optional>
#include <string>

namespace game {

struct enemy;

// Hit points from the level (run value 12 unless given), mode and difficulty, with the trait,
// curse-event, samsara and devil rules; stored in `hp` and returned.
double s_boss_set_hp(enemy& self, std::optional<double> level = {});
// A random top-grade gun for an opponent.
double get_Xqq();
// Draws the opponent's gun into `gunid`.
void s_boss_set_qqid(enemy& self);
// Reload rate `guntimesp` (and `guntimesde`, `guntimespa`, `laser_sp` for gun 53); the gun's
// stats must already be in the opponent's `p_asp[1]`.
void s_boss_set_qqtimesp(enemy& self);
// A boss's ammunition `gunnum`, its capacity and the capacity shown on the boss panel.
void s_boss_set_qqnum(enemy& self);
// The dynamic damage limit; k > 0 multiplies it by 1 + k, k < 0 divides it by |k|.
double protect_enemy(std::optional<double> k = {});
// The lord damage factor for a number of lives.
double get_hard_atk_base(double lives);
// The name of difficulty d.
std::string get_hard_str(double d);

// Server-tuned enemy value i (the built-in default until the configuration arrives).
double enemy_data(int i);

}  // namespace game
