// What an enemy bullet's attack costs the hero: every reduction in its order, never below 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/global.h"
#include "duel_fixture.h"
#include "player/damage.h"

using namespace game;
using game::testing::Duel;

namespace {

// Runs one attack value through reduce_damage for each row of a table and compares the cost with a
// whole number. A row names the hero, a setup that switches on the bonuses or guards under test,
// the attack going in and the damage coming out. The row's name also becomes the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct ReduceCase {
    const char* name;
    double hero;
    std::function<void(player&)> setup;
    double atk, damage;
};

class ReduceDamage : public Duel, public ::testing::WithParamInterface<ReduceCase> {};

TEST_P(ReduceDamage, AppliesItsStepsInOrderWithAMinimumOfOne) {
    const ReduceCase& c = GetParam();
    player& p = hero();
    // Set after hero(), since creating the hero writes g_hero itself.
    global.g_hero = c.hero;
    c.setup(p);
    EXPECT_EQ(reduce_damage(c.atk), c.damage);
}

// Rows without a setup need a real callable, as calling an empty std::function throws.
const auto none = [](player&) {};

// The half window row gives 8 + 8 x 0.5 x 200/400 = 10. Halving 9 gives 4.5 and the row expects 4,
// so fractions are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, ReduceDamage,
    ::testing::Values(
        ReduceCase{"untouched", 1, none, 7, 7},
        ReduceCase{"nothing_still_hurts_one", 1, none, 0, 1},
        ReduceCase{"run_bonus_half_window", 1, [](player& p) { p.run_point = 50, p.run_time = 200; }, 8, 10},
        ReduceCase{"run_bonus_after_window", 1, [](player& p) { p.run_point = 50, p.run_time = 0; }, 8, 8},
        ReduceCase{"gun13_shield_fresh", 1, [](player& p) { p.evo_13_on = 1, p.evo_13_count = 0; }, 10, 4},
        ReduceCase{"gun13_shield_past_zero", 1, [](player& p) { p.evo_13_on = 1, p.evo_13_count = 30; }, 10, 1},
        ReduceCase{"rage_ten_halves_then_minus_one", 2, [](player& p) { p.item_sp.set(16, 10); }, 10, 4},
        ReduceCase{"rage_two_flat_to_minimum", 2, [](player& p) { p.item_sp.set(16, 2); }, 1, 1},
        ReduceCase{"rage_is_hero_twos_only", 3, [](player& p) { p.item_sp.set(16, 10); }, 10, 10},
        // The run bonus comes first: 5 + 5, halved, minus 1 (halving first would give 3).
        ReduceCase{"bonus_before_rage", 2,
                   [](player& p) { p.item_sp.set(16, 10), p.run_point = 100, p.run_time = 400; }, 5, 4},
        ReduceCase{"fish_guard", 1, [](player& p) { p.fish_def = 1, p.fish_num = 4; }, 10, 8},
        ReduceCase{"evolution_guard", 1, [](player& p) { p.evo_def = 100; }, 9, 4},
        ReduceCase{"doll_guard", 1, [](player& p) { p.hit_reduce = 0.5; }, 9, 4},
        ReduceCase{"guards_compound", 1, [](player& p) { p.fish_def = 1, p.fish_num = 10, p.hit_reduce = 0.5; },
                   9, 2}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
