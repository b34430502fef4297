// The costume succubus (lord 69), slot by slot on a lord in place in a real run: the drift of
// her ready state and the empty fourth slot, each skill's cost, weak points, clock and what it
// puts on the stage, the hearts of a lost life, her tired sinking, the darkness window and the
// hunters it sends back, and the gun picture that answers a finishing blast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "bosses/costume.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/lord.h"
#include "bosses/lord_patterns.h"
#include "bosses/o_envelop.h"
#include "bosses/o_weak.h"
#include "core/run_values.h"
#include "effects/bg_part.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/renderer.h"
#include "engine/util/real.h"
#include "guns/bombs.h"
#include "guns/lord_fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/run/run_fixture.h"
#include "tests/support/heard.h"

namespace game::testing {
namespace {

using eng::rgb;
// The colour is what tells one heart from another: red, blue and yellow hearts all share type 35,
// so the tests pick them out by comparing image_blend with these values.
const int kRed = rgb(255, 95, 90), kBlue = rgb(106, 206, 255), kYellow = rgb(235, 235, 2);

// Brings an angle into 0 to 360. std::fmod keeps the sign of its first argument, so a negative
// angle needs the 360 added before the second fold: -11 stays -11, becomes 349 and stays 349,
// while 370 becomes 10, then 370, then 10 again.
double angle_norm(double a) { return std::fmod(std::fmod(a, 360) + 360, 360); }

// The tests here drive the lord in two ways. Some call big_boss_skill, boss_die_skill or an
// object's step directly, which moves that one piece and leaves the rest of the world still;
// others go through cast or g().step(), where bullets, spikes and drawing take part as well.
class Succubus : public LordTest {
protected:
    // The reference belongs to the run in progress, so a loop over cases calls fresh() first and
    // then takes a new lord. The speed is put back to 1 because tests change the global and clocks
    // are read against it.
    enemy& lord(double d) {
        enemy& e = fighting_lord(69, {.d = d}, 1200);
        quiet();
        global.GAME_SPEED = 1;
        return e;
    }
    // Adds the darkness window and the floating texts to what the fixture clears, so a later count
    // of either sees just what the skill under test made. The qualified call is needed: a plain
    // quiet() would find this method again and recurse without end.
    void quiet() {
        LordTest::quiet();
        g().world().destroy_all<o_envelop>();
        g().world().destroy_all<ef_num>();
    }
    // `each` sees the clock after every step. Returns the steps taken.
    int cast(enemy& e, int slot, double speed = 1, const std::function<void(double)>& each = {}) {
        // The argument run_slot hands over is ignored and the slot's own clock is read from the
        // lord instead. An empty std::function throws when called, hence the check before `each`.
        return run_slot(e, slot, speed, [&](double) {
            if (each) each(e.boss_skill_time.num(slot));
        }).steps;
    }
};

// ---- the ready state -------------------------------------------------------------------------------

TEST_F(Succubus, ReadyDriftsToHerPostOnThePlainStepAndNeverCastsTheFourthSlot) {
    enemy& e = lord(3);
    // 100000 is far more than the few dozen steps taken here, so no skill comes due on its own and
    // the drift is seen undisturbed.
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    e.boss_skill_time.set(4, 5);   // runs out almost at once
    e.boss_pp = -1;
    for (double speed : {1.0, 0.2}) {
        SCOPED_TRACE(speed);
        // From x 100 she is 260 short of her post and from y 500 she is 400 short. Forty steps
        // leave 0.995^40, about 0.818, of each gap, so she ends near (147, 573) at both speeds.
        e.x = 100;
        e.y = 500;
        for (int k = 0; k < 40; ++k) {
            global.GAME_SPEED = speed;
            big_boss_skill(e);
        }
        global.GAME_SPEED = 1;
        // Half a percent a step, whatever the game speed.
        EXPECT_NEAR(e.x, 360 - 260 * std::pow(0.995, 40), 1e-6);
        EXPECT_NEAR(e.y, 900 - 400 * std::pow(0.995, 40), 1e-6);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_EQ(e.crazy_time, 0);
    }
    EXPECT_LE(e.boss_skill_time.num(4), 0);
    // The spent fourth timer does not stop the others being chosen.
    for (int s : {1, 2, 3, 5}) {
        e.boss_pp = -1;
        e.boss_skill_time.set(s, 0);
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, s);
        // The timer goes back out of reach, or this slot would still be due when the next one is
        // tried.
        e.boss_skill_time.set(s, 100000);
    }
}

TEST_F(Succubus, FromSetUpTheFourthTimerRunsOutAndTheOtherSlotsStillCast) {
    enemy& e = lord(2);
    EXPECT_EQ(e.boss_skill_v.num(7), 5);
    EXPECT_EQ(e.boss_skill_time.num(4), 10000);
    // 20000 outlasts the 10001 steps below, so the fourth slot's 10000 is the first timer to run
    // out and a wrong cast could come from nothing else.
    for (int s : {1, 2, 3, 5}) e.boss_skill_time.set(s, 20000);
    e.boss_pp = -1;
    for (int k = 0; k < 10001; ++k) big_boss_skill(e);
    EXPECT_LE(e.boss_skill_time.num(4), 0);
    EXPECT_EQ(e.boss_pp, -1);
    e.boss_skill_time.set(1, 0);
    big_boss_skill(e);
    EXPECT_EQ(e.boss_pp, 1);
}

// ---- what every skill shares ------------------------------------------------------------------

TEST_F(Succubus, EachSkillCostsItsMpPlacesAWeakPointOnEachWingAndEndsWithItsCooldown) {
    // `drain`, `life` and `delay` are what each weak point must carry, and `end` is the clock
    // value at which the skill stops, counted down below zero. The second skill lasts longer at a
    // higher difficulty and its weak points' life grows with it: 350 and 400 at difficulty 1, 740
    // and 790 at difficulty 4.
    struct Case {
        int slot;
        double d, cost, drain, life, delay, cooldown, end;
    } cases[] = {
        {1, 2, 20, 13, 300, 100, 200, -200},   {1, 5, 20, 13, 300, 100, 200, -200},
        {2, 1, 20, 13, 400, 100, 200, -350},   {2, 4, 20, 13, 790, 100, 200, -740},
        {3, 3, 20, 13, 250, 200, 230, -350},   {5, 1, 35, 20, 250, 200, 9999, -1170},
        {5, 5, 35, 20, 250, 200, 9999, -1850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " d " + std::to_string(c.d));
        fresh();
        enemy& e = lord(c.d);
        const double mp = e.gunnum_max;
        double last = 0;
        int weak = 0;
        const int steps = cast(e, c.slot, 1, [&](double t) {
            // When the skill ends the same timer takes the cooldown, for instance 200, so the
            // clock is kept only while the slot still runs.
            if (e.boss_pp == c.slot) last = t;
            weak = std::max(weak, g().count<o_weak>());
        });
        EXPECT_EQ(mp - e.gunnum, c.cost);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), c.cooldown);
        EXPECT_EQ(e.boss_pp, 0);
        // The clock ran to the end, losing only the charge's beats on the way.
        EXPECT_LE(last, c.end + 2);
        EXPECT_GT(last, c.end - 2);
        // Each charge beat takes an extra unit off the clock, so a cast needs fewer steps than its
        // clock has units. For the first skill, which ends at -200, anything from 176 to 202 steps
        // passes.
        EXPECT_GT(steps, -c.end - 25);
        EXPECT_LE(steps, -c.end + 2);
        ASSERT_EQ(weak, 2);
        // `weak` is the highest count seen during the cast. Gathering the offsets in a set adds
        // that the two stand apart: two points on one wing would fold into a single entry and fail
        // the comparison.
        std::set<std::pair<double, double>> at;
        eng::with<o_weak>([&](o_weak& w) {
            at.insert({w.fix_x, w.fix_y});
            EXPECT_EQ(w.mp_re, c.drain);
            EXPECT_EQ(w.ltime, c.life);
            EXPECT_EQ(w.stime, c.delay);
            EXPECT_EQ(w.hp, std::floor(e.hpmax * 0.05));
            EXPECT_DOUBLE_EQ(w.size, 0.15);
        });
        EXPECT_EQ(at, (std::set<std::pair<double, double>>{{-180, -300}, {170, -300}}));
        // Skill over: ready again (her MP is not gone), the hit shape plain.
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_EQ(e.boss_skill_v.num(1), 0);
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask"));
        EXPECT_EQ(e.depth, 0);
    }
}

// A restored run may name the empty slot, or come back mid-nightmare without its window (the
// restore removes it): neither hangs nor leaves her hidden.
TEST_F(Succubus, ARestoredStateEndsCleanlyWhetherItNamesTheEmptySlotOrLostTheDark) {
    enemy& e = lord(3);
    // The empty slot gives up on its first step and gets its 10000 back, so a run restored into it
    // returns to the skill choice.
    const int steps = cast(e, 4);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(e.boss_pp, 0);
    EXPECT_EQ(e.boss_skill_time.num(4), 10000);
    bool dropped = false;
    cast(e, 5, 1, [&](double t) {
        // The window comes up near -199, so at -400 the dark is in full course. The flag keeps
        // this to one removal; a window opened again afterwards would show in the last check.
        if (!dropped && t < -400) {
            g().world().destroy_all<o_envelop>();
            dropped = true;
        }
    });
    EXPECT_TRUE(dropped);
    EXPECT_EQ(e.boss_pp, 0);
    EXPECT_EQ(e.real_alpha, 1);
    EXPECT_EQ(e.depth, 0);
    EXPECT_FALSE(g().exists<o_envelop>());
}

// ---- slot 1: the tail barrage ------------------------------------------------------------------

TEST_F(Succubus, TheBarrageLashesTheTailAndShootsAtEveryMultipleOfItsBeatEvenInSlowMotion) {
    struct Case {
        double d, speed;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 0.25}, {3, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("d " + std::to_string(c.d) + " speed " + std::to_string(c.speed));
        fresh();
        enemy& e = lord(c.d);
        e.x = 100;
        e.y = 900;
        // The beat shortens with difficulty, from 11 at difficulty 1 to 3 at difficulty 5. The
        // loop below counts its multiples from -99 down to -199: a beat of 9 gives -99, -108 and
        // so on to -198, which is 12 shots.
        const double n = 13 - 2 * c.d;
        int expected = 0;
        for (int w = -99; w > -200; --w)
            if (w % static_cast<int>(n) == 0) ++expected;
        std::vector<double> fired_at;
        bool steered = false;
        double far = 0, near = 1e9;
        std::size_t seen = 0;
        cast(e, 1, c.speed, [&](double t) {
            const std::size_t now = bullets_of(107).size();
            // One entry for each step on which the number of bullets grew. In slow motion the
            // clock passes through fractions, so it is brought to a whole value before it is
            // compared with the beat.
            if (now > seen) fired_at.push_back(eng::rfloor(t));
            seen = now;
            if (e.boss_skill_v.num(5) == 1) {
                steered = true;
                // Values 2 and 4 are the point the tail is steered to while value 5 is 1. It must
                // stay in a ring around (360, 600), between 200 and 340 away.
                const double l = std::hypot(e.boss_skill_v.num(2) - 360, e.boss_skill_v.num(4) - 600);
                far = std::max(far, l);
                near = std::min(near, l);
            }
        });
        EXPECT_EQ(static_cast<int>(fired_at.size()), expected);
        for (double w : fired_at) EXPECT_EQ(std::fmod(w, n), 0) << w;
        // Without this the two range checks would pass on their starting values, 1e9 and 0, if the
        // tail had never been steered at all.
        EXPECT_TRUE(steered);
        EXPECT_GE(near, 200 - 1e-6);
        EXPECT_LE(far, 340 + 1e-6);
        EXPECT_EQ(e.boss_skill_v.num(5), 0);   // the drawing has the tail back
        // The wind-up drew her toward (360, 700), 5% a step.
        EXPECT_GT(e.x, 300);
        EXPECT_LT(e.y, 760);
    }
}

// ---- slot 2: the stab and the spikes -----------------------------------------------------------

TEST_F(Succubus, TheStabRaisesRowsOfSpikesWithAGapWhereTheTailGoesIn) {
    const int rows_by_d[] = {2, 2, 3, 4, 5};
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE("d " + std::to_string(d));
        fresh();
        enemy& e = lord(d);
        std::vector<double> row_clock;
        std::vector<double> gaps;
        std::size_t seen = 0;
        bool behind = false;
        std::vector<ef_circle*> all;
        cast(e, 2, 1, [&](double t) {
            behind = behind || e.depth == 1360;
            const auto now = of_kind(34);
            // A new row shows as growth in the number of spikes, and its members are taken from
            // position `seen` onward. This leans on of_kind listing older spikes before newer
            // ones.
            if (now.size() > seen) {
                row_clock.push_back(eng::rfloor(t));
                // Value 2 is where the tail goes in. It is read on the very step the row appears,
                // so each row is measured against its own stab: with the gap at 360 no spike may
                // stand between 290 and 430.
                gaps.push_back(e.boss_skill_v.num(2));
                EXPECT_EQ(e.boss_skill_v.num(4), 1020);
                EXPECT_EQ(e.boss_skill_v.num(5), 1);
                // The new row's spikes, checked against the gap of this stab.
                std::vector<ef_circle*> row(now.begin() + static_cast<std::ptrdiff_t>(seen), now.end());
                EXPECT_GE(row.size(), 7u);
                EXPECT_LE(row.size(), 10u);
                for (ef_circle* s : row) {
                    EXPECT_GE(std::fabs(s->x - gaps.back()), 70);
                    EXPECT_EQ(s->y, 1020);
                    EXPECT_EQ(s->depth, 1360);
                    // The scales can be negative, which mirrors the picture, so the size is
                    // checked without its sign.
                    EXPECT_GE(std::fabs(s->image_yscale), 1);
                    EXPECT_LE(std::fabs(s->image_yscale), 2);
                    EXPECT_GE(s->image_xscale, 2.4);
                    EXPECT_LE(s->image_xscale, 2.9);
                    // The range slides down by ten for each difficulty: 90 to 120 at difficulty 1,
                    // 50 to 80 at difficulty 5.
                    EXPECT_GE(s->ptime, 100 - 10 * d);
                    EXPECT_LE(s->ptime, 130 - 10 * d);
                }
                all.insert(all.end(), row.begin(), row.end());
            }
            seen = now.size();
        });
        EXPECT_EQ(static_cast<int>(row_clock.size()), rows_by_d[d - 1]);
        // Rows come every 140 units of the clock, so at difficulty 3 they stand at -140, -280 and
        // -420.
        for (std::size_t k = 0; k < row_clock.size(); ++k) EXPECT_EQ(row_clock[k], -140.0 * (k + 1));
        for (double x : gaps) {
            EXPECT_GE(x, 150);
            EXPECT_LE(x, 570);
        }
        EXPECT_TRUE(behind);
        EXPECT_EQ(e.depth, 0);
    }
}

// ---- slot 3: the wing sweep --------------------------------------------------------------------

TEST_F(Succubus, TheSweepBacksAwaySinksAndFiresTenTurningFansFromBothWings) {
    enemy& e = lord(3);
    // With the hero on her left, away means to the right. At difficulty 3 she goes 1.5 a step, so
    // 114 steps take her from 400 to 571, the first place at or past 570; 75 steps of 2 take her
    // from 800 to 950.
    hero()->x = 200;
    e.x = 400;
    e.y = 800;
    std::vector<double> volley_clock;
    std::size_t seen = 0;
    double x_at_fire = 0, y_at_fire = 0;
    cast(e, 3, 1, [&](double t) {
        // Both wings are counted together, so a volley fired from the two in one step makes one
        // entry. Were one wing a step late, there would be more than ten.
        const std::size_t now = bullets_of(108).size() + bullets_of(109).size();
        if (now > seen) {
            volley_clock.push_back(eng::rfloor(t));
            if (volley_clock.size() == 1) {
                x_at_fire = e.x;
                y_at_fire = e.y;
            }
        }
        seen = now;
    });
    // Away from the hero at d/2 a step until past 570, down by 2 until 950.
    EXPECT_GE(x_at_fire, 570);
    EXPECT_LT(x_at_fire, 572);
    EXPECT_GE(y_at_fire, 950);
    EXPECT_LT(y_at_fire, 953);
    ASSERT_EQ(volley_clock.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(volley_clock[k], -200.0 - 10 * k);
    const auto left = bullets_of(108), right = bullets_of(109);
    ASSERT_EQ(left.size(), 80u);
    ASSERT_EQ(right.size(), 80u);
    for (std::size_t n = 0; n < 80; ++n) {
        // The bullets are read in firing order, eight to a fan, so n gives the volley and the
        // place in it. For n = 9 that is volley 2, place 1: the left flies at 300 - 30 - 23 = 247
        // and the right at 240 + 30 + 23 = 293, mirror images about 270, straight down.
        const double k = 1 + static_cast<double>(n / 8), i = static_cast<double>(n % 8);
        EXPECT_NEAR(angle_norm(left[n]->direction), angle_norm(300 - 15 * k - 23 * i), 1e-6) << n;
        EXPECT_NEAR(angle_norm(right[n]->direction), angle_norm(240 + 15 * k + 23 * i), 1e-6) << n;
        EXPECT_EQ(left[n]->x, x_at_fire - 180);
        EXPECT_EQ(right[n]->x, x_at_fire + 170);
        EXPECT_EQ(left[n]->y, y_at_fire - 300);
        EXPECT_EQ(left[n]->ac_flag, 108);
        EXPECT_EQ(right[n]->ac_flag, 108);
    }
}

// ---- slot 5: the nightmare ---------------------------------------------------------------------

TEST_F(Succubus, TheNightmareDarkensTheArenaHidesHerAndSendsHuntersWhileFewBulletsFly) {
    const int hearts_by_d[] = {6, 5, 5, 4, 4};
    for (int d : {1, 2, 3, 5}) {
        SCOPED_TRACE("d " + std::to_string(d));
        fresh();
        enemy& e = lord(d);
        ef_circle* red = nullptr;
        bool dark_seen = false, hidden = false, always_guarded = true, cleared = false;
        int most_hunters = 0, hunters_after_clear = 0;
        double dark_from = 1;
        cast(e, 5, 1, [&](double t) {
            // On the closing step the timer already holds the cooldown of 9999, so nothing may be
            // read from it as a clock.
            if (e.boss_pp != 5) return;
            if (t <= -199) always_guarded = always_guarded && e.boss_wudi >= 5;
            if (!dark_seen && g().exists<o_envelop>()) {
                dark_seen = true;
                dark_from = t;
                o_envelop* w = g().first<o_envelop>();
                EXPECT_EQ(w->image_blend, 1);
                EXPECT_EQ(w->show_heart, d < 3 ? 1 : 0);
                EXPECT_EQ(e.real_alpha, 0);
                EXPECT_EQ(e.depth, 1360);
                EXPECT_EQ(e.mask_index, sprite_of("spr_mask3"));
                EXPECT_EQ(static_cast<int>(of_kind(35, kYellow).size()), hearts_by_d[d - 1]);
                for (ef_circle* h : of_kind(35)) {
                    EXPECT_EQ(h->atime, 40);
                    EXPECT_EQ(h->depth, 1);
                }
                std::map<std::string, int> said;
                // Maps each text on the screen to its colour. Indexing a text that was not shown
                // yields 0, which fails the colour comparison, so those lines check presence and
                // colour in one go.
                eng::with<ef_num>([&](ef_num& n) { said[n.num.text()] = static_cast<int>(n.cc); });
                EXPECT_EQ(said.count("黑暗笼罩前"), 1u);
                EXPECT_EQ(said["逐个击破"], kYellow);
                EXPECT_EQ(said.count("黄心"), 1u);
                EXPECT_EQ(said.count("补充光明"), 1u);
                EXPECT_EQ(said["一口气全都打掉可不行哟~"], kRed);
                // A red heart planted as a control: dawn must take the yellow ones and leave this
                // one. It is made after the checks above because they run over every type 35 heart
                // and would hold it to the yellow hearts' atime and depth.
                red = static_cast<ef_circle*>(c_ef_circle(300, 500, 0.7, kRed));
                red->type = 35;
            }
            hidden = hidden || e.real_alpha == 0;
            const int hunters = static_cast<int>(bullets_of(110).size());
            most_hunters = std::max(most_hunters, hunters);
            // Once ten bullets stand, no more come; clear them halfway and they come again.
            if (!cleared && t < -700) {
                EXPECT_EQ(hunters, 10);
                // The limit counts bullets in flight, so clearing them all makes room again. The
                // branch below starts on the following step, which keeps the ten just counted out
                // of hunters_after_clear.
                g().world().destroy_all<ob_bu2>();
                cleared = true;
            } else if (cleared) {
                hunters_after_clear = std::max(hunters_after_clear, hunters);
            }
        });
        EXPECT_TRUE(dark_seen);
        EXPECT_TRUE(hidden);
        EXPECT_TRUE(always_guarded);
        EXPECT_NEAR(dark_from, -199, 2);
        EXPECT_EQ(most_hunters, 10);
        EXPECT_GT(hunters_after_clear, 0);
        // Dawn: she shows again, the window closes, the yellow hearts go, the hunters flee.
        EXPECT_EQ(e.real_alpha, 1);
        EXPECT_EQ(e.depth, 0);
        EXPECT_EQ(e.boss_skill_time.num(5), 9999);
        ASSERT_TRUE(g().exists<o_envelop>());
        // Stage 2 is the closing, which at full speed is over within one step. It can be seen here
        // because nothing is stepped between the end of the cast and this check.
        EXPECT_EQ(g().first<o_envelop>()->pp, 2);
        for (ef_circle* h : of_kind(35, kYellow)) EXPECT_EQ(h->pp, 1);
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->pp, 0);   // only the light's hearts go with the light
        for (ob_bu2* b : bullets_of(110)) EXPECT_EQ(b->atime2, 1);
    }
}

// ---- losing a life --------------------------------------------------------------------------

TEST_F(Succubus, EachLostLifeShedsALayerAndLoosesRedAndBlueHeartsByTheLivesGone) {
    // The counts follow the lives already gone: red is 4 + d - lives_before and blue is two fewer.
    // At difficulty 3 with 2 lives that is 5 and 3; at difficulty 5 on the last life, 8 and 6.
    // `nightmare` is true where no life is left, and then the fifth timer drops to 1 so the dark
    // comes next.
    struct Case {
        double d, lives_before;
        int red, blue;
        bool nightmare;
    } cases[] = {{1, 1, 4, 2, true}, {5, 5, 4, 2, false}, {3, 2, 5, 3, false}, {5, 1, 8, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("d " + std::to_string(c.d) + " lives " + std::to_string(c.lives_before));
        fresh();
        enemy& e = lord(c.d);
        e.big_boss_life = c.lives_before - 1;   // the enemy has just taken one
        // A heart left over from before the loss. It has to leave its resting state when the new
        // ones are thrown, and it is skipped in the count below because its blue would pass for
        // one of them.
        ef_circle* old = static_cast<ef_circle*>(c_ef_circle(200, 500, 0.7, kBlue));
        old->type = 35;
        const double layers = e.boss_skill_v.num(7);
        // Emptied first, so that the full MP checked below can only come from the lost life.
        e.gunnum = 0;
        boss_die_skill(e);
        global.GAME_SPEED = 1;
        EXPECT_EQ(old->pp, 1);
        EXPECT_EQ(e.boss_skill_v.num(7), layers - 1);
        EXPECT_EQ(e.gunnum, e.gunnum_max);
        int red = 0, blue = 0;
        for (ef_circle* h : of_kind(35)) {
            if (h == old) continue;
            EXPECT_EQ(h->x, e.x);
            EXPECT_EQ(h->y, e.y + e.digy);
            EXPECT_EQ(h->pp, 0);
            if (h->image_blend == kRed) {
                ++red;
                EXPECT_GE(h->atime, 25);
                EXPECT_LE(h->atime, 30);
            } else if (h->image_blend == kBlue) {
                ++blue;
                EXPECT_GE(h->atime, 15);
                EXPECT_LE(h->atime, 20);
            }
        }
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(blue, c.blue);
        EXPECT_EQ(e.boss_skill_time.num(5) == 1, c.nightmare);
    }
}

TEST_F(Succubus, AShotHeartSoundsByItsColour) {
    struct Case {
        const char* what;
        HeartKind kind;
        const char* first;
        const char* second;
    } cases[] = {{"red", HeartKind::red, "snd_224", "snd_63"}, {"blue", HeartKind::blue, "snd_34", "snd_27"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        lord(3);
        ef_circle* h = c_heart(300, 600, c.kind, 0, 1);
        g().step();
        // Cleared after the heart's first step, so the counts cover the hit alone and not what
        // sounded while the scene was set up.
        g().audio().clear_calls();
        o_bu* b = fire_bu(hero(), h->x, h->y);   // a shot of the hero's flying into the heart
        b->pp = 1;
        b->rsp = 0;
        ASSERT_TRUE(g().step_until([&] { return h->pp != 0; }, 5));
        EXPECT_EQ(g().count_plays(c.first), 1);
        EXPECT_EQ(g().count_plays(c.second), 1);
    }
}

TEST_F(Succubus, EachSpikeOfTheStabThrustsWithItsOwnSound) {
    enemy& e = lord(2);
    g().audio().clear_calls();
    int thrusts = 0;
    // Spikes are remembered by id and not by pointer, since a new spike may be given the address
    // of one already destroyed and would then go uncounted.
    std::set<double> seen;
    start_slot(e, 2);
    e.gunnum = e.gunnum_max;
    for (int k = 0; k < 3000 && e.boss_pp == 2; ++k) {
        // Value 2 is the hero's HP, topped up before each step so that the spikes cannot end the
        // run while their sounds are being counted.
        set_v2s(2, 100000);
        g().step();
        for (ef_circle* s : of_kind(34))
            if (s->pp >= 2 && seen.insert(s->id()).second) ++thrusts;
    }
    ASSERT_GT(thrusts, 0);
    EXPECT_EQ(g().count_plays("snd_172"), thrusts);
    EXPECT_EQ(g().count_plays("snd_162"), 0);
}

// ---- exhausted ------------------------------------------------------------------------------

TEST_F(Succubus, TiredSheSinksToTheFloorWhileHerMpRefillsOverItsTime) {
    for (double d : {1.0, 4.0}) {
        SCOPED_TRACE(d);
        fresh();
        enemy& e = lord(d);
        e.gunnum = 0;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 0);
        e.x = 200;
        e.y = 700;
        int steps = 0;
        for (; steps < 5000 && e.boss_pp == 99; ++steps) {
            big_boss_skill(e);
            // The counter reads 9 after the tenth call. By then 0.95^10, about 0.599, of each
            // distance is left, which puts her near (264, 820). The refill spreads her whole MP
            // over 900 - 60 * d steps: 840 at difficulty 1 and 660 at difficulty 4.
            if (steps == 9) {
                EXPECT_NEAR(e.y, 1000 - 300 * std::pow(0.95, 10), 1e-6);
                EXPECT_NEAR(e.x, 360 - 160 * std::pow(0.95, 10), 1e-6);
                EXPECT_NEAR(e.boss_skill_v.num(2), e.gunnum_max / (900 - 60 * d), 1e-9);
            }
        }
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_NEAR(steps, 900 - 60 * d, 2);
    }
}

// ---- the darkness window ------------------------------------------------------------------------

TEST_F(Succubus, TheLightOpensShrinksToItsFloorWidensForYellowHeartsAndCloses) {
    lord(4);
    player* p = hero();
    o_envelop* w = c_envelop(1);
    EXPECT_EQ(w->image_xscale, 10);
    EXPECT_EQ(w->image_alpha, 0);
    EXPECT_EQ(w->show_heart, 0);
    EXPECT_EQ(w->x, p->x);
    EXPECT_EQ(w->y, p->y + p->digy);
    for (int k = 0; k < 61; ++k) w->step();
    EXPECT_EQ(w->pp, 1);
    EXPECT_EQ(w->image_alpha, 1);
    EXPECT_NEAR(w->image_xscale, 8, 0.01);
    // Untouched, from 800 px to about 300 px across in some 250 steps.
    int steps = 0;
    // ptime is the size the light is heading for, at half the drawn scale. It falls from 4 to 1.5
    // in about 250 steps, a hundredth a step, and the picture trails behind it, which is why 60
    // more steps are allowed before the scale is checked at 3.
    while (w->ptime > 1.5 && steps < 1000) {
        w->step();
        ++steps;
    }
    EXPECT_NEAR(steps, 250, 2);
    for (int k = 0; k < 60; ++k) w->step();
    EXPECT_NEAR(w->image_xscale, 3, 0.01);
    // A yellow heart adds 3 and the result stops at 4. Only the step from 0.5 to 3.5 shows the
    // full gain; 1.5 and 3.2 both run into the cap.
    struct Widen {
        double from, to;
    } widen[] = {{1.5, 4}, {0.5, 3.5}, {3.2, 4}};
    for (const Widen& c : widen) {
        w->ptime = c.from;
        envelop_widen(*w);
        EXPECT_DOUBLE_EQ(w->ptime, c.to);
    }
    // It follows the hero's body point by a tenth a step.
    const double x0 = w->x;
    p->x = x0 + 100;
    w->step();
    EXPECT_NEAR(w->x, x0 + 10, 1e-6);
    // Closing: gone within one step at full speed, four at a quarter.
    w->pp = 2;
    global.GAME_SPEED = 0.25;
    int left = 0;
    // The window destroys itself as it closes, so its existence is checked before each use of the
    // pointer.
    while (g().exists<o_envelop>() && left < 10) {
        w->step();
        ++left;
    }
    global.GAME_SPEED = 1;
    EXPECT_EQ(left, 4);
    EXPECT_EQ(c_envelop(1)->show_heart, 0);
    // Value 9 is the difficulty, and show_heart is settled when a window is made: 0 at this lord's
    // difficulty of 4, 1 for a window made at 2.
    set_v2s(9, 2);
    EXPECT_EQ(c_envelop(1)->show_heart, 1);
}

TEST_F(Succubus, AWideLightSendsAHunterBackButNotOnceItHasShrunkToItsFloor) {
    struct Case {
        double scale, distance;
        bool turned;
    } cases[] = {{8, 100, true}, {8, 470, true}, {8, 490, false}, {3.2, 150, true}, {3, 50, false}, {2, 10, false}};
    // At scale 8 the reach ends somewhere between 470 and 490. At a scale of 3 or less even a
    // hunter 10 or 50 away is left alone, so distance is not what spares it there.
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " at " + std::to_string(c.distance));
        fresh();
        enemy& e = lord(3);
        player* p = hero();
        o_envelop* w = c_envelop(1);
        w->pp = 1;
        w->ptime = c.scale / 2;
        w->image_xscale = w->image_yscale = c.scale;
        e.gun_x = w->x;
        e.gun_y = w->y - c.distance;
        auto volley = fire_lord_volley(e, 110);
        ASSERT_EQ(volley.size(), 1u);
        ob_bu2* b = volley[0];
        // Set again after firing, so the distance is the case's own wherever the volley placed the
        // bullet.
        b->x = w->x;
        b->y = w->y - c.distance;
        b->atime3 = -1;
        // The bearing from hunter to hero, with y negated because the screen's y grows downward
        // while angles turn the other way. It is taken before the step, which moves and turns the
        // bullet. Here the hero is straight below, at 270, so a hunter sent back must leave at 70
        // to 110.
        const double p_dir = std::atan2(-(p->y + p->digy - b->y), p->x - b->x) * 180 / 3.14159265358979323846;
        // One flight step of the kind, away from the rest of the world.
        lord_kind_step(*b, 1);
        if (c.turned) {
            EXPECT_EQ(b->atime3, 10);
            const double off = angle_norm(b->direction - p_dir);
            EXPECT_GE(off, 160 - 1e-6);
            EXPECT_LE(off, 200 + 1e-6);
            // Not again for ten steps.
            const double dir = b->direction;
            for (int k = 0; k < 5; ++k) lord_kind_step(*b, 1);
            // Adding 180 before the fold and taking it off after gives a signed difference, so a
            // turn from 359 to 1 reads as 2 and not 358. Five steps may bend the flight by 25
            // degrees at most; being sent back a second time would swing it far more.
            EXPECT_LE(std::fabs(angle_norm(b->direction - dir + 180) - 180), 25 + 1e-6);
        } else {
            EXPECT_EQ(b->atime3, -1);
        }
    }
}

// ---- her drawing ----------------------------------------------------------------------------------

TEST_F(Succubus, HerCostumeLosesAPiecePerLifeAndHeartsShowOnTheLastTwoLayers) {
    enemy& e = lord(2);
    e.boss_skill_v.set(0, 3);   // every piece of this outfit is a made one
    cc_succubus(e);
    std::set<int> pieces;
    for (int k = 1; k <= 5; ++k) pieces.insert(static_cast<int>(e.succubus_c.num(static_cast<std::size_t>(k))));
    // The pieces are counted by sprite in the drawing, so the five must be distinct; two alike
    // would blur which layer had gone.
    ASSERT_EQ(pieces.size(), 5u);
    struct Case {
        double worn;
        int pieces, hearts;
    } cases[] = {{5, 5, 0}, {4, 4, 0}, {2, 2, 0}, {1, 1, 2}, {0, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        e.boss_skill_v.set(7, c.worn);
        // Heart objects still on the stage could draw the same picture, so they are removed and
        // the hearts counted are those of her own drawing.
        g().world().destroy_all<ef_circle>();
        g().step();
        int worn = 0, hearts = 0;
        for (const eng::DrawCall& d : g().drawn()) {
            if (d.kind != eng::DrawKind::sprite) continue;
            if (pieces.count(d.sprite)) ++worn;
            if (d.sprite_name == "full_heart" && d.xscale == 0.3) ++hearts;
        }
        EXPECT_EQ(worn, c.pieces);
        EXPECT_EQ(hearts, c.hearts);
    }
}

TEST_F(Succubus, WithNoHeroHerTailKeepsItsAnchorAimAndMuzzle) {
    enemy& e = lord(2);
    for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    g().step(30);
    const double kx = e.k_draw_x2, ky = e.k_draw_y2, aim = e.boss_skill_v.num(6), gx = e.gun_x, gy = e.gun_y;
    // Shows that the anchor had really been set by the first 30 steps; otherwise the equalities
    // below could hold for a value nobody had touched.
    ASSERT_GT(kx, -1000);
    g().world().destroy_all<player>();
    g().step(20);
    EXPECT_EQ(e.k_draw_x2, kx);
    EXPECT_EQ(e.k_draw_y2, ky);
    EXPECT_EQ(e.boss_skill_v.num(6), aim);
    EXPECT_EQ(e.gun_x, gx);
    EXPECT_EQ(e.gun_y, gy);
}

// ---- the chaos throw --------------------------------------------------------------------------

TEST_F(Succubus, OnlyHerPresenceAnswersAFinishingBlastWithAFallingGunPicture) {
    struct Case {
        double lord;   // 0: an ordinary opponent
        double answer;
    } cases[] = {{69, 1}, {67, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        fresh();
        enemy* e = nullptr;
        if (c.lord > 0) {
            e = &lord(3);
            // The same lord stands in both cases and just this number differs, so the answer is
            // shown to hang on big_boss and on nothing else about her.
            e->big_boss = c.lord;
        } else {
            start_duel(0);
            e = g().first<enemy>();
            g().world().destroy_all<ef_circle>();
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(succubus_chaos(), c.answer);
        const auto guns = of_kind(33);
        if (c.answer == 0) {
            EXPECT_TRUE(guns.empty());
            continue;
        }
        ASSERT_EQ(guns.size(), 1u);
        ef_circle& gpic = *guns[0];
        EXPECT_EQ(gpic.y, 0);
        EXPECT_GE(gpic.x, 100);
        EXPECT_LE(gpic.x, 620);
        EXPECT_EQ(gpic.pp, 4);
        EXPECT_EQ(gpic.ptime, 10);
        EXPECT_TRUE(gpic.sprite_index >= 0);
        // The picture points from its place on the top edge to her body point, which lies digy
        // away from her own y.
        const double toward = std::atan2(-(e->y + e->digy - gpic.y), e->x - gpic.x) * 180 / 3.14159265358979323846;
        EXPECT_NEAR(angle_norm(gpic.image_angle), angle_norm(toward), 1e-6);
        // It fades within ten steps and is gone.
        EXPECT_TRUE(g().step_until([&] { return of_kind(33).empty(); }, 12));
    }
}

TEST_F(Succubus, ABigMeteorBrokenBeforeHerThrowsAGunInsteadOfItsBlast) {
    struct Case {
        double lord;
        double big;
        int blasts, guns;
    } cases[] = {
        {69, 1, 0, 1},   // her chaos answers the scenery's blast too
        {67, 1, 1, 0},   // any other lord takes the blast
        {69, 0, 0, 0},   // a small meteor has no blast to answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lord << " big " << c.big);
        fresh();
        enemy& e = lord(3);
        e.big_boss = c.lord;
        // Anything already exploding is removed, so the count below is the meteor's own blast.
        g().world().destroy_all<obj_finalbomb>();
        bg_part* meteor = eng::instance_create<bg_part>(300, 400);
        meteor->mtype = 10;
        meteor->sptype = c.big;
        // Runs the meteor's breaking directly, with no step of the world, so the blast or the gun
        // is counted at the moment it is made.
        meteor->user_event(0);
        EXPECT_EQ(g().count<obj_finalbomb>(), c.blasts);
        EXPECT_EQ(of_kind(33).size(), static_cast<std::size_t>(c.guns));
    }
}

}  // namespace
}  // namespace game::testing
