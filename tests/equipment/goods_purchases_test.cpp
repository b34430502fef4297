// The floor shop's goods in a running game: the kinds fresh slots roll, the ids of gun, outfit
// and treasure offers, the head-or-body balance, what every purchase does to the run, and the
// purchase levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "core/utility.h"
#include "engine/util/random.h"
#include "equipment/attributes.h"
#include "equipment/floor_shop.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "objects/net.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Fixture for rolling offers and buying them in a live run. Rolling tests build a shop with
// shop(), set the purchase levels with levels() and repeat s_choose_type or s_random_item through
// tally(). Buying tests call s_choose and compare run values, the hero's counters and the saved
// levels before and after. The levels live in the global g_shop_save, which rolls read and
// purchases change, so a test sets them right before the step that depends on them.
class Shop : public EnemyTest {
protected:
    player& ready() {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        return *hero();
    }
    // A shop that is never stepped, so the rules read only what the test puts in it.
    sys_choose& shop(double refreshes = 0) {
        sys_choose* s = eng::instance_create<sys_choose>(0, 0);
        s->retime = refreshes;
        // In both lists -1 marks an item as not owned, and 0 or more as owned. The sizes leave
        // slot 0 spare, so gun ids 1 to 56 and outfit ids 1 to 35 serve directly as indexes.
        s->db_gun = filled(57, -1);
        s->db_out = filled(36, -1);
        return *s;
    }
    // How often each kind came up in n rolls.
    static std::map<double, int> tally(int n, const std::function<double()>& roll) {
        // The map is ordered, and tests rely on that: begin() is the lowest value rolled and
        // rbegin() the highest.
        std::map<double, int> seen;
        for (int k = 0; k < n; ++k) ++seen[roll()];
        return seen;
    }
    // Total copies held over treasures 1 to 100. Comparing totals shows that a reward was paid
    // without having to know which treasure it was.
    static double treasures(const player& p) {
        double n = 0;
        for (std::size_t k = 1; k <= 100; ++k) n += p.db_item.num(k);
        return n;
    }
    // Slot 18 holds the gun level and slot 19 the outfit level.
    static void levels(double guns, double outfits) {
        global.g_shop_save.set(18, guns);
        global.g_shop_save.set(19, outfits);
    }
};

// ---- the kind of a fresh slot -------------------------------------------------------------------

TEST_F(Shop, FreshSlotKindsFollowTheirWeights) {
    ready();
    eng::random_set_seed(5);
    // With 14000 rolls the standard error of a share is at most about 0.004, so the tolerance of
    // 0.02 used below leaves nearly five of them.
    constexpr int n = 14000;
    sys_choose& fresh = shop(0);
    // k, refreshes, kind -> expected share
    struct Case {
        double k, t;
        std::map<double, double> share;
    };
    // Without refreshes, one roll in nine draws evenly from all seven kinds and the other eight
    // draw from the four ordinary ones. That makes rare 1/63, about 0.016, and common 2/9 + 1/63,
    // about 0.238; four common and three rare shares add up to 1.
    const double rare = 1.0 / 9 / 7, common = 8.0 / 9 / 4 + rare;
    const std::vector<Case> cases = {
        {0, 0, {{1, common}, {2, common}, {3, common}, {4, common}, {6, rare}, {7, rare}, {8, rare}}},
        {0, 4, {{1, 1.0 / 7}, {2, 1.0 / 7}, {3, 1.0 / 7}, {4, 1.0 / 7}, {6, 1.0 / 7}, {7, 1.0 / 7}, {8, 1.0 / 7}}},
        {1, 6, {{1, 0.125}, {2, 0.125}, {3, 0.125}, {4, 0.125}, {5, 0.125}, {6, 0.125}, {7, 0.125}, {8, 0.125}}},
        {2, 0, {{4, 5.0 / 6}, {7, 1.0 / 6}}},
        {3, 0, {{8, 1}}},
        {4, 0, {{1, 1.0 / 3}, {2, 1.0 / 3}, {8, 1.0 / 3}}},
        {5, 0, {{3, 0.4}, {4, 0.4}, {8, 0.2}}},
        {6, 0, {{8, 0.14 + 0.86 / 7}, {3, 0.86 / 7}, {4, 0.86 / 7}, {1, 0.86 / 7}, {2, 0.86 * 2 / 7}, {9, 0.86 / 7}}},
        {7, 0, {{10, 1}}},
    };
    for (const Case& c : cases) {
        fresh.retime = c.t;
        // Checked in both directions: the first loop rejects a kind that is missing from the
        // table, the second compares the expected shares and reads a kind that did not turn up as
        // 0.
        const auto seen = tally(n, [&] { return s_choose_type(fresh, c.k); });
        for (const auto& [kind, count] : seen)
            EXPECT_TRUE(c.share.count(kind)) << "k " << c.k << " t " << c.t << " gave kind " << kind;
        for (const auto& [kind, p] : c.share) {
            const double got = seen.count(kind) ? seen.at(kind) / double(n) : 0;
            EXPECT_NEAR(got, p, 0.02) << "k " << c.k << " t " << c.t << " kind " << kind;
        }
    }
}

TEST_F(Shop, AfterSixRefreshesAnOrdinarySlotMayHoldAnyKindOneToEight) {
    ready();
    sys_choose& s = shop(6);
    for (double k : {0.0, 1.0}) {
        const auto seen = tally(3000, [&] { return s_choose_type(s, k); });
        EXPECT_EQ(seen.count(0), 0u);
        // Slot kind 0 has one kind fewer because it does not roll 5, ammunition; slot kind 1 does.
        EXPECT_GE(seen.size(), k == 1 ? 8u : 7u) << k;
    }
    // An unknown shop kind offers HP rather than anything undefined.
    EXPECT_EQ(s_choose_type(s, 9), 1);
    EXPECT_EQ(s_choose_type(s, -1), 1);
}

// ---- the id of a gun, outfit or treasure offer ----------------------------------------------------

TEST_F(Shop, GunOffersComeFromTheOwnedGunsWithinTheLevelsRange) {
    ready();
    eng::random_set_seed(3);
    sys_choose& s = shop();
    // Gun 1 is marked as owned on purpose, so that its absence from the offers is due to the rule
    // and not to a missing entry.
    for (std::size_t id : {1, 4, 7, 20, 33, 45, 50, 52}) s.db_gun.set(id, 0);
    struct Case {
        double level, refreshes;
        std::vector<double> allowed;
    };
    // The level sets the upper end: level 0 stops before gun 20, level 2 lets it in and level 3
    // adds 33. Refreshes raise the lower end, so level 4 after nine refreshes has left 4 and 7
    // behind. The check runs one way: an offer must be allowed, but an allowed gun need not turn
    // up.
    const Case cases[] = {{0, 0, {4, 7}}, {2, 0, {4, 7, 20}}, {3, 2, {4, 7, 20, 33}}, {4, 9, {20, 33, 45, 50, 52}}};
    for (const Case& c : cases) {
        levels(c.level, 0);
        s.retime = c.refreshes;
        const auto seen = tally(400, [&] { return s_random_item(s, 0); });
        for (const auto& [id, count] : seen)
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), id), c.allowed.end())
                << "level " << c.level << " offered gun " << id;
        EXPECT_EQ(seen.count(1), 0u) << "the starting gun is never offered";
    }
    // After nine refreshes at level 4 the lower end has moved past the small guns.
    levels(4, 0);
    s.retime = 9;
    const auto late = tally(400, [&] { return s_random_item(s, 0); });
    EXPECT_EQ(late.count(4) + late.count(7), 0u);
}

TEST_F(Shop, NoOwnedGunOrOutfitInRangeGivesMinusOne) {
    ready();
    sys_choose& s = shop();
    s.db_gun.set(30, 0);   // owned, but above the range of level 0
    s.db_out.set(20, 0);
    levels(0, 0);
    EXPECT_EQ(s_random_item(s, 0), -1);
    EXPECT_EQ(s_random_item(s, 1), -1);
    // A short or empty collection list reads as nothing owned.
    s.db_gun = eng::GArray{};
    s.db_out = eng::GArray{};
    levels(4, 4);
    EXPECT_EQ(s_random_item(s, 0), -1);
    EXPECT_EQ(s_random_item(s, 1), -1);
    // An unknown offer kind gives the same -1 as an empty range, so callers need a single test for
    // "no offer".
    EXPECT_EQ(s_random_item(s, 7), -1);
}

TEST_F(Shop, OutfitOffersAreOwnedOutfitsAsHeadOrBodyCodes) {
    ready();
    eng::random_set_seed(9);
    sys_choose& s = shop();
    // Outfit 3 is stored as 1 and the others as 0; both must count as owned.
    for (std::size_t id : {3, 5, 9, 12, 14}) s.db_out.set(id, id == 3 ? 1 : 0);
    levels(0, 0);
    const auto low = tally(300, [&] { return s_random_item(s, 1); });
    // At level 0 just outfits 3 and 5 are in range. Either can come as a body, with the plain id,
    // or as a head, with the id plus 100, which makes four codes.
    EXPECT_EQ(low.size(), 4u);
    for (double code : {3.0, 103.0, 5.0, 105.0}) EXPECT_TRUE(low.count(code)) << code;
    levels(0, 2);
    const auto mid = tally(300, [&] { return s_random_item(s, 1); });
    bool top = false;
    for (const auto& [code, count] : mid) {
        // Takes the head offset off, so 112 and 12 are judged as the same outfit.
        const double id = code > 100 ? code - 100 : code;
        EXPECT_TRUE(id == 3 || id == 5 || id == 9 || id == 12 || id == 14) << code;
        top = top || id > 10;
    }
    EXPECT_TRUE(top);
}

TEST_F(Shop, ArcadeDrawsSkipOwnershipAndShrinkEarly) {
    ready();
    global.g_mode = 3;
    eng::random_set_seed(21);
    sys_choose& s = shop();   // nothing owned at all
    levels(4, 4);
    set_v2s(1, 200);
    const auto guns = tally(2000, [&] { return s_random_item(s, 0); });
    // No gun in this shop is owned, so a draw that looked at ownership would return -1.
    EXPECT_EQ(guns.count(-1), 0u);
    EXPECT_EQ(guns.count(1), 0u);
    EXPECT_LE(guns.rbegin()->first, 48) << "the top guns stay out of arcade shops";
    // Together with the line above this pins the top: 48 must be reached and not passed, although
    // gun ids go up to 56.
    EXPECT_EQ(guns.rbegin()->first, 48);

    set_v2s(1, 10);   // early: the range shrinks with chance 2 in 3 at each step
    const auto early = tally(3000, [&] { return s_random_item(s, 0); });
    int above16 = 0;
    for (const auto& [id, count] : early) {
        EXPECT_GE(id, 2);
        EXPECT_LE(id, 48);
        if (id > 16) above16 += count;
    }
    EXPECT_GT(above16, 0);
    // An even draw over guns 2 to 48 would land above 16 about 32 times in 47. The early shrinking
    // has to bring that below half without shutting the high guns out.
    EXPECT_LT(above16, 3000 / 2);

    set_v2s(1, 10);
    const auto outfits = tally(2000, [&] { return s_random_item(s, 1); });
    for (const auto& [code, count] : outfits) {
        const double id = code > 100 ? code - 100 : code;
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 35);
    }
    EXPECT_EQ(outfits.count(-1), 0u);
}

TEST_F(Shop, BlackShopAndChestOffersKeepToTheirGradeRanges) {
    ready();
    eng::random_set_seed(4);
    sys_choose& s = shop();
    struct Case {
        double k, level, lo, hi;
    };
    // The ranges are whole grade bands. Kind 3 at level 0 gives guns 2 to 8, grade 0 without the
    // starting gun, while kind 5 at that level also takes in grade 1 and reaches 16. Level 9,
    // above the real levels, still lands in the top band, 41 to 56. The shop owns nothing, so
    // these offers do not depend on ownership.
    const Case cases[] = {{3, 0, 2, 8},   {3, 2, 17, 24},  {3, 4, 41, 56}, {4, 1, 6, 10},  {4, 3, 16, 25},
                          {5, 0, 2, 16},  {5, 2, 17, 40},  {5, 3, 25, 40}, {6, 0, 1, 15},  {6, 1, 6, 25},
                          {6, 4, 26, 35}, {5, 9, 41, 56}};
    for (const Case& c : cases) {
        // Both levels get the same value, so a row works whether its kind reads the gun or the
        // outfit level.
        levels(c.level, c.level);
        const auto seen = tally(600, [&] { return s_random_item(s, c.k); });
        const bool outfit = c.k == 4 || c.k == 6;
        double lo = 1000, hi = -1;
        for (const auto& [v, count] : seen) {
            const double id = outfit && v > 100 ? v - 100 : v;
            lo = std::min(lo, id);
            hi = std::max(hi, id);
        }
        // Comparing the extremes for equality proves two things at once: nothing fell outside the
        // range, and both ends can be drawn.
        EXPECT_EQ(lo, c.lo) << "k " << c.k << " level " << c.level;
        EXPECT_EQ(hi, c.hi) << "k " << c.k << " level " << c.level;
    }
}

TEST_F(Shop, TreasureOffersAreARewardRank) {
    ready();
    sys_choose& s = shop();
    for (int k = 0; k < 200; ++k) {
        // For treasures the result is a rank from 0 to 4, not a treasure id, so it must not be
        // used as an index into db_item.
        const double r = s_random_item(s, 2);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 4);
    }
}

TEST_F(Shop, HeadOrBodyEvensOutTheSavedPieces) {
    ready();
    eng::random_set_seed(2);
    struct Case {
        std::vector<double> saved;   // kinds 0-2, values 3-5
        double answer;               // -1: either, at random
    };
    // The answer is the offset to add to an outfit id: 100 makes a head, 0 a body. In the first
    // row the saved outfit piece has value 7, a body, so a head is due. In the last row 150
    // belongs to kind 8 and is skipped, which leaves the bodies 2 and 30 and again asks for a
    // head.
    const Case cases[] = {
        {{4, -1, -1, 7, -1, -1}, 100},    // one body saved: a head
        {{4, 4, 8, 105, 106, 3}, 0},      // two heads: a body
        {{4, 4, -1, 105, 6, -1}, -1},     // one of each
        {{-1, -1, -1, -1, -1, -1}, -1},   // none
        {{8, 4, 4, 150, 2, 30}, 100},     // the treasure's value counts for nothing
    };
    for (const Case& c : cases) {
        // All six slots are written for each row, so no piece saved by the row before can tip the
        // balance.
        for (std::size_t i = 0; i < 6; ++i) global.g_shop_save.set(i, c.saved[i]);
        const auto seen = tally(200, [] { return choose_out_hb(); });
        if (c.answer >= 0) {
            EXPECT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen.begin()->first, c.answer);
        } else {
            EXPECT_EQ(seen.size(), 2u);
            EXPECT_TRUE(seen.count(0) && seen.count(100));
        }
    }
}

// ---- buying -------------------------------------------------------------------------------------

TEST_F(Shop, HpPurchasesAddTheAmountAndTheWornPiecesExtras) {
    player& p = ready();
    struct Case {
        double head, body, gain;
    };
    // The extras are added to the 10 bought: body 16 brings 8, head 24 brings 7, and both together
    // give 10 + 7 + 8 = 25. Offer kinds 0 and 1 must give the same gain.
    const Case cases[] = {{0, 0, 10}, {0, 30, 20}, {0, 16, 18}, {24, 0, 17}, {24, 16, 25}};
    for (const Case& c : cases) {
        p.head_id = c.head;
        p.body_id = c.body;
        for (double kind : {0.0, 1.0}) {
            const double hp = get_v2s(2);
            s_choose(kind, 10);
            EXPECT_EQ(get_v2s(2) - hp, c.gain) << "head " << c.head << " body " << c.body;
        }
    }
}

TEST_F(Shop, AttackPurchasesRaiseTheBoughtSourceAndTheRunValueAndCountOnce) {
    player& p = ready();
    struct Case {
        double head, body, gain;
    };
    // The head's extra comes on top of the body's result: body 29 turns 5 into 30, head 16 adds 8,
    // and together they give 38.
    const Case cases[] = {{0, 0, 5}, {30, 0, 10}, {16, 0, 13}, {0, 25, 20}, {0, 29, 30}, {16, 29, 38}};
    for (const Case& c : cases) {
        p.head_id = c.head;
        p.body_id = c.body;
        // Three places must move together: the bought source in p_patk, the attack value of the
        // run and the purchase counter in slot 153. The counter goes up by one per purchase,
        // whatever the amount.
        const double source = p.p_patk.num(4), atk = get_v2s(3), bought = p.shop.num(153);
        s_choose(2, 5);
        EXPECT_EQ(p.p_patk.num(4) - source, c.gain) << "head " << c.head << " body " << c.body;
        EXPECT_EQ(get_v2s(3) - atk, c.gain) << "head " << c.head << " body " << c.body;
        EXPECT_EQ(p.shop.num(153), bought + 1);
    }
    // The run value and the source agree after a recompute too.
    p.head_id = p.body_id = 0;
    s_set_atr(p, 1);
    const double before = get_v2s(3);
    s_choose(2, 7);
    s_set_atr(p, 1);
    EXPECT_EQ(get_v2s(3), before + 7);
}

TEST_F(Shop, BuyingAGunPutsItInHandCountsItAndMovesTheGunLevel) {
    player& p = ready();
    // The checks below depend on the run starting with gun 1 in hand; with another gun, the level
    // and the counts would say something else.
    ASSERT_EQ(global.g_gunid, 1);
    levels(0, 0);
    s_choose(3, 20);
    EXPECT_EQ(global.g_gunid, 20);
    EXPECT_EQ(p.gunre.num(20), 1);
    EXPECT_EQ(p.shop.num(20), 1);
    EXPECT_EQ(global.g_shop_save.num(18), 1);
    EXPECT_GT(get_v2s(4), 0) << "the new gun comes loaded";
    EXPECT_EQ(get_qq_rank_num(), (eng::GArray{0, 0, 1, 0, 0}));

    s_choose(3, 30);   // one row per purchase, however high the gun
    EXPECT_EQ(global.g_shop_save.num(18), 2);
    EXPECT_EQ(global.g_gunid, 30);
}

TEST_F(Shop, GunsEightAndFortyFourWhileAnAmmunitionGunIsInHandOnlyReplaceTheFallback) {
    player& p = ready();
    s_choose(3, 30);
    // Set after gun 30 is bought, because that purchase moves the gun level itself.
    levels(3, 0);
    s_choose(3, 8);
    EXPECT_EQ(global.g_gunid, 30) << "the gun in hand stays";
    EXPECT_EQ(p.base_gunid, 8);
    EXPECT_EQ(p.shop.num(8), 1);
    // Gun 30 is high enough to lift level 3 to 4. Judged by gun 8, the level would have stayed at
    // 3.
    EXPECT_EQ(global.g_shop_save.num(18), 4) << "the level reads the gun in hand";
}

TEST_F(Shop, GunLevelsRiseByTheGunInHandAndAnXGunAtTheTopStartsOver) {
    ready();
    struct Case {
        double level, gun, after;
    };
    // A level goes up by one when the gun in hand has reached the band of that level: 1, 9, 17 and
    // 25 for levels 0 to 3. So gun 8 keeps level 1 and gun 9 makes it 2. At level 4, gun 40
    // changes nothing and gun 41 sends the level back to 0. A level outside the scale, such as 7,
    // is left as it is.
    const Case cases[] = {{0, 1, 1},  {1, 8, 1},  {1, 9, 2},  {2, 16, 2}, {2, 17, 3},
                          {3, 24, 3}, {3, 25, 4}, {4, 40, 4}, {4, 41, 0}, {7, 50, 7}};
    for (const Case& c : cases) {
        levels(c.level, 0);
        global.g_gunid = c.gun;
        s_shop_lv(0);
        EXPECT_EQ(global.g_shop_save.num(18), c.after) << "level " << c.level << " gun " << c.gun;
    }
}

TEST_F(Shop, OutfitLevelsRiseByFullSetsAndAnXSetAtTheTopFallsToThree) {
    player& p = ready();
    std::vector<std::string> lines;
    set_diagnostic_sink([&](const std::string& l) { lines.push_back(l); });
    struct Case {
        double level, head, body, after;
    };
    // Head and body must be the same outfit: 3 with 4 leaves level 0 alone, and so does wearing
    // nothing, although both ids are then equal. The steps come at sets 1, 6, 11 and 16. At level
    // 4, set 26 drops the level to 3, not to 0 as with guns.
    const Case cases[] = {{0, 0, 0, 0},   {0, 1, 1, 1},   {0, 3, 4, 0},   {1, 5, 5, 1},   {1, 6, 6, 2},
                          {2, 11, 11, 3}, {3, 15, 15, 3}, {3, 16, 16, 4}, {4, 25, 25, 4}, {4, 26, 26, 3}};
    for (const Case& c : cases) {
        levels(0, c.level);
        p.head_id = c.head;
        p.body_id = c.body;
        // Emptied per row, so the line looked for below must come from this call. It is expected
        // even when the level does not change, for example "elv:0" in the first row.
        lines.clear();
        s_shop_lv(1);
        EXPECT_EQ(global.g_shop_save.num(19), c.after) << "level " << c.level << " set " << c.body;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "elv:" + eng::Value(c.after).text()), lines.end());
    }
}

TEST_F(Shop, BuyingPiecesWearsThemAndTheFirstFullSetPaysATreasure) {
    player& p = ready();
    levels(0, 0);
    const double held = treasures(p);
    s_choose(4, 12);
    EXPECT_EQ(p.body_id, 12);
    // Pieces are counted in separate slots: body 12 in 50 + 12 = 62, and head 12 in the slot of
    // its own code, 112.
    EXPECT_EQ(p.shop.num(62), 1);
    EXPECT_EQ(global.g_shop_save.num(19), 0) << "no full set yet";
    EXPECT_EQ(treasures(p), held);

    // The head completes set 12. That marks the set as owned, raises the run's set count, pays one
    // treasure and lifts the outfit level from 0 to 1, while the body alone did none of this.
    s_choose(4, 112);
    EXPECT_EQ(p.head_id, 12);
    EXPECT_EQ(p.shop.num(112), 1);
    EXPECT_EQ(p.outre.num(12), 1);
    EXPECT_EQ(run()->outre_num, 1);
    EXPECT_EQ(treasures(p), held + 1);
    EXPECT_EQ(global.g_shop_save.num(19), 1);
    EXPECT_EQ(get_out_rank_num(), (eng::GArray{0, 0, 1, 0, 0}));

    // Completing the same set again in this run pays nothing more.
    s_choose(4, 3);
    s_choose(4, 12);
    EXPECT_EQ(treasures(p), held + 1);
    EXPECT_EQ(run()->outre_num, 1);
    EXPECT_EQ(p.shop.num(62), 2);
}

TEST_F(Shop, AmmunitionFillsTheGunAndCountsThePurchase) {
    player& p = ready();
    // Gun 20 is bought first so that ammunition goes to a gun that counts its rounds.
    s_choose(3, 20);
    const double rounds = get_v2s(4);
    s_choose(5, 30);
    EXPECT_EQ(get_v2s(4), rounds + 30);
    EXPECT_EQ(p.shop.num(154), 1);

    // Treasure 17 adds half the amount per its strength.
    p.db_item.set(17, 1);
    const double n = s_item_do(p, 17);
    // With a strength of 0 the extra would be 0 and the sum below would prove nothing. At strength
    // 1, for example, 30 rounds bring floor(30 * 1 * 0.5) = 15 more, 45 in all.
    ASSERT_GT(n, 0);
    const double before = get_v2s(4);
    s_choose(5, 30);
    EXPECT_EQ(get_v2s(4), before + 30 + std::floor(30 * n * 0.5));
    EXPECT_EQ(p.shop.num(154), 2);
}

TEST_F(Shop, TreasuresGoldLevelsAndElvesApply) {
    player& p = ready();
    const double copies = p.db_item.num(5);
    s_choose(8, 5);
    EXPECT_EQ(p.db_item.num(5), copies + 1);

    const double gold = get_v2s(5);
    s_choose(9, 120);
    EXPECT_EQ(get_v2s(5), gold + 120);

    // Kinds 6 and 7 store their value as the new gun and outfit level; they do not add one as
    // buying a gun does.
    s_choose(6, 3);
    s_choose(7, 2);
    EXPECT_EQ(global.g_shop_save.num(18), 3);
    EXPECT_EQ(global.g_shop_save.num(19), 2);

    const double hp = get_v2s(2);
    s_choose(10, 4);
    EXPECT_EQ(get_v2s(2), hp + 1) << "the elf purchase also heals 1";
}

TEST_F(Shop, UnknownGoodsChangeNothingHarmful) {
    player& p = ready();
    const double gun = global.g_gunid, head = p.head_id, body = p.body_id;
    const eng::GArray counters = p.shop;
    // The codes lie just past the valid ones (36 and 136), at the offsets themselves (0 and 100),
    // below zero, between two ids (12.5) and far beyond the lists (1e9). They must be turned away
    // before they are used as an index.
    for (double code : {0.0, 36.0, 100.0, 136.0, -3.0, 12.5, 1e9}) s_choose(4, code);
    for (double id : {0.0, 57.0, -1.0, 3.5}) s_choose(3, id);
    EXPECT_EQ(global.g_gunid, gun);
    EXPECT_EQ(p.head_id, head);
    EXPECT_EQ(p.body_id, body);
    EXPECT_EQ(p.shop, counters);
    // Treasures 0 and 150 lie outside 1 to 100, and 162 and -1 are no counter slots. None of these
    // calls may move a purchase counter.
    s_choose(8, 0);
    s_choose(8, 150);
    s_choose_ck(162, 1);
    s_choose_ck(-1, 1);
    EXPECT_EQ(p.shop, counters);
    const double hp = get_v2s(2);
    s_choose(42, 9);   // any other kind is the elf's kind: 1 HP
    EXPECT_EQ(get_v2s(2), hp + 1);
    // The counterpart to the two refused slots above: 160 is a valid counter, and the second
    // argument is the amount it takes, here 35 at once.
    s_choose_ck(160, 35);
    EXPECT_EQ(p.shop.num(160), 35);
}

}  // namespace
}  // namespace game::testing
