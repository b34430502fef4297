// Hero companions in the duel: hero 7's doll, hero 8's familiar, hero 9's ghost double and
// hero 11's fish: where they keep beside the hero, how they fight, take bullets and change state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "companions/hero_companions.h"
#include "core/global.h"
#include "effects/effects.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "tests/companions/companion_fixture.h"

namespace game::testing {
namespace {

// Puts one kind of companion beside the hero in a running duel, writes its state fields directly,
// steps the game and reads back place, charge, shots, rings and the run's energy slots. The
// companions share the type o_jj, so a field's meaning depends on the kind: wawa_tx and wawa_ty
// are the doll's target point, but a fish's guard level and shot level. Tests that loop over cases
// destroy the companion at the end of a round, so the next one starts from a fresh instance.
// Objects that may vanish during a step are followed by id, since a reference to them would then
// dangle.
class HeroCompanions : public CompanionRange {
protected:
    o_jj& doll() {
        o_jj* d = jj_doll_create(hero());
        g().step(1);   // the doll is active after its first step
        return *d;
    }
    o_jj& familiar() { return *jj_familiar_create(hero()); }
    o_jj& ghost() { return *jj_ghost_create(hero()); }
    o_jj& fish(double slot) { return *jj_fish_create(hero(), slot); }
    // Slot 0 shows the meter or the energy left to spend. Slot 3 is a mark for the skill: the
    // tests below expect 2 at full charge, 1 once the doll is back at rest and 0 when the familiar
    // has spent its energy.
    double energy(int i) { return run().hero_energy.num(static_cast<std::size_t>(i)); }
    // Type 1 is the ring that appears when a bullet is absorbed. Callers compare the count before
    // and after a step, so rings that already exist do no harm.
    int rings_of_kind(double type) {
        int n = 0;
        eng::with<ef_circle>([&](ef_circle& c) { n += c.type == type ? 1 : 0; });
        return n;
    }
};

// ---- the doll ---------------------------------------------------------------------------------

TEST_F(HeroCompanions, TheDollKeepsItsPlaceByStateAndFacing) {
    // Only state 0 mirrors its place with the facing: 100 behind the hero, which is -100 when he
    // faces right and +100 when he faces left. State 2 stays centred 70 above him either way.
    struct Case {
        double state, facing;
        double dx, dy;        // from the hero, bobbing aside
        double bob;           // how far the bobbing may move it
        int depth_side;       // +1 behind the hero, -1 in front
    } cases[] = {
        {0, 1, -100, -130, 10, 1},
        {0, -1, 100, -130, 10, 1},
        {2, 1, 0, -70, 4, 1},
        {2, -1, 0, -70, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " facing " << c.facing);
        hero().image_xscale = c.facing;
        o_jj& d = doll();
        d.wawa_pp = c.state;
        d.wawa_pro = 100;   // a guard that does not drain away in the test
        g().step(80);
        EXPECT_NEAR(d.x, hero().x + c.dx, 1.5);
        // The phase of the bobbing is not fixed by the test, so its whole swing is allowed on top
        // of the 1.5 for settling: 11.5 in state 0 and 5.5 in state 2.
        EXPECT_NEAR(d.y, hero().y + c.dy, c.bob + 1.5);
        EXPECT_EQ(d.depth, hero().depth + c.depth_side);
        EXPECT_EQ(d.img_dir, c.facing);
        EXPECT_EQ(d.shotangle, c.facing == 1 ? 0 : 180);
        EXPECT_EQ(hero().wawa, d.id());
        eng::instance_destroy(d);
    }
}

TEST_F(HeroCompanions, AShieldingDollHoversTowardTheEnemyInsideTheScreen) {
    o_jj& d = doll();
    d.wawa_pp = 1;
    g().step(80);
    // Screen y grows downward, so the difference is negated for the angle and the sine is
    // subtracted again below. With the foe straight above, the angle is a quarter turn and the
    // doll belongs at the hero's x, 120 + 50 = 170 above him.
    const double dir = std::atan2(-(foe().y - hero().y), foe().x - hero().x);
    EXPECT_NEAR(d.x, hero().x + std::cos(dir) * 120, 1.5);
    EXPECT_NEAR(d.y, hero().y - std::sin(dir) * 120 - 50, 1.5);
    EXPECT_EQ(d.depth, hero().depth - 1);

    // Without an opponent it hovers ahead of the hero; never outside 50-670 by 50-1230.
    eng::instance_destroy(foe());
    // The hero stands 20 beyond the right limit and 40 beyond the lower one, so a doll that simply
    // took over his coordinates would break both bounds.
    hero().x = 690;
    hero().y = 1270;
    g().step(80);
    EXPECT_LE(d.x, 670);
    EXPECT_LE(d.y, 1230);
}

TEST_F(HeroCompanions, TheDollsMeterFillsAndTheHeroEnergyShowsIt) {
    o_jj& d = doll();
    d.wawa_cd = 90;
    d.wawa_pro = 0;
    g().step(10);
    // The meter gains 0.5 a step, so ten steps lead from 90 to 95; the tolerance allows one step
    // more or less. The next 30 steps would reach 110 without the limit.
    EXPECT_NEAR(d.wawa_cd, 95, 0.6);
    EXPECT_DOUBLE_EQ(energy(0), d.wawa_cd);
    g().step(30);
    EXPECT_DOUBLE_EQ(d.wawa_cd, 100);   // held at full
    // The idle charge: 0.03 a step, raised by talent 6 and medal effect 57 (none here).
    EXPECT_NEAR(d.wawa_pro, 0.03 * 41, 0.05);

    // No charge while an overlay holds the duel.
    const double before = d.wawa_pro;
    // The flag is global rather than part of the doll, so it has to be put back to 0 before the
    // full charge is tested in normal play.
    global.G_UI_ISOPEN = 1;
    g().step(20);
    EXPECT_DOUBLE_EQ(d.wawa_pro, before);
    global.G_UI_ISOPEN = 0;

    // A full charge marks the meter for the skill.
    d.wawa_pro = 100;
    g().step(1);
    EXPECT_EQ(energy(3), 2);
}

TEST_F(HeroCompanions, AShieldingDollIsKnockedAwayByWhatItBlocks) {
    struct Case {
        // The knock is twice the attack, kept within 6 and 40: attack 30 gives 60, cut to 40;
        // attack 10 gives 20; attack 1 gives 2, raised to 6. The charge gains the attack itself,
        // up to 10.
        double atk, spp, charge;
    } cases[] = {
        {30, 40, 10},   // twice the attack, held at 40; the charge gains at most 10
        {10, 20, 10},
        {1, 6, 1},      // at least 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attack " << c.atk);
        o_jj& d = doll();
        d.wawa_pp = 1;
        d.wawa_pro = 0;
        g().step(60);
        const int rings = rings_of_kind(1);
        ob_bu2& b = enemy_bullet(d.x, d.y, c.atk);
        // The id is taken before the step because the bullet is expected to be destroyed in it,
        // after which b may no longer be read.
        const double bid = b.id();
        g().step(1);
        EXPECT_FALSE(alive(bid)) << "the blocked bullet is gone";
        // The speed falls by 0.05 a step and has already done so once here, so a knock of 40 reads
        // 39.95.
        EXPECT_NEAR(d.spp, c.spp - std::max(0.05, 0.0), 0.06);
        // The doll shielded for 61 steps, in which the idle charge of 0.03 would have added about
        // 1.8. The narrow tolerance therefore also shows that a shielding doll gains charge only
        // from what it blocks.
        EXPECT_NEAR(d.wawa_pro, c.charge, 0.1);
        EXPECT_EQ(rings_of_kind(1), rings + 1) << "an absorbing ring at the doll";

        // Flying away it takes no second knock, then it rests once the speed is used up.
        eng::world().destroy_all<ef_circle>();
        ob_bu2& second = enemy_bullet(d.x, d.y, 30);
        const double sid = second.id();
        g().step(1);
        EXPECT_TRUE(alive(sid));
        eng::instance_destroy(second);
        // Speed divided by the loss per step gives the length of the flight, with two steps to
        // spare: 40 / 0.05 + 2 = 802 steps for the hardest knock.
        const int steps = static_cast<int>(std::ceil(c.spp / 0.05)) + 2;
        EXPECT_TRUE(g().step_until([&] { return d.wawa_pp == 0; }, steps));
        EXPECT_EQ(energy(3), 1);
        eng::instance_destroy(d);
    }
}

TEST_F(HeroCompanions, OnlyAShieldingDollTakesBullets) {
    foe().wudi = 1e9;   // an attacking doll waits at its point
    for (double state : {0.0, 3.0}) {
        SCOPED_TRACE(::testing::Message() << "state " << state);
        o_jj& d = doll();
        d.wawa_pp = state;
        // The strike count and the target point matter only to state 3. They are set for both
        // states so that the loop body stays the same.
        d.wawa_atknum = 2;
        d.wawa_tx = 300;
        d.wawa_ty = 500;
        g().step(60);
        ob_bu2& b = enemy_bullet(d.x, d.y, 30);
        const double bid = b.id();
        g().step(1);
        EXPECT_TRUE(alive(bid));
        // Even the weakest knock would have set the speed to 6, so a value of 0 or less proves
        // that the bullet did not touch the doll.
        EXPECT_LE(d.spp, 0);
        eng::instance_destroy(b);
        eng::instance_destroy(d);
    }
}

TEST_F(HeroCompanions, AGuardDrainsItsChargeIntoStrikes) {
    hero().ability.set(2, 40);   // 40 % of each hit taken
    hero().ability.set(4, 3);    // three strikes
    o_jj& d = doll();
    d.wawa_pp = 2;
    d.wawa_pro = 10;
    g().step(1);
    EXPECT_DOUBLE_EQ(hero().hit_reduce, 0.4);
    // A guard loses 0.2 of its charge a step, so 10 lasts 50 steps. The limit of 60 below leaves a
    // margin.
    EXPECT_NEAR(d.wawa_pro, 9.8, 1e-9);
    ASSERT_TRUE(g().step_until([&] { return d.wawa_pp == 3; }, 60));   // 10 / 0.2 steps
    // The count and the first target are read one step after the change to state 3. The doll has
    // not struck yet, so all three strikes are still there.
    g().step(1);
    EXPECT_EQ(d.wawa_atknum, 3);
    EXPECT_GE(d.wawa_tx, 100);
    EXPECT_LE(d.wawa_tx, 620);
    EXPECT_GE(d.wawa_ty, 400);
    EXPECT_LE(d.wawa_ty, 700);
    EXPECT_DOUBLE_EQ(hero().hit_reduce, 0) << "only a guard shares the hits";
}

TEST_F(HeroCompanions, AnAttackingDollStrikesAtEachTargetUntilItsStrikesRunOut) {
    o_jj& d = doll();
    d.wawa_pp = 3;
    d.wawa_atknum = 3;
    d.wawa_tx = 300;
    d.wawa_ty = 500;
    std::set<std::pair<double, double>> targets;
    int shots = 0;
    // The point is recorded before each step, so the start at 300, 500 counts as well. With one
    // new point after each of three strikes that makes four; the last is seen because the doll is
    // still in state 3 when the loop comes round. The limit of 600 ends the loop if the strikes do
    // not run out.
    for (int i = 0; i < 600 && d.wawa_pp == 3; ++i) {
        targets.insert({d.wawa_tx, d.wawa_ty});
        // Taking the newest id before each step limits shots_after to what that step created, so
        // no shot is added twice.
        const double before = last_id();
        g().step(1);
        shots += static_cast<int>(shots_after(before).size());
    }
    EXPECT_EQ(d.wawa_atknum, 0);
    EXPECT_EQ(energy(3), 1);
    EXPECT_EQ(targets.size(), 4u) << "a new point after every strike";
    EXPECT_EQ(shots, 3) << "one shot of gun 42 at each point (nothing else shoots here)";
}

TEST_F(HeroCompanions, AnAttackingDollWaitsWhileTheEnemyCannotBeHurt) {
    o_jj& d = doll();
    d.wawa_pp = 3;
    d.wawa_atknum = 2;
    d.wawa_tx = 300;
    d.wawa_ty = 500;
    foe().wudi = 1e9;
    g().step(120);
    EXPECT_EQ(d.wawa_atknum, 2);
    EXPECT_NEAR(d.x, 300, 1);
    EXPECT_NEAR(d.y, 500, 1);
    foe().wudi = 0;
    // The doll already waits on its point, so the strike must follow within a few steps once the
    // enemy can be hurt. A longer wait would mean that it had left the point.
    ASSERT_TRUE(g().step_until([&] { return d.wawa_atknum == 1; }, 5));
}

// ---- the familiar -----------------------------------------------------------------------------

TEST_F(HeroCompanions, TheFamiliarGrowsInThenPulsesBehindTheHero) {
    o_jj& f = familiar();
    // State -1 is the growing in. It must still last after nine steps and be over by the twelfth.
    g().step(9);
    EXPECT_EQ(f.wawa_pp, -1);
    ASSERT_TRUE(g().step_until([&] { return f.wawa_pp == 0; }, 3));
    g().step(80);
    EXPECT_NEAR(f.x, hero().x - 100, 1.5);
    EXPECT_NEAR(f.y, hero().y - 130, 11.5);
    EXPECT_EQ(f.depth, hero().depth + 1);
    EXPECT_EQ(hero().item_sp.num(21), f.id());
    EXPECT_NEAR(f.image_xscale, 1, 0.051);
    // A faint ring every 42 steps: 40 down to 0, then one more below it.
    int rings = 0;
    // 126 steps are exactly three periods of 42, so the window holds three rings wherever in the
    // period it starts.
    for (int i = 0; i < 126; ++i) {
        const int before = g().count<ef_blured>();
        g().step(1);
        rings += g().count<ef_blured>() > before ? 1 : 0;
    }
    EXPECT_EQ(rings, 3);
}

TEST_F(HeroCompanions, TheFamiliarsLightningHitsByTheEnemysHitPoints) {
    // The damage is 1 to 4 percent of the hit points plus 10, raised by talent 7 in percent, held
    // at 50000 and cut to a whole number. For 100000 hit points that is 1010 to 4010, and with
    // talent 50 one and a half times as much, 1515 to 6015. For 50 hit points it is 10.5 to 12, so
    // 10 is the least.
    struct Case {
        double hp, talent7, lo, hi;
    } cases[] = {
        {100000, 0, 1010, 4010},
        {100000, 50, 1515, 6015},
        {1e9, 0, 50000, 50000},    // capped by the debuff strength
        {50, 0, 10, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hp " << c.hp << " talent " << c.talent7);
        hero().ability.set(7, c.talent7);
        o_jj& f = familiar();
        f.wawa_pp = 1;
        // A negative countdown makes the strike due in the very next step, so one step is enough
        // to see one hit and one unit of energy spent.
        f.ptime = -1;
        run().hero_energy.set(0, 50);
        foe().hp = c.hp;
        g().step(1);
        const double d = c.hp - foe().hp;
        EXPECT_GE(d, c.lo);
        EXPECT_LE(d, c.hi);
        EXPECT_EQ(d, std::floor(d));
        EXPECT_EQ(energy(0), 49);
        EXPECT_EQ(f.tid, foe().id());
        eng::instance_destroy(f);
    }
}

TEST_F(HeroCompanions, TheFamiliarStrikesEverySeventeenStepsUntilTheEnergyIsSpent) {
    o_jj& f = familiar();
    f.wawa_pp = 1;
    f.ptime = -1;
    run().hero_energy.set(0, 3);
    std::vector<long long> strikes;
    double hp = foe().hp;
    for (int i = 0; i < 80; ++i) {
        g().step(1);
        if (foe().hp < hp) strikes.push_back(g().frames());
        hp = foe().hp;
    }
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_EQ(strikes[1] - strikes[0], 17);
    EXPECT_EQ(strikes[2] - strikes[1], 17);
    EXPECT_EQ(f.wawa_pp, 0);
    EXPECT_EQ(energy(3), 0);

    // Against an enemy that cannot be hurt it strikes nothing and spends nothing.
    f.wawa_pp = 1;
    f.ptime = -1;
    run().hero_energy.set(0, 3);
    foe().boss_wudi = 1e9;
    hp = foe().hp;
    g().step(40);
    EXPECT_EQ(foe().hp, hp);
    EXPECT_EQ(energy(0), 3);
}

// ---- the ghost double -------------------------------------------------------------------------

TEST_F(HeroCompanions, TheGhostFadesInToHalfAndFollowsTheHerosFacing) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(::testing::Message() << "facing " << facing);
        hero().image_xscale = facing;
        o_jj& gh = ghost();
        g().step(50);
        EXPECT_EQ(gh.wawa_pp, -1);
        ASSERT_TRUE(g().step_until([&] { return gh.wawa_pp == 0; }, 3));
        EXPECT_DOUBLE_EQ(gh.image_alpha, 0.5);
        // The scale stays positive for both facings; the direction is carried by img_dir alone.
        EXPECT_DOUBLE_EQ(gh.image_xscale, 0.4);
        g().step(60);
        EXPECT_NEAR(gh.x, hero().x - facing * 80, 1.5);
        EXPECT_NEAR(gh.y, hero().y - 80, 11.5);
        EXPECT_EQ(gh.img_dir, facing);
        EXPECT_EQ(hero().item_sp.num(22), gh.id());
        eng::instance_destroy(gh);
    }
}

// ---- the fish ---------------------------------------------------------------------------------

TEST_F(HeroCompanions, FishShareTheirCircleAndTurnFasterFromGuardLevelThree) {
    // Three fish divide the circle into parts of 120 degrees, and the slot number picks the part.
    hero().fish_num = 3;
    o_jj* f[3] = {&fish(1), &fish(2), &fish(3)};
    for (o_jj* x : f) x->ptime2 = 1e9;
    struct Case {
        double guard, turn;   // degrees per unit of the hero's clock
    } cases[] = {{0, 10}, {2, 10}, {3, 40}, {4, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "guard " << c.guard);
        for (o_jj* x : f) x->wawa_tx = c.guard;
        hero().anitime2 = 2;
        g().step(1);
        const double cx = hero().x, cy = hero().y + hero().digy;
        for (int i = 0; i < 3; ++i) {
            // The hero's clock is read after the step, as the step may have moved it on. With the
            // clock at 2, the second fish at guard 3 belongs at 240 + 2 * 40 = 320 degrees.
            const double want = (i + 1) * 120 + hero().anitime2 * c.turn;
            EXPECT_NEAR(std::hypot(f[i]->x - cx, f[i]->y - cy), 130, 1e-6);
            // The image angle runs the other way, so it is negated. fmod keeps the sign of its
            // argument, so 360 is added before the second fold: an image angle of 40 becomes -40
            // and then 320.
            EXPECT_NEAR(std::fmod(std::fmod(-f[i]->image_angle, 360) + 360, 360), std::fmod(want, 360), 1e-6);
        }
    }
}

TEST_F(HeroCompanions, FishShootByTheirShotLevel) {
    // The levels build on each other: level 2 adds homing, level 3 cuts the gap from 120 steps to
    // 40, and level 4 marks the shot as special.
    struct Case {
        double level;
        double homing, special;
        double gap_lo, gap_hi;   // steps between shots, ptime 120
    } cases[] = {
        {1, 0, 0, 120, 123},
        {2, 2, 0, 120, 123},
        {3, 2, 0, 40, 43},
        {4, 2, 1, 40, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shot level " << c.level);
        o_jj& f = fish(1);
        f.wawa_ty = c.level;
        std::vector<long long> at;
        std::vector<double> made;
        for (int i = 0; i < 400 && at.size() < 3; ++i) {
            const double before = last_id();
            g().step(1);
            for (o_bu* b : shots_after(before)) {   // nothing else shoots here
                made.push_back(b->id());
                at.push_back(g().frames());
                EXPECT_EQ(b->auto_, c.homing);
                EXPECT_EQ(b->sp_cc_flag, c.special);
            }
        }
        ASSERT_GE(at.size(), 3u);
        for (std::size_t k = 1; k < at.size(); ++k) {
            EXPECT_GE(at[k] - at[k - 1], c.gap_lo);
            EXPECT_LE(at[k] - at[k - 1], c.gap_hi);
        }
        eng::instance_destroy(f);
        eng::world().destroy_all<o_bu>();
    }
}

TEST_F(HeroCompanions, FishStopBulletsByTheirGuardLevel) {
    struct Bullet {
        double special;
        bool removed;
    };
    struct Case {
        double guard;
        Bullet ordinary, special;
    } cases[] = {
        {0, {0, false}, {1, false}},
        {1, {0, true}, {1, false}},
        {3, {0, true}, {1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "guard " << c.guard);
        o_jj& f = fish(1);
        f.wawa_tx = c.guard;
        // The fish must reach its place on the circle first, because the bullets are put at its
        // position.
        g().step(1);
        for (const Bullet& bt : {c.ordinary, c.special}) {
            ob_bu2& b = enemy_bullet(f.x, f.y);
            b.sp_cc_flag = bt.special;
            const double id = b.id();
            g().step(1);
            EXPECT_EQ(!alive(id), bt.removed) << "special " << bt.special;
            // Only a bullet that survived may be destroyed here; for a removed one the reference b
            // is no longer valid.
            if (alive(id)) eng::instance_destroy(b);
        }
        eng::instance_destroy(f);
    }
}

TEST_F(HeroCompanions, AFishAtGuardFourMeetsABulletWithARingThenRests) {
    struct Case {
        // Meeting a special bullet costs twice the rest of an ordinary one, 240 steps against 120.
        double special, rest;
    } cases[] = {{0, 120}, {1, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "special " << c.special);
        o_jj& f = fish(1);
        f.wawa_tx = 4;
        g().step(1);
        const int rings = rings_of_kind(1);
        ob_bu2& b = enemy_bullet(f.x, f.y);
        b.sp_cc_flag = c.special;
        g().step(1);
        EXPECT_EQ(rings_of_kind(1), rings + 1);
        EXPECT_NEAR(f.ptime3, c.rest - 1, 1);
        EXPECT_NEAR(f.release_time, 2, 0.05);
        eng::world().destroy_all<ob_bu2>();
        // While it rests it stops ordinary bullets as the lower levels do.
        ob_bu2& next = enemy_bullet(f.x, f.y);
        const double nid = next.id();
        g().step(1);
        EXPECT_FALSE(alive(nid));
        // The ring count must stay as it was: a resting fish removes the bullet without a second
        // ring.
        EXPECT_EQ(rings_of_kind(1), rings + 1);
        eng::world().destroy_all<ef_circle>();
        eng::instance_destroy(f);
    }
}

TEST_F(HeroCompanions, AFishDoesNothingWithoutTheHero) {
    o_jj& f = fish(1);
    f.wawa_ty = 1;
    g().step(2);
    const double x = f.x, y = f.y;
    eng::instance_destroy(hero());
    const double before = last_id();
    // 200 steps are well over the gap of about 120 at shot level 1, so a fish that kept working
    // would have shot at least once.
    g().step(200);
    EXPECT_EQ(f.x, x);
    EXPECT_EQ(f.y, y);
    EXPECT_TRUE(shots_after(before).empty());
}

}  // namespace
}  // namespace game::testing
