// The alien legion (lord 65) slot by slot on a lord in place in a real run: its volleys and
// their badge tags, the power charge, the form change that picks the pattern of every shot,
// the parade of forms, its endless flight between waypoints and its answer to a lost life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_65.h"
#include "bosses/lord_patterns.h"
#include "bosses/o_weak.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "objects/ef_ani.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// What one shot of a form puts into the world: its bullets' picture and speed, the kind of the
// first (the status form draws its kind anew for every shot) and how many bullets it makes.
struct Look {
    double sprite, rsp, kind;
    std::size_t bullets;
};

// A shot read back from the bullets a step left in the world: the form whose look it has (-1
// for none), the skill clock after that step and the direction of its first bullet.
struct Shot {
    double form, clock, direction;
};

// What cast gathers over one run of a slot. The tags and scales hold one entry per bullet and the
// shots one per shot, so their sizes agree only when each shot makes a single bullet. The least
// boss_wudi starts huge so that the first step's reading replaces it.
struct CastLog {
    std::vector<Shot> shots;
    std::vector<double> tags;    // ac_flag of every bullet made
    std::vector<double> scales;  // x scale of every bullet made
    int steps = 0;
    double mp_spent = 0;
    double least_wudi = 1e9;
};

// Signed turn from a to b in degrees, from -180 up to but not including 180. From 350 to 10 gives
// fmod(200, 360) - 180 = 20, and from 10 to 350 gives -20. The 540 keeps the dividend from going
// negative as long as b - a is at least -540, which holds for two directions within one full
// circle.
double turn_between(double a, double b) { return std::fmod(b - a + 540.0, 360.0) - 180; }

class Legion : public RunTest {
protected:
    // Stages a lord whose slots start only when a test says so: the five clocks are parked at 1e6
    // once it is in place, and bullets and weak points from its entrance are cleared so that later
    // counts begin at zero.
    enemy& lord(double d) {
        // This has to come before the lord is staged, since learning the looks ends by tearing the
        // run down and would leave an earlier pointer dangling.
        if (looks_.empty()) learn_looks();
        enemy* e = stage_lord(65, d);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 900));
        for (int s = 1; s <= 5; ++s) e->boss_skill_time.set(s, 1e6);
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        return *e;
    }
    // Each form's shot as the lord's own pattern makes it, on a lord of its own.
    void learn_looks() {
        enemy* e = stage_lord(65, 1);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 900));
        // The looks are appended in form order, so an index into the table is the form itself;
        // pattern 84 belongs to form 0 and pattern 89 to form 5.
        for (double form = 0; form <= 5; ++form) {
            g().world().destroy_all<ob_bu2>();
            const std::vector<ob_bu2*> made = fire_lord_volley(*e, 84 + form);
            EXPECT_FALSE(made.empty());
            if (made.empty()) return;
            looks_.push_back({made[0]->sprite_index, made[0]->rsp, made[0]->type, made.size()});
        }
        // The sample lord and its bullets go with their run, so the caller stages its own lord in
        // a new one.
        TearDown();
        SetUp();
    }
    static bool looks_like(const ob_bu2& b, std::size_t form) {
        // Exact comparison of the doubles is intended: both sides come from the same pattern code.
        // Form 1 is matched by picture and speed alone because the kind stored for it is only one
        // draw out of several.
        const Look& l = looks_[form];
        return b.sprite_index == l.sprite && b.rsp == l.rsp && (form == 1 || b.type == l.kind);
    }
    // The shots among the bullets in the world, in the order they were made.
    static std::vector<Shot> shots_in_world(double clock) {
        // Counts whatever is in the world, so the caller must clear the bullets after each reading
        // or the same shot is reported again on the next step.
        std::vector<const ob_bu2*> made;
        eng::with<ob_bu2>([&](ob_bu2& b) { made.push_back(&b); });
        std::vector<Shot> out;
        for (std::size_t i = 0; i < made.size();) {
            std::size_t form = 0;
            while (form < looks_.size() && !looks_like(*made[i], form)) ++form;
            const bool known = form < looks_.size();
            // The clock is negative during a cast and floor rounds away from zero there, so -119.4
            // is logged as -120.
            out.push_back({known ? static_cast<double>(form) : -1, std::floor(clock), made[i]->direction});
            // A recognised shot skips all its bullets at once: with a look of three bullets, six
            // in the world read as two shots, each with the direction of its first. An
            // unrecognised bullet moves on by one and stays visible as form -1.
            i += known ? looks_[form].bullets : 1;
        }
        return out;
    }
    // Gives each case of a loop an untouched run. References to the previous lord are dead
    // afterwards, so they must be taken again from lord_.
    void fresh(double d) {
        TearDown();
        SetUp();
        lord_ = &lord(d);
    }
    // Starts a slot by hand and calls the skill machine alone until the slot gives up control. The
    // world itself is never stepped, so bullets do not fly between being made and being read. The
    // step cap keeps a slot that never ends from hanging the test.
    CastLog cast(enemy& e, int slot, double speed = 1) {
        CastLog log;
        e.boss_pp = slot;
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        const double mp = e.gunnum;
        g().world().destroy_all<ob_bu2>();
        for (; log.steps < 20000 && e.boss_pp == slot; ++log.steps) {
            // Set before every step, so a speed written during one step cannot slow the count of
            // the next.
            global.GAME_SPEED = speed;
            big_boss_skill(e);
            log.least_wudi = std::min(log.least_wudi, e.boss_wudi);
            for (const Shot& s : shots_in_world(e.boss_skill_time.num(slot))) log.shots.push_back(s);
            eng::with<ob_bu2>([&](ob_bu2& b) {
                log.tags.push_back(b.ac_flag);
                log.scales.push_back(b.image_xscale);
            });
            // Clearing here, after both readings, makes each bullet count exactly once.
            g().world().destroy_all<ob_bu2>();
        }
        global.GAME_SPEED = 1;
        // Negative when the slot adds to the pool: a charge from 30 to 50 would read as -20.
        log.mp_spent = mp - e.gunnum;
        return log;
    }
    // Filled by fresh only; a test that calls lord directly keeps the reference it gets back.
    enemy* lord_ = nullptr;
    // Static, so the looks are learned once and shared by the tests that follow in the same
    // process.
    static inline std::vector<Look> looks_;
};

// ---- slots 1 and 2 ------------------------------------------------------------------------------

TEST_F(Legion, TheVolleysFireTheirCountsOnTheirBeatsTaggedForTheNoHitBadges) {
    // Beats are the multiples of the interval from -99 down to, but not including, the until
    // value. Slot 1 at d 1 has only -120, and at d 5 it has -120, -150, -180, -210 and -240; each
    // beat is a volley of three shots, hence 3 and 15. Slot 2 fires singly: -100, -110, -120 at d
    // 1, and every sixth value from -102 to -180 at d 5, which makes 14.
    struct Case {
        int slot;
        double d;
        int shots, every;
        double until, end, tag;
    } cases[] = {
        {1, 1, 3, 30, -140, -230, 3},  {1, 5, 15, 30, -260, -350, 3},
        {2, 1, 3, 10, -125, -220, 4},  {2, 5, 14, 6, -185, -300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " d " << c.d);
        fresh(c.d);
        enemy& e = *lord_;
        const CastLog log = cast(e, c.slot);
        ASSERT_EQ(static_cast<int>(log.shots.size()), c.shots);
        for (const Shot& s : log.shots) {
            EXPECT_EQ(s.form, 0);
            EXPECT_LE(s.clock, -99);
            EXPECT_GT(s.clock, c.until);
            EXPECT_EQ(std::fmod(s.clock, c.every), 0) << s.clock;
        }
        ASSERT_FALSE(log.tags.empty());
        for (double t : log.tags) EXPECT_EQ(t, c.tag);
        EXPECT_EQ(log.mp_spent, 10);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), 300);
        // At speed 1 the length follows from the clock value where the slot ends: -230 gives about
        // 225 steps, with three either way allowed.
        EXPECT_NEAR(log.steps, -c.end - 5, 3);
        // The weak points of the entrance were cleared when the lord was staged, so the one found
        // here comes from this cast.
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        EXPECT_EQ(w->mp_re, 10);
        EXPECT_EQ(w->ltime, 200);
        EXPECT_EQ(w->stime, 100);
        EXPECT_EQ(w->fix_y, -130);
        EXPECT_DOUBLE_EQ(w->size, 0.2);
        EXPECT_EQ(w->hp, std::floor(e.hpmax * 0.05));
    }
}

// At d 4 slot 1 has four beats, so twelve shots. They are read in threes, with the larger,
// straight shot first; this relies on form 0 making one bullet per shot, which the equal sizes of
// shots and scales confirm.
TEST_F(Legion, EachEnhancedVolleyIsOneLargerShotAndTwoTurnedWithinThirtyDegrees) {
    enemy& e = lord(4);
    const CastLog log = cast(e, 1);
    ASSERT_EQ(log.shots.size(), 12u);
    ASSERT_EQ(log.scales.size(), 12u);
    for (std::size_t k = 0; k < 12; k += 3) {
        EXPECT_NEAR(log.scales[k], 0.5 + 0.4, 1e-9);
        EXPECT_NEAR(log.scales[k + 1], 0.5, 1e-9);
        const double aim = log.shots[k].direction;
        // The second shot turns toward smaller angles and the third toward larger ones. Both ends
        // of the difference carry their own spread, so the bounds widen by twice angle_area and
        // not once.
        const double left = turn_between(aim, log.shots[k + 1].direction);
        const double right = turn_between(aim, log.shots[k + 2].direction);
        // Each of the three also carries the standard shot's small random spread.
        EXPECT_LE(left, 2 * e.angle_area + 1e-9);
        EXPECT_GE(left, -30 - 2 * e.angle_area);
        EXPECT_GE(right, -2 * e.angle_area - 1e-9);
        EXPECT_LE(right, 30 + 2 * e.angle_area);
    }
}

// Value 0 of boss_skill_v holds the current form. It is set after fresh, because each round has a
// new lord, and the shots are then recognised by the looks learned from patterns 84 to 89.
TEST_F(Legion, TheFormPicksThePatternOfEveryShot) {
    for (double form = 0; form <= 5; ++form) {
        SCOPED_TRACE(form);
        fresh(2);
        enemy& e = *lord_;
        e.boss_skill_v.set(0, form);
        const CastLog log = cast(e, 2);
        ASSERT_FALSE(log.shots.empty());
        for (const Shot& s : log.shots) EXPECT_EQ(s.form, form);
    }
}

// Drives the slot by hand because the cast log keeps no bullet kinds and the look of form 1
// ignores them. Counting bullets still gives 14, the shot count of slot 2 at d 5, since this form
// makes one bullet per shot.
TEST_F(Legion, TheStatusFormDrawsItsKindAnewForEveryShot) {
    enemy& e = lord(5);
    e.boss_skill_v.set(0, 1);
    e.boss_pp = 2;
    e.boss_skill_time.set(2, 0);
    e.boss_skill_v.set(1, 0);
    std::set<double> kinds;
    int shots = 0;
    for (int k = 0; k < 1000 && e.boss_pp == 2; ++k) {
        big_boss_skill(e);
        eng::with<ob_bu2>([&](ob_bu2& b) {
            kinds.insert(b.type);
            ++shots;
        });
        g().world().destroy_all<ob_bu2>();
    }
    EXPECT_EQ(shots, 14);
    // The draws are random, so the test asks for a change of kind at least once and not for all
    // five kinds to appear.
    EXPECT_GE(kinds.size(), 2u);
    for (double k : kinds) EXPECT_TRUE(k == 1 || k == 6 || k == 5 || k == 3 || k == 8) << k;
}

// The hero goes only after fresh, which builds a run with one in it. Each slot must still come to
// its end, and with nobody to aim at the shots stay within 30 degrees of 90, straight up.
TEST_F(Legion, WithoutAHeroItStillFliesChangesAndParades) {
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        fresh(2);
        enemy& e = *lord_;
        g().world().destroy_all<player>();
        const CastLog log = cast(e, slot);
        EXPECT_EQ(e.boss_pp, 0);
        for (const Shot& s : log.shots) EXPECT_NEAR(turn_between(90, s.direction), 0, 30.0 + 1e-9);
    }
    enemy& e = *lord_;
    e.boss_pp = -1;
    // Far beyond the end of any leg and its rest, so the next flight call must pick a new waypoint
    // and put the leg clock back to zero, hero or not.
    e.boss_skill_v.set(5, 1e6);
    legion_flight(e);
    EXPECT_EQ(e.boss_skill_v.num(5), 0);
}

// Unlike the slot tests this steps the whole world, because the ordinary shot is fired from there.
// The slots are parked and the pool is full, so neither a skill nor tiredness can get in before
// it.
TEST_F(Legion, TheStandardShotFollowsTheForm) {
    struct Case {
        double form;
        std::size_t bullets;
        double kind;   // -1: any
    } cases[] = {{0, 1, 10}, {2, 3, -1}, {5, 1, 89}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        fresh(3);
        enemy& e = *lord_;
        e.boss_skill_v.set(0, c.form);
        e.boss_pp = -1;
        e.gunnum = e.gunnum_max;
        std::vector<ob_bu2*> made;
        for (int k = 0; k < 600 && made.empty(); ++k) {
            // Bullets are cleared before the step, so those collected come from one step, and the
            // loop stops before the pointers could be destroyed.
            g().world().destroy_all<ob_bu2>();
            g().step();
            eng::with<ob_bu2>([&](ob_bu2& b) { made.push_back(&b); });
        }
        ASSERT_EQ(made.size(), c.bullets);
        if (c.kind >= 0) {
            EXPECT_EQ(made[0]->type, c.kind);
        }
        if (c.bullets == 3) {
            // The side bullets stand 25 degrees off the first; the sign is dropped, and two
            // spreads are allowed because each bullet may carry its own.
            EXPECT_NEAR(std::fabs(turn_between(made[0]->direction, made[1]->direction)), 25, 2 * e.angle_area + 1e-9);
            EXPECT_NEAR(std::fabs(turn_between(made[0]->direction, made[2]->direction)), 25, 2 * e.angle_area + 1e-9);
        }
    }
}

// ---- slot 3 -----------------------------------------------------------------------------------

TEST_F(Legion, ThePowerChargeTopsMpUpToAHundredAndSpeedsTheFlight) {
    // At d 1 the charge adds 20, from 30 to 50. The next two cases stop at 100 even where the
    // capacity is 140, and a pool already at 120 is left as it is, not cut down to 100.
    struct Case {
        double d, mp, capacity, after;
    } cases[] = {{1, 30, 100, 50}, {5, 30, 100, 100}, {3, 90, 140, 100}, {3, 120, 140, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d << " " << c.mp << " " << c.capacity);
        fresh(c.d);
        enemy& e = *lord_;
        e.gunnum = c.mp;
        e.gunnum_max = c.capacity;
        e.boss_skill_v.set(2, 0.2);
        const CastLog log = cast(e, 3);
        EXPECT_EQ(e.gunnum, c.after);
        // One charge adds 0.2 to the speed-up that the flight reads, on top of what earlier
        // charges left.
        EXPECT_NEAR(e.boss_skill_v.num(2), 0.4, 1e-9);
        EXPECT_EQ(e.boss_skill_time.num(3), 1000);
        EXPECT_TRUE(log.shots.empty());
        EXPECT_NEAR(log.steps, 99 - 4, 2);
        ASSERT_EQ(g().count<o_weak>(), 1);
        EXPECT_EQ(g().first<o_weak>()->mp_re, 30);
        EXPECT_EQ(g().first<o_weak>()->ltime, 300);
    }
}

// ---- slot 4 -----------------------------------------------------------------------------------

TEST_F(Legion, TheFormChangeTakesDifficultyLessSpareLivesAndItsColourAndWord) {
    // The form is d less the lives left: 3 - 2 = 1, 5 - 1 = 4, and 4 - 1 = 3 gives the same form
    // as 3 - 0. The word in each row belongs to that form.
    struct Case {
        double d, lives, form;
        const char* word;
    } cases[] = {{3, 2, 1, "异常"}, {3, 0, 3, "能量"}, {5, 1, 4, "极速"}, {5, 0, 5, "即死"}, {4, 1, 3, "能量"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d << " " << c.lives);
        fresh(c.d);
        enemy& e = *lord_;
        e.big_boss_life = c.lives;
        // Cleared first, so the protection measured below can only come from the change. The log
        // keeps the lowest reading after any step, so one unprotected step would show.
        e.boss_wudi = 0;
        const double mp = e.gunnum;
        const CastLog log = cast(e, 4);
        EXPECT_EQ(e.boss_skill_v.num(0), c.form);
        EXPECT_GE(log.least_wudi, 10);   // untouchable throughout
        EXPECT_EQ(e.gunnum, mp);
        EXPECT_EQ(e.boss_skill_time.num(4), 10000);
        // Forms 0 to 4 take the palette entry one above their number; form 5 has a dark grey of
        // its own. The lord, the helper and the run's health bar colour must all agree on it.
        const double colour = c.form == 5 ? eng::make_colour_rgb(64, 64, 64) : s_get_color(c.form + 1);
        EXPECT_EQ(e.cc, colour);
        EXPECT_EQ(legion_form_colour(c.form), colour);
        EXPECT_EQ(run()->hpcc, colour);
        EXPECT_EQ(run()->bosstxt, s_get_str(5, 65) + "|" + c.word);
        // The change picture follows the lord.
        bool picture = false;
        eng::with<ef_ani>([&](ef_ani& a) {
            picture = picture || (a.myid == e.id() && a.sprite_index == sprite_of("bbs_5_change"));
        });
        EXPECT_TRUE(picture);
        EXPECT_TRUE(log.shots.empty());   // the change itself fires nothing
    }
}

// Two lives are lost while slot 2 casts. The form is worked out when the change runs, not when it
// is queued, so the result is 4 - 2 = 2 and the form for three lives left, 4 - 3 = 1, is passed
// over.
TEST_F(Legion, LostLivesQueueOneFormChangeThatWaitsForTheRunningSkillAndTakesTheLatestForm) {
    enemy& e = lord(4);
    e.boss_pp = 2;
    e.boss_skill_time.set(2, 0);
    e.boss_skill_v.set(1, 0);
    big_boss_skill(e);
    for (double lives : {3.0, 2.0}) {
        e.big_boss_life = lives;
        boss_die_skill(e);
        // Put back after each loss so that the steps below run at full speed whatever the loss did
        // to it.
        global.GAME_SPEED = 1;
    }
    EXPECT_EQ(e.boss_skill_time.num(4), 1);
    int steps = 0;
    while (e.boss_pp == 2 && steps++ < 1000) big_boss_skill(e);
    EXPECT_EQ(e.boss_skill_time.num(4), 1);   // never counted down while slot 2 cast
    // Once slot 2 has ended the queued clock of 1 may run down, so the change has to start within
    // a few steps.
    for (int k = 0; k < 10 && e.boss_pp != 4; ++k) big_boss_skill(e);
    ASSERT_EQ(e.boss_pp, 4);
    while (e.boss_pp == 4 && steps++ < 2000) big_boss_skill(e);
    EXPECT_EQ(e.boss_skill_v.num(0), 2);   // straight to the form of two lives lost
}

// A waiting slot 4 is pulled forward to 1, while a negative clock means the change is already
// running and is left alone. Slot 5 keeps its parked 1e6 unless no life is left, when it is set to
// 100. The pool starts empty so that the refill is seen.
TEST_F(Legion, ALostLifeArmsTheChangeAndOnTheLastBarTheParade) {
    struct Case {
        double lives_after, slot4_before, slot4, slot5;
    } cases[] = {{2, 500, 1, 1e6}, {0, 500, 1, 100}, {1, -40, -40, 1e6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lives_after << " " << c.slot4_before);
        fresh(3);
        enemy& e = *lord_;
        e.boss_skill_time.set(4, c.slot4_before);
        e.big_boss_life = c.lives_after;
        e.gunnum = 0;
        boss_die_skill(e);
        global.GAME_SPEED = 1;
        EXPECT_EQ(e.boss_skill_time.num(4), c.slot4);
        EXPECT_EQ(e.boss_skill_time.num(5), c.slot5);
        EXPECT_EQ(e.gunnum, e.gunnum_max);
    }
}

// ---- slot 5 -----------------------------------------------------------------------------------

TEST_F(Legion, TheParadeFliesDifficultyLegsOfElevenShotsThroughTheForms) {
    // There are as many legs as d, each flown in its own form, starting from form 0. The waypoints
    // are listed by leg number, so d 1 uses only the first and d 5 all five.
    struct Case {
        double d;
    } cases[] = {{1}, {3}, {5}};
    const double waypoints[][2] = {{800, 300}, {-100, 800}, {360, -400}, {800, 800}, {-100, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        fresh(c.d);
        enemy& e = *lord_;
        const double mp = e.gunnum;
        std::vector<double> legs_seen;
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        std::vector<Shot> shots;
        std::vector<double> forms;
        int steps = 0;
        for (; steps < 5000 && e.boss_pp == 5; ++steps) {
            big_boss_skill(e);
            // Value 2 of safes is the leg number, -1 during the wind-up. Only changes are logged,
            // and the step on which the parade ends is left out because the lord already has
            // another destination by then.
            if (e.boss_pp == 5 && (legs_seen.empty() || legs_seen.back() != e.safes.num(2))) {
                legs_seen.push_back(e.safes.num(2));
                if (e.safes.num(2) >= 0) {
                    const auto k = static_cast<std::size_t>(e.safes.num(2));
                    EXPECT_EQ(e.k_draw_x2, waypoints[k][0]);
                    EXPECT_EQ(e.k_draw_y2, waypoints[k][1]);
                }
            }
            for (const Shot& s : shots_in_world(e.boss_skill_time.num(5))) {
                shots.push_back(s);
                // Read in the same step as the shot, so a form that changed a step early or late
                // would show as a mismatch.
                forms.push_back(e.boss_skill_v.num(0));
            }
            g().world().destroy_all<ob_bu2>();
        }
        EXPECT_EQ(mp - e.gunnum, 40);
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(11 * c.d));
        for (std::size_t k = 0; k < shots.size(); ++k) {
            // Shots 0 to 10 belong to leg 0, 11 to 21 to leg 1, and so on.
            const double leg = std::floor(static_cast<double>(k) / 11);
            EXPECT_EQ(shots[k].form, leg) << k;
            EXPECT_EQ(forms[k], leg);
        }
        // The wind-up at (150, 300), then the legs; it ends in the form of the last bar, bound
        // for (360, 500) with the ordinary flight.
        EXPECT_EQ(legs_seen.front(), -1);
        EXPECT_EQ(e.boss_skill_time.num(5), 9999);
        EXPECT_EQ(e.boss_skill_v.num(0), c.d);
        EXPECT_EQ(e.k_draw_x2, 360);
        EXPECT_EQ(e.k_draw_y2, 500);
        // The wind-up and close take about 190 steps and each leg 111, so 301 steps at d 1 and 745
        // at d 5.
        EXPECT_NEAR(steps, 190 + 111 * c.d, 4);
    }
}

// ---- the flight -------------------------------------------------------------------------------

TEST_F(Legion, ALegTakesAHundredOverItsPaceAndTheRestShrinksWithEachCharge) {
    // The pace is 0.1 plus the speed-up, and a leg covers 100 units: 100 / 0.1 = 1000 steps, 100 /
    // 0.3 = 333, 100 / 1.1 = 91. The rest is the flight time multiplied by one less the speed-up:
    // 333 * 0.8 = 267, and nothing at all at 1.0.
    struct Case {
        double speed_up;
        int flight, rest;
    } cases[] = {{0, 1000, 1000}, {0.2, 333, 267}, {1.0, 91, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed_up);
        fresh(2);
        enemy& e = *lord_;
        e.boss_skill_v.set(2, c.speed_up);
        e.boss_skill_v.set(5, 1e6);   // a new leg at the next ready step
        e.boss_pp = -1;
        big_boss_skill(e);
        ASSERT_EQ(e.boss_skill_v.num(5), 0);
        const double wx = e.k_draw_x2, wy = e.k_draw_y2;
        EXPECT_GE(wx, 150);
        EXPECT_LE(wx, 570);
        EXPECT_GE(wy, 300);
        EXPECT_LE(wy, 920);
        int flying = 0, resting = 0;
        for (int k = 0; k < 5000; ++k) {
            big_boss_skill(e);
            // Held ready with its slots parked on every step, since a skill that started would
            // disturb the count.
            e.boss_pp = -1;
            for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 1e6);
            // The clock at zero also ends the loop, in case the next waypoint happens to equal
            // this one.
            if (e.k_draw_x2 != wx || e.k_draw_y2 != wy || e.boss_skill_v.num(5) == 0) break;
            if (e.boss_skill_v.num(5) < 100) ++flying;
            else ++resting;
        }
        EXPECT_NEAR(flying, c.flight, 2);
        EXPECT_NEAR(resting, c.rest, 2);
    }
}

// State 99 is the tired lord and state 1 a cast under way. A leg clock of 250 lies past the flight
// and the longest rest, 100 + 100 units, so a ready lord would be due a new waypoint; in these
// states the target must stay and the lord must sit exactly on it.
TEST_F(Legion, ABusyOrTiredLordFinishesItsLegAndWaitsOnItsWaypoint) {
    for (double state : {99.0, 1.0}) {
        SCOPED_TRACE(state);
        fresh(2);
        enemy& e = *lord_;
        e.safes.set(0, 200);
        e.safes.set(1, 400);
        e.k_draw_x2 = 500;
        e.k_draw_y2 = 800;
        e.boss_skill_v.set(5, 250);
        e.boss_pp = state;
        e.boss_skill_v.set(1, 1);
        if (state == 99) e.gunnum = 0;
        if (state == 1) e.boss_skill_time.set(1, -20);
        for (int k = 0; k < 20; ++k) {
            legion_flight(e);
        }
        EXPECT_EQ(e.k_draw_x2, 500);
        EXPECT_EQ(e.x, 500);
        EXPECT_EQ(e.y, 800);
    }
}

// The refill is set up on the first tired step as the capacity divided by 900 - 60 * 3 = 720, so
// an empty pool needs about 720 steps. The speed-up is checked both then and at the end.
TEST_F(Legion, TiredItRefillsWithoutLosingItsSpeedUpAndRingsWhenFull) {
    enemy& e = lord(3);
    e.boss_skill_v.set(2, 0.4);
    e.gunnum = 0;
    e.boss_pp = 99;
    e.boss_skill_v.set(1, 0);
    big_boss_skill(e);
    EXPECT_NEAR(e.boss_skill_v.num(3), e.gunnum_max / (900 - 60 * 3), 1e-9);
    EXPECT_DOUBLE_EQ(e.boss_skill_v.num(2), 0.4);
    int steps = 0, rings_before = 0;
    while (e.boss_pp == 99 && steps++ < 2000) {
        // Sampled before each step, so after the loop it holds the count before the last one; a
        // single extra ring proves that it came with the return to ready.
        rings_before = g().count<ef_blured>();
        big_boss_skill(e);
    }
    EXPECT_NEAR(steps, 720, 2);
    EXPECT_EQ(g().count<ef_blured>(), rings_before + 1);   // the end of the weak spell shows
    EXPECT_EQ(e.boss_pp, -1);
    EXPECT_DOUBLE_EQ(e.boss_skill_v.num(2), 0.4);
}

}  // namespace
}  // namespace game::testing
