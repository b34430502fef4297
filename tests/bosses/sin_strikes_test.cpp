// Gluttony's draining orb and wrath's claw mark, flown in a running duel against the devil
// that made them.
#include <gtest/gtest.h>

#include <cmath>

#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Strikes are fired by their number through fire_e and followed as an ef_circle whose type is that
// same number. The hero has exactly 1000 HP, so a bite can be checked to the point.
class SinStrike : public EnemyTest {
protected:
    enemy& devil(double n, double d = 3) {
        enemy& e = quiet_devil(n, d);
        // The cap's timer is held far from 0, so a change of bbsafe in these tests comes from the
        // strike.
        e.boss_skill_time.set(5, 1e9);
        set_v2s(2, 1000);
        return e;
    }
    ef_circle* ring(double type) {
        ef_circle* found = nullptr;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == type) found = &c;
        });
        return found;
    }
    // Frames until no ring of the kind is left, -1 past the limit.
    int frames_until_gone(double type, int limit) {
        // The game steps before it looks, so a ring that goes in the first frame gives 1 and not
        // 0.
        for (int k = 1; k <= limit; ++k) {
            g().step();
            if (!ring(type)) return k;
        }
        return -1;
    }
};

// One percent of the maximum is 1000 HP. The upper bound falls from 10 % to 5 % and 1 % as meals
// rise, and at 90 meals the heal is exactly 0.01 %, or 10 HP.
TEST_F(SinStrike, AMorselFliesBackAndHealsGluttonyLessTheMoreItHasEaten) {
    struct Case {
        double meals, lo, hi;   // heal in % of max HP
    };
    for (Case c : {Case{0, 1, 10}, Case{50, 1, 5}, Case{70, 1, 1}, Case{90, 0.01, 0.01}}) {
        SCOPED_TRACE(c.meals);
        enemy& e = devil(2, 4);
        e.hpmax = 100000;
        e.hp = 50000;
        e.boss_skill_v.set(1, c.meals);
        fire_e(e, 721);
        EXPECT_EQ(get_v2s(2), 1000 - 4) << "the bite takes difficulty HP at once";
        ASSERT_NE(ring(721), nullptr);
        const int frames = frames_until_gone(721, 400);
        EXPECT_GE(frames, 125);
        EXPECT_LE(frames, 255);
        EXPECT_EQ(e.boss_skill_v.num(1), c.meals + 1);
        EXPECT_GE(e.hp, 50000 + std::floor(1000 * c.lo));
        EXPECT_LE(e.hp, 50000 + std::floor(1000 * c.hi));
    }
}

// The meal being delivered counts: 19 becomes 20 and 39 becomes 40, which slow the game, while 4
// becomes 5 and 20 becomes 21, which do not.
TEST_F(SinStrike, EveryTwentiethMealAfterTheFifthGivesTheHeroBulletTime) {
    struct Case {
        double meals;
        bool slowed;
    };
    for (Case c : {Case{19, true}, Case{39, true}, Case{4, false}, Case{20, false}}) {
        SCOPED_TRACE(c.meals);
        enemy& e = devil(2, 3);
        e.boss_skill_v.set(1, c.meals);
        fire_e(e, 721);
        // This puts the orb at the very end of its flight, so two steps are enough for it to
        // arrive.
        ring(721)->set_field("atime2", 0.999);
        hero()->supertime = 0;
        g().step(2);
        EXPECT_EQ(e.boss_skill_v.num(1), c.meals + 1);
        EXPECT_EQ(hero()->supertime > 0, c.slowed);
    }
}

TEST_F(SinStrike, ShootingTheMorselGivesTheBiteBackAndLoosensTheCap) {
    enemy& e = devil(2, 5);
    e.hp = 100;
    e.bbsafe = 0.2;
    fire_e(e, 721);
    EXPECT_EQ(get_v2s(2), 995);
    // The orb gets twenty frames to move away from where it was made before a shot is laid on it.
    g().step(20);
    ef_circle* orb = ring(721);
    ASSERT_NE(orb, nullptr);
    o_bu* shot = fire_bu(hero(), orb->x, orb->y);
    shot->myid = hero()->id();
    shot->pp = 1;
    // A shot without speed stays on the orb, so the hit happens in the next step.
    shot->rsp = 0;
    g().step();
    EXPECT_EQ(get_v2s(2), 1000) << "exactly what the bite took";
    // A shot orb adds 0.01 to the cap, from 0.2 to 0.21.
    EXPECT_NEAR(e.bbsafe, 0.21, 1e-9);
    EXPECT_EQ(orb->get_field("pp").num(), 1);
    g().step(300);
    EXPECT_EQ(ring(721), nullptr) << "faded where it was shot";
    // The orb is gone without arriving, so neither the heal nor the meal count may have changed.
    EXPECT_EQ(e.hp, 100) << "no meal";
    EXPECT_EQ(e.boss_skill_v.num(1), 0);
}

TEST_F(SinStrike, WrathsClawHuntsTheHeroAndSlashesAcrossItsHeight) {
    for (bool away : {false, true}) {
        SCOPED_TRACE(away ? "hero jumped clear" : "hero stays");
        enemy& e = devil(5, 3);
        fire_e(e, 753);
        ef_circle* claw = ring(753);
        ASSERT_NE(claw, nullptr);
        // State 2 comes after the hunt: from here on the claw keeps its place, and a hero who
        // moves can escape it.
        ASSERT_TRUE(g().step_until([&] { return claw->get_field("pp").num() == 2; }, 200));
        const double hy = hero()->y + hero()->digy;
        EXPECT_NEAR(claw->y, hy, 5) << "it homed on the hero";
        // The hero is lifted 200 px only after the claw has settled, so the hunt itself is the
        // same in both rounds.
        if (away) hero()->y -= 200;
        bool slashed = false;
        for (int k = 0; k < 20 && ring(753); ++k) g().step();
        EXPECT_EQ(ring(753), nullptr);
        // Bullets of the slash carry 753 in ac_flag, which tells them from other enemy fire.
        eng::with<ob_bu2>([&](ob_bu2& b) { slashed |= b.ac_flag == 753; });
        EXPECT_EQ(slashed, !away);
    }
}

}  // namespace
}  // namespace game::testing
