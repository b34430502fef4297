// The poison serpent (lord 68), slot by slot on a lord in place in a real run on the wind temple:
// the head's chase, sway and drift; each skill's cost, weak point, clock and what it spits; the
// ram's target, dive and sweep; the rain's rhythm by difficulty; the venom cloud; the bar losses
// and the exhaustion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_patterns.h"
#include "bosses/o_weak.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/world/motion.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

using eng::kPi;

struct CastLog {
    int steps = 0;
    double mp_spent = 0;
    std::map<double, std::vector<double>> made;   // bullet type -> clock of each new one
};

class Serpent : public LordTest {
protected:
    enemy& lord(double d = 1, double id = 68) {
        enemy& e = fighting_lord(id, {.d = d, .hero_hp = 1e7, .hero_hpmax = 100000, .map = 8}, 900);
        quiet();
        return e;
    }
    // Every bullet the skill made is logged at the slot's clock after the step that made it.
    CastLog cast(enemy& e, int slot, double speed = 1) {
        CastLog log;
        std::map<double, int> seen;
        const SlotRun r = run_slot(e, slot, speed, [&](double) {
            const double t = e.boss_skill_time.num(slot);
            std::map<double, int> now;
            eng::with<ob_bu2>([&](ob_bu2& b) { ++now[b.type]; });
            for (auto [k, n] : now)
                for (int i = seen[k]; i < n; ++i) log.made[k].push_back(t);
            seen = now;
        });
        log.steps = r.steps;
        log.mp_spent = r.mp_spent;
        return log;
    }
};

// ---- the head ----------------------------------------------------------------------------------

TEST_F(Serpent, TheHeadChasesTheHeroWithinItsBoundsAndSwaysAboutItsAnchor) {
    struct Case {
        double hero_x, from, steps, want;
    } cases[] = {{40, 360, 400, 150}, {700, 360, 400, 570}, {300, 360, 30, 300}, {500, 360, 20, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_x);
        fresh();
        enemy& e = lord(2);
        for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
        e.boss_pp = -1;
        e.k_draw_x2 = c.from;
        hero()->x = c.hero_x;
        for (int k = 0; k < c.steps; ++k) {
            e.atime2 += 0.1;
            big_boss_skill(e);
        }
        EXPECT_NEAR(e.k_draw_x2, c.want, 2.01);
        EXPECT_NEAR(e.x, e.k_draw_x2 + 20 * std::sin(e.atime2 / 2), 1e-6);
        EXPECT_NEAR(e.boss_skill_v.num(0), e.k_draw_x2 + 160 * std::sin(e.atime2 / 2 + kPi), 1e-6);
        // The anchor never passes its bounds by more than one step.
        EXPECT_GE(e.k_draw_x2, 148 - 1e-6);
        EXPECT_LE(e.k_draw_x2, 572 + 1e-6);
    }
}

TEST_F(Serpent, TheHeadDriftsToNewHeightsWithinItsBandAndEasesThere) {
    enemy& e = lord(3);
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    e.boss_pp = -1;
    e.boss_skill_v.set(7, 0);
    big_boss_skill(e);
    EXPECT_EQ(e.boss_skill_v.num(7), -1);   // the first step only counts
    big_boss_skill(e);
    for (int n = 0; n < 30; ++n) {
        const double goal = e.boss_skill_v.num(5);
        EXPECT_GE(goal, 500);
        EXPECT_LE(goal, 800);
        EXPECT_GE(e.boss_skill_v.num(7), 99 - 1e-9);
        EXPECT_LE(e.boss_skill_v.num(7), 240);
        const double y = e.y;
        big_boss_skill(e);
        if (e.boss_skill_v.num(5) == goal) {
            EXPECT_NEAR(e.y, y + (goal - y) * 0.01, 1e-6);
        }
        for (int k = 0; k < 260 && e.boss_skill_v.num(5) == goal; ++k) big_boss_skill(e);
    }
}

TEST_F(Serpent, TheMouthSnapsOpenAndClosesSlowly) {
    enemy& e = lord(1);
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    e.boss_pp = -1;
    e.boss_skill_v.set(4, 1);
    int opening = 0;
    while (e.boss_skill_v.num(4) == 1 && opening < 50) {
        big_boss_skill(e);
        ++opening;
    }
    EXPECT_EQ(opening, 9);   // 30 % of the way each step reaches 0.95 on the ninth
    EXPECT_GE(e.boss_skill_v.num(6), 0.95);
    int closing = 0;
    while (e.boss_skill_v.num(6) > 0 && closing < 100) {
        big_boss_skill(e);
        ++closing;
    }
    EXPECT_NEAR(closing, 20, 1);
}

// ---- every skill: cost, weak point, clock, cooldown --------------------------------------------

TEST_F(Serpent, EachSkillSpendsItsCostPlacesItsWeakPointAndEndsWithItsCooldown) {
    struct Case {
        int slot;
        double d, mp, life, delay, cooldown, end;
    } cases[] = {
        {1, 1, 15, 260, 100, 300, -160}, {1, 5, 15, 260, 100, 300, -160}, {2, 2, 15, 260, 100, 300, -160},
        {3, 1, 15, 300, 60, 300, -160},  {3, 4, 15, 300, 60, 300, -160},  {4, 1, 20, 400, 100, 9999, -450},
        {4, 5, 20, 400, 100, 9999, -450}, {5, 3, 20, 400, 100, 9999, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " d " << c.d);
        fresh();
        enemy& e = lord(c.d);
        CastLog log = cast(e, c.slot);
        EXPECT_EQ(log.mp_spent, c.mp);
        // The clock falls one a step from 0, and a few periodic beats take one more each.
        EXPECT_LE(log.steps, -c.end + 1);
        EXPECT_GE(log.steps, -c.end * 0.8);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), c.cooldown);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, c.mp);
        EXPECT_EQ(w->ltime, c.life);
        EXPECT_EQ(w->stime, c.delay);
        EXPECT_EQ(w->fix_x, 0);
        EXPECT_EQ(w->fix_y, 60);
        EXPECT_EQ(w->size, 0.25);
        EXPECT_EQ(w->maxhp, std::floor(e.hpmax * 0.05));
    }
}

TEST_F(Serpent, TheWindUpRaisesTheHeadToItsLimitAtItsSpeed) {
    struct Case {
        int slot;
        double limit, speed;
    } cases[] = {{1, 350, 2}, {3, 350, 5}, {4, 400, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        fresh();
        enemy& e = lord(2);
        e.y = 700;
        e.boss_skill_v.set(5, 700);
        e.boss_skill_v.set(7, 1e6);   // no new drift height meanwhile
        e.boss_pp = c.slot;
        e.boss_skill_time.set(c.slot, 0);
        e.boss_skill_v.set(1, 0);
        for (int k = 0; k < 20; ++k) big_boss_skill(e);
        EXPECT_NEAR(e.y, 700 - 20 * c.speed, 1e-6);
        EXPECT_NEAR(e.boss_skill_v.num(5), 700 - 20 * c.speed, 1e-6);
        // On to the end of the wind-up: it stops at its limit.
        double steps = 20;
        for (; e.boss_skill_time.num(c.slot) > (c.slot == 3 ? -58 : -98); ++steps) big_boss_skill(e);
        EXPECT_NEAR(e.y, std::max(700 - steps * c.speed, c.limit), c.speed + 1e-6);
    }
}

// ---- slot 1 and 2 ------------------------------------------------------------------------------------

TEST_F(Serpent, TheFanLoosesTwoPlusDifficultyBoltsSpreadAboutTheAim) {
    for (double d : {1.0, 3.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        CastLog log = cast(e, 1);
        std::vector<ob_bu2*> bolts = bullets_of(101);
        const int n = static_cast<int>(2 + d);
        ASSERT_EQ(static_cast<int>(bolts.size()), n);
        for (double t : log.made[101]) EXPECT_NEAR(t, -100, 1.01);
        // Bolt 0 flies 40 degrees off the aim; the others alternate ever wider about it.
        const double a = bolts[0]->direction + 40;
        for (int i = 0; i < n; ++i) {
            const double want = i % 2 == 0 ? a - 40 - 110.0 * i / n : a - 40 + 110.0 * i / n;
            EXPECT_NEAR(bolts[static_cast<std::size_t>(i)]->direction, want, 1e-6) << i;
            EXPECT_GT(bolts[static_cast<std::size_t>(i)]->sp_cc_flag, 0);   // no eraser takes it
        }
    }
}

TEST_F(Serpent, TheOrbSkillLoosesOneBouncingOrb) {
    for (double d : {1.0, 4.0}) {
        fresh();
        enemy& e = lord(d);
        CastLog log = cast(e, 2);
        ASSERT_EQ(log.made[102].size(), 1u);
        EXPECT_NEAR(log.made[102][0], -100, 1.01);
        EXPECT_EQ(bullets_of(102)[0]->bounce_times, 3 + d);
    }
}

// ---- slot 3: the ram ---------------------------------------------------------------------------

TEST_F(Serpent, TheRamTakesItsTargetAtTheStartDivesToTheFloorAndSweepsToAWall) {
    enemy& e = lord(2);
    hero()->x = 250;
    e.boss_pp = 3;
    e.boss_skill_time.set(3, 0);
    e.boss_skill_v.set(1, 0);
    big_boss_skill(e);
    EXPECT_EQ(e.boss_skill_v.num(3), 250);
    hero()->x = 600;   // moving now changes nothing of the dive
    double lowest = 0;
    while (e.boss_skill_time.num(3) > -100) {
        big_boss_skill(e);
        lowest = std::max(lowest, e.y);
        if (e.boss_skill_time.num(3) > -100) {
            EXPECT_NE(e.boss_skill_v.num(3), 600);
        }
    }
    EXPECT_NEAR(lowest, 1000, 30);
    EXPECT_NEAR(e.k_draw_x2, 250, 30);
    // At the turn the lord stands left of the hero: the sweep runs to the right wall.
    EXPECT_EQ(e.boss_skill_v.num(3), 620);
    EXPECT_EQ(e.boss_skill_v.num(1), 3);
    double left_most = 1e9, right_most = -1e9;
    while (e.boss_pp == 3) {
        big_boss_skill(e);
        left_most = std::min(left_most, e.k_draw_x2);
        right_most = std::max(right_most, e.k_draw_x2);
        if (e.boss_pp == 3) {
            EXPECT_EQ(e.y, 1000);
        }
    }
    // It pulls back first, then overshoots the wall and settles on it.
    EXPECT_LT(left_most, 250 - 50);
    EXPECT_GT(right_most, 620 + 20);
    EXPECT_NEAR(e.k_draw_x2, 620, 1e-6);
    EXPECT_EQ(e.boss_skill_time.num(3), 300);
    EXPECT_GE(e.boss_skill_v.num(5), 500);
    EXPECT_LE(e.boss_skill_v.num(5), 800);
}

TEST_F(Serpent, TheSweepGoesAwayFromTheHeroUnlessAWallIsNear) {
    struct Case {
        double lord_x, hero_x, end;
    } cases[] = {{510, 300, 100}, {530, 650, 100}, {300, 600, 620}, {190, 100, 620}, {400, 200, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lord_x << " vs " << c.hero_x);
        fresh();
        enemy& e = lord(3);
        e.boss_pp = 3;
        e.boss_skill_time.set(3, -99.5);
        e.boss_skill_v.set(1, 2);
        e.boss_skill_v.set(3, c.lord_x);
        e.atime2 = 0;   // no sway: the head stands on its anchor
        e.k_draw_x2 = c.lord_x;
        hero()->x = c.hero_x;
        big_boss_skill(e);
        EXPECT_EQ(e.boss_skill_v.num(1), 3);
        EXPECT_EQ(e.boss_skill_v.num(3), c.end);
    }
}

TEST_F(Serpent, TheRamBitesAHeroUnderItOnceInTheDiveAndOnceInTheSweep) {
    enemy& e = lord(2);
    player* p = hero();
    e.boss_pp = 3;
    e.boss_skill_time.set(3, 0);
    e.boss_skill_v.set(1, 0);
    int packets = 0;
    double thrown = 0;
    std::vector<double> bitten_at;
    while (e.boss_pp == 3) {
        // The hero keeps under the head and on the floor.
        p->x = e.x;
        big_boss_skill(e);
        const int now = static_cast<int>(bullets_of(199).size());
        if (now > packets) {
            bitten_at.push_back(e.boss_skill_time.num(3));
            thrown = std::min(thrown, p->rvsp);
        }
        packets = now;
    }
    ASSERT_EQ(bitten_at.size(), 2u);
    EXPECT_LE(bitten_at[0], -60);
    EXPECT_GT(bitten_at[0], -80);
    EXPECT_LT(bitten_at[1], -100);
    EXPECT_LE(thrown, -24);
    // Each bite brings a short bullet time three steps later.
    int hidden = 0;
    eng::with<ef_circle>([&](ef_circle& c) { hidden += !c.visible && c.alarms[5] > 0 ? 1 : 0; });
    EXPECT_EQ(hidden, 2);
}

// ---- slot 4: the poison rain -------------------------------------------------------------------

TEST_F(Serpent, TheRainSpitsByDifficultyAndDelaysSomeOfItsEightDrops) {
    struct Case {
        double d;
        int late;
    } cases[] = {{1, 5}, {3, 3}, {5, 1}};
    for (const Case& c : cases) {
        for (double speed : {1.0, 0.1}) {
            SCOPED_TRACE(::testing::Message() << "d " << c.d << " speed " << speed);
            fresh();
            enemy& e = lord(c.d);
            CastLog log = cast(e, 4, speed);
            const double n = 7 - c.d;
            // Once per whole multiple of 7 - d while the clock runs from -100 to -200.
            int want = 0;
            for (int w = -100; w > -200; --w) want += w % static_cast<int>(n) == 0 ? 1 : 0;
            EXPECT_NEAR(static_cast<double>(log.made[103].size()), want, 1);
            for (ob_bu2* b : bullets_of(103)) EXPECT_GT(b->atime2, 150);
            std::vector<ob_bu2*> drops = bullets_of(104);
            ASSERT_EQ(drops.size(), 8u);
            std::sort(drops.begin(), drops.end(), [](auto* a, auto* b) { return a->x < b->x; });
            int late = 0;
            for (std::size_t i = 0; i < drops.size(); ++i) {
                EXPECT_NEAR(drops[i]->x, 50 + 620.0 * static_cast<double>(i) / 8, 10.01);
                if (drops[i]->atime2 >= 70) ++late;
                else EXPECT_GE(drops[i]->atime2, 40);
            }
            EXPECT_EQ(late, c.late);
        }
    }
}

TEST_F(Serpent, TheSpitSwellsByATenthAStepAlongItsArcThenComesBackAsASmallDrop) {
    struct Case {
        double d, speed;
    } cases[] = {{1, 1}, {3, 1}, {5, 1}, {2, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " speed " << c.speed);
        fresh();
        enemy& e = lord(c.d);
        e.y = 400;
        std::vector<ob_bu2*> spat = fire_lord_volley(e, 103);
        ASSERT_EQ(spat.size(), 1u);
        const double id = spat[0]->id();
        EXPECT_EQ(spat[0]->image_xscale, 1);
        // Nobody stands in its way, so the arc runs whole.
        eng::deactivate<player>();
        eng::deactivate<enemy>();
        double last = 1, peak = 1, peak_drawn = 0;
        int grown = 0;
        bool fell = false;
        for (int steps = 0; steps < 800 && !fell; ++steps) {
            global.GAME_SPEED = c.speed;
            const ob_bu2* before = eng::find<ob_bu2>(id);
            ASSERT_NE(before, nullptr);
            const bool on_arc = before->y >= -250 && before->image_alpha > 0;
            g().step();
            const ob_bu2* b = eng::find<ob_bu2>(id);
            ASSERT_NE(b, nullptr) << "the spit is never lost on its way";
            if (b->type == 104) {
                fell = true;
                EXPECT_EQ(b->image_xscale, 0.4);
                EXPECT_NEAR(b->y, -100 + 5 * c.speed, 1e-9);   // and already falling
                break;
            }
            if (on_arc && b->image_alpha > 0 && steps > 0) {
                EXPECT_NEAR(b->image_xscale - last, 0.1 * c.speed, 1e-9);
                ++grown;
            }
            last = b->image_xscale;
            peak = std::max(peak, last);
            // What is drawn of it: circles no wider than its hit circle and its glow.
            for (const eng::DrawCall& dc : g().drawn())
                if (dc.kind == eng::DrawKind::circle && std::fabs(dc.x - b->x) < 1 && std::fabs(dc.y - b->y) < 1)
                    peak_drawn = std::max(peak_drawn, dc.w);
        }
        eng::activate_all();
        EXPECT_TRUE(fell);
        EXPECT_GT(grown, 20);
        // However far it swells, the bubble stays a bubble, not a wall across the arena.
        EXPECT_GT(peak, 4);
        EXPECT_LT(peak_drawn, 110);
        EXPECT_GT(peak_drawn, 30);
    }
}

// ---- slot 5: the venom cloud -------------------------------------------------------------------

TEST_F(Serpent, TheVenomGathersBoltsFromTheBorderThenLoosesACloudThatOutlivesIt) {
    enemy& e = lord(3);
    e.y = 700;
    e.boss_skill_v.set(5, 700);
    e.boss_skill_v.set(7, 1e6);   // no new drift height meanwhile
    e.k_draw_x2 = 200;
    hero()->x = 360;   // no chase pulls the anchor elsewhere
    CastLog log = cast(e, 5);
    // A bolt at every fifth whole value of the clock from -100 to -300.
    EXPECT_NEAR(static_cast<double>(log.made[101].size()), 40, 1);
    for (ob_bu2* b : bullets_of(101)) {
        const bool on_border = b->y == -200 || b->y == 1200 || b->x == 20 || b->x == 700;
        EXPECT_TRUE(on_border) << b->x << "," << b->y;
        EXPECT_EQ(b->sp_flag, 1);
        EXPECT_EQ(b->bounce_times, 0);
    }
    ASSERT_EQ(log.made[105].size(), 1u);
    EXPECT_NEAR(log.made[105][0], -450, 1.01);
    ob_bu2* cloud = bullets_of(105)[0];
    EXPECT_EQ(cloud->rsp, 4) << "1 + d, before its arming scales it";
    // It climbed for the whole skill and was drawn back toward the middle.
    EXPECT_LE(e.y, 350 + 1e-6);
    EXPECT_NEAR(e.k_draw_x2, 360, 15);
    // A second use adds a second cloud; the first keeps flying.
    cast(e, 5);
    EXPECT_EQ(bullets_of(105).size(), 2u);
}

// ---- losing a bar, exhaustion --------------------------------------------------------------------

TEST_F(Serpent, LostBarsArmTheRainAndOnTheLastTheVenomFirst) {
    struct Case {
        double d, lives_before;
        double slot4_before;    // what slot 4 held
        double want4, want5;
    } cases[] = {
        {3, 3, 90000, 1, 90000},   // a bar lost with more to come: the rain
        {3, 1, 90000, 120, 1},     // the last bar: the venom, the rain 120 later
        {1, 1, 90000, 120, 1},
        {3, 1, -50, -50, 1},       // the rain already casting keeps its clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d << " " << c.lives_before << " " << c.slot4_before);
        fresh();
        enemy& e = lord(c.d);
        e.big_boss_life = c.lives_before - 1;
        e.boss_skill_time.set(4, c.slot4_before);
        e.gunnum = 0;
        boss_die_skill(e);
        EXPECT_EQ(e.boss_skill_time.num(4), c.want4);
        EXPECT_EQ(e.boss_skill_time.num(5), c.want5);
        EXPECT_EQ(e.gunnum, e.gunnum_max);
        // The shield sits over the long body, 140 below the head.
        bool lowered = false;
        eng::with<ef_ani>([&](ef_ani& a) { lowered = lowered || (a.myid == e.id() && a.fix_y == 140); });
        EXPECT_TRUE(lowered);
    }
}

TEST_F(Serpent, OnTheLastBarTheRainWaitsForTheVenomAndSlotsNeverOverlap) {
    enemy& e = lord(2);
    e.big_boss_life = 0;
    e.boss_skill_time.set(4, 90000);
    boss_die_skill(e);
    global.GAME_SPEED = 1;   // the hero's moment of bullet time is not what this measures
    e.boss_pp = 0;
    std::vector<double> order;
    for (int k = 0; k < 3000 && order.size() < 2; ++k) {
        const double before = e.boss_pp;
        big_boss_skill(e);
        if (e.boss_pp != before && e.boss_pp >= 4 && e.boss_pp <= 5) order.push_back(e.boss_pp);
        if (e.boss_pp == 1 || e.boss_pp == 2 || e.boss_pp == 3) {
            // the ordinary slots are held off for this check
            e.boss_skill_time.set(static_cast<int>(e.boss_pp), 100000);
            e.boss_pp = -1;
        }
    }
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], 5);
    EXPECT_EQ(order[1], 4);
}

TEST_F(Serpent, AnExhaustedSerpentRefillsOverNineHundredLessSixtyDSteps) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        e.gunnum = 0;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 0);
        int steps = 0;
        while (e.boss_pp == 99 && steps < 2000) {
            big_boss_skill(e);
            ++steps;
        }
        EXPECT_NEAR(steps, 900 - 60 * d, 2);
        EXPECT_EQ(e.boss_pp, -1);
    }
}

}  // namespace
}  // namespace game::testing
