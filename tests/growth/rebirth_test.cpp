// Samsara revivals of bosses and devils: who comes back, the awakenings they gain, their
// ammunition, each devil's revival act, hero 12's cut, and the beaten-devil bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "core/str_catalogue.h"
#include "engine/util/value.h"
#include "growth/rebirth.h"
#include "growth/sins.h"
#include "objects/ob_bu2.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Exercises the revival step rb_do, mostly on an opponent built by hand. dying() leaves a single
// enemy at 0 HP with known fields, a test adjusts it, calls rb_do, and reads the results from the
// enemy and the run controller. A run has to exist first, because rb_do reads its seed and updates
// its panel values. One test goes through real damage and steps instead, and the last two check
// sin_reset and get_sin_data on their own. Variable 1 holds the floor count and 9 the difficulty;
// devils are bosses 51 to 57.
class Rebirth : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        start_run(0);
        set_v2s(9, 3);
        set_v2s(2, 1e6);
    }
    // An opponent just brought to 0 HP, not yet settled.
    enemy& dying(double boss, double revivals, double floors = 10) {
        // Clears the field so that one opponent exists at a time. A reference from an earlier call
        // must not be used after this.
        g().world().destroy_all<enemy>();
        set_v2s(1, floors);
        enemy& e = *eng::instance_create<enemy>(570, 920);
        // Set again after the creation, so the test sees exactly `floors` whatever the arrival did
        // to the count.
        set_v2s(1, floors);
        e.boss = boss;
        e.boss2 = 0;
        e.big_boss = 0;
        // Devil number from the boss id: 53 gives 3, while 50 and 58 lie outside the range and
        // give 0.
        e.is_sin = boss > 50 && boss < 58 ? boss - 50 : 0;
        e.boss_hard = get_v2s(9);
        e.RBTIMES = revivals;
        e.RBLV = revivals;
        e.hpmax = 1000;
        e.hp = 0;
        e.aboss_num = 0;
        e.die_skip = 0;
        return e;
    }
public:
    // Public because the case tables call it on a Rebirth& from inside a derived test class, where
    // protected members of the base cannot be reached that way.
    player* the_hero() { return hero(); }
    int count_kind(double type) {
        int n = 0;
        eng::with<ob_bu2>([&](ob_bu2& b) { n += b.type == type ? 1 : 0; });
        return n;
    }

protected:
    // The awakening a revival gives an opponent that already holds `held`.
    double drawn(double boss, double floors, double d, const std::vector<double>& held, double seed) {
        // The difficulty goes in before dying(), which copies it into boss_hard.
        set_v2s(9, d);
        enemy& e = dying(boss, 1, floors);
        run()->rd_seed2 = seed;
        for (std::size_t k = 0; k < held.size(); ++k) e.aboss.set(k, held[k]);
        e.aboss_num = static_cast<double>(held.size());
        rb_do(e);
        // The held awakenings fill places 0 to size - 1, so the new one lands at index size: with
        // {5} held, at index 1.
        return e.aboss.num(held.size());
    }
};

TEST_F(Rebirth, OnlyALivingTraitBossOrDevilWithRevivalsLeftComesBack) {
    struct Case {
        const char* who;
        std::function<void(enemy&)> make;
        bool revives;
    };
    const Case cases[] = {
        {"trait boss", [](enemy&) {}, true},
        {"devil", [](enemy& e) { e.boss = 53, e.is_sin = 3; }, true},
        {"lord", [](enemy& e) { e.big_boss = 58, e.boss = 58; }, false},
        {"soldier", [](enemy& e) { e.boss = 0; }, false},
        {"skipped", [](enemy& e) { e.die_skip = 1; }, false},
        {"no revivals", [](enemy& e) { e.RBTIMES = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        enemy& e = dying(7, 2);
        c.make(e);
        // Read after make(), which may have changed the count itself.
        const double left = e.RBTIMES;
        rb_do(e);
        if (c.revives) {
            EXPECT_EQ(e.hp, 1000);
            EXPECT_EQ(e.RBTIMES, left - 1);
            EXPECT_EQ(run()->RBTIMES, e.RBTIMES) << "the boss panel follows";
            EXPECT_EQ(e.aboss_num, 1);
            EXPECT_GT(e.wudi, 0);
        } else {
            // A refusal has to leave everything alone: no HP, no revival spent, no awakening
            // gained.
            EXPECT_EQ(e.hp, 0);
            EXPECT_EQ(e.RBTIMES, left);
            EXPECT_EQ(e.aboss_num, 0);
        }
    }
}

TEST_F(Rebirth, ARevivedBossFightsOnUntilItsRevivalsRunOut) {
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(9);
    until_fighting(e);
    // The trait and the single revival are set after the arrival, so they replace whatever this
    // opponent came with.
    e.boss = 7;
    e.RBTIMES = 1;
    e.hp = 0;
    sp_enemy_hp_reduce(e);
    g().step(5);
    EXPECT_EQ(e.die, 0) << "came back";
    EXPECT_EQ(e.hp, e.hpmax);
    EXPECT_EQ(e.aboss.num(0), 7) << "awakened with its own trait";
    e.hp = 0;
    sp_enemy_hp_reduce(e);
    g().step(2);
    EXPECT_EQ(e.die, 1) << "no revival left: the death starts";
}

TEST_F(Rebirth, ABossAwakensItsOwnTraitsFirstThenADrawnOneAndThePanelNamesEach) {
    enemy& e = dying(12, 3);
    e.boss2 = 22;
    run()->bosstxt = "头目";
    // Each revival refills the HP, so it has to go back to 0 before the next call. The three calls
    // use up all three revivals: trait 12, then boss2's 22, then a drawn one.
    for (int k = 0; k < 3; ++k) {
        e.hp = 0;
        rb_do(e);
    }
    ASSERT_EQ(e.aboss_num, 3);
    EXPECT_EQ(e.aboss.num(0), 12);
    EXPECT_EQ(e.aboss.num(1), 22);
    const double third = e.aboss.num(2);
    EXPECT_GE(third, 1);
    EXPECT_LE(third, 10) << "floor 10 at difficulty 3 draws from 1-10";
    auto name = [](double t) { return text_get("awake_boss_name", t); };
    // Each awakening is put in front with its place number and a "*". After two revivals the text
    // is "1", the name of 22, "*0", the name of 12, "*头目", and the third goes before that.
    EXPECT_EQ(run()->bosstxt, "2" + name(third) + "*1" + name(22) + "*0" + name(12) + "*头目");
    EXPECT_EQ(e.RBTIMES, 0);
    e.hp = 0;
    rb_do(e);
    EXPECT_EQ(e.hp, 0) << "out of revivals: dies for good";
}

TEST_F(Rebirth, TheDrawIsFixedByTheEnemySeedAndWidensWithFloorsAndDifficulty) {
    struct Case {
        double floors, d, top;
    };
    // Difficulty 4 draws up to 10 at floor 30 and up to 30 at floor 120; at difficulty 5, floor 30
    // already reaches 50.
    for (Case c : {Case{30, 4, 10}, Case{120, 4, 30}, Case{30, 5, 50}}) {
        SCOPED_TRACE(c.floors);
        std::set<double> seen;
        for (double seed = 1000; seed < 1200; ++seed) {
            const double t = drawn(5, c.floors, c.d, {5}, seed);
            // A second opponent is built from the same inputs, so anything else that fed the draw
            // would show as a different trait.
            EXPECT_EQ(drawn(5, c.floors, c.d, {5}, seed), t) << "the same seed, floor and count";
            ASSERT_GE(t, 1);
            ASSERT_LE(t, c.top);
            EXPECT_NE(t, 5) << "never one it holds";
            seen.insert(t);
        }
        // Within 2 of the top is enough: with a top of 50, one of the 200 seeds has to give 48 or
        // more.
        EXPECT_GE(*seen.rbegin(), c.top - 2) << "the whole range is drawn from";
    }
}

TEST_F(Rebirth, AHeldAwakeningMovesOnToTheNextFreeOneWrappingAt50) {
    std::vector<double> all_but_one;
    // Holds 2 to 50 and leaves only 1 free. Any draw but 1 itself has to step upward past 50 and
    // wrap round to it.
    for (double t = 2; t <= 50; ++t) all_but_one.push_back(t);
    for (double seed : {7, 8, 9}) EXPECT_EQ(drawn(5, 10, 5, all_but_one, seed), 1);
}

TEST_F(Rebirth, ADevilNeverDrawsTheTraitsThatWouldFightItsOwnSkills) {
    const std::set<double> barred = {7, 8, 10, 17, 20, 32, 34, 39, 41, 48};
    for (double seed = 0; seed < 300; ++seed) {
        // The remainder walks through devils 51 to 57. Nothing is held, and even so a devil's
        // first awakening is drawn, over 1-50 and not the 1-10 that a boss gets at this floor and
        // difficulty.
        const double t = drawn(51 + std::fmod(seed, 7), 10, 3, {}, seed);
        EXPECT_EQ(barred.count(t), 0u) << "seed " << seed << " drew " << t;
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 50);
    }
    // Only the draw keeps them out: stepping on from a held trait takes the next one not held,
    // barred or not. With every allowed trait but 9 held, a draw lands on 9 or on a barred one.
    std::vector<double> held;
    // Leaves 39 traits held. A draw of 6, for example, is held and steps to 7, which is barred but
    // free, so 7 is taken.
    for (double t = 1; t <= 50; ++t)
        if (t != 9 && !barred.count(t)) held.push_back(t);
    bool landed_on_barred = false;
    for (double seed = 0; seed < 40; ++seed) {
        const double t = drawn(54, 10, 3, held, seed);
        EXPECT_TRUE(t == 9 || barred.count(t)) << "seed " << seed << " drew " << t;
        landed_on_barred = landed_on_barred || barred.count(t) > 0;
    }
    EXPECT_TRUE(landed_on_barred) << "a step past held traits may land on a barred one";
}

TEST_F(Rebirth, ABossTopsUpItsAmmunitionOrSometimesRearmsADevilAlwaysDoes) {
    struct Case {
        double ammo, after;
    };
    // Both gain 20 rounds: 10 becomes 30, while 95 would become 115 and stops at the maximum of
    // 100.
    for (Case c : {Case{10, 30}, Case{95, 100}}) {
        enemy& e = dying(7, 1);
        e.gunnum_max = 100;
        e.gunnum = c.ammo;
        rb_do(e);
        EXPECT_EQ(e.gunnum, c.after);
    }
    // With no ammunition left a boss is rearmed only by chance, and then with gun 2 or higher and
    // 20 rounds. One in five of 200 tries is 40, so the limits of 15 and 70 leave ample room for
    // luck.
    int rearmed = 0;
    for (int k = 0; k < 200; ++k) {
        enemy& e = dying(7, 1);
        e.gunnum_max = 100;
        e.gunnum = 0;
        e.gunid = 1;
        rb_do(e);
        if (e.gunnum > 0) {
            ++rearmed;
            EXPECT_EQ(e.gunnum, 20);
            EXPECT_GE(e.gunid, 2);
        }
    }
    EXPECT_GT(rearmed, 15);
    EXPECT_LT(rearmed, 70) << "about one revival in five";

    // A devil goes back to gun 1 and a full 100 rounds, even though it still had 3 left.
    enemy& sin = dying(55, 1);
    sin.gunid = 9;
    sin.gunnum_max = 100;
    sin.gunnum = 3;
    rb_do(sin);
    EXPECT_EQ(sin.gunid, 1);
    EXPECT_EQ(sin.gunnum, 100);
}

TEST_F(Rebirth, EachDevilComesBackWithItsOwnAct) {
    struct Case {
        double n;
        // `before` prepares the devil's skill fields after dying() has built it; `check` gets the
        // fixture as well, to count bullets and reach the hero.
        std::function<void(enemy&)> before;
        std::function<void(Rebirth&, enemy&)> check;
    };
    const Case cases[] = {
        {1, [](enemy&) {},
         [](Rebirth&, enemy& e) {
             EXPECT_EQ(e.boss_skill_time.num(1), 120) << "the spiral";
             EXPECT_GE(e.boss_skill_v.num(0), 0);
             EXPECT_LE(e.boss_skill_v.num(0), 360);
             EXPECT_EQ(e.wudi, 120) << "covers the spiral";
         }},
        {2, [](enemy& e) { e.boss_skill_v.set(1, 30), e.weak_time = 9; },
         [](Rebirth& t, enemy& e) {
             EXPECT_EQ(t.count_kind(722), 30) << "one morsel bullet per meal";
             EXPECT_EQ(e.boss_skill_v.num(1), 0);
             EXPECT_EQ(e.wudi, 120);
             EXPECT_EQ(e.weak_time, 0);
             eng::with<ob_bu2>([&](ob_bu2& b) {
                 if (b.type == 722) {
                     EXPECT_NEAR(std::hypot(b.x - 360, b.y - 450), 130, 1e-6);
                 }
             });
         }},
        {3, [](enemy&) {},
         [](Rebirth& t, enemy& e) {
             EXPECT_EQ(t.count_kind(732), 1);
             EXPECT_EQ(e.wudi, 30);
         }},
        {4, [](enemy& e) { e.boss_skill_time.set(1, 100), e.boss_skill_v.set(2, 5); },
         [](Rebirth&, enemy& e) {
             // Comes to 880: 780 is added to the 100 already there, so time left over is extended,
             // not replaced.
             EXPECT_EQ(e.boss_skill_time.num(1), 100 + 60 * (10 + 6 - 3));
             EXPECT_EQ(e.boss_skill_v.num(2), 5) << "rune level at most 5";
             EXPECT_EQ(e.boss_skill_v.num(4), 1);
             EXPECT_EQ(e.wudi, 30);
         }},
        {5, [](enemy& e) { e.boss_skill_v.set(1, 5), e.boss_skill_v.set(2, 3); },
         [](Rebirth& t, enemy& e) {
             EXPECT_EQ(e.boss_skill_v.num(1), 5);
             EXPECT_EQ(e.boss_skill_v.num(2), 4);
             // The revival count is raised from 3 to 4 before the bullets are made, and 3 x 4
             // gives 12.
             EXPECT_EQ(t.count_kind(752), 12) << "three bouncing bullets per revival so far";
             EXPECT_EQ(e.wudi, 30);
         }},
        {6, [](enemy& e) { e.boss_skill_v.set(0, 77), e.immune_time = -3; },
         [](Rebirth& t, enemy& e) {
             EXPECT_EQ(e.immune_time, 77);
             EXPECT_EQ(e.wudi, 30);
             EXPECT_EQ(t.the_hero()->db_item.num(10), 1) << "one treasure lost";
         }},
        {7, [](enemy&) {},
         [](Rebirth& t, enemy& e) {
             EXPECT_EQ(t.count_kind(773), 1);
             EXPECT_EQ(e.wudi, 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Bullets left by the previous devil would be counted in this one's check.
        g().world().destroy_all<ob_bu2>();
        // Devil 6 takes one of these away, so each case starts with two again.
        hero()->db_item.set(10, 2);
        enemy& e = dying(50 + c.n, 1);
        e.bbsafe = 0.6;
        c.before(e);
        rb_do(e);
        // The difficulty is 3 here, so 0.6 is divided by 30 and becomes 0.02.
        EXPECT_NEAR(e.bbsafe, 0.6 / 30, 1e-12) << "the cap divided by 10 x difficulty";
        EXPECT_EQ(e.hp, 1000);
        c.check(*this, e);
    }
}

TEST_F(Rebirth, Hero12CutsTheCycleOnceItHasWatchedEnoughRevivals) {
    global.g_hero = 12;
    hero()->ability.set(6, 4);
    set_v2s(121, 1);
    enemy& e = dying(7, 5);
    rb_do(e);
    EXPECT_EQ(e.hp, 1000) << "the first revival always happens";
    EXPECT_GE(e.rb_kill, 20);
    EXPECT_LE(e.rb_kill, 24);
    // The first revival filled the HP again, so the opponent is brought down a second time before
    // the cut can show.
    e.hp = 0;
    rb_do(e);
    EXPECT_LE(e.hp, 0) << "cut: dies for good";
    // Four revivals were still left. They are wiped, not just passed over, and the controller's
    // copy follows.
    EXPECT_EQ(e.RBTIMES, 0);
    EXPECT_EQ(run()->RBTIMES, 0);
}

TEST_F(Rebirth, BeatenDevilsAreSkippedInOrderUntilAllSevenAreDone) {
    struct Case {
        // `index` is the devil to start looking from and `index_after` the first one not beaten.
        // `die_after` counts the beaten ones passed on the way: from 5 with 0, 5 and 6 beaten, it
        // goes 5, 6, 0 and stops at 1, having passed 3. With all seven beaten the index becomes
        // 10, which marks the end.
        double index;
        std::vector<double> beaten;   // sin_die_list
        double index_after, die_after;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {1, {1, 1, 0, 0, 0, 0, 0}, 2, 1},
        {7, {1, 1, 1, 0, 0, 0, 0}, 3, 3},        // past the end: wraps first
        {5, {1, 0, 0, 0, 0, 1, 1}, 1, 3},        // wraps from 6 to 0
        {3, {1, 1, 1, 1, 1, 1, 1}, 10, 7},
        {10, {1, 1, 1, 1, 1, 1, 1}, 10, 0},      // already done: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        run()->sin_index = c.index;
        // Cleared for each case, so sin_die afterwards holds only what this call added.
        run()->sin_die = 0;
        run()->sin_die_list = eng::GArray{};
        for (std::size_t k = 0; k < c.beaten.size(); ++k) run()->sin_die_list.set(k, c.beaten[k]);
        sin_reset(*run());
        EXPECT_EQ(run()->sin_index, c.index_after);
        EXPECT_EQ(run()->sin_die, c.die_after);
    }
}

TEST_F(Rebirth, DevilDataAnswersColourNameOrMinusOne) {
    // Kind 0 answers with a colour and kind 1 with a name, hence num() here and text() below.
    EXPECT_EQ(get_sin_data(0, 0).num(), 0xFFFFFF);
    EXPECT_EQ(get_sin_data(1, 8).text(), "");
    EXPECT_EQ(get_sin_data(1, 3).text(), "贪婪");
    EXPECT_EQ(get_sin_data(0, 1).num(), 238 << 16 | 104 << 8 | 217);
    // Index 1 is a valid devil, so the -1 there comes from the kind alone; 0.5 is not rounded to a
    // valid kind.
    for (double kind : {2.0, -1.0, 0.5}) {
        EXPECT_EQ(get_sin_data(kind, 1).num(), -1) << kind;
        EXPECT_EQ(get_sin_data(kind, 9).num(), -1) << kind;
    }
}

}  // namespace
}  // namespace game::testing
