// The soul king (lord 67), slot by slot on a lord in place in a real run: the sway while it is
// ready, each skill's cost, weak point, clock and what it puts on the stage, the seal that takes
// treasure copies, the barrage's five waves, the bar losses, and the rules of its three hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_hazards.h"
#include "bosses/o_weak.h"
#include "effects/effects.h"
#include "engine/world/motion.h"
#include "equipment/items.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "player/player_mask.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

using eng::kPi;

int count_kind(double type) {
    int n = 0;
    eng::with<ef_circle>([&](ef_circle& c) { n += c.type == type ? 1 : 0; });
    return n;
}

// The clocks at which new objects of each kind first appeared during a cast, and how many.
struct Made {
    // A skill's clock starts at 0 and falls while the skill runs, so a later moment is a larger
    // negative number: -199 comes before -700.
    double clock = 1;
    int count = 0;
};

// Filled by SoulKing::cast. The tests read it back by key, so the key offsets used there and in
// the tests have to stay in step.
struct CastLog {
    int steps = 0;
    double mp_spent = 0;
    // Keys from 2000 up hold ef_blured objects by type. So 32 is an ef_circle of kind 32, 1096 is
    // a bullet of type 96 and 2001 is an ef_blured of type 1.
    std::map<double, std::vector<Made>> made;   // by kind (ef_circle) or 1000 + bullet type
};

class SoulKing : public LordTest {
protected:
    // Puts the king in a fight at difficulty d. The held pairs are treasure id and number of
    // copies; they are handed over through the before hook because the lord takes its own count of
    // the treasures at set-up, and anything given later does not count during the fight.
    enemy& lord(double d = 1, std::vector<std::pair<int, double>> held = {}) {
        // With the hero's treasures in hand before the king seals them.
        const auto in_hand = [&] {
            for (auto [id, n] : held) hero()->db_item.set(static_cast<std::size_t>(id), n);
        };
        // in_hand captures held by reference, so the hook is good only until this method returns.
        enemy& e = fighting_lord(67, {.d = d, .before = in_hand}, 700);
        quiet();
        return e;
    }
    // Every object the skill made is logged at the clock it appeared on (the clock after the step
    // while the skill still runs).
    CastLog cast(enemy& e, int slot, double speed = 1) {
        // Runs one slot to its end and finds new objects by comparing the number alive of each
        // kind with the number one step earlier. What is logged is the net rise: 30 guns on one
        // step and 51 on the next give one entry with a count of 21.
        CastLog log;
        // Starts empty, so an object that was alive before the cast is logged as new on the first
        // step.
        std::map<double, int> seen;
        const SlotRun r = run_slot(e, slot, speed, [&](double t) {
            // Once the skill has ended, the slot's timer holds the cooldown (300 for slot 1),
            // which would read as a nonsense clock. For that last step the time handed in by
            // run_slot is kept instead.
            if (e.boss_pp == slot) t = e.boss_skill_time.num(slot);
            std::map<double, int> now;
            eng::with<ef_circle>([&](ef_circle& c) { ++now[c.type]; });
            eng::with<ob_bu2>([&](ob_bu2& b) { ++now[1000 + b.type]; });
            eng::with<ef_blured>([&](ef_blured& b) { now[2000 + b.type] += 1; });
            for (auto [k, n] : now)
                if (n > seen[k]) log.made[k].push_back({t, n - seen[k]});
            // The whole map is replaced, not merged, so a kind that has died out drops back to
            // zero and is logged again if it returns.
            seen = now;
        });
        log.steps = r.steps;
        log.mp_spent = r.mp_spent;
        return log;
    }
};

// ---- the ready state ----------------------------------------------------------------------------

TEST_F(SoulKing, ReadyTheThroneSwaysOnItsCurveAndWrapsAfterTwoTurns) {
    enemy& e = lord(3);
    // Far more than the 300 steps of the longest case, so no slot comes due and takes the king out
    // of the ready state.
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    struct Case {
        // The last case starts 0.005 short of two turns. One step of 0.01 carries it 0.005 past,
        // and the phase has to come back as 0.005.
        double from, speed, steps;
    } cases[] = {{0, 1, 100}, {2, 1, 300}, {1, 0.1, 50}, {4 * kPi - 0.005, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        e.boss_pp = -1;
        e.boss_skill_v.set(0, c.from);
        global.GAME_SPEED = c.speed;
        for (int k = 0; k < c.steps; ++k) big_boss_skill(e);
        global.GAME_SPEED = 1;
        // The phase gains 0.01 a step, scaled by the game speed: from 1 at speed 0.1, fifty steps
        // give 1.05.
        double want = c.from + 0.01 * c.speed * c.steps;
        if (want > 4 * kPi) want -= 4 * kPi;
        const double ph = e.boss_skill_v.num(0);
        EXPECT_NEAR(ph, want, 1e-6);
        EXPECT_NEAR(e.x, 360 + 50 * std::sin(ph), 1e-6);
        // The height runs on half the phase, so it needs 4 pi to come back to where it began,
        // twice as long as x. Wrapping after one turn would make the throne jump. At phase 5 the
        // king stands near x 312, y 1020.
        EXPECT_NEAR(e.y, 900 + 200 * std::sin(ph / 2), 1e-6);
        EXPECT_GE(e.y, 700 - 1e-6);
        EXPECT_LE(e.y, 1100 + 1e-6);
        EXPECT_EQ(e.crazy_time, 0);
    }
}

TEST_F(SoulKing, ReadyStartsTheHighestSpentSlotAndNeverTheFourth) {
    enemy& e = lord(2);
    // The index is the slot number; entry 0 is filler. Zero means the slot is spent and may start.
    struct Case {
        double t[6];
        // In the first case slots 1 to 4 are all spent and 3 starts, because 4 is passed over. In
        // the third only slot 4 is spent, so the king stays in state -1.
        double starts;
    } cases[] = {
        {{0, 0, 0, 0, 0, 50}, 3},   {{0, 50, 0, 50, 50, 0}, 5}, {{0, 50, 50, 50, 0, 50}, -1},
        {{0, 0, 50, 50, 50, 50}, 1}, {{0, 50, 0, 50, 0, 50}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        e.boss_pp = -1;
        for (int s = 0; s <= 5; ++s) e.boss_skill_time.set(s, c.t[s]);
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, c.starts);
        // Every running timer still counted down this step, those after the chosen one too.
        for (int s = 1; s <= 5; ++s) {
            if (c.t[s] > 0) {
                EXPECT_EQ(e.boss_skill_time.num(s), c.t[s] - 1) << "slot " << s;
            }
        }
    }
    // The fourth slot's timer runs out and stays spent; ready goes on swaying.
    e.boss_pp = -1;
    // Slot 4 runs out after three of the twenty steps while the others stay far from due. The
    // phase must still gain the full 20 * 0.01, which shows that a spent fourth slot does not hold
    // up the sway.
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, s == 4 ? 3 : 100000);
    const double ph = e.boss_skill_v.num(0);
    for (int k = 0; k < 20; ++k) big_boss_skill(e);
    EXPECT_EQ(e.boss_pp, -1);
    EXPECT_LE(e.boss_skill_time.num(4), 0);
    EXPECT_NEAR(e.boss_skill_v.num(0), ph + 0.2, 1e-6);
}

// ---- every skill: cost, weak point, clock, cooldown -----------------------------------------------

TEST_F(SoulKing, EachSkillSpendsItsCostPlacesItsWeakPointAndEndsWithItsCooldown) {
    // The costs, weak point times and cooldowns are the same at both difficulties tried for a
    // slot. The step ranges are loose because the wind-up and the phases after it take a few steps
    // to change over.
    struct Case {
        int slot;
        double d, mp, life, delay, cooldown;
        int steps_lo, steps_hi;
    } cases[] = {
        {1, 1, 10, 260, 100, 300, 150, 160},    {1, 5, 10, 260, 100, 300, 150, 160},
        {2, 2, 10, 260, 100, 400, 145, 156},    {2, 5, 10, 260, 100, 400, 145, 156},
        {3, 1, 20, 520, 100, 600, 370, 400},    {3, 4, 20, 520, 100, 600, 370, 400},
        {5, 1, 30, 2800, 400, 9999, 2700, 2800}, {5, 5, 30, 2800, 400, 9999, 2700, 2800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " d " << c.d);
        fresh();
        enemy& e = lord(c.d);
        const CastLog log = cast(e, c.slot);
        EXPECT_EQ(log.mp_spent, c.mp);
        EXPECT_GE(log.steps, c.steps_lo);
        EXPECT_LE(log.steps, c.steps_hi);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), c.cooldown);
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, c.mp);
        EXPECT_EQ(w->ltime, c.life);
        EXPECT_EQ(w->stime, c.delay);
        EXPECT_EQ(w->fix_x, 0);
        EXPECT_EQ(w->fix_y, -370);
        EXPECT_EQ(w->size, 0.25);
        // A twentieth of the lord's full bar, rounded down, whatever hp the lord has left.
        EXPECT_EQ(w->hp, std::floor(e.hpmax * 0.05));
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
        EXPECT_EQ(e.boss_skill_v.num(6), 0);   // no eye glow left behind
        // Skill over: back to ready with the reload bar full.
        e.guntime = 0;
        // State 0 is a single step between a skill and what follows. Here it leads back to ready
        // (-1); with gunnum at 0 it leads to 99, which the next test covers.
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
        EXPECT_EQ(e.guntime, 10);
    }
}

TEST_F(SoulKing, ASkillOverWithTheMpGoneLeavesTheLordExhaustedUntilItsPoolRefills) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        // gunnum is the pool the skills are paid from. Emptying it by hand reaches exhaustion
        // without casting until it runs dry.
        e.gunnum = 0;
        e.boss_pp = 0;
        big_boss_skill(e);
        ASSERT_EQ(e.boss_pp, 99);
        const double x = e.x, y = e.y;
        int steps = 0;
        for (; steps < 3000 && e.boss_pp == 99; ++steps) big_boss_skill(e);
        // The refill is spread evenly over 900 - 60 * d steps, so a harder king recovers sooner:
        // 840 steps at difficulty 1, 600 at difficulty 5.
        EXPECT_NEAR(e.boss_skill_v.num(2), e.gunnum_max / (900 - 60 * d), 1e-9);
        EXPECT_NEAR(steps, 900 - 60 * d, 2);
        EXPECT_EQ(e.x, x);   // no sway while tired
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.boss_pp, -1);
    }
}

// At speed 0.1 the clock spends about ten steps inside one whole value. A beat tied to the step
// instead of to the change of whole value would then make about ten times the rings.
TEST_F(SoulKing, WindUpBeatsFallOncePerWholeClockValueWhateverTheGameSpeed) {
    struct Case {
        int slot;
        double speed;
        int rings;   // gathering rings of the wind-up
    } cases[] = {{1, 1, 4}, {1, 0.1, 4}, {2, 1, 9}, {2, 0.25, 9}, {5, 1, 19}, {5, 0.1, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " speed " << c.speed);
        fresh();
        enemy& e = lord(3);
        const CastLog log = cast(e, c.slot, c.speed);
        int rings = 0;
        // The key is missing when no ring was made, and at() would throw; the count then stays 0
        // and the check below reports it.
        if (log.made.count(2001)) {
            for (const Made& m : log.made.at(2001)) {
                // Gathering rings belong to the wind-up; the barrage's waves make none.
                if (m.clock > (c.slot == 5 ? -200 : -100)) rings += m.count;
            }
        }
        EXPECT_EQ(rings, c.rings);
        // The skill as a whole runs on the slowed clock.
        const double whole = c.slot == 5 ? 2750 : c.slot == 1 ? 157 : 152;
        // Steps times speed gives the clock covered. Slot 1 at speed 0.1 should take about 1570
        // steps for its 157; the margin is three percent plus three.
        EXPECT_NEAR(log.steps * c.speed, whole, whole * 0.03 + 3);
    }
}

// The shot holds 1 + d - lives_left bullets: at difficulty 5 with no bars left that is 6, with all
// five left it is 1.
TEST_F(SoulKing, TheStandardShotFiresOneMoreForEveryBarGone) {
    struct Case {
        double d, treasure_100, lives_left;
        // A lives_left of -1 leaves the bar count as set-up made it. With treasure 100 in hand the
        // shot then already holds two bullets.
        int bullets;
    } cases[] = {{3, 0, 3, 1}, {3, 0, 0, 4}, {5, 0, 5, 1}, {5, 0, 0, 6}, {3, 1, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " treasure 100 " << c.treasure_100);
        fresh();
        enemy& e = lord(c.d, {{100, c.treasure_100}});
        if (c.lives_left >= 0) e.big_boss_life = c.lives_left;
        fire_e(e, 95);
        EXPECT_EQ(static_cast<int>(bullets_of(95).size()), c.bullets);
    }
}

// ---- slot 1: the orb of flame ---------------------------------------------------------------------

TEST_F(SoulKing, TheOrbOfFlameLeavesOnceAsTheWindUpEnds) {
    for (double d : {1.0, 4.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        const CastLog log = cast(e, 1);
        ASSERT_EQ(log.made.count(1096), 1u);
        // One entry means the orb appeared on a single step, and the count of 1 below means it
        // came alone; both are needed to prove it leaves once.
        ASSERT_EQ(log.made.at(1096).size(), 1u);
        EXPECT_EQ(log.made.at(1096)[0].count, 1);
        EXPECT_LE(log.made.at(1096)[0].clock, -99);
        EXPECT_GE(log.made.at(1096)[0].clock, -101);
        const ob_bu2* orb = bullets_of(96).front();
        EXPECT_EQ(orb->image_xscale, 0);
        // The orb's sp_flag grows with difficulty: 2 at difficulty 1, 3.5 at difficulty 4.
        EXPECT_NEAR(orb->sp_flag, 1.5 + 0.5 * d, 1e-9);
    }
}

// ---- slot 2: the cage -------------------------------------------------------------------------------

TEST_F(SoulKing, TheCageRingsTheHeroWithTwoDPlusFiveBulletsOverThreeHundredDegrees) {
    for (double d : {1.0, 3.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        // Off the middle of the stage, so that a ring aimed at 250 must have taken the hero's own
        // position.
        hero()->x = 250;
        const CastLog log = cast(e, 2);
        const std::vector<ef_circle*> rings = of_kind(31);
        ASSERT_EQ(rings.size(), 1u);
        const ef_circle& ring = *rings[0];
        // For a ring of kind 31 ptime is the radius. It starts tighter on a harder king: 290 at
        // difficulty 1, 250 at difficulty 5.
        EXPECT_EQ(ring.ptime, 300 - 10 * d);
        EXPECT_EQ(ring.sp_v.num(0), 250);
        EXPECT_EQ(ring.sp_v.num(1), hero()->y);
        EXPECT_LE(log.made.at(31)[0].clock, -99);
        const std::vector<ob_bu2*> cage = bullets_of(98);
        ASSERT_EQ(static_cast<double>(cage.size()), 2 * d + 5);
        const double n = 2 * d + 5, a = cage[0]->atime2;
        for (std::size_t i = 0; i < cage.size(); ++i) {
            // A bullet finds its ring by the id kept in sp_flag, which is how it can follow a ring
            // that moves and shrinks.
            EXPECT_EQ(cage[i]->sp_flag, ring.id());
            // The bullets are 300 / n degrees apart. With 7 bullets at difficulty 1 that is about
            // 43 degrees, the last sits 257 past the first, and an opening of about 103 degrees
            // remains.
            EXPECT_NEAR(cage[i]->atime2, a + 300 * static_cast<double>(i) / n, 1e-9);
        }
        // Once the stage runs, every bullet rides on the ring at its radius.
        g().step(5);
        for (ob_bu2* b : bullets_of(98))
            EXPECT_NEAR(std::hypot(b->x - ring.x, b->y - ring.y), ring.ptime, 1.5);
    }
}

// The ring loses half a unit of radius a step and goes at 70. From 290 that is 220 / 0.5 = 440
// steps. With ten widening steps of 5 it first grows to 340, then needs 540 more, 550 in all. A
// ring that starts at 70 is gone on its first step.
TEST_F(SoulKing, TheClosingRingShrinksToSeventyAndWidensFiftyOnAHit) {
    lord(1);
    struct Case {
        double radius, widen;
        int alive;   // steps it lives at normal speed (widening steps count too)
    } cases[] = {{290, 0, 440}, {250, 0, 360}, {290, 10, 550}, {70, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.radius << " widen " << c.widen);
        ef_circle* ring = c_closing_ring(300, 900, c.radius);
        ring->sp_v.set(0, 400);
        // Slot 2 of sp_v counts the widening steps still to come; slots 0 and 1 hold the point the
        // ring drifts to.
        ring->sp_v.set(2, c.widen);
        const double id = ring->id();
        int steps = 0;
        double widest = 0;
        while (steps < 2000) {
            ring->step();
            // The ring may destroy itself inside step(), so it is looked up by id before its
            // radius is read. The step that ends it is not counted.
            if (!eng::find(id)) break;
            widest = std::max(widest, ring->ptime);
            ++steps;
        }
        EXPECT_EQ(steps, c.alive);
        if (c.widen > 0) {
            EXPECT_NEAR(widest, c.radius + 50, 1e-6);
        }
        EXPECT_FALSE(eng::find(id));
    }
    // It drifts a tenth of the way to its point each step.
    ef_circle* ring = c_closing_ring(300, 900, 200);
    // The drift is proportional to the distance left: 100 away gives a first move of 10, and later
    // moves get smaller.
    ring->sp_v.set(0, 400);
    ring->step();
    EXPECT_NEAR(ring->x, 310, 1e-9);
}

// A cage bullet that reaches the hero pulls the cage over him and opens it up again: the
// hero's hit intake hands the cage his position and ten widening steps.
TEST_F(SoulKing, ACageBulletThatHitsTheHeroRecentresTheCageAndWidensIt) {
    enemy& e = lord(1);
    hero()->x = 250;
    cast(e, 2);
    g().step(30);   // the bullets have grown onto the ring
    const std::vector<ef_circle*> rings = of_kind(31);
    ASSERT_EQ(rings.size(), 1u);
    ef_circle& ring = *rings[0];
    const std::vector<ob_bu2*> cage = bullets_of(98);
    ASSERT_FALSE(cage.empty());
    // Moved away from where the cage was cast, so that a new centre of 400 can only come from the
    // hit.
    hero()->x = 400;
    ob_bu2& b = *cage[0];
    b.x = hero()->x;
    // The bullet is placed at the hero's body, digy away from his y, but the cage is recentred on
    // his plain y, as checked below.
    b.y = hero()->y + hero()->digy;
    const double before = ring.ptime;
    g().step();
    EXPECT_EQ(ring.sp_v.num(0), 400);
    EXPECT_EQ(ring.sp_v.num(1), hero()->y);
    // The peak is tracked because the twelve steps outlast the ten of widening, and by the end the
    // ring is closing again.
    double widest = ring.ptime;
    for (int k = 0; k < 12; ++k) {
        g().step();
        widest = std::max(widest, ring.ptime);
    }
    EXPECT_NEAR(widest, before + 50, 1);
}

// ---- slot 3: the seal -------------------------------------------------------------------------------

TEST_F(SoulKing, TheSealSendsDifficultyOrbsOnAnArcBelowTheirGoal) {
    for (double d : {1.0, 2.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d, {{5, 10}});
        // The slot is entered by hand: state 3, clock at 0 and the phase in boss_skill_v 1 at 0.
        // The loop then stops on the step the orbs appear, before any has moved, and also ends if
        // the skill finishes without making one.
        e.boss_pp = 3;
        e.boss_skill_time.set(3, 0);
        e.boss_skill_v.set(1, 0);
        while (count_kind(32) == 0 && e.boss_pp == 3) big_boss_skill(e);
        // The king has come to a fixed place before the orbs show. Their goal is 200 above it, at
        // 360, 500.
        EXPECT_NEAR(e.x, 360, 1e-6);
        EXPECT_NEAR(e.y, 700, 1e-6);
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask3"));
        EXPECT_EQ(e.boss_skill_v.num(6), 1);
        EXPECT_EQ(e.boss_wudi, 5);
        const std::vector<ef_circle*> orbs = of_kind(32);
        ASSERT_EQ(static_cast<double>(orbs.size()), d);
        for (std::size_t i = 0; i < orbs.size(); ++i) {
            const ef_circle& o = *orbs[i];
            EXPECT_EQ(o.sp_v.num(0), 360);
            EXPECT_EQ(o.sp_v.num(1), 500);
            // For an orb of kind 32 ptime is the treasure id it carries. Treasure 5 is the sole
            // one held, so all orbs must carry it.
            EXPECT_EQ(o.ptime, 5);
            // A lone orb has its own place 400 below the goal; the spacing used for the others
            // would divide by d - 1, which is zero here.
            if (d == 1) {
                EXPECT_NEAR(o.x, 360, 1e-6);
                EXPECT_NEAR(o.y, 900, 1e-6);
            } else {
                // k runs from 0 for the first orb to 1 for the last. With five orbs the middle one
                // has k = 0.5 and stands at about 412, 800, the lowest point of the arc; both ends
                // are level with the goal.
                const double k = static_cast<double>(i) / (d - 1);
                EXPECT_NEAR(o.x, 360 + 300 * std::cos((200 + 160 * k) * kPi / 180), 1e-6);
                EXPECT_NEAR(o.y, 500 + 300 * std::sin(180 * k * kPi / 180), 1e-6);
            }
        }
    }
}

TEST_F(SoulKing, OrbsThatArriveSealACopyEachAndHeartsHitTheHero) {
    // Copies are taken when more are held than there are orbs: 4 for 3, 2 for 1, 6 for 5. With
    // exactly 3 for 3, or none at all, the orbs carry hearts.
    struct Case {
        double d;
        std::vector<std::pair<int, double>> held;
        bool hearts;
    } cases[] = {
        {3, {{5, 2}, {9, 1}, {12, 1}}, false},   // four copies: three are taken
        {3, {{5, 2}, {9, 1}}, true},             // three copies are not enough for three orbs
        {1, {{40, 2}}, false},
        {5, {{5, 3}, {9, 3}}, false},            // five orbs, five copies in one cast
        {5, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " hearts " << c.hearts);
        fresh();
        enemy& e = lord(c.d, c.held);
        double before = 0;
        for (auto [id, n] : c.held) before += n;
        e.boss_pp = 3;
        e.boss_skill_time.set(3, 0);
        e.boss_skill_v.set(1, 0);
        for (int s = 1; s <= 5; ++s)
            if (s != 3) e.boss_skill_time.set(s, 100000);
        int hits = 0, first_orbs = -1, arrived_at = -1;
        for (int f = 0; f < 700 && e.boss_pp == 3; ++f) {
            if (first_orbs < 0 && count_kind(32) > 0) first_orbs = f;
            g().step();
            // Packets of type 199 with atk_add 30 are the hearts' hits. One that lives for two
            // frames is counted twice, so the check below asks for at least d hits, not exactly d.
            for (ob_bu2* b : bullets_of(199))
                if (b->atk_add == 30) ++hits;
            if (arrived_at < 0 && first_orbs >= 0 && count_kind(32) == 0) arrived_at = f;
        }
        ASSERT_GE(first_orbs, 0);
        ASSERT_GE(arrived_at, 0) << "the orbs never all arrived";
        // Unhindered they take about 230 steps (285 for the lone orb of difficulty 1).
        EXPECT_NEAR(arrived_at - first_orbs, c.d == 1 ? 285 : 230, 20);
        double after = 0;
        for (int id = 0; id <= 100; ++id) after += e.lock_item.num(id);
        if (c.hearts) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(e.boss_skill_v.num(4), 0);
            EXPECT_GE(hits, c.d);
        } else {
            EXPECT_EQ(after, before - c.d);
            EXPECT_EQ(e.boss_skill_v.num(4), c.d);
            // boss_skill_v 4 is the number of copies sealed, and anima lists their ids from the
            // front, so the first d entries must all be treasures the hero held.
            for (int k = 0; k < c.d; ++k) {
                const double id = e.anima.num(static_cast<std::size_t>(k));
                EXPECT_TRUE(std::any_of(c.held.begin(), c.held.end(), [&](auto h) { return h.first == id; }));
            }
            for (auto [id, n] : c.held) {
                EXPECT_GE(e.lock_item.num(static_cast<std::size_t>(id)), 0);
                // While the lord lives the game's count comes from the lord's lock_item, not from
                // the hero's db_item. Sealing lowers the first and leaves the second alone, which
                // is what allows the copies to come back.
                EXPECT_EQ(s_item_num(id), e.lock_item.num(static_cast<std::size_t>(id)));
                EXPECT_EQ(hero()->db_item.num(static_cast<std::size_t>(id)), n);   // the real holdings stay
            }
        }
    }
}

TEST_F(SoulKing, TreasuresCountAsTheyStoodAtSetUpUntilTheLordIsGone) {
    enemy& e = lord(2, {{5, 3}});
    // Written straight to the hero's holdings after the lord's count was taken, so it reads as 0
    // until the lord is gone.
    hero()->db_item.set(7, 1);   // won during the fight
    EXPECT_EQ(s_item_num(7), 0);
    EXPECT_EQ(s_item_num(5), 3);
    e.lock_item.set(5, 1);       // two copies sealed
    EXPECT_EQ(s_item_num(5), 1);
    g().world().destroy_all<enemy>();
    g().step();
    EXPECT_EQ(s_item_num(5), 3);
    EXPECT_EQ(s_item_num(7), 1);
}

TEST_F(SoulKing, ShootingAnOrbStopsItAndHurriesTheOthers) {
    lord(3);
    ef_circle* a = c_seal_orb(100, 800, 5, 360, 500);
    ef_circle* b = c_seal_orb(600, 800, 6, 360, 500);
    ef_circle* small = c_seal_orb(360, 900, 7, 360, 500);
    for (ef_circle* o : {a, b}) {
        o->image_xscale = o->image_yscale = 0.7;
        o->sp_v.set(2, 1.5);
    }
    // Below the size at which a shot counts. Being small keeps this orb from being hit, yet it is
    // still hurried when another is.
    small->image_xscale = small->image_yscale = 0.4;
    small->sp_v.set(2, 1);
    o_bu* shot = eng::instance_create<o_bu>(a->x, a->y);
    // The id is kept because the shot is destroyed by the orb it hits; the pointer must not be
    // used after that.
    const double shot_id = shot->id();
    // A shot on an orb still growing passes through.
    small->touch_shot(*shot);
    EXPECT_TRUE(eng::find(shot_id));
    EXPECT_EQ(small->sp_v.num(2), 1);
    a->touch_shot(*shot);
    EXPECT_FALSE(eng::find(shot_id));
    EXPECT_EQ(a->sp_v.num(2), 0);
    // The others gain 2 on the speed they had: 1.5 becomes 3.5, and the small one goes from 1 to
    // 3.
    EXPECT_EQ(b->sp_v.num(2), 3.5);
    EXPECT_EQ(small->sp_v.num(2), 3);
    // The hurried orb slows back toward its cruising speed.
    global.GAME_SPEED = 1;
    b->step();
    // Speed settles from both sides: a hurried orb loses 0.02 a step, a stopped one gains 0.01. A
    // shot orb therefore takes a long time to get going again.
    EXPECT_NEAR(b->sp_v.num(2), 3.48, 1e-9);
    a->step();
    EXPECT_NEAR(a->sp_v.num(2), 0.01, 1e-9);
}

TEST_F(SoulKing, OrbsStillFlyingWhenTheSealEndsSealNothing) {
    enemy& e = lord(2, {{5, 4}});
    e.boss_pp = 3;
    // Just short of the seal's end, in its second phase, with an orb still far from the goal. Two
    // steps carry the clock over the end.
    e.boss_skill_time.set(3, -399);
    e.boss_skill_v.set(1, 2);
    c_seal_orb(100, 800, 5, 360, 500);
    big_boss_skill(e);
    big_boss_skill(e);
    EXPECT_EQ(count_kind(32), 0);
    EXPECT_EQ(e.lock_item.num(5), 4);
    EXPECT_EQ(e.boss_skill_time.num(3), 600);
}

TEST_F(SoulKing, ASealCountFromADamagedFileNeitherCrashesNorGrowsTheListWithoutEnd) {
    for (double bad : {1e12, -5.0, 3.5}) {
        SCOPED_TRACE(bad);
        fresh();
        enemy& e = lord(2, {{9, 2}});
        // This number says how many entries of anima are filled. The cases are one far too large,
        // one negative and one between two whole numbers; in each the orb must still take its
        // copy, 2 down to 1, and the list must stay bounded.
        e.boss_skill_v.set(4, bad);
        ef_circle* orb = c_seal_orb(360, 530, 9, 360, 500);   // already within reach of its goal
        orb->image_xscale = orb->image_yscale = 0.1;
        const double id = orb->id();
        // The orb is gone once it arrives, so its id is checked before each further step.
        for (int k = 0; k < 5 && eng::find(id); ++k) orb->step();
        EXPECT_FALSE(eng::find(id));
        EXPECT_EQ(e.lock_item.num(9), 1);
        EXPECT_LE(e.anima.size(), 10001u);
    }
}

// ---- slot 5: the barrage ----------------------------------------------------------------------------

TEST_F(SoulKing, TheBarrageSendsFiveWavesOfGunsAtTheirClocks) {
    for (double d : {1.0, 3.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        e.big_boss_life = 0;
        const CastLog log = cast(e, 5);
        ASSERT_EQ(log.made.count(33), 1u);
        const std::vector<Made>& waves = log.made.at(33);
        ASSERT_EQ(waves.size(), 5u);
        // At difficulty 1 the waves hold 30, 21, 30, 20 and 35 guns; at difficulty 5 they hold 70,
        // 45, 70, 48 and 39. The last is a ring of 40 places with 6 - d left empty.
        const double counts[] = {20 + 10 * d, 15 + 6 * d, 20 + 10 * d, 13 + 7 * d, 40 - (6 - d)};
        const double after[] = {-199, -700, -1260, -1700, -2400};
        for (int w = 0; w < 5; ++w) {
            SCOPED_TRACE(w + 1);
            EXPECT_EQ(waves[w].count, counts[w]);
            // A wave is due when the clock reaches its mark and may be logged up to 2 beyond it,
            // so the first falls between -199 and -201.
            EXPECT_LE(waves[w].clock, after[w]);
            EXPECT_GE(waves[w].clock, after[w] - 2);
        }
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
        EXPECT_EQ(e.boss_skill_v.num(6), 0);
        ASSERT_TRUE(g().exists<player_mask>());
        EXPECT_EQ(g().first<player_mask>()->alarms[1], 600);
    }
}

TEST_F(SoulKing, TheBarrageWavesStandWhereTheyShouldAndTheLastLeavesAGap) {
    enemy& e = lord(2);
    e.boss_pp = 5;
    e.boss_skill_time.set(5, 0);
    e.boss_skill_v.set(1, 0);
    std::vector<std::vector<ef_circle*>> waves;
    std::vector<double> seen;
    while (e.boss_pp == 5) {
        // The lord's skill alone is run, not the world, so the guns do not step. The early waves
        // therefore still stand at their starting places when they are read after the loop.
        big_boss_skill(e);
        if (e.boss_pp == 5 && e.boss_skill_time.num(5) < -199) {
            EXPECT_EQ(e.boss_wudi, 5);
            EXPECT_EQ(e.mask_index, sprite_of("spr_mask3"));
            EXPECT_EQ(e.boss_skill_v.num(6), 2);
        }
        std::vector<ef_circle*> fresh;
        // Guns are told apart by id, since those of earlier waves are still alive and would be
        // found again on later steps.
        for (ef_circle* c : of_kind(33))
            if (std::find(seen.begin(), seen.end(), c->id()) == seen.end()) {
                fresh.push_back(c);
                seen.push_back(c->id());
            }
        if (!fresh.empty()) waves.push_back(fresh);
    }
    ASSERT_EQ(waves.size(), 5u);
    for (ef_circle* c : waves[0]) {
        EXPECT_GE(c->y, 150);
        EXPECT_LE(c->y, 300);
        // A flying gun keeps its aim time in sp_flag and its delay before showing in ptime, the
        // last two arguments of c_flying_gun.
        EXPECT_EQ(c->sp_flag, 30);
    }
    EXPECT_EQ(waves[0].front()->x, 50);
    EXPECT_EQ(waves[0].back()->x, 670);
    EXPECT_EQ(waves[0].back()->ptime, 400);
    for (ef_circle* c : waves[1]) EXPECT_TRUE(c->x == 50 || c->x == 670);
    for (ef_circle* c : waves[3]) {
        EXPECT_TRUE(c->y == 300 || c->y == 1100);
        EXPECT_EQ(c->sp_flag, 120);
    }
    // The last ring: delays count the place on the circle; four in a row are missing.
    std::vector<int> left;
    for (ef_circle* c : waves[4]) {
        left.push_back(static_cast<int>(c->ptime));
        // The aim time of the last ring shortens with difficulty: 42 here at difficulty 2.
        EXPECT_EQ(c->sp_flag, 50 - 4 * 2);
    }
    ASSERT_EQ(left.size(), 36u);
    int gap_from = -1;
    // The first missing place opens the gap, and any other must lie within the three after it.
    // With 36 guns on 40 places at least four are missing, so passing means exactly four in a row;
    // a doubled place would leave a fifth one out and fail.
    for (int i = 0; i < 40; ++i)
        if (std::find(left.begin(), left.end(), i) == left.end()) {
            if (gap_from < 0) gap_from = i;
            EXPECT_LT(i, gap_from + 4);
        }
    EXPECT_GE(gap_from, 15);
    EXPECT_LE(gap_from, 25);
}

// The gun's pp tells its stage: 0 hidden, 2 aimed, 4 fired. The line is fixed at the aim, so a
// hero who steps aside afterwards is missed, while an orb standing on the line is hit in both
// cases.
TEST_F(SoulKing, AFlyingGunAimsOnceWaitsAndFiresAlongItsFixedLine) {
    struct Case {
        bool hero_moves;   // steps out of the line after the aim
        bool hit;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_moves);
        fresh();
        lord(1);
        player* p = hero();
        p->x = 360;
        q_cpmask();
        player_mask* m = g().first<player_mask>();
        // The world is not stepped in this test, so the hero's mask is stepped by hand here and
        // again after he moves.
        m->step();
        ef_circle* gun = c_flying_gun(360, 200, 5, 30);
        const double id = gun->id();
        int hidden = 0, to_fire = 0;
        while (gun->pp == 0 && hidden < 50) {
            EXPECT_EQ(gun->image_alpha, 0);
            gun->step();
            ++hidden;
        }
        EXPECT_EQ(hidden, 6);   // five steps hidden, then it shows
        gun->step();            // the aim
        EXPECT_EQ(gun->pp, 2);
        EXPECT_NEAR(gun->direction, 270, 1e-6);
        // The aim stores the far end of the line, 2000 away from the gun: from y 200 straight down
        // that is 2200.
        EXPECT_NEAR(gun->sp_v.num(1), 2200, 1e-6);
        if (c.hero_moves) {
            p->x = 600;
            m->step();
        }
        // A hero orb on the fixed line and one well off it.
        o_jj* on_line = eng::instance_create<o_jj>(360, 700);
        o_jj* off_line = eng::instance_create<o_jj>(600, 700);
        // Hit packets name their target by id in myid, so the ids are what tell the two orbs' hits
        // apart.
        const double on_id = on_line->id(), off_id = off_line->id();
        const double rvsp = p->rvsp;
        while (eng::find(id) && gun->pp < 4 && to_fire < 400) {
            gun->step();
            ++to_fire;
        }
        // About 13 flash steps, 40 of growth and 100 steady, then the aim time.
        EXPECT_NEAR(to_fire, 14 + 40 + 100 + 30, 4);
        std::vector<ob_bu2*> packets;
        int orb_hits = 0, stray_hits = 0;
        for (ob_bu2* b : bullets_of(199)) {
            if (b->myid == kHeroObject) packets.push_back(b);
            orb_hits += b->myid == on_id ? 1 : 0;
            stray_hits += b->myid == off_id ? 1 : 0;
        }
        EXPECT_EQ(orb_hits, 1);
        EXPECT_EQ(stray_hits, 0);
        // The orb's packet is there either way; the hero's own depends on whether he stayed in the
        // line.
        EXPECT_EQ(packets.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(packets[0]->atk_add, 20);
            // A hit also throws the hero, through rvsp and hsp_at; a miss must leave rvsp as it
            // was before the shot.
            EXPECT_EQ(p->rvsp, -5);
            EXPECT_EQ(p->hsp_at, 100);
        } else {
            EXPECT_EQ(p->rvsp, rvsp);
        }
        int beam = 0;
        // The gun stays for ten steps after firing and then removes itself.
        while (eng::find(id) && beam < 50) {
            gun->step();
            ++beam;
        }
        EXPECT_EQ(beam, 10);
    }
}

TEST_F(SoulKing, AFlyingGunFacesTheWayItAimsAndWithoutAHeroPointsDown) {
    lord(1);
    hero()->x = 360;
    struct Case {
        // The facing is -1 when the hero is to the left of the gun and 1 when he is to the right
        // or directly below.
        double x, y, mirror;
    } cases[] = {{600, 200, -1}, {100, 200, 1}, {360, 200, 1}};
    for (const Case& c : cases) {
        ef_circle* gun = c_flying_gun(c.x, c.y, 0, 30);
        // With no delay the first step shows the gun and the second aims it.
        gun->step();
        gun->step();
        EXPECT_EQ(gun->sp_v.num(2), c.mirror) << c.x;
        EXPECT_EQ(gun->image_angle, gun->direction);
    }
    g().world().destroy_all<player>();
    ef_circle* gun = c_flying_gun(600, 200, 0, 30);
    gun->step();
    gun->step();
    EXPECT_EQ(gun->direction, 270);
    EXPECT_NEAR(gun->sp_v.num(0), 600, 1e-6);
    EXPECT_NEAR(gun->sp_v.num(1), 2200, 1e-6);
}

// ---- losing a bar -----------------------------------------------------------------------------------

TEST_F(SoulKing, EachLostBarLoosesHostileOrbsAndTheLastCallsTheBarrage) {
    struct Case {
        double d, lives_left;
        int orbs;
        bool barrage;
    } cases[] = {{1, 0, 6, true}, {3, 2, 6, false}, {3, 1, 12, false}, {4, 0, 24, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " left " << c.lives_left);
        fresh();
        enemy& e = lord(c.d);
        e.big_boss_life = c.lives_left;
        e.boss_skill_time.set(5, 5000);
        e.gunnum = 3;
        // Cleared so that the count below holds just what the lost bar let loose.
        g().world().destroy_all<o_jj>();
        boss_die_skill(e);
        int orbs = 0;
        eng::with<o_jj>([&](o_jj& j) { orbs += j.type == 1 ? 1 : 0; });
        EXPECT_EQ(orbs, c.orbs);
        EXPECT_EQ(e.gunnum, e.gunnum_max);
        // On the last bar the barrage's timer is cut to 1, so slot 5 comes due almost at once and,
        // being the highest, is chosen first. On earlier bars the timer is left alone.
        EXPECT_EQ(e.boss_skill_time.num(5), c.barrage ? 1 : 5000);
        global.GAME_SPEED = 1;
    }
}

// ---- its death -------------------------------------------------------------------------------------

TEST_F(SoulKing, ItsDeathTakesEveryHazardAndTheLockLiftsWhenItIsGone) {
    enemy& e = lord(2, {{20, 3}});
    // Stands for two of three copies sealed, so the count reads 1 now and must read 3 at the end.
    e.lock_item.set(20, 1);
    c_closing_ring(300, 900, 200);
    c_seal_orb(100, 800, 20, 360, 500);
    c_flying_gun(50, 200, 0, 30);
    fire_e(e, 98);
    EXPECT_EQ(s_item_num(20), 1);
    // With no bars in reserve, running out of hp starts the death instead of opening the next bar.
    e.big_boss_life = 0;
    e.hp = 0;
    const double id = e.id();
    ASSERT_TRUE(g().step_until([&] { return e.die != 0; }, 100));
    g().step(3);
    for (double k : {31.0, 32.0, 33.0}) EXPECT_EQ(count_kind(k), 0) << "kind " << k;
    EXPECT_TRUE(bullets_of(98).empty());
    // The hazards go as the death begins, but the lock lasts until the lord's object itself is
    // gone. From here on it is looked up by id, since the reference no longer holds once it is
    // destroyed.
    ASSERT_TRUE(g().step_until([&] { return !eng::find(id); }, 3000));
    EXPECT_EQ(s_item_num(20), 3);
}

}  // namespace
}  // namespace game::testing
