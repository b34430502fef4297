// The attribute recompute: seven sources summed into the hero's fighting values, fire rate
// as a product, the ammunition counter, the fallback gun and the notices and snaps it makes.
#include <cmath>

#include "art/art.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "equipment/attributes.h"
#include "effects/casings.h"
#include "tests/player/duel_fixture.h"

namespace game::testing {
namespace {

// Each test strips a hero down to known sources with bare, sets the few entries it is about, runs
// the recompute, the ammunition set-up or the shop choice, and reads the results back from the
// hero and the run values. The gun in hand is the shared global g_gunid, so it has to be set
// before the call under test. Tests that walk a table destroy the hero at the end of each row, so
// nothing put on it reaches the next one.
class Recompute : public Duel {
protected:
    // The hero with every source but the gun emptied, holding `gun`.
    player& bare(double gun) {
        player& p = hero();
        // Each source list is zeroed, including slot 1, which the recompute fills from the gun.
        // The map factors become 1 instead, because they multiply and a 0 would wipe out the
        // result.
        for (eng::GArray* a : {&p.p_patk, &p.p_asp, &p.p_gunlen, &p.p_angle, &p.p_num, &p.p_pjump, &p.p_jumpnum})
            *a = eng::GArray{0, 0, 0, 0, 0, 0, 0};
        p.s_map_v = eng::GArray{1, 1, 1, 1, 1, 1, 1, 1};
        global.g_gunid = gun;
        return p;
    }
};

TEST_F(Recompute, AttackSumsEverySourceIntoTheRunValue) {
    player& p = bare(7);  // gun 7: attack 40
    p.p_patk.set(0, 5);   // talents
    p.p_patk.set(4, 3);   // bought in the run
    p.p_patk.set(5, 1);   // treasures
    s_set_atr(p, 1);
    // 40 from the gun + 5 + 3 + 1 = 49, found both on the hero and in run value 3.
    EXPECT_EQ(p.r_patk, 49);
    EXPECT_EQ(get_v2s(3), 49);
    // bare left slot 1 at 0, so the 40 here was written by the recompute itself.
    EXPECT_EQ(p.p_patk.num(1), 40);
}

TEST_F(Recompute, FireRateIsTheGunsOwnTimesOnePlusEveryOtherSource) {
    player& p = bare(1);  // 0.3
    p.p_asp.set(0, 0.2);
    p.p_asp.set(4, 0.1);
    s_set_atr(p, 1);
    // The other sources are added before multiplying: 0.3 * (1 + 0.2 + 0.1) = 0.39. Compounding
    // them would give 0.3 * 1.2 * 1.1 = 0.396.
    EXPECT_NEAR(p.r_asp, 0.39, 1e-12);

    global.g_gunid = 13;  // 1.6, the others unchanged
    s_set_atr(p, 1);
    EXPECT_NEAR(p.r_asp, 1.6 * 1.3, 1e-12);
}

TEST_F(Recompute, SightRangeFollowsTheMapsSightFactor) {
    player& p = bare(2);  // 330
    p.p_gunlen.set(0, 20);
    p.s_map_v.set(5, 0.5);
    s_set_atr(p, 1);
    // The factor applies to the whole sum: (330 + 20) * 0.5 = 175.
    EXPECT_EQ(p.r_gunlen, 175);
    EXPECT_EQ(p.r_angle, 0.025);
}

TEST_F(Recompute, ANegativeExtraJumpTotalAllowsNoExtraJumpButKeepsItsSum) {
    player& p = bare(1);
    p.p_pjump.set(0, 20);
    p.p_jumpnum.set(0, 1);
    p.p_jumpnum.set(3, -3);
    s_set_atr(p, 1);
    // 1 - 3 = -2 stays visible in r_pjumpnum, while the usable jumpnum stops at 0. With 1 + 1
    // below, it follows the sum again.
    EXPECT_EQ(p.r_pjumpnum, -2);
    EXPECT_EQ(p.jumpnum, 0);
    EXPECT_EQ(p.jumpv, 20);

    p.p_jumpnum.set(3, 1);
    s_set_atr(p, 1);
    EXPECT_EQ(p.jumpnum, 2);
}

TEST_F(Recompute, RepeatingAPlainRecomputeChangesNothing) {
    player& p = bare(23);
    p.p_patk.set(0, 7);
    p.p_asp.set(0, 0.25);
    p.p_jumpnum.set(0, 1);
    s_set_atr(p, 1);
    // The recompute writes into its own source lists, so a second run could count the gun twice;
    // comparing exact values would show even a small drift.
    const double first[] = {p.r_patk, p.r_asp, p.r_gunlen, p.r_angle, p.jumpv, p.jumpnum, get_v2s(3)};
    s_set_atr(p, 1);
    const double second[] = {p.r_patk, p.r_asp, p.r_gunlen, p.r_angle, p.jumpv, p.jumpnum, get_v2s(3)};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

TEST_F(Recompute, TheGunSpriteAndItsLengthFollowTheGunInHand) {
    player& p = bare(12);
    s_set_atr(p, 1);
    EXPECT_EQ(p.sprg, s_qq(12));
    EXPECT_EQ(p.gunlen2, eng::sprite_get_yoffset(s_qq(12)));
    EXPECT_GT(p.gunlen2, 0);
}

TEST_F(Recompute, AFullGunStartsWithItsCapacityUnlessKeptHigher) {
    player& p = bare(53);  // capacity 300
    p.p_num.set(3, 0);
    // 500 lies above the capacity of 300, so it survives only with the second argument at 1; the
    // plain call brings it down to 300.
    set_v2s(4, 500);
    s_set_gnum(p, 1);
    EXPECT_EQ(p.r_num, 500);
    EXPECT_EQ(get_v2s(4), 500);
    s_set_gnum(p);
    EXPECT_EQ(p.r_num, 300);
    EXPECT_EQ(get_v2s(4), 300);
    set_v2s(4, 120);
    s_set_gnum(p, 1);
    EXPECT_EQ(get_v2s(4), 300) << "keeping never stops a refill";
}

TEST_F(Recompute, GunsWithoutAmmunitionShowUnlimited) {
    for (double gun : {1.0, 8.0, 44.0}) {
        player& p = bare(gun);
        // Neither an ammunition bonus of 40 nor a leftover count of 77 may show through: 0 is how
        // these guns read.
        p.p_num.set(0, 40);
        set_v2s(4, 77);
        s_set_gnum(p);
        EXPECT_EQ(get_v2s(4), 0) << "gun " << gun;
        eng::instance_destroy(p);
    }
}

TEST_F(Recompute, TheHandCannonAndTheDragonEyeReplaceTheStartingGunForGood) {
    struct Case {
        // Gun 8 replaces only gun 1, gun 44 replaces both 1 and 8, and gun 2 replaces nothing.
        double start, gun, fallback;
    } cases[] = {{1, 8, 8}, {1, 44, 44}, {44, 8, 44}, {8, 44, 44}, {8, 2, 8}, {1, 2, 1}};
    for (const Case& c : cases) {
        player& p = bare(c.gun);
        p.base_gunid = c.start;
        s_set_atr(p, 1);
        EXPECT_EQ(p.base_gunid, c.fallback) << c.start << " then " << c.gun;
        eng::instance_destroy(p);
    }
}

TEST_F(Recompute, BuyingAStartingGunThrowsAwayOnlyAnAmmunitionFreeGunInHand) {
    struct Case {
        // An answer of 0 marks a purchase handled here, 1 one that is not a starting gun. With gun
        // 2 in hand, buying 8 still answers 0 but leaves gun 2 where it is.
        double held, bought, answer, in_hand;
        bool thrown;
    } cases[] = {{1, 8, 0, 8, true}, {1, 44, 0, 44, true}, {2, 8, 0, 2, false}, {1, 3, 1, 1, false}};
    for (const Case& c : cases) {
        player& p = bare(c.held);
        // Earlier rows may have left a thrown gun behind, and first would find that one.
        g().world().destroy_all<o_qq>();
        s_set_atr(p, 1);
        // Read before the purchase, since the throw must show the gun that was held, not the new
        // one.
        const double old_picture = p.sprg;
        EXPECT_EQ(s_sp_choose(p, c.bought), c.answer) << c.held << " buys " << c.bought;
        EXPECT_EQ(global.g_gunid, c.in_hand) << c.held << " buys " << c.bought;
        const o_qq* q = g().first<o_qq>();
        ASSERT_EQ(q != nullptr, c.thrown) << c.held << " buys " << c.bought;
        if (q) {
            EXPECT_EQ(q->sprite_index, old_picture);
            EXPECT_EQ(q->local_y, 1280);
        }
        eng::instance_destroy(p);
    }
}

TEST_F(Recompute, BuyingGun44AsTheFallbackResetsTheTopGunLevelOnly) {
    struct Case {
        // Only level 4 together with buying gun 44 while gun 2 is held gives 0. Level 3, gun 8, or
        // gun 44 taken straight into the hand leave the level alone.
        double held, bought, level, after;
    } cases[] = {{2, 44, 4, 0}, {2, 44, 3, 3}, {2, 8, 4, 4}, {1, 44, 4, 4}};
    for (const Case& c : cases) {
        player& p = bare(c.held);
        s_set_atr(p, 1);
        global.g_shop_save.set(18, c.level);
        s_sp_choose(p, c.bought);
        EXPECT_EQ(global.g_shop_save.num(18), c.after) << c.held << " buys " << c.bought << " at level " << c.level;
        eng::instance_destroy(p);
    }
}

TEST_F(Recompute, ASealedFullSetIsAnnouncedOncePerChange) {
    player& p = bare(1);
    p.lock_out_str = "0000100000";  // outfit 5 sealed
    auto notices = [&] {
        int n = 0;
        g().world().with<ef_num>([&](ef_num& e) { n += e.num.text() == "套装封印"; });
        return n;
    };
    p.head_id = p.body_id = 5;
    s_set_atr(p, 1);
    EXPECT_EQ(notices(), 1);
    s_set_atr(p, 1);
    EXPECT_EQ(notices(), 1);
    p.head_id = p.body_id = 6;  // unsealed
    s_set_atr(p, 1);
    p.head_id = p.body_id = 5;
    s_set_atr(p, 1);
    EXPECT_EQ(notices(), 1) << "back to the set already announced";
    p.head_id = 4;  // a mixed outfit is no set
    p.body_id = 5;
    // Clears what is remembered of the last announcement, so that the count staying at 1 is down
    // to the mixed outfit.
    p.lock_out_state = 0;
    s_set_atr(p, 1);
    EXPECT_EQ(notices(), 1);
}

TEST_F(Recompute, AMatchingOutfitSnapsAFallingHeroToItsStandLine) {
    player& p = bare(1);
    p.head_id = p.body_id = 0;
    // 30 off the stand line, in mid-jump and moving: the matching pair must reset all three values
    // together.
    p.y = p.location_y + 30;
    p.jump = 2;
    p.rvsp = 5;
    s_set_atr(p, 1);
    EXPECT_EQ(p.y, p.location_y);
    EXPECT_EQ(p.jump, 0);
    EXPECT_EQ(p.rvsp, 0);

    p.head_id = 3;
    p.body_id = 4;
    p.y = p.location_y + 30;
    s_set_atr(p, 1);
    EXPECT_EQ(p.y, p.location_y + 30) << "a mixed outfit leaves the hero where it is";
}

}  // namespace
}  // namespace game::testing
