// The deep-sea beast (lord 61) and its bright form (lord 81), slot by slot on a lord in place in
// a real run: what each skill fires and when, its weak points, hands and jellyfish, the
// swallow after exhaustion, the finishers and the bright form's element barrier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_61.h"
#include "bosses/o_weak.h"
#include "effects/bg_part.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/bosses/made_bullets.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Tests compare the clock as a whole number, taken before the step that fired and rounded down.
struct Shot {
    double kind, clock;   // the bullet's kind and the skill clock it left at
};

// One finished cast: `steps` counts calls of big_boss_skill, and `mp_spent` is the drop from a
// full gun.
struct CastLog {
    std::vector<Shot> shots;
    int steps = 0;
    double mp_spent = 0;
};

// The tests either call big_boss_skill directly, which isolates a slot and makes its steps
// countable, or step the game when movement, landings or drawing matter.
class SeaBeast : public RunTest {
protected:
    enemy& lord(double id, double d = 1) {
        enemy* e = stage_lord(id, d);
        // The lord must have finished arriving before a slot can be forced. Bullets and weak
        // points from his entrance are then removed, so that later counts start from zero.
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        return *e;
    }
    // Tests that loop over several lords call this for each case. lord_ has to be set again
    // because the old enemy went with the run that was torn down.
    void fresh(double id, double d) {
        TearDown();
        SetUp();
        lord_ = &lord(id, d);
    }
    // Runs one slot from its first step to its end with the machine alone.
    CastLog cast(enemy& e, int slot, double speed = 1) {
        // Slot, clock and value 1 are all reset, so a second cast on the same lord starts just
        // like the first.
        CastLog log;
        e.boss_pp = slot;
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        // A full gun keeps exhaustion from cutting the cast short and gives a known base for the
        // cost.
        e.gunnum = e.gunnum_max;
        const double mp = e.gunnum;
        // The collector is emptied after each call, which ties every bullet to the clock of the
        // step that made it.
        MadeBullets made;
        for (; log.steps < 20000 && e.boss_pp == slot; ++log.steps) {
            global.GAME_SPEED = speed;
            const double t = e.boss_skill_time.num(slot);
            big_boss_skill(e);
            for (const ob_bu2* b : made.take()) log.shots.push_back({b->type, std::floor(t)});
        }
        // The speed is global, so it is put back to normal for whatever the caller does next.
        global.GAME_SPEED = 1;
        log.mp_spent = mp - e.gunnum;
        return log;
    }
    void hero_at(double x) { hero()->x = x; }
    // Returns null when no circle has that type. The walk doesn't stop at the first match, so
    // `found` guards against a later one replacing it.
    static ef_circle* first_type(double type) {
        ef_circle* found = nullptr;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (!found && c.type == type) found = &c;
        });
        return found;
    }
    enemy* lord_ = nullptr;
};

// ---- slots 1 and 3: the mouth's shots ---------------------------------------------------------

TEST_F(SeaBeast, TheBarrageFiresEveryEightLessDifficultyOnceTheWindUpIsOver) {
    // The clock counts down from 0, so `until` and `end` are negative: the deep beast fires down
    // to -130 and finishes near -200. Its cooldown lies between 200 and 300, while the bright
    // form's is exactly 300.
    struct Case {
        double id, d, kind, until, end;   // shots while the clock is above `until`
        double cooldown_lo, cooldown_hi;
    } cases[] = {
        {61, 1, 8, -130, -200, 200, 300}, {61, 5, 8, -130, -200, 200, 300},
        {81, 1, 207, -180, -260, 300, 300}, {81, 5, 207, -180, -260, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d);
        fresh(c.id, c.d);
        enemy& e = *lord_;
        const CastLog log = cast(e, 1);
        // Seven at difficulty 1, three at difficulty 5.
        const double every = 8 - c.d;
        ASSERT_FALSE(log.shots.empty());
        std::set<double> clocks;
        for (const Shot& s : log.shots) {
            EXPECT_EQ(s.kind, c.kind);
            EXPECT_LE(s.clock, -99);
            EXPECT_GT(s.clock, c.until);
            // fmod keeps the sign of its first operand, so a beat gives -0, which still equals 0.
            EXPECT_EQ(std::fmod(s.clock, every), 0);
            clocks.insert(s.clock);
        }
        // Equal sizes mean that no whole clock value fired twice.
        EXPECT_EQ(clocks.size(), log.shots.size());
        int multiples = 0;   // whole clock values of the firing band that fall on the beat
        // The expected number comes from the band itself. For the deep beast at difficulty 1 the
        // beats are -105, -112, -119 and -126, so four shots; at difficulty 5 they run from -99 to
        // -129 in threes, so eleven.
        for (double v = -99; v > c.until; --v) multiples += std::fmod(v, every) == 0 ? 1 : 0;
        EXPECT_EQ(static_cast<int>(log.shots.size()), multiples);
        EXPECT_GE(e.boss_skill_time.num(1), c.cooldown_lo);
        EXPECT_LE(e.boss_skill_time.num(1), c.cooldown_hi);
        EXPECT_NEAR(log.steps, -c.end - 3, 3);   // the clock less one unit per wind-up beat
        EXPECT_EQ(log.mp_spent, 10);
        EXPECT_EQ(e.boss_pp, 0);
        // One weak point below the mouth.
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, 10);
        EXPECT_EQ(w->ltime, 300);
        EXPECT_EQ(w->stime, 100);
        EXPECT_EQ(w->fix_y, 50);
        // The point holds a twentieth of the lord's full health, rounded down.
        EXPECT_EQ(w->hp, std::floor(e.hpmax * 0.05));
    }
}

TEST_F(SeaBeast, TheDeepBarrageTagsItsShotsForTheNoHitBadge) {
    enemy& e = lord(61, 3);
    e.boss_pp = 1;
    // Clock -100 with value 1 already set enters the slot past its wind-up, at the edge of the
    // firing band.
    e.boss_skill_time.set(1, -100);
    e.boss_skill_v.set(1, 1);
    int tagged = 0;
    for (int k = 0; k < 40 && e.boss_pp == 1; ++k) {
        big_boss_skill(e);
        // Bullets are destroyed right after counting, so none is counted twice. At difficulty 3
        // the beat is 5, which puts six multiples between -100 and -125; asking for five leaves
        // room at the edge.
        eng::with<ob_bu2>([&](ob_bu2& b) { tagged += b.ac_flag == 65 ? 1 : 0; });
        g().world().destroy_all<ob_bu2>();
    }
    EXPECT_GE(tagged, 5);
}

TEST_F(SeaBeast, InSlowMotionEveryBeatStillFiresOncePerWholeClockValue) {
    for (double id : {61.0, 81.0}) {
        SCOPED_TRACE(id);
        fresh(id, 5);
        // Both casts use the same lord, which works because cast() resets the slot and refills the
        // gun.
        const CastLog slow = cast(*lord_, 1, 0.1);
        const CastLog fast = cast(*lord_, 1, 1);
        ASSERT_FALSE(slow.shots.empty());
        // Only the first beat, at the wind-up's edge, may fall either side of it.
        EXPECT_NEAR(static_cast<double>(slow.shots.size()), static_cast<double>(fast.shots.size()), 1);
        // A tenth of the speed should take about ten times the steps; this proves that the slow
        // cast really ran slowly.
        EXPECT_GT(slow.steps, 9 * fast.steps);
        std::set<double> clocks;
        for (const Shot& s : slow.shots) clocks.insert(s.clock);
        EXPECT_EQ(clocks.size(), slow.shots.size());
    }
}

TEST_F(SeaBeast, TheInkBombIsThrownOnceTowardTheHerosSide) {
    // `side` is 1 for a hero right of the middle at 360 and -1 for one left of it. The bright
    // form's slot runs on to -300, a hundred units longer.
    struct Case {
        double id, hero_x, kind, side, end;
    } cases[] = {{61, 600, 66, 1, -200}, {61, 100, 66, -1, -200}, {81, 600, 206, 1, -300}, {81, 150, 206, -1, -300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " hero " << c.hero_x);
        fresh(c.id, 2);
        enemy& e = *lord_;
        hero_at(c.hero_x);
        g().world().destroy_all<ob_bu2>();
        const CastLog log = cast(e, 3);
        // The size is asserted because the checks below read shots[0].
        ASSERT_EQ(log.shots.size(), 1u);
        // The bright form's ball carries the badge tag its hit fails.
        int tagged = 0;
        eng::with<ob_bu2>([&](ob_bu2& b) { tagged += b.ac_flag == 206 ? 1 : 0; });
        EXPECT_EQ(tagged, c.id == 81 ? 1 : 0);
        EXPECT_EQ(log.mp_spent, 10);
        EXPECT_EQ(log.shots[0].kind, c.kind);
        // The throw must leave at a whole clock of -99, -100 or -101, as the wind-up ends.
        EXPECT_LE(log.shots[0].clock, -99);
        EXPECT_GT(log.shots[0].clock, -102);
        // Value 3 keeps the side the throw was aimed at.
        EXPECT_EQ(e.boss_skill_v.num(3), c.side);
        EXPECT_EQ(g().count<o_weak>(), 1);
        EXPECT_EQ(g().first<o_weak>()->ltime, 320);
        EXPECT_NEAR(log.steps, -c.end - 3, 3);
    }
}

TEST_F(SeaBeast, TheThrownInkLandsAsPuddlesThatLastAsTheirBallRules) {
    struct Case {
        double id;
        int puddles;          // puddles once every ball has landed
        double longest_age;   // the age the first puddle starts at
    } cases[] = {{61, 1, 100}, {81, 3, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        fresh(c.id, 2);
        enemy& e = *lord_;
        // All slots are parked far away and then slot 3 is set to 1, so the lord himself picks the
        // ink next and no other skill interferes.
        for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 99999);
        e.boss_skill_time.set(3, 1);
        // At the middle: the blobs that leap out of a splash near an edge can leave the stage
        // before they land, and then their puddles are never made.
        hero_at(360);
        std::vector<double> ages;
        std::set<double> seen;
        for (int k = 0; k < 900 && static_cast<int>(ages.size()) < c.puddles; ++k) {
            g().step();
            hero_at(360);
            eng::with<ef_circle>([&](ef_circle& p) {
                // insert().second is false for an id already known, so a puddle is logged on the
                // first step it is seen, while ptime is still close to its starting value.
                if (p.type != 20 || !seen.insert(p.id()).second) return;
                ages.push_back(p.ptime);
                EXPECT_EQ(p.y, 1003);
                EXPECT_EQ(p.sprite_index, sprite_of("bbs_1_ink"));
            });
        }
        ASSERT_EQ(static_cast<int>(ages.size()), c.puddles);
        // The first puddle comes from the ball itself: 100 for the deep beast and 900 for the
        // bright form. The later ones, from the blobs of the splash, start at 100. The margin of 2
        // covers steps run before the puddle is seen.
        EXPECT_NEAR(ages.front(), c.longest_age, 2);
        for (std::size_t i = 1; i < ages.size(); ++i) EXPECT_NEAR(ages[i], 100, 2);
    }
}

// ---- slot 2: the hand ------------------------------------------------------------------------

TEST_F(SeaBeast, TheSlapSendsOneHandOnTheHerosSideScaledByDifficulty) {
    // The hands appear at 790 or -70, which is 430 either side of the middle at 360.
    struct Case {
        double id, d, hero_x, hand_x, end;
    } cases[] = {{61, 1, 600, 790, -200}, {61, 5, 100, -70, -200}, {81, 3, 500, 790, -300}, {81, 4, 200, -70, -300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d << " hero " << c.hero_x);
        fresh(c.id, c.d);
        enemy& e = *lord_;
        hero_at(c.hero_x);
        const CastLog log = cast(e, 2);
        EXPECT_TRUE(log.shots.empty());
        ASSERT_EQ(count_type(19), 1);
        const ef_circle* h = first_type(19);
        // The scale is 1.0 at difficulty 1 and 1.4 at difficulty 5. `sp` grows with it, from 430
        // to 602.
        const double s = 0.9 + 0.1 * c.d;
        EXPECT_EQ(h->x, c.hand_x);
        EXPECT_EQ(h->y, 970);
        EXPECT_NEAR(h->image_yscale, s, 1e-9);
        EXPECT_NEAR(h->image_xscale, c.hand_x > 360 ? s : -s, 1e-9);   // mirrored toward the middle
        EXPECT_NEAR(h->sp, 430 * s, 1e-9);
        EXPECT_EQ(h->ptime, 100);
        EXPECT_EQ(h->depth, -10);
        EXPECT_EQ(h->image_angle, c.hand_x > 360 ? -10 : 10);
        EXPECT_EQ(h->sp_flag2, c.id == 81 ? 1 : 0);   // only the bright hand looses its fan
        EXPECT_EQ(h->sprite_index, sprite_of(c.id == 81 ? "bbs_11_hand1" : "bbs_1_hand"));
        // The slap outlasts its end mark by a few steps: about 205 for the deep beast and 305 for
        // the bright form.
        EXPECT_NEAR(log.steps, -c.end + 5, 6);
        // Two weak points on the shoulders.
        ASSERT_EQ(g().count<o_weak>(), 2);
        std::set<double> offsets;
        eng::with<o_weak>([&](o_weak& w) {
            offsets.insert(w.fix_x);
            EXPECT_EQ(w.fix_y, -80);
            EXPECT_EQ(w.ltime, 400);
            EXPECT_EQ(w.stime, 250);
        });
        // Comparing the whole set shows that the two points sit on opposite sides rather than on
        // top of each other.
        EXPECT_EQ(offsets, (std::set<double>{-180, 180}));
    }
}

// ---- slot 4: the swallow ------------------------------------------------------------------------

TEST_F(SeaBeast, TheSwallowReleasesJellyfishPullsTheHeroAndHandsOverToAnotherSlot) {
    struct Case {
        // The deep beast releases as many jellyfish as the difficulty, the bright form twice as
        // many: 4 at difficulty 2 and 10 at difficulty 5.
        double id, d;
        int fish;
        double end;
    } cases[] = {{61, 1, 1, -300}, {61, 4, 4, -300}, {81, 2, 4, -500}, {81, 5, 10, -500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d);
        fresh(c.id, c.d);
        enemy& e = *lord_;
        // The attack slots start at 500, so a timer of 1 found afterwards can only have been set
        // by the swallow.
        for (int s = 1; s <= 3; ++s) e.boss_skill_time.set(s, 500);
        hero_at(650);
        e.boss_pp = 4;
        e.boss_skill_time.set(4, 0);
        e.boss_skill_v.set(1, 0);
        e.gunnum = 50;
        MadeBullets made;
        // This first call takes the cost and releases the whole shoal at once.
        big_boss_skill(e);
        EXPECT_EQ(e.gunnum, 50 - (c.id == 61 ? 5 : 10));
        int fish = 0;
        eng::with<bg_part>([&](bg_part& j) {
            if (j.sprite_index != sprite_of("bbg_part_1_8")) return;
            ++fish;
            EXPECT_EQ(j.sp_flag, 3);
            EXPECT_EQ(j.mtype, 1);
            EXPECT_EQ(j.myid, e.id());
            // Each one starts 20 outside the left or right edge of a stage 720 wide.
            EXPECT_TRUE(j.x == 740 || j.x == -20);
        });
        EXPECT_EQ(fish, c.fish);
        g().world().destroy_all<bg_part>();   // none reaches the mouth: nothing is eaten
        // Counting starts at 1 because the call above was the first step.
        int steps = 1;
        for (; steps < 2000 && e.boss_pp == 4; ++steps) big_boss_skill(e);
        EXPECT_LT(hero()->x, 650 - 50);   // pulled toward the middle
        // The integer division gives 42, so the swallow should take about 258 steps for the deep
        // beast and 458 for the bright form.
        EXPECT_NEAR(steps, -c.end - 300 / 7, 3);   // the inhale beats take a unit each
        EXPECT_EQ(e.boss_skill_time.num(4), 10000);
        int follow = 0;
        // A timer of 1 marks a slot that is to start next.
        for (int s = 1; s <= 3; ++s) follow += e.boss_skill_time.num(s) == 1 ? 1 : 0;
        if (c.id == 61) EXPECT_EQ(follow, 1);
        else EXPECT_EQ(follow, 3);   // nothing swallowed: each step of the band picks one
        // With nothing eaten, even the bright form has nothing to spit back.
        EXPECT_TRUE(made.take().empty());
    }
}

TEST_F(SeaBeast, AJellyfishAtTheMouthHealsTheDeepBeastPastItsMaximum) {
    enemy& e = lord(61, 5);
    g().step(5);   // the mouth point settles where the beast is drawn
    // Health starts below the maximum, so that the heal is seen to carry on past it instead of
    // stopping there.
    e.hp = e.hpmax * 0.9;
    const double hp = e.hp;
    e.boss_pp = 4;
    // Clock -250 with value 1 set drops the lord into the middle of the inhale, so a single call
    // is enough to eat what lies at the mouth.
    e.boss_skill_time.set(4, -250);
    e.boss_skill_v.set(1, 1);
    for (int k = 0; k < 2; ++k) {
        auto* j = eng::instance_create<bg_part>(360, e.k_draw_y + 70);
        j->sprite_index = sprite_of("bbg_part_1_8");
    }
    big_boss_skill(e);
    // Each jellyfish is worth a fifth of the maximum, rounded down; two of them lift the beast
    // from 90 to about 130 percent.
    EXPECT_DOUBLE_EQ(e.hp, hp + 2 * std::floor(e.hpmax * 0.2));
    EXPECT_GT(e.hp, e.hpmax);
}

TEST_F(SeaBeast, TheBrightBeastSpitsBackWhatItSwallowedWithASpirallingRing) {
    enemy& e = lord(81, 3);
    g().step(5);
    const double hp = e.hp;
    e.boss_pp = 4;
    e.boss_skill_time.set(4, -250);
    e.boss_skill_v.set(1, 1);
    e.boss_skill_v.set(5, 0);
    for (int k = 0; k < 2; ++k) {
        auto* j = eng::instance_create<bg_part>(360, e.k_draw_y + 70);
        j->sprite_index = sprite_of("bbg_part_1_8");
    }
    MadeBullets made;
    big_boss_skill(e);
    // Value 5 counts what was swallowed and decides how much is spat back later.
    EXPECT_EQ(e.boss_skill_v.num(5), 2);
    EXPECT_DOUBLE_EQ(e.hp, hp);   // the bright form heals nothing
    std::vector<double> fired;
    std::vector<double> ring_dirs;
    while (e.boss_pp == 4) {
        const long long before = fire_e_calls();
        big_boss_skill(e);
        for (const ob_bu2* b : made.take()) fired.push_back(b->type);
        // Eleven calls in one step are the two returned balls and the nine ring bullets, so the
        // directions are taken on that step, before anything has moved.
        if (fire_e_calls() - before == 11) {
            eng::with<ob_bu2>([&](ob_bu2& b) { ring_dirs.push_back(b.direction); });
        }
    }
    ASSERT_EQ(fired.size(), 11u);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 206.0), 2);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 208.0), 9);
    // The nine ring bullets are 40 degrees apart.
    std::vector<double> ring(ring_dirs.end() - std::min<std::size_t>(9, ring_dirs.size()), ring_dirs.end());
    // The ring was fired last, so it is the tail of the list. If fewer than nine directions were
    // gathered, this assertion fails before the loop compares them.
    ASSERT_EQ(ring.size(), 9u);
    // Adding 360 before fmod handles the wrap past zero: from 350 to 30 is -320, which becomes 40.
    for (std::size_t i = 1; i < ring.size(); ++i) EXPECT_NEAR(std::fmod(ring[i] - ring[i - 1] + 360, 360), 40, 1e-9);
}

// ---- the finishers ---------------------------------------------------------------------------------

TEST_F(SeaBeast, TheRageAlternatesBombsAndHandsEveryHundredFortyLessTenPerLevel) {
    // The beat is 140 - 10d: 130, 110 and 90 clock units for these three levels.
    struct Case {
        double d;
        int pulses;
    } cases[] = {{1, 8}, {3, 9}, {5, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        fresh(61, c.d);
        enemy& e = *lord_;
        int hands = 0;
        std::set<double> hand_x;
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        e.gunnum = 100;
        std::vector<Shot> bombs;
        MadeBullets made;
        int steps = 0;
        for (; steps < 3000 && e.boss_pp == 5; ++steps) {
            const double t = e.boss_skill_time.num(5);
            // A step that sends a hand shows up as a rise in this count, as hands are circles and
            // not bullets.
            const int before = count_type(19);
            big_boss_skill(e);
            for (const ob_bu2* b : made.take()) bombs.push_back({b->type, std::floor(t)});
            if (count_type(19) > before) {
                ++hands;
                eng::with<ef_circle>([&](ef_circle& h) {
                    if (h.type != 19) return;
                    hand_x.insert(h.x);
                    // Rage hands are smaller than those of the slap: 0.97 at difficulty 1 against
                    // 1.0, and 1.25 at difficulty 5 against 1.4.
                    EXPECT_NEAR(h.image_yscale, 0.9 + 0.07 * c.d, 1e-9);
                });
                // Removing the hand at once brings the count back down and leaves the next one to
                // be measured alone.
                g().world().destroy_all<ef_circle>();
            }
        }
        for (const Shot& b : bombs) {
            EXPECT_EQ(b.kind, 66);
            EXPECT_EQ(std::fmod(b.clock, 140 - 10 * c.d), 0);
        }
        // Bombs and hands share one beat, so together they must fill all the pulses.
        EXPECT_EQ(hands + static_cast<int>(bombs.size()), c.pulses);
        // These hands start 410 from the middle, a little closer than the 430 of the slap.
        for (double x : hand_x) EXPECT_TRUE(x == 770 || x == -50);
        EXPECT_EQ(e.boss_skill_time.num(5), 10000);
        EXPECT_EQ(e.gunnum, 60);   // the rage costs 40
        EXPECT_NEAR(steps, 1400 - 8, 3);
    }
}

TEST_F(SeaBeast, TheAncientPowerRaisesABarrierWhoseElementChangesForever) {
    for (double d : {1.0, 4.0}) {
        SCOPED_TRACE(d);
        fresh(81, d);
        enemy& e = *lord_;
        const CastLog log = cast(e, 5);
        EXPECT_TRUE(log.shots.empty());
        EXPECT_EQ(log.mp_spent, 10);
        const double first = e.boss_skill_v.num(7);
        // The first barrier lasts 570 steps at difficulty 1 and 480 at difficulty 4. Value 7 is
        // the time left and value 6 the element.
        EXPECT_NEAR(first, 600 - 30 * d, 1);   // the barrier's own step follows in the same step
        EXPECT_GE(e.boss_skill_v.num(6), 0);
        EXPECT_LE(e.boss_skill_v.num(6), 2);
        // Renewals every 600 - 60d steps, in every state.
        std::vector<int> renewals;
        double last = e.boss_skill_v.num(7);
        for (int k = 1; k < 2000; ++k) {
            // Stepping the barrier without big_boss_skill shows that it lives on by itself after
            // slot 5 has ended.
            sea_barrier_step(e);
            const double now = e.boss_skill_v.num(7);
            // The time left normally falls, so a rise means that the barrier was renewed.
            if (now > last) renewals.push_back(k);
            last = now;
            ASSERT_GT(now, 0);
        }
        ASSERT_GE(renewals.size(), 2u);
        EXPECT_NEAR(renewals[0], first, 1.5);
        // Later barriers are shorter than the first: 540 steps at difficulty 1 and 360 at
        // difficulty 4.
        EXPECT_NEAR(renewals[1] - renewals[0], 600 - 60 * d, 1.5);
    }
}

TEST_F(SeaBeast, TheBarrierBouncesEveryWrongElementAsAWhiteCounterShotYetTheHitLands) {
    enemy& e = lord(81, 2);
    // A barrier of element 1 with 500 steps left is set by hand, so the element is known and can't
    // run out during the test.
    e.boss_skill_v.set(6, 1);
    e.boss_skill_v.set(7, 500);
    // Both guards are cleared, because the test needs each hit to cost the lord health.
    e.boss_wudi = 0;
    e.wudi = 0;
    struct Case {
        double res;
        bool bounced;
    } cases[] = {{1, false}, {0, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        // Old enemy bullets are removed, so a counter shot found below belongs to this case.
        g().world().destroy_all<ob_bu2>();
        const double hp = e.hp;
        o_bu* b = eng::instance_create<o_bu>(e.x, e.y - 50);
        b->myid = hero()->id();
        b->pp = 1;
        b->atk = 50;
        b->res = c.res;
        const long long before = fire_e_calls();
        check_col(*b);
        // The bounce uses the bullet up but shields nothing: every hit lands.
        EXPECT_LT(e.hp, hp);
        if (!c.bounced) {
            EXPECT_EQ(fire_e_calls(), before);
        } else {
            EXPECT_FALSE(b->alive());
            EXPECT_EQ(fire_e_calls(), before + 1);
            bool counter = false;
            // An sp_cc_flag of 2 marks the white counter shot.
            eng::with<ob_bu2>([&](ob_bu2& s) { counter = counter || s.sp_cc_flag == 2; });
            EXPECT_TRUE(counter);
        }
    }
}

// ---- the frame: skill over, exhaustion, phases --------------------------------------------------

TEST_F(SeaBeast, EachSkillEndsPinnedToTheMiddleWithItsWideHitBox) {
    for (double id : {61.0, 81.0}) {
        SCOPED_TRACE(id);
        fresh(id, 2);
        enemy& e = *lord_;
        // These values are all deliberately off, so each check below proves that the end of a
        // skill writes the field anew.
        e.x = 200;
        e.depth = 10;
        e.digy = 30;
        e.boss_pp = 0;
        e.gunnum = 50;
        e.guntime = 500;
        big_boss_skill(e);
        EXPECT_EQ(e.x, 360);
        EXPECT_EQ(e.depth, 1350);
        EXPECT_EQ(e.digy, 0);
        EXPECT_EQ(e.mask_xs, 33);
        EXPECT_EQ(e.mask_ys, 13);
        EXPECT_DOUBLE_EQ(e.image_xscale, 33 * e.img_xscale);
        // The height also scales by img_xscale, so the box keeps its 33 to 13 shape.
        EXPECT_DOUBLE_EQ(e.image_yscale, 13 * e.img_xscale);
        EXPECT_EQ(e.guntime, 10);
        // State 0 is the end of a skill: with mp left the lord goes on to waiting, -1, and with an
        // empty gun to exhaustion, 99.
        EXPECT_EQ(e.boss_pp, -1);
        e.boss_pp = 0;
        e.gunnum = 0;
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, 99);
    }
}

TEST_F(SeaBeast, RecoveringFromExhaustionStartsTheSwallowAtOnce) {
    struct Case {
        double id, d;
    } cases[] = {{61, 1}, {61, 5}, {81, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d);
        fresh(c.id, c.d);
        enemy& e = *lord_;
        // With the timers parked at 5000, no slot could come up by itself soon after the recovery.
        for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 5000);
        e.gunnum = 0;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 0);
        int steps = 0;
        for (; steps < 3000 && e.boss_pp == 99; ++steps) big_boss_skill(e);
        // Exhaustion shortens with difficulty: 840 steps at 1, 720 at 3 and 600 at 5.
        EXPECT_NEAR(steps, 900 - 60 * c.d, 2);
        EXPECT_EQ(e.boss_skill_time.num(4), 1);
        // The timer of 1 still has to run out in the waiting state, so it takes two more calls to
        // enter slot 4.
        big_boss_skill(e);
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, 4);
    }
}

TEST_F(SeaBeast, LifeLossesStartTheSwallowOrTheFinisherAsEachFormRules) {
    // The deep beast reacts just to its last life. The bright form at difficulty 4 swallows with
    // three left, uses the finisher with two and swallows again with one.
    struct Case {
        double id, d, left;
        int slot;   // the slot whose timer becomes 1, 0 for none
    } cases[] = {
        {61, 3, 2, 0}, {61, 3, 0, 5}, {81, 2, 1, 4}, {81, 2, 0, 5}, {81, 4, 3, 4}, {81, 4, 2, 5}, {81, 4, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d << " left " << c.left);
        fresh(c.id, c.d);
        enemy& e = *lord_;
        // At 10000 both slots are parked, so a 1 afterwards shows which one the lost life has
        // called up.
        e.boss_skill_time.set(4, 10000);
        e.boss_skill_time.set(5, 10000);
        // boss_die_skill reads the lives left, so they are set before the call.
        e.big_boss_life = c.left;
        boss_die_skill(e);
        global.GAME_SPEED = 1;
        EXPECT_EQ(e.boss_skill_time.num(4), c.slot == 4 ? 1 : 10000);
        EXPECT_EQ(e.boss_skill_time.num(5), c.slot == 5 ? 1 : 10000);
    }
}

}  // namespace
}  // namespace game::testing
