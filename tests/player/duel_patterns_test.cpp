// A duel at floor 100 against every gun pattern: 600 frames of the opponent's fire with the
// hero shooting back, then the hero must shake off every debuff and fire again.
#include <gtest/gtest.h>

#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "duel_fixture.h"
#include "guns/bombs.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"

using namespace game;
using game::testing::Duel;

namespace {

// Pits the hero against each gun pattern, and then each devil, to prove that no mix of debuffs
// leaves it unable to fire. Both tests go through the same phases: 600 frames under fire with
// regular taps, a stop to the opponent's fire, a wait for the debuffs, a wait for the reload and
// one last tap. This predicate decides when the debuff wait is over. Health and ammunition are
// topped up throughout, so only the debuffs and the reload can stop the hero.
bool debuffed(const player& p) {
    return p.ice > 0 || p.poison > 0 || p.ffire > 0 || p.freeze > 0 || p.blind > 0 || p.electric > 0;
}

}  // namespace

class DuelAgainst : public Duel, public ::testing::WithParamInterface<int> {};

TEST_P(DuelAgainst, TheHeroAlwaysFiresAgainOnceTheDebuffsWearOff) {
    const int gun = GetParam();
    player& p = duel();
    set_v2s(1, 100);
    set_v2s(12, 100);
    enemy& e = *g().first<enemy>();
    e.gunid = gun;
    e.gnns = 100;
    // Large enough that the hero's return fire cannot end the duel early.
    e.hp = e.hpmax = 1e12;
    e.set_field("guntimesp", 0.5);   // a volley about every 20 frames
    // Has to run before every step, including those taken inside the waits below, where the
    // predicate calls it.
    auto keep_alive = [&] {
        set_v2s(2, 1e9);   // the hero outlives every volley, the final bomb's 1 HP included
        set_v2s(4, 999);
    };
    int pulls = 0, hurt_frames = 0;
    for (int f = 0; f < 600; ++f) {
        keep_alive();
        // Fifteen taps over the 600 frames. One that lands during a reload fires nothing, so a
        // pull is counted only when the turn counter rises.
        if (f % 40 == 0) {
            const double before = global.g_turn;
            g().tap(200, 900);
            if (global.g_turn > before) ++pulls;
        } else {
            g().step();
        }
        if (debuffed(p)) ++hurt_frames;
        // An upper bound on the reload, so a debuff that kept pushing it back fails on the frame
        // where it gets out of hand.
        ASSERT_LT(p.nofire, 100) << "frame " << f;
        ASSERT_EQ(p.die, 0) << "frame " << f;
    }
    EXPECT_GT(pulls, 0);
    // The guns whose bullets chill, poison, burn, freeze or blind did land their debuffs.
    if (gun == 21 || gun == 25 || gun == 27 || gun == 28 || gun == 38) {
        EXPECT_GT(hurt_frames, 100);
    }

    // The opponent stops; every debuff runs out, then the reload comes round.
    e.set_field("guntimesp", 0);
    e.gtime = 0;
    // Bullets and bombs already out could renew a debuff during the wait, so they go too.
    eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
    eng::with<o_bomb>([](o_bomb& b) { eng::instance_destroy(b); });
    global.GAME_SPEED = 1;
    ASSERT_TRUE(g().step_until([&] { keep_alive(); return !debuffed(p); }, 700))
        << "ice " << p.ice << " poison " << p.poison << " burn " << p.ffire << " freeze " << p.freeze
        << " blind " << p.blind << " shock " << p.electric;
    // A separate wait, since the reload may still have time to run when the last debuff ends.
    ASSERT_TRUE(g().step_until([&] { keep_alive(); return p.nofire <= 0; }, 200)) << "nofire " << p.nofire;
    const double before = global.g_turn;
    g().tap(200, 900);
    EXPECT_GT(global.g_turn, before) << "the hero fires again";
}

// The range's end is excluded: guns 0 to 56.
INSTANTIATE_TEST_SUITE_P(Guns, DuelAgainst, ::testing::Range(0, 57),
                         [](const auto& i) { return "gun_" + std::to_string(i.param); });

class DuelAgainstDevil : public Duel, public ::testing::WithParamInterface<int> {};

TEST_P(DuelAgainstDevil, TheHeroAlwaysFiresAgainOnceTheDevilStops) {
    const int n = GetParam();
    player& p = duel();
    set_v2s(1, 100);
    set_v2s(12, 100);
    enemy& e = *g().first<enemy>();
    e.is_sin = n;
    // The boss number follows the devil's: devil 3 is boss 53.
    e.boss = 50 + n;
    e.hp = e.hpmax = 1e12;
    e.set_field("guntimesp", 0.5);
    auto keep_alive = [&] {
        set_v2s(2, 1e9);
        set_v2s(4, 999);
    };
    // The call counter is cumulative, so only the difference belongs to this duel. At least 20
    // calls in 600 frames is one every 30 on average.
    const long long shots = fire_e_calls();
    for (int f = 0; f < 600; ++f) {
        keep_alive();
        if (f % 40 == 0) g().tap(200, 900);
        else g().step();
        ASSERT_LT(p.nofire, 100) << "frame " << f;
        ASSERT_EQ(p.die, 0) << "frame " << f;
    }
    EXPECT_GE(fire_e_calls() - shots, 20) << "the devil kept firing its patterns";
    e.set_field("guntimesp", 0);
    eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
    global.GAME_SPEED = 1;
    ASSERT_TRUE(g().step_until([&] { keep_alive(); return !debuffed(p); }, 700));
    ASSERT_TRUE(g().step_until([&] { keep_alive(); return p.nofire <= 0; }, 200)) << "nofire " << p.nofire;
    const double before = global.g_turn;
    g().tap(200, 900);
    EXPECT_GT(global.g_turn, before);
}

// Devils 1 to 7; 8 is excluded.
INSTANTIATE_TEST_SUITE_P(Devils, DuelAgainstDevil, ::testing::Range(1, 8),
                         [](const auto& i) { return "devil_" + std::to_string(i.param); });
