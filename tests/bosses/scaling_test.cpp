// Hit points, guns, reload rates, ammunition and the damage limit of opponents by mode,
// difficulty and stage level.
#include <gtest/gtest.h>

#include <set>

#include "bosses/scaling.h"
#include "tests/enemies/enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// Checks the scripts that set an opponent's hit points, reload rate, ammunition, gun and damage
// limit against worked numbers. A Build names the inputs; shaped creates an enemy, writes them
// into it and puts mode and difficulty into global.g_mode and run value 9. The stage level goes in
// as an argument or through run value 12, then the script runs and the test reads the enemy's
// fields. The case loops destroy their enemy at the end of each pass, so the next case starts with
// its own alone.
struct Build {
    double mode = 0, d = 1;
    double boss = 0, boss2 = 0, is_sin = 0, RBLV = 0, curse = 0;
};

class Scaling : public EnemyTest {
protected:
    // An opponent shaped by hand, for scripts that read only what it carries.
    enemy& shaped(const Build& b) {
        enemy& e = *eng::instance_create<enemy>(570, 920);
        global.g_mode = b.mode;
        set_v2s(9, b.d);
        e.boss = b.boss;
        e.boss2 = b.boss2;
        e.is_sin = b.is_sin;
        e.RBLV = b.RBLV;
        e.curse = b.curse;
        // Difficulty is kept in two places, here and in run value 9, and both must agree.
        e.boss_hard = b.d;
        return e;
    }
};

struct HpCase {
    const char* what;
    // Filled by position: {0, 2, 1, 0, 0, 2} is mode 0, difficulty 2, boss 1 and RBLV 2, so a new
    // field in Build belongs at its end.
    Build b;
    double level, hp;
};

TEST_F(Scaling, HitPointsFollowTheWorkedValues) {
    // The factors multiply: at level 400 on difficulty 3 a soldier has 42705, and the boss 42705 *
    // 3 * 4 = 512460.
    const HpCase cases[] = {
        {"normal d1, the first opponent", {0, 1}, 1, 3},
        {"normal d1, the first boss", {0, 1, 1}, 5, 5},
        {"normal d1, trait 2 takes half again", {0, 1, 2}, 5, 7},
        {"normal d2, boss at 100", {0, 2, 1}, 100, 253},
        {"normal d3, boss at 250 doubled", {0, 3, 1}, 250, 17810},
        {"normal d3, boss at 400 tripled then quadrupled", {0, 3, 1}, 400, 512460},
        {"normal d3, soldier at 400", {0, 3}, 400, 42705},
        {"normal d1, boss at 400 doubled then tripled", {0, 1, 1}, 400, 77178},
        {"normal d5, the first soldier", {0, 5}, 1, 1000},
        {"arcade d2, soldier at 300 tripled", {3, 2}, 300, 76665},
        {"practice d3", {9, 3}, 250, 20000},
        {"speed at 60", {1, 2}, 60, 665},
        {"challenge at 21", {2, 1}, 21, 10320},
        {"a second trait 12 doubles", {0, 1, 1, 12}, 5, 10},
        {"trait 30 halves", {0, 2, 30}, 100, 127},
        {"samsara level 2 adds 60 %", {0, 2, 1, 0, 0, 2}, 100, 404},
        {"a weak devil gets 2000 per difficulty", {0, 3, 53, 0, 3}, 5, 6000},
    };
    for (const HpCase& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = shaped(c.b);
        EXPECT_EQ(s_boss_set_hp(e, c.level), c.hp);
        EXPECT_EQ(e.hp, c.hp);
        eng::instance_destroy(e);
    }
}

TEST_F(Scaling, TheStageLevelDefaultsToRunValueTwelve) {
    enemy& e = shaped({0, 2, 1});
    set_v2s(12, 100);
    // Same opponent and level as the table's row for 100, with the level now left out, so 253 must
    // come again.
    EXPECT_EQ(s_boss_set_hp(e), 253);
}

struct RateCase {
    const char* what;
    Build b;
    double level, gun, asp, rate;
};

TEST_F(Scaling, ReloadRatesFollowTheModeDifficultyAndGun) {
    // Trait 10 halves 0.02 to 0.01 and the floor lifts it to 0.015; trait 3 then multiplies by
    // 1.25 to 0.01875. The order counts: with the floor last, 0.0125 would become 0.015.
    const RateCase cases[] = {
        {"normal d1 at the start", {0, 1}, 1, 2, 0.4, 0.02},
        {"a fast gun counts up to 0.7", {0, 1}, 1, 2, 0.9, 0.035},
        {"normal d4 boss above 300", {0, 4, 1}, 305, 2, 0.4, 0.55},
        {"normal d3 above 300", {0, 3}, 301, 2, 0.4, 0.02 + 0.3 + 0.06 + 0.03 + 0.05},
        {"gun 24 reloads three times slower", {0, 4}, 1, 24, 0.4, 0.1 / 3},
        {"a curse of 4 speeds it by a fifth", {0, 1, 0, 0, 0, 0, 4}, 1, 2, 0.4, 0.024},
        {"trait 10 halves and clamps", {0, 4, 10}, 1, 2, 0.4, 0.05},
        {"trait 10 never goes below 0.015", {0, 1, 10}, 1, 2, 0.4, 0.015},
        {"a reload trait after trait 10 still multiplies", {0, 1, 10, 3}, 1, 2, 0.4, 0.01875},
        {"gun 53 stays within 0.05-0.5", {0, 1}, 1, 53, 0.4, 0.05},
        {"gun 56 is divided after the floor", {0, 1}, 1, 56, 0.4, 0.004},
        {"speed mode at 9", {1, 2}, 9, 2, 0.4, 0.04},
        {"challenge at 100 caps at 1", {2, 2}, 100, 2, 0.4, 1},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = shaped(c.b);
        set_v2s(12, c.level);
        e.gunid = c.gun;
        e.p_asp.set(1, c.asp);
        s_boss_set_qqtimesp(e);
        EXPECT_NEAR(e.guntimesp, c.rate, 1e-9);
        EXPECT_DOUBLE_EQ(e.guntimespa, 1);
        eng::instance_destroy(e);
    }
}

TEST_F(Scaling, TheBeamGunSweepsFasterTheSlowerItReloads) {
    enemy& e = shaped({0, 1});
    set_v2s(12, 1);
    e.gunid = 53;
    e.p_asp.set(1, 0.4);
    s_boss_set_qqtimesp(e);
    // 0.98 is 1 - 0.02, the rate before gun 53's floor raises it to 0.05; with the raised rate the
    // sweep would be 48.5 and not 49.4.
    EXPECT_NEAR(e.laser_sp, 20 + 30 * 0.98, 1e-9);
}

struct AmmoCase {
    const char* what;
    Build b;
    double level, ammo;
};

TEST_F(Scaling, BossAmmunitionFollowsModeDifficultyCurseAndTraits) {
    const AmmoCase cases[] = {
        {"normal d1 at 5", {0, 1, 1}, 5, 12},
        {"difficulty 5 doubles", {0, 5, 1}, 5, 64},
        {"every step above 100 adds", {0, 1, 1}, 401, 5 + 160 + 5 + 410},
        {"cursed doubles", {0, 1, 1, 0, 0, 0, 2}, 5, 24},
        {"traits 5 then 25 build on each other", {0, 1, 5, 25}, 5, 30},
        {"speed mode", {1, 2, 1}, 10, 24},
        {"challenge mode", {2, 2, 1}, 10, 50},
        {"a devil holds 100", {0, 3, 51, 0, 1}, 200, 100},
    };
    for (const AmmoCase& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = shaped(c.b);
        set_v2s(12, c.level);
        s_boss_set_qqnum(e);
        EXPECT_EQ(e.gunnum, c.ammo);
        EXPECT_EQ(e.gunnum_max, c.ammo);
        eng::instance_destroy(e);
    }
}

TEST_F(Scaling, GunDrawsStayInsideTheirBands) {
    set_v2s(9, 1);
    global.g_mode = 0;
    enemy& e = shaped({0, 1});
    // One enemy serves all draws. The 400 tries let the set show both ends of a band, as several
    // checks read its smallest or largest member.
    auto draws = [&](double level, double boss) {
        set_v2s(12, level);
        e.boss = boss;
        std::set<double> seen;
        for (int k = 0; k < 400; ++k) {
            s_boss_set_qqid(e);
            seen.insert(e.gunid);
        }
        return seen;
    };
    const std::set<double> early = draws(1, 0);
    EXPECT_EQ(*early.begin(), 2);
    EXPECT_EQ(*early.rbegin(), 8);
    const std::set<double> high = draws(230, 0);
    EXPECT_EQ(high.count(24), 0u);
    EXPECT_EQ(*high.rbegin(), 40);
    const std::set<double> boss = draws(150, 1);
    EXPECT_EQ(*boss.begin(), 17);
    const std::set<double> strong = draws(260, 1);
    // At level 260 a boss draws from this list, which has gaps, so each gun is looked up instead
    // of compared with two ends.
    const std::set<double> list{16, 21, 24, 23, 25, 26, 27, 28, 31, 34, 35, 38, 39, 6, 14};
    for (double g : strong) EXPECT_EQ(list.count(g), 1u) << g;
    set_v2s(9, 5);
    for (double g : draws(1, 0)) EXPECT_TRUE(g >= 41 || g <= 39) << g;
}

TEST_F(Scaling, TheDamageLimitFallsBackToTheRunValuesAndGrowsOnBosses) {
    global.g_mode = 0;
    set_v2s(9, 1);
    set_v2s(12, 100);
    EXPECT_EQ(protect_enemy(), 42);        // no run controller, no opponent
    // On the base of 42, -2 halves to 21 and 1 doubles to 84.
    EXPECT_EQ(protect_enemy(-2), 21);
    EXPECT_EQ(protect_enemy(1), 84);
    // From here an opponent exists, and the call without arguments takes its boss and RBLV into
    // account: 42 * 3 = 126, then 126 * (1 + 2 * 0.5) = 252.
    enemy& e = shaped({0, 1, 1});
    set_v2s(12, 100);
    EXPECT_EQ(protect_enemy(), 126);       // a boss triples it
    e.RBLV = 2;
    EXPECT_EQ(protect_enemy(), 252);       // each samsara level adds half
    global.g_mode = 9;
    e.boss = 0;
    e.RBLV = 0;
    EXPECT_EQ(protect_enemy(), 10000);
}

TEST(ScalingNames, LordFactorAndDifficultyNames) {
    // Values outside the known range fall back: 7 lives give 1, and difficulty 0 gives the name
    // for unknown.
    const std::pair<double, double> factors[] = {{1, 0.5}, {2, 1}, {3, 1.25}, {4, 1.5}, {5, 2}, {6, 2}, {7, 1}};
    for (auto [lives, f] : factors) EXPECT_EQ(get_hard_atk_base(lives), f) << lives;
    const std::pair<double, const char*> names[] = {{1, "轻松"}, {2, "正常"}, {3, "困难"},
                                                    {4, "噩梦"}, {5, "深渊"}, {0, "未知"}};
    for (auto [d, n] : names) EXPECT_EQ(get_hard_str(d), n) << d;
}

}  // namespace
