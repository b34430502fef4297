// The seven devils in a running duel: their frame skills, the cap that loosens every 61
// frames, their answers to being hurt and their raging volleys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/boss_traits.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "guns/o_rune.h"
#include "objects/ef_ani.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Tests here take a devil that has already fought one frame, then overwrite its timers and values
// to start a rule from a known state. Slot 5 of boss_skill_time is the cap's timer; what the lower
// slots mean depends on the devil.
class SinBoss : public EnemyTest {
protected:
    // Devil n at difficulty d, fighting, its volleys held back and the hero hard to kill.
    enemy& devil(double n, double d = 3) {
        enemy& e = quiet_devil(n, d);
        // Slot 2 holds the hero's HP. A million keeps stray hits from ending a test that runs for
        // thousands of frames.
        set_v2s(2, 1e6);
        // This step uses up one frame of the devil's timers, so a clock started on it reads one
        // less than its full length when the test begins.
        g().step();   // the first fighting frame
        return e;
    }
    // Holds the cap's one-second timer away from 0, for rules that watch bbsafe alone.
    static void hold_cap_timer(enemy& e) { e.boss_skill_time.set(5, 1e9); }
    int count_kind(double type) {
        int n = 0;
        eng::with<ob_bu2>([&](ob_bu2& b) { n += b.type == type ? 1 : 0; });
        return n;
    }
};

double t_of(const enemy& e, std::size_t k) { return e.boss_skill_time.num(k); }
double v_of(const enemy& e, std::size_t k) { return e.boss_skill_v.num(k); }

// The growth per tick is 0.001 * (6 - d), so a cap of 0.1 becomes 0.105 at difficulty 1, 0.103 at
// 3 and 0.101 at 5.
TEST_F(SinBoss, TheCapLoosensOnceEvery61FramesMoreSlowlyOnHarderDifficulties) {
    for (double d : {1, 3, 5}) {
        SCOPED_TRACE(d);
        enemy& e = devil(7, d);   // pride: no frame skill of its own
        e.bbsafe = 0.1;
        // The frame played in devil() has already moved this timer. Setting it to 0 makes the very
        // next step a tick, which fixes the phase for the counts below.
        e.boss_skill_time.set(5, 0);
        g().step();
        EXPECT_NEAR(e.bbsafe, 0.1 + 0.001 * (6 - d), 1e-9) << "the first fighting frame ticks";
        g().step(60);
        EXPECT_NEAR(e.bbsafe, 0.1 + 0.001 * (6 - d), 1e-9) << "no tick within the next 60 frames";
        g().step();
        EXPECT_NEAR(e.bbsafe, 0.1 + 0.002 * (6 - d), 1e-9) << "the 61st frame ticks again";
    }
}

// At difficulty 3 the base is 0.003 and a meal adds 0.0001, so 40 meals give 0.007. At 60 meals a
// flat 0.005 comes on top, and at 120 another 0.5, which lifts 0.7 to 1.22 and past one.
TEST_F(SinBoss, GluttonysMealsSpeedTheCapAndPastOneItTurnsWeak) {
    struct Case {
        double meals, bbsafe, growth;
        bool weak;
    };
    const Case cases[] = {
        {0, 0.1, 0.001 * 3, false},
        {40, 0.1, 0.003 + 0.004, false},
        {60, 0.1, 0.003 + 0.006 + 0.005, false},
        {120, 0.7, 0.003 + 0.012 + 0.005 + 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meals);
        enemy& e = devil(2, 3);
        e.boss_skill_v.set(1, c.meals);
        e.bbsafe = c.bbsafe;
        e.weak_time = 0;
        e.weak_time_rate = 3;
        e.boss_skill_time.set(5, 0);
        g().step();
        EXPECT_NEAR(e.bbsafe, c.bbsafe + c.growth, 1e-9);
        // A tick with the cap past one adds a sixth of weak_time_rate, here 3 / 6 = 0.5. Below one
        // the weak time stays at 0.
        EXPECT_NEAR(e.weak_time, c.weak ? 0.5 : 0, 1e-9);
        EXPECT_EQ(boss_is_weak(e) > 0, c.weak);
    }
}

TEST_F(SinBoss, GluttonysRevivalHoleFadesInAndHoldsItsSizeWhileItThrowsBackItsMeals) {
    enemy& e = devil(2, 3);
    e.boss_skill_v.set(1, 20);   // meals eaten so far: the hole throws them back
    // One revival is left, so bringing HP to 0 and running the HP check sends the devil into its
    // comeback instead of its death.
    e.RBTIMES = 1;
    e.hp = 0;
    sp_enemy_hp_reduce(e);
    ef_ani* hole = nullptr;
    // The lambda keeps a pointer to the hole it finds, and the rest of the test follows that same
    // object.
    ASSERT_TRUE(g().step_until([&] {
        eng::with<ef_ani>([&](ef_ani& a) {
            if (a.sprite_index == sprite_of("spr_ef_blackhole")) hole = &a;
        });
        return hole != nullptr;
    }, 300));
    // With 20 meals the full scale is (150 + 40) / 75, about 2.53, so a hole grows with what was
    // eaten.
    const double full = (150 + 2 * 20) / 75.0;
    // The revival may slow the game, so the hole is followed by its own looks, not by steps.
    g().step_until([&] { return hole->image_alpha >= 0.8 - 1e-9 || hole->image_xscale < full; }, 3000);
    EXPECT_NEAR(hole->image_alpha, 0.8, 1e-9) << "it fades in to 0.8";
    EXPECT_NEAR(hole->image_xscale, full, 1e-9) << "before it shrinks at all";
    // Thirty more frames must leave the scale untouched. A hole that began to shrink as soon as it
    // had faded in would pass the checks above and fail here.
    g().step(30);
    EXPECT_NEAR(hole->image_xscale, full, 1e-9) << "it holds its size while the meals fly";
    EXPECT_GT(g().count_calls("spr_ef_blackhole"), 0);
    EXPECT_TRUE(g().step_until([&] { return hole->image_xscale < full; }, 5000)) << "then it shrinks away";
}

// Slot 0 of lust's timers is the open window. At 0 the devil renews its invulnerability, and above
// 0 it counts down and lets hits through.
TEST_F(SinBoss, LustIsShutAwayUntilTheHeroIsHurtThenOpenForTheWindow) {
    enemy& e = devil(1, 3);
    hold_cap_timer(e);
    // The starting rage is kept because the bar need not begin at 0. A hundred shut frames must
    // add more than 15 to it.
    const double rage = e.crazy_time;
    g().step(100);
    EXPECT_GT(e.wudi, 0) << "shut away: invulnerable every frame";
    EXPECT_GT(e.crazy_time, rage + 100 * 0.15) << "and its rage bar fills";

    // The hero was hurt: the window opens.
    e.boss_skill_time.set(0, 150);
    // The cap is read after the window is set, so the 0.01 gained over 100 frames comes from the
    // open window alone; its own timer is held.
    const double cap = e.bbsafe;
    g().step(100);
    EXPECT_LE(e.wudi, 0) << "open to hits during the window";
    EXPECT_NEAR(e.bbsafe, cap + 100 * 0.0001, 1e-9) << "and ever easier to wound";
    EXPECT_NEAR(t_of(e, 0), 50, 1e-9);
    // Fifty frames are left, so the 51st step is the first with the window at 0 and the
    // invulnerability back.
    g().step(51);
    EXPECT_GT(e.wudi, 0) << "shut again once the window has run out";
}

TEST_F(SinBoss, AShotThatHurtsTheHeroOpensLustsWindow) {
    enemy& e = devil(1, 3);
    hold_cap_timer(e);
    g().step(5);
    ASSERT_GT(e.wudi, 0);
    const double hp = get_v2s(2);
    q_phit(kHeroObject, 1);
    // The hit may need a few frames to land, so the test waits for the HP to drop before it looks
    // at the window.
    ASSERT_TRUE(g().step_until([&] { return get_v2s(2) < hp; }, 10));
    g().step();
    // The window opens with 120 to 180 frames. The lower bound allows for two frames that may have
    // run since the hit.
    EXPECT_GE(t_of(e, 0), 120 - 2);
    EXPECT_LE(t_of(e, 0), 180);
    EXPECT_LE(e.wudi, 0) << "open to the hero's answer";
}

// Slot 1 is the spiral's time left and value slot 0 its angle. A heart comes every 14 - 2d frames:
// 10 at difficulty 2, about 12 hearts in 120 frames, and 4 at difficulty 5, about 30.
TEST_F(SinBoss, LustsSpiralLaysStillHeartsOnAShrinkingRadiusAndHoldsTheWindowShut) {
    for (double d : {2, 5}) {
        SCOPED_TRACE(d);
        enemy& e = devil(1, d);
        hold_cap_timer(e);
        e.boss_skill_time.set(1, 120);
        // The window is set while the spiral runs. It has to stay at exactly 150 until the spiral
        // is over, or the hero would lose open frames to it.
        e.boss_skill_time.set(0, 150);   // a hit on the hero during the spiral
        e.boss_skill_v.set(0, 0);
        const double every = 14 - 2 * d;
        std::vector<double> radii;
        // Hearts of the previous difficulty may still be in play, so new ones are counted from
        // this number.
        const int before = count_kind(712);
        for (int k = 0; k < 120; ++k) {
            const int n = count_kind(712);
            g().step();
            // A rise in the count marks a frame that laid a heart. The last heart visited is then
            // taken as the new one and its distance recorded.
            if (count_kind(712) > n) {
                ob_bu2* last = nullptr;
                eng::with<ob_bu2>([&](ob_bu2& b) {
                    if (b.type == 712) last = &b;
                });
                ASSERT_NE(last, nullptr);
                // The radius is measured from the body's centre, digy away from the feet, and not
                // from the devil's own position.
                radii.push_back(std::hypot(last->x - e.x, last->y - (e.y + e.digy)));
                EXPECT_EQ(last->rsp, 0) << "a still heart";
            }
        }
        EXPECT_NEAR(count_kind(712) - before, std::floor(120 / every), 1);
        ASSERT_GE(radii.size(), 2u);
        for (std::size_t k = 1; k < radii.size(); ++k) EXPECT_LT(radii[k], radii[k - 1]);
        // The radius follows the time left, so the first heart lies near 110 at difficulty 2 and
        // near 116 at difficulty 5.
        EXPECT_NEAR(radii.front(), 120 - every, 1.5);
        // The angle started at 0, so it counts the hearts as well: twelve of them leave it at 216.
        EXPECT_NEAR(v_of(e, 0), 18 * radii.size(), 1e-9) << "18 degrees a heart";
        EXPECT_NEAR(t_of(e, 0), 150, 1e-9) << "the window waits for the spiral";
        g().step();
        EXPECT_LT(t_of(e, 0), 150) << "and opens right after it";
    }
}

TEST_F(SinBoss, SlothsClockKillsTheHeroOnceAfterItsTimeByDifficulty) {
    for (double d : {1, 5}) {
        SCOPED_TRACE(d);
        enemy& e = devil(4, d);
        // Value slot 1 tells the state of the clock's kill: 1 while it is still to come, 2 once it
        // has been used.
        EXPECT_EQ(v_of(e, 1), 1);
        // The clock started on the first fighting frame and ran for it.
        const double start = 60 * (20 + 2 * (6 - d));
        // At difficulty 1 the clock starts at 60 * 30 = 1800 frames and at difficulty 5 at 60 * 22
        // = 1320. One frame at most has gone by.
        EXPECT_LT(t_of(e, 1), start);
        EXPECT_GE(t_of(e, 1), start - 1);
        EXPECT_GE(v_of(e, 3), 4);
        EXPECT_LE(v_of(e, 3), 5);
        // Three frames are put on the clock: the hero must live through the first two steps and be
        // dead after two more.
        e.boss_skill_time.set(1, 3);
        g().step(2);
        EXPECT_EQ(hero()->die, 0);
        g().step(2);
        EXPECT_GT(hero()->die, 0) << "the clock ran out";
        EXPECT_EQ(get_v2s(2), 0);
        EXPECT_EQ(v_of(e, 1), 2) << "its kill is spent";
    }
}

TEST_F(SinBoss, ASpentSlothClockRunsOutHarmlessly) {
    enemy& e = devil(4, 3);
    // The kill is marked as used, so the same countdown that killed in the test before must now
    // reach 0 without effect.
    e.boss_skill_v.set(1, 2);
    e.boss_skill_time.set(1, 3);
    g().step(10);
    EXPECT_EQ(hero()->die, 0);
    EXPECT_EQ(t_of(e, 1), 0) << "never below 0";
}

// A rune costs the cap 0.005, and its timer in slot 0 is then set anew from the rings in value
// slot 4. The wait falls from 60 frames with none to 42 with three and 30 with six, and is 10 at
// thirty.
TEST_F(SinBoss, EverySlothRuneTakesFromTheCapAndTheyComeFasterWithEachRing) {
    struct Case {
        double rings, wait;
    };
    for (Case c : {Case{0, 60}, Case{3, 42}, Case{6, 30}, Case{30, 10}}) {
        SCOPED_TRACE(c.rings);
        enemy& e = devil(4, 3);
        hold_cap_timer(e);
        e.boss_skill_v.set(4, c.rings);
        // With one frame on the timer the next step makes a rune, so the new wait can be read
        // straight after it.
        e.boss_skill_time.set(0, 1);
        e.bbsafe = 0.5;
        const int runes = g().count<o_rune2>();
        g().step();
        EXPECT_NEAR(e.bbsafe, 0.495, 1e-9);
        EXPECT_EQ(g().count<o_rune2>(), runes + 1);
        EXPECT_NEAR(t_of(e, 0), c.wait, 1e-9);
        // One frame short of the wait nothing may change; the step after it brings the second rune
        // and the second loss.
        g().step(static_cast<int>(c.wait) - 1);
        EXPECT_NEAR(e.bbsafe, 0.495, 1e-9);
        g().step();
        EXPECT_NEAR(e.bbsafe, 0.49, 1e-9);
        EXPECT_EQ(g().count<o_rune2>(), runes + 2);
    }
    enemy& e = devil(4, 3);
    hold_cap_timer(e);
    // A loss of 0.005 from 0.002 would go negative, so the cap has to stop at 0.
    e.bbsafe = 0.002;
    e.boss_skill_time.set(0, 1);
    g().step();
    EXPECT_EQ(e.bbsafe, 0) << "never below 0";
}

TEST_F(SinBoss, WrathsAttackBonusGrowsOncePerPeriodByDifficulty) {
    for (double d : {3, 5}) {
        SCOPED_TRACE(d);
        enemy& e = devil(5, d);
        e.boss_skill_v.set(0, 0);
        e.boss_skill_time.set(0, 0);
        // The period is 180 frames at difficulty 3 and 60 at difficulty 5.
        const int period = static_cast<int>(60 * (6 - d));
        // Stopping one frame before the period ends and then stepping once pins the growth to an
        // exact frame.
        g().step(period - 1);
        EXPECT_EQ(v_of(e, 0), 0);
        g().step();
        EXPECT_EQ(v_of(e, 0), 1);
        g().step(period);
        EXPECT_EQ(v_of(e, 0), 2);
    }
}

TEST_F(SinBoss, EnvysShelterThinsFastAbove600AndSlowsAsItRunsOut) {
    enemy& e = devil(6, 4);
    hold_cap_timer(e);
    e.immune_time = 1000;
    // Timer slot 0 spaces the losses of shelter. At 0 the next step takes one and sets the wait
    // for the following one.
    e.boss_skill_time.set(0, 0);
    g().step();
    EXPECT_EQ(e.immune_time, 959) << "pulled 10 % of the way to 600, then one less";
    EXPECT_NEAR(t_of(e, 0), 2, 1e-9) << "the next tick after d / 2 frames";
    // After 2000 frames the shelter must have dropped to between 1 and 60 charges: quick at the
    // top, yet not used up.
    g().step(2000);
    EXPECT_GT(e.immune_time, 0);
    EXPECT_LT(e.immune_time, 61);
    // Near the end each charge lasts as many frames as are left, from 30 down to 5.
    e.immune_time = 20;
    e.boss_skill_time.set(0, 0);
    g().step();
    // A shelter of 20 loses one charge and waits 20 frames, the count before the loss.
    EXPECT_EQ(e.immune_time, 19);
    EXPECT_NEAR(t_of(e, 0), 20, 1e-9);
}

TEST_F(SinBoss, EnvyGrowsEasierToWoundInBulletTime) {
    enemy& e = devil(6, 4);
    hold_cap_timer(e);
    e.bbsafe = 0.1;
    // Game speed below 1 is bullet time. Ten such frames take the cap from 0.1 to 0.102, and ten
    // at full speed add nothing.
    global.GAME_SPEED = 0.5;
    g().step(10);
    EXPECT_NEAR(e.bbsafe, 0.1 + 10 * 0.0002, 1e-9);
    global.GAME_SPEED = 1;
    g().step(10);
    EXPECT_NEAR(e.bbsafe, 0.1 + 10 * 0.0002, 1e-9);
}

// Hook 52 runs when gluttony is hurt. The loss of cap is drawn at random, from 0.0003 to 0.0012 at
// difficulty 4, so twenty rounds check the bounds; the rage loses a fixed 10.
TEST_F(SinBoss, GluttonyHurtHardensItsCapLessAndCoolsItsRage) {
    enemy& e = devil(2, 4);
    for (int k = 0; k < 20; ++k) {
        e.bbsafe = 0.5;
        e.crazy_time = 30;
        s_boss_skill(e, 52);
        EXPECT_GE(e.bbsafe, 0.5 - 0.0003 * 4 - 1e-12);
        EXPECT_LE(e.bbsafe, 0.5 - 0.0003 + 1e-12);
        EXPECT_EQ(e.crazy_time, 20);
    }
    // Both values are smaller than the least loss, so this checks that neither falls below 0.
    e.bbsafe = 0.0001;
    e.crazy_time = 4;
    s_boss_skill(e, 52);
    EXPECT_EQ(e.bbsafe, 0);
    EXPECT_EQ(e.crazy_time, 0);
}

// Hook 53 takes gold from 11 upward and lends from 10 downward. The two cases at 11 and 10 pin
// that border.
TEST_F(SinBoss, GreedTakesGoldFromARichHeroAndLendsToAPoorOne) {
    enemy& e = devil(3, 3);
    struct Case {
        double gold, most_taken;
        bool debt;
    };
    for (Case c : {Case{500, 5 + 5, false}, Case{11, 5, false}, Case{10, 0, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.gold);
        set_v2s(5, c.gold);
        run()->sin_gold_debuff = 0;
        e.bbsafe = 0.2;
        s_boss_skill(e, 53);
        // One of the two is 0 in each case, so their sum is the gold that changed hands. The cap
        // gains 0.0005 for each piece: ten pieces lift 0.2 to 0.205.
        const double taken = c.gold - get_v2s(5), owed = run()->sin_gold_debuff;
        if (c.debt) {
            EXPECT_EQ(taken, 0);
            EXPECT_GE(owed, 5);
            EXPECT_LE(owed, 10);
        } else {
            EXPECT_EQ(owed, 0);
            EXPECT_GE(taken, 1);
            EXPECT_LE(taken, c.most_taken);
        }
        EXPECT_NEAR(e.bbsafe, 0.2 + 0.0005 * (taken + owed), 1e-9);
    }
}

// The checks read what one frame of rage did. With 40 meals gluttony heals 60 % of its maximum and
// divides its cap by 5, and sloth's clock goes from 1000 to 999 and then to 799.2.
TEST_F(SinBoss, ARagingDevilFiresItsRageVolleyInsteadOfItsPattern) {
    struct Seen {
        int stabs, orbs, sparks;   // bullets of kinds 713 and 772, hostile orbs
    };
    struct Case {
        double n;
        std::function<void(const Seen&, enemy&)> check;
    };
    const Case cases[] = {
        {1, [](const Seen& s, enemy&) { EXPECT_EQ(s.stabs, 1); }},
        {2,
         [](const Seen&, enemy& e) {
             EXPECT_EQ(e.crazy_time, 0);
             EXPECT_NEAR(e.hp, std::min(e.hpmax, 100 + e.hpmax * 0.6), 1e-6);
             EXPECT_NEAR(e.bbsafe, 0.5 / 5, 1e-9);
         }},
        {4,
         [](const Seen&, enemy& e) {
             EXPECT_EQ(e.crazy_time, 0);
             EXPECT_NEAR(e.boss_skill_time.num(1), (1000 - 1) * 0.8, 1e-6) << "the frame's tick first";
         }},
        {5, [](const Seen&, enemy& e) { EXPECT_NEAR(e.bbsafe, 0.5 + 0.005 + 0.003, 1e-9); }},
        {6,
         [](const Seen& s, enemy&) {
             EXPECT_GE(s.orbs, 1);
             EXPECT_LE(s.orbs, 3);
         }},
        {7,
         [](const Seen& s, enemy&) {
             EXPECT_GE(s.sparks, 2);
             EXPECT_LE(s.sparks, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        enemy& e = devil(c.n, 3);
        // Without this the cap could tick in the same frame and blur the exact values checked for
        // gluttony and wrath.
        hold_cap_timer(e);
        // Slots are filled alike for the six devils. Sloth reads slot 1 as its clock and gluttony
        // reads value 1 as its meals.
        e.boss_skill_time.set(1, 1000);
        e.boss_skill_v.set(1, 40);
        e.hp = 100;
        e.bbsafe = 0.5;
        // The rage is switched on directly, with half a bar, so no frame is spent on its start.
        e.crazy_pp = 1;
        e.crazy_time = 50;
        // A reload bar at 10 counts as full, so the next step fires.
        e.guntime = 10;
        // Orbs of an earlier devil would be counted as this one's.
        g().world().destroy_all<o_jj>();
        g().step();
        c.check(Seen{count_kind(713), g().count<o_jj>(), count_kind(772)}, e);
    }
}

// The second devil's rage ends in a heal the player sees: the green number of what it healed.
TEST_F(SinBoss, TheSecondDevilsRageHealShowsTheAmountHealed) {
    for (double eaten : {40.0, 75.0}) {
        SCOPED_TRACE(eaten);
        enemy& e = devil(2, 3);
        hold_cap_timer(e);
        e.boss_skill_v.set(1, eaten);
        e.hp = 100;
        e.crazy_pp = 1;
        e.crazy_time = 50;
        e.guntime = 10;
        // Numbers from earlier hits are cleared, so what is found afterwards belongs to the step
        // below.
        g().world().destroy_all<ef_num>();
        g().step();
        ASSERT_EQ(e.crazy_time, 0) << "the rage ended in the heal";
        // The heal is the share of the maximum that the meals leave open: 60 % after 40 meals, 25
        // % after 75.
        const double healed = e.hpmax * (1 - eaten / 100);
        int shown = 0;
        eng::with<ef_num>([&](ef_num& n) {
            // The field can hold something other than a number, so its kind is checked before it
            // is compared.
            if (n.num.is_number() && std::fabs(n.num.num() - healed) < 1e-6) {
                ++shown;
                EXPECT_EQ(n.cc, eng::make_colour_rgb(21, 205, 81));
                EXPECT_LT(std::fabs(n.x - e.x), 120);
            }
        });
        EXPECT_EQ(shown, 1);
    }
}

// A devil's draw never gives a barred awakening, but stepping on past the held ones may: a
// devil holding every other one awakens one of the barred ten on its revival, not a second copy.
TEST_F(SinBoss, ARevivedDevilHoldingEveryOtherAwakeningStepsOntoABarredOne) {
    // These ten ids are kept out of the normal draw. With the other forty held, they are the only
    // ones left that would not be a second copy.
    const std::set<double> barred{7, 8, 10, 17, 20, 32, 34, 39, 41, 48};
    for (double n : {1.0, 6.0}) {
        SCOPED_TRACE(n);
        // The loop needs a fresh game for the second devil, so the fixture is torn down and set up
        // by hand.
        TearDown();
        SetUp();
        enemy& e = devil(n, 3);
        eng::GArray held;
        for (double id = 1; id <= 50; ++id)
            if (!barred.count(id)) held.set(held.size(), id);
        ASSERT_EQ(held.size(), 40u);
        // The list and its count are separate fields and have to agree, or the new awakening would
        // land in the wrong slot.
        e.aboss = held;
        e.aboss_num = 40;
        e.RBTIMES = 1;
        e.hp = 0;
        sp_enemy_hp_reduce(e);
        // The count going from 40 to 41 shows that the revival has added one. Counting from 0, it
        // sits in slot 40.
        ASSERT_TRUE(g().step_until([&] { return e.aboss_num == 41; }, 60));
        const double got = e.aboss.num(40);
        EXPECT_EQ(barred.count(got), 1u) << "awakened " << got;
        EXPECT_EQ(e.die, 0) << "it came back";
    }
}

}  // namespace
}  // namespace game::testing
