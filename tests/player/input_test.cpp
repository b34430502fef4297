// The fire and jump halves, the reload with its ready sound, the keys and the trigger.
#include <gtest/gtest.h>

#include <ostream>

#include "duel_fixture.h"
#include "engine/input/keys.h"

using namespace game;
using game::testing::Duel;

// The reload countdown nofire is above zero while gun 1 recovers and rests at -10 once loaded. The
// sound is counted over the whole test, so the later total of 2 is the first load plus one reload.
TEST_F(Duel, ATapFiresOnceTheReloadIsDoneAndTheReadySoundPlaysOncePerReload) {
    player& p = duel();
    g().step(2);
    // Gun 1 starts loaded: its ready moment came with the first duel step.
    EXPECT_EQ(g().count_plays("snd_qqre_1"), 1);
    EXPECT_EQ(p.nofire, -10);

    g().tap(200, 900);
    EXPECT_EQ(global.g_turn, 1);
    EXPECT_GT(p.nofire, 0);

    // A tap while reloading fires nothing.
    g().tap(200, 900);
    EXPECT_EQ(global.g_turn, 1);

    // Gun 1 recovers 0.3 x 0.4 a step from 10: 84 steps in all after the shot.
    EXPECT_TRUE(g().step_until([&] { return p.nofire <= 0; }, 200));
    // A further 100 steps with a loaded gun would expose a ready sound that repeats instead of
    // marking the moment of loading.
    g().step(100);
    EXPECT_EQ(g().count_plays("snd_qqre_1"), 2);

    g().tap(200, 900);
    EXPECT_EQ(global.g_turn, 2);
}

TEST_F(Duel, TheReloadTakes84StepsWithGunOne) {
    player& p = duel();
    g().step(1);
    // Press, step and release are separate here so that the shot falls in a known step and the
    // count below begins with the next one.
    g().press(200, 900);
    g().step(1);
    g().release();
    ASSERT_EQ(global.g_turn, 1);
    int steps = 0;
    // The cap of 200 ends the loop if the countdown stalls, and the test then fails on the count
    // instead of hanging.
    while (p.nofire > 0 && steps < 200) {
        g().step(1);
        ++steps;
    }
    // 10 / (0.3 x 0.4) = 83.3 steps, counted from the step after the shot.
    EXPECT_EQ(steps, 84);
}

// One press and whether it should fire. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct HalfCase {
    const char* name;
    double control_mode;
    double x, y;
    bool fires;
};

void PrintTo(const HalfCase& c, std::ostream* os) { *os << c.name; }

class Halves : public Duel, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(Halves, APressFiresOnlyOnTheFireHalfBelowTheTopBand) {
    const HalfCase c = GetParam();
    setting("control_mode", c.control_mode);
    boot();
    duel();
    g().step(1);
    g().tap(c.x, c.y);
    // For the jump halves only the absence of a shot is checked, not the jump itself.
    EXPECT_EQ(global.g_turn, c.fires ? 1 : 0);
}

// The band case uses the same x and mode as the first case, which fires, so only its height of 90
// can hold the shot back.
INSTANTIATE_TEST_SUITE_P(
    Presses, Halves,
    ::testing::Values(HalfCase{"left_fires_in_mode_1", 1, 200, 900, true},
                      HalfCase{"right_jumps_in_mode_1", 1, 500, 900, false},
                      HalfCase{"the_line_fires_in_mode_1", 1, 360, 900, true},
                      HalfCase{"the_line_does_neither_in_mode_0", 0, 360, 900, false},
                      HalfCase{"right_fires_in_mode_0", 0, 500, 900, true},
                      HalfCase{"left_jumps_in_mode_0", 0, 200, 900, false},
                      HalfCase{"the_top_band_is_ignored", 1, 200, 90, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Duel, HoldingTheFireHalfWithAutoshotFiresAsSoonAsReloaded) {
    setting("autoshot", 1);
    boot();
    player& p = duel();
    g().step(1);
    g().press(200, 900);
    g().step(1);
    ASSERT_EQ(global.g_turn, 1);
    // After 83 steps the countdown is 10 - 83 x 0.12 = 0.04, still above zero; the 84th takes it
    // to -0.08 and the held finger fires in that same step.
    g().step(83);
    EXPECT_EQ(global.g_turn, 1);
    EXPECT_GT(p.nofire, 0);
    g().step(1);
    EXPECT_EQ(global.g_turn, 2);
    g().release();
    // 200 steps cover two full reloads, so a hold that outlived the release would show as another
    // shot.
    g().step(200);
    EXPECT_EQ(global.g_turn, 2);
}

TEST_F(Duel, AutoshotDoesNotHoldFireInTheBandAboveTheKeys) {
    setting("autoshot", 1);
    boot();
    duel();
    g().step(1);
    // At size factor 1 the keys begin at 1280 - 90 = 1190, so 1150 lies just above them. The press
    // itself still fires; only the repeat is withheld.
    g().press(200, 1150);
    g().step(1);
    ASSERT_EQ(global.g_turn, 1);
    g().step(200);
    EXPECT_EQ(global.g_turn, 1);
}

TEST_F(Duel, WithoutAutoshotAHeldFingerFiresOnce) {
    duel();
    g().step(1);
    g().press(200, 900);
    // Over three reloads of 84 steps pass under the finger.
    g().step(300);
    EXPECT_EQ(global.g_turn, 1);
}

// The cases follow -0.12 x (1 - ice / 230): 115 halves the speed, 230 stops it and 460 turns it
// round.
struct ChillCase {
    double ice;
    double change;   // of the reload countdown in one step, gun 1
};

void PrintTo(const ChillCase& c, std::ostream* os) { *os << "ice " << c.ice; }

class Chill : public Duel, public ::testing::WithParamInterface<ChillCase> {};

TEST_P(Chill, ChillSlowsStopsOrReversesTheReload) {
    const ChillCase c = GetParam();
    player& p = duel();
    // Starting at 5 leaves room for the countdown to move either way in one step without reaching
    // zero.
    p.nofire = 5;
    p.ice = c.ice;
    g().step(1);
    EXPECT_NEAR(p.nofire - 5, c.change, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ice, Chill,
                         ::testing::Values(ChillCase{0, -0.12}, ChillCase{115, -0.06},
                                           ChillCase{230, 0}, ChillCase{460, 0.12}));

TEST_F(Duel, WhileFrozenTheReloadStandsStillAndTapsChipTheFreeze) {
    player& p = duel();
    p.nofire = 5;
    p.freeze = 1000;
    g().step(10);
    EXPECT_EQ(p.nofire, 5);
    double before = p.freeze;
    for (int i = 0; i < 5; ++i) g().tap(200, 900);
    EXPECT_LT(p.freeze, before);
    EXPECT_EQ(global.g_turn, 0);
}

TEST_F(Duel, TheTriggerIsLockedAtTutorialStepOne) {
    player& p = duel();
    global.g_guide = 1;
    g().step(1);
    g().tap(200, 900);
    EXPECT_EQ(global.g_turn, 0);
    // The gun was loaded all along, so the lock and not a reload kept the shot back.
    EXPECT_EQ(p.nofire, -10);
}

TEST_F(Duel, TheGunChangeKeyAndSpaceSwapTheSlots) {
    player& p = duel();
    g().step(1);
    // The gun-change key sits bottom-left by default: 85 x 45 half size at size factor 1.
    g().tap(85, 1235);
    EXPECT_EQ(p.gun_no, 1);
    EXPECT_EQ(global.g_turn, 0);   // a key press never fires
    g().tap_key(eng::keys::space);
    EXPECT_EQ(p.gun_no, 0);
}
