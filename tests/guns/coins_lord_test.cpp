// A lord's treasures: dropped at the hero when the lord falls, released by its death and
// carried into the holdings before the result screen, the game's speed given back.
#include <gtest/gtest.h>

#include <vector>

#include "achievements/badges.h"
#include "achievements/ui_acinfo.h"
#include "equipment/items.h"
#include "guns/o_gold.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordCoins : public RunTest {};

TEST_F(LordCoins, TheLordsTreasuresReachTheHoldingsAndNoPickupIsLeft) {
    // This lord falls within a blink: the one-shot badge for that is already held, so no
    // award toast holds the game's speed down when the result opens.
    set_ac(195, 5);
    start_duel(0);
    set_v2s(2, 100000);
    enemy* lord = await_lord();
    ASSERT_NE(lord, nullptr);
    const double lord_id = lord->id();
    std::vector<double> before(101);
    for (int id = 0; id <= 100; ++id) before[static_cast<std::size_t>(id)] = s_item_num(id);
    std::vector<double> dropped;
    bool counted = false;
    for (int f = 0; f < 6000 && !g().exists<ui_result>(); ++f) {
        if (enemy* l = eng::find<enemy>(lord_id); l && l->die == 0) l->hp = 0;
        if (!counted) {
            eng::with<o_gold>([&](o_gold& c) {
                if (c.itype > 0) dropped.push_back(c.itype);
            });
            counted = !dropped.empty();
        }
        g().step();
    }
    ASSERT_TRUE(counted) << "a lord always drops at least one treasure";
    ASSERT_TRUE(g().step_until([&] { return !g().exists<o_gold>(); }, 2000));
    // Any other badge this kill earns shows an award toast, which holds the game slow while
    // it shows and gives the normal speed back when it leaves.
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 2000));
    EXPECT_EQ(global.GAME_SPEED, 1);
    std::vector<double> gained(101);
    for (double id : dropped) gained[static_cast<std::size_t>(id)] += 1;
    for (int id = 1; id <= 100; ++id) {
        const std::size_t k = static_cast<std::size_t>(id);
        EXPECT_EQ(s_item_num(id), before[k] + gained[k]) << "treasure " << id;
    }
}

}  // namespace
}  // namespace game::testing
