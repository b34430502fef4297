// The machine every lord shares: which slot starts, exhaustion and its refill, a lost life,
// and the set-up and goals of the lords, on a lord in place in a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "core/boss_traits.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "objects/ef_ani.h"
#include "objects/o_bu.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class LordMachine : public RunTest {
protected:
    // A run at difficulty d whose opponent has just been turned into lord `id`, fighting.
    enemy& lord(double id, double d = 1) {
        enemy* e = stage_lord(id, d);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 600));   // the longest entrance runs about 450 frames
        return *e;
    }
    void timers(enemy& e, std::initializer_list<double> t) {
        std::size_t k = 0;
        for (double v : t) e.boss_skill_time.set(k++, v);
    }
};

TEST_F(LordMachine, TheHighestSpentSlotStartsAndTheTimersAfterItStillCountDown) {
    enemy& e = lord(61);
    global.GAME_SPEED = 1;
    e.boss_pp = -1;
    timers(e, {0, 0, 50, 0, 50, 7});
    big_boss_skill(e);
    EXPECT_EQ(e.boss_pp, 3);                       // slots 1 and 3 spent: 3 wins
    EXPECT_DOUBLE_EQ(e.boss_skill_time.num(5), 6);  // counted after the winner
    EXPECT_DOUBLE_EQ(e.boss_skill_time.num(2), 49);
    // While it casts, the other timers stand still.
    big_boss_skill(e);
    EXPECT_DOUBLE_EQ(e.boss_skill_time.num(5), 6);
    // Skill over, then ready again: the slot still spent starts next.
    while (e.boss_pp != -1) big_boss_skill(e);
    big_boss_skill(e);
    EXPECT_EQ(e.boss_pp, 1);
}

TEST_F(LordMachine, SkillOverLeadsToExhaustionOnlyWithTheMpGone) {
    struct Case {
        double mp, state;
    } cases[] = {{0, 99}, {-1, 99}, {0.5, -1}, {40, -1}};
    enemy& e = lord(58);
    for (const Case& c : cases) {
        e.gunnum = c.mp;
        e.boss_pp = 0;
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, c.state) << c.mp;
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
    }
}

TEST_F(LordMachine, AnExhaustedLordRefillsOverDStepsThenTurnsReadyWithANewGun) {
    enemy& e = lord(58, 2);
    ASSERT_DOUBLE_EQ(e.gunnum_max, 50);   // 30 + 10 x 2
    e.gunnum = 0;
    e.boss_pp = 99;
    e.gunid = 1;
    const double D = 900 - 60 * 2;
    int steps = 0;
    while (e.boss_pp == 99 && steps < 5000) {
        global.GAME_SPEED = 1;
        big_boss_skill(e);
        EXPECT_TRUE(e.boss_pp != 99 || boss_is_weak(e) > 0);
        ++steps;
    }
    EXPECT_NEAR(steps, D + 1, 2);
    EXPECT_EQ(e.boss_pp, -1);
    EXPECT_GE(e.gunnum, e.gunnum_max - 1e-6);
    EXPECT_GE(e.gunid, 2);
    EXPECT_LE(e.gunid, 16);
    EXPECT_EQ(e.boss_skill_v.num(1), 0);
}

TEST_F(LordMachine, AtTheTopDifficultyTheNewGunIsAlwaysOneOfTheSix) {
    enemy& e = lord(58, 5);
    for (int k = 0; k < 30; ++k) {
        e.gunnum = e.gunnum_max;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 1);
        big_boss_skill(e);
        const double gun = e.gunid;
        EXPECT_TRUE(gun == 5 || gun == 6 || gun == 16 || gun == 28 || gun == 34 || gun == 23) << gun;
    }
}

TEST_F(LordMachine, ALostLifeRaisesAGlowingShieldThatFollowsTheLordAndFadesWhenItCanBeHurt) {
    struct Case {
        double id, factor, drop;
    } cases[] = {{58, 2, 0},    {61, 7, 0},    {81, 7, 0},      {64, 1, 0}, {63, 3, 0},
                 {68, 5, 140}, {88, 5, 140}, {69, 5.6, 160}, {71, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        enemy& e = lord(c.id, 2);
        g().world().destroy_all<ef_ani>();
        e.big_boss_life = std::max(1.0, e.big_boss_life);
        e.hp = 0;
        global.GAME_SPEED = 1;
        g().step();
        ef_ani* shield = nullptr;
        eng::with<ef_ani>([&](ef_ani& a) {
            if (a.myid == e.id() && a.sprite_index == sprite_of("spr_ef_safe")) shield = &a;
        });
        ASSERT_NE(shield, nullptr);
        EXPECT_DOUBLE_EQ(shield->image_xscale, 1.3 * c.factor);
        EXPECT_DOUBLE_EQ(shield->image_yscale, 1.3 * c.factor);
        EXPECT_EQ(shield->image_blend, e.cc);
        EXPECT_EQ(shield->fix_y, c.drop);
        EXPECT_EQ(shield->depth, e.depth - 1);
        EXPECT_GE(shield->image_angle, 0);
        EXPECT_LE(shield->image_angle, 180);
        EXPECT_LE(shield->sp_time, 60 * 2);
        EXPECT_GT(shield->sp_time, 60 * 2 - 1.01);
        // It glows in over the lord's centre and the drop, following it as it moves.
        const double id = shield->id();
        e.x += 37;
        g().step(3);
        shield = eng::find<ef_ani>(id);
        ASSERT_NE(shield, nullptr);
        EXPECT_DOUBLE_EQ(shield->x, e.x);
        EXPECT_DOUBLE_EQ(shield->y, e.y + e.digy + c.drop);
        EXPECT_GT(shield->image_alpha, 0);
        // A look at it once it has glowed in, for the long lords whose shield sits lower.
        int held = 3;
        if (c.drop > 0) {
            for (; held < 80 && eng::find<ef_ani>(id); ++held) g().step();
            const eng::Image shot = g().shot_frame();
            ++held;
            EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("lost_life_shield_") +
                                                      eng::num_to_text(c.id) + ".png")));
        }
        // It holds for the invulnerability's length of fight time at least, then fades away.
        while (eng::find<ef_ani>(id) && held < 3000) {
            g().step();
            ++held;
        }
        EXPECT_GE(held, 60 * 2);
        EXPECT_EQ(eng::find<ef_ani>(id), nullptr);
    }
}

TEST_F(LordMachine, AHitKnocksOnlyTheTutorialLordAlongTheStairs) {
    struct Case {
        double id;
        bool knocked;
    } cases[] = {{70, true}, {58, false}, {59, false}, {60, false}, {63, false}, {66, false}, {69, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        enemy& e = lord(c.id);
        e.boss_pp = 99;   // tired, so it holds still and can be hurt
        const double x = e.x, hp = e.hp;
        o_bu* b = fire_bu(hero(), e.x - 150, e.y + e.digy);
        b->direction = 0;
        b->myid = hero()->id();
        g().step(20);
        ASSERT_LT(e.hp, hp) << "the shot landed";
        // Knocked away from the middle (the tutorial lord stands right of it) by 3, 2 and 1 px.
        if (c.knocked) EXPECT_NEAR(e.x - x, 6, 1e-9);
        else EXPECT_EQ(e.x, x);
    }
}

TEST_F(LordMachine, ALostLifeRefillsTheMpShieldsTheLordAndCutsTheHitCap) {
    enemy& e = lord(58, 1);
    ASSERT_EQ(e.big_boss_life, 1);
    e.gunnum = 0;
    e.boss_pp = 99;
    const double cap = e.bbsafe;
    e.hp = 0;
    global.GAME_SPEED = 1;
    g().step();
    EXPECT_EQ(e.die, 0);
    EXPECT_EQ(e.big_boss_life, 0);
    EXPECT_EQ(run()->big_boss_life, 0);
    EXPECT_EQ(e.big_boss_BH, 1);
    EXPECT_DOUBLE_EQ(e.hp, e.hpmax);
    EXPECT_DOUBLE_EQ(e.gunnum, e.gunnum_max);
    EXPECT_NEAR(e.bbsafe, cap / 2, 1e-9);   // the divisor is at least 2
    EXPECT_GT(e.boss_wudi, 50);
    EXPECT_TRUE(g().exists<ef_heart>());
    EXPECT_DOUBLE_EQ(hero()->supertimeMAX, 140);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
    // Refilled while exhausted: the fight step that follows the loss finds it ready.
    EXPECT_EQ(e.boss_pp, -1);
    // The last bar ends the lord for good.
    e.hp = 0;
    g().step();
    EXPECT_EQ(e.die, 1);
}

TEST_F(LordMachine, TheSetUpFollowsDifficultyAndTreasureAndLeavesTheStageValue) {
    enemy& e = lord(58, 3);
    EXPECT_EQ(e.big_boss, 58);
    EXPECT_EQ(e.boss, 58);
    EXPECT_EQ(e.big_boss_life, 3);
    EXPECT_DOUBLE_EQ(e.gunnum_max, 60);
    EXPECT_DOUBLE_EQ(run()->gunnum_max, 60);
    EXPECT_EQ(e.gunid, 7);
    EXPECT_EQ(run()->bosstxt2, "[连续开火/武器更换]");
    EXPECT_NEAR(e.bbsafe, 0.07, 1e-9);
    EXPECT_DOUBLE_EQ(e.p_btime2, 75 * 60);
    EXPECT_EQ(run()->rate_text.num(5), 3);
    EXPECT_EQ(run()->rate_text.num(6), 40);
    EXPECT_EQ(run()->rate_text.num(7), 40);
    // The stage value borrowed for the HP is given back in a normal run.
    const double stage = get_v2s(12);
    enemy* again = eng::instance_create<enemy>(150, 809);
    const double after_create = get_v2s(12);
    big_boss_set(*again, 64);
    EXPECT_EQ(get_v2s(12), after_create);
    EXPECT_GE(after_create, stage);
    EXPECT_EQ(again->must_head_shot, 1);
}

TEST_F(LordMachine, ProgressRunsFromAHundredToNothingOverTheBand) {
    struct Case {
        double t, want;
    } cases[] = {{-100, 100}, {-150, 50}, {-200, 0}, {-250, 0}, {-50, 100}};
    for (const Case& c : cases) EXPECT_NEAR(boss_ctime_set(c.t, 100, -200), c.want, 1e-9) << c.t;
}

TEST_F(LordMachine, SpendingMpNeverGoesBelowNothing) {
    enemy& e = lord(58);
    e.gunnum = 5;
    boss_mp(e, 20);
    EXPECT_EQ(e.gunnum, 0);
}

TEST_F(LordMachine, EachMapHoldsItsLordAndPracticeMayNameAnother) {
    start_duel(0);
    struct Case {
        double map, want;
    } cases[] = {{0, 58}, {1, 61}, {2, 62}, {3, 63}, {5, 65}, {7, 67}, {8, 68}, {9, 69}, {10, 71}, {11, 59}, {4.5, 59}};
    for (const Case& c : cases) {
        global.GAME_MAP = c.map;
        EXPECT_EQ(get_big_boss_id(), c.want) << c.map;
    }
    global.GAME_MAP = 2;
    global.g_mode = 9;
    global.g_boss = 82;
    EXPECT_EQ(get_big_boss_id(), 82);
    // Starting it in practice spends the choice: the next lord comes from the map again.
    g().world().destroy_all<enemy>();
    enemy* e = eng::instance_create<enemy>(570, 809);
    big_boss_start(*e);
    EXPECT_EQ(e->big_boss, 82);
    EXPECT_EQ(global.g_boss, 0);
    EXPECT_EQ(get_big_boss_id(), 62);
}

TEST_F(LordMachine, GoalsFollowTheLordAndTheDifficulty) {
    start_duel(0);
    struct Case {
        double id, d, seconds, hp, hits;
    } cases[] = {{58, 1, 50, 20, 20}, {58, 5, 95, 60, 60}, {63, 2, 120, 55, 70}, {88, 4, 200, 60, 60},
                 {71, 3, 150, 70, 80}, {99, 1, 50, 30, 30}};
    for (const Case& c : cases) {
        set_v2s(9, c.d);
        EXPECT_EQ(get_btime(c.id), c.seconds) << c.id;
        EXPECT_EQ(get_blife(c.id), c.hp) << c.id;
        EXPECT_EQ(get_bmiss(c.id), c.hits) << c.id;
    }
    EXPECT_EQ(get_boss_level(88), 5);
    EXPECT_EQ(get_boss_rid(82), 14);
    EXPECT_EQ(get_boss_rid(65), 5);
}

}  // namespace
}  // namespace game::testing
