// Lord 58's leap volley and the weak points lords expose, on a lord in place in a real run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "guns/enemy_fire.h"
#include "objects/o_bu.h"
#include "tests/bosses/lord_fixture.h"

namespace game::testing {
namespace {

class Lord58 : public LordTest {
protected:
    enemy& lord(double d = 1) { return fighting_lord(58, {.d = d}, 200); }
    // Runs the machine alone at a game speed until the leap has ended; returns the clock
    // values at which it fired.
    std::vector<double> leap(enemy& e, double speed) {
        std::vector<double> shots;
        e.boss_pp = 1;
        e.boss_skill_time.set(1, 0);
        e.boss_skill_v.set(1, 0);
        for (int k = 0; k < 5000 && e.boss_pp == 1; ++k) {
            global.GAME_SPEED = speed;
            const long long before = fire_e_calls();
            const double t = e.boss_skill_time.num(1);
            big_boss_skill(e);
            if (fire_e_calls() > before) shots.push_back(std::floor(t));
            EXPECT_LE(e.x, 570 + 1e-6);
            EXPECT_GE(e.x, 150 - 1e-6);
            EXPECT_LE(e.y, e.local_y + 1e-6);
        }
        return shots;
    }
};

TEST_F(Lord58, ItLeapsAfterTwoHundredStepsToTheOtherPostFiringEveryElevenLessDifficulty) {
    struct Case {
        double d, every;
    } cases[] = {{1, 10}, {3, 8}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TearDown();
        SetUp();
        enemy& e = lord(c.d);
        e.gunnum = e.gunnum_max = 1000;   // the shots must not empty the gun mid-leap
        e.x = 570;
        const std::vector<double> shots = leap(e, 1);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(1), 300);   // the cooldown
        EXPECT_DOUBLE_EQ(e.x, 150);
        EXPECT_DOUBLE_EQ(e.y, e.local_y);
        ASSERT_FALSE(shots.empty());
        for (std::size_t k = 1; k < shots.size(); ++k) EXPECT_EQ(shots[k - 1] - shots[k], c.every);
        for (double f : shots) {
            EXPECT_LE(f, -100);
            EXPECT_GT(f, -160);
        }
        // The leap costs its slot and shows one weak point above the body.
        EXPECT_EQ(g().count<o_weak>(), 1);
        o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, 20);
        EXPECT_EQ(w->hp, 10);
        EXPECT_EQ(w->fix_y, -100);
    }
}

TEST_F(Lord58, InSlowMotionTheVolleyFiresAtMostOncePerWholeClockValue) {
    enemy& e = lord(5);
    e.gunnum = e.gunnum_max = 1000;
    const std::vector<double> shots = leap(e, 0.1);
    const std::set<double> distinct(shots.begin(), shots.end());
    EXPECT_EQ(distinct.size(), shots.size());
    EXPECT_FALSE(shots.empty());
}

TEST_F(Lord58, TheReadyLordStartsItsLeapAfterTwoHundredStepsAndSpendsTwenty) {
    enemy& e = lord(1);
    ASSERT_DOUBLE_EQ(e.gunnum_max, 40);
    int steps = 0;
    while (e.boss_pp != 1 && steps < 400) {
        g().step();
        ++steps;
    }
    EXPECT_NEAR(steps, 200, 3);
    const double before = e.gunnum;
    g().step();
    EXPECT_LE(e.gunnum, before - 20);
}

TEST_F(Lord58, AtDifficultyOneTwoLeapsEmptyThePoolAndTheLordTires) {
    enemy& e = lord(1);
    e.boss_pp = -1;
    int leaps = 0;
    bool tired = false;
    double last = 0;
    for (int k = 0; k < 4000 && !tired; ++k) {
        if (e.boss_pp == 1 && last != 1) ++leaps;
        last = e.boss_pp;
        tired = e.boss_pp == 99;
        g().step();
    }
    EXPECT_TRUE(tired);
    EXPECT_LE(leaps, 2);
}

class WeakPoint : public Lord58 {
protected:
    o_weak& point(enemy& e, double valid) {
        o_weak* w = c_weak(e.x, e.y, e.depth - 1, 20, 500, e.id(), 10, 20, 0, -100, 0.23);
        w->vaild = valid;
        return *w;
    }
    o_bu& shot_at(const o_weak& w, double atk) {
        o_bu* b = eng::instance_create<o_bu>(w.x, w.y);
        b->myid = hero()->id();
        b->pp = 1;
        b->atk = atk;
        return *b;
    }
};

TEST_F(WeakPoint, ABreakTakesItsMpAndTwiceThatShareOfTheLordsHp) {
    enemy& e = lord(1);
    o_weak& w = point(e, 1);
    ASSERT_TRUE(g().step_until([&] { return w.pp == 1; }, 200));
    const double hp = e.hp, mp = e.gunnum;
    o_bu& b = shot_at(w, 50);
    EXPECT_TRUE(weak_points_hit(b));
    EXPECT_EQ(w.pp, 9);
    EXPECT_DOUBLE_EQ(e.gunnum, std::max(0.0, mp - 20));
    EXPECT_DOUBLE_EQ(e.hp, hp - std::floor(e.hpmax * 20 / 50));
}

TEST_F(WeakPoint, OnlyAnActivePointInSlowMotionOrMarkedValidIsHit) {
    enemy& e = lord(1);
    o_weak& w = point(e, 0);
    // Still appearing: the hit goes through.
    EXPECT_FALSE(weak_points_hit(shot_at(w, 50)));
    ASSERT_TRUE(g().step_until([&] { return w.pp == 1; }, 200));
    global.GAME_SPEED = 1;
    EXPECT_FALSE(w.hittable());
    EXPECT_FALSE(weak_points_hit(shot_at(w, 50)));
    global.GAME_SPEED = 0.3;
    o_bu& b = shot_at(w, 3);
    EXPECT_TRUE(weak_points_hit(b));
    EXPECT_DOUBLE_EQ(w.hp, 7);
    EXPECT_EQ(w.pp, 1);
    // A companion's bullet passes through.
    o_bu& other = shot_at(w, 50);
    other.myid = -1;
    EXPECT_FALSE(weak_points_hit(other));
}

TEST_F(WeakPoint, ItRidesOnItsLordAndGoesWithIt) {
    enemy& e = lord(1);
    o_weak& w = point(e, 1);
    e.x = 300;
    g().step();
    EXPECT_DOUBLE_EQ(w.x, e.x);
    EXPECT_DOUBLE_EQ(w.y, e.y - 100);
    eng::instance_destroy(e);
    g().step();
    EXPECT_FALSE(g().exists<o_weak>());
}

}  // namespace
}  // namespace game::testing
