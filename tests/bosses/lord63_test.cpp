// The snow maiden (lord 63), slot by slot on a lord in place in a real run, and her hazards:
// the great snowflake, the ice spray, the snow dance and its rolling snow balls, the ice guard,
// the blizzard, her post, her rest and her lost lives; the ice core and shards of her entrance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_hazards_frost.h"
#include "bosses/o_weak.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

struct Shot {
    double type, clock, direction;
};

// The ball pointers belong to the current run, so read them before the next call of lord(). An
// entry of ball_clock goes with the ball at the same index.
struct CastLog {
    std::vector<Shot> shots;
    std::vector<ef_circle*> balls;   // snow balls in laying order
    std::vector<double> ball_clock;
    int steps = 0;
    double mp_spent = 0;
};

class SnowMaiden : public RunTest {
protected:
    // Starts a new run and plays it until she is ready to fight, then removes what her entrance
    // left behind. Tests that count orbs, balls or weak points depend on that empty stage.
    enemy& lord(double d) {
        TearDown();
        SetUp();
        enemy* e = stage_lord(63, d);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 800));
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        g().world().destroy_all<ef_circle>();
        return *e;
    }
    CastLog cast(enemy& e, int slot) {
        CastLog log;
        e.boss_pp = slot;
        // A clock of 0 with boss_pp on the slot is the state from which a skill begins. The first
        // step loads the skill's own starting value, 1480 for the dance at d 2, and the clock
        // counts down from there.
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        e.gunnum = e.gunnum_max;
        const double mp = e.gunnum;
        std::set<double> known;
        for (; log.steps < 20000 && e.boss_pp == slot; ++log.steps) {
            // Read before the step, so an event is logged under the value the clock had going in.
            // On the first step of a cast that is still 0.
            const double t = e.boss_skill_time.num(slot);
            big_boss_skill(e);
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (known.insert(b.id()).second) log.shots.push_back({b.type, std::floor(t), b.direction});
            });
            eng::with<ef_circle>([&](ef_circle& c) {
                // Only type 14 is logged, in the order the balls are laid. The world isn't stepped
                // during a cast, so the balls keep their starting ptime and size for the checks.
                if (c.type == 14 && known.insert(c.id()).second) {
                    log.balls.push_back(&c);
                    log.ball_clock.push_back(std::floor(t));
                }
            });
        }
        log.mp_spent = mp - e.gunnum;
        return log;
    }
};

// ---- the slots ------------------------------------------------------------------------------

TEST_F(SnowMaiden, TheGreatSnowflakeFliesToTheCentreAndThrowsOneFlakeOnceItsChargeIsFull) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        enemy& e = lord(d);
        // She starts right of the middle, which the skill must remember in value 0 as a 1. The
        // walk after the skill reads that value to choose the opposite post.
        e.x = 570;
        e.y = e.local_y;
        const CastLog log = cast(e, 1);
        ASSERT_EQ(log.shots.size(), 1u);
        EXPECT_EQ(log.shots[0].type, 76);
        // The clock counts down, so this band from 122 to just above 119 is the moment when the
        // charge has filled. A flake thrown before it would show a higher clock.
        EXPECT_GT(log.shots[0].clock, 119);
        EXPECT_LE(log.shots[0].clock, 122);
        EXPECT_NEAR(e.x, 360, 1);
        EXPECT_NEAR(e.y, 500, 1);
        // Six skipped values shorten 300 clock values to about 294 steps.
        EXPECT_NEAR(log.steps, 300 - 6, 4);   // the clock skips once per charge beat
        EXPECT_EQ(e.boss_skill_time.num(1), 400);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_v.num(0), 1);   // she started right of the middle
        EXPECT_EQ(log.mp_spent, 20);
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->ltime, 400);
        EXPECT_EQ(w->stime, 100);
        EXPECT_EQ(w->fix_y, -100);
        EXPECT_EQ(w->size, 0.2);
        EXPECT_EQ(w->mp_re, 20);
    }
}

TEST_F(SnowMaiden, TheIceSprayFiresSidewaysForLongerAtHigherDifficulty) {
    struct Case {
        double d, x;
        // The bounds are 50 degrees to either side of the way she faces: around 180 when she
        // stands on the right at 570, around 0 when she stands on the left at 150.
        double lo, hi;   // directions of the shards
    } cases[] = {{1, 570, 130, 230}, {5, 570, 130, 230}, {3, 150, -50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " x " << c.x);
        enemy& e = lord(c.d);
        e.x = c.x;
        const CastLog log = cast(e, 2);
        ASSERT_FALSE(log.shots.empty());
        // The spray begins earlier at higher difficulty and stops at the same clock: 190 at d 1,
        // 250 at d 3 and 310 at d 5, each running down to 60.
        const double last = 160 + 30 * c.d;
        for (const Shot& s : log.shots) {
            EXPECT_EQ(s.type, 6);
            EXPECT_GT(s.clock, 59);
            EXPECT_LE(s.clock, last);
            double dir = s.direction;
            // Directions just below 0 may be stored near 360. Taking off 360 turns 330 into -30,
            // which can then be compared with the range from -50 to 50.
            if (c.lo < 0 && dir > 180) dir -= 360;
            EXPECT_GE(dir, c.lo - 1e-9);
            EXPECT_LE(dir, c.hi + 1e-9);
        }
        // One shard at every sixth clock value of the band (five steps apart, with the skip).
        EXPECT_NEAR(static_cast<double>(log.shots.size()), (last - 60) / 6, 1);
        EXPECT_EQ(e.x, c.x);   // she sprays from where she stands
        EXPECT_EQ(e.boss_skill_time.num(2), 500);
        EXPECT_EQ(e.boss_pp, -1);   // straight back to ready: no walk to a post
        EXPECT_EQ(g().first<o_weak>()->ltime, 450);
        EXPECT_EQ(g().first<o_weak>()->stime, 60);
    }
}

TEST_F(SnowMaiden, TheSnowDanceWaitsForTheCentreThenLaysItsBallsNineStepsApart) {
    struct Case {
        double d;
        // Both counts follow 9 + 4 * d. A higher difficulty starts its clock higher and lays its
        // last ball at the same logged value: 1431 - 120 and 1591 - 280 are both 1311.
        int balls;
    } cases[] = {{1, 13}, {5, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = lord(c.d);
        const CastLog log = cast(e, 3);
        ASSERT_EQ(static_cast<int>(log.balls.size()), c.balls);
        for (std::size_t i = 0; i < log.balls.size(); ++i) {
            // Laid at every tenth clock value from 1390 + 40 d down; each ball lives ten steps
            // longer than the one before it (the balls have not stepped yet here).
            EXPECT_EQ(log.ball_clock[i], 1391 + 40 * c.d - 10.0 * i);
            // The longest dance has 29 balls, so its last one gets 1070 + 280 = 1350. The rolling
            // test below uses that figure as its largest case.
            EXPECT_EQ(log.balls[i]->ptime, 1070 + 10.0 * i);
            EXPECT_NEAR(log.balls[i]->size, 0.3 + 0.1 * c.d, 1e-9);
        }
        EXPECT_EQ(e.boss_skill_time.num(3), 10000);
        EXPECT_EQ(log.mp_spent, 40);
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->vaild, 1);
        EXPECT_EQ(w->ac_flag, 1);
        EXPECT_EQ(w->ltime, 600);
        EXPECT_EQ(w->fix_y, -70);
    }
}

TEST_F(SnowMaiden, TheDanceClockStandsStillUntilSheReachesTheCentre) {
    enemy& e = lord(2);
    // From here the centre is about 374 px away, well outside the 50 px that let the dance begin,
    // so there is a real wait to observe.
    e.x = 150;
    e.y = 809;
    e.boss_pp = 3;
    e.boss_skill_time.set(3, 0);
    e.boss_skill_v.set(1, 0);
    big_boss_skill(e);
    const double start = 1400 + 80;
    int still = 0;
    // The expected value is checked before each step, so a clock that moves too early fails at
    // once. The cap of 500 ends the loop if she doesn't arrive.
    while (std::hypot(e.x - 360, e.y - 500) >= 50 && still < 500) {
        EXPECT_EQ(e.boss_skill_time.num(3), start);
        big_boss_skill(e);
        ++still;
    }
    EXPECT_GT(still, 10);
    EXPECT_EQ(count_type(14), 0);
    // The loop stops after the step that brought her within 50 px, and the clock was still held
    // during that step. One more is needed to see it move.
    big_boss_skill(e);
    EXPECT_LT(e.boss_skill_time.num(3), start);
}

TEST_F(SnowMaiden, TheIceGuardTakesOneStepAndLeavesAGrowingOrb) {
    enemy& e = lord(3);
    const CastLog log = cast(e, 4);
    // The slot opens and closes in a single step at no cost, and goes straight to ready without
    // the walk to a post.
    EXPECT_EQ(log.steps, 1);
    EXPECT_EQ(log.mp_spent, 0);
    EXPECT_EQ(e.boss_pp, -1);
    EXPECT_EQ(e.boss_skill_time.num(4), 10000);
    ASSERT_EQ(count_type(10), 1);
    ef_circle* orb = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 10) orb = &c;
    });
    EXPECT_EQ(orb->myid, e.id());
    // The orb is seen at its smallest because the world hasn't been stepped since it was made.
    EXPECT_NEAR(orb->image_xscale, 0.1, 1e-9);
}

TEST_F(SnowMaiden, TheBlizzardBitesOnlyOnTheHorizontalDistance) {
    struct Case {
        double d;
        double hero_dx, hero_dy;   // from the lord, as the storm starts
        bool hit;
    } cases[] = {
        {1, 0, -150, true},    // straight above
        {3, 150, 300, true},   // below, within reach sideways
        {5, 260, 0, false},    // level but too far out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " dx " << c.hero_dx);
        enemy& e = lord(c.d);
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        int hits = 0, steps = 0, hurting = 0;
        std::set<double> known;
        for (; steps < 3000 && e.boss_pp == 5; ++steps) {
            player* p = hero();
            // The hero keeps its place against the lord (and off the floor, where asked).
            p->x = e.x + c.hero_dx;
            // Only a negative hero_dy changes the height: -150 puts the hero at 850, while 300 and
            // 0 both leave it at 1000. Both coordinates are written again before each step because
            // the lord moves during the storm.
            p->y = 1000 + std::min(0.0, c.hero_dy);
            const double t = e.boss_skill_time.num(5);
            big_boss_skill(e);
            // Counts the steps on which the storm is able to hurt, by the clock before the step.
            // The band is 400 + 55 * d values wide, so it lasts longer at higher difficulty.
            if (t > 200 && t <= 600 + 55 * c.d) ++hurting;
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (b.ac_flag == 54 && known.insert(b.id()).second) ++hits;
            });
        }
        // The skip of the wind beat every twentieth value shortens the band by a twentieth.
        EXPECT_NEAR(hurting, (400 + 55 * c.d) * 19 / 20, 2);
        if (c.hit) {
            // A hero within reach is struck once in seven steps, so 432 hurting steps make about
            // 62 hits.
            EXPECT_NEAR(hits, hurting / 7.0, 3);
        } else {
            EXPECT_EQ(hits, 0);
        }
        EXPECT_TRUE(e.boss_skill_v.num(4) == 50 || e.boss_skill_v.num(4) == 670);
        // Value 6 records the side that goes with value 4: 1 for the edge at 670, 0 for the one at
        // 50.
        EXPECT_EQ(e.boss_skill_v.num(6), e.boss_skill_v.num(4) == 670 ? 1 : 0);
        EXPECT_EQ(e.boss_skill_time.num(5), 900);
        EXPECT_EQ(e.boss_pp, 0);
    }
}

// ---- the states -------------------------------------------------------------------------------

TEST_F(SnowMaiden, AfterASkillSheGlidesToThePostAcrossFromWhereItStarted) {
    struct Case {
        double side, post;
    } cases[] = {{1, 150}, {0, 570}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        enemy& e = lord(2);
        e.x = 360;
        e.y = 500;
        e.boss_skill_v.set(0, c.side);
        e.boss_pp = 0;
        int steps = 0;
        for (; steps < 200 && e.boss_pp == 0; ++steps) big_boss_skill(e);
        // Exact equality is intended: the glide has to finish on the post itself and not just near
        // it. More than ten steps shows that she travels there instead of jumping.
        EXPECT_EQ(e.x, c.post);
        EXPECT_EQ(e.y, e.local_y);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_GT(steps, 10);
    }
}

TEST_F(SnowMaiden, RestedAgainSheBreaksExactlyOneIceOrb) {
    struct Case {
        int orbs;
    } cases[] = {{2}, {0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orbs);
        enemy& e = lord(2);
        for (int k = 0; k < c.orbs; ++k) {
            // The guard slot sets boss_pp back to -1 within its one step, so the slot has to be
            // chosen again for each orb.
            e.boss_pp = 4;
            big_boss_skill(e);
        }
        ASSERT_EQ(count_type(10), c.orbs);
        e.gunnum = 0;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 0);
        int steps = 0;
        for (; steps < 2000 && e.boss_pp == 99; ++steps) big_boss_skill(e);
        // The rest lasts 700 - 50 * d steps, which is 600 at d 2. It takes the same time with no
        // orb to break.
        EXPECT_NEAR(steps, 700 - 50 * 2, 3);
        // Two orbs become one, and with none there is nothing to break, so the expected number
        // stops at 0.
        EXPECT_EQ(count_type(10), std::max(0, c.orbs - 1));
        EXPECT_EQ(e.boss_pp, -1);
    }
}

TEST_F(SnowMaiden, ALostLifeRaisesOrbsForEveryLifeLostAndArmsTheDanceOrTheBlizzard) {
    enemy& e = lord(4);
    e.big_boss_life = 3;
    boss_die_skill(e);
    EXPECT_EQ(e.boss_skill_time.num(3), 1);
    EXPECT_EQ(count_type(10), 1);
    e.big_boss_life = 2;
    boss_die_skill(e);
    // Orbs add up: one raised with three lives left, then two more with two left, and the earlier
    // one stays. The larger number rewards nobody for losing the lord's lives quickly.
    EXPECT_EQ(count_type(10), 1 + 2);
    e.big_boss_life = 0;
    boss_die_skill(e);
    EXPECT_EQ(e.boss_skill_time.num(5), 1);
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 10) {
            // These orbs appear at a scale of 0.4 at d 4, whereas one from the guard slot starts
            // at 0.1 and has to grow.
            EXPECT_NEAR(c.image_xscale, 0.4, 0.01);
        }
    });
}

TEST_F(SnowMaiden, ALifeLostWhileTheDanceRunsDoesNotRestartIt) {
    enemy& e = lord(3);
    e.boss_pp = 3;
    e.boss_skill_time.set(3, 0);
    e.boss_skill_v.set(1, 0);
    // Fifty steps put the dance under way with its clock far above 1. If the lost life armed the
    // slot as it does when she is idle, the clock would fall to 1 and the comparison below would
    // fail.
    for (int k = 0; k < 50; ++k) big_boss_skill(e);
    const double clock = e.boss_skill_time.num(3);
    e.big_boss_life = 2;
    boss_die_skill(e);
    EXPECT_EQ(e.boss_skill_time.num(3), clock);
}

// ---- the snow balls ---------------------------------------------------------------------------

TEST_F(SnowMaiden, ASnowBallRollsFartherTheLaterItIsLaidAndStopsAtAThousand) {
    lord(3);
    struct Case {
        double ptime;
    } cases[] = {{1070}, {1150}, {1350}};
    // Even the last ball of the longest dance stops before the path ends.
    EXPECT_GT(path_snow_length(), 350 * 351 / 20.0);
    double last_travel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ptime);
        ef_circle* b = c_snow_ball(300, 400, c.ptime, 1, 0.6);
        // Keeps the hero off to the right of the place where the ball is laid.
        hero()->x = 700;
        double travelled = 0, px = b->x, py = b->y;
        int rolling = 0;
        // The longest case rolls for 350 steps, so 400 also covers a stretch in which the ball
        // must stand still.
        for (int k = 0; k < 400; ++k) {
            g().step();
            travelled += std::hypot(b->x - px, b->y - py);
            if (b->x != px || b->y != py) ++rolling;
            px = b->x;
            py = b->y;
        }
        // Path speed (ptime - 1000) / 10 per step, down to nothing at 1000.
        const double n = c.ptime - 1000;
        EXPECT_NEAR(rolling, n, 2);
        // The sum of the shrinking speeds: 70 steps give 248.5 px and 150 give 1132.5. The
        // tolerance grows with the number of steps because straight lines between positions cut
        // the bends of the path.
        EXPECT_NEAR(travelled, n * (n + 1) / 20, n * 0.3 + 5);
        EXPECT_GT(travelled, last_travel);
        last_travel = travelled;
        eng::instance_destroy(*b);
    }
}

TEST_F(SnowMaiden, ASnowBallThrowsItselfAtTheHeroWhenItsTimeRunsOut) {
    enemy& e = lord(4);
    // A ptime of 3 is far below 1000, so the ball stands still and its time runs out after the
    // three steps below.
    ef_circle* b = c_snow_ball(200, 400, 3, 1, 0.6);
    hero()->x = 600;
    g().step(3);
    ob_bu2* shot = nullptr;
    eng::with<ob_bu2>([&](ob_bu2& s) {
        if (s.type == 79) shot = &s;
    });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->sp_cc_flag, 2);
    EXPECT_EQ(shot->atk_add, 10);
    EXPECT_NEAR(shot->arsp, 0.4, 1e-9);
    // The thrown bullet wears the sprite of the ball it came from. The ball is still there to
    // compare with on this step and is gone one step later.
    EXPECT_EQ(shot->sprite_index, b->sprite_index);
    g().step();
    EXPECT_FALSE(b->present());
    (void)e;
}

TEST_F(SnowMaiden, TheHeroTouchingASnowBallIsHitAtMostEverySevenSteps) {
    lord(2);
    player* p = hero();
    // A ptime of 200 is below 1000, so the ball doesn't roll, and it outlasts the 70 steps, so it
    // doesn't throw itself either. The hits counted come from touch alone.
    ef_circle* b = c_snow_ball(p->x + 30, p->y + p->digy, 200, 1, 0.6);
    int hits = 0;
    std::set<double> known;
    for (int k = 0; k < 70; ++k) {
        g().step();
        // The ball is put back beside the hero after each step, so contact holds through the whole
        // loop and the seven-step pause is what limits the hits: 70 / 7 = 10.
        b->x = p->x + 30;
        b->y = p->y + p->digy;
        eng::with<ob_bu2>([&](ob_bu2& s) {
            if (s.must_hit > 0 && known.insert(s.id()).second) ++hits;
        });
    }
    EXPECT_EQ(hits, 10);
}

TEST_F(SnowMaiden, ShotsShrinkASnowBallAndTheLastOneDowsItWithoutAThrow) {
    lord(2);
    hero()->x = 650;
    ef_circle* b = c_snow_ball(200, 400, 500, 1, 0.6);
    int shots = 0;
    while (b->ptime > 0 && shots < 20) {
        o_bu* s = eng::instance_create<o_bu>(b->x, b->y);
        s->alarms[1] = -1;   // past its first-step set-up
        // The touch is called directly with a new shot each time, and the shot must be used up by
        // it. No world step passes in between, so the ball loses ptime to the shots and not to
        // waiting.
        b->touch_shot(*s);
        EXPECT_FALSE(s->present());
        EXPECT_GE(b->image_xscale, 0.1 - 1e-9);
        ++shots;
    }
    EXPECT_EQ(shots, 5);   // 0.5 down to 0.1 in four, then the fifth ends it
    // The ball may take a few steps to vanish after the last shot. The count of type 79 comes
    // afterwards, so a throw made during those steps would be noticed as well.
    for (int k = 0; k < 20 && b->present(); ++k) g().step();
    EXPECT_FALSE(b->present());
    int thrown = 0;
    eng::with<ob_bu2>([&](ob_bu2& s) { thrown += s.type == 79 ? 1 : 0; });
    EXPECT_EQ(thrown, 0);
}

// ---- the entrance's core and shards ------------------------------------------------------------

TEST_F(SnowMaiden, ShardsFlyIntoTheCoreAndEachOneFeedsIt) {
    lord(2);
    auto* core = eng::instance_create<ef_circle>(360, 500);
    core->type = 22;
    core->size = 1;
    for (int k = 0; k < 3; ++k) {
        auto* s = eng::instance_create<ef_circle>(0, -1000);
        s->type = 23;
        s->size = 1;
        s->image_alpha = 0;
        eng::GArray tx, ty;
        // Hands the shard a point on a circle of 400 px around the core through its thunder
        // arrays. The sine is subtracted because y grows downward on the screen.
        tx.set(0, 360 + 400 * std::cos(k * 2.0));
        ty.set(0, 500 - 400 * std::sin(k * 2.0));
        s->thunder_x = tx;
        s->thunder_y = ty;
    }
    double lo = 10, hi = -10;
    // Stops one step short of the 200 a shard flies, so the three are still present, fully visible
    // and within 5 px of the core.
    for (int k = 0; k < 199; ++k) {
        g().step();
        lo = std::min(lo, core->image_xscale);
        hi = std::max(hi, core->image_xscale);
    }
    EXPECT_EQ(count_type(23), 3);
    // A core of size 1 swells and shrinks by a fifth, between 0.8 and 1.2, and 199 steps are
    // enough to meet both ends.
    EXPECT_NEAR(lo, 0.8, 0.02);
    EXPECT_NEAR(hi, 1.2, 0.02);
    eng::with<ef_circle>([&](ef_circle& s) {
        if (s.type != 23) return;
        EXPECT_NEAR(s.x, 360, 5);
        EXPECT_NEAR(s.y, 500, 5);
        EXPECT_NEAR(s.image_alpha, 1, 1e-9);
    });
    g().step(3);
    EXPECT_EQ(count_type(23), 0);
    // Each of the three shards adds 0.02 as it arrives: 1 + 3 * 0.02 = 1.06.
    EXPECT_NEAR(core->size, 1.06, 1e-9);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(SnowMaiden, HerEntranceFeedsOneCoreWithShardsAndTakesThemAwayWhenSheFights) {
    TearDown();
    SetUp();
    // Stages her directly instead of using lord(), which would play through the entrance and clear
    // the very core and shards watched here.
    enemy* e = stage_lord(63, 3);
    int most_shards = 0, cores = 0;
    double core_size = 0;
    bool fed = false;
    for (int k = 0; k < 800 && e->pp != 1; ++k) {
        g().step();
        most_shards = std::max(most_shards, count_type(23));
        cores = std::max(cores, count_type(22));
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type != 22) return;
            // The first sight of the core just records its size. From then on, a larger size than
            // on the step before means that a shard has fed it.
            if (core_size > 0 && c.size > core_size) fed = true;
            core_size = c.size;
        });
    }
    ASSERT_EQ(e->pp, 1);
    EXPECT_EQ(cores, 1);
    // One shard every second step with 200 steps of flight allows about 100 in the air at once, so
    // 50 is a loose lower bound.
    EXPECT_GT(most_shards, 50);   // one every second step, each flying for 200
    EXPECT_TRUE(fed);
    EXPECT_EQ(count_type(22), 0);
    EXPECT_EQ(count_type(23), 0);
}

}  // namespace
}  // namespace game::testing
