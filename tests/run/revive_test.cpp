// What a revive costs and grants: the price by mode and floors, the revenge grants of hero
// 12 that grow with each retry of one fight, and the free revive paid by a reward offer.
#include <string>

#include "core/message_box.h"
#include "core/snapshot.h"
#include "growth/revive.h"
#include "objects/enemy.h"
#include "online/offers.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

double save(const char* key, double fallback = 0) { return SC_INI_R(kSaveSection, key, fallback); }

class ReviveTest : public RunTest {
protected:
    // The base fixture has to be up before a duel can start; each test then begins inside a
    // running duel, so hero() and run() can be used at once.
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
    }
};

TEST_F(ReviveTest, ThePriceFollowsModeAndFloors) {
    struct Case {
        // The expected prices fit a floor of 20 and fractions dropped. In mode 0, 201 to 250
        // floors cost a fifth of the count (201 gives 40.2, so 40) and from 251 on three tenths
        // (75.3, so 75). In mode 2 it is four fifths: 26 gives 20.8, so 20, and 27 gives 21.6, so
        // 21. Modes 1 and 9 stay flat at 20 and 1.
        double mode, floors, price;
    } cases[] = {
        {0, 30, 20}, {0, 150, 20}, {0, 200, 20}, {0, 201, 40}, {0, 210, 42}, {0, 250, 50},
        {0, 251, 75}, {0, 600, 180}, {3, 251, 75}, {1, 0, 20}, {1, 900, 20}, {2, 26, 20},
        {2, 27, 21}, {2, 30, 24}, {2, 99, 79}, {9, 0, 1}, {9, 5000, 1},
    };
    for (const Case& c : cases) {
        global.g_mode = c.mode;
        set_v2s(1, c.floors);
        EXPECT_EQ(get_reborn_num(), c.price) << "mode " << c.mode << ", floors " << c.floors;
    }
}

TEST_F(ReviveTest, HeroTwelveGrowsStrongerWithEachRetryOfOneFight) {
    global.g_hero = 12;
    player& p = *hero();
    p.ability.set(5, 2);
    // Zeroed so that the checks below read this grant alone.
    p.temp_immune = p.temp_atkl = p.getimmune = 0;
    SC_INI_W(kSaveSection, "boss_reborn", 1);
    reborn_do();
    EXPECT_EQ(p.temp_immune, 2);
    EXPECT_DOUBLE_EQ(p.temp_atkl, 0.4);
    EXPECT_EQ(p.getimmune, 2);
    const std::string first = run()->GLOG.get(run()->GLOG.size() - 1).text();
    EXPECT_NE(first.find("复仇强化:临时庇护+2，临时终伤+40%"), std::string::npos) << first;
    // The second retry of the same fight counts twice.
    p.temp_immune = p.temp_atkl = p.getimmune = 0;
    SC_INI_W(kSaveSection, "boss_reborn", 2);
    reborn_do();
    EXPECT_EQ(p.temp_immune, 4);
    EXPECT_DOUBLE_EQ(p.temp_atkl, 0.8);
}

TEST_F(ReviveTest, OtherHeroesGetNoGrant) {
    global.g_hero = 3;
    player& p = *hero();
    p.ability.set(5, 2);
    const double before = p.getimmune;
    // The log's length is kept too, since a grant would add a line to it.
    const std::size_t lines = run()->GLOG.size();
    SC_INI_W(kSaveSection, "boss_reborn", 1);
    reborn_do();
    EXPECT_EQ(p.getimmune, before);
    EXPECT_EQ(p.temp_immune, 0);
    EXPECT_EQ(run()->GLOG.size(), lines);
}

TEST_F(ReviveTest, TheFreeReviveTakesBackTheAwardAndClosesItsBox) {
    ASSERT_TRUE(g().step_until([&] { return snapshot_exists(); }, 600));
    g().step();
    // Read once the snapshot exists; the 40 added below come after it, so a revive that restores
    // the snapshot must lose them again.
    const double gold = get_v2s(5);
    SC_INI_W(kSaveSection, "d_star", 100);
    set_v2s(5, gold + 40);
    run()->alarms[9] = 1;
    ASSERT_TRUE(g().step_until([&] { return hero()->die >= 1; }, 60));
    // Set between the fall and the settlement, which adds it to the saved stars: 100 + 25 = 125.
    set_v2s(10, 25);   // what the fall left of the picked stars
    ASSERT_TRUE(g().step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
    EXPECT_EQ(save("d_star"), 125);
    ui_info* box = s_call_info(5, "复活?");
    box->sp_id = 999;
    ad_rewards(3);
    g().step();
    EXPECT_FALSE(g().exists<ui_info>());
    EXPECT_EQ(save("d_star"), 100);   // nothing paid but the award taken back
    EXPECT_EQ(get_v2s(5), gold);
    EXPECT_EQ(run()->pp, 0);
    EXPECT_EQ(save("SL"), 1);
    EXPECT_EQ(global.USE_REBORN, 1);
}

TEST_F(ReviveTest, TheFreeRevivePayoutDoesNothingWhileTheHeroLives) {
    SC_INI_W(kSaveSection, "d_star", 100);
    // Compared with its own starting value, as only a change would show that a revive was counted.
    const double loads = save("boss_reborn");
    ad_rewards(3);
    EXPECT_EQ(save("d_star"), 100);
    EXPECT_EQ(save("boss_reborn"), loads);
    EXPECT_EQ(run()->pp, 0);
}

}  // namespace
}  // namespace game::testing
