#pragma once
// Enemy awakenings: the fifty extra abilities a reviving boss gains, one per revive, and the
// hooks of the duel at which each of them acts. Rules of every folder call them; bosses/
// answers them (bosses/awakenings.cpp).
#include <optional>

namespace game {

struct enemy;

// Hooks of the duel that awakenings answer.
inline constexpr double kAwakeBulletArmed = 0;   // value: the enemy bullet, by id
inline constexpr double kAwakeDown = 1;          // HP reached 0, before the revive
inline constexpr double kAwakeFightStart = 2;
inline constexpr double kAwakeFrame = 3;
inline constexpr double kAwakeHurt = 4;          // value: 1 head shot, 0 body hit
inline constexpr double kAwakeFires = 5;         // a volley or a counter shot
inline constexpr double kAwakeHeroHit = 6;
inline constexpr double kAwakeDied = 7;
inline constexpr double kAwakeAsk = 10;          // value: the one awakening asked; 37 takes the piece

// Runs, in every opponent, each held awakening that answers `hook`. A fully locked opponent
// answers nothing and drops its awakened defences. Returns the effect's answer for the
// questions 40 and 48 of hook 10, else 0.
double awake_boss(double hook, std::optional<double> v = {}, std::optional<double> v2 = {});
// The effect of awakening `id` on `self` at `hook`; 1 for 40, else 0.
double awake_boss_do(enemy& self, double id, std::optional<double> v = {}, double hook = 0,
                     std::optional<double> v2 = {});
// The starting values of a newly gained awakening; ids without any set nothing.
void awake_boss_ini(enemy& self, double id);
// 1 when the current opponent holds awakening `id`, else 0.
double get_aboss(double id);

// The awakening a revive would give next: the boss's own trait first, its second trait next,
// then one drawn from the run's enemy seed and moved past those already held. Reseeds the
// random stream from the clock after a draw.
double awake_boss_candidate(enemy& self);
// Gives `self` one awakening, as each revive of a boss that is not a lord does: the slot (0
// when the lazy heart fails it), the panel's name line, the run log, its starting values, the
// flying name, the opening barrage of 3. Returns the id held, 0 for a failed slot.
double awake_boss_give(enemy& self);

}  // namespace game
