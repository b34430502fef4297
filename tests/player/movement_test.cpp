// The entrance walk, the aim sweep, the walk to the next stair and gravity.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <set>

#include "bosses/floors.h"
#include "duel_fixture.h"
#include "engine/world/motion.h"
#include "objects/ef_circle.h"
#include "objects/system.h"

using namespace game;
using game::testing::Duel;

namespace {

using eng::kPi;

double direction_to(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
    return d < 0 ? d + 360 : d;
}

}  // namespace

TEST_F(Duel, TheHeroWalksInToItsSpotIn34Steps) {
    player& p = hero();
    foe();
    g().step(33);
    EXPECT_DOUBLE_EQ(p.x, 145);
    EXPECT_EQ(p.pp, 0);
    EXPECT_GE(p.y, 970);   // hopping, never below the ground line
    EXPECT_LE(p.y, 1000);
    g().step(1);
    EXPECT_DOUBLE_EQ(p.x, 150);
    EXPECT_DOUBLE_EQ(p.y, 1000);
    EXPECT_EQ(p.pp, 1);
    g().step(30);
    EXPECT_DOUBLE_EQ(p.x, 150);
}

TEST_F(Duel, TapsDuringTheWalkInFireNothing) {
    player& p = hero();
    foe();
    g().step(5);
    g().tap(200, 900);
    EXPECT_EQ(global.g_turn, 0);
    EXPECT_EQ(p.nofire, 0);   // the reload stage does not run during the walk either
}

struct SweepCase {
    const char* name;
    bool facing_left;
    double game_speed;
    double low, high;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class Sweep : public Duel, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweep, SwingsBetweenLevelAnd45DegreesUpOnceEvery157StepsWhateverTheFightClock) {
    const SweepCase c = GetParam();
    player& p = duel();
    if (c.facing_left) {
        p.mode = 2;
        p.img_dir = -1;
        p._angle = 135;
    }
    global.GAME_SPEED = c.game_speed;
    const double a0 = p.atime;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 157; ++i) {
        g().step();
        lo = std::min(lo, p.shotangle);
        hi = std::max(hi, p.shotangle);
    }
    // Samples 0.02 apart meet the pointed turn at the top within 0.01 of phase.
    EXPECT_NEAR(lo, c.low, 0.5);
    EXPECT_NEAR(hi, c.high, 0.5);
    EXPECT_GE(lo, c.low - 1e-9);
    EXPECT_LE(hi, c.high + 1e-9);
    // Gun 1 advances the phase by 0.02 a step: a full swing is pi / 0.02 steps.
    EXPECT_NEAR(p.atime - a0, 157 * 0.02, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Facings, Sweep,
                         ::testing::Values(SweepCase{"right", false, 1, 0, 45},
                                           SweepCase{"left", true, 1, 135, 180},
                                           SweepCase{"right_in_bullet_time", false, 0.3, 0, 45}),
                         [](const auto& i) { return std::string(i.param.name); });

struct SightCase {
    double sight;
    double phase_step;
    double locked;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << "sight " << c.sight; }

class HeadLine : public Duel, public ::testing::WithParamInterface<SightCase> {};

TEST_P(HeadLine, OnlyALongSightSlowsTheSweepOnTheHeadLine) {
    const SightCase c = GetParam();
    player& p = duel();
    enemy& e = *g().first<enemy>();
    p.r_gunlen = c.sight;
    // Put the phase where the sweep points at the opponent's head line.
    double head = direction_to(p.x, p.y + p.digy, e.x, e.y - e.body - 20);
    p.atime = std::acos((45 - head) / 45);
    const double before = p.atime;
    g().step();
    EXPECT_NEAR(p.atime - before, c.phase_step, 1e-9);
    EXPECT_EQ(p.r_lock_head, c.locked);
}

INSTANTIATE_TEST_SUITE_P(Sights, HeadLine,
                         ::testing::Values(SightCase{310, 0.02, 0}, SightCase{400, 0.005, 1}));

struct StairCase {
    double height;        // of the stair just beaten, in 20-pixel units
    int scroll_steps;
};

void PrintTo(const StairCase& c, std::ostream* os) { *os << "height " << c.height; }

class StairWalk : public Duel, public ::testing::WithParamInterface<StairCase> {};

TEST_P(StairWalk, AKillWalksTheHeroToTheFarSpotWhileTheStairsScrollOneStairDown) {
    const StairCase c = GetParam();
    player& p = duel();
    game::system& run = *g().world().create<game::system>(0, 0);
    eng::GArray heights;
    heights.set(0, c.height);
    heights.set(1, 7);
    run.set_field("gfl", heights);
    g().world().destroy_all<enemy>();
    const double gy0 = global.gy;
    change_enemy(p);
    EXPECT_EQ(p.pp, 2);
    EXPECT_EQ(p.mode, 2);
    g().step(c.scroll_steps - 1);
    EXPECT_LT(global.gy, gy0 + 20 * c.height);
    g().step(1);
    EXPECT_DOUBLE_EQ(global.gy, gy0 + 20 * c.height);
    // The walk itself takes 42 steps, so the scroll always ends first.
    g().step(41 - c.scroll_steps);
    EXPECT_EQ(p.pp, 2);
    EXPECT_FALSE(g().exists<enemy>());
    g().step(1);
    EXPECT_EQ(p.pp, 1);
    EXPECT_DOUBLE_EQ(p.x, 570);
    EXPECT_DOUBLE_EQ(p.y, 1000);
    EXPECT_EQ(p.now, 1);
    EXPECT_EQ(p.img_dir, -1);
    EXPECT_EQ(p._angle, 135);
    EXPECT_LT(p.image_xscale, 0);
    EXPECT_DOUBLE_EQ(global.gy, gy0 + 20 * c.height);
    // The next opponent's post is the far spot, one stair (of the new floor) higher; it walks
    // in from off the screen to get there.
    enemy* next = g().first<enemy>();
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->nx, 150);
    EXPECT_DOUBLE_EQ(next->y, 1000 - 20 * 7);
    // Facing left the sweep now runs over the left quarter.
    g().step(80);
    EXPECT_GE(p.shotangle, 135 - 1e-9);
    EXPECT_LE(p.shotangle, 180 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Heights, StairWalk,
                         ::testing::Values(StairCase{4, 16}, StairCase{10, 40}));

TEST_F(Duel, DuringTheWalkTheGunTurnsTowardTheWayAtFiveDegreesAStep) {
    player& p = duel();
    g().step(40);
    const double start = p.shotangle;
    ASSERT_GT(start, 10);
    g().world().destroy_all<enemy>();
    change_enemy(p);   // walking right
    g().step(1);
    EXPECT_NEAR(p.shotangle, start - 5, 1e-9);
    g().step(20);
    EXPECT_DOUBLE_EQ(p.shotangle, 0);
}

TEST_F(Duel, AKillInTheAirWaitsForTheLanding) {
    player& p = duel();
    p.jump = 1;
    p.y = 900;
    p.rvsp = -4;
    g().world().destroy_all<enemy>();
    change_enemy(p);
    g().step(3);
    EXPECT_DOUBLE_EQ(p.x, 150);
    EXPECT_TRUE(g().step_until([&] { return p.jump == 0; }, 120));
    EXPECT_DOUBLE_EQ(p.y, 1000);
    g().step(2);
    EXPECT_GT(p.x, 150);
}

TEST_F(Duel, GravityPullsTheHeroBackToTheGroundLine) {
    player& p = duel();
    p.jump = 1;
    p.rvsp = -20;
    double top = 1000;
    for (int i = 0; i < 60; ++i) {
        g().step();
        top = std::min(top, p.y);
    }
    // 20 + 19 + ... + 1 pixels up at one pixel per step per step.
    EXPECT_NEAR(top, 1000 - 210, 1);
    EXPECT_DOUBLE_EQ(p.y, 1000);
    EXPECT_EQ(p.jump, 0);
    EXPECT_EQ(p.rvsp, 0);
}

// In flight (outfit set 16) a tap lifts the hero, and while it rises a small ring puffs from
// its feet every second step.
TEST_F(Duel, ARisingFlightLeavesASmallRingAtTheFeetEverySecondStep) {
    setting("control_mode", 1);
    player& p = duel();
    g().first<enemy>()->set_field("guntimesp", 0);
    p.head_id = p.body_id = 16;
    g().step(2);
    ASSERT_EQ(p.fly, 1);
    g().tap(500, 900);   // the right half: up
    ASSERT_EQ(p.flyp, 1);
    std::set<double> seen;
    g().world().with<ef_circle>([&](ef_circle& c) { seen.insert(c.id()); });
    int rings = 0;
    for (int k = 0; k < 20; ++k) {
        g().step();
        ASSERT_EQ(p.flyp, 1);
        g().world().with<ef_circle>([&](ef_circle& c) {
            if (!seen.insert(c.id()).second || c.type != 0 || std::fabs(c.size - 0.3) > 1e-9) return;
            ++rings;
            EXPECT_NEAR(c.xstart, p.x, 1e-9);
            EXPECT_NEAR(c.ystart, p.y, 15) << "at the feet";
        });
    }
    EXPECT_EQ(rings, 10);
}
