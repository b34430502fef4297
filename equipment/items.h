#pragma once
// Treasures: the counts held, gaining and losing copies, the rank roll and the weighted draws,
// the pickups that carry treasures and stars, and the effect hook the whole run calls.
#include <optional>
#include <vector>

#include "engine/world/instance.h"

namespace game {

struct player;

// Copies of treasure `id` held: the sealing lord's lock list while one is present, else the
// hero's count, else the run controller's copy (taken by the pause), else 0.
double s_item_num(double id);
// 1 when treasure `id` is held. Answers from the same source as s_item_num, so the two never
// disagree, the pause included.
double s_item_have(double id);

// No argument: the count cached at the opponent's set-up. 0: the hero's copies over ids
// 0-100 without the star tickets (72), the run controller's copy when no hero is active.
// Anything else: the same sum over the run controller's copy.
double get_item_mnum(std::optional<double> source = std::nullopt);

// One copy more on the hero with its one-time gain; callers recompute attributes after.
void s_get_item(double id);
// One copy less, its lasting gains reversed, attributes recomputed.
void s_lose_item(double id);
// Takes away one held copy picked by count (hero treasures only when nothing else is held)
// with the loss popup; nothing when none is held.
void q_lost_item();
// One copy recycled at `self` (where a badge it completes shows); the caller pays the gold.
void sell_item(const eng::Instance& self, double id);
// A treasure granted as a reward: popup, gain, attribute recompute and a run-log line.
void s_choose_outre(double id);

// A treasure rank 0-4 rolled for a reward.
double s_item_rewards();
// A treasure id drawn by weight from rank pool 0-5 (treasure 1 for any other rank).
double s_choose_item(double rank);
// The pool list of a rank: each id repeated by its weight.
std::vector<int> treasure_pool(double rank);
// Weight of `index` in table 0 treasures, 1 blessings, 2 curses; 1 when not listed.
double get_w(double table, double index);

// A treasure pickup at (x, y) carrying `id`, landing on the ground line of `by` (the
// opponent, else the hero, when nullptr). It lies faint until released, like any pickup.
eng::Instance* s_out_item(double x, double y, double id, const eng::Instance* by = nullptr);
// n star pickups around `at` (the hero when nullptr) unless the hero is down.
void s_out_star(double n, eng::Instance* at = nullptr);

// The effect hook of treasure `id` for the acting object `self` (the hero, a bullet, the
// opponent, an enemy bullet, a ring ...) with, for some moments, its partner `other` (the
// bullet that hit the opponent, the hero an enemy bullet hurt). Does nothing and answers 0
// unless the treasure is held.
double s_item_do(eng::Instance& self, double id, double mode = 0, eng::Instance* other = nullptr);

}  // namespace game
