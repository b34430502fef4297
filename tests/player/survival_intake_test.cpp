// The hero's side of enemy bullets: what hurts, what is absorbed, what is dodged.
#include <gtest/gtest.h>

#include <functional>

#include "core/global.h"
#include "core/run_values.h"
#include "duel_fixture.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "player/intake.h"

using namespace game;
using game::testing::Duel;

// Places enemy bullets on the hero, steps the game and reads the cost from the HP in run value 2.
// ready() must come first: it builds the duel and sets the HP, and on_hero() then adds a bullet
// that the next step tests. Most of the tests vary the hero's defences or the bullet's must_hit
// level between those two calls and the step.
class Intake : public Duel {
protected:
    // A duel with a silent opponent, the hero at 20 HP.
    player& ready() {
        player& p = duel();
        enemy* e = g().first<enemy>();
        e->set_field("guntimesp", 0);
        // Shots fired while the duel was starting are removed, so a change in HP comes from the
        // test's own bullets.
        eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
        set_v2s(2, 20);
        return p;
    }
    // An armed bullet sitting on the hero's centre.
    ob_bu2& on_hero(player& p, double atk, double must_hit = 0) {
        ob_bu2* b = eng::instance_create<ob_bu2>(p.x, p.y + p.digy);
        // With its alarm off, its hit flag set by hand and no speed, the bullet is ready at once
        // and stays where it was put.
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        b->atk = atk;
        b->must_hit = must_hit;
        return *b;
    }
};

TEST_F(Intake, AnArmedBulletOnTheHeroHurtsByItsAttackAndGoes) {
    player& p = ready();
    ob_bu2& b = on_hero(p, 3);
    g().step();
    EXPECT_EQ(get_v2s(2), 17);
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(b.hit_player, 1);
}

TEST_F(Intake, AnUnarmedOrDistantBulletDoesNothing) {
    player& p = ready();
    // Each bullet fails for one reason only: this one is on the hero but unarmed, the other is
    // armed but 200 px away.
    ob_bu2& unarmed = on_hero(p, 3);
    unarmed.hit_flag = 0;
    ob_bu2& far = on_hero(p, 3);
    far.x += 200;
    g().step();
    EXPECT_EQ(get_v2s(2), 20);
    EXPECT_TRUE(unarmed.alive());
    EXPECT_TRUE(far.alive());
}

struct ShieldCase {
    const char* name;
    double wudi, charges, must_hit;
    bool hurts;
    double charges_left;
};

// A charge stops levels up to 2 and is tried before invincibility, which stops levels up to 1. In
// the fifth row level 2 would pass the invincibility, so the single charge is spent and 0 are
// left. Level 3 passes both and leaves the charge unspent, costing 20 - 4 = 16.
TEST_F(Intake, InvincibilityAndImmunityChargesAbsorbByTheBulletsMustHitLevel) {
    const ShieldCase cases[] = {
        {"invincible_absorbs_ordinary", 30, 0, 0, false, 0},
        {"invincible_absorbs_must_hit_1", 30, 0, 1, false, 0},
        {"must_hit_2_goes_through_invincibility", 30, 0, 2, true, 0},
        {"charge_absorbs_ordinary", 0, 2, 0, false, 1},
        {"charge_absorbs_must_hit_2_even_while_invincible", 30, 1, 2, false, 0},
        {"must_hit_3_ignores_both", 30, 1, 3, true, 1},
    };
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        player& p = ready();
        p.wudi = c.wudi;
        p.getimmune = c.charges;
        on_hero(p, 4, c.must_hit);
        g().step();
        EXPECT_EQ(get_v2s(2), c.hurts ? 16 : 20);
        EXPECT_EQ(p.getimmune, c.charges_left);
        eng::instance_destroy(p);
        // Dropping the game makes the next row's ready() start a fresh duel.
        g_.reset();
    }
}

TEST_F(Intake, AFullDodgeTestsNoBulletAndClearsGluedPackets) {
    player& p = ready();
    p.getavoid = 5;
    // Level 3 goes through charges and invincibility, so its survival shows that the dodge skips
    // the test altogether.
    ob_bu2& must = on_hero(p, 4, 3);
    ob_bu2& glued = on_hero(p, 4, 2);
    // Type 199 together with the hero as myid makes this a glued packet, which is removed without
    // hurting.
    glued.type = 199;
    glued.myid = kHeroObject;
    g().step();
    EXPECT_EQ(get_v2s(2), 20);
    EXPECT_TRUE(must.alive());
    EXPECT_FALSE(glued.alive());
    EXPECT_EQ(p.getavoid, 4);
}

TEST_F(Intake, ShockCancelsInvincibilityAndTheDodgeShieldForThatStep) {
    // Either defence alone would keep the HP at 20; the bullet's 4 gets through because the shock
    // switches off both.
    player& p = ready();
    p.wudi = 30;
    p.electric = 100;
    p.getavoid = 5;
    on_hero(p, 4);
    g().step();
    EXPECT_EQ(p.wudi, 0);
    EXPECT_EQ(p.getavoid, 5);   // not looked at this step
    EXPECT_EQ(get_v2s(2), 16);
}

TEST_F(Intake, AnUndestroyableBulletStaysAndHurtsAgainOnlyAfterItsPause) {
    player& p = ready();
    ob_bu2& b = on_hero(p, 2);
    b.undestroy = 1;
    b.hit_time_step = 5;
    g().step();
    EXPECT_EQ(get_v2s(2), 18);
    ASSERT_TRUE(b.alive());
    // Three steps lie inside the pause of 5, so the HP holds at 18. Three more pass its end, and
    // exactly one further hit of 2 lands.
    g().step(3);
    EXPECT_EQ(get_v2s(2), 18);
    g().step(3);
    EXPECT_EQ(get_v2s(2), 16);
}

TEST_F(Intake, TheLastHitLeadsIntoTheRescueChainAndDeath) {
    player& p = ready();
    set_v2s(2, 2);
    // Clears the stored revives, so that reaching 0 HP leads to death and not to a rescue.
    set_v2s(103, 0), set_v2s(104, 0), set_v2s(105, 0);
    on_hero(p, 5);
    g().step();
    // An attack of 5 on 2 HP ends at 0, not at -3.
    EXPECT_EQ(get_v2s(2), 0);
    EXPECT_EQ(p.die, 1);
}

TEST_F(Intake, AWalkingHeroDodgesInsteadOfBeingHurtExceptByMustHitBullets) {
    for (double must_hit : {0.0, 1.0}) {
        SCOPED_TRACE(must_hit);
        player& p = ready();
        p.mode = 2;   // walking over to the right-hand spot
        p.pp = 2;
        on_hero(p, 3, must_hit);
        g().step();
        EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);   // the walk slows down for the close bullet
        EXPECT_EQ(get_v2s(2), must_hit > 0 ? 17 : 20);
        EXPECT_EQ(p.avoidtime, 15);
        // While the dodge runs no bullet is tested at all.
        on_hero(p, 3, 3);
        // Even a level 3 bullet is ignored here, so the HP is the same as after the first step.
        g().step();
        EXPECT_EQ(get_v2s(2), must_hit > 0 ? 17 : 20);
        eng::instance_destroy(p);
        g_.reset();
        // The slowed GAME_SPEED lives in global, outside the game object just dropped, so it is
        // put back separately for the second pass.
        global = Globals{};
    }
}

TEST_F(Intake, KindsLeaveTheirDebuffs) {
    player& p = ready();
    on_hero(p, 1).type = 1;
    g().step();
    EXPECT_EQ(p.ice, 299);   // set to 300, then the same frame's drawing runs it down once
    on_hero(p, 1).type = 4;
    g().step();
    EXPECT_GT(p.nofire, 0);
    set_v2s(4, 50);
    // The type is set after the bullet is made but before the step that tests it. This one takes
    // run value 4 from 50 straight to 1.
    on_hero(p, 1).type = 21;
    g().step();
    EXPECT_EQ(get_v2s(4), 1);
}

// One bullet a step for `n` steps; the share that hurt.
static double hurt_share(GameHarness& g, player& p, int n, const std::function<ob_bu2&(player&)>& make) {
    int hurt = 0;
    for (int i = 0; i < n; ++i) {
        const double before = get_v2s(2);
        make(p);
        g.step();
        // Comparing with the HP just before the step counts hits, whatever each one costs.
        if (get_v2s(2) < before) ++hurt;
    }
    return hurt / double(n);
}

TEST_F(Intake, TheBlockChanceIsCappedAtEightyPercentAndFallsWithArmourPiercing) {
    player& p = ready();
    // Enough HP to outlast every hit of both series.
    set_v2s(2, 100000);
    p.body_id = 1, p.head_id = 2;
    p.db_out.set(1, 2000);   // gear far past the cap
    p.db_out.set(2, 2000);
    auto one = [&](player& h) -> ob_bu2& { return on_hero(h, 1); };
    p.AP = 0;
    const double plain = hurt_share(g(), p, 800, one);
    // A cap of 80 percent leaves a share of 0.2. Over 800 bullets the standard deviation is about
    // 0.014, so the margin of 0.05 is roughly 3.5 of them.
    EXPECT_NEAR(plain, 0.2, 0.05);
    p.AP = 1e6;
    const double pierced = hurt_share(g(), p, 800, one);
    EXPECT_GT(pierced, 0.5);
}

TEST_F(Intake, TenBlocksInARowEndTheStreakCounterUntilABlockFails) {
    player& p = ready();
    set_v2s(2, 100000);
    p.body_id = 1, p.head_id = 2;
    p.db_out.set(1, 2000);
    p.db_out.set(2, 2000);
    p.AP = 0;
    bool reached = false;
    // At a block chance of 0.8, ten in a row succeed about once in nine tries (0.8 to the tenth is
    // 0.107), so 4000 steps leave ample room.
    for (int i = 0; i < 4000 && !reached; ++i) {
        on_hero(p, 1);
        g().step();
        // The counter switches to -999 when the streak is complete, and that marker stays until a
        // block fails.
        reached = p.ac_block == -999;
    }
    ASSERT_TRUE(reached);
    // Blocks no longer count up; the first failed block resets the streak.
    for (int i = 0; i < 200 && p.ac_block != 0; ++i) {
        EXPECT_TRUE(p.ac_block == -999 || p.ac_block == 0);
        on_hero(p, 1);
        g().step();
    }
    EXPECT_EQ(p.ac_block, 0);
}

TEST_F(Intake, AReflectSendsTheBulletBackOnceOrTwiceAndItNeverHurts) {
    player& p = ready();
    global.g_hero = 2;
    p.item_sp.set(16, 5);        // hero 2 in rage
    p.ability.set(4, 100000);    // its reflect always passes
    auto count_shots = [&] { return g().count<o_bu>(); };
    // Shots are compared as a difference, so those already in the world do not matter.
    const int before = count_shots();
    ob_bu2& once = on_hero(p, 5);
    g().step();
    EXPECT_EQ(get_v2s(2), 20);
    EXPECT_FALSE(once.alive());
    EXPECT_EQ(count_shots() - before, 1);

    // An undestroyable bullet is never reflected.
    ob_bu2& stays = on_hero(p, 5);
    stays.undestroy = 1;
    const int late = count_shots();
    g().step();
    EXPECT_EQ(count_shots(), late);
    EXPECT_LT(get_v2s(2), 20);
    // It would stay on the hero and go on hurting in the next part, so it is removed by hand and
    // the HP is restored.
    eng::instance_destroy(stays);
    set_v2s(2, 20);

    // With the medal's reflect passing too, the same bullet goes back twice.
    game::system* run = g().world().create<game::system>(0, 0);
    // Hero 2's own reflect is still certain, so this adds a second one and a single bullet gives
    // two shots.
    run->cab.set(45, 100000);
    const int mid = count_shots();
    on_hero(p, 5);
    g().step();
    EXPECT_EQ(count_shots() - mid, 2);
}

TEST_F(Intake, AMustHitPacketRidesOnTheHeroAndHurtsThroughInvincibility) {
    player& p = ready();
    p.wudi = 200;
    ob_bu2* b = q_phit(kHeroObject, 0);
    EXPECT_EQ(b->type, 199);
    EXPECT_EQ(b->sp_cc_flag, 3);
    // No level was passed, so 2 is the default, just enough to get through invincibility.
    EXPECT_EQ(b->must_hit, 2);
    ASSERT_TRUE(g().step_until([&] { return !b->alive(); }, 5));
    EXPECT_LT(get_v2s(2), 20);

    // Level 1 is absorbed by the invincibility instead.
    set_v2s(2, 20);
    ob_bu2* soft = q_phit(kHeroObject, 0, 1);
    ASSERT_TRUE(g().step_until([&] { return !soft->alive(); }, 5));
    EXPECT_EQ(get_v2s(2), 20);
}
