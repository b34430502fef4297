// The sea and thorn lords' hazards: the sweeping hand, ink puddles, trap buds, stalks and
// thorns, each run through its phases against a hero placed where the case needs it, and the
// clean-up when their lord dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "achievements/badges.h"
#include "bosses/lord.h"
#include "bosses/lord_hazards.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "tests/skills/hazard_fixture.h"

namespace game::testing {
namespace {

// Checks each sea and thorn hazard by making one, placing the hero with `hero_at`, and stepping
// that effect alone, so the hero, bullets and orbs stay where the case put them. The effect's `pp`
// tells which phase it is in, and `packets` reports the hits that a target was dealt. Most cases
// loop on `pp` or `step_until` to reach a phase and then check what that phase left behind. The
// last test differs: it stages a real lord, kills it and steps the whole game to see which hazards
// outlive it.
class LordHazards : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
    }
    // Stops early once the effect is gone, so a removed effect is not stepped again.
    static void steps(ef_circle& c, int n) {
        for (int k = 0; k < n && c.present(); ++k) c.step();
    }
    // Steps one hazard alone until `done` or it is gone; the number of steps taken.
    template <class F>
    static int step_until(ef_circle& c, F done, int limit = 5000) {
        // Presence is tested before `done`, so `done` may read the effect freely. The loop ends in
        // three ways (done, gone, or limit reached) and the count does not tell them apart, so a
        // caller that cares checks `present()` or `pp` afterwards. A condition that already holds
        // gives 0, and one that is false throughout runs the effect to the end of its life.
        int k = 0;
        while (k < limit && c.present() && !done()) {
            c.step();
            ++k;
        }
        return k;
    }
    // The shot belongs to the hero and starts 100 px above the hazard's anchor. It does not act by
    // itself in these tests: the caller hands it to `touch_shot` and then looks at whether it was
    // taken.
    o_bu& hero_shot(const ef_circle& c) {
        o_bu* b = eng::instance_create<o_bu>(c.x, c.y - 100);
        b->myid = hero()->id();
        b->pp = 1;
        b->alarms[1] = -1;
        return *b;
    }
};

// ---- the sweeping hand --------------------------------------------------------------------------

TEST_F(LordHazards, TheHandWarnsThenSweepsAndHitsAHeroInItsPathOnceThrowingItAway) {
    // The hands start 430 px either side of the middle, x 360. The heroes that are hit stand 220
    // to 370 px from the hand's start, and both misses stand 670 px away (790 - 120 and 600 + 70).
    // A hand from the right throws to the left, hence -25, and one from the left throws to the
    // right.
    struct Case {
        double hand_x, hero_x;
        bool hit;
        double thrown;   // rhsp after the hit
    } cases[] = {{790, 560, true, -25}, {790, 420, true, -25}, {-70, 150, true, 25}, {790, 120, false, 0},
                 {-70, 600, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hand " << c.hand_x << " hero " << c.hero_x);
        difficulty(2);
        ef_circle* h = c_sea_hand(c.hand_x, 1.1, false);
        hero_at(c.hero_x, 1000);
        int warned = 0;
        // Counts the steps spent in phase 0; the step that changes the phase is counted too, which
        // the tolerance of 1 allows for.
        while (h->present() && h->pp == 0) {
            h->step();
            ++warned;
        }
        EXPECT_NEAR(warned, 100, 1);
        EXPECT_EQ(packets(kHeroObject), 0);   // the warning never hurts
        int hits = 0;
        double rvsp = 0, rhsp = 0;
        while (h->present() && h->pp == 1) {
            // The hero is put back before each step, so it stands in the path for the whole sweep
            // and a second hit would have every chance to land.
            hero_at(c.hero_x, 1000);
            h->step();
            if (const int n = packets(kHeroObject, 20); n > 0) {
                // Hits are summed over the sweep rather than noted once, so a hand that struck on
                // two steps would give 2 and fail. The speeds are copied on the very step of the
                // hit, before `hero_at` runs again.
                hits += n;
                rvsp = hero()->rvsp;
                rhsp = hero()->rhsp;
                EXPECT_EQ(h->alarms[5], 6);   // the bullet time follows
            }
        }
        EXPECT_EQ(hits, c.hit ? 1 : 0);
        if (c.hit) {
            EXPECT_EQ(rvsp, -12);
            EXPECT_EQ(rhsp, c.thrown);
        }
        EXPECT_NEAR(std::fabs(h->image_angle), 90, 1e-6);
        // Then it slides out on its own side and is gone.
        double last = h->x;
        // The hand leaves at 20 px a step until it is 1500 px from the middle. From 430 px that is
        // 1070 / 20 = 53.5 steps, checked to within 2.
        int out = 0;
        while (h->present() && out < 500) {
            h->step();
            // The last step removes the hand, so its position is compared only while it is still
            // there.
            if (h->present()) {
                EXPECT_GT(std::fabs(h->x - 360), std::fabs(last - 360));
                last = h->x;
            }
            ++out;
        }
        EXPECT_FALSE(h->present());
        EXPECT_NEAR(out, (1500 - std::fabs(c.hand_x - 360)) / 20, 2);
    }
}

TEST_F(LordHazards, TheSlamComesOnceShakingTheStageAndHittingTheOrbsUnderTheHand) {
    ef_circle* h = c_sea_hand(790, 1, false);
    // At 690 px from the hand the hero is out of its reach, so what it shows afterwards is the
    // shake alone.
    hero_at(100, 1000);
    // Each orb differs from `under` in what it tests: `turret` in type, `high` in height only, and
    // `hostile` in type at nearly the same spot, so a miss there can only come from its type.
    o_jj& under = orb_at(600, 960);
    o_jj& turret = orb_at(450, 970, 2);
    o_jj& high = orb_at(600, 600);
    o_jj& hostile = orb_at(600, 965, 1);
    int slams = 0;
    while (h->present() && h->pp < 2) {
        // The slam is recognised by `sp_v` slot 1 changing during a step, so the value has to be
        // read before stepping.
        const double before = h->sp_v.num(1);
        h->step();
        if (h->sp_v.num(1) != before) {
            ++slams;
            EXPECT_EQ(hero()->alarms[1], 40);
            // Progress is `sp_flag` times 20, capped at 100, so 36 is reached from `sp_flag` 1.8
            // on.
            EXPECT_GE(std::min(h->sp_flag * 20, 100.0), 36);
        }
    }
    EXPECT_EQ(slams, 1);
    EXPECT_EQ(packets(under.id(), 20), 1);
    EXPECT_EQ(packets(turret.id(), 20), 1);
    EXPECT_EQ(packets(high.id()), 0);
    EXPECT_EQ(packets(hostile.id()), 0);   // only the hero's orbs and turrets
}

TEST_F(LordHazards, TheBrightHandLoosesOneFanOfTenBubblesFromItsEdge) {
    enemy* lord = g().first<enemy>();
    ASSERT_NE(lord, nullptr);
    // Only the number of the stage's enemy is changed; `big_boss_set` is not run, so it has no
    // entrance to wait for.
    lord->big_boss = 81;
    for (double x : {790.0, -70.0}) {
        SCOPED_TRACE(x);
        // Bullets of the first side would otherwise be collected again with the second side's fan.
        g().world().destroy_all<ob_bu2>();
        ef_circle* h = c_sea_hand(x, 1.2, true);
        hero_at(360, 600);
        const long long before = fire_e_calls();
        std::vector<double> dirs;
        while (h->present() && h->pp < 2) {
            const long long was = fire_e_calls();
            h->step();
            if (fire_e_calls() > was) {
                // The same progress measure as for the slam: 17 to 20 means `sp_flag` 0.85 to 1,
                // well before the slam's 36.
                const double p = std::min(h->sp_flag * 20, 100.0);
                EXPECT_GE(p, 17);
                EXPECT_LE(p, 20);
                // Every bullet on the stage is collected on each step that fires. If the fan were
                // spread over several steps, earlier bullets would be collected twice, so a size
                // of 10 also shows that the ten leave together.
                eng::with<ob_bu2>([&](ob_bu2& b) {
                    if (b.type == 199) return;
                    EXPECT_EQ(b.x, x > 360 ? 700 : 20);
                    EXPECT_EQ(b.y, 980);
                    dirs.push_back(b.direction);
                });
            }
        }
        EXPECT_EQ(fire_e_calls() - before, 10);
        ASSERT_EQ(dirs.size(), 10u);
        std::sort(dirs.begin(), dirs.end());
        // The two fans mirror each other: 180 - 125 = 55 and 180 - 170 = 10, so each spans 45
        // degrees turned toward the middle.
        EXPECT_EQ(dirs.front(), x > 360 ? 125 : 10);
        EXPECT_EQ(dirs.back(), x > 360 ? 170 : 55);
        EXPECT_EQ(h->sp_flag2, 0);
        g().world().destroy_all<ef_circle>();
    }
}

// ---- the ink puddle ---------------------------------------------------------------------------------

TEST_F(LordHazards, APuddleSlowsAHeroWalkingLowThroughItAndSplashesUnderItsFeet) {
    // At size 0.5 the puddle's scale is 4 * 0.5 = 2 and its half width 30 * 2 = 60 px. The second
    // hero stands at 418, just inside the edge at 420, and the third at 430, just outside. The
    // last is over the centre but 20 px up, which is already too high.
    struct Case {
        double x, y;
        bool slowed;
    } cases[] = {{360, 1000, true}, {360 + 30 * 4 * 0.5 - 2, 995, true}, {360 + 70, 1000, false}, {360, 980, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        g().world().destroy_all<ef_circle>();
        ef_circle* puddle = c_ink_puddle(360, 0.5, 100);
        EXPECT_NEAR(std::fabs(puddle->image_xscale), 2, 1e-9);
        EXPECT_NEAR(std::fabs(puddle->image_yscale), 0.33, 1e-9);
        hero_at(c.x, c.y);
        puddle->step();
        EXPECT_EQ(hero()->hsp_at, c.slowed ? 35 : 50);
        EXPECT_EQ(puddle->sp_flag, c.slowed ? 1 : 0);
    }
    // Walking through: one splash every five steps.
    g().world().destroy_all<ef_circle>();
    ef_circle* puddle = c_ink_puddle(360, 0.5, 100);
    const int before = g().count<obj_ef>();
    for (int k = 0; k < 20; ++k) {
        hero_at(330 + k, 1000);
        // The hero is placed, not stepped, so its previous position has to be set by hand, after
        // `hero_at`, for it to count as walking. Twenty steps with a splash every fifth give the 4
        // expected below.
        hero()->xprevious = 329 + k;
        puddle->step();
    }
    EXPECT_EQ(g().count<obj_ef>() - before, 4);
}

TEST_F(LordHazards, APuddleLastsUntilItsAgeReachesTwelveHundredThenFades) {
    // `ptime` is the age the puddle starts with, so it lasts 1200 minus that: 100 leaves 1100
    // steps and 900 leaves 300. A puddle made at 1200 starts to fade at once.
    struct Case {
        double ptime;
        int lasts;   // steps until it starts to fade
    } cases[] = {{100, 1100}, {900, 300}, {1200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ptime);
        ef_circle* p = c_ink_puddle(200, 0.4, c.ptime);
        hero_at(600, 1000);
        const int full = step_until(*p, [&] { return p->image_alpha < 1; });
        // The extra 1 is the step on which the alpha first drops, which `step_until` also counts.
        EXPECT_NEAR(full, c.lasts + 1, 2);
        const int fade = step_until(*p, [] { return false; });
        EXPECT_FALSE(p->present());
        EXPECT_NEAR(fade, 20, 1);
    }
}

// ---- trap buds -------------------------------------------------------------------------------------

TEST_F(LordHazards, ABudSpringsOnAHeroInItsColumnAndHitsOnlyWhenTheHeroIsCloseAtTheSnap) {
    // The bud springs over a taller range than it hits. A hero at y 900 sets it off but is out of
    // reach when it snaps, y 930 is caught, and y 650 does not set it off. Sideways, 25 px is
    // inside its column and 40 px is outside.
    struct Case {
        double kind, dx, hero_y;
        bool springs, hits;
    } cases[] = {
        {16, 0, 1000, true, true},  {16, 25, 1000, true, true},  {16, 40, 1000, false, false},
        {16, 0, 900, true, false},  {16, 0, 930, true, true},    {16, 0, 650, false, false},
        {40, 10, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " dx " << c.dx << " y " << c.hero_y);
        g().world().destroy_all<ef_circle>();
        difficulty(3);
        ef_circle* b = c_trap_bud(300, c.kind, 1);
        // The hero waits far to the side while the bud grows, so it cannot set the bud off before
        // the case begins. The small allowance on 0.7 absorbs rounding in the growing scale.
        hero_at(800, 1000);
        step_until(*b, [&] { return b->image_xscale >= 0.7 - 1e-9; });
        hero_at(300 + c.dx, c.hero_y);
        b->step();
        EXPECT_EQ(b->pp, c.springs ? 1 : 0);
        if (!c.springs) continue;
        const int snap = step_until(*b, [&] { return b->pp == 2; }, 100);
        EXPECT_LE(snap, 15);
        EXPECT_EQ(packets(kHeroObject, 20), c.hits ? 1 : 0);
        if (c.hits) {
            // A caught hero is tossed up and loses its walking speed altogether, unlike in the
            // puddle, which leaves 35 of 50.
            EXPECT_EQ(hero()->rvsp, -10);
            EXPECT_EQ(hero()->hsp_at, 0);
        }
        // It withers and goes.
        step_until(*b, [] { return false; });
        EXPECT_FALSE(b->present());
    }
}

TEST_F(LordHazards, AGrownDarkBudShootsEverySixtySteps) {
    difficulty(2);
    enemy* lord = g().first<enemy>();
    lord->big_boss = 82;
    ef_circle* b = c_trap_bud(300, 40, 0);
    // At 400 px from the bud the hero stays out of its column, so the bud keeps shooting and does
    // not spring.
    hero_at(700, 1000);
    step_until(*b, [&] { return b->image_xscale >= 0.7 - 1e-9; });
    const long long before = fire_e_calls();
    // Three gaps of 60 fit into 180 steps; the one step more allows for where the clock starts.
    steps(*b, 181);
    EXPECT_EQ(fire_e_calls() - before, 3);
    int tagged = 0;
    eng::with<ob_bu2>([&](ob_bu2& s) { tagged += s.ac_flag == 212 ? 1 : 0; });
    EXPECT_GE(tagged, 1);
}

// ---- stalks --------------------------------------------------------------------------------------

TEST_F(LordHazards, AStalkFallsAfterAsManyHitsAsItsFightAndDifficultyAllow) {
    // In a lord's fight a stalk takes five hits, or six at difficulty 1; outside one it takes
    // three at either difficulty. `boss_time` above 0 is what marks the fight here.
    struct Case {
        double kind, d;
        bool lord_fight;
        int hits;
    } cases[] = {{17, 5, true, 5}, {17, 1, true, 6}, {17, 5, false, 3}, {17, 1, false, 3}, {41, 3, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " d " << c.d << " lord " << c.lord_fight);
        g().world().destroy_all<ef_circle>();
        difficulty(c.d);
        eng::first<sys_ALL>()->boss_time = c.lord_fight ? 1 : 0;
        // The life of 2000 is long enough that the hits, not its age, bring the stalk down.
        ef_circle* s = c_stalk(300, 1000, c.kind, 2000);
        // Growing: bullets pass.
        o_bu& early = hero_shot(*s);
        s->touch_shot(early);
        EXPECT_TRUE(early.present());
        step_until(*s, [&] { return s->pp == 1; });
        int hits = 0;
        // The bound of 20 keeps a stalk that cannot be felled from hanging the test; the count
        // check then fails instead.
        while (s->pp == 1 && hits < 20) {
            o_bu& b = hero_shot(*s);
            s->touch_shot(b);
            EXPECT_FALSE(b.present());   // taken
            ++hits;
            s->step();
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(s->pp, 2);
        step_until(*s, [] { return false; });
        EXPECT_FALSE(s->present());
    }
}

TEST_F(LordHazards, TheFifteenthStalkFelledInARunCompletesTheHeroBadge) {
    difficulty(5);
    eng::first<sys_ALL>()->boss_time = 0;
    // Starting from 13, the first stalk makes 14, the second 15 and the third 16. The badge
    // therefore completes on the second, and the third shows that the count goes on afterwards.
    run()->ac_flag_count.set(11, 13);
    set_ac(83, 4);   // the level fifteen felled stalks complete
    int completed_at = 0;
    for (int k = 0; k < 3; ++k) {
        ef_circle* s = c_stalk(300, 1000, 17, 2000);
        step_until(*s, [&] { return s->pp == 1; });
        // The stalk is not stepped here, so `touch_shot` itself must move it out of phase 1 on the
        // last hit. This loop has no bound and would not end if that change were left to `step`.
        while (s->pp == 1) {
            o_bu& b = hero_shot(*s);
            s->touch_shot(b);
        }
        eng::instance_destroy(*s);
        if (completed_at == 0 && get_ac(83) == 5) completed_at = k + 1;
    }
    EXPECT_EQ(run()->ac_flag_count.num(11), 16);
    EXPECT_EQ(completed_at, 2);
}

TEST_F(LordHazards, AnArmedStalkLoosesItsVolleyEveryHundredTwentyStepsOnce) {
    struct Case {
        double kind, orbs, mark;
    } cases[] = {{17, 3, 1}, {41, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g().world().destroy_all<ef_circle>();
        g().world().destroy_all<o_jj>();
        ef_circle* s = c_stalk(300, 1000, c.kind, 5000);
        step_until(*s, [&] { return s->pp == 1; });
        // `sp_flag` arms the stalk and gives the orbs in each volley. `ptime` counts down, so from
        // 630 the volleys come near 530, 409 and 288. A fourth, near 167, would need about 463
        // steps, more than the 400 run here.
        s->sp_flag = c.orbs;
        s->ptime = 630;
        std::vector<double> volleys;
        int made = 0;
        for (int k = 0; k < 400 && s->present(); ++k) {
            // The clock is read before the step, so a volley is recorded with the value it fired
            // at.
            const double t = s->ptime;
            const int before = g().count<o_jj>();
            s->step();
            const int now = g().count<o_jj>();
            if (now > before) {
                volleys.push_back(t);
                made += now - before;
            }
        }
        ASSERT_EQ(volleys.size(), 3u);
        EXPECT_NEAR(volleys[0], 630 - 100, 1.5);
        EXPECT_NEAR(volleys[0] - volleys[1], 121, 1.5);
        EXPECT_EQ(made, 3 * c.orbs);
        eng::with<o_jj>([&](o_jj& j) {
            EXPECT_EQ(j.type, 1);
            EXPECT_EQ(j.sp_flag, c.mark);
            EXPECT_EQ(j.ptime, 301);
            EXPECT_GE(j.spp, 6);
            EXPECT_LE(j.spp, 13);
            EXPECT_LT(j.y, s->y - 400);   // at the flower
        });
    }
}

TEST_F(LordHazards, TheThornMaidensStalkSkillsGrowAndArmTheirStalks) {
    // One stalk grows at difficulties 1 and 2, and two from 3 on. The two bands checked below, 180
    // to 260 and 460 to 540, mirror each other around x 360.
    struct Case {
        double d;
        int stalks;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        g().world().destroy_all<ef_circle>();
        grow_stalks_62(c.d);
        std::vector<ef_circle*> stalks;
        eng::with<ef_circle>([&](ef_circle& s) {
            if (s.type == 17) stalks.push_back(&s);
        });
        ASSERT_EQ(static_cast<int>(stalks.size()), c.stalks);
        for (ef_circle* s : stalks) {
            EXPECT_TRUE((s->x >= 180 && s->x <= 260) || (s->x >= 460 && s->x <= 540));
            EXPECT_EQ(s->ptime, 600 + 300 * c.d);
            EXPECT_EQ(s->sp_flag, 0);
            step_until(*s, [&] { return s->pp == 1; });
        }
        // Arming replaces the life left with 630, whatever it was: at difficulty 5 it started from
        // 600 + 300 * 5 = 2100. The orbs in a volley equal the difficulty.
        arm_stalks_62(c.d);
        for (ef_circle* s : stalks) {
            EXPECT_EQ(s->sp_flag, c.d);
            EXPECT_EQ(s->ptime, 630);
        }
    }
    g().world().destroy_all<ef_circle>();
    // These stalks need no separate arming call: both have one orb a volley and the clock at 630
    // as soon as they are made.
    grow_stalks_82();
    int armed = 0;
    eng::with<ef_circle>([&](ef_circle& s) { armed += s.type == 41 && s.sp_flag == 1 && s.ptime == 630 ? 1 : 0; });
    EXPECT_EQ(armed, 2);
}

TEST_F(LordHazards, AnArrivalStalkStandsBesideTheEnemyTowardTheMiddleAndRidesTheScroll) {
    enemy* e = g().first<enemy>();
    // One enemy on each side of the middle: at 600 the stalk stands at 530, and at 120 it stands
    // at 190.
    for (double ex : {600.0, 120.0}) {
        g().world().destroy_all<ef_circle>();
        e->x = ex;
        arrival_stalk(*e, 70);
        ef_circle* s = nullptr;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 17) s = &c;
        });
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->x, ex > 360 ? ex - 70 : ex + 70);
        EXPECT_EQ(s->ptime, 600);
        const double y0 = s->y;
        // The stalk follows the change in the scroll offset, so 50 more moves it down by 50 on its
        // next step. The offset is put back afterwards so that the second enemy starts from the
        // same scroll.
        global.gy += 50;
        s->step();
        EXPECT_DOUBLE_EQ(s->y, y0 + 50);
        global.gy -= 50;
    }
}

// ---- thorns -------------------------------------------------------------------------------------

TEST_F(LordHazards, AThornStrikesAfterItsWindUpAtTheHeroInItsColumnBelowItsReach) {
    // The reach scales with the height. At 0.35 a hero at y 780 is hit and one at 765 is not, so
    // it ends 220 to 235 px above the floor at y 1000. Sideways, 25 px is still inside and 30 px
    // is not.
    struct Case {
        double kind, height, dx, hero_y;
        bool hits;
    } cases[] = {
        {18, 1, 0, 1000, true},    {18, 1, 20, 400, true},   {18, 1, 30, 1000, false},
        {42, 0.35, 0, 780, true},  {42, 0.35, 0, 765, false}, {42, 1, -25, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " h " << c.height << " dx " << c.dx << " y "
                                          << c.hero_y);
        g().world().destroy_all<ef_circle>();
        ef_circle* t = c_thorn(300, c.kind, 80, 1, c.height);
        hero_at(300 + c.dx, c.hero_y);
        const int waited = step_until(*t, [&] { return t->pp == 1; });
        EXPECT_NEAR(waited, 18 + 80, 2);   // grown in about 18 steps, then its wind-up
        EXPECT_EQ(hero()->alarms[1], 15);
        EXPECT_EQ(packets(kHeroObject, 20), c.hits ? 1 : 0);
        if (c.hits) {
            EXPECT_EQ(hero()->rvsp, -30);
        }
        step_until(*t, [] { return false; });
        EXPECT_FALSE(t->present());
    }
}

TEST_F(LordHazards, AThornHitsTheOrbsUnderItsReach) {
    // Half height reaches the orb at y 800 but not the one at 600. The third orb is low enough,
    // but at 40 px to the side it is outside the column.
    ef_circle* t = c_thorn(300, 18, 10, 1, 0.5);
    hero_at(700, 1000);
    o_jj& low = orb_at(320, 800);
    o_jj& high = orb_at(300, 600);
    o_jj& aside = orb_at(340, 900, 2);
    step_until(*t, [&] { return t->pp == 1; });
    EXPECT_EQ(packets(low.id(), 30), 1);
    EXPECT_EQ(packets(high.id()), 0);
    EXPECT_EQ(packets(aside.id()), 0);
}

TEST_F(LordHazards, TheThornSkillsLineTheirRowsUpFromTheSides) {
    difficulty(3);
    // The checks by index below rely on `eng::with` visiting the thorns in the order they were
    // made.
    auto thorns = [] {
        std::vector<ef_circle*> v;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 18 || c.type == 42) v.push_back(&c);
        });
        return v;
    };
    thorn_row_62(true, 3);
    std::vector<ef_circle*> row = thorns();
    ASSERT_EQ(row.size(), 8u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->x, 90 + 50.0 * i);
        // Each thorn winds up 6 steps longer than the one before, from 80 to 122, so the strikes
        // run across the row from the left.
        EXPECT_EQ(row[i]->ptime, 80 + 6.0 * i);
        EXPECT_EQ(std::fabs(row[i]->sp), 1);
    }
    g().world().destroy_all<ef_circle>();
    thorn_close_62(3);
    // Three thorns from each side leave a gap from 190 to 530. A set is compared because the order
    // in which the sides are made does not matter; it would not show two thorns at the same x.
    std::set<double> xs;
    for (ef_circle* t : thorns()) xs.insert(t->x);
    EXPECT_EQ(xs, (std::set<double>{90, 140, 190, 530, 580, 630}));
    g().world().destroy_all<ef_circle>();
    thorn_walls_82();
    EXPECT_EQ(thorns().size(), 10u);
    g().world().destroy_all<ef_circle>();
    enemy* lord = g().first<enemy>();
    const long long before = fire_e_calls();
    thorn_wave_82(false, 3, lord);
    std::vector<ef_circle*> wave = thorns();
    ASSERT_EQ(wave.size(), 12u);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // With `false` the wave starts at the right and runs left, from 630 down to 80. The
        // wind-up grows by only 3 steps a thorn, from 80 to 113, and there is one enemy shot for
        // each of the twelve.
        EXPECT_EQ(wave[i]->x, 630 - 50.0 * i);
        EXPECT_EQ(wave[i]->ptime, 110 + 3.0 * i - 30);
        EXPECT_GE(wave[i]->atime3, 0.21 - 1e-9);
        EXPECT_LE(wave[i]->atime3, 1);
        EXPECT_EQ(wave[i]->type, 42);
    }
    EXPECT_EQ(fire_e_calls() - before, 12);
}

TEST_F(LordHazards, TheBudSkillsPlantOnTheFloorBetweenTheStairs) {
    for (double d : {1.0, 4.0}) {
        g().world().destroy_all<ef_circle>();
        plant_buds_62(d);
        int n = 0;
        eng::with<ef_circle>([&](ef_circle& b) {
            if (b.type != 16) return;
            ++n;
            EXPECT_GE(b.x, 170);
            EXPECT_LE(b.x, 550);
            EXPECT_EQ(b.y, 1000);
        });
        EXPECT_EQ(n, d);
        g().world().destroy_all<ef_circle>();
        plant_buds_82(d);
        std::vector<double> xs;
        eng::with<ef_circle>([&](ef_circle& b) {
            if (b.type == 40) xs.push_back(b.x);
        });
        ASSERT_EQ(xs.size(), d + 1);
        // Sorted so that the index matches the share. At difficulty 1 the shares are 190 wide with
        // middles at 265 and 455; at 4 they are 76 wide and begin at 208. Each bud may stray 15 px
        // from its middle.
        std::sort(xs.begin(), xs.end());
        // Each bud in the middle of its own equal share of x 170 to 550.
        const double share = 380 / (d + 1);
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 170 + share / 2 + share * i, 15) << i;
    }
}

// ---- the lord's death ---------------------------------------------------------------------------

TEST_F(LordHazards, ALordsDeathTakesTheHandsAndLetsEveryOtherHazardRunOut) {
    struct Case {
        double lord;
        int hands;  // hands left at once
        int left;   // other hazards still on the stage 200 steps later
    } cases[] = {
        {61, 0, 3},   // the sea beast's death leaves the thorn kinds alone; its puddle fades
        {62, 1, 1},   // the thorn maiden's wilts its own kinds; the hand and puddle are not hers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        // Each lord needs a new game, because the case before ended with its lord dead and hazards
        // still on the stage.
        TearDown();
        SetUp();
        set_v2s(9, 1);
        run()->gphpmax = 100000;
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, c.lord);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        c_sea_hand(790, 1, false);
        c_ink_puddle(300, 0.5, 100);
        c_trap_bud(300, 16, 0);
        c_stalk(200, 1000, 17, 3000);
        // The long wind-up of 500 keeps this thorn from striking within the steps that follow, so
        // it is still standing at the count unless the lord's death withers it.
        c_thorn(400, 18, 500, 1, 1);
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        ASSERT_TRUE(g().step_until([&] { return e->die == 1; }, 5));
        g().step(2);
        int hands = 0, puddles = 0, upright = 0;
        eng::with<ef_circle>([&](ef_circle& k) {
            if (k.type == 19) ++hands;
            if (k.type == 20) {
                ++puddles;
                if (c.lord == 61) {
                    // The sea beast's death pushes its puddle's age to the end at once. It would
                    // otherwise be only a little over 100 here and would outlast the 200 steps
                    // below.
                    EXPECT_GT(k.ptime, 1199);
                }
            }
            // Phase 2 is withering for these three kinds, so any that is in another phase two
            // steps after the death counts as still upright.
            if (c.lord == 62 && (k.type == 16 || k.type == 17 || k.type == 18)) upright += k.pp == 2 ? 0 : 1;
        });
        EXPECT_EQ(hands, c.hands);
        EXPECT_EQ(upright, 0);
        g().step(200);
        int left = 0;
        // Counts buds, stalks, thorns and puddles, but not hands (19). For lord 62 the one left is
        // the puddle, whose age of about 300 is far from 1200.
        eng::with<ef_circle>([&](ef_circle& k) { left += k.type >= 16 && k.type <= 20 && k.type != 19 ? 1 : 0; });
        EXPECT_EQ(left, c.left);
    }
}

}  // namespace
}  // namespace game::testing
