// The final attack a bullet settles one step after it is made, with the hero in the duel.
#include <cmath>

#include "core/markup.h"
#include "objects/o_jj.h"
#include "objects/system.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

// Tests here arrange a bullet and the hero or opponent first, then let one world step settle the
// attack, then read the bullet. Fields written between firing and that step still count, which is
// what lets the tables below change the hero after the shot exists.
class FinalAttack : public Shots {
protected:
    // An armed-next-step bullet of the hero's own with attack `atk`, far from the opponent.
    o_bu& own(double atk) {
        // A hero already in the duel is kept, so a second call puts another bullet into the same
        // duel instead of restarting it.
        if (!p_) ready(1);
        // The attack must be in slot 3 before the shot is fired, because nothing after fire_bu
        // writes it to the bullet.
        set_v2s(3, atk);
        o_bu* b = fire_bu(p_, 360, 100);
        b->direction = 90;
        // A critical would add half to the attack and spoil the exact numbers, so a test that
        // wants one sets it itself.
        b->cri = 0;
        // This id is what makes the bullet the hero's own; tests overwrite it with -1 to get a
        // shot that is not.
        b->myid = p_->id();
        return *b;
    }
    // The same bullet in a duel of its own, for one case of a table.
    o_bu& own_in_new_duel(double atk) {
        g_.reset();
        // The old hero went with the old duel. Without this reset own() would see a non-null
        // pointer, skip ready(1) and use a hero that no longer exists.
        p_ = nullptr;
        boot();
        return own(atk);
    }
    // The step runs the whole world, so any other bullet still waiting settles in the same call.
    // Tests with two bullets call this once and read the second one's attack directly.
    double settle(o_bu& b) {
        g().step(1);
        EXPECT_EQ(b.pp, 1);
        return b.atk;
    }
    enemy& foe_() { return *g().first<enemy>(); }
};

// The setter is a captureless lambda that gets the hero of the case's own duel, so no state passes
// from one row to the next.
struct HeroTerm {
    const char* what;
    void (*set)(player&);
    double atk;   // from 100
};

TEST_F(FinalAttack, TheHerosTermsAddInTheirOrder) {
    // The rows start from 100 and most change one term. The map row fixes an order as well: (100 +
    // 20) * 0.5 is 60, while scaling before the flat bonus would give 70. The row with both outfit
    // pieces gives 200, which rules out compounding 1.25 * 1.25 * 1.5.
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
        o_bu& b = own_in_new_duel(100);
        // p_ has to be read after own_in_new_duel, which replaces the hero; a reference taken
        // before it would dangle.
        c.set(*p_);
        EXPECT_EQ(settle(b), c.atk);
    }
}

struct OwnShotState {
    const char* what;
    void (*set)(player&);
    // The check receives the hero too, because a spent charge shows on the hero and not on the
    // bullet.
    void (*check)(const player&, const o_bu&);
};

// The hero's skill states and charges shape only its own shot, each once, at settling.
TEST_F(FinalAttack, TheHerosChargedStatesShapeItsOwnShotOnly) {
    const OwnShotState cases[] = {
        {"hero 9's red state spends itself on a shot of kind 11",
         [](player& p) { p.item_sp.set(26, 1); },
         [](const player& p, const o_bu& b) {
             EXPECT_EQ(b.stype, 11);
             EXPECT_EQ(p.item_sp.num(26), 0);
         }},
        {"hero 9's blue state: kind 12", [](player& p) { p.item_sp.set(26, 2); },
         [](const player&, const o_bu& b) { EXPECT_EQ(b.stype, 12); }},
        {"a full giant-bullet charge makes a big critical and drains the charge",
         [](player& p) {
             p.db_item.set(35, 2);
             p.item_sp.set(4, 300);
         },
         [](const player& p, const o_bu& b) {
             EXPECT_EQ(b.cri, 1);
             EXPECT_EQ(b.image_blend, s_get_color(5));
             // The two scales are compared with each other, so the test fixes an even enlargement
             // and not its size.
             EXPECT_NEAR(b.image_xscale, b.image_yscale, 1e-9);
             EXPECT_LE(p.item_sp.num(4), 300);
             // Two copies on 100 give 100 + 2 * 100 = 300. It is a lower bound because the shot is
             // critical as well, and an extra share from that must not fail the row.
             EXPECT_GE(b.atk, 300) << "the two copies held add twice the attack";
         }},
        {"hero 4's first arrow style: a faster, larger fixed arrow", [](player& p) { p.item_sp.set(19, 1); },
         [](const player&, const o_bu& b) {
             EXPECT_EQ(b.sprite_index, s_qq_type(7));
             EXPECT_EQ(b.fix_a, -1);
         }},
        {"hero 4's fourth arrow style pierces", [](player& p) { p.item_sp.set(19, 4); },
         [](const player&, const o_bu& b) {
             EXPECT_EQ(b.lineshot.num(0), 1);
             EXPECT_EQ(b.renum, 1);
             EXPECT_EQ(b.rsp, 35);
         }},
        {"two air jumps add five percent", [](player& p) { p.item_sp.set(18, 2); },
         [](const player&, const o_bu& b) { EXPECT_EQ(b.atk, 105); }},
        {"the fire skill makes every shot critical", [](player& p) { p.item_sp.set(13, 10); },
         [](const player&, const o_bu& b) {
             EXPECT_EQ(b.cri, 1);
             // Half of 100 on top makes 150, the least a critical shot of this attack may have.
             EXPECT_GE(b.atk, 150);
         }},
        {"the wind skill makes every shot a line shot", [](player& p) { p.item_sp.set(15, 3); },
         [](const player&, const o_bu& b) {
             EXPECT_EQ(b.lineshot.num(0), 1);
             EXPECT_EQ(b.sprite_index, s_qq_type(1));
             EXPECT_EQ(b.rsp, 35);
         }},
        {"awakening 5 throws a knife beside the shot", [](player& p) { p.ako_5_count = 1; },
         [](const player& p, const o_bu& b) {
             EXPECT_EQ(p.ako_5_count, 0);
             int knives = 0;
             // The shot itself is left out by address, and the knife is told from other bullets by
             // its hit code and its awakening mark together.
             eng::with<o_bu>([&](o_bu& k) { knives += &k != &b && k.hit_sp == 105 && k.bu_ako_5_count == 1; });
             EXPECT_EQ(knives, 1);
         }},
    };
    for (const OwnShotState& c : cases) {
        SCOPED_TRACE(c.what);
        o_bu& b = own_in_new_duel(100);
        c.set(*p_);
        settle(b);
        c.check(*p_, b);
    }
}

// The colour state, the arrow style and the knife charge are all armed at once. The bullet must
// come out unchanged and the two charges read back must still be there.
TEST_F(FinalAttack, AShotNotOfTheHerosOwnLeavesItsChargedStatesAlone) {
    o_bu& b = own(100);
    b.myid = -1;
    p_->item_sp.set(26, 1);
    p_->item_sp.set(19, 4);
    p_->ako_5_count = 1;
    EXPECT_EQ(settle(b), 100);
    EXPECT_EQ(b.stype, 0);
    EXPECT_EQ(b.renum, 0);
    EXPECT_EQ(p_->item_sp.num(26), 1);
    EXPECT_EQ(p_->ako_5_count, 1);
}

TEST_F(FinalAttack, TheFlatBonusOfSymbol31GrowsWithEveryBulletOnTheFloor) {
    o_bu& a = own(100);
    p_->top_atk = 5;
    o_bu& b = own(100);
    // One settling step handles both bullets in the order they were made: the counter goes from 0
    // to 5 for the first and to 10 for the second, giving 105 and 110.
    EXPECT_EQ(settle(a), 105);
    EXPECT_EQ(b.atk, 110) << "each bullet raises the next one's bonus";
    EXPECT_EQ(p_->top_atk_count, 10);
}

TEST_F(FinalAttack, ASlowedBulletLosesItsCriticalBeforeTheBonusWouldApply) {
    o_bu& b = own(100);
    b.cri = 1;
    foe_().player_bu_sp = 0.5;
    // With no element on the opponent, no match factor can mix into the numbers.
    foe_().boss_res = -1;
    // 100 * 0.5 is 50. Had the critical been applied before it was lost, the result would be 75.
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
    // The type is set right after creation, before the step in which the summons are counted.
    for (int i = 0; i < 2; ++i) g().world().create<o_jj>(0, 0)->type = 2;
    EXPECT_EQ(settle(b), 40) << "120 / (1 + 2)";
    o_bu& mine = own(120);
    EXPECT_EQ(settle(mine), 120) << "the hero's own bullet is not shared";
}

TEST_F(FinalAttack, TheRebirthCutNeverTakesTheAttackBelowItsBase) {
    // The opponent's fields are set before the first bullet is made, so the duel has to be started
    // here and not left to own().
    ready(1);
    foe_().RBLV = 50;
    foe_().gnns = 2;   // a cut of up to the whole base
    bool cut_seen = false;
    for (int i = 0; i < 40; ++i) {
        o_bu& strong = own(100);
        // 100 + 200% is 300 before the cut. A cut of at most the base of 100 leaves 200 to 300,
        // hence a range and not one number.
        p_->finalatk_add = 200;
        const double a = settle(strong);
        EXPECT_GE(a, 200);
        EXPECT_LE(a, 300);
        // Without this flag the loop would also pass if no cut were ever made, since 300 lies
        // within the range.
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
    // The sums start from zero, so the totals below come from these two bullets alone.
    run->hud_dps_times = run->hud_dps_add = 0;
    o_bu& a = own(100);
    o_bu& b = own(300);
    settle(a);
    EXPECT_EQ(run->hud_dps_times, 2);
    EXPECT_EQ(run->hud_dps_add, a.atk + b.atk);
    // (100 + 300) / 2 is 200.
    EXPECT_EQ(run->hud_dps_show, 200);
}

TEST_F(FinalAttack, TheAttackNeverEndsBelowOne) {
    o_bu& b = own(0);
    foe_().player_bu_sp = 0.1;
    // 0 * 0.1 is still 0, so the 1 can come only from the lower limit.
    EXPECT_EQ(settle(b), 1);
}

TEST_F(FinalAttack, CopiesKeepTheAttackTheyWereCopiedWith) {
    o_bu& b = own(100);
    g().step(1);
    // The bonus is raised after the first bullet has settled at 100. Settling the copy again would
    // show as 200.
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
