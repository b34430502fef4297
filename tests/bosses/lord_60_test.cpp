// Lord 60, the black flame, slot by slot in a running duel: the leap, the dance of curling
// pairs, the curtain with its safe gap, the meteors and the torrent of each new life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/gfx/draw.h"
#include "tests/bosses/flame_fixture.h"

namespace game::testing {
namespace {

using Lord60 = FlameLord;

// Slot 1 needs its own entry. The take-off happens inside the ready step that picks the slot, so
// height and jump speed must be read right after that step, before run_slot carries the lord
// through the air.
class Leap : public FlameLord {
protected:
    // One ready step that takes off, then the leap to its landing.
    std::vector<Frame> jump(enemy& e, double& takeoff_y, double& takeoff_vsp) {
        // Ready state plus a slot 1 clock of 0 makes the next step choose the leap. The EXPECT
        // below confirms that choice, because otherwise the two take-off values would describe a
        // standing lord.
        e.boss_pp = -1;
        e.boss_skill_time.set(1, 0);
        g().step();
        EXPECT_EQ(e.boss_pp, 1);
        takeoff_y = e.y;
        takeoff_vsp = e.jumpvsp;
        seen_ = last_id();
        return run_slot(e, 1);
    }
};

TEST_F(Leap, ItTakesOffJustAboveTheLineFiresWeavingPairsAndLandsWhereItCameDown) {
    for (double d : {1.0, 3.0, 5.0}) {
        SCOPED_TRACE(d);
        // A fresh duel for each difficulty, so bullets, spent mp and cooldowns from the previous
        // pass cannot leak into these checks.
        TearDown();
        SetUp();
        enemy& e = lord(60, d);
        // Read before the jump, because the leap spends 10 mp and moves y; the landing checks need
        // the values from the ground.
        const double x = e.x, mp = e.gunnum, line = e.local_y;
        double y0 = 0, vsp = 0;
        const std::vector<Frame> frames = jump(e, y0, vsp);
        // y grows downward, so line - 1 is one pixel above the ground and a negative jumpvsp is
        // upward speed. The landing checked below ends at line + 1, one pixel into the ground.
        EXPECT_DOUBLE_EQ(y0, line - 1);
        EXPECT_GE(vsp, -28);
        EXPECT_LE(vsp, -20);
        // About 40 to 56 steps in the air, no side change, back to ready at once.
        EXPECT_GE(frames.size(), 38u);
        EXPECT_LE(frames.size(), 58u);
        EXPECT_EQ(e.boss_pp, -1);
        EXPECT_DOUBLE_EQ(e.x, x);
        EXPECT_DOUBLE_EQ(e.y, line + 1);
        EXPECT_EQ(e.jumpvsp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(1), 120);
        EXPECT_DOUBLE_EQ(e.gunnum, mp - 10);
        const auto pairs = volleys(frames, 61);
        ASSERT_GE(pairs.size(), 2u);
        // The entries of pairs point into frames, which holds one entry per step, so subtracting
        // two of them gives the steps between shots: 20 at d 1, 12 at d 5. frames must stay alive
        // and unchanged while they are in use.
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            EXPECT_EQ(of_type(*pairs[k], 61).size(), 2u);
            // The countdown is 20 - 2d and fires once it is below 0.
            if (k > 0) { EXPECT_EQ(static_cast<double>(pairs[k] - pairs[k - 1]), 22 - 2 * d); }
        }
        const WeakSeen* w = &weak();
        ASSERT_TRUE(w->made);
        EXPECT_EQ(w->mp_re, 10);
        EXPECT_EQ(w->ltime, 200);
        EXPECT_EQ(w->stime, 30);
    }
}

TEST_F(Leap, TwoLeapsInARowBothTakeOff) {
    enemy& e = lord(60, 2);
    double y0 = 0, vsp = 0;
    const std::vector<Frame> first = jump(e, y0, vsp);
    ASSERT_EQ(e.boss_pp, -1);
    ASSERT_GT(e.y, e.local_y);   // a landing leaves it a pixel into the ground
    // The second jump starts from that sunken height without resetting y. The take-off itself has
    // to put the lord back at local_y - 1, the same height as a leap from a clean stand.
    const std::vector<Frame> second = jump(e, y0, vsp);
    EXPECT_DOUBLE_EQ(y0, e.local_y - 1);
    EXPECT_GE(second.size(), 38u);
    // The highest point is the smallest y. Starting from the ground line means a leap that never
    // rises leaves top unchanged and fails the 150 pixel check.
    double top = e.local_y;
    for (const Frame& f : second) top = std::min(top, f.y);
    EXPECT_LT(top, e.local_y - 150);
}

TEST_F(Lord60, WhileReadyTheSkillBarStandsFull) {
    enemy& e = lord(60, 2);
    for (int k = 0; k < 30; ++k) {
        g().step();
        // The full bar is only promised between skills, so a skill starting within these 30 steps
        // stops the test here.
        ASSERT_EQ(e.boss_pp, -1);
        EXPECT_EQ(e.crazy_time, 100);
    }
}

TEST_F(Lord60, TheDanceTurnsItsPairsWithTheClockFromBothHands) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        TearDown();
        SetUp();
        enemy& e = lord(60, d);
        const double mp = e.gunnum;
        const std::vector<Frame> frames = cast(e, 2);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(2), 600);
        EXPECT_DOUBLE_EQ(e.gunnum, mp - 20);
        EXPECT_NEAR(static_cast<double>(frames.size()), 250, 12);
        const auto pulses = volleys(frames, 62);
        ASSERT_GE(pulses.size(), 1u);
        // Pulses fall on multiples of 10 above -50 - 10d. At d 1 that leaves -10 to -50, five
        // pulses, which is 4 + d. The minimum is only one because pulses need the lord near the
        // centre, and the trip there can use up the early ones.
        EXPECT_LE(pulses.size(), static_cast<std::size_t>(4 + d));
        for (const Frame* f : pulses) {
            const double t = pulse_clock(*f);
            EXPECT_GT(t, -50 - 10 * d);
            EXPECT_EQ(std::fmod(t, 10), 0);
            EXPECT_LT(std::hypot(f->x - 360, f->y - 500), 50);
            const std::vector<Made> pair = of_type(*f, 62);
            ASSERT_EQ(pair.size(), 2u);
            for (const Made& b : pair) {
                const bool right = b.x > f->x;
                EXPECT_NEAR(std::abs(b.x - f->x), 30, 1e-6);
                // The two hands fire in opposite directions, 180 degrees apart. At t = -10 the
                // right one points to -80 and the left to 100; at t = -20 they point to -100 and
                // 80, so the pair turns 20 degrees per pulse. turn_between is used because -80 and
                // 280 are the same heading.
                EXPECT_NEAR(turn_between(right ? 2 * t - 60 : 2 * t + 120, b.direction), 0, 1e-6);
                EXPECT_DOUBLE_EQ(b.scale, 0.3);
                EXPECT_DOUBLE_EQ(b.rsp, 8);
                EXPECT_DOUBLE_EQ(b.atk_add, 3);
                EXPECT_DOUBLE_EQ(b.sp_cc_flag, 2);
                EXPECT_EQ(b.blend, eng::c_black);
            }
        }
        const WeakSeen* w = &weak();
        ASSERT_TRUE(w->made);
        EXPECT_EQ(w->mp_re, 20);
        EXPECT_EQ(w->ltime, 400);
        settle(e);
        EXPECT_DOUBLE_EQ(e.x, 150);
    }
}

TEST_F(Lord60, TheCurtainLeavesOneGapAroundALaneAndWaitsForTheCentre) {
    struct Case {
        double d, half;
    } cases[] = {{1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TearDown();
        SetUp();
        enemy& e = lord(60, c.d);
        const std::vector<Frame> frames = cast(e, 3);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(3), 700);
        // The clock stands still while the lord travels.
        ASSERT_FALSE(frames.empty());
        EXPECT_FALSE(std::hypot(frames[0].x - 360, frames[0].y - 700) < 50);
        EXPECT_DOUBLE_EQ(frames[0].after, -1);
        EXPECT_GT(frames.size(), 800u);
        const auto rows = volleys(frames, 63);
        ASSERT_EQ(rows.size(), 6u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Six rows, at clocks -95, -190 and so on down to -570.
            EXPECT_EQ(pulse_clock(*rows[k]), -95 * static_cast<double>(k + 1));
            EXPECT_LT(std::hypot(rows[k]->x - 360, rows[k]->y - 700), 50);
            std::set<int> lanes;
            for (const Made& b : of_type(*rows[k], 63)) {
                // Lane i is centred on x = 60 + 80i, so lanes 0 to 7 span 60 to 620. The 0.3
                // tolerance allows 24 pixels of scatter, too little to round into a neighbouring
                // lane.
                const double lane = (b.x - 60) / 80;
                EXPECT_NEAR(lane, std::round(lane), 0.3);
                EXPECT_LT(b.y, -250);
                EXPECT_DOUBLE_EQ(b.sp_flag, 1);
                lanes.insert(static_cast<int>(std::round(lane)));
            }
            // A set drops duplicates, so equal sizes prove that no two bullets of a row share a
            // lane.
            EXPECT_EQ(lanes.size(), of_type(*rows[k], 63).size());
            // The free lanes are exactly those within the half-width of one gap lane 1..7.
            bool one_gap = false;
            // The row does not tell which lane it spared, so each candidate is tried. A lane must
            // hold a bullet exactly when it lies outside the gap: with half 1 and gap 4, lanes 3,
            // 4 and 5 are free and 0, 1, 2, 6 and 7 are filled. A gap at the edge is cut off by
            // the wall, so gap 7 frees only 6 and 7.
            for (int gap = 1; gap <= 7 && !one_gap; ++gap) {
                bool fits = true;
                for (int i = 0; i <= 7; ++i)
                    if ((std::abs(i - gap) <= c.half) == (lanes.count(i) > 0)) fits = false;
                one_gap = fits;
            }
            EXPECT_TRUE(one_gap);
        }
        // The leap after a curtain starts its countdown at the gap's half-width.
        EXPECT_DOUBLE_EQ(e.boss_skill_v.num(3), c.half);
    }
}

TEST_F(Lord60, MeteorsComeEveryFiftyFiveLessFiveDifficulty) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        TearDown();
        SetUp();
        enemy& e = lord(60, d);
        const std::vector<Frame> frames = cast(e, 4);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(4), 800);
        // Meteors share bullet kind 63 with the curtain but come two at a time, 50 clock units
        // apart at d 1 and 30 at d 5.
        const auto calls = volleys(frames, 63);
        ASSERT_GE(calls.size(), 5u);
        for (std::size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(of_type(*calls[k], 63).size(), 2u);
            EXPECT_GT(pulse_clock(*calls[k]), -600);
            if (k > 0) { EXPECT_EQ(pulse_clock(*calls[k - 1]) - pulse_clock(*calls[k]), 55 - 5 * d); }
        }
        const WeakSeen* w = &weak();
        ASSERT_TRUE(w->made);
        EXPECT_EQ(w->ltime, 900);
    }
}

TEST_F(Lord60, AMeteorPairWarnsWithOneSoundNotOneEach) {
    enemy& e = lord(60, 3);
    // Clears the log so that sounds from setting up the duel are not counted as warnings.
    g().audio().clear_calls();
    const std::vector<Frame> frames = cast(e, 4);
    const auto pairs = volleys(frames, 63);
    ASSERT_GE(pairs.size(), 5u);
    const auto warnings = g().audio().plays_of("snd_143");
    EXPECT_GE(warnings.size(), 1u);
    EXPECT_LE(warnings.size(), pairs.size()) << "the second of a pair waits while the first's warning plays";
}

TEST_F(Lord60, TheTorrentTagsOneBulletOfEachPairThenStandsQuietAtTheCentre) {
    for (double d : {1.0, 3.0}) {
        SCOPED_TRACE(d);
        TearDown();
        SetUp();
        enemy& e = lord(60, d);
        const std::vector<Frame> frames = cast(e, 5);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(5), 9999);
        EXPECT_FALSE(weak().made);
        // Gathered from bullets of whatever kind, not through volleys, so an extra bullet of
        // another kind would break the two-per-pulse check.
        std::vector<const Frame*> pulses;
        for (const Frame& f : frames)
            if (!f.bullets.empty()) pulses.push_back(&f);
        ASSERT_GE(pulses.size(), 20u);
        for (std::size_t k = 0; k < pulses.size(); ++k) {
            const Frame& f = *pulses[k];
            EXPECT_GT(pulse_clock(f), -240 - 30 * d);
            EXPECT_EQ(f.bullets.size(), 2u);
            int tagged = 0;
            for (const Made& b : f.bullets) tagged += b.ac_flag == 62;
            EXPECT_EQ(tagged, 1);
            EXPECT_EQ(f.shake, 2) << "each pair shakes the fight camera";
            if (k > 0) { EXPECT_EQ(pulses[k] - pulses[k - 1], 3); }
        }
        // The quiet half: about 360 steps where the lord stands at the centre doing nothing.
        const Frame& last = frames.back();
        EXPECT_LT(std::hypot(last.x - 360, last.y - 700), 15);
        // Counts from the last firing step, included, to the end of the cast.
        const std::size_t quiet = static_cast<std::size_t>(frames.data() + frames.size() - pulses.back());
        EXPECT_NEAR(static_cast<double>(quiet), 360, 10);
    }
}

TEST_F(Lord60, EveryLifeLostOpensTheTorrent) {
    // Covers a loss with lives to spare and the final one. The clock starts at 10000, so reading 1
    // afterwards shows that boss_die_skill wrote it both times.
    for (double lives : {2.0, 0.0}) {
        TearDown();
        SetUp();
        enemy& e = lord(60, 3);
        e.boss_skill_time.set(5, 10000);
        e.big_boss_life = lives;
        boss_die_skill(e);
        EXPECT_DOUBLE_EQ(e.boss_skill_time.num(5), 1);
    }
}

}  // namespace
}  // namespace game::testing
