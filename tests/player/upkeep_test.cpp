// The hero's per-step upkeep in a real run: level sparkles, status marks and their timers,
// the treasures and awakenings that act every step in the duel, the afterimage queue.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "art/art.h"
#include "core/markup.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/clock.h"
#include "equipment/items.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "player/stages.h"
#include "skills/o_ef_snow.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Runs the hero's upkeep stages one call at a time against a silenced opponent and reads back
// clocks, particles, bullets and orbs. The fixture plays a real run up to the duel, and most tests
// then set the hero's fields and call a stage function directly, so a clock moves by exactly the
// number of calls made. Full game steps are used where creation over time or the gating by hero
// state is the point. The hero, the particle system and the globals are shared by all rows of a
// table, so each loop puts them back before applying its row.
class Upkeep : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        start_run(0);
        // State 1 is the duel. A fatal failure in SetUp makes gtest skip the test body, so no test
        // runs against a hero who has not arrived.
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        foe_ = &next_foe(10);
        until_fighting(*foe_);
        foe_->guntime = foe_->guntimesp = 0;   // a silent opponent: only the upkeep runs
        // Either field at a nonzero value makes the star volleys wait, so both start at zero.
        foe_->wudi = foe_->boss_wudi = 0;
        // The walk here may have left particles and bullets behind, and the tests count both from
        // zero.
        eng::part_particles_clear(parts()._p_OBJ);
        eng::world().destroy_all<o_bu>();
    }
    void TearDown() override {
        // The frame rate is set through a free function, not on the fixture, so a test that
        // lowered it must not leave it lowered for the next one.
        eng::set_fake_fps(60);
        EnemyTest::TearDown();
    }
    player& p() { return *hero(); }
    // Particles of `kind` in the world system, of one tint when given.
    static int particles(int kind, std::optional<int> colour = {}) {
        // An absent colour matches every tint, while a colour of 0 is still a real filter. The
        // conditional binds looser than &&, so the whole test picks 1 or 0.
        int n = 0;
        for (const eng::PartView& v : eng::part_particles_view(parts()._p_OBJ))
            n += v.type == kind && (!colour || v.colour == *colour) ? 1 : 0;
        return n;
    }
    // The marks stage n times with the hero held in state `pp`; particles do not age meanwhile.
    void marks(int n, double pp = 1) {
        // The state is written again before each call, so a change made by the stage itself cannot
        // carry into the next one. With no game step in between, the particle total equals
        // everything emitted.
        for (int k = 0; k < n; ++k) {
            p().pp = pp;
            stage_upkeep_marks(p());
        }
    }

    enemy* foe_ = nullptr;
};

// The counts fit one sparkle per five whole gun levels and one per ten whole head or body levels:
// gun 12 gives 2, gun 4 gives 0, body 29 gives 2. Each part has its own moment on the clock, near
// 18, 10 and 2, and at 14.5 nothing shows even with all three levels at 50.
TEST_F(Upkeep, LevelSparklesShowOnceEachByTheLevelsOfGunHeadAndBody) {
    struct Case {
        const char* what;
        double gun_lv, head_lv, body_lv, clock;
        int count;
        int colour;
    };
    const Case cases[] = {
        {"gun level 50: ten white ones", 50, 0, 0, 18.5, 10, kWhite},
        {"gun level 12: two gold ones", 12, 0, 0, 18.5, 2, s_get_color(4)},
        {"gun level 4: none", 4, 0, 0, 18.5, 0, kWhite},
        {"head level 35: three", 0, 35, 0, 10.5, 3, s_get_color(3)},
        {"head level 120: twelve white ones", 0, 120, 0, 10.2, 12, kWhite},
        {"body level 29: two", 0, 0, 29, 2.9, 2, s_get_color(2)},
        {"between the marks: none", 50, 50, 50, 14.5, 0, kWhite},
    };
    const int kind = parts()._p_lstar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::part_particles_clear(parts()._p_OBJ);
        // The gun's level is kept under the id of the gun in hand, so the row has to write to that
        // slot.
        p().db_gun.set(static_cast<std::size_t>(global.g_gunid), c.gun_lv);
        // Head and body levels share one table, db_out. Two different ids keep them apart; with
        // equal ids the body level would overwrite the head level.
        p().head_id = 5;
        p().body_id = 6;
        p().db_out.set(5, c.head_lv);
        p().db_out.set(6, c.body_lv);
        p().nice_show_time = c.clock;
        marks(1);
        EXPECT_EQ(particles(kind), c.count);
        // Equal totals with and without the tint filter prove that no sparkle came out in another
        // colour.
        EXPECT_EQ(particles(kind, c.colour), c.count);
        marks(1);   // the mark lowered the clock past its step: it fired once
        EXPECT_EQ(particles(kind), c.count);
    }
}

// A clock already below zero gets a new value in the same call. The test accepts a range, 75 to
// 115, and not one exact value.
TEST_F(Upkeep, TheSparkleClockRestartsWhenItRunsOut) {
    p().nice_show_time = -0.5;
    marks(1);
    EXPECT_GE(p().nice_show_time, 75);
    EXPECT_LE(p().nice_show_time, 115);
}

// Two hundred calls should show ten marks in each hero state, so the display does not depend on
// the duel, but the countdown does. In the duel each call takes one and each mark one more: 400 -
// 200 - 10 = 190. In the other two states the clock may only hover near its start, between 380 and
// 401.
TEST_F(Upkeep, TheSealRunsDownOnlyInTheDuelShowingItsMarkEveryTwentySteps) {
    struct Case {
        const char* what;
        double pp;
        bool runs_down;
    };
    for (const Case c : {Case{"entrance walk", 0, false}, Case{"duel", 1, true}, Case{"stair walk", 2, false}}) {
        SCOPED_TRACE(c.what);
        eng::part_particles_clear(parts()._p_OBJ);
        p().limit_time = 400;
        marks(200, c.pp);
        // One mark is three particles. The remainder check that follows matters because integer
        // division would hide a mark that was only partly emitted.
        const int seal_marks = particles(parts()._p_limit_t) / 3;
        EXPECT_EQ(particles(parts()._p_limit_t) % 3, 0);
        EXPECT_EQ(seal_marks, 10);
        if (c.runs_down) {
            EXPECT_DOUBLE_EQ(p().limit_time, 400 - 200 - seal_marks);
        } else {
            EXPECT_GE(p().limit_time, 380);
            EXPECT_LE(p().limit_time, 401);
        }
    }
    // Forty duel calls outlast a seal of 30. The end value may lie below zero, so only the upper
    // bound is checked.
    p().limit_time = 30;
    marks(40);
    EXPECT_LE(p().limit_time, 0);
}

// Each row sets one status, runs the marks stage for a number of calls in a given hero state, then
// checks particles or timers. The rates follow from the totals: a death count of 4 over 64 calls
// bursts twice, giving 8 particles.
TEST_F(Upkeep, StatusMarksAndTimersByTheirStates) {
    const ParticleHandles& h = parts();
    const int red = eng::make_colour_rgb(255, 95, 90), blue = eng::make_colour_rgb(51, 167, 247);
    struct Case {
        const char* what;
        std::function<void(player&)> set;
        int steps;
        double pp;
        std::function<void(player&)> check;
    };
    const Case cases[] = {
        {"death marks burst by their count every 32 steps", [](player& q) { q.death_time = 4; }, 64, 1,
         [&](player&) { EXPECT_EQ(particles(h._p_death_t), 8); }},
        {"gun 48 full of bullets glows every step",
         [](player& q) {
             // The glow depends on both the gun in hand and its stored bullets, so the row sets
             // the two together. Four bullets glow on each of the ten calls.
             global.g_gunid = 48;
             q.absorb = 4;
         },
         10, 1, [&](player&) { EXPECT_EQ(particles(h._p_life_t), 10); }},
        {"gun 48 with three bullets does not",
         [](player& q) {
             global.g_gunid = 48;
             // Three is one short of the row above and pins the threshold at four.
             q.absorb = 3;
         },
         10, 1, [&](player&) { EXPECT_EQ(particles(h._p_life_t), 0); }},
        {"hero 9 red state", [](player& q) { q.item_sp.set(26, 1); }, 24, 1,
         [&](player&) {
             // Two marks in 24 calls means one every twelve. Counting the other tint as well shows
             // that the value in slot 26 picks one colour and does not emit both.
             EXPECT_EQ(particles(h._p_skill_6, red), 2);
             EXPECT_EQ(particles(h._p_skill_6, blue), 0);
         }},
        {"hero 9 blue state", [](player& q) { q.item_sp.set(26, 2); }, 24, 1,
         [&](player&) {
             EXPECT_EQ(particles(h._p_skill_6, blue), 2);
             EXPECT_EQ(particles(h._p_skill_6, red), 0);
         }},
        {"fire skill runs down in the duel", [](player& q) { q.item_sp.set(13, 50); }, 20, 1,
         [&](player& q) {
             // Twenty calls take 50 down to 30, with one particle every fourth call.
             EXPECT_DOUBLE_EQ(q.item_sp.num(13), 30);
             EXPECT_EQ(particles(h._p_skill_1_fire), 5);
         }},
        {"water skill holds while walking", [](player& q) { q.item_sp.set(14, 50); }, 20, 2,
         [&](player& q) {
             // The same five particles appear as in the duel, but the timer has not moved: walking
             // pauses the countdown and not the display.
             EXPECT_DOUBLE_EQ(q.item_sp.num(14), 50);
             EXPECT_EQ(particles(h._p_skill_1_water), 5);
         }},
        {"wind skill runs down in the duel", [](player& q) { q.item_sp.set(15, 3); }, 20, 1,
         [&](player& q) {
             // Three steps of skill run out early in the twenty calls. The timer may end slightly
             // below zero, and no mark is left showing after it.
             EXPECT_LE(q.item_sp.num(15), 0);
             EXPECT_EQ(particles(h._p_skill_1_wind), 0);
         }},
        {"evolved gun 13 gathers a tenth a step", [](player& q) { q.evo_13_on = 1; }, 10, 1,
         [](player& q) { EXPECT_NEAR(q.evo_13_count, 1, 1e-9); }},
        {"evolved gun 13 stops at thirty", [](player& q) { q.evo_13_on = 1; }, 400, 1,
         [](player& q) { EXPECT_DOUBLE_EQ(q.evo_13_count, 30); }},
        {"evolved gun 13 put away keeps its count", [](player& q) { q.evo_13_count = 7; }, 10, 1,
         [](player& q) { EXPECT_DOUBLE_EQ(q.evo_13_count, 7); }},
    };
    // Everything a row can set is put back first, then the row's own setter runs. The other order
    // would wipe the state under test, and without the reset the fire timer left at 30 would add
    // its particles to later rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::part_particles_clear(h._p_OBJ);
        // The gun rows leave 48 in hand, so another gun is put back for the rows after them.
        global.g_gunid = 1;
        p().item_sp.set(13, 0);
        p().item_sp.set(14, 0);
        p().item_sp.set(15, 0);
        p().item_sp.set(26, 0);
        p().death_time = p().death_ani_time = p().absorb = 0;
        p().evo_13_on = p().evo_13_count = 0;
        p().nice_show_time = 60;   // whole steps, far from the sparkle marks
        c.set(p());
        marks(c.steps, c.pp);
        c.check(p());
    }
}

// Slot 3 gains 0.001 a call and is capped at 1: 0.5 becomes 0.501, and 0.9995 becomes 1 instead of
// 1.0005. The second half holds two copies of treasure 34 and expects one snowflake for each.
TEST_F(Upkeep, TreasureThirtyChargesAndThirtyFourKeepsASnowflakePerCopyCirclingTheHero) {
    s_get_item(30);
    p().item_sp.set(3, 0.5);
    stage_upkeep_treasures(p());
    EXPECT_NEAR(p().item_sp.num(3), 0.501, 1e-12);
    p().item_sp.set(3, 0.9995);
    stage_upkeep_treasures(p());
    EXPECT_DOUBLE_EQ(p().item_sp.num(3), 1);

    s_get_item(34);
    s_get_item(34);
    // The snowflakes are made by the hero's own steps, so this part runs the whole game. After 150
    // steps there must still be two, not one more per step.
    g().step(150);
    ASSERT_EQ(eng::count<o_ef_snow>(), 2);
    eng::with<o_ef_snow>([&](o_ef_snow& f) {
        EXPECT_EQ(f.type, 9);
        EXPECT_EQ(f.depth, -4);
        EXPECT_DOUBLE_EQ(f.image_xscale, 1);
        EXPECT_DOUBLE_EQ(f.image_alpha, 1);   // never fades
        // The distance from the hero's centre, shifted down by digy, is 160 wherever on the circle
        // the flake stands, so the check needs no angle.
        EXPECT_NEAR(std::hypot(f.x - p().x, f.y - (p().y + p().digy)), 160, 1e-6);
    });
    // Losing one copy removes both flakes at once. The next step then makes one again for the copy
    // that remains.
    s_lose_item(34);
    EXPECT_EQ(eng::count<o_ef_snow>(), 0);
    g().step(1);
    EXPECT_EQ(eng::count<o_ef_snow>(), 1);   // one copy is still held
}

// A due volley fires a number of stars that depends on the store and the frame rate: 2000 stored
// gives 50 at 40 fps and 100 at 60. Below 20 fps the clock restarts without a shot. While the
// opponent is not ready the clock stays at -1, so the volley remains due and nothing is taken from
// the store.
TEST_F(Upkeep, StarVolleysScaleWithTheFrameRateAndWaitForAReadyOpponent) {
    struct Case {
        const char* what;
        double fps, count;
        std::function<void()> state;
        int bullets;
        double time_lo, time_hi;   // the clock after the step
    };
    // It does nothing because the loop has already made the opponent ready before the row's state
    // is applied.
    const auto ready = [] {};
    const Case cases[] = {
        {"a hundred stored, 60 fps: six", 60, 100, ready, 6, 10, 40},
        {"two thousand, 40 fps: fifty", 40, 2000, ready, 50, 10, 40},
        {"two thousand, 60 fps: a hundred", 60, 2000, ready, 100, 10, 40},
        {"below 20 fps: none", 15, 100, ready, 0, 10, 40},
        {"invincible opponent waits", 60, 100, [this] { foe_->wudi = 2; }, 0, -1, -1},
        {"blocking opponent waits", 60, 100, [this] { foe_->boss_wudi = 2; }, 0, -1, -1},
        {"arriving opponent waits", 60, 100, [this] { foe_->pp = 0; }, 0, -1, -1},
        {"held by the HUD toggle", 60, 100, [this] { run()->jj_stop = 1; }, 0, -1, -1},
        {"no opponent: a short pause", 60, 100, [] { eng::world().destroy_all<enemy>(); }, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::world().destroy_all<o_bu>();
        // The row without an opponent destroys the one foe_ points to. A new one must be in place
        // before the next lines write through that pointer.
        if (!eng::exists<enemy>()) foe_ = &next_foe(10);
        foe_->pp = 1;
        foe_->wudi = foe_->boss_wudi = 0;
        run()->jj_stop = 0;
        c.state();
        eng::set_fake_fps(c.fps);
        p().ako_7_count = c.count;
        // A clock below zero means the volley is due on this very call.
        p().ako_7_time = -1;
        stage_upkeep_awakenings(p());
        EXPECT_EQ(eng::count<o_bu>(), c.bullets);
        // The store pays for exactly what was fired: 100 stored and 6 bullets leave 94.
        EXPECT_DOUBLE_EQ(p().ako_7_count, c.count - c.bullets);
        EXPECT_GE(p().ako_7_time, c.time_lo);
        EXPECT_LE(p().ako_7_time, c.time_hi);
        const double star = sprite_of("spr_qq_star");
        // In rows that fire nothing this body does not run, so the bullet count above is their
        // real check.
        eng::with<o_bu>([&](o_bu& b) {
            EXPECT_EQ(b.sprite_index, star);
            EXPECT_EQ(b.auto_, 4);
            EXPECT_EQ(b.fix_a, 5);
            EXPECT_EQ(b.autoatk, 0);
            EXPECT_EQ(b.cri, 0);
            EXPECT_EQ(b.myid, p().id());
            EXPECT_GE(b.rsp, 3);
            EXPECT_LE(b.rsp, 12);
        });
    }
}

// At 25 fps with 210 bullets in the world the clock jumps to 190 to 220, far beyond the usual 10
// to 40. The rate is above the 20 fps limit of the other test, so that rule is not what is seen
// here.
TEST_F(Upkeep, AStarVolleyBacksOffWhileTheBulletGuardReportsTooManyBullets) {
    eng::set_fake_fps(25);
    for (int k = 0; k < 210; ++k) eng::instance_create<o_bu>(360, -500);
    p().ako_7_count = 100;
    p().ako_7_time = -1;
    stage_upkeep_awakenings(p());
    EXPECT_GE(p().ako_7_time, 190);
    EXPECT_LE(p().ako_7_time, 220);
}

// A store of 3 is below the smallest full volley of 6 and is spent completely. At lower frame
// rates the volley may be empty, and the pause grows from 60 to 120 at 15 fps and 240 at 5 fps.
TEST_F(Upkeep, BlurVolleysTakeUpToTheirStoreAndPauseLongerAtLowFrameRates) {
    struct Case {
        double fps, count;
        int lo, hi;
        double pause;
    };
    for (const Case c : {Case{60, 1000, 6, 30, 60}, Case{60, 3, 3, 3, 60}, Case{25, 1000, 0, 30, 60},
                         Case{15, 1000, 0, 30, 120}, Case{5, 1000, 0, 30, 240}}) {
        SCOPED_TRACE(c.fps);
        eng::world().destroy_all<o_bu>();
        eng::set_fake_fps(c.fps);
        p().ako_8_count = c.count;
        p().ako_8_time = -1;
        stage_upkeep_awakenings(p());
        const int n = static_cast<int>(eng::count<o_bu>());
        EXPECT_GE(n, c.lo);
        EXPECT_LE(n, c.hi);
        // The volley size varies, so the remaining store is compared with the bullets actually
        // found.
        EXPECT_DOUBLE_EQ(p().ako_8_count, c.count - n);
        EXPECT_DOUBLE_EQ(p().ako_8_time, c.pause);
        eng::with<o_bu>([&](o_bu& b) {
            EXPECT_EQ(b.auto_, 2);
            EXPECT_EQ(b.image_blend, eng::make_colour_rgb(0, 0, 128));
        });
    }
}

// The clocks follow game speed in different ways. At speed 0.3 the volley clock drops by a flat
// half, 10 to 9.5, while awakening 6 gains the speed itself, 2 to 2.3.
TEST_F(Upkeep, AwakeningClocksByTheirRules) {
    struct Case {
        const char* what;
        double speed;
        std::function<void(player&)> set;
        std::function<void(player&)> check;
    };
    const Case cases[] = {
        {"volley clock, full speed", 1, [](player& q) { q.ako_7_count = 5, q.ako_7_time = 10; },
         [](player& q) { EXPECT_DOUBLE_EQ(q.ako_7_time, 9); }},
        {"volley clock, slow motion", 0.3, [](player& q) { q.ako_7_count = 5, q.ako_7_time = 10; },
         [](player& q) { EXPECT_DOUBLE_EQ(q.ako_7_time, 9.5); }},
        {"volley clock idles with nothing stored", 1, [](player& q) { q.ako_7_time = 10; },
         [](player& q) { EXPECT_DOUBLE_EQ(q.ako_7_time, 10); }},
        {"reload boost shows while it lasts", 1, [](player& q) { q.ako_3_time = 10; },
         [](player& q) {
             EXPECT_DOUBLE_EQ(q.ako_3_time, 9);
             EXPECT_EQ(particles(parts().part_ak_3), 1);
         }},
        {"awakening 6 gathers by game speed", 0.3, [](player& q) { q.ako_6_on = 1, q.ako_6_time = 2; },
         [](player& q) { EXPECT_DOUBLE_EQ(q.ako_6_time, 2.3); }},
        {"awakening 26 cools down", 0.5, [](player& q) { q.ako_26_cd = 3; },
         [](player& q) { EXPECT_DOUBLE_EQ(q.ako_26_cd, 2.5); }},
        {"trick-shot window closes and resets", 1, [](player& q) { q.ako_20_sptime = 1, q.ako_20_spcount = 3; },
         [](player& q) {
             // When the window closes, the shot count goes to 8 and not to zero, whatever was left
             // of it.
             EXPECT_DOUBLE_EQ(q.ako_20_sptime, 0);
             EXPECT_DOUBLE_EQ(q.ako_20_spcount, 8);
         }},
        {"timed orb comes due", 1, [](player& q) { q.ako_34_on = 1, q.ako_34_cd = 2, q.ako_34_time = 1; },
         [](player& q) {
             EXPECT_DOUBLE_EQ(q.ako_34_time, 180);
             // The assertion leaves just this lambda when it fails, which is enough to keep the
             // null pointer from being read below. The loop still goes on to the next row.
             ASSERT_EQ(eng::count<o_jj>(), 1);
             const o_jj* orb = eng::first<o_jj>();
             EXPECT_EQ(orb->type, 0);
             EXPECT_EQ(orb->ptime, 301);
             EXPECT_GE(orb->spp, 6);
             EXPECT_LE(orb->spp, 16);
         }},
        {"timed orb waits at half pace below 0.8", 0.5, [](player& q) { q.ako_34_on = 1, q.ako_34_time = 10; },
         [](player& q) {
             EXPECT_DOUBLE_EQ(q.ako_34_time, 9.5);
             EXPECT_EQ(eng::count<o_jj>(), 0);
         }},
        {"a level of five or more still waits a second", 1,
         [](player& q) { q.ako_34_on = 1, q.ako_34_cd = 7, q.ako_34_time = 0; },
         [](player& q) { EXPECT_DOUBLE_EQ(q.ako_34_time, 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::part_particles_clear(parts()._p_OBJ);
        // An orb left by an earlier row would spoil the counts of one and none.
        eng::world().destroy_all<o_jj>();
        player& q = p();
        q.ako_3_time = q.ako_6_on = q.ako_6_time = q.ako_7_count = q.ako_7_time = q.ako_8_count = 0;
        q.ako_26_cd = q.ako_20_sptime = q.ako_20_spcount = q.ako_34_on = q.ako_34_cd = q.ako_34_time = 0;
        global.GAME_SPEED = c.speed;
        c.set(q);
        stage_upkeep_awakenings(q);
        // The speed is global, so it is restored straight after the call, before any check can
        // fail.
        global.GAME_SPEED = 1;
        c.check(q);
    }
}

// Ten whole steps in the duel take the cooldown from 50 to 40, one a step. The rest shows that the
// walk between opponents freezes it.
TEST_F(Upkeep, TheTreasureAndAwakeningStagesRunOnlyInTheDuel) {
    p().ako_26_cd = 50;
    g().step(10);
    EXPECT_DOUBLE_EQ(p().ako_26_cd, 40);
    // Waiting for the next opponent after a kill: the hero walks on, the cooldown holds.
    foe_->hp = 0;
    ASSERT_TRUE(g().step_until([&] { return p().pp == 2; }, 200));
    const double held = p().ako_26_cd;
    for (int k = 0; k < 5; ++k) {
        g().step();
        // The walk may end within these five steps. The cooldown then runs again, and comparing it
        // with the held value would be wrong.
        if (p().pp != 2) break;
        EXPECT_DOUBLE_EQ(p().ako_26_cd, held);
    }
}

// An empty queue is refilled with 14 entries, each holding the hero's present position and a zero,
// so the afterimages start where he stands. The old count of 3 and the offsets of 7 must be
// replaced too.
TEST_F(Upkeep, TheAfterimageQueueIsRebuiltWhenItIsGone) {
    p().Queue_Shadow.clear();
    p().ShadowCount = 3;
    p().Shadow_x = p().Shadow_y = 7;
    stage_shadow_queue(p());
    // A fatal check, since the loop below reads 14 entries by index.
    ASSERT_EQ(p().Queue_Shadow.size(), 14u);
    EXPECT_EQ(p().ShadowCount, 14);
    EXPECT_EQ(p().Shadow_x, 0);
    EXPECT_EQ(p().Shadow_y, 0);
    for (std::size_t i = 0; i < 14; ++i) {
        const eng::GArray& e = p().Queue_Shadow.get(i).arr();
        EXPECT_EQ(e.num(0), p().x);
        EXPECT_EQ(e.num(1), p().y);
        EXPECT_EQ(e.num(2), 0);
    }
    // A live queue is the drawing's: left alone.
    p().Queue_Shadow.clear();
    // One entry is far from the full 14, yet the stage leaves it: being empty is what triggers the
    // rebuild, not being short.
    p().Queue_Shadow.set(0, eng::GArray{1, 2, 3});
    stage_shadow_queue(p());
    EXPECT_EQ(p().Queue_Shadow.size(), 1u);
}

}  // namespace
}  // namespace game::testing
