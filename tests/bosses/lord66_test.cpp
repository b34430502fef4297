// The earth temple's goblin (lord 66) on a lord in place in a real run, slot by slot: the
// thrown blade and its line of orbs, the counter-swing the hero's hits wind up, the leap, the
// crescents, the sword storm, the ready drift and slot choice, exhaustion and the last bar;
// and its hazards by their own rules: the falling blade of the entrance, the thrown blade's
// flight and the crescents' strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_66.h"
#include "bosses/lord_hazards_temple.h"
#include "bosses/o_weak.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/util/numtext.h"
#include "guns/enemy_fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Reads one of the lord's working values by index. The tests below show several of them: 0 is the
// blade's angle, 1 the running skill's phase, 5 the side of the swing as 1 or -1, and 7 where the
// blade is (0 in the hand, 1 swinging, 2 out of the hand).
double v(const enemy& e, int k) { return e.boss_skill_v.num(static_cast<std::size_t>(k)); }
// The height of the lord's grip. The thrown blade, the crescents and the lift of the entrance are
// all measured against this point, not against the lord's own y.
double gun_y(const enemy& e) { return e.y + e.digy + e.guny; }

// Returns the first match in the engine's own order, or null when there is none. Callers fetch it
// anew after every step, because a hazard may have been destroyed in between.
ef_circle* first_type(double type) {
    ef_circle* found = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (!found && c.type == type) found = &c;
    });
    return found;
}

// Collects the sword's swing cones, both those that strike and those that are only a picture.
// sp_time tells them apart: 1 strikes, 0 is for show.
std::vector<ef_ani*> cones() {
    std::vector<ef_ani*> out;
    const int look = sprite_of("bbs_6_atk");
    eng::with<ef_ani>([&](ef_ani& a) {
        if (a.sprite_index == look) out.push_back(&a);
    });
    return out;
}

// Puts the goblin in a real run and gives the tests two ways to drive it: cast() steps the whole
// game through one slot, while a direct call of big_boss_skill() or lord_66_counter() runs only
// that piece of the lord.
class Goblin : public RunTest {
protected:
    // Waits until the entrance is over (pp 1), then clears bullets and weak points so that a test
    // counts only what its own skill makes. The check is an EXPECT because a function that returns
    // a value cannot use ASSERT.
    enemy& lord(double d = 1) {
        enemy* e = stage_lord(66, d);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        return *e;
    }
    // Rebuilds the whole fixture so that one test can run several cases without leftovers. Every
    // reference or pointer from the case before belongs to the old run and must be fetched again.
    enemy& fresh(double d) {
        TearDown();
        SetUp();
        return lord(d);
    }
    // Every slot far off, so only the one a test starts runs.
    static void quiet(enemy& e) {
        // The clocks lose 1 a step at full speed, so 100000 cannot run out even within the longest
        // limit used here, 20000 steps.
        for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(static_cast<std::size_t>(s), 100000);
    }
    // Starts `slot` and steps the running game until it ends, calling each(t) after every
    // step with the clock it started that step from.
    template <class Each>
    int cast(enemy& e, int slot, Each each, int limit = 3000, double speed = 1) {
        // This has to come first: quiet() also pushes the slot under test to 100000, and the lines
        // below then set that one back to 0.
        quiet(e);
        e.boss_pp = slot;
        e.boss_skill_time.set(static_cast<std::size_t>(slot), 0);
        e.boss_skill_v.set(1, 0);
        // Full MP at the start lets a test read a skill's cost as gunnum_max minus what is left
        // afterwards.
        e.gunnum = e.gunnum_max;
        int steps = 0;
        // The slot ends when the lord leaves its state. The limit keeps a skill that never ends
        // from hanging the test; the checks after the cast then fail instead.
        while (e.boss_pp == slot && steps < limit) {
            // A hit on the hero may slow time; the slots are measured at full speed.
            global.GAME_SPEED = speed;
            if (player* p = hero()) p->supertime = 0;
            // The hero's health is refilled before each step, so a skill that keeps hitting cannot
            // end the run halfway through a measurement.
            set_v2s(2, 1e7);
            // Read before the step, so at full speed the skill itself ran on t - 1. Tests that
            // need the exact clock of an event subtract 1 for this reason.
            const double t = e.boss_skill_time.num(static_cast<std::size_t>(slot));
            g().step();
            ++steps;
            each(t);
        }
        // The speed is a global, so it is put back for whatever the test steps after the cast.
        global.GAME_SPEED = 1;
        return steps;
    }
    // Moves the hero sideways only and leaves its height alone. The hero must still exist, so
    // tests without one call this before they destroy the player.
    void hero_at(double x) {
        hero()->x = x;
    }
    // Arms the lord's badge at `level` for this fight, as the arena's badge card does.
    void arm_badge(double level) {
        run()->boss_ac_id = 57;
        run()->boss_ac_lv = level;
        run()->boss_ac_state = 0;
        run()->system_hard = 5;
        // Drops earlier reports, so badge_earned() can only find a line written after the badge
        // was armed.
        diag_.clear();
    }
    // The report names the level after the armed one: armed at 6, the line must end in "57,7".
    // Whole lines are compared, so a longer number that merely begins the same way does not count.
    bool badge_earned(double level) const {
        const std::string line = "成就-完成:57," + eng::num_to_text(level + 1);
        return std::find(diag_.begin(), diag_.end(), line) != diag_.end();
    }
};

// ---- the set-up and the entrance ------------------------------------------------------------------

TEST_F(Goblin, TheBladeFallsFasterEachStepSticksAt900AndLiftsTheLordIntoTheFight) {
    // Staged directly rather than through lord(), which would already have waited the entrance
    // out.
    enemy* e = stage_lord(66, 2);
    global.GAME_PP = 1;   // the arena has been climbed
    EXPECT_EQ(v(*e, 7), 2);   // not in hand until the entrance ends
    EXPECT_EQ(v(*e, 0), 270);
    EXPECT_EQ(v(*e, 4), 1);
    EXPECT_EQ(v(*e, 5), 1);
    std::vector<double> falls, lifts;
    // -1e9 means no height has been seen yet and -1 means the blade has not landed. Neither can be
    // mistaken for a real reading.
    double last_y = -1e9, last_lord = e->y, landed_angle = -1;
    bool below_grip = false;
    int frames = 0;
    // The lord is looked up by id after each step, so the loop fails cleanly if it disappears
    // instead of using a stale pointer.
    const double id = e->id();
    while (e->pp == 0 && frames < 700) {
        g().step();
        ++frames;
        e = eng::find<enemy>(id);
        ASSERT_NE(e, nullptr);
        if (ef_circle* b = first_type(27)) {
            // Only steps that end with the blade still falling are recorded, so the landing step,
            // which may be cut short at 900, does not spoil the even growth. The first sighting
            // has no height before it, which is why falls[0] is already the second step's 11 px.
            if (b->pp == 0 && last_y > -1e9) falls.push_back(b->y - last_y);
            if (b->pp >= 1 && landed_angle < 0) landed_angle = b->image_angle;
            if (b->pp >= 1) {
                // y grows downward, so a rising lord gives a positive lift.
                lifts.push_back(last_lord - e->y);
                // A blade lower than the grip has the larger y. The small margin only absorbs
                // rounding.
                below_grip = below_grip || b->y > gun_y(*e) + 1e-9;
                EXPECT_LE(b->y, 900);
            }
            last_y = b->y;
        }
        last_lord = e->y;
    }
    ASSERT_EQ(e->pp, 1);
    ASSERT_GE(falls.size(), 3u);
    // 10 px in its first step, one more every step after.
    EXPECT_EQ(falls[0], 11);
    for (std::size_t k = 1; k < falls.size(); ++k) EXPECT_EQ(falls[k] - falls[k - 1], 1) << k;
    EXPECT_EQ(landed_angle, 270);
    // The lord rises 8 px a step until it stands at 600 or just above.
    ASSERT_FALSE(lifts.empty());
    // The first and last entries are left out, since the lift may begin or end within those steps
    // and move the lord by something other than 8.
    for (std::size_t k = 1; k + 1 < lifts.size(); ++k) EXPECT_EQ(lifts[k], 8) << k;
    EXPECT_LE(e->y, 600);
    // Moving 8 px at a time, the lord can pass 600 by less than one step, so it must come to rest
    // above 592.
    EXPECT_GT(e->y, 592);
    EXPECT_EQ(e->x, 360);
    EXPECT_FALSE(below_grip);
    // The blade is the lord's now: held, drawn in front, gone from the stage.
    EXPECT_EQ(v(*e, 7), 0);
    EXPECT_EQ(e->depth, 0);
    EXPECT_EQ(count_type(27), 0);
    EXPECT_EQ(global.GAME_PP, 2);
}

TEST_F(Goblin, ABladeWhoseLordIsGoneLeavesWithoutAnEntrance) {
    enemy& e = lord(1);
    ef_circle* b = c_falling_blade(e);
    ASSERT_NE(b, nullptr);
    const double id = b->id();
    // The blade finds its lord through myid. With -5 there is none to lift, so it has to remove
    // itself on its next step; its id was taken beforehand because the pointer is no use after
    // that.
    b->myid = -5;
    g().step();
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
}

// ---- slot 1: the thrown blade ---------------------------------------------------------------------

TEST_F(Goblin, TheThrownBladeFliesToAClampedPointAndTheLordFollowsItDownItsLineOfOrbs) {
    // Each case aims the 500 px throw past an edge of the arena, so the clamp really has work to
    // do. The difficulties 1, 3 and 5 also give three lengths of line: 10, 20 and 30 orbs.
    struct Case {
        double d, lord_x, lord_y;
        bool hero;
        double hero_x;
    } cases[] = {
        {1, 360, 600, true, 360},     // straight down: the point is pulled up to 900
        {3, 300, 1000, true, 700},    // flat to the right: pulled in to 670
        {5, 200, 600, false, 0},      // no hero: straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " hero " << c.hero);
        enemy& e = fresh(c.d);
        hero_at(c.hero ? c.hero_x : 360);
        e.x = c.lord_x;
        e.y = c.lord_y;
        if (!c.hero) g().world().destroy_all<player>();
        const double mp = e.gunnum_max;
        double tx = 0, ty = 0, sx = 0, sy = 0, angle = 0, line_clock = 0, last_x = 0, last_y = 0;
        bool thrown = false, held_in_wind_up = true;
        struct Orb {
            double x, y, atime, sp_flag, atk_add, scale;
        };
        std::vector<Orb> line;
        struct Weak {
            double mp_re = 0, ltime = 0, stime = 0, fix_x = 0, fix_y = 0, size = 0, maxhp = 0;
            int count = 0;
        } weak;
        cast(e, 1, [&](double t) {
            // The weak point is read right after the skill's first step, because it may be gone by
            // the time the cast returns.
            if (t == 0) {
                weak.count = g().count<o_weak>();
                // The braces replace the whole struct, so the count taken just above is passed in
                // again; otherwise it would fall back to 0.
                if (const o_weak* w = g().first<o_weak>())
                    weak = {w->mp_re, w->ltime, w->stime, w->fix_x, w->fix_y, w->size, w->maxhp, weak.count};
            }
            // Until the clock nears -98 the blade must stay in the hand. The throw itself is
            // allowed only in a step that starts between -98 and -101.
            if (t > -98) held_in_wind_up = held_in_wind_up && v(e, 7) == 0;
            // Caught once, at its first sighting. Index 0 of thunder_x and thunder_y is the point
            // it flies to and index 1 the point it left from.
            if (ef_circle* w = first_type(25); w && !thrown) {
                thrown = true;
                EXPECT_LE(t, -98);
                EXPECT_GT(t, -101);
                tx = w->thunder_x.num(0);
                ty = w->thunder_y.num(0);
                sx = w->thunder_x.num(1);
                sy = w->thunder_y.num(1);
                angle = v(e, 0);
                EXPECT_EQ(v(e, 7), 2);
                // While the blade is out, value 3 holds its id, which ties the lord to that one
                // object.
                EXPECT_EQ(v(e, 3), w->id());
                EXPECT_NEAR(w->image_angle, angle, 1e-9);
            }
            // The blade's disappearance marks the step in which the line is laid. The orbs are
            // copied in that same step, while they still stand where they were put.
            if (line.empty() && thrown && count_type(25) == 0) {
                line_clock = t - 1;   // the clock this step ran on
                eng::with<ob_bu2>([&](ob_bu2& b) {
                    if (b.type == 91) line.push_back({b.x, b.y, b.atime, b.sp_flag, b.atk_add, b.image_xscale});
                });
                // Where the blade stopped, the lord's grip is now.
                EXPECT_NEAR(e.x, last_x, 1e-6);
                EXPECT_NEAR(gun_y(e), last_y, 1e-6);
                EXPECT_EQ(v(e, 7), 0);
            }
            // This update stays below the check for the vanished blade: in the step that removes
            // it, last_x and last_y still hold its final position from the step before.
            if (ef_circle* w = first_type(25)) {
                last_x = w->x;
                last_y = w->y;
            }
        });
        EXPECT_TRUE(held_in_wind_up);
        ASSERT_TRUE(thrown);
        // The point 500 px toward the hero (or straight down), pulled into the arena.
        const double a = c.hero ? fx::point_direction(sx, sy, c.hero_x, hero()->y + hero()->digy) : 270;
        // y grows downward, so the sine is subtracted: at 270 degrees the sine is -1 and the point
        // lies at sy + 500.
        const double raw_x = sx + eng::dcos(a) * 500, raw_y = sy - eng::dsin(a) * 500;
        EXPECT_TRUE(raw_x < 50 || raw_x > 670 || raw_y < 150 || raw_y > 900);   // the case clamps
        EXPECT_NEAR(tx, std::clamp(raw_x, 50.0, 670.0), 1e-6);
        EXPECT_NEAR(ty, std::clamp(raw_y, 150.0, 900.0), 1e-6);
        // The blade is turned toward the clamped point, not toward the hero, so in a corner the
        // two directions may differ.
        EXPECT_NEAR(angle, fx::point_direction(sx, sy, tx, ty), 1e-9);
        // The line: 5 + 5d orbs from the start toward the blade, launching one after another.
        EXPECT_LT(line_clock, -120);
        EXPECT_GE(line_clock, -121);
        // It had closed on its point by then.
        EXPECT_NEAR(last_x, tx, 5);
        // A fifth of the remaining way each step leaves 500 x 0.8^21, about 4.6 px, of a full 500
        // px throw after 21 steps. That is why 5 px is enough room.
        EXPECT_NEAR(last_y, ty, 5);
        const std::size_t n = static_cast<std::size_t>(5 + 5 * c.d);
        ASSERT_EQ(line.size(), n);
        const double dis = std::hypot(last_x - sx, last_y - sy);
        std::set<double> delays;
        for (std::size_t i = 0; i < n; ++i) {
            const Orb& b = line[i];
            delays.insert(b.atime);
            EXPECT_EQ(b.sp_flag, c.d);
            EXPECT_EQ(b.atk_add, 3);
            EXPECT_NEAR(b.scale, 0.3, 1e-9);
            const double r = std::hypot(b.x - sx, b.y - sy);
            // Orb i stands at i/n of the way, so the first is on the starting point and the last
            // one gap short of the blade. With 10 orbs over 300 px they stand at 0, 30 and so on
            // up to 270.
            EXPECT_NEAR(r, dis * static_cast<double>(i) / static_cast<double>(n), 2) << i;
        }
        // A set drops equal delays, so n entries mean no two orbs share a launch step.
        EXPECT_EQ(delays.size(), n);
        EXPECT_EQ(*delays.begin(), 2);
        EXPECT_EQ(e.boss_skill_time.num(1), 300);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(v(e, 7), 0);
        // The skill costs 10 MP, the same amount its weak point carries in mp_re.
        EXPECT_EQ(mp - e.gunnum, 10);
        EXPECT_EQ(weak.mp_re, 10);
        EXPECT_EQ(weak.ltime, 220);
        EXPECT_EQ(weak.stime, 100);
        EXPECT_EQ(weak.fix_x, 0);
        EXPECT_EQ(weak.fix_y, -160);
        EXPECT_EQ(weak.size, 0.2);
        EXPECT_EQ(weak.maxhp, std::floor(e.hpmax * 0.05));
        EXPECT_EQ(weak.count, 1);
    }
}

// The line is laid, not shot: the step that lays its 5 + 5d orbs plays no shot sound.
TEST_F(Goblin, TheLineOfOrbsIsLaidInSilence) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        enemy& e = fresh(d);
        hero_at(600);
        // -1 marks a sound count that was never taken, so a line that failed to appear cannot pass
        // as a silent one.
        int line_steps = 0, blade_sounds = -1, shots = -1;
        int blade_before = 0, shots_before = 0;
        cast(e, 1, [&](double) {
            int orbs = 0;
            eng::with<ob_bu2>([&](ob_bu2& b) { orbs += b.type == 91 ? 1 : 0; });
            const int blade_now = g().count_plays("snd_130"), shots_now = g().audio().count(eng::AudioCall::Kind::play);
            // The play counters only add up, so the line's own sounds are the counts now minus
            // those at the end of the step before. Later steps with orbs are skipped, since
            // launches may bring sounds of their own.
            if (orbs > 0 && line_steps++ == 0) {
                EXPECT_EQ(orbs, 5 + 5 * d);
                blade_sounds = blade_now - blade_before;
                shots = shots_now - shots_before;
            }
            blade_before = blade_now;
            shots_before = shots_now;
        });
        ASSERT_GT(line_steps, 0);
        EXPECT_EQ(blade_sounds, 0);
        // One sound for each orb would give 10 here at difficulty 1 and 30 at difficulty 5, far
        // over the 2 allowed.
        EXPECT_LE(shots, 2) << "whatever else the stage plays, not a sound an orb";
    }
}

TEST_F(Goblin, TheLinesOrbsLaunchAtTheHeroInTurnAtTheirDifficultysPace) {
    enemy& e = lord(4);
    hero_at(600);
    // Keyed by id rather than by pointer, because an orb may hit something and vanish while others
    // still wait.
    std::map<double, double> launched;   // bullet id -> step it took its speed
    int step = 0;
    cast(e, 1, [&](double) {
        ++step;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            // An orb waits with no speed of its own, so the first step with rsp above 0 is its
            // launch. At difficulty 4 that speed is 10 + 8 = 18.
            if (b.type == 91 && b.rsp > 0 && !launched.count(b.id())) {
                launched[b.id()] = step;
                EXPECT_EQ(b.rsp, 10 + 2 * 4);
            }
        });
    });
    // Gives orbs that might still be waiting when the slot ends 40 more steps to launch, so the
    // count below is of the whole line.
    for (int k = 0; k < 40; ++k) {
        ++step;
        g().step();
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.type == 91 && b.rsp > 0 && !launched.count(b.id())) launched[b.id()] = step;
        });
    }
    ASSERT_EQ(launched.size(), 25u);
    std::set<double> steps;
    for (const auto& [id, s] : launched) steps.insert(s);
    EXPECT_EQ(steps.size(), 25u);   // one after another, a step apart
    // 25 different steps that span just 24 leave no gap: one orb goes in each step.
    EXPECT_EQ(*steps.rbegin() - *steps.begin(), 24);
}

TEST_F(Goblin, ADamagedDifficultyNeverFloodsTheChainLine) {
    // Too large, negative and not a number: 5 + 5d makes no usable count from any of them. The
    // value is written only after the lord was staged at difficulty 2, so the skill step alone has
    // to cope with it.
    for (double d : {1e9, -3.0, std::nan("")}) {
        SCOPED_TRACE(d);
        enemy& e = fresh(2);
        quiet(e);
        set_v2s(9, d);
        e.boss_pp = 1;
        // Phase 2 with the clock at -121 puts the lord right at the step that lays the line,
        // without playing the wind-up and the flight.
        e.boss_skill_v.set(1, 2);           // the blade is out
        e.boss_skill_time.set(1, -121);
        g().world().destroy_all<ob_bu2>();
        big_boss_skill(e);
        int orbs = 0;
        eng::with<ob_bu2>([&](ob_bu2& b) { orbs += b.type == 91 ? 1 : 0; });
        // 30 is the length of the line at difficulty 5. Whatever the stored difficulty, the phase
        // must also move on to 3, so the line is not laid again in the next step.
        EXPECT_LE(orbs, 30);
        EXPECT_EQ(v(e, 1), 3);
    }
}

// ---- slot 2: the counter-swing ---------------------------------------------------------------------

TEST_F(Goblin, HurtingHitsWindTheCounterDownTwentyTimesTheDifficultyEach) {
    struct Case {
        double d;
        int hits;   // hits from a fresh 600 until the one that takes it below 0
    } cases[] = {{1, 31}, {2, 16}, {3, 11}, {5, 7}};
    // The swing needs a clock below 0, not at 0. At difficulty 1 each hit takes 20, so 30 hits
    // reach exactly 0 and the 31st swings; at difficulty 5 six hits of 100 reach 0 and the seventh
    // swings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = fresh(c.d);
        quiet(e);
        e.boss_pp = -1;
        e.boss_skill_time.set(2, 600);
        int hits = 0;
        while (v(e, 7) != 1 && hits < 100) {
            lord_66_counter(e);
            ++hits;
            // The hit that swings puts the clock back to 600, so the running total is checked only
            // for the hits before it.
            if (v(e, 7) != 1) {
                EXPECT_EQ(e.boss_skill_time.num(2), 600 - 20 * c.d * hits);
            }
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(e.boss_skill_time.num(2), 600);
    }
}

TEST_F(Goblin, TheCounterSwingsInEveryStateButExhaustedAndNeverWithTheBladeThrown) {
    // Blade 1 in states 3 to 5 means the sword is already swinging, and a counter may still start
    // over it. Exhaustion (99) and a blade out of the hand (2) each rule it out.
    struct Case {
        double state, blade;
        bool swings;
    } cases[] = {{-1, 0, true}, {0, 0, true}, {1, 0, true}, {3, 1, true}, {4, 1, true},
                 {5, 1, true},  {99, 0, false}, {1, 2, false}, {-1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " blade " << c.blade);
        enemy& e = fresh(3);
        quiet(e);
        hero_at(100);
        e.boss_pp = c.state;
        e.boss_skill_v.set(7, c.blade);
        // An arbitrary mark in another slot's clock: if it is still -42 afterwards, the counter
        // did not disturb the skill that is running.
        e.boss_skill_time.set(3, -42);
        // At difficulty 3 one hit takes 60, so 10 drops to -50 and a single call is enough to
        // swing.
        e.boss_skill_time.set(2, 10);
        e.gunnum = 50;
        // Read before the call, because the swing turns the side over and the old value is needed
        // to see that.
        const double side = v(e, 5);
        lord_66_counter(e);
        EXPECT_EQ(e.boss_pp, c.state);                    // the running skill goes on
        EXPECT_EQ(e.boss_skill_time.num(3), -42);
        const std::vector<ef_ani*> made = cones();
        if (!c.swings) {
            // When the counter is ruled out, the hit does not even wind the clock down, so hits on
            // an exhausted lord are not saved up for later.
            EXPECT_EQ(e.boss_skill_time.num(2), 10);
            EXPECT_EQ(e.gunnum, 50);
            EXPECT_TRUE(made.empty());
            continue;
        }
        EXPECT_EQ(e.boss_skill_time.num(2), 600);
        EXPECT_EQ(e.gunnum, 49);
        EXPECT_EQ(v(e, 7), 1);
        EXPECT_EQ(v(e, 5), -side);
        // The width of the arc is checked as a range because it may differ from swing to swing.
        EXPECT_GE(v(e, 6), 190);
        EXPECT_LE(v(e, 6), 220);
        const double p = q_pd(e.x, e.y + e.digy, 270);
        // The blade starts half an arc to one side of its aim, using the side already turned over.
        // With an aim of 270, side 1 and an arc of 200 it starts at 170.
        EXPECT_NEAR(v(e, 0), p - v(e, 5) * v(e, 6) / 2, 1e-9);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->sp_time, 1);                     // it strikes
        EXPECT_NEAR(made[0]->image_angle, p, 1e-9);
        EXPECT_EQ(made[0]->image_xscale, 1.5);
        // The cone is mirrored by the sign of its height, so the picture sweeps the same way as
        // the blade.
        EXPECT_EQ(made[0]->image_yscale, -v(e, 5) * 1.5);
        EXPECT_EQ(made[0]->image_blend, eng::make_colour_rgb(235, 235, 2));
        EXPECT_EQ(made[0]->y, e.y + e.digy);
    }
}

TEST_F(Goblin, TheCounterCanSpendTheLastMp) {
    enemy& e = lord(5);
    quiet(e);
    e.boss_pp = -1;
    // A counter costs 1 MP, but having less does not stop it: 0.5 ends at 0 rather than at -0.5.
    e.gunnum = 0.5;
    e.boss_skill_time.set(2, 1);
    lord_66_counter(e);
    EXPECT_EQ(e.gunnum, 0);
    EXPECT_EQ(v(e, 7), 1);
}

TEST_F(Goblin, TheHerosBulletsThatHurtTheLordBringTheCounterSwing) {
    enemy& e = lord(5);
    quiet(e);
    // At difficulty 5 one hit takes 100, so the first bullet that hurts the lord must bring the
    // swing. Unlike the tests above, this one goes through the hero's real shots.
    e.boss_skill_time.set(2, 1);
    e.boss_wudi = 0;
    hero_at(360);
    const double mp = e.gunnum;
    bool swung = false;
    for (int f = 0; f < 1200 && !swung; ++f) {
        if (hero()->pp == 1 && f % 12 == 0) g().tap(e.x, e.y + e.digy);
        else g().step();
        // The clock started at 1 and only falls between swings, so a reading of 600 can only be
        // the reset that follows one.
        swung = e.boss_skill_time.num(2) == 600;
    }
    ASSERT_TRUE(swung);
    EXPECT_EQ(mp - e.gunnum, 1);
    const std::vector<ef_ani*> made = cones();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->image_xscale, 1.5);
}

// ---- slot 3: the leap -------------------------------------------------------------------------------

TEST_F(Goblin, TheLeapStrikesAtSeventyPercentOnTheFirstDifficultyAndThirtyOnTheFifth) {
    // The strike comes at 0.8 - 0.1d of the leap: 0.7 at difficulty 1, 0.5 at 3 and 0.3 at 5. The
    // last case has no hero, so the lord has to pick a landing point itself.
    struct Case {
        double d, progress;
        bool hero;
    } cases[] = {{1, 0.70, true}, {3, 0.50, true}, {5, 0.30, true}, {2, 0.60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " hero " << c.hero);
        enemy& e = fresh(c.d);
        hero_at(150);
        if (!c.hero) g().world().destroy_all<player>();
        e.x = 500;
        e.y = 650;
        const double mp = e.gunnum_max;
        double start_x = 0, start_y = 0, strike_clock = 0, strike_x = 0, strike_y = 0;
        int strikes = 0;
        const int steps = cast(e, 3, [&](double t) {
            // 0 stands for not recorded yet, which works because the lord was placed at 500, 650
            // and leaps from there.
            if (v(e, 1) >= 2 && start_x == 0) {
                start_x = e.k_draw_x2;
                start_y = e.k_draw_y2;
            }
            // Phase 3 begins in the step of the strike, so place, clock and cones are all taken
            // from that one step.
            if (v(e, 1) == 3 && strikes == 0) {
                strike_clock = t - 1;   // the clock this step ran on
                strike_x = e.x;
                strike_y = e.y;
                for (ef_ani* a : cones()) {
                    ++strikes;
                    EXPECT_EQ(a->image_xscale, 1.3);
                    EXPECT_EQ(a->sp_time, 1);
                }
            }
        });
        EXPECT_EQ(start_x, 500);
        EXPECT_EQ(start_y, 650);
        if (c.hero) {
            EXPECT_EQ(v(e, 2), 150);
            EXPECT_EQ(v(e, 3), hero()->y);
        } else {
            // Without a hero the landing point is free, so only its bounds inside the arena can be
            // checked.
            EXPECT_GE(v(e, 2), 100);
            EXPECT_LE(v(e, 2), 620);
            EXPECT_GE(v(e, 3), 100);
            EXPECT_LE(v(e, 3), 1000);
        }
        EXPECT_EQ(strikes, 1);
        // The leap runs from clock -100 to -200, so a strike at -170 is 70 / 100 = 0.7. The margin
        // of 0.011 allows for one step of the clock.
        EXPECT_NEAR(std::clamp(-strike_clock - 100, 0.0, 100.0) / 100, c.progress, 0.011);
        // It stays where the strike found it.
        EXPECT_EQ(e.x, strike_x);
        EXPECT_EQ(e.y, strike_y);
        EXPECT_EQ(e.boss_skill_time.num(3), 300);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(mp - e.gunnum, 5);
        // The strike falls near step 180 - 10d, and the skill must last more than 10 steps beyond
        // it: over 180 steps at difficulty 1 and over 140 at difficulty 5.
        EXPECT_GT(steps, 190 - 10 * c.d);
        ASSERT_EQ(g().count<o_weak>(), 1);
        EXPECT_EQ(g().first<o_weak>()->mp_re, 5);
    }
}

// ---- slot 4: the crescents ------------------------------------------------------------------------

TEST_F(Goblin, TheCrescentsComeEveryFiftyStepsTwoAtTheFirstDifficultyAndSixAtTheFifth) {
    // The number of crescents is the difficulty plus one.
    struct Case {
        double d;
        int crescents;
    } cases[] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = fresh(c.d);
        hero_at(600);
        const double mp = e.gunnum_max;
        // The second round casts on the same lord, so a blade, phase or scale left behind by the
        // first would show up as a wrong count or place.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            std::map<double, double> made;   // id -> clock it came at
            double scale_at_wind_up_end = 0;
            bool glided = false;
            cast(e, 4, [&](double t) {
                // Both steps of this window write here and the later one stands, which gives the
                // state at the very end of the wind-up: the lord at 360, 750 and value 4 almost
                // grown to 3.
                if (t > -99 && t <= -97) {
                    scale_at_wind_up_end = v(e, 4);
                    glided = std::fabs(e.x - 360) < 2 && std::fabs(e.y - 750) < 2;
                }
                eng::with<ef_circle>([&](ef_circle& k) {
                    // Each crescent is checked only in the step it first appears, before the lord
                    // moves on and its grip no longer matches.
                    if (k.type != 26 || made.count(k.id())) return;
                    made[k.id()] = t;
                    EXPECT_NEAR(k.x, e.x, 1e-9);
                    EXPECT_NEAR(k.y, gun_y(e), 1e-9);
                    const double to_hero = q_pd(k.x, k.y, 270);
                    // angle_difference works across the 0/360 seam, where a plain subtraction
                    // would make 359 and 1 look far apart.
                    EXPECT_LE(std::fabs(fx::angle_difference(k.image_angle, to_hero)), 30 + 1e-9);
                    EXPECT_EQ(k.ptime, 100 - 0);   // made by the lord after its own step
                    EXPECT_EQ(k.image_xscale, 1.5);
                    EXPECT_EQ(v(e, 7), 1);
                });
            });
            EXPECT_EQ(static_cast<int>(made.size()), c.crescents);
            std::set<double> beats;
            // One is taken off to get the clock the step ran on: a crescent first seen with t at
            // -149 came at -150, a multiple of 50.
            for (const auto& [id, t] : made) beats.insert(std::floor(t - 1));
            for (double b : beats) EXPECT_EQ(std::fmod(b, 50), 0) << b;
            EXPECT_GT(scale_at_wind_up_end, 2.9);
            EXPECT_TRUE(glided);
            EXPECT_EQ(e.boss_skill_time.num(4), 500);
            EXPECT_EQ(e.boss_pp, 0);
            EXPECT_EQ(v(e, 7), 0);
            if (round == 0) {
                EXPECT_EQ(mp - e.gunnum, 30);
            }
            // Crescents still in their warning would strike during the next round, and a strike
            // pushes the lord 25 px and starts a swing.
            g().world().destroy_all<ef_circle>();
            g().world().destroy_all<o_weak>();
        }
    }
}

// ---- slot 5: the sword storm -----------------------------------------------------------------------

TEST_F(Goblin, TheStormFiresTenVolleysOfSevenBladesOnTheFirstDifficultyAndThirtyFiveOnTheFifth) {
    struct Case {
        double d;
        int volleys;
    } cases[] = {{1, 10}, {5, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = fresh(c.d);
        hero_at(600);
        e.x = 200;
        e.y = 800;
        // Ids are collected because the bullets are destroyed after every step. Seven blades a
        // volley make 70 at difficulty 1 and 245 at difficulty 5.
        std::set<double> blades;
        int look_only = 0, striking = 0;
        double first_angle = 0;
        std::set<double> seen_cones;
        bool first = true;
        double weak_life = 0, weak_mp = 0, storm_x = 0, storm_y = 0;
        cast(e, 5, [&](double) {
            if (first) {
                first_angle = v(e, 0);
                first = false;
                if (const o_weak* w = g().first<o_weak>()) {
                    weak_life = w->ltime;
                    weak_mp = w->mp_re;
                }
            }
            // Phase 2 is the storm itself, so this keeps the place where the lord's approach
            // ended. It was set down at 200, 800, well away from its point, to make that approach
            // count.
            if (v(e, 1) == 2 && storm_x == 0) {
                storm_x = e.x;
                storm_y = e.y;
            }
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (b.type == 94) blades.insert(b.id());
            });
            for (ef_ani* a : cones()) {
                // A cone lasts longer than one step, so insert() lets each be counted only when it
                // is new. The storm's cones are for show; its blades do the hitting.
                if (seen_cones.insert(a->id()).second) (a->sp_time == 0 ? look_only : striking) += 1;
            }
            // Removed once counted, so that none flies on to strike the hero during the long
            // storm.
            g().world().destroy_all<ob_bu2>();
        });
        EXPECT_EQ(first_angle, -90 + 80 * 1);   // the swing side starts at 1
        EXPECT_EQ(static_cast<int>(blades.size()), 7 * c.volleys);
        EXPECT_EQ(look_only, c.volleys);
        EXPECT_EQ(striking, 0);
        // The storm starts within 50 px of its point above the centre.
        EXPECT_LT(std::hypot(storm_x - 360, storm_y - 500), 50);
        // The other timed slots come back at 300 or 500. 9999 keeps the storm from returning soon
        // by its own clock.
        EXPECT_EQ(e.boss_skill_time.num(5), 9999);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(weak_life, 520 + 100 * c.d);
        EXPECT_EQ(weak_mp, 30);
    }
}

// ---- ready, exhausted, the last bar --------------------------------------------------------------

TEST_F(Goblin, ReadyDriftsTowardTheCentreAndTheHighestSpentTimedSlotStarts) {
    // When several clocks have run out, the highest slot wins. Slot 2 is never chosen, so with {2}
    // alone the lord stays ready and with {2, 4} it starts 4.
    struct Case {
        std::vector<int> spent;
        double starts;
    } cases[] = {{{1}, 1}, {{1, 3}, 3}, {{1, 3, 4, 5}, 5}, {{2}, -1}, {{2, 4}, 4}, {{}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        enemy& e = fresh(2);
        quiet(e);
        for (int s : c.spent) e.boss_skill_time.set(static_cast<std::size_t>(s), 0);
        e.boss_pp = -1;
        e.x = 100;
        e.y = 900;
        e.boss_skill_v.set(4, 3);
        // A single call of the lord's skill step, so the drift and the clocks below are those of
        // exactly one step.
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, c.starts);
        // The lord covers 0.5% of the way to 360, 600 each step: from 100, 900 it moves to 101.3,
        // 898.5.
        EXPECT_NEAR(e.x, 100 + 260 * 0.005, 1e-9);
        EXPECT_NEAR(e.y, 900 - 300 * 0.005, 1e-9);
        EXPECT_NEAR(v(e, 4), 2.8, 1e-9);
        EXPECT_EQ(e.crazy_time, 0);
        // Slot 2 stays spent, waiting for a hit.
        if (std::count(c.spent.begin(), c.spent.end(), 2)) {
            EXPECT_LE(e.boss_skill_time.num(2), 0);
        } else {
            EXPECT_EQ(e.boss_skill_time.num(2), 100000 - 1);
        }
    }
}

TEST_F(Goblin, ExhaustedItRefillsOverNineHundredLessSixtyPerDifficultyStepsAndCannotCounter) {
    for (double d : {1.0, 4.0}) {
        SCOPED_TRACE(d);
        enemy& e = fresh(d);
        quiet(e);
        e.gunnum = 0;
        // State 0 is the end of a skill. With no MP left the lord goes from there to 99 instead of
        // back to ready.
        e.boss_pp = 0;
        big_boss_skill(e);   // skill over: no MP left
        ASSERT_EQ(e.boss_pp, 99);
        big_boss_skill(e);
        // The refill per step is worked out once from the difficulty: full MP spread over 840
        // steps at difficulty 1 and over 660 at difficulty 4.
        EXPECT_NEAR(v(e, 2), e.gunnum_max / (900 - 60 * d), 1e-9);
        int rings = 0;
        eng::with<ef_ani>([&](ef_ani& a) {
            if (a.sprite_index != sprite_of("spr_r_lock")) return;
            ++rings;
            EXPECT_EQ(a.fix_y, -70);
            EXPECT_EQ(a.size, 0.2);
        });
        EXPECT_EQ(rings, 1);
        e.boss_skill_time.set(2, 1);
        lord_66_counter(e);
        EXPECT_EQ(e.boss_skill_time.num(2), 1);
        // Starts at 1 because the call that set the refill amount was already one step of
        // exhaustion.
        int steps = 1;
        while (e.boss_pp == 99 && steps < 2000) {
            big_boss_skill(e);
            ++steps;
        }
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_NEAR(steps, 900 - 60 * d, 3);
    }
}

TEST_F(Goblin, OnlyTheLastBarStartsTheStormAtOnce) {
    enemy& e = lord(2);
    quiet(e);
    ASSERT_EQ(e.big_boss_life, 2);
    // Clears older animations, so the largest ring found on the lord below has to be the one made
    // when its bar breaks.
    g().world().destroy_all<ef_ani>();
    e.hp = 0;
    g().step(1);
    EXPECT_EQ(e.big_boss_life, 1);
    EXPECT_NEAR(e.boss_wudi, 60 * 2, 2);
    double shield = 0;
    eng::with<ef_ani>([&](ef_ani& a) { if (a.myid == e.id()) shield = std::max(shield, a.image_xscale); });
    EXPECT_NEAR(shield, 1.3 * 3, 1e-9);   // three times the shared ring
    // The clock of slot 5 must still be far off after the first lost bar, while the MP is already
    // full again.
    g().step(2);
    EXPECT_GT(e.boss_skill_time.num(5), 1000);
    EXPECT_EQ(e.gunnum, e.gunnum_max);
    // Sets slot 5 far off once more, so the low clock at the end can only come from losing the
    // second bar.
    quiet(e);
    e.boss_wudi = 0;
    e.hp = 0;
    g().step(1);
    EXPECT_EQ(e.big_boss_life, 0);
    EXPECT_LE(e.boss_skill_time.num(5), 1);
}

// ---- slow motion and the progress bar -------------------------------------------------------------

TEST_F(Goblin, InSlowMotionEachSkillStillActsOncePerWholeClockValue) {
    struct Case {
        int slot;
        double d;
    } cases[] = {{1, 2}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        std::vector<int> counts;
        // The same skill is cast at full speed and at a tenth of it. A skill that acted on every
        // step instead of every whole clock value would make about ten times as many orbs or
        // crescents.
        for (double speed : {1.0, 0.1}) {
            enemy& e = fresh(c.d);
            hero_at(600);
            std::set<double> made;
            const int steps = cast(e, c.slot, [&](double) {
                eng::with<ef_circle>([&](ef_circle& k) {
                    if (k.type == 26) made.insert(k.id());
                });
                eng::with<ob_bu2>([&](ob_bu2& b) {
                    if (b.type == 91) made.insert(b.id());
                });
            }, 20000, speed);
            EXPECT_EQ(e.boss_pp, 0);
            if (speed < 1) {
                // Makes sure the clock really was slow: slot 1 runs down to about -250, which
                // takes some 2500 steps at a tenth of the speed.
                EXPECT_GT(steps, 2000);
            }
            counts.push_back(static_cast<int>(made.size()));
        }
        EXPECT_GT(counts[0], 0);
        // A slow clock passes through the whole value at a band's far edge too, so one more
        // beat may fall there.
        EXPECT_GE(counts[1], counts[0]);
        EXPECT_LE(counts[1], counts[0] + 1);
    }
}

TEST_F(Goblin, TheProgressBarShowsTheWindUpThenTheSkillRunningDown) {
    struct Case {
        int slot;
        double d, clock_before, phase, bar;
    } cases[] = {
        {1, 1, -50, 1, 51},                       // wind-up: the clock itself
        {1, 1, -174, 3, 50},                      // after it: 100 at -100, 0 at -250
        {3, 1, -144, 3, 50},                      // 0 at -190 on the first difficulty
        {4, 2, -250, 1, 100 * (1 - 151.0 / 300)}, // 0 at -400 on the second
        {5, 1, -110, 1, 55.5},                    // the storm's wind-up shows half the clock
        {5, 1, -400, 2, 100 * (1 - 201.0 / 400)}, // 100 at -200, 0 at -600
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " at " << c.clock_before);
        enemy& e = fresh(c.d);
        quiet(e);
        e.boss_pp = c.slot;
        e.boss_skill_v.set(1, c.phase);
        e.boss_skill_time.set(static_cast<std::size_t>(c.slot), c.clock_before);
        // The call takes 1 off the clock before it sets the bar. From -174 the clock becomes -175,
        // which is 75 of the 150 between -100 and -250, so the bar shows 50.
        big_boss_skill(e);
        EXPECT_NEAR(e.crazy_time, c.bar, 1e-9);
    }
}

// ---- the badge reports ----------------------------------------------------------------------------

TEST_F(Goblin, LeavingTheGroundDuringTheStormLosesItsBadgeWhichIsOtherwiseEarnedAtItsEnd) {
    // Both runs are the same storm apart from the jump, so only leaving the ground can make the
    // difference.
    for (bool jumps : {false, true}) {
        SCOPED_TRACE(jumps);
        enemy& e = fresh(3);
        hero_at(600);
        arm_badge(6);
        cast(e, 5, [&](double t) {
            // A hero in the air for a few steps in the middle of the storm.
            if (jumps && t < -300 && t > -305) hero()->y = 900;
            // A blade that finds the hero fails the badge too: none is let through.
            g().world().destroy_all<ob_bu2>();
        });
        EXPECT_EQ(badge_earned(6), !jumps);
        // 1 means the badge has been settled, whether won or lost; only the report line tells the
        // two apart.
        EXPECT_EQ(run()->boss_ac_state, 1);
    }
}

TEST_F(Goblin, ACrescentThatFindsTheHeroFailsTheCleanBadge) {
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit);
        enemy& e = fresh(3);
        quiet(e);
        e.guntimesp = 0;
        arm_badge(2);
        player* p = hero();
        p->x = 360;
        // The crescent stands 200 px above the hero's centre, well within reach. Pointing down it
        // finds the hero, pointing up it has the hero behind it.
        c_crescent(360, p->y + p->digy - 200, hit ? 270 : 90);
        // The strike comes at step 101 and the hurt follows a little later, so two more steps are
        // run.
        g().step(103);
        EXPECT_EQ(run()->boss_ac_state, hit ? 1 : 0);
    }
}

// ---- the hazards ---------------------------------------------------------------------------------

TEST_F(Goblin, AThrownBladeClosesAFifthOfTheWayEachStepAndWaitsForItsLord) {
    lord(1);
    ef_circle* w = c_thrown_blade(100, 200, 600, 800, 45);
    ASSERT_NE(w, nullptr);
    // The expected place is moved by the same rule alongside the blade. From x 100 toward 600 it
    // goes to 200, then 280, then 344, each step shorter than the last.
    double x = 100, y = 200;
    for (int k = 0; k < 40; ++k) {
        g().step();
        x += (600 - x) * 0.2;
        y += (800 - y) * 0.2;
        EXPECT_NEAR(w->x, x, 1e-6);
        EXPECT_NEAR(w->y, y, 1e-6);
        EXPECT_GE(w->atime, 0);
        EXPECT_LE(w->atime, 1);
    }
    EXPECT_EQ(count_type(25), 1);   // it never ends by itself
    global.GAME_SPEED = 0.1;
    g().step();
    // At a tenth of the speed the share of the way shrinks with it, from 0.2 to 0.02.
    EXPECT_NEAR(w->x, x + (600 - x) * 0.02, 1e-6);
    global.GAME_SPEED = 1;
}

TEST_F(Goblin, ACrescentStrikesOnceAfterItsWarningAlongAHalfPlaneOf510Px) {
    struct Case {
        double angle, dx, dy;   // the hero's centre from the crescent
        bool hit;
    } cases[] = {
        {270, 0, 300, true},      // straight ahead
        {270, 0, 505, true},      // just inside 340 x 1.5
        {270, 0, 515, false},     // just beyond
        {270, 200, 0, true},      // 90 degrees off is still inside
        {90, 0, 100, false},      // behind it, however close
        {0, 300, 50, true},
        {180, 300, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " at " << c.dx << "," << c.dy);
        enemy& e = fresh(2);
        quiet(e);
        e.guntimesp = 0;   // no standard shots to blur the hero's health
        e.x = 360;
        e.y = 600;         // where the ready drift leaves it be
        player* p = hero();
        p->x = 360;
        // The offset is taken off the hero's place, so the crescent is put around the hero and the
        // hero can stay on the ground.
        const double cx = p->x - c.dx, cy = p->y + p->digy - c.dy;
        g().world().destroy_all<ob_bu2>();
        ef_circle* k = c_crescent(cx, cy, c.angle);
        ASSERT_NE(k, nullptr);
        const double id = k->id();
        const double lord_x = e.x, lord_y = e.y;
        int steps = 0;
        // The crescent is looked up by id each time because it may be gone after a step. Phase 2
        // means it has struck.
        while (eng::find<ef_circle>(id) && eng::find<ef_circle>(id)->pp < 2 && steps < 200) {
            // Pins the hero before each step, so any speed found after the last one was given by
            // the strike itself.
            p->x = 360;
            p->rvsp = 0;
            p->hsp_at = 0;
            g().step();
            ++steps;
        }
        EXPECT_EQ(steps, 101);   // 100 steps of warning, then the strike
        // Knocked up (gravity has already had a step of it) and hurt a step later.
        EXPECT_EQ(p->hsp_at == 100 && p->rvsp < 0, c.hit);
        // Taken after the strike but before its damage arrives, so the comparison at the end sees
        // only what this crescent did.
        const double hp = get_v2s(2);
        // The lord lunged 25 px along it and swung; the slash picture does not strike again.
        EXPECT_NEAR(std::hypot(e.x - lord_x, e.y - lord_y), 25, 1e-6);
        EXPECT_EQ(v(e, 7), 1);
        const std::vector<ef_ani*> made = cones();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->sp_time, 0);
        EXPECT_EQ(made[0]->image_xscale, 2.5);
        g().step();
        // The crescent stays for the step of its strike and is gone one step later, so it cannot
        // strike twice.
        EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
        g().step(2);
        EXPECT_EQ(get_v2s(2) < hp, c.hit);
    }
}

TEST_F(Goblin, ACrescentAlsoStrikesTheHerosOrbsAndTurretsInItsHalfPlane) {
    // Types 0 and 2 are struck when in reach, while type 1 is spared even straight ahead at 100
    // px. The one at 400, 10 is nearly 89 degrees off the crescent's direction, just inside the
    // half plane, and 520 is past the 510 px reach.
    struct Case {
        double type, dx, dy;   // from the crescent, which points straight down
        bool hit;
    } cases[] = {
        {0, 0, 300, true}, {2, 400, 10, true}, {0, 0, 520, false}, {2, 0, -50, false}, {1, 0, 100, false},
    };
    enemy& e = lord(2);
    quiet(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "orb " << c.type << " at " << c.dx << "," << c.dy);
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_jj>();
        o_jj* j = eng::instance_create<o_jj>(200 + c.dx, 300 + c.dy);
        j->type = c.type;
        ef_circle* k = c_crescent(200, 300, 270);
        ASSERT_NE(k, nullptr);
        k->pp = 1;   // its warning is over
        // Only the crescent's own step is run, so neither the orb nor the lord moves between
        // placing and striking.
        ASSERT_TRUE(skill::temple_hazard_step(*k));
        int packets = 0;
        // A strike on an orb shows up as a bullet of type 199 whose myid is that orb, so matching
        // the id proves the right one was hit.
        eng::with<ob_bu2>([&](ob_bu2& b) { packets += b.type == 199 && b.myid == j->id() ? 1 : 0; });
        EXPECT_EQ(packets, c.hit ? 1 : 0);
        eng::instance_destroy(*k);
    }
}

TEST_F(Goblin, TheLordsDeathTakesItsBladesCrescentsAndBulletsWithIt) {
    enemy& e = lord(1);
    quiet(e);
    c_thrown_blade(e.x, gun_y(e), 300, 800, 270);
    c_crescent(e.x, gun_y(e), 270);
    c_crescent(e.x, gun_y(e), 200);
    fire_e(e, 94);
    ASSERT_EQ(count_type(25), 1);
    ASSERT_EQ(count_type(26), 2);
    ASSERT_GT(g().count<ob_bu2>(), 0);
    // With no bars left, 0 health is the lord's death and not the change to its next bar.
    e.big_boss_life = 0;
    e.boss_wudi = 0;
    e.hp = 0;
    g().step(5);
    EXPECT_EQ(count_type(25), 0);
    EXPECT_EQ(count_type(26), 0);
    EXPECT_EQ(g().count<ob_bu2>(), 0);
}

}  // namespace
}  // namespace game::testing
