// The volcano princess (lord 64) slot by slot on a lord in place in a real run: what its
// fireball skills fire, when and from where, its weak points, the dive with its rows of magma
// vents and the lava it drains, the breath that trails the hero, its drift, its eye and its
// answer to a lost life; and the vents' own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "achievements/badge_ids.h"
#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_64.h"
#include "bosses/lord_hazards_magma.h"
#include "bosses/o_weak.h"
#include "effects/floor_strips.h"
#include "effects/fx_util.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "tests/bosses/made_bullets.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// A bullet the lord's skill put into the world, as it left: its kind and picture, the skill
// clock after the step that fired it and its direction.
struct Shot {
    double kind, sprite, clock, direction;
};

std::vector<Shot> shots_made(MadeBullets& made, double clock) {
    std::vector<Shot> out;
    for (const ob_bu2* b : made.take()) out.push_back({b->type, b->sprite_index, std::floor(clock), b->direction});
    return out;
}

struct CastLog {
    std::vector<Shot> shots;
    std::vector<double> ys;   // the lord's y after each step
    int steps = 0;
    double mp_spent = 0;
    double least_wudi = 1e9;  // the smallest invulnerability seen after a step
};

double turn_between(double a, double b) { return std::fmod(b - a + 540.0, 360.0) - 180; }

class Volcano : public RunTest {
protected:
    enemy& lord(double d) {
        enemy* e = stage_lord(64, d);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        quiet(*e);
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        return *e;
    }
    void fresh(double d) {
        TearDown();
        SetUp();
        lord_ = &lord(d);
    }
    static void quiet(enemy& e) {
        for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 1e6);
    }
    // Runs one slot from its first step to its end with the machine alone.
    CastLog cast(enemy& e, int slot, double speed = 1, int limit = 20000) {
        CastLog log;
        e.boss_pp = slot;
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        e.gunnum = e.gunnum_max;
        const double mp = e.gunnum;
        MadeBullets made;
        for (; log.steps < limit && e.boss_pp == slot; ++log.steps) {
            global.GAME_SPEED = speed;
            big_boss_skill(e);
            log.ys.push_back(e.y);
            log.least_wudi = std::min(log.least_wudi, e.boss_wudi);
            for (const Shot& s : shots_made(made, e.boss_skill_time.num(slot))) log.shots.push_back(s);
        }
        global.GAME_SPEED = 1;
        log.mp_spent = mp - e.gunnum;
        return log;
    }
    // Goes on casting whatever slot runs now, from where it stands.
    CastLog cast_on(enemy& e) {
        CastLog log;
        const double slot = e.boss_pp;
        for (; log.steps < 20000 && e.boss_pp == slot; ++log.steps) big_boss_skill(e);
        return log;
    }
    // A lord that arrives over the lava of its map: the strip is older than the lord, as on
    // the volcano, so the lord's step comes after the strip's own.
    enemy& lord_over_lava(double d, double lava_y, bgs*& lava) {
        lord(d);
        g().world().destroy_all<enemy>();
        lava = make_lava(lava_y, 0);
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 64);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        quiet(*e);
        g().world().destroy_all<ob_bu2>();
        lord_ = e;
        return *e;
    }
    static std::vector<ef_circle*> vents() {
        std::vector<ef_circle*> out;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == 21) out.push_back(&c);
        });
        return out;
    }
    enemy* lord_ = nullptr;
};

// ---- slots 1 to 3: fireballs -----------------------------------------------------------------

TEST_F(Volcano, TheFireballSkillsFireTheirCountsOnTheirBeatsAfterTheWindUp) {
    struct Case {
        int slot;
        double d;
        int volleys;        // beats that fire
        int per_volley;     // shots per beat
        double kind, every, until, end, cooldown, weak_life;
    } cases[] = {
        {1, 1, 3, 1, 5, 28, -180, -240, 300, 300},  {1, 5, 10, 1, 5, 20, -300, -360, 300, 300},
        {2, 1, 2, 3, 5, 50, -151, -230, 350, 300},  {2, 3, 3, 3, 5, 50, -211, -290, 350, 300},
        {2, 5, 4, 3, 5, 50, -271, -350, 350, 300},  {3, 1, 1, 1, 82, 0, -102, -250, 400, 360},
        {3, 5, 1, 1, 82, 0, -102, -250, 400, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " d " << c.d);
        fresh(c.d);
        enemy& e = *lord_;
        const CastLog log = cast(e, c.slot);
        ASSERT_EQ(static_cast<int>(log.shots.size()), c.volleys * c.per_volley);
        std::set<double> beats;
        for (const Shot& s : log.shots) {
            EXPECT_EQ(s.kind, c.kind);
            EXPECT_EQ(s.sprite, sprite_of("bbs_4_fireball"));
            EXPECT_LE(s.clock, -99);
            EXPECT_GT(s.clock, c.until);
            if (c.every > 0) {
                EXPECT_EQ(std::fmod(s.clock, c.every), 0) << s.clock;
            }
            beats.insert(s.clock);
        }
        EXPECT_EQ(static_cast<int>(beats.size()), c.volleys);
        EXPECT_EQ(log.mp_spent, 15);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), c.cooldown);
        // The clock less one unit per wind-up beat.
        EXPECT_NEAR(log.steps, -c.end - 5, 3);
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, 15);
        EXPECT_EQ(w->ltime, c.weak_life);
        EXPECT_EQ(w->stime, 100);
        EXPECT_EQ(w->fix_x, 0);
        EXPECT_EQ(w->fix_y, -250);
        EXPECT_DOUBLE_EQ(w->size, 0.1);
        EXPECT_EQ(w->hp, std::floor(e.hpmax * 0.05));
    }
}

TEST_F(Volcano, TheTripleVolleyOpensSixtyDegreesOrSoToEachSideOfTheAim) {
    enemy& e = lord(5);
    const CastLog log = cast(e, 2);
    ASSERT_EQ(log.shots.size(), 12u);
    for (std::size_t k = 0; k + 2 < log.shots.size(); k += 3) {
        const double aim = log.shots[k].direction;
        const double left = turn_between(aim, log.shots[k + 1].direction);
        const double right = turn_between(aim, log.shots[k + 2].direction);
        EXPECT_LE(left, -50);
        EXPECT_GE(left, -60);
        EXPECT_GE(right, 60);
        EXPECT_LE(right, 70);
    }
}

TEST_F(Volcano, EveryShotLeavesTheMouthAimedAtTheHeroWithoutSpread) {
    for (double hero_x : {120.0, 600.0}) {
        SCOPED_TRACE(hero_x);
        fresh(4);
        enemy& e = *lord_;
        hero()->x = hero_x;
        e.boss_pp = 1;
        e.boss_skill_time.set(1, 0);
        e.boss_skill_v.set(1, 0);
        int checked = 0;
        for (int k = 0; k < 400 && e.boss_pp == 1; ++k) {
            g().world().destroy_all<ob_bu2>();
            const double x = e.x, y = e.y + e.digy;
            big_boss_skill(e);
            eng::with<ob_bu2>([&](ob_bu2& b) {
                ++checked;
                EXPECT_NEAR(b.x, x, 1e-9);
                EXPECT_NEAR(b.y, y - 220, 1e-9);
                const double want = fx::point_direction(x, y - 240, hero()->x, hero()->y - 30);
                EXPECT_NEAR(turn_between(want, b.direction), 0, 1e-6);
            });
        }
        EXPECT_GE(checked, 5);
    }
}

TEST_F(Volcano, InSlowMotionEachBeatStillFiresOncePerWholeClockValue) {
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        fresh(3);
        const CastLog slow = cast(*lord_, slot, 0.1);
        const CastLog fast = cast(*lord_, slot, 1);
        // Only the beat on the band's last whole value may come once more, as the slow clock
        // passes through it.
        EXPECT_GE(slow.shots.size(), fast.shots.size());
        EXPECT_LE(slow.shots.size(), fast.shots.size() + (slot == 2 ? 3 : 1));
        std::set<double> clocks;
        for (const Shot& s : slow.shots) clocks.insert(s.clock);
        EXPECT_EQ(clocks.size() * (slot == 2 ? 3 : 1), slow.shots.size());
        EXPECT_GT(slow.steps, 9 * fast.steps);
    }
}

// ---- slot 4: the dive -----------------------------------------------------------------------

TEST_F(Volcano, WithoutLavaTheDiveOpensTwoRowsOfVentsAndRisesBack) {
    for (double d : {1.0, 3.0, 5.0}) {
        SCOPED_TRACE(d);
        fresh(d);
        enemy& e = *lord_;
        ASSERT_EQ(find_lava(), nullptr);
        e.y = 935;
        std::vector<std::set<double>> rows;   // the vents' heights, once per row
        std::multiset<double> seen;
        std::set<double> ids;
        e.boss_pp = 4;
        e.boss_skill_time.set(4, 0);
        e.boss_skill_v.set(1, 0);
        const double mp = e.gunnum;
        int steps = 0;
        double deepest = 0;
        std::vector<int> row_steps;   // the step each row of vents appeared
        for (; steps < 5000 && e.boss_pp == 4; ++steps) {
            big_boss_skill(e);
            deepest = std::max(deepest, e.y);
            for (ef_circle* v : vents()) {
                if (!ids.insert(v->id()).second) continue;
                if (seen.count(v->y) == 0) row_steps.push_back(steps);
                seen.insert(v->y);
                EXPECT_GE(v->x, 40);
                EXPECT_LE(v->x, 680);
                EXPECT_EQ(v->image_alpha, 0);
            }
        }
        EXPECT_EQ(mp - e.gunnum, 5);
        EXPECT_EQ(seen.count(1245), static_cast<std::size_t>(d));
        EXPECT_EQ(seen.count(1270), static_cast<std::size_t>(d));
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * d));
        ASSERT_EQ(row_steps.size(), 2u);
        EXPECT_EQ(row_steps[1] - row_steps[0], 100 - 10 * d);
        EXPECT_GT(deepest, 1300);   // out of sight under the lava line
        // It comes back up to its fighting height and the skill is reset for the next dive.
        EXPECT_GT(e.y, 1020);
        EXPECT_LE(e.y, 1030);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_time.num(4), 10000);
        EXPECT_EQ(e.boss_skill_v.num(5), 0);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
        // 5 px a step down to 1060, rows every 100 - 10d, then the 200-step return.
        const double sink = std::ceil((1056 - 935) / 5.0);
        const double rows_end = 2 * (100 - 10 * d) + (d == 5 ? 1 : 0);
        EXPECT_NEAR(steps, 1 + sink + rows_end + 201, 3);
    }
}

TEST_F(Volcano, TheDiveSinksFiveAStepToTheLavaBeforeItsClockRuns) {
    enemy& e = lord(3);
    e.y = 940;
    e.boss_pp = 4;
    e.boss_skill_time.set(4, 0);
    e.boss_skill_v.set(1, 0);
    big_boss_skill(e);   // the first step only sets the dive up
    EXPECT_EQ(e.y, 940);
    EXPECT_EQ(e.boss_skill_v.num(5), 1);
    double last = e.y;
    while (e.boss_skill_v.num(5) == 1) {
        big_boss_skill(e);
        if (e.boss_skill_v.num(5) == 1) {
            EXPECT_DOUBLE_EQ(e.y - last, 5);
        }
        EXPECT_EQ(e.boss_skill_time.num(4), 0);
        last = e.y;
    }
    EXPECT_EQ(e.y, 1060);
    EXPECT_EQ(e.crazy_time, 100);
}

TEST_F(Volcano, TheLavaDrainsWhileItsBurningLineWaitsAtTheBottom) {
    struct Case {
        double lava_y;
        bool erupts;
    } cases[] = {{990, true}, {1100, true}, {1270, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lava_y);
        TearDown();
        SetUp();
        bgs* lava = nullptr;
        enemy& e = lord_over_lava(3, c.lava_y, lava);
        const double start = lava->y;
        e.y = 1050;
        e.boss_pp = 4;
        e.boss_skill_time.set(4, 0);
        e.boss_skill_v.set(1, 0);
        std::set<double> ids;
        std::vector<double> shown;
        double ys_before = lava->ys;
        bool lowered_once = false;
        for (int k = 0; k < 20000 && e.boss_pp == 4; ++k) {
            const double stage = e.boss_skill_v.num(5);
            // The eruptions must not end the run this test watches.
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            g().step();
            if (stage == 1 && e.boss_skill_v.num(5) == 2) {
                EXPECT_EQ(e.boss_skill_v.num(4), start);
                EXPECT_EQ(e.boss_skill_v.num(6), start);
                EXPECT_NEAR(lava->ys - ys_before, 500, 1e-9);
                lowered_once = true;
            }
            if (e.boss_skill_v.num(5) == 2) {
                shown.push_back(lava->y);
                EXPECT_NEAR(lava->y, e.boss_skill_v.num(6), 1e-9);
            }
            ys_before = lava->ys;
            for (ef_circle* v : vents()) ids.insert(v->id());
        }
        EXPECT_TRUE(lowered_once);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(!ids.empty(), c.erupts);
        if (c.erupts) {
            // The surface seen recedes toward the drained line and never rises on the way.
            for (std::size_t k = 1; k < shown.size(); ++k) EXPECT_GE(shown[k] + 1e-9, shown[k - 1]);
            EXPECT_GE(shown.back(), 1200);
        } else {
            // Already drained: one step of the dive, no rows, and the rise starts from deep down.
            EXPECT_LE(shown.size(), 1u);
        }
        // The anchor went down twice; the strip clamps itself at the bottom and climbs from there.
        EXPECT_GE(lava->y, 1200);
    }
}

TEST_F(Volcano, OnlyADiveIntoHighLavaEarnsTheHighLavaBadge) {
    struct Case {
        double lava_y;
        bool earned;
    } cases[] = {{960, true}, {999, true}, {1000, false}, {1200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lava_y);
        TearDown();
        SetUp();
        bgs* lava = nullptr;
        enemy& e = lord_over_lava(3, c.lava_y, lava);
        // The badge's high-lava level is the one being tried.
        const double badge = ac_e2id(64);
        set_ac(badge, 3);
        run()->system_hard = 3;
        ac_title_set(64);
        eng::with<o_ac>([](o_ac& r) { eng::instance_destroy(r); });
        e.boss_pp = 4;
        e.boss_skill_time.set(4, 0);
        e.boss_skill_v.set(1, 0);
        e.y = 1040;
        for (int k = 0; k < 10 && e.boss_skill_v.num(5) < 2; ++k) big_boss_skill(e);
        ASSERT_EQ(e.boss_skill_v.num(5), 2);
        bool queued = false;
        eng::with<o_ac>([&](o_ac& r) {
            queued = queued || (r.type == 0 && r.ac_delay_id == badge && r.ac_delay_lv == 4);
        });
        EXPECT_EQ(queued, c.earned);
    }
}

TEST_F(Volcano, DeepInItsLastThirdTheDivingLordCannotBeHurt) {
    struct Case {
        double hp_share;
        bool guarded;
    } cases[] = {{0.3, true}, {1.0 / 3, true}, {0.5, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp_share);
        fresh(2);
        enemy& e = *lord_;
        e.hp = e.hpmax * c.hp_share;
        e.boss_wudi = 0;
        const CastLog log = cast(e, 4);
        if (c.guarded) {
            EXPECT_GE(log.least_wudi, 10);
        } else {
            EXPECT_EQ(log.least_wudi, 0);
        }
    }
}

TEST_F(Volcano, ALostLifeArmsTheDiveOnlyWhenItIsNotRunning) {
    struct Case {
        double lives_after;   // spare lives once the loss is taken
        bool diving;
        double slot4, slot5;  // the timers right after the loss
    } cases[] = {
        {2, false, 1, 1e6},   // a bar lost: the dive comes next
        {0, false, 1, 100},   // the last bar: the dive first, the breath 100 ready steps later
        {2, true, -50, 1e6},  // a loss mid-dive leaves it running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lives_after << " " << c.diving);
        fresh(3);
        enemy& e = *lord_;
        if (c.diving) {
            e.boss_pp = 4;
            e.boss_skill_time.set(4, -50);
            e.boss_skill_v.set(5, 2);
        }
        e.gunnum = 10;
        e.big_boss_life = c.lives_after;
        boss_die_skill(e);
        global.GAME_SPEED = 1;   // past the bullet time the loss gives the hero
        EXPECT_EQ(e.boss_skill_time.num(4), c.slot4);
        EXPECT_EQ(e.boss_skill_time.num(5), c.slot5);
        EXPECT_EQ(e.gunnum, e.gunnum_max);
        if (c.diving) {
            const CastLog log = cast_on(e);
            EXPECT_EQ(e.boss_skill_time.num(4), 10000);
            EXPECT_GT(log.steps, 100);
        }
    }
}

// ---- slot 5: the breath ---------------------------------------------------------------------

TEST_F(Volcano, TheBreathLoosesItsFlamesAlongAnAimThatTrailsTheHero) {
    struct Case {
        double d;
        int flames;
        double steps;   // to the end of the skill at full speed
    } cases[] = {{1, 160, 1031}, {2, 200, 1200}, {5, 320, 1800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        fresh(c.d);
        enemy& e = *lord_;
        // The hero runs back and forth across the stage.
        player* h = hero();
        CastLog log;
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        const double mp = e.gunnum;
        double last_aim = -1;
        int turned_steps = 0;
        MadeBullets made;
        for (; log.steps < 5000 && e.boss_pp == 5; ++log.steps) {
            h->x = 360 + 300 * std::sin(log.steps / 40.0);
            const double t = e.boss_skill_time.num(5);
            big_boss_skill(e);
            const double aim = e.boss_skill_v.num(4);
            if (t < -201 && last_aim >= 0 && e.boss_pp == 5) {
                EXPECT_LE(std::fabs(turn_between(last_aim, aim)), 1 + 1e-9);
                turned_steps += std::fabs(turn_between(last_aim, aim)) > 0.5 ? 1 : 0;
            }
            last_aim = aim;
            for (const Shot& s : shots_made(made, e.boss_skill_time.num(5))) {
                EXPECT_EQ(s.kind, 81);
                EXPECT_EQ(s.sprite, sprite_of("bbs_4_fireball"));
                EXPECT_NEAR(turn_between(aim, s.direction), 0, 1e-9);
                EXPECT_LE(s.clock, -200);
                EXPECT_GT(s.clock, -800 - 200 * c.d);
                EXPECT_EQ(std::fmod(s.clock, 5), 0);
                log.shots.push_back(s);
            }
        }
        EXPECT_EQ(static_cast<int>(log.shots.size()), c.flames);
        // The clock less one unit for each of the ten wind-up beats.
        EXPECT_NEAR(log.steps, c.steps - 10, 2);
        EXPECT_GT(turned_steps, 100);   // the hero kept it turning
        EXPECT_EQ(mp - e.gunnum, 40);
        EXPECT_EQ(e.boss_skill_time.num(5), 9999);
    }
}

TEST_F(Volcano, InSlowMotionTheBreathStillTurnsADegreeAStepWhileFlamesComeSlower) {
    enemy& e = lord(3);
    e.boss_pp = 5;
    e.boss_skill_time.set(5, -300);
    e.boss_skill_v.set(1, 1);
    e.boss_skill_v.set(4, 0);   // aimed far off: the hero stands below it
    hero()->x = 360;
    int flames = 0;
    MadeBullets made;
    for (int k = 0; k < 50; ++k) {
        global.GAME_SPEED = 0.1;
        big_boss_skill(e);
        flames += static_cast<int>(made.take().size());
    }
    global.GAME_SPEED = 1;
    EXPECT_NEAR(std::fabs(turn_between(0, e.boss_skill_v.num(4))), 50, 1e-6);
    EXPECT_LE(flames, 2);
}

// ---- the frame around the slots -------------------------------------------------------------

TEST_F(Volcano, ItDriftsTowardTheHeroAndTheLavaEdgeExceptWhileDivingOrTired) {
    struct Case {
        double state;
        bool moves;
    } cases[] = {{-1, true}, {1, true}, {4, false}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh(2);
        enemy& e = *lord_;
        hero()->x = 600;
        e.x = 360;
        e.y = 1035;
        e.boss_pp = c.state;
        e.boss_skill_v.set(1, 1);
        if (c.state == 4) e.boss_skill_v.set(5, 2);
        if (c.state == 99) e.gunnum = 0;
        if (c.state >= 1 && c.state <= 5) e.boss_skill_time.set(static_cast<int>(c.state), -20);
        const double y0 = c.state == 4 ? e.y : 1035;
        big_boss_skill(e);
        if (c.moves) {
            EXPECT_NEAR(e.x, 360 + 240 * 0.001, 1e-9);
            EXPECT_NEAR(e.y, 1035 - 100 * 0.05, 1e-9);
        } else {
            EXPECT_EQ(e.x, 360);
            if (c.state == 99) {
                EXPECT_EQ(e.y, y0);
            }
        }
    }
}

TEST_F(Volcano, TheEyeOpensWhileCastingAndDroopsWhileTired) {
    struct Case {
        double state, target;
    } cases[] = {{1, 35}, {99, -20}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh(2);
        enemy& e = *lord_;
        e.boss_skill_v.set(0, 10);
        e.boss_pp = c.state;
        if (c.state == 1) e.boss_skill_time.set(1, -20), e.boss_skill_v.set(1, 1);
        if (c.state == 99) e.gunnum = 0, e.boss_skill_v.set(1, 1);
        big_boss_skill(e);
        EXPECT_NEAR(e.boss_skill_v.num(0), 10 + (c.target - 10) * 0.1, 1e-9);
    }
}

TEST_F(Volcano, OnceASkillIsOverItStandsInTheLavaAgainAndTiresWithoutMp) {
    struct Case {
        double mp, state;
    } cases[] = {{0, 99}, {40, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mp);
        fresh(3);
        enemy& e = *lord_;
        e.depth = 0;
        e.digy = 0;
        e.gunnum = c.mp;
        e.guntime = 0;
        e.boss_pp = 0;
        big_boss_skill(e);
        EXPECT_EQ(e.depth, 1350);
        EXPECT_EQ(e.digy, -30);
        EXPECT_EQ(e.guntime, 10);
        EXPECT_EQ(e.boss_pp, c.state);
    }
    // Tired, it refills over 900 - 60d steps with its ring low on the body.
    enemy& e = *lord_;
    e.boss_pp = 99;
    e.gunnum = 0;
    e.boss_skill_v.set(1, 0);
    big_boss_skill(e);
    EXPECT_NEAR(e.boss_skill_v.num(2), e.gunnum_max / (900 - 60 * 3), 1e-9);
}

TEST_F(Volcano, WithoutAHeroEverySkillStillRunsAndAimsUp) {
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        fresh(3);
        enemy& e = *lord_;
        g().world().destroy_all<player>();
        e.x = 300;
        const CastLog log = cast(e, slot);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.x, 300);   // nobody to drift toward
        // The triple volley turns its side shots off the upward aim; the breath keeps the aim
        // it took as it began, with nobody to follow.
        for (std::size_t k = 0; k < log.shots.size(); ++k) {
            const Shot& s = log.shots[k];
            if (slot == 2 && k % 3 != 0) continue;
            EXPECT_NEAR(turn_between(slot == 5 ? 1 : 90, s.direction), 0, 1e-9) << s.kind;
        }
        if (slot != 4) {
            EXPECT_FALSE(log.shots.empty());
        }
    }
}

// ---- the vents ----------------------------------------------------------------------------------

TEST_F(Volcano, AVentWarnsForAHundredStepsThenThrowsOneFireballStraightUp) {
    struct Case {
        double speed, steps;
    } cases[] = {{1, 101}, {0.5, 201}, {0.1, 1001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        fresh(2);
        ef_circle* v = c_magma_vent(300, 1200);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->image_alpha, 0);
        const double id = v->id();
        int steps = 0;
        while (eng::find<ef_circle>(id) && steps < 3000) {
            global.GAME_SPEED = c.speed;
            ASSERT_EQ(g().count<ob_bu2>(), 0);
            skill::magma_vent_step(*eng::find<ef_circle>(id));
            ++steps;
        }
        global.GAME_SPEED = 1;
        EXPECT_NEAR(steps, c.steps, 1);
        ASSERT_EQ(g().count<ob_bu2>(), 1);
        const ob_bu2* b = g().first<ob_bu2>();
        EXPECT_EQ(b->type, 83);
        EXPECT_EQ(b->direction, 90);
        EXPECT_EQ(b->rsp, 15);
        EXPECT_EQ(b->atk_add, 20);
        EXPECT_EQ(b->sp_cc_flag, 2);
        EXPECT_DOUBLE_EQ(b->image_xscale, 0.6);
        EXPECT_EQ(b->x, 300);
        EXPECT_EQ(b->y, 1200);
    }
}

TEST_F(Volcano, AVentsFireballClimbsFasterAndFasterOffTheTopOfTheStage) {
    enemy& e = lord(3);
    c_magma_vent(200, 1250);
    e.guntimesp = 0;   // no standard shots beside it
    g().step(101);
    ob_bu2* b = nullptr;
    eng::with<ob_bu2>([&](ob_bu2& o) {
        if (o.type == 83) b = &o;
    });
    ASSERT_NE(b, nullptr);
    const double id = b->id();
    double last_y = b->y, last_step = 0;
    for (int k = 0; k < 30 && eng::find<ob_bu2>(id); ++k) {
        g().step();
        if (!eng::find<ob_bu2>(id)) break;
        const double moved = last_y - b->y;
        EXPECT_GE(moved + 1e-6, last_step);
        EXPECT_NEAR(b->x, 200, 1e-6);
        last_step = moved;
        last_y = b->y;
    }
    EXPECT_GT(last_step, 15);
}

TEST_F(Volcano, TheLordsFallTakesItsWaitingVentsWithIt) {
    enemy& e = lord(2);
    for (double x : {100.0, 300.0, 500.0}) c_magma_vent(x, 1240);
    e.big_boss_life = 0;
    e.hp = 0;
    g().step(3);
    EXPECT_EQ(count_type(21), 0);
    g().step(120);
    int fireballs = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) { fireballs += b.type == 83 ? 1 : 0; });
    EXPECT_EQ(fireballs, 0);
}

}  // namespace
}  // namespace game::testing
