// A whole run headless: the first floor's opponent shoots the hero until it dies, and the
// run is settled exactly once.
#include <algorithm>
#include <gtest/gtest.h>

#include "core/global.h"
#include "core/run_values.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "run/end_of_run.h"
#include "tests/run/run_fixture.h"

using namespace game;
using game::testing::RunTest;

TEST_F(RunTest, TheFirstOpponentShootsTheHeroDownAndTheRunIsSettledOnce) {
    const long long before = game_over_calls();
    start_duel(0);
    player* p = hero();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(g().step_until([&] { return g().first<enemy>() != nullptr && p->pp == 1; }, 600));

    // The hero never fires or jumps: the opponent's own fire cycle wins in the end.
    bool hit = false;
    double hp = get_v2s(2), lowest = hp;
    ASSERT_TRUE(g().step_until([&] {
        if (get_v2s(2) < hp) hit = true;
        hp = get_v2s(2);
        lowest = std::min(lowest, hp);
        return p->die == 2;
    }, 60 * 60 * 10));
    EXPECT_TRUE(hit);
    EXPECT_EQ(lowest, 0) << "shot down to nothing";
    // The settling recompute never leaves the HP run value below 1.
    EXPECT_EQ(get_v2s(2), 1);
    EXPECT_EQ(game_over_calls() - before, 1);
    g().step(300);
    EXPECT_EQ(game_over_calls() - before, 1);
}
