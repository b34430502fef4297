// The two carried guns: ammunition per shot, the gun change, slot looks and elements.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "duel_fixture.h"
#include "effects/ef_num.h"
#include "objects/system.h"

using namespace game;
using game::testing::Duel;

// Checks the rules of the two carried guns through ids, stored rounds and looks. The gun in hand
// lives in g_gunid, its rounds in run value 4 and its reload in nofire; changeqq parks these in
// the slot being left and loads the other one. s_reduce_num charges a single shot, subject to map
// factor, gun and buff. Most duel tests begin with hold, which puts a gun and its rounds in hand,
// and then compare the hand with the parked values.
TEST(GunElement, IsTheIdMinusOneModThreeWithSubShotsAtZeroAndNoGunAtMinusOne) {
    struct Case {
        double gun, element;
    };
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 0}, Case{55, 0}, Case{56, 1},
                   Case{54, 2}, Case{-5, 0}, Case{-100, 0}, Case{0, -1}})
        EXPECT_EQ(s_get_qqres(c.gun), c.element) << "gun " << c.gun;
}

TEST(GunAmmunition, OnlyGunsOneEightAnd44NeedNone) {
    for (double gun = 1; gun <= 56; ++gun)
        EXPECT_EQ(s_is_useqq(gun), gun == 1 || gun == 8 || gun == 44 ? 0 : 1) << "gun " << gun;
}

TEST_F(Duel, AGunChangeKeepsEachSlotsGunAmmunitionAndReload) {
    player& p = duel();
    hold(p, 2, 15);
    p.nofire = 7;
    changeqq(p);
    EXPECT_EQ(p.gun_no, 1);
    EXPECT_EQ(global.g_gunid, 1);
    // Slot 1 held gun 1, which needs no ammunition, so its count comes up as 0.
    EXPECT_EQ(get_v2s(4), 0);
    EXPECT_EQ(p.com_gun.num(0), 2);
    EXPECT_EQ(p.com_gun_num.num(0), 15);
    // Slot 0 parks its reload in nofire2; slot 1 uses nofire1.
    EXPECT_EQ(p.nofire2, 7);
    EXPECT_EQ(p.nofire, 0);

    // The slot put away does not reload, however long it waits.
    g().step(200);
    changeqq(p);
    EXPECT_EQ(p.gun_no, 0);
    EXPECT_EQ(global.g_gunid, 2);
    EXPECT_EQ(get_v2s(4), 15);
    EXPECT_DOUBLE_EQ(p.nofire, 7);
    EXPECT_LE(p.nofire1, 0);   // slot 1 was ready when it was put away
}

TEST_F(Duel, ChangingAwayFromAnEmptyGunLeavesTheBaseGunInTheSlot) {
    player& p = duel();
    hold(p, 2, 0);
    changeqq(p);
    EXPECT_EQ(p.com_gun.num(0), 1);
    EXPECT_EQ(p.com_gun_num.num(0), 0);
    changeqq(p);
    EXPECT_EQ(global.g_gunid, 1);
}

struct BurstCase {
    const char* name;
    double gun;
    double ammo_after;
    double charge_after;
};

void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class BurstCut : public Duel, public ::testing::WithParamInterface<BurstCase> {};

// A gun change must stop the burst's pending alarm. Gun 2 then pays for the interrupted shot, 10
// to 9; gun 37 keeps its 10 rounds but loses its charge, 300 to 0; gun 46 keeps both.
TEST_P(BurstCut, AGunChangeDuringABurstCountsItsShotOnlyForOrdinaryGuns) {
    const BurstCase c = GetParam();
    player& p = duel();
    hold(p, c.gun, 10);
    // A running alarm 3 stands for a burst still in progress; -1 afterwards means it is stopped.
    p.alarms[3] = 20;
    p.max_xuli = 300;
    changeqq(p);
    EXPECT_EQ(p.alarms[3], -1);
    EXPECT_EQ(p.com_gun_num.num(0), c.ammo_after);
    EXPECT_EQ(p.max_xuli, c.charge_after);
}

INSTANTIATE_TEST_SUITE_P(Guns, BurstCut,
                         ::testing::Values(BurstCase{"ordinary", 2, 9, 300},
                                           BurstCase{"charge_37", 37, 10, 0},
                                           BurstCase{"stream_46", 46, 10, 300}),
                         [](const auto& i) { return std::string(i.param.name); });

// The bounds are inclusive and differ only where the cost is rolled: gun 39 spends 1 plus 1 to 6,
// leaving 93 to 98 of 100.
struct CostCase {
    const char* name;
    double gun;
    double map_ammo_factor;
    double low, high;   // ammunition left of 100
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class ShotCost : public Duel, public ::testing::WithParamInterface<CostCase> {};

TEST_P(ShotCost, OneShotSpendsItsCost) {
    const CostCase c = GetParam();
    player& p = duel();
    hold(p, c.gun, 100);
    // Slot 7 of s_map_v multiplies the cost of a shot, so factor 3 leaves 97 of 100.
    p.s_map_v.set(7, c.map_ammo_factor);
    s_reduce_num(p, c.gun);
    EXPECT_GE(get_v2s(4), c.low);
    EXPECT_LE(get_v2s(4), c.high);
}

INSTANTIATE_TEST_SUITE_P(Costs, ShotCost,
                         ::testing::Values(CostCase{"plain", 2, 1, 99, 99},
                                           CostCase{"map_factor_3", 2, 3, 97, 97},
                                           CostCase{"gun_39_rolls_one_to_six_more", 39, 1, 93, 98}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Duel, AmmunitionNeverGoesBelowZero) {
    player& p = duel();
    // Gun 39 costs at least two rounds, so a single round always falls short and the count has to
    // stop at 0.
    hold(p, 39, 1);
    s_reduce_num(p, 39);
    EXPECT_EQ(get_v2s(4), 0);
}

TEST_F(Duel, AMapGunKeepsTheLookOfTheMapAndDifficultyItCameFrom) {
    player& p = duel();
    g().world().create<game::system>(0, 0);   // keeps each slot's look
    global.GAME_MAP = 3;
    set_v2s(9, 2);
    // The map and difficulty must be set before this call, because the gun takes its look from
    // them on entering the hand.
    hold(p, 52, 10);
    EXPECT_EQ(p.ssgun, 16);
    changeqq(p);
    global.GAME_MAP = 5;
    // Wiped while the other gun is out, so 16 can only come back from the look kept with the slot.
    p.ssgun = 0;
    changeqq(p);
    // Back in hand, the gun takes up the look it entered its slot with, not the map's.
    EXPECT_EQ(global.g_gunid, 52);
    EXPECT_EQ(p.ssgun, 16);
}

TEST_F(Duel, UnderTheWaterBuffShotsAreFreeAndFiftySavedInOneBuffEarnTheBadge) {
    player& p = duel();
    game::system& run = *g().world().create<game::system>(0, 0);
    auto saved = [&] { return run.get_field("ac_flag_count").arr().num(0); };
    hold(p, 2, 100);

    // A nonzero slot 14 of item_sp is the water buff; shots under it cost nothing and are counted
    // as saved.
    p.item_sp.set(14, 1);
    for (int i = 0; i < 30; ++i) s_reduce_num(p, 2);
    EXPECT_EQ(get_v2s(4), 100);
    EXPECT_EQ(saved(), 30);
    // A shot outside the buff spends and starts the count again.
    p.item_sp.set(14, 0);
    s_reduce_num(p, 2);
    EXPECT_EQ(get_v2s(4), 99);
    EXPECT_EQ(saved(), 0);

    p.item_sp.set(14, 1);
    for (int i = 0; i < 50; ++i) s_reduce_num(p, 2);
    EXPECT_EQ(saved(), -1);   // earned: parked
    p.item_sp.set(14, 0);
    // A paid shot normally resets the count to 0, but the parked -1 stays.
    s_reduce_num(p, 2);
    EXPECT_EQ(saved(), -1);
    p.item_sp.set(14, 1);
    s_reduce_num(p, 2);
    EXPECT_EQ(saved(), 0);    // a later buff counts up from the parked value
}

TEST_F(Duel, EnvyAnswersEveryShotWithAMarkOverItsOwnHead) {
    player& p = duel();
    hold(p, 2, 100);
    struct Case {
        double y, heady;
    } cases[] = {{920, 0}, {700, 30}, {1000, 80}};
    for (const Case& c : cases) {
        g().world().destroy_all<o_text>();
        g().world().destroy_all<enemy>();
        enemy& e = foe(570, c.y);
        e.is_sin = 6;
        e.heady = c.heady;
        e.set_field("guntimesp", 0);
        ASSERT_TRUE(g().step_until([&] { return p.nofire <= 0; }, 200));
        // Cleared again after the wait, so that only texts from the shot itself are counted.
        g().world().destroy_all<o_text>();
        g().press(200, 900);   // a shot
        g().step();
        g().release();
        int marks = 0;
        eng::with<o_text>([&](o_text& t) {
            if (t.text != "!") return;
            ++marks;
            // 50 to 70 px over the head point: 20 px over the top of the body, which sits
            // heady over the body anchor.
            const double head = e.y - 20 + e.digy - e.heady;
            // For a foe at y 700 with heady 30 the head is at 650 + digy, so the mark has to start
            // between 580 + digy and 600 + digy. The 1e-9 absorbs rounding at the near edge.
            EXPECT_GE(head - t.ystart, 50 - 1e-9) << c.y;
            EXPECT_LE(head - t.ystart, 70) << c.y;
            EXPECT_LE(std::abs(t.xstart - e.x), 20);
        });
        EXPECT_EQ(marks, 1) << c.y;
    }
}
