// Dropped guns and the run's record of guns obtained.
#include <gtest/gtest.h>

#include <ostream>

#include "duel_fixture.h"

using namespace game;
using game::testing::Duel;

TEST_F(Duel, TheLastShotOfALimitedGunDropsItForTheBaseGun) {
    player& p = duel();
    g().step(1);
    hold(p, 2, 1);
    g().tap(200, 900);
    ASSERT_EQ(global.g_turn, 1);
    EXPECT_EQ(global.g_gunid, 1);
    EXPECT_EQ(get_v2s(4), 0);
    EXPECT_EQ(p.com_gun.num(0), 1);
}

TEST_F(Duel, AShotWithAmmunitionLeftKeepsTheGun) {
    player& p = duel();
    g().step(1);
    hold(p, 2, 5);
    g().tap(200, 900);
    EXPECT_EQ(global.g_gunid, 2);
    EXPECT_EQ(get_v2s(4), 4);
}

TEST_F(Duel, AnEmptyGunFallsBackToABoughtBaseGun) {
    player& p = duel();
    p.base_gunid = 8;
    hold(p, 2, 1);
    s_drop_qq(p, 0);
    EXPECT_EQ(global.g_gunid, 8);
    EXPECT_EQ(p.com_gun.num(0), 8);
}

struct DropCase {
    const char* name;
    double gun;
    double mode;
    double ammo;
    double gun_after;
    double ammo_after;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropRule : public Duel, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRule, ThrowsAGunOnlyWhenItIsEmptyOrMustGo) {
    const DropCase c = GetParam();
    player& p = duel();
    hold(p, c.gun, c.ammo);
    s_drop_qq(p, c.mode);
    EXPECT_EQ(global.g_gunid, c.gun_after);
    EXPECT_EQ(get_v2s(4), c.ammo_after);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DropRule,
    ::testing::Values(DropCase{"spend_keeps", 2, 0, 5, 2, 4},
                      DropCase{"spend_last_drops", 2, 0, 1, 1, 0},
                      DropCase{"check_keeps_loaded", 2, 1, 5, 2, 5},
                      DropCase{"check_drops_empty", 2, 1, 0, 1, 0},
                      DropCase{"throw_drops_loaded", 2, 2, 5, 1, 0},
                      DropCase{"gun_1_untouched", 1, 2, 5, 1, 5},
                      DropCase{"gun_8_untouched", 8, 0, 0, 8, 0},
                      DropCase{"gun_44_untouched", 44, 2, 3, 44, 3}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Duel, TheGunRecordCountsEachGunOnceAndMasteryPaysOnlyTheFirstTime) {
    global.g_hero = 10;
    player& p = duel();
    global.g_hero = 10;
    p.ability.set(5, 3);
    const double attack = p.p_patk.num(4);
    const double glow = get_v2s(100);
    s_gunre(p, 20);
    EXPECT_EQ(p.gunre.num(20), 1);
    EXPECT_EQ(p.p_patk.num(4), attack + 3);
    EXPECT_EQ(get_v2s(100), glow + 1);
    s_gunre(p, 20);
    EXPECT_EQ(p.p_patk.num(4), attack + 3);
    EXPECT_EQ(get_v2s(100), glow + 1);
    // The second new gun of the run is worth twice the talent.
    s_gunre(p, 21);
    EXPECT_EQ(p.p_patk.num(4), attack + 3 + 6);
}

TEST_F(Duel, TheOtherSlotsGunIsTheOneNotInHand) {
    player& p = duel();
    hold(p, 2, 5);
    changeqq(p);
    EXPECT_EQ(get_supqq(p), 2);
    changeqq(p);
    EXPECT_EQ(get_supqq(p), 1);
}
