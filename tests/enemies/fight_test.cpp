// The reload bar and the fire moment, bursts, the gun drop and the answer to a missed pull.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "engine/gfx/draw.h"
#include "guns/enemy_fire.h"
#include "objects/o_bu.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

class Fight : public EnemyTest {
protected:
    // A soldier at its post with a known reload rate, the hero alive below it.
    enemy& armed(double rate) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(3);
        until_fighting(e);
        e.guntimesp = rate;
        e.guntimespa = 1;
        e.reload_speed = 1;
        e.guntime = 0;
        return e;
    }
    // Frames until the next shot is asked of the enemy fire, at most `limit`.
    int frames_to_shot(int limit) {
        const long long before = fire_e_calls();
        for (int k = 1; k <= limit; ++k) {
            g().step();
            if (fire_e_calls() > before) return k;
        }
        return -1;
    }
};

TEST_F(Fight, TheBarFillsAtItsRateAndFiresWhenFull) {
    enemy& e = armed(0.5);
    // Twenty frames to fill, the shot on the frame after.
    EXPECT_EQ(frames_to_shot(60), 21);
    EXPECT_EQ(e.guntime, 0);
    EXPECT_EQ(frames_to_shot(60), 21);
}

TEST_F(Fight, GameSpeedScalesTheFill) {
    enemy& e = armed(0.5);
    global.GAME_SPEED = 0.5;
    g().step(10);
    EXPECT_NEAR(e.guntime, 2.5, 1e-9);
}

TEST_F(Fight, IceSlowsTheBarAndStrongIceRunsItBackwards) {
    enemy& e = armed(0.5);
    // The fill takes the ice of its frame; the ice then wears off by a frame.
    e.ice = 50;
    g().step(4);
    EXPECT_NEAR(e.guntime, 0.5 * (0.50 + 0.51 + 0.52 + 0.53), 1e-9);
    EXPECT_NEAR(e.ice, 46, 1e-9);
    const double bar = e.guntime;
    e.ice = 150;
    g().step(1);
    EXPECT_NEAR(e.guntime, bar - 0.25, 1e-9);
}

TEST_F(Fight, ADyingHeroHoldsTheBarAtZero) {
    enemy& e = armed(0.5);
    g().step(8);
    ASSERT_GT(e.guntime, 0);
    hero()->die = 1;
    g().step(1);
    EXPECT_EQ(e.guntime, 0);
}

TEST_F(Fight, AFrozenOpponentWaitsWithAFullBarAndFiresTheFrameAfter) {
    enemy& e = armed(0.5);
    e.guntime = 10;
    e.freeze = 30;
    const long long before = fire_e_calls();
    g().step(20);
    EXPECT_EQ(fire_e_calls(), before);
    EXPECT_EQ(e.guntime, 10);
    e.freeze = 0;
    g().step(1);
    EXPECT_EQ(fire_e_calls(), before + 1);
}

TEST_F(Fight, NothingFillsWhileThePanelIsUpOrThePauseHolds) {
    enemy& e = armed(0.5);
    global.G_UI_ISOPEN = 1;
    g().step(10);
    EXPECT_EQ(e.guntime, 0);
    global.G_UI_ISOPEN = 0;
    global.GAME_SPEED = 0;
    g().step(10);
    EXPECT_EQ(e.guntime, 0);
}

struct Burst {
    double gun, clock;
    int shots, spacing;
};

TEST_F(Fight, BurstClocksPlayOutTheirShotsAimedAnew) {
    const Burst cases[] = {{6, 15, 3, 4}, {23, 15, 5, 2}, {12, 5, 1, 4}};
    enemy& e = armed(0);
    for (const Burst& c : cases) {
        SCOPED_TRACE(c.gun);
        e.gunid = c.gun;
        e.gtime = c.clock;
        std::vector<long long> at;
        for (int k = 0; k < 40; ++k) {
            const long long before = fire_e_calls();
            g().step();
            if (fire_e_calls() > before) at.push_back(k);
        }
        ASSERT_EQ(static_cast<int>(at.size()), c.shots);
        for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], c.spacing);
        EXPECT_EQ(e.gtime, 0);
    }
}

TEST_F(Fight, AReturnBurstMarksItsShotsUntilTheClockRunsOut) {
    enemy& e = armed(0);
    e.gunid = 6;
    e.gtime = 15;
    e.counter_flag = 1;
    g().step(10);
    EXPECT_EQ(e.counter_flag, 1);
    g().step(10);
    EXPECT_EQ(e.counter_flag, 0);
}

TEST_F(Fight, ABossOutOfAmmunitionDropsItsGunWhenTheBurstEnds) {
    start_run(0);
    run()->bossline.set(1, 1);
    enemy& e = next_foe(4);
    until_fighting(e);
    e.gunid = 6;
    e.gunnum = 0;
    e.gtime = 15;
    e.guntimesp = 0;
    g().step(8);
    EXPECT_EQ(e.gunid, 6);
    g().step(20);
    EXPECT_EQ(e.gunid, 1);
    EXPECT_EQ(e.offgun, 6);
    // The refresh recomputes the rate for gun 1 from scratch.
    EXPECT_GT(e.guntimesp, 0);
}

TEST_F(Fight, AMissedPullDrawsOneReturnShot) {
    enemy& e = armed(0);
    e.wudi = 200;   // every bullet passes through it and leaves the screen
    const long long before = fire_e_calls();
    g().tap(200, 900);
    ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 300));
    EXPECT_EQ(fire_e_calls(), before + 1);
}

}  // namespace

namespace {

// The HUD bar hears of every HP change of a boss; a run whose panel is held (pp 9 and up)
// keeps what it shows.
TEST_F(Fight, AHitOnABossReportsItsBarUnlessThePanelIsHeld) {
    enemy& e = armed(1);
    e.boss = 8;
    e.hp = 400;
    e.cc = 0x0000FF;
    e.wudi = e.boss_wudi = 0;   // past the guarded steps of its arrival
    game::system& s = *run();
    s.pp = 0;
    s.atime5 = 0;
    o_bu* b = fire_bu(nullptr, e.x, e.y - 20);
    b->atk = 25;
    b->pp = 1;
    check_col(*b);
    EXPECT_EQ(s.bosshp, e.hp);
    EXPECT_LT(s.bosshp, 400);
    EXPECT_EQ(s.pp, 1);
    EXPECT_EQ(s.atime5, 2);
    EXPECT_EQ(s.hpcc, 0x0000FF);
    EXPECT_EQ(s.boss_ac_cc, eng::merge_colour(0x0000FF, eng::c_white, 0.3));

    s.pp = 9;
    boss_event(10, 0x00FF00);
    EXPECT_EQ(s.pp, 9);
    EXPECT_NE(s.bosshp, 10);

    // A bar that falls to zero is shown, but does not blink as a hit.
    s.pp = 0;
    s.atime5 = 0;
    boss_event(0, 0x00FF00);
    EXPECT_EQ(s.bosshp, 0);
    EXPECT_EQ(s.atime5, 0);
}

}  // namespace
