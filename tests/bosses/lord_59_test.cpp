// Lord 59, the blue flame, slot by slot in a running duel: what each skill fires, when and
// from where, its weak point, where the lord goes afterwards, and how the machine strings
// the slots together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "engine/gfx/image.h"
#include "tests/bosses/flame_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

using Lord59 = FlameLord;

TEST_F(Lord59, SplitFlamesFiresFiveFansOfOnePlusDifficultyFromItsPost) {
    for (double d : {1.0, 2.0, 5.0}) {
        SCOPED_TRACE(d);
        TearDown();
        SetUp();
        enemy& e = lord(59, d);
        const double mp = e.gunnum, x = e.x;
        const std::vector<Frame> frames = cast(e, 1);
        // Straight back to ready, at the same post, its cooldown written.
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(1), 250);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
        EXPECT_DOUBLE_EQ(e.gunnum, mp - 10);
        for (const Frame& f : frames) EXPECT_DOUBLE_EQ(f.x, x);
        const auto fans = volleys(frames, 59);
        ASSERT_EQ(fans.size(), 5u);
        for (std::size_t k = 0; k < fans.size(); ++k) {
            EXPECT_EQ(pulse_clock(*fans[k]), -100 - 50 * static_cast<double>(k));
            const std::vector<Made> fan = of_type(*fans[k], 59);
            ASSERT_EQ(fan.size(), static_cast<std::size_t>(1 + d));
            // The first two fly at the hero (each with its own small scatter); the next pairs
            // open out by 40 degrees a pair, one to each side.
            const double aim = fan[0].direction + turn_between(fan[0].direction, fan[1].direction) / 2;
            EXPECT_LE(std::abs(turn_between(fan[0].direction, fan[1].direction)), 10.0);
            for (std::size_t i = 2; i < fan.size(); ++i) {
                const double spread = 40.0 * static_cast<double>(i / 2) * (i % 2 == 0 ? -1 : 1);
                EXPECT_NEAR(turn_between(aim, fan[i].direction), spread, 10.5) << i;
            }
            for (const Made& b : fan) {
                EXPECT_DOUBLE_EQ(b.rsp, 7);
                EXPECT_EQ(b.ac_flag, 0);   // only the marks' rings count against the badge
            }
        }
        // Its weak point: break 10, 330 steps, shown after 100.
        if (d == 1) {
            TearDown();
            SetUp();
            enemy& again = lord(59, d);
            again.boss_pp = 1;
            again.boss_skill_time.set(1, 0);
            g().step();
            Frame f;
            collect(f);
            const WeakSeen* w = &weak();
            ASSERT_TRUE(w->made);
            EXPECT_EQ(w->mp_re, 10);
            EXPECT_EQ(w->ltime, 330);
            EXPECT_EQ(w->stime, 100);
            EXPECT_EQ(w->maxhp, std::floor(again.hpmax * 0.05));
            EXPECT_EQ(w->fix_y, -100);
            EXPECT_DOUBLE_EQ(w->size, 0.23);
        }
    }
}

TEST_F(Lord59, InSlowMotionEachFanStillFiresOnce) {
    enemy& e = lord(59, 3);
    const std::vector<Frame> frames = cast(e, 1, 0.1, 8000);
    EXPECT_EQ(e.boss_pp, -1);
    const auto fans = volleys(frames, 59);
    ASSERT_EQ(fans.size(), 5u);
    for (const Frame* f : fans) EXPECT_EQ(of_type(*f, 59).size(), 4u);
    EXPECT_NEAR(static_cast<double>(frames.size()), (400 - 4 - 5) * 10, 60);
}

// The skills cast from the centre: each flies there, acts only there, ends on its clock and
// sends the lord to the other post.
struct CentreCase {
    int slot;
    double d;
    double cx, cy, reach;   // the centre point and how near counts as there
    double kind;            // bullet kind fired (0: orbs instead)
    double every;           // clock units between shots
    double window;          // shots only while the clock is above this
    double end;             // the last clock value
    double cooldown;
    double weak_life, weak_delay;   // -1: no weak point
    double mp;
};

TEST_F(Lord59, CentreSkillsActOnlyAtTheirPointAndSendTheLordToTheOtherPost) {
    const CentreCase cases[] = {
        {2, 1, 360, 500, 50, 58, 10, -200, -440, 300, 450, 200, 20},
        {2, 4, 360, 500, 50, 58, 10, -500, -740, 300, 750, 200, 20},
        {4, 1, 360, 700, 50, 59, 6, -361, -360, 900, -1, 0, 30},
        {4, 3, 360, 700, 50, 59, 5, -481, -480, 900, -1, 0, 30},
        {4, 5, 360, 700, 50, 59, 4, -601, -600, 900, -1, 0, 30},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " d " << c.d);
        TearDown();
        SetUp();
        enemy& e = lord(59, c.d);
        const double mp = e.gunnum;
        const std::vector<Frame> frames = cast(e, c.slot);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(c.slot), c.cooldown);
        EXPECT_DOUBLE_EQ(e.gunnum, mp - c.mp);
        ASSERT_GE(frames.size(), 2u);
        EXPECT_LE(std::floor(frames[frames.size() - 2].after), c.end + 2);
        const auto shots = volleys(frames, c.kind);
        ASSERT_GE(shots.size(), 3u);
        for (std::size_t k = 0; k < shots.size(); ++k) {
            const Frame& f = *shots[k];
            EXPECT_LT(std::hypot(f.x - c.cx, f.y - c.cy), c.reach);
            EXPECT_GT(pulse_clock(f), c.window);
            EXPECT_EQ(std::fmod(pulse_clock(f), c.every), 0);
            if (k > 0) { EXPECT_EQ(pulse_clock(*shots[k - 1]) - pulse_clock(f), c.every); }
        }
        // The lord travelled first, so the early pulses were lost to the trip.
        EXPECT_LT(pulse_clock(*shots.front()), -c.every);
        if (c.slot == 4) {
            // Sparks in every direction at speed 3, and the lord cannot be hurt meanwhile.
            double lo = 360, hi = 0;
            for (const Frame* f : shots)
                for (const Made& b : of_type(*f, 59)) {
                    lo = std::min(lo, b.direction);
                    hi = std::max(hi, b.direction);
                    EXPECT_DOUBLE_EQ(b.rsp, 3);
                    EXPECT_EQ(b.ac_flag, 0);
                }
            EXPECT_GT(hi - lo, 270);
            for (const Frame& f : frames) EXPECT_GE(f.wudi, 9);
            EXPECT_FALSE(weak().made);
        } else {
            for (const Frame* f : shots) EXPECT_EQ(of_type(*f, c.kind).size(), 1u);
            const WeakSeen* w = &weak();
            ASSERT_TRUE(w->made);
            EXPECT_EQ(w->mp_re, c.mp);
            EXPECT_EQ(w->maxhp, std::floor(e.hpmax * 0.05));
        }
        // It started on the right: the glide takes it to the left post and snaps there.
        settle(e);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_DOUBLE_EQ(e.x, 150);
        EXPECT_DOUBLE_EQ(e.y, e.local_y);
    }
}

TEST_F(Lord59, SoaringFlamesWeakPointLastsLongerWithDifficulty) {
    for (double d : {1.0, 3.0}) {
        TearDown();
        SetUp();
        enemy& e = lord(59, d);
        e.boss_pp = 2;
        e.boss_skill_time.set(2, 0);
        g().step();
        Frame f;
        collect(f);
        const WeakSeen* w = &weak();
        ASSERT_TRUE(w->made);
        EXPECT_EQ(w->ltime, 350 + 100 * d);
        EXPECT_EQ(w->stime, 200);
        EXPECT_EQ(e.boss_skill_v.num(0), 1);   // it stood right of the centre
    }
}

TEST_F(Lord59, SpiritFireReleasesOneMarkEveryFortyUpToFour) {
    struct Case {
        double d;
        std::size_t marks;
    } cases[] = {{1, 1}, {3, 3}, {5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TearDown();
        SetUp();
        enemy& e = lord(59, c.d);
        const std::vector<Frame> frames = cast(e, 3);
        std::vector<Made> marks;
        std::vector<double> clocks;
        for (const Frame& f : frames)
            for (const Made& o : f.orbs)
                if (o.type == 15) {
                    marks.push_back(o);
                    clocks.push_back(pulse_clock(f));
                }
        ASSERT_EQ(marks.size(), c.marks);
        // Every mark has burst before the skill ends, each into 3 + 2d tagged fireballs.
        std::size_t tagged = 0;
        for (const Frame& f : frames)
            for (const Made& b : f.bullets) tagged += b.ac_flag == 59;
        EXPECT_EQ(tagged, c.marks * static_cast<std::size_t>(3 + 2 * c.d));
        for (std::size_t k = 0; k < marks.size(); ++k) {
            EXPECT_EQ(clocks[k], -40 - 40 * static_cast<double>(k));
            EXPECT_EQ(marks[k].myid, hero()->id());
            EXPECT_GT(marks[k].ptime, 175);
            EXPECT_EQ(marks[k].blend, eng::make_colour_rgb(51, 167, 247));
        }
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(3), 500);
        // The whole skill runs to -200 - 40d.
        EXPECT_NEAR(static_cast<double>(frames.size()), 200 + 40 * c.d - static_cast<double>(clocks.size()) + 1, 2);
        const WeakSeen* w = &weak();
        ASSERT_TRUE(w->made);
        EXPECT_EQ(w->mp_re, 30);
        EXPECT_EQ(w->ltime, 330);
    }
}

TEST_F(Lord59, APictureOfTheMarksClosingIn) {
    enemy& e = lord(59, 3);
    cast(e, 3, 1, 150);
    int marks = 0;
    eng::with<ef_circle>([&](ef_circle& c) { marks += c.type == 15; });
    EXPECT_EQ(marks, 3);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lord59_marks.png")));
}

TEST_F(Lord59, WhiteLightStartsItsClockAtTheCentreAndLaunchesTheSunThere) {
    for (double d : {1.0, 3.0}) {
        SCOPED_TRACE(d);
        TearDown();
        SetUp();
        enemy& e = lord(59, d);
        const double mp = e.gunnum;
        const std::vector<Frame> frames = cast(e, 5);
        const auto suns = volleys(frames, 57);
        ASSERT_EQ(suns.size(), 1u);
        const Frame& launch = *suns.front();
        const Made sun = of_type(launch, 57).front();
        // The trip is not counted: the clock restarts at -6 where the sun is made.
        EXPECT_DOUBLE_EQ(launch.after, -6);
        EXPECT_DOUBLE_EQ(launch.x, 360);
        EXPECT_GT(launch.before, -100);
        EXPECT_EQ(sun.myid, e.id());
        EXPECT_EQ(e.boss_skill_v.num(5), sun.id);
        const std::size_t at = static_cast<std::size_t>(&launch - frames.data());
        // Every 50 clock values the hum takes one more, so 50 values pass in 49 steps.
        EXPECT_NEAR(static_cast<double>(frames.size() - at), (794 + 100 * d) * 49 / 50, 4);
        for (std::size_t k = at; k + 1 < frames.size(); ++k) EXPECT_EQ(frames[k].mask, sprite_of("spr_mask3"));
        for (const Frame& f : frames) EXPECT_GE(f.wudi, 9);
        // The bar runs down to the launch and again to the end.
        EXPECT_NEAR(frames[at + 300].crazy, 300 / (600 + 100 * d) * 100, 2);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(5), 9999);
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
        EXPECT_DOUBLE_EQ(e.gunnum, mp - 40);
        EXPECT_FALSE(weak().made);
    }
}

TEST_F(Lord59, TheSunCallsFeedersThatDriftIntoItAndCharges) {
    enemy& e = lord(59, 2);
    std::vector<Frame> frames = cast(e, 5, 1, 400);
    ob_bu2* sun = eng::find<ob_bu2>(e.boss_skill_v.num(5));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->atime3, 200);
    const auto launch = volleys(frames, 57);
    ASSERT_EQ(launch.size(), 1u);
    const std::size_t at = static_cast<std::size_t>(launch.front() - frames.data());
    ASSERT_GT(frames.size(), at + 110);
    int feeders = 0;
    for (std::size_t k = at; k < at + 110; ++k)
        for (const Made& o : frames[k].orbs)
            if (o.type == 12) {
                ++feeders;
                EXPECT_EQ(o.myid, e.id());
                const double r = std::hypot(o.x - sun->x, o.y - sun->y);
                EXPECT_GE(r, 165);
                EXPECT_LE(r, 415);
            }
    EXPECT_EQ(feeders, 3);   // the first call, at the sun's age 60
}

TEST_F(Lord59, TheFightOpensAtTheRightPostAndTheSlotsComeInTurn) {
    start_duel(0);
    set_v2s(9, 2);
    set_v2s(2, kHeroHp);
    run()->gphpmax = kHeroHp;
    g().world().destroy_all<enemy>();
    enemy* e = eng::instance_create<enemy>(300, 809);
    big_boss_set(*e, 59);
    ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 800));
    ASSERT_TRUE(g().step_until([&] { return e->boss_pp == -1; }, 400));
    EXPECT_DOUBLE_EQ(e->x, 570);
    EXPECT_DOUBLE_EQ(e->y, e->local_y);
    int steps = 0;
    while (e->boss_pp == -1 && steps < 400) {
        g().step();
        ++steps;
    }
    EXPECT_EQ(e->boss_pp, 1);
    EXPECT_NEAR(steps, 200, 15);
}

TEST_F(Lord59, LosingALifeOpensTheSparksAndTheLastOneTheSun) {
    struct Case {
        double lives_after;
        double slot4, slot5;
    } cases[] = {{2, 1, 10000}, {0, 500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives_after);
        TearDown();
        SetUp();
        enemy& e = lord(59, 3);
        e.boss_skill_time.set(4, 500);
        e.boss_skill_time.set(5, 10000);
        e.big_boss_life = c.lives_after;
        boss_die_skill(e);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(4), c.slot4);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(5), c.slot5);
    }
}

TEST_F(Lord59, RunningDryInTheSparksLeavesItExhaustedAndWeak) {
    enemy& e = lord(59, 2);
    e.gunnum = 30;
    cast(e, 4);
    settle(e);
    EXPECT_EQ(e.boss_pp, 99);
    g().step();
    EXPECT_NEAR(e.boss_skill_v.num(2), e.gunnum_max / (700 - 50 * 2), 1e-9);
    EXPECT_GT(e.gunnum, 0);
}

}  // namespace
}  // namespace game::testing
