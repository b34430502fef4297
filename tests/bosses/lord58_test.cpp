// Lord 58's leap volley and the weak points lords expose, on a lord in place in a real run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/image.h"
#include "effects/fx_util.h"
#include "guns/enemy_fire.h"
#include "objects/ef_ani.h"
#include "objects/o_bu.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/support/particles_of.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Two ways of driving the lord are used below: leap() calls big_boss_skill by itself, so nothing
// but the skill machine acts on him, while g().step() runs the whole game around him.
class Lord58 : public LordTest {
protected:
    enemy& lord(double d = 1) { return fighting_lord(58, {.d = d}, 200); }
    // Runs the machine alone at a game speed until the leap has ended; returns the clock
    // values at which it fired.
    std::vector<double> leap(enemy& e, double speed) {
        // Each entry is the clock read before the call and rounded down, so a shot at -100.3 is
        // logged as -101.
        std::vector<double> shots;
        e.boss_pp = 1;
        // The slot clock and value 1 both go back to zero, so the leap runs from its first step
        // whatever the lord was doing before.
        e.boss_skill_time.set(1, 0);
        e.boss_skill_v.set(1, 0);
        // The cap stops a leap that never ends from hanging the test; the callers then see it in
        // boss_pp or in the shots.
        for (int k = 0; k < 5000 && e.boss_pp == 1; ++k) {
            global.GAME_SPEED = speed;
            // The call counter is compared rather than the bullets, so a step that fires several
            // at once still adds one entry.
            const long long before = fire_e_calls();
            const double t = e.boss_skill_time.num(1);
            big_boss_skill(e);
            if (fire_e_calls() > before) shots.push_back(std::floor(t));
            // The posts at 150 and 570 bound the whole flight, not just its ends, and y may not
            // drop below the lord's standing height; the tiny margin absorbs rounding.
            EXPECT_LE(e.x, 570 + 1e-6);
            EXPECT_GE(e.x, 150 - 1e-6);
            EXPECT_LE(e.y, e.local_y + 1e-6);
        }
        return shots;
    }
};

TEST_F(Lord58, ItLeapsAfterTwoHundredStepsToTheOtherPostFiringEveryElevenLessDifficulty) {
    struct Case {
        // The interval is 11 - d: 10 at difficulty 1, 8 at 3 and 6 at 5.
        double d, every;
    } cases[] = {{1, 10}, {3, 8}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // gtest sets the fixture up once per test, so each further difficulty needs its own
        // teardown and setup to get a run untouched by the previous leap.
        TearDown();
        SetUp();
        enemy& e = lord(c.d);
        e.gunnum = e.gunnum_max = 1000;   // the shots must not empty the gun mid-leap
        // Starting on the right post makes 150 the expected landing place.
        e.x = 570;
        const std::vector<double> shots = leap(e, 1);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(1), 300);   // the cooldown
        EXPECT_DOUBLE_EQ(e.x, 150);
        EXPECT_DOUBLE_EQ(e.y, e.local_y);
        ASSERT_FALSE(shots.empty());
        // The clock runs downwards, so the earlier shot has the larger value: at difficulty 3,
        // -104 followed by -112 gives 8.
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
    // At a tenth of the speed many calls share one whole clock value, and a beat tested on that
    // value alone would fire on each of them. A repeat would make the set smaller than the list.
    const std::vector<double> shots = leap(e, 0.1);
    const std::set<double> distinct(shots.begin(), shots.end());
    EXPECT_EQ(distinct.size(), shots.size());
    EXPECT_FALSE(shots.empty());
}

TEST_F(Lord58, TheReadyLordStartsItsLeapAfterTwoHundredStepsAndSpendsTwenty) {
    enemy& e = lord(1);
    ASSERT_DOUBLE_EQ(e.gunnum_max, 40);
    int steps = 0;
    // Here the whole game steps, so the wait before the leap is measured as a player would meet
    // it.
    while (e.boss_pp != 1 && steps < 400) {
        g().step();
        ++steps;
    }
    EXPECT_NEAR(steps, 200, 3);
    const double before = e.gunnum;
    // The cost is not taken when boss_pp turns 1 but on the step after it. More than 20 may go,
    // since shots also draw on the gun.
    g().step();
    EXPECT_LE(e.gunnum, before - 20);
}

TEST_F(Lord58, AtDifficultyOneTwoLeapsEmptyThePoolAndTheLordTires) {
    enemy& e = lord(1);
    // The lord is put into the waiting state, so the first leap is counted when it starts.
    e.boss_pp = -1;
    int leaps = 0;
    bool tired = false;
    double last = 0;
    for (int k = 0; k < 4000 && !tired; ++k) {
        // A leap counts when boss_pp changes to 1, not on each step it stays there. With a pool of
        // 40 and 20 spent per leap, a third can't be paid for.
        if (e.boss_pp == 1 && last != 1) ++leaps;
        last = e.boss_pp;
        // State 99 is exhaustion.
        tired = e.boss_pp == 99;
        g().step();
    }
    EXPECT_TRUE(tired);
    EXPECT_LE(leaps, 2);
}

class WeakPoint : public Lord58 {
protected:
    // The point gives 20 mp, stays active for 500 steps, has 10 hp, waits 20 and hangs 100 above
    // the lord. A `valid` of 1 lets it be hit at normal speed; with 0 it needs slow motion.
    o_weak& point(enemy& e, double valid) {
        o_weak* w = c_weak(e.x, e.y, e.depth - 1, 20, 500, e.id(), 10, 20, 0, -100, 0.23);
        w->vaild = valid;
        return *w;
    }
    // The bullet is laid right on the point and carries the hero's id, because a bullet with
    // another owner is ignored. Tests hand it straight to weak_points_hit, without stepping the
    // game.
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
    // Both are read after the wait, since the steps until the point is active may already have
    // changed them.
    const double hp = e.hp, mp = e.gunnum;
    o_bu& b = shot_at(w, 50);
    EXPECT_TRUE(weak_points_hit(b));
    EXPECT_EQ(w.pp, 9);
    EXPECT_DOUBLE_EQ(e.gunnum, std::max(0.0, mp - 20));
    // Twenty mp counts as 20 percent and is doubled, hence 20 / 50: a lord with 1000 hpmax loses
    // 400, rounded down.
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
    // Three damage from 10 hp leaves 7, so the point is hurt but stays in its active state 1.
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
    // The point notices that its lord is gone during its own step, so one step must pass before
    // the check.
    g().step();
    EXPECT_FALSE(g().exists<o_weak>());
}

// Ten steps to grow, ten to close: a tenth of alpha a step must not leave a step over.
TEST_F(WeakPoint, ItGrowsForTenStepsToTenTimesItsGrowthAndClosesInTen) {
    for (double size : {0.1, 0.23}) {
        SCOPED_TRACE(size);
        fresh();
        enemy& e = lord(1);
        hold_slots(e);
        // No wait: a delay of 10 is the threshold itself.
        o_weak* w = c_weak(e.x, e.y, e.depth - 1, 20, 3, e.id(), 10, 10, 0, -100, size);
        // The id outlives the object. Once the point has closed, the pointer may no longer be
        // read, so the loop below looks it up by id.
        const double id = w->id();
        int grew = 0;
        while (w->pp == 0 && grew < 30) {
            g().step();
            ++grew;
        }
        EXPECT_EQ(grew, 10);
        EXPECT_NEAR(w->image_xscale, 10 * size, 1e-9);
        // Ten additions of 0.1 in doubles give 0.9999999999999999, so plain accumulation would
        // fail this exact comparison.
        EXPECT_EQ(w->image_alpha, 1);
        // Three active steps, then it closes.
        g().step(3);
        ASSERT_EQ(w->pp, 9);
        int closed = 0;
        while (eng::find<o_weak>(id) && closed < 30) {
            g().step();
            ++closed;
        }
        EXPECT_EQ(closed, 10);
    }
}

// The hero's own shot breaks the point: a ring, a spark turned the way the shot flew and thirty
// line particles, all in the point's tint.
TEST_F(WeakPoint, ABreakShowsASparkAlongTheShotAndThirtyLineParticles) {
    constexpr int kTint = eng::make_colour_rgb(255, 27, 125);
    enemy& e = lord(1);
    hold_slots(e);
    e.hp = e.hpmax = 1e6;
    set_v2s(2, 1e6);
    set_v2s(3, 50);
    // Low in front of the lord, where the hero's sweep reaches it before the body.
    o_weak* w = c_weak(e.x, e.y, e.depth - 1, 0, 100000, e.id(), 1, 10, -150, e.digy + 200, 0.2);
    w->vaild = 1;
    ASSERT_TRUE(g().step_until([&] { return w->pp == 1; }, 60));
    // Bullets already in flight are cleared, so that the first one found after the press is the
    // one whose direction is compared.
    g().world().destroy_all<o_bu>();
    player& p = *hero();
    // The hero's aim sweeps by itself; the press waits until it is within 1.5 degrees of the point
    // and the gun is free to fire.
    ASSERT_TRUE(g().step_until([&] {
        const double aim = fx::point_direction(p.x, p.y + p.digy, w->x, w->y);
        return p.nofire <= 0 && std::fabs(fx::angle_difference(p.shotangle, aim)) < 1.5;
    }, 600));
    g().press(200, 900);
    g().step();
    g().release();
    ASSERT_GE(g().count<o_bu>(), 1);
    // The direction is copied now because the bullet may be gone once it has hit.
    const double dir = g().first<o_bu>()->direction;
    const std::size_t lines_before = particles_of(parts()._p_OBJ, parts()._p_line_t).size();
    ASSERT_TRUE(g().step_until([&] { return w->pp == 9; }, 120));

    std::vector<ef_ani*> sparks;
    eng::with<ef_ani>([&](ef_ani& a) {
        if (a.sprite_index == sprite_of("spr_ef_hit")) sparks.push_back(&a);
    });
    ASSERT_EQ(sparks.size(), 1u);
    const ef_ani& s = *sparks[0];
    EXPECT_EQ(s.image_blend, kTint);
    EXPECT_NEAR(s.image_angle, dir, 1e-9);
    EXPECT_GE(s.image_xscale, 1);
    EXPECT_LE(s.image_xscale, 2);
    EXPECT_EQ(s.image_yscale, s.image_xscale);
    EXPECT_NEAR(s.x, w->x, 1e-9);
    EXPECT_NEAR(s.y, w->y, 1e-9);

    int fresh_lines = 0;
    for (const eng::PartView& m : particles_of(parts()._p_OBJ, parts()._p_line_t)) {
        // Older line particles come from earlier effects; those aged 0 or 1 belong to the break.
        if (m.age > 1) continue;
        ++fresh_lines;
        EXPECT_EQ(m.colour, kTint);
    }
    EXPECT_EQ(fresh_lines, 30) << lines_before << " before";
    g().step(2);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("weak_point_break.png")));
}

}  // namespace
}  // namespace game::testing
