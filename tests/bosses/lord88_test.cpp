// The thunder dragon (lord 88), slot by slot on a lord in place in a real run on the wind temple:
// the head's stillness in the breath, each skill's cost, weak points, clock and what it puts on
// the stage, the claw volleys and ground strikes, the breath that follows the hero, the eternal
// spark, the pressure on the hero's blocks and the cycle of bars that come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <vector>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/world/motion.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "player/player_mask.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

using eng::kPi;

struct Strike {
    double clock, x, delay;
};

class Dragon : public LordTest {
protected:
    enemy& lord(double d = 1) {
        enemy& e = fighting_lord(88, {.d = d, .hero_hp = 1e7, .hero_hpmax = 100000, .map = 8}, 900);
        // One drawn frame has placed the claw points.
        quiet();
        return e;
    }
    // Every ground strike the skill made is logged with the clock at which it appeared.
    int cast(enemy& e, int slot, std::vector<Strike>* strikes = nullptr, double* mp_spent = nullptr,
             double speed = 1) {
        std::set<double> seen;
        const SlotRun r = run_slot(e, slot, speed, [&](double) {
            if (!strikes) return;
            for (ef_circle* c : of_kind(241)) {
                if (seen.count(c->id())) continue;
                seen.insert(c->id());
                strikes->push_back({e.boss_skill_time.num(slot), c->x, c->ptime});
            }
        });
        if (mp_spent) *mp_spent = r.mp_spent;
        return r.steps;
    }
};

// ---- the machine ---------------------------------------------------------------------------------

TEST_F(Dragon, ReadyCountsEverySlotDownButNeverStartsTheFifth) {
    enemy& e = lord(2);
    struct Case {
        double t[6];
        double starts;
    } cases[] = {
        {{0, 50, 50, 50, 50, 0}, -1}, {{0, 0, 50, 50, 50, 0}, 1},  {{0, 0, 0, 0, 50, 0}, 3},
        {{0, 50, 50, 50, 0, 0}, 4},   {{0, 0, 0, 0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        e.boss_pp = -1;
        for (int s = 0; s <= 5; ++s) e.boss_skill_time.set(s, c.t[s]);
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, c.starts);
        for (int s = 1; s <= 5; ++s)
            if (c.t[s] > 0) {
                EXPECT_EQ(e.boss_skill_time.num(s), c.t[s] - 1) << "slot " << s;
            }
    }
    // A restored state naming the fifth ends it at once.
    e.boss_pp = 5;
    big_boss_skill(e);
    EXPECT_EQ(e.boss_pp, 0);
}

TEST_F(Dragon, EveryRestBetweenSkillsPiercesTheHerosBlocks) {
    enemy& e = lord(1);
    hero()->AP = 0;
    e.boss_pp = 0;
    big_boss_skill(e);
    EXPECT_EQ(hero()->AP, 9999);
    EXPECT_EQ(e.boss_pp, -1);
}

TEST_F(Dragon, TheHeadHoldsStillAndCloseToItsAnchorWhileItBreathes) {
    enemy& e = lord(2);
    hero()->x = 100;
    e.k_draw_x2 = 360;
    e.atime2 = kPi;   // sin(atime2 / 2) = 1
    e.boss_pp = 3;
    e.boss_skill_time.set(3, -500);
    e.boss_skill_v.set(1, 1);
    e.boss_skill_time.set(6, 3);
    const double before = e.k_draw_x2;
    big_boss_skill(e);
    EXPECT_NEAR(e.x, before + 5, 1e-6);   // no chase; the breath's drift moves the anchor after
    EXPECT_EQ(e.boss_skill_time.num(6), 2);   // the ripple runs down whatever the lord casts
    e.boss_pp = -1;
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    const double anchor = e.k_draw_x2;
    big_boss_skill(e);
    EXPECT_NEAR(e.k_draw_x2, anchor - 2, 1e-6);   // ready again, it chases and sways 20
    EXPECT_NEAR(e.x, e.k_draw_x2 + 20, 1e-6);
}

// ---- every skill: cost, weak points, clock, cooldown ----------------------------------------------

TEST_F(Dragon, EachSkillSpendsItsCostPlacesItsWeakPointsAndEndsWithItsCooldown) {
    struct Case {
        int slot;
        double d, mp, cooldown, end;
        int weak;
        double life;
    } cases[] = {
        {1, 1, 10, 200, -300, 1, 260},  {1, 5, 10, 200, -300, 1, 260},  {2, 1, 20, 500, -540, 2, 660},
        {2, 5, 20, 500, -780, 2, 900},  {3, 1, 30, 1000, -900, 1, 400}, {3, 4, 30, 1000, -1200, 1, 700},
        {4, 2, 20, 99999, -100, 1, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " d " << c.d);
        fresh();
        enemy& e = lord(c.d);
        double spent = 0;
        const int steps = cast(e, c.slot, nullptr, &spent);
        EXPECT_EQ(spent, c.mp);
        EXPECT_LE(steps, -c.end + 1);
        EXPECT_GE(steps, -c.end * 0.6);   // periodic beats take a unit each
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), c.cooldown);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
        ASSERT_EQ(g().count<o_weak>(), c.weak);
        eng::with<o_weak>([&](o_weak& w) {
            EXPECT_EQ(w.mp_re, c.mp);
            EXPECT_EQ(w.ltime, c.life);
            EXPECT_EQ(w.stime, 100);
            EXPECT_EQ(w.fix_y, 60);
            EXPECT_EQ(w.size, 0.25);
            EXPECT_EQ(w.maxhp, std::floor(e.hpmax * 0.05));
        });
    }
}

TEST_F(Dragon, ItsStandardShotLeavesFromEitherClawTowardTheHero) {
    enemy& e = lord(5);
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    e.boss_pp = -1;
    std::set<double> seen;
    int left = 0, right = 0;
    for (int f = 0; f < 1500; ++f) {
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        g().step();
        for (ob_bu2* b : bullets_of(241)) {
            if (seen.count(b->id())) continue;
            seen.insert(b->id());
            const eng::GArray& l = e.boss_skill_v.get(8).arr();
            const eng::GArray& r = e.boss_skill_v.get(9).arr();
            const double dl = std::hypot(b->x - l.num(0), b->y - l.num(1));
            const double dr = std::hypot(b->x - r.num(0), b->y - r.num(1));
            EXPECT_LT(std::min(dl, dr), 60) << b->x << "," << b->y;
            (dl < dr ? left : right) += 1;
        }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

// Before its first drawn frame the dragon has no claw points yet: its shot then leaves from its
// head, aimed at the hero, never from the corner of the room.
TEST_F(Dragon, AShotBeforeTheClawsAreDrawnLeavesFromTheHead) {
    enemy& e = lord(5);
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    e.boss_pp = -1;
    e.boss_skill_v.set(8, 0);   // as they stand before the lord is drawn
    e.boss_skill_v.set(9, 0);
    e.guntime = 10;
    g().step();
    const std::vector<ob_bu2*> shots = bullets_of(241);
    ASSERT_EQ(shots.size(), 1u);
    const ob_bu2& b = *shots[0];
    EXPECT_LT(std::hypot(b.x - e.x, b.y - e.y), 20) << b.x << "," << b.y;
    const player& p = *hero();
    const double want = std::atan2(-((p.y + p.digy) - b.y), p.x - b.x) * 180 / kPi;
    EXPECT_NEAR(std::remainder(b.direction - want, 360.0), 0, 5);
}

// ---- slot 1: the lightning ball --------------------------------------------------------------------

TEST_F(Dragon, TheBallFliesOnceAndTheWideBeamBoxOutlivesTheSkill) {
    enemy& e = lord(3);
    cast(e, 1);
    std::vector<ob_bu2*> balls = bullets_of(240);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->ac_flag, 240);
    EXPECT_EQ(balls[0]->sp_flag, 6 + 3 * 3);
    player_mask* m = g().first<player_mask>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->image_xscale, 8);
    EXPECT_EQ(m->alarms[1], 300);
}

// ---- slot 2: the thunderbolts ----------------------------------------------------------------------

TEST_F(Dragon, ClawVolleysLayFourStrikesFromOneSideAndTheMouthStrikesUnderTheHero) {
    struct Case {
        double d, speed;
    } cases[] = {{1, 1}, {5, 1}, {3, 0.1}};
    for (const Case& k : cases) {
        const double d = k.d;
        SCOPED_TRACE(::testing::Message() << "d " << d << " speed " << k.speed);
        fresh();
        enemy& e = lord(d);
        hero()->x = 222;
        std::vector<Strike> strikes;
        cast(e, 2, &strikes, nullptr, k.speed);
        const std::set<double> left{70, 157.5, 245, 332.5}, right{630, 542.5, 455, 367.5};
        std::map<double, std::vector<Strike>> by_clock;
        for (const Strike& s : strikes) by_clock[s.clock].push_back(s);
        int volleys = 0, under_hero = 0;
        for (auto& [clock, group] : by_clock) {
            EXPECT_LE(clock, -99);
            EXPECT_GE(clock, -341 - 60 * d - 1);
            for (const Strike& s : group) {
                if (s.x == 222) {
                    ++under_hero;
                    EXPECT_EQ(s.delay, 60);
                    continue;
                }
                const bool l = left.count(s.x) > 0, r = right.count(s.x) > 0;
                EXPECT_TRUE(l || r) << s.x;
            }
            std::vector<Strike> row;
            for (const Strike& s : group)
                if (s.x != 222) row.push_back(s);
            if (row.empty()) continue;
            ASSERT_EQ(row.size(), 4u);
            ++volleys;
            const bool from_left = left.count(row[0].x) > 0;
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(row[i].x, from_left ? 70 + 87.5 * static_cast<double>(i) : 630 - 87.5 * static_cast<double>(i));
                EXPECT_EQ(row[i].delay, 60 + 10 * static_cast<double>(i));
            }
        }
        // From -99 down to -341 - 60d: a volley every 60 of the clock, a strike at the hero
        // every 50 - 6d.
        const double span = 341 + 60 * d - 99;
        EXPECT_NEAR(volleys, span / 60, 1.5);
        EXPECT_NEAR(under_hero, span / (50 - 6 * d), 2);
        for (ef_circle* c : of_kind(241)) EXPECT_EQ(c->y, 1005);
    }
}

// ---- slot 3: the breath beam -----------------------------------------------------------------------

TEST_F(Dragon, TheBreathComesLowerTheNearerTheHeroStandsUnderIt) {
    struct Case {
        double offset;       // hero x minus the head's x when the breath begins
        double lo, hi;       // where the head ends up
    } cases[] = {{0, 700, 760}, {80, 500, 760}, {250, 296, 310}, {400, 296, 302}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        fresh();
        enemy& e = lord(5);
        e.k_draw_x2 = 300;
        e.boss_pp = 3;
        e.boss_skill_time.set(3, -100);
        e.boss_skill_v.set(1, 1);
        e.y = 500;
        e.boss_skill_v.set(5, 500);
        double lowest = 0;
        for (int k = 0; k < 600; ++k) {
            hero()->x = e.x + c.offset;   // the hero keeps its distance
            big_boss_skill(e);
            if (k > 400) lowest = std::max(lowest, e.y);
            ASSERT_EQ(e.boss_pp, 3);
            EXPECT_EQ(e.boss_skill_v.num(3), 999);
            EXPECT_EQ(e.boss_skill_v.num(5), e.y);
        }
        EXPECT_GE(e.y, c.lo);
        EXPECT_LE(lowest, c.hi);
    }
}

TEST_F(Dragon, TheBreathDriftsTowardTheHeroAndLeavesSparksThatLeapHigherWhenItIsLow) {
    enemy& e = lord(3);
    hero()->x = 600;
    e.k_draw_x2 = 200;
    e.boss_pp = 3;
    e.boss_skill_time.set(3, -100);
    e.boss_skill_v.set(1, 1);
    for (int k = 0; k < 20; ++k) big_boss_skill(e);
    EXPECT_GT(e.k_draw_x2, 200 + 20 * 0.5 - 1e-6);
    std::vector<ob_bu2*> sparks = bullets_of(242);
    ASSERT_FALSE(sparks.empty());
    for (ob_bu2* s : sparks) {
        EXPECT_EQ(s->ac_flag, 242);
        EXPECT_LT(s->rsp, -7 + 5);   // k may be negative high up, but it always leaps
        EXPECT_LE(std::fabs(s->dir), (5 + 5) / 2.0 + 1e-6);
    }
    // Run to its end: the beam switches off.
    while (e.boss_pp == 3) big_boss_skill(e);
    EXPECT_EQ(e.boss_skill_v.num(3), 0);
    EXPECT_EQ(e.boss_skill_time.num(3), 1000);
}

TEST_F(Dragon, TheBeamStrikesAHeroUnderTheHeadAndThrowsIt) {
    struct Case {
        double offset;
        bool hit;
        double wudi;
        double thrown;   // the hero's rvsp afterwards
    } cases[] = {{0, true, 0, -15}, {60, true, 0, -15}, {150, false, 0, 0}, {0, true, 1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset << " wudi " << c.wudi);
        fresh();
        enemy& e = lord(2);
        e.boss_pp = 3;
        e.boss_skill_time.set(3, -100);
        e.boss_skill_v.set(1, 1);
        e.atime2 = 0;
        hero()->rvsp = 0;
        int packets = 0;
        for (int k = 0; k < 40; ++k) {
            hero()->wudi = c.wudi;
            hero()->x = e.x + c.offset;
            big_boss_skill(e);
            packets = std::max(packets, static_cast<int>(bullets_of(199).size()));
        }
        // The beam's hit must land; only an invulnerable hero keeps its feet.
        EXPECT_EQ(packets > 0, c.hit);
        EXPECT_EQ(hero()->rvsp, c.thrown);
    }
}

// ---- slot 4: the eternal spark -----------------------------------------------------------------------

TEST_F(Dragon, TheEternalSparkSeedFollowsTheHeroFromUnderTheHead) {
    enemy& e = lord(2);
    cast(e, 4);
    std::vector<ef_circle*> seeds = of_kind(243);
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0]->myid, hero()->id());
    EXPECT_EQ(seeds[0]->ptime, 120);
    EXPECT_EQ(seeds[0]->image_blend, eng::make_colour_rgb(235, 235, 2));
    EXPECT_NEAR(seeds[0]->y, e.y + e.digy + 60, 40);
}

// The spark the seed leaves creeps at a hero within 200 px, speeding up to 2, and slows to a
// stop (a tenth a step) once he is farther: it does not follow him across the stage.
TEST_F(Dragon, TheEternalSparkCreepsAtANearHeroAndComesToRestAwayFromHim) {
    enemy& e = lord(2);
    hold_slots(e);
    cast(e, 4);
    player* p = hero();
    ASSERT_TRUE(g().step_until([&] {
        set_v2s(2, 1e7);
        return !bullets_of(243).empty();
    }, 600));
    ob_bu2& s = *bullets_of(243)[0];
    const auto gap = [&] { return std::hypot(s.x - p->x, s.y - p->y); };
    // Near: it gathers speed toward him.
    p->x = s.x > 360 ? s.x - 100 : s.x + 100;
    const double near_start = gap();
    ASSERT_LT(near_start, 200);
    for (int k = 0; k < 60; ++k) {
        set_v2s(2, 1e7);
        p->x = s.x > 360 ? std::max(50.0, s.x - 100) : std::min(670.0, s.x + 100);
        g().step();
    }
    EXPECT_GT(s.rsp, 1);
    EXPECT_LE(s.rsp, 2 + 0.02);
    // Far: it stops within twenty steps and stays.
    p->x = s.x > 360 ? 40 : 680;
    ASSERT_GT(gap(), 200);
    for (int k = 0; k < 25; ++k) {
        set_v2s(2, 1e7);
        g().step();
    }
    EXPECT_EQ(s.rsp, 0);
    const double rest_x = s.x, rest_y = s.y;
    for (int k = 0; k < 60; ++k) {
        set_v2s(2, 1e7);
        g().step();
    }
    EXPECT_NEAR(s.x, rest_x, 3);   // only the sparks' own push apart may nudge it
    EXPECT_NEAR(s.y, rest_y, 3);
}

// ---- the cycle of bars -------------------------------------------------------------------------------

TEST_F(Dragon, ItsBarsComeBackOneFewerEachTimeTheyRunOut) {
    struct Case {
        double d, held100;
        int bars;
    } cases[] = {{1, 0, 2}, {2, 0, 4}, {3, 0, 7}, {5, 0, 16}, {4, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d);
        fresh();
        start_duel(0);
        set_v2s(9, c.d);
        hero()->db_item.set(100, c.held100);
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 88);
        EXPECT_EQ(e->boss_skill_v.num(10), e->big_boss_life);
        int bars = 1, marks = 0;
        // As the enemy step takes a life, until none is left.
        while (e->big_boss_life > 0 && bars < 100) {
            e->big_boss_life -= 1;
            run()->big_boss_life = e->big_boss_life;
            boss_die_skill(*e);
            ++bars;
            EXPECT_EQ(run()->big_boss_life, e->big_boss_life);   // the hearts follow a refill
            EXPECT_EQ(e->boss_skill_time.num(4), 1);   // every loss arms the spark
            e->boss_skill_time.set(4, 90000);
        }
        eng::with<ef_ani>([&](ef_ani& a) { marks += a.pp == -1 && a.depth == -100 ? 1 : 0; });
        EXPECT_EQ(bars, c.bars);
        // One cycle mark for every refill: each time but the last that the bars ran out.
        const double spare = std::max(1.0, c.d - c.held100);
        EXPECT_EQ(marks, spare - 1);
        EXPECT_EQ(e->boss_skill_v.num(10), 0);
    }
}

TEST_F(Dragon, ALossWhileTheSparkCastsLeavesItsClockAlone) {
    enemy& e = lord(3);
    e.boss_pp = 4;
    e.boss_skill_time.set(4, -30);
    e.big_boss_life -= 1;
    boss_die_skill(e);
    EXPECT_EQ(e.boss_skill_time.num(4), -30);
    // The shield sits over the long body, 140 below the head.
    bool lowered = false;
    eng::with<ef_ani>([&](ef_ani& a) { lowered = lowered || (a.myid == e.id() && a.fix_y == 140); });
    EXPECT_TRUE(lowered);
}

}  // namespace
}  // namespace game::testing
