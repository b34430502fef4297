// The hero energy meter fed by the run's events, and the first hero's skill cast from its key.
#include "player/energy.h"

#include "core/run_values.h"
#include "core/sys_all.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Feeds events to the hero energy meter and reads the result from the run's hero_energy array. A
// test picks a hero, has playerskill_ini lay the array out for that hero, then sends events by
// kind number through playerskill_add, a block of points through q_addps, or a tap on the skill
// key. Slot 0 is the current energy and slot 1 its maximum, but higher slots depend on the hero
// laid out last: slot 3 is a tier for hero 12 and a title for hero 2.
class Energy : public RunTest {
protected:
    // A duel for `hero` with its meter laid out afresh.
    eng::GArray& meter_of(double hero) {
        global.g_hero = hero;
        start_duel();
        // Set again after the start, so the layout below is for `hero` whatever start_duel left in
        // g_hero.
        global.g_hero = hero;
        playerskill_ini();
        return run()->hero_energy;
    }
};

TEST_F(Energy, EachHeroGainsFromItsOwnEvents) {
    struct Case {
        double hero, kind, value;
    } cases[] = {
        {0, 0, 1},    // bullet time, no element talent: one point
        {0, 3, 0},    // the first hero gains nothing from kills
        {3, 3, 2},    // a head kill is worth two
        {3, 4, 3},
        {6, 2, 2},    // twice the kill's worth
        {10, 4, 3},
        {1, 5, 0},    // only hero 4 counts jumps
        {4, 5, 1},
    };
    eng::GArray& e = meter_of(0);
    for (const Case& c : cases) {
        global.g_hero = c.hero;
        // Must also empty the meter: the second case expects 0 although the first left one point
        // in the same array.
        playerskill_ini();
        playerskill_add(c.kind);
        EXPECT_EQ(e.num(0), c.value) << "hero " << c.hero << " kind " << c.kind;
    }
}

TEST_F(Energy, AFullMeterTakesNoMoreButHeroTwelvesReservoirStillFills) {
    eng::GArray& e = meter_of(3);
    e.set(0, 100);
    playerskill_add(4);
    EXPECT_EQ(e.num(0), 100);

    global.g_hero = 12;
    playerskill_ini();
    // With the meter at its maximum, kills can only go to the reservoir in slot 5.
    e.set(0, e.num(1));
    for (int k = 0; k < 200; ++k) playerskill_add(3);
    EXPECT_EQ(e.num(5), 100 + 10 * e.num(6)) << "the reservoir stops at its cap";
    EXPECT_EQ(e.num(0), e.num(1));
}

TEST_F(Energy, TheTrickleMovesTheReservoirIntoTheMeterAndSetsTheTier) {
    eng::GArray& e = meter_of(12);
    // One trickle moves one point, so 19 and 3 become 20 and 2, and 20 is enough for tier 1.
    e.set(0, 19);
    e.set(5, 3);
    playerskill_add(6);
    EXPECT_EQ(e.num(0), 20);
    EXPECT_EQ(e.num(5), 2);
    EXPECT_EQ(e.num(3), 1);
    EXPECT_EQ(e.get(4).text(), "(20)\n杀意积攒");
}

TEST_F(Energy, RageBuildsItsTitleAndCounter) {
    eng::GArray& e = meter_of(2);
    for (int k = 0; k < 4; ++k) playerskill_add(1);
    EXPECT_EQ(e.num(0), 4);
    EXPECT_EQ(e.get(3).text(), "强体|狂暴");
    // Slot 16 of item_sp counts along with the meter, so s_clear_energy has to reset both.
    EXPECT_EQ(hero()->item_sp.num(16), 4);
    s_clear_energy();
    EXPECT_EQ(e.num(0), 0);
    EXPECT_EQ(hero()->item_sp.num(16), 0);
    EXPECT_EQ(e.get(3).text(), "强体|狂暴") << "clearing keeps the last title";
}

TEST_F(Energy, TheDeepMapSwallowsAboutSixCallsInTen) {
    eng::GArray& e = meter_of(3);
    hero()->s_map_v.set(6, 3);
    int kept = 0;
    for (int k = 0; k < 1000; ++k) {
        // Emptied before each call, so a refused point can only mean a swallowed call.
        e.set(0, 0);
        playerskill_add(2);
        kept += e.num(0) > 0 ? 1 : 0;
    }
    // About 400 of 1000 calls should count, with a standard deviation near 15.5; the bounds lie 70
    // away on either side, so chance alone very rarely fails this.
    EXPECT_GT(kept, 330);
    EXPECT_LT(kept, 470);
}

TEST_F(Energy, TheGenericGrantIsCappedPerHero) {
    eng::GArray& e = meter_of(3);
    q_addps(*hero(), 30);
    EXPECT_EQ(e.num(0), 30) << "hero 3 takes every point";

    global.g_hero = 4;
    playerskill_ini();
    hero()->item_sp.set(18, 0);
    hero()->item_sp.set(37, 2);
    q_addps(*hero(), 30);
    EXPECT_EQ(hero()->item_sp.num(18), 15) << "hero 4 counts at most fifteen jumps";
    EXPECT_EQ(e.num(0), 15);
}

TEST_F(Energy, TheFirstHerosKeyStartsBulletTimeOnlyWithAFullMeter) {
    eng::GArray& e = meter_of(0);
    player& p = *hero();
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 300)) << "the hero takes its stair";
    // The skill key sits in the corner opposite the gun key.
    const double key_x = eng::first<sys_ALL>()->control_mode2 == 0 ? 90 : 630;
    e.set(0, 5);
    g().tap(key_x, 1235);
    EXPECT_EQ(e.num(0), 5) << "refused: the meter is not full";
    EXPECT_LE(p.supertime, 0);

    e.set(0, 10);
    g().tap(key_x, 1235);
    EXPECT_EQ(e.num(0), 0);
    EXPECT_GT(p.supertime, 80);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
    EXPECT_EQ(p.item_sp.num(38), 1) << "the reload speeds up for this bullet time";
    EXPECT_TRUE(g().exists<ef_circle>());
}

}  // namespace
}  // namespace game::testing
