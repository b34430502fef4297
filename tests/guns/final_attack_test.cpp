// The final attack a bullet settles one step after it is made, with the hero in the duel.
#include <cmath>

#include "objects/o_jj.h"
#include "objects/system.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

class FinalAttack : public Shots {
protected:
    // An armed-next-step bullet of the hero's own with attack `atk`, far from the opponent.
    o_bu& own(double atk) {
        if (!p_) ready(1);
        set_v2s(3, atk);
        o_bu* b = fire_bu(p_, 360, 100);
        b->direction = 90;
        b->cri = 0;
        b->myid = p_->id();
        return *b;
    }
    double settle(o_bu& b) {
        g().step(1);
        EXPECT_EQ(b.pp, 1);
        return b.atk;
    }
    enemy& foe_() { return *g().first<enemy>(); }
};

struct HeroTerm {
    const char* what;
    void (*set)(player&);
    double atk;   // from 100
};

TEST_F(FinalAttack, TheHerosTermsAddInTheirOrder) {
    const HeroTerm cases[] = {
        {"nothing", [](player&) {}, 100},
        {"awakening 15 percent", [](player& p) { p.finalatk_add = 30; }, 130},
        {"one piece of outfit 15: a quarter of the attack so far", [](player& p) { p.body_id = 15; }, 125},
        {"both pieces: a quarter each, and the full set half again", [](player& p) { p.body_id = p.head_id = 15; }, 200},
        {"temporary fraction", [](player& p) { p.temp_atkl = 0.5; }, 150},
        {"flat star bonus", [](player& p) { p.star_add_atk = 7; }, 107},
        {"map factor after the flat bonus", [](player& p) { p.star_add_atk = 20; p.s_map_v.set(3, 0.5); }, 60},
        {"run bonus halfway through its window", [](player& p) { p.run_point = 40; p.run_time = 200; }, 120},
        {"jump awakening, 600 px up", [](player& p) { p.r_jumpatk = 50; p.y = 400; }, 150},
        {"outfit fraction of the stats", [](player& p) { p.p_patk.set(2, 25); }, 125},
        {"rage of hero 2", [](player& p) { p.item_sp.set(16, 4); }, 150},
    };
    for (const HeroTerm& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        p_ = nullptr;
        boot();
        o_bu& b = own(100);
        c.set(*p_);
        EXPECT_EQ(settle(b), c.atk);
    }
}

TEST_F(FinalAttack, TheFlatBonusOfSymbol31GrowsWithEveryBulletOnTheFloor) {
    o_bu& a = own(100);
    p_->top_atk = 5;
    o_bu& b = own(100);
    EXPECT_EQ(settle(a), 105);
    EXPECT_EQ(b.atk, 110) << "each bullet raises the next one's bonus";
    EXPECT_EQ(p_->top_atk_count, 10);
}

TEST_F(FinalAttack, ASlowedBulletLosesItsCriticalBeforeTheBonusWouldApply) {
    o_bu& b = own(100);
    b.cri = 1;
    foe_().player_bu_sp = 0.5;
    foe_().boss_res = -1;
    EXPECT_EQ(settle(b), 50);
    EXPECT_EQ(b.cri, 0);
    o_bu& c = own(100);
    c.cri = 1;
    foe_().player_bu_sp = 1;
    EXPECT_EQ(settle(c), 150) << "unslowed, the critical adds half";
}

TEST_F(FinalAttack, ASummonsBulletOnAFreshLordIsSharedAmongTheSummons) {
    o_bu& b = own(120);
    b.myid = -1;
    foe_().big_boss = 60;
    foe_().boss_res = -1;
    for (int i = 0; i < 2; ++i) g().world().create<o_jj>(0, 0)->type = 2;
    EXPECT_EQ(settle(b), 40) << "120 / (1 + 2)";
    o_bu& mine = own(120);
    EXPECT_EQ(settle(mine), 120) << "the hero's own bullet is not shared";
}

TEST_F(FinalAttack, TheRebirthCutNeverTakesTheAttackBelowItsBase) {
    ready(1);
    foe_().RBLV = 50;
    foe_().gnns = 2;   // a cut of up to the whole base
    bool cut_seen = false;
    for (int i = 0; i < 40; ++i) {
        o_bu& strong = own(100);
        p_->finalatk_add = 200;
        const double a = settle(strong);
        EXPECT_GE(a, 200);
        EXPECT_LE(a, 300);
        cut_seen |= a < 300;
        p_->finalatk_add = 0;
        o_bu& plain = own(100);
        EXPECT_EQ(settle(plain), 100) << "at its base the attack stays";
        clear();
    }
    EXPECT_TRUE(cut_seen);
}

TEST_F(FinalAttack, TheDamageReadoutAveragesTheSettledAttacks) {
    ready(1);
    system* run = g().world().create<system>(0, 0);
    run->hud_dps_times = run->hud_dps_add = 0;
    o_bu& a = own(100);
    o_bu& b = own(300);
    settle(a);
    EXPECT_EQ(run->hud_dps_times, 2);
    EXPECT_EQ(run->hud_dps_add, a.atk + b.atk);
    EXPECT_EQ(run->hud_dps_show, 200);
}

TEST_F(FinalAttack, TheAttackNeverEndsBelowOne) {
    o_bu& b = own(0);
    foe_().player_bu_sp = 0.1;
    EXPECT_EQ(settle(b), 1);
}

TEST_F(FinalAttack, CopiesKeepTheAttackTheyWereCopiedWith) {
    o_bu& b = own(100);
    g().step(1);
    p_->finalatk_add = 100;
    o_bu* c = clone_bu(b);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clone, 1);
    EXPECT_EQ(c->atk, b.atk);
    EXPECT_EQ(c->lastatk, b.atk);
    g().step(1);
    EXPECT_EQ(c->atk, b.atk) << "a copy of a settled bullet is not settled again";
}

}  // namespace
}  // namespace game::testing
