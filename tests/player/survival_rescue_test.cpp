// The rescue chain at 0 HP, the death without rescue and the fall that settles the run once.
#include <gtest/gtest.h>

#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "duel_fixture.h"
#include "player/rescue.h"
#include "run/end_of_run.h"

using namespace game;
using game::testing::Duel;

// Brings the hero to 0 HP, calls the rescue check or the death directly, and reads which resource
// was spent. The HP is run value 2, while 105 holds the temporary revives and 103 the rebirth
// revives. at_zero() creates the hero before clearing the HP, and each test then sets its revives,
// floor or stars before the call. The last test steps a real duel through the whole fall.
class Rescue : public Duel {
protected:
    player& at_zero() {
        player& p = hero();
        set_v2s(2, 0);
        return p;
    }
};

TEST_F(Rescue, AHeroWithHpLeftIsNotTouched) {
    player& p = hero();
    set_v2s(2, 3);
    set_v2s(105, 1);
    CheckPlayerIsDie(p);
    EXPECT_EQ(p.die, 0);
    EXPECT_EQ(get_v2s(105), 1);
}

TEST_F(Rescue, TemporaryRevivesComeBeforeRebirthRevivesThenDeath) {
    player& p = at_zero();
    set_v2s(105, 1);
    set_v2s(103, 1);
    SC_INI_STR_W("game_db", "RBLVMAX", "4");

    CheckPlayerIsDie(p);
    EXPECT_EQ(p.die, 0);
    EXPECT_EQ(get_v2s(105), 0);
    // One check spends one revive: the rebirth revive is untouched while a temporary one was there
    // to use.
    EXPECT_EQ(get_v2s(103), 1);
    EXPECT_GE(get_v2s(2), 1);
    EXPECT_LE(get_v2s(2), 6);   // up to the floor-start HP (6 without a run controller)

    set_v2s(2, 0);
    CheckPlayerIsDie(p);
    EXPECT_EQ(p.die, 0);
    EXPECT_EQ(get_v2s(103), 0);
    EXPECT_EQ(get_v2s(2), 4);   // the highest rebirth level reached

    // Both stores are empty now, so the third check ends in death.
    set_v2s(2, 0);
    CheckPlayerIsDie(p);
    EXPECT_EQ(p.die, 1);
    EXPECT_EQ(p.rvsp, -28);
    EXPECT_EQ(p.item_sp.num(10), -100);
}

TEST_F(Rescue, ARebirthReviveWithoutItsKeyOrWithADamagedOneGivesOneHp) {
    for (const char* stored : {"", "not a level"}) {
        SCOPED_TRACE(stored);
        player& p = at_zero();
        // The empty row writes nothing and so tests the missing key; the other stores text that is
        // not a number. Both give 1 HP.
        if (*stored) SC_INI_STR_W("game_db", "RBLVMAX", stored);
        set_v2s(103, 1);
        CheckPlayerIsDie(p);
        EXPECT_EQ(p.die, 0);
        EXPECT_EQ(get_v2s(2), 1);
        eng::instance_destroy(p);
    }
}

TEST_F(Rescue, TheTutorialSetsTheHeroBackToFiveHpUntilItsRetriesPassTwenty) {
    player& p = at_zero();
    global.g_guide = 21;
    // At 20 retries the hero is still rescued and the count goes to 21; the next check finds it
    // past twenty and lets the hero die.
    global.g_guide2 = 20;
    CheckPlayerIsDie(p);
    EXPECT_EQ(p.die, 0);
    EXPECT_EQ(get_v2s(2), 5);
    EXPECT_EQ(global.g_guide2, 21);

    set_v2s(2, 0);
    CheckPlayerIsDie(p);
    EXPECT_EQ(p.die, 1);
}

// The bounds are inclusive, and equal bounds ask for an exact result.
struct StarCase {
    const char* name;
    double floor, stars, difficulty, low, high;
};

TEST_F(Rescue, DyingInNormalModeCostsStarsByTheFloorReached) {
    const StarCase cases[] = {
        {"early_keeps_zero_or_one", 10, 50, 1, 0, 1},
        {"floor_11_loses_89_percent", 11, 100, 1, 11, 11},
        {"floor_49_loses_51_percent", 49, 100, 1, 49, 49},
        {"late_random_share_by_difficulty", 60, 100, 3, 70, 100},
    };
    // From the rows with 100 stars, floor 11 keeps 11 and floor 49 keeps 49, a percentage equal to
    // the floor. Floor 10 keeps at most 1 of 50, and floor 60 at difficulty 3 loses up to 30 of
    // 100.
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        player& p = at_zero();
        global.g_mode = 0;
        set_v2s(1, c.floor);
        set_v2s(10, c.stars);
        set_v2s(9, c.difficulty);
        player_to_die(p);
        EXPECT_GE(get_v2s(10), c.low);
        EXPECT_LE(get_v2s(10), c.high);
        eng::instance_destroy(p);
    }
    player& p = at_zero();
    // Same floor and stars as the second row, so the mode is what keeps all 100.
    global.g_mode = 1;
    set_v2s(1, 11);
    set_v2s(10, 100);
    player_to_die(p);
    EXPECT_EQ(get_v2s(10), 100);   // only normal mode costs stars
}

TEST_F(Rescue, TheDeathFallFadesOutAndSettlesTheRunExactlyOnce) {
    player& p = duel();
    p.image_alpha = 1;
    // The counter is read first and compared as a difference, so earlier settlements do not count.
    const long long before = game_over_calls();
    set_v2s(2, 0);
    CheckPlayerIsDie(p);
    ASSERT_EQ(p.die, 1);
    ASSERT_TRUE(g().step_until([&] { return p.die == 2; }, 1000));
    EXPECT_EQ(game_over_calls() - before, 1);
    EXPECT_LE(p.image_alpha, 0);
    EXPECT_NEAR(global.GAME_SPEED, 0.2, 1e-9);
    // Steps well past the end of the fall, where a second settlement would show up in the count.
    g().step(200);
    EXPECT_EQ(game_over_calls() - before, 1);
    EXPECT_EQ(get_v2s(2), 0);
}
