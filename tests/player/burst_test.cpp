// Bursts, the gun-37 charge and the minigun stream, fired by the hero's End Step on the
// rhythm of the burst timer after a real tap.
#include <set>
#include <vector>

#include "duel_fixture.h"
#include "growth/evolution.h"
#include "objects/o_bu.h"
#include "objects/system.h"

namespace game::testing {
namespace {

// Drives burst weapons step by step and records on which steps new bullets appear. A test arms the
// hero, optionally evolves the gun, then runs the world for a number of steps and compares the
// steps that had shots with the expected rhythm. Alarm 3 of the hero is the burst timer, so some
// tests set it directly instead of pulling the trigger. Bullets are told apart by id, and the ids
// already met are kept for the whole test, so a new world needs that record emptied.
class Burst : public Duel {
protected:
    // Leaves the gun ready to fire with no burst under way. The returned reference belongs to the
    // current world and dies with it.
    player& armed(double gun, double ammo = 50) {
        player& p = duel();
        hold(p, gun, ammo);
        p.nofire = 0;
        p.alarms[3] = -1;
        p.head_id = p.body_id = 3;
        p.com_gun = eng::GArray{gun, 5};
        p.gun_no = 0;
        if (enemy* e = eng::first<enemy>()) e->hp = e->hpmax = 1e9;   // the duel outlasts the test
        set_v2s(2, 1e6);
        return p;
    }
    // Bullets made in each of `steps` steps, the first being the step of a press on the fire half.
    std::vector<int> shots_per_step(int steps, bool press_first = true) {
        std::vector<int> made;
        for (int i = 0; i < steps; ++i) {
            // The press has to come before the step that should see it, and the release right
            // after, so the input is a tap and not a held finger.
            if (i == 0 && press_first) g().press(200, 900);
            g().step(1);
            if (i == 0 && press_first) g().release();
            int fresh = 0;
            eng::with<o_bu>([&](o_bu& b) {
                // Only an id not met before counts, so bullets still flying from an earlier step
                // or call are not counted twice.
                if (seen_.insert(b.id()).second) ++fresh;
            });
            made.push_back(fresh);
        }
        return made;
    }
    // Turns counts per step into step numbers: {1, 0, 0, 0, 0, 1} becomes {0, 5}.
    static std::vector<int> steps_with_shots(const std::vector<int>& made) {
        std::vector<int> at;
        for (std::size_t i = 0; i < made.size(); ++i)
            if (made[i] > 0) at.push_back(static_cast<int>(i));
        return at;
    }
    // Creates the run object if the duel has none, since the evolution flags are stored there.
    // Call it after arming, when the world exists.
    void evolve(double gun) {
        system* run = eng::first<system>();
        if (!run) run = g().world().create<system>(0, 0);
        run->gunevo.set(static_cast<std::size_t>(gun), 1);
        ASSERT_GT(get_gunevo(gun), 0);
    }
    std::set<double> seen_;
};

TEST_F(Burst, TheSmgFiresThreeShotsTenStepsApartAndPaysOneRound) {
    armed(6, 50);
    const auto made = shots_per_step(14);
    // Three bullets, five steps apart, cost a single round: 50 becomes 49.
    EXPECT_EQ(steps_with_shots(made), (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(get_v2s(4), 49) << "counted once, when the timer runs out";
}

TEST_F(Burst, ThePlainBurstsFireTheirTimersShots) {
    struct Case { double gun; double timer; int shots; };
    // The counts fit a shot whenever the timer reads 1 more than a multiple of 3: 15 passes 13,
    // 10, 7, 4 and 1 for five shots, 6 passes 4 and 1 for two.
    for (const Case c : {Case{23, 3, 1}, Case{23, 15, 5}, Case{12, 6, 2}, Case{12, 1, 1}}) {
        SCOPED_TRACE(c.gun * 100 + c.timer);
        player& p = armed(c.gun);
        // The pull's own timer is drawn at random; set the one under test one step early, so
        // the next End Step sees it as the End Step of the pull would.
        p.alarms[3] = c.timer + 1;
        const auto made = shots_per_step(20, false);
        int total = 0;
        for (int n : made) total += n;
        EXPECT_EQ(total, c.shots);
        g().world().destroy_all<o_bu>();
        // The ids belong to the world about to be dropped; one that came up again in the next
        // world would go uncounted.
        seen_.clear();
        g().world().destroy_all<enemy>();
        g_.reset();
        boot();
    }
}

TEST_F(Burst, AHeldChargeNeverReleasesByItselfAndTheNextTapFiresIt) {
    player& p = armed(37);
    auto made = shots_per_step(300);
    EXPECT_TRUE(steps_with_shots(made).empty());
    EXPECT_GT(p.max_xuli, 0);
    EXPECT_GT(p.alarms[3], 0) << "held at 9 and below";
    // Read before the tap, because the release sets it back to 0.
    const double charge = p.max_xuli;
    // Clears the reload so that the next press is accepted.
    p.nofire = 0;
    made = shots_per_step(3);
    ASSERT_EQ(steps_with_shots(made), (std::vector<int>{0}));
    EXPECT_EQ(p.max_xuli, 0);
    o_bu* b = nullptr;
    eng::with<o_bu>([&](o_bu& x) { b = &x; });
    ASSERT_NE(b, nullptr);
    // The bullet grows with the charge: 100 would give a scale of 0.45, 200 a scale of 0.7.
    EXPECT_NEAR(b->image_xscale, 0.2 + 0.5 * charge / 200, 1e-9);
}

TEST_F(Burst, ThePlainMinigunStopsWithItsReloadButTheEvolvedOneStreamsOn) {
    player& p = armed(46, 500);
    auto made = shots_per_step(150);
    const auto at = steps_with_shots(made);
    // Guards the indexing and back() below, which need entries to read.
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 4) << "one bullet every 4 steps";
    EXPECT_LT(at.back(), 100) << "stops once the reload is done";
    EXPECT_LE(p.alarms[3], 0);

    g_.reset();
    seen_.clear();
    boot();
    // The first hero went with its world, so from here on only q may be used.
    player& q = armed(46, 500);
    evolve(46);
    made = shots_per_step(200);
    EXPECT_EQ(q.die, 0);
    EXPECT_GT(steps_with_shots(made).back(), 180) << "still streaming";
    EXPECT_GT(q.evo_46_count, 40);
}

TEST_F(Burst, FreezingTheHeroStopsTheStreamAtItsNextShotStep) {
    player& p = armed(46, 500);
    shots_per_step(3);
    // Three steps have run and the next shot of the four-step rhythm is due within the ten that
    // follow. The freeze ends the timer at -1 instead of pausing it, so the stream does not resume
    // by itself.
    p.freeze = 100;
    const auto made = shots_per_step(10, false);
    EXPECT_TRUE(steps_with_shots(made).empty());
    EXPECT_EQ(p.alarms[3], -1);
}

TEST_F(Burst, EvolvedGunOneFiresOneShotPerStepOfItsSequence) {
    player& p = armed(1);
    evolve(1);
    auto made = shots_per_step(6);
    EXPECT_EQ(steps_with_shots(made).size(), 1u);
    EXPECT_EQ(p.evo_1_lv, 0) << "the first step is not complete yet";
    p.nofire = 0;
    made = shots_per_step(6);
    EXPECT_EQ(steps_with_shots(made).size(), 1u);
    EXPECT_EQ(p.evo_1_lv, 1) << "charged at level 1";
    o_bu* b = nullptr;
    // Bullets of the first pull may still be in the air; the mark picks out the charged one.
    eng::with<o_bu>([&](o_bu& x) { if (x.bu_evo_1_count > 0) b = &x; });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bu_evo_1_count, 10);
}

TEST_F(Burst, AGunChangeMovesGunOnesSequenceToItsNextStep) {
    player& p = armed(1);
    evolve(1);
    // Fires one pull and returns the mark of each matching bullet it made. The bullets are
    // destroyed afterwards, so the next pull reports only its own.
    auto pull = [&] {
        p.nofire = 0;
        std::vector<double> marks;
        for (int n : shots_per_step(8)) (void)n;
        eng::with<o_bu>([&](o_bu& b) { if (seen_.count(b.id()) && b.hit_sp == 1 && b.atk_atime >= 0) marks.push_back(b.bu_evo_1_count); });
        g().world().destroy_all<o_bu>();
        return marks;
    };
    p.com_gun_num = eng::GArray{0, 50};   // the other slot's gun keeps rounds, so it is not thrown away
    pull();
    pull();
    ASSERT_EQ(p.evo_1_lv, 1);
    // Two changes go to the other slot and back, so gun 1 is in hand again, now with its sequence
    // one step further.
    changeqq(p);
    changeqq(p);
    ASSERT_EQ(global.g_gunid, 1);
    EXPECT_EQ(p.evo_1_clv, 2);
    EXPECT_EQ(p.evo_1_count, 0);
    EXPECT_EQ(pull(), (std::vector<double>{0}));
    EXPECT_EQ(pull(), (std::vector<double>{0, 0}));
    EXPECT_EQ(pull(), (std::vector<double>{120, 120})) << "level 2: a kill adds 20 attack";
    // A change before the step is complete starts the sequence again.
    changeqq(p);
    changeqq(p);
    p.nofire = 0;
    // One pull only, which leaves the step unfinished; the changes after it drop the sequence back
    // to 1.
    shots_per_step(8);
    changeqq(p);
    changeqq(p);
    EXPECT_EQ(p.evo_1_clv, 1);
    EXPECT_EQ(p.evo_1_lv, 0);
}

TEST_F(Burst, EvolvedChaosBurstSpendsItsChaosShotsFirst) {
    player& p = armed(23);
    evolve(23);
    p.evo_23_count = 2;
    p.alarms[3] = 14;   // seen as 13, 10, 7, 4, 1: five shots
    shots_per_step(14, false);
    int finishers = 0, status = 0;
    // Two stored chaos shots out of five leave three ordinary ones; bullet speed tells the two
    // kinds apart.
    eng::with<o_bu>([&](o_bu& b) { (b.rsp >= 50 ? finishers : status) += 1; });
    EXPECT_EQ(p.evo_23_count, 0);
    EXPECT_EQ(finishers, 2);
    EXPECT_EQ(status, 3);
}

}  // namespace
}  // namespace game::testing
