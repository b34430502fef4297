// Lord 70, the tutorial lord, on the shared skill machine in a real run: its set-up, the
// aimed pair, the fan and the endless homing barrage, its walk back, its lessons at steps
// 19 and 20, and the flight of its three bullet kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_patterns.h"
#include "effects/fx_util.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class Lord70 : public RunTest {
protected:
    // The lord made on the arena stair of a running duel, as the hero's climb makes it.
    enemy& made(double d = 1) {
        // The duel brings its own enemy and perhaps bullets, so both are cleared before the lord
        // is made and the counts below see only its own.
        start_duel(0);
        set_v2s(9, d);
        set_v2s(2, 100000);   // its fire must not end the run under test
        run()->gphpmax = 100000;
        g().world().destroy_all<enemy>();
        g().world().destroy_all<ob_bu2>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 70);
        return *e;
    }
    // For tests that need the lord past its entrance; those that must watch it from its first step
    // use made.
    enemy& fighting(double d = 1) {
        enemy& e = made(d);
        EXPECT_TRUE(g().step_until([&] { return e.pp == 1; }, 200));
        return e;
    }
    // Runs one slot on the machine alone, the world held still, until the slot ends or
    // `limit` steps have passed; returns the whole clock values at which it fired.
    std::vector<double> cast(enemy& e, int slot, double speed, int limit = 20000) {
        std::vector<double> shots;
        e.boss_pp = slot;
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        for (int k = 0; k < limit && e.boss_pp == slot; ++k) {
            // The speed is renewed on every step and put back to 1 at the end, so callers may go
            // on stepping the machine by hand.
            global.GAME_SPEED = speed;
            const long long before = fire_e_calls();
            // Taken before the step, so a shot is logged under the clock value the step began
            // with. Firing is seen as a rise in the call counter, and several calls within one
            // step give a single entry.
            const double t = e.boss_skill_time.num(slot);
            big_boss_skill(e);
            if (fire_e_calls() > before) shots.push_back(std::floor(t));
        }
        global.GAME_SPEED = 1;
        return shots;
    }
    std::vector<ob_bu2*> bullets(double type) {
        std::vector<ob_bu2*> out;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.type == type) out.push_back(&b);
        });
        return out;
    }
    int masked_panels(double mode) {
        int n = 0;
        eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) { n += p.type == 1 && p.mode == mode ? 1 : 0; });
        return n;
    }
};

// The tutorial step is set before the lord is made because the set-up reads it: at step 17 its hp
// is 500, outside the tutorial it is not.
TEST_F(Lord70, ItStartsWithTenMpThreeSlotsASlowReloadAndTheMaskedFiguresWords) {
    struct Case {
        double step;
        bool tutorial_hp;
    } cases[] = {{-1, false}, {17, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        start_duel(0);
        global.g_guide = c.step;
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 70);
        EXPECT_DOUBLE_EQ(e->gunnum, 10);
        EXPECT_DOUBLE_EQ(e->gunnum_max, 10);
        for (int k = 1; k <= 3; ++k) {
            // Slots count from 1, so entry 0 is only padding. Slot 1 is ready after 10 while the
            // other two wait at 10000, so the aimed pair comes first.
            const double cost[] = {0, 5, 5, 30}, delay[] = {0, 10, 10000, 10000};
            EXPECT_DOUBLE_EQ(e->boss_mp_v.num(k), cost[k]) << k;
            EXPECT_DOUBLE_EQ(e->boss_skill_time.num(k), delay[k]) << k;
        }
        EXPECT_DOUBLE_EQ(e->guntimesp, 0.1);
        EXPECT_EQ(e->gunid, 1);
        EXPECT_DOUBLE_EQ(e->local_y, 809 + 22);
        EXPECT_EQ(e->hp == 500, c.tutorial_hp);
        EXPECT_EQ(masked_panels(2), 1);   // its opening lines
        global.g_guide = -1;
    }
}

// The hero stands once to the left and once to the right of the lord. The second orb lines up at
// the lord's own x and then flies toward the hero's side, so its direction flips between 180 and
// 0.
TEST_F(Lord70, TheAimedPairWaitsOutItsWindUpThenSendsTwoOrbsOnceAndRests) {
    struct Case {
        double hero_x, lord_x;
        double second_tx, second_dir;
    } cases[] = {{150, 570, 570, 180}, {600, 150, 150, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_x);
        TearDown();
        SetUp();
        enemy& e = fighting();
        player* h = hero();
        h->x = c.hero_x;
        e.x = c.lord_x;
        e.gunnum = 10;
        std::vector<double> pair_at;
        e.boss_pp = 1;
        e.boss_skill_time.set(1, 0);
        e.boss_skill_v.set(1, 0);
        for (int k = 0; k < 1000 && e.boss_pp == 1; ++k) {
            const double t = e.boss_skill_time.num(1);
            const std::size_t before = bullets(200).size();
            big_boss_skill(e);
            // Both orbs must appear in the same step: two bullets exist at the end, but the count
            // may have changed only once.
            if (bullets(200).size() != before) pair_at.push_back(t);
            if (t > -99) {
                // During the wind-up crazy_time climbs as the clock falls: with the clock at -50
                // it should be about 49.
                EXPECT_NEAR(e.crazy_time, -e.boss_skill_time.num(1) - 1, 1.0001);
            }
        }
        ASSERT_EQ(pair_at.size(), 1u);
        EXPECT_LE(pair_at[0], -99);
        EXPECT_GT(pair_at[0], -101);
        const std::vector<ob_bu2*> pair = bullets(200);
        ASSERT_EQ(pair.size(), 2u);
        // The first orb is armed to wait 500 above the hero and drop straight down. The world has
        // not been stepped, so the values are still those given at the shot.
        const ob_bu2& drop = *pair[0];
        EXPECT_DOUBLE_EQ(drop.tx, h->x);
        EXPECT_DOUBLE_EQ(drop.ty, h->y - 500);
        EXPECT_DOUBLE_EQ(drop.atime2, 60);
        EXPECT_DOUBLE_EQ(drop.direction, 270);
        EXPECT_DOUBLE_EQ(drop.rsp, 15);
        const ob_bu2& sweep = *pair[1];
        EXPECT_DOUBLE_EQ(sweep.tx, c.second_tx);
        EXPECT_DOUBLE_EQ(sweep.ty, h->y - 50);
        EXPECT_DOUBLE_EQ(sweep.atime2, 80);
        EXPECT_DOUBLE_EQ(sweep.direction, c.second_dir);
        // The cast costs 5 and each orb one more; then the slot rests 250 steps.
        EXPECT_DOUBLE_EQ(e.gunnum, 3);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(1), 250);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
    }
}

// The pool of 10 pays 5 for the cast and 2 for its orbs, and three ordinary shots use up the
// remaining 3. The lord is watched from its making, so nothing fired early is missed.
TEST_F(Lord70, OneCastAndThreeStandardShotsEmptyThePoolAndTheLordTiresWithoutFiringOn) {
    enemy& e = made();
    std::set<double> orbs, plain;
    auto collect = [&] {
        // Bullets live for many steps, so they are collected by id in sets and each one counts
        // once.
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.type == 200) orbs.insert(b.id());
            if (b.type == 0) plain.insert(b.id());
        });
    };
    for (int k = 0; k < 4000 && e.boss_pp != 99; ++k) {
        g().step();
        collect();
    }
    ASSERT_EQ(e.boss_pp, 99);
    EXPECT_EQ(orbs.size(), 2u);
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_LE(e.gunnum, 0);
    const long long calls = fire_e_calls();
    g().step(200);   // the pool refills slowly; nothing is fired meanwhile
    EXPECT_EQ(e.boss_pp, 99);
    EXPECT_EQ(fire_e_calls(), calls);
}

// At speed 0.1 about ten steps share one whole clock value, so a beat tested on the whole value
// alone would fire again and again; no value may appear twice. The huge pool keeps the lord from
// tiring, and the limit of 4000 steps stops slot 3, which has no end.
TEST_F(Lord70, InSlowMotionTheBarragesFireAtMostOncePerWholeClockValue) {
    for (int slot : {2, 3}) {
        SCOPED_TRACE(slot);
        TearDown();
        SetUp();
        enemy& e = fighting();
        e.gunnum = e.gunnum_max = 100000;
        const std::vector<double> shots = cast(e, slot, 0.1, 4000);
        ASSERT_FALSE(shots.empty());
        const std::set<double> distinct(shots.begin(), shots.end());
        EXPECT_EQ(distinct.size(), shots.size());
        for (double f : shots) EXPECT_LE(f, -99);
    }
}

// Beats fall on multiples of 4 from -100 to -148, which is 48 / 4 + 1 = 13 volleys, and five
// bullets each make 65. Nothing is cleared or flown during the cast, so all of them can be counted
// afterwards.
TEST_F(Lord70, TheFanFiresThirteenVolleysOfFiveBeforeItsClockPassesMinusOneFifty) {
    enemy& e = fighting();
    e.gunnum = e.gunnum_max = 100;
    const std::vector<double> shots = cast(e, 2, 1);
    EXPECT_EQ(shots.size(), 13u);
    for (double f : shots) {
        EXPECT_EQ(std::fmod(f, 4), 0) << f;
        EXPECT_GT(f, -150);
    }
    EXPECT_EQ(bullets(201).size(), 65u);
    EXPECT_EQ(e.boss_pp, 0);
    EXPECT_DOUBLE_EQ(e.boss_skill_time.num(2), 99999);
}

// With the hero down, 300 steps are plenty to pass the wind-up, so an empty list means the fire is
// held back and not just late. Once the hero lives again the same cast goes on firing without a
// restart.
TEST_F(Lord70, TheHomingBarrageFiresOnlyWhileTheHeroLivesButWindsUpRegardless) {
    enemy& e = fighting();
    e.gunnum = e.gunnum_max = 100;
    player* h = hero();
    h->die = 1;
    std::vector<double> shots = cast(e, 3, 1, 300);
    EXPECT_TRUE(shots.empty());
    EXPECT_GE(e.crazy_time, 98);   // the wind-up ran to its end
    EXPECT_EQ(e.boss_pp, 3);       // and the slot never ends
    h->die = 0;
    const double t = e.boss_skill_time.num(3);
    for (int k = 0; k < 100; ++k) big_boss_skill(e);
    EXPECT_GE(bullets(202).size(), 15u);
    EXPECT_LT(e.boss_skill_time.num(3), t - 100);
}

// State 0 is the walk back. From the middle, x 360, the lord goes to 550 when the hero is at 150
// and to 170 when the hero is at 600. On arrival the pool decides: 3 left makes it ready (-1), 0
// makes it tired (99).
TEST_F(Lord70, AfterASkillItGlidesToThePostAcrossFromTheHeroThenReadiesOrTires) {
    struct Case {
        double hero_x, post, mp, next;
    } cases[] = {{150, 550, 3, -1}, {600, 170, 3, -1}, {150, 550, 0, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_x);
        TearDown();
        SetUp();
        enemy& e = fighting();
        hero()->x = c.hero_x;
        e.x = 360;
        e.gunnum = c.mp;
        e.guntime = 0;
        e.boss_pp = 0;
        int steps = 0;
        for (; steps < 500 && e.boss_pp == 0; ++steps) big_boss_skill(e);
        EXPECT_GT(steps, 5);   // a glide, not a jump
        EXPECT_EQ(e.boss_pp, c.next);
        EXPECT_DOUBLE_EQ(e.x, c.post);
        EXPECT_NEAR(e.y, e.local_y, 12);
        EXPECT_EQ(e.guntime, 10);   // the standard shot follows at once
    }
}

// Entering state 99 with value 1 of boss_skill_v at zero makes this the first tired step, the one
// that sets up the refill and may open the lesson. The lesson freezes the game and clears the
// hero's supertime, which starts at 50 so that the change shows.
TEST_F(Lord70, RunningDryOpensTheWeakLessonOnlyAtStepNineteen) {
    for (double step : {19.0, 18.0}) {
        SCOPED_TRACE(step);
        TearDown();
        SetUp();
        enemy& e = fighting();
        global.g_guide = step;
        hero()->supertime = 50;
        e.gunnum = 0;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 0);
        big_boss_skill(e);
        const bool lesson = step == 19;
        EXPECT_EQ(guide_now(), lesson ? 1 : 0);
        EXPECT_EQ(hero()->supertime, lesson ? 0 : 50);
        EXPECT_EQ(global.GAME_SPEED, lesson ? 0 : 1);
        EXPECT_EQ(e.boss_pp, 99);
        EXPECT_EQ(e.boss_skill_v.num(1), 1);   // the refill is set up either way
        global.g_guide = -1;
        // The lesson leaves the speed at 0, which would hold still whatever runs next.
        global.GAME_SPEED = 1;
    }
}

// The loss goes through a real step with hp at 0. The pool grows from 10 to 100 and is filled on
// any tutorial step; only step 20 adds the panel and pulls slot 2 forward.
TEST_F(Lord70, LosingItsLifeRaisesItsPoolToAHundredAndAtStepTwentyArmsTheFan) {
    for (double step : {20.0, 5.0}) {
        SCOPED_TRACE(step);
        TearDown();
        SetUp();
        enemy& e = fighting();
        global.g_guide = step;
        ASSERT_GE(e.big_boss_life, 1);
        e.hp = 0;
        g().step();
        EXPECT_EQ(e.big_boss_life, 0);
        EXPECT_DOUBLE_EQ(e.gunnum_max, 100);
        EXPECT_DOUBLE_EQ(e.gunnum, 100);
        EXPECT_DOUBLE_EQ(e.guntimesp, 0.1);
        const bool lesson = step == 20;
        EXPECT_EQ(masked_panels(3), lesson ? 1 : 0);   // "it gets serious"
        EXPECT_EQ(global.g_guide2, lesson ? 1 : 0);
        if (lesson) {
            // At most 1, not exactly 1, since the clock may already have been counted down.
            EXPECT_LE(e.boss_skill_time.num(2), 1);
        } else {
            EXPECT_GT(e.boss_skill_time.num(2), 9000);
        }
        global.g_guide = -1;
    }
}

// ---- the patterns and their bullets --------------------------------------------------------

TEST_F(Lord70, EachTutorialShotCostsOneMpAndTheLastOneLeavesThePoolBelowZero) {
    // Starting from 2, the first shot leaves 1. The second would leave 0 but puts the pool at -1,
    // so an emptied pool is below zero for all three patterns.
    enemy& e = fighting();
    for (double pattern : {200.0, 201.0, 202.0}) {
        SCOPED_TRACE(pattern);
        e.gunnum = 2;
        fire_e(e, pattern);
        EXPECT_DOUBLE_EQ(e.gunnum, 1);
        fire_e(e, pattern);
        EXPECT_DOUBLE_EQ(e.gunnum, -1);
        EXPECT_EQ(e.gunid, 1);
    }
}

TEST_F(Lord70, TheFanSpreadsFiveShotsWithinThirtyDegreesOfTheAim) {
    enemy& e = fighting();
    e.gunnum = 100;
    fire_e(e, 201);
    // The aim is read back after the shot, so the fan is compared with the angle the lord really
    // used.
    const double aim = e.get_field("angle").num();
    const std::vector<ob_bu2*> fan = bullets(201);
    ASSERT_EQ(fan.size(), 5u);
    std::set<double> dirs;
    for (const ob_bu2* b : fan) {
        EXPECT_LE(std::fabs(fx::angle_difference(b->direction, aim)), 30);
        dirs.insert(b->direction);
    }
    // The directions are not required to be five different ones, only not all the same.
    EXPECT_GT(dirs.size(), 1u);
}

// The glide closes a tenth of the remaining distance per step, so 0.9 to the power 30, about 4
// percent, is left after 30 steps and about 0.2 percent after 59. The speed of 15 is armed from
// the start but must not move the orb before the 60 steps are over.
TEST_F(Lord70, TheOrbGlidesToItsTargetAndOnlyThenFliesOnAtItsArmedSpeed) {
    enemy& e = fighting();
    e.gunnum = 100;
    ob_bu2* b = dynamic_cast<ob_bu2*>(fire_e(e, 200));
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->image_xscale, 1);
    b->tx = 200;
    b->ty = 300;
    b->atime2 = 60;
    b->direction = 270;
    b->rsp = 15;
    const double d0 = std::hypot(b->x - 200, b->y - 300);
    g().step(30);
    EXPECT_NEAR(std::hypot(b->x - 200, b->y - 300), d0 * std::pow(0.9, 30), d0 * 0.02);
    g().step(29);
    EXPECT_LT(std::hypot(b->x - 200, b->y - 300), 3);
    g().step(2);   // the glide is over
    const double y0 = b->y;
    g().step();
    // Direction 270 is down the screen, so only y grows, by 15 * 0.8 = 12 in one step.
    EXPECT_NEAR(b->y - y0, 15 * 0.8, 1e-6);   // straight down at the armed speed
    EXPECT_NEAR(b->x, 200, 2);   // where the glide left it
}

// The orb is moved to a fixed place and turned 150 degrees off the hero, leaving ample room for
// the error to shrink in five steps while the orb grows.
TEST_F(Lord70, TheHomingOrbTurnsTowardTheHeroAndAtFullSizeStillTurningItLunges) {
    enemy& e = fighting();
    e.gunnum = 100;
    player* h = hero();
    ob_bu2* b = dynamic_cast<ob_bu2*>(fire_e(e, 202));
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->rsp, 5);
    b->x = 360;
    b->y = 300;
    // Worked out anew at each call, because both the orb and the hero may have moved since the
    // last one.
    auto error = [&] {
        return std::fabs(fx::angle_difference(b->direction, fx::point_direction(b->x, b->y, h->x, h->y + h->digy - 10)));
    };
    b->direction = eng::wrap_degrees(fx::point_direction(b->x, b->y, h->x, h->y + h->digy - 10) + 150);
    const double e0 = error(), s0 = b->image_xscale;
    g().step(5);
    EXPECT_LT(error(), e0);
    EXPECT_GT(b->image_xscale, s0);
    // Grown to full size while still off its line: a lunge.
    b->direction = eng::wrap_degrees(b->direction + 90);
    b->image_xscale = b->image_yscale = 1;
    g().step();
    EXPECT_DOUBLE_EQ(b->rsp, 25);
}

}  // namespace
}  // namespace game::testing
