// The hero meters that the skill key runs on the frames it is drawn.
#include "objects/enemy.h"
#include "player/energy.h"
#include "run/hud.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Seeds a running duel with a hero's energy slots, steps whole frames and reads the slots back, so
// meter rules are checked by counting frames. A duel is started before the slots are seeded,
// because they live on the run. The hero id is global and goes back to 0 after each test. The ring
// and tier tests at the end call plain functions and need no duel.
class HudSkill : public RunTest {
protected:
    // Replaces the whole array, so no slot of an earlier hero or case survives.
    void hero(double id, std::initializer_list<double> slots) {
        global.g_hero = id;
        eng::GArray e;
        std::size_t k = 0;
        for (double v : slots) e.set(k++, v);
        run()->hero_energy = e;
    }
    double slot(std::size_t k) { return run()->hero_energy.num(k); }
    void TearDown() override {
        global.g_hero = 0;
        RunTest::TearDown();
    }
};

TEST_F(HudSkill, Hero12MovesAPointEveryCountdownPlusTwoFrames) {
    start_duel(0);
    hero(12, {50, 98, 0, 3, 0, 10, 0, -1});
    std::vector<int> at;
    double last = slot(0);
    for (int n = 1; n <= 30; ++n) {
        g().step();
        if (slot(0) != last) at.push_back(n);
        last = slot(0);
    }
    ASSERT_GE(at.size(), 4u);
    // Slot 3 holds a countdown of 3, so moves come 3 + 2 = 5 frames apart. Only the gaps are
    // checked, not the frame of the first move.
    for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 5) << k;
    EXPECT_EQ(slot(5) + slot(0), 60);   // points only move, none appear
}

TEST_F(HudSkill, Hero12StopsFeedingWithoutAnOpponentOrUnderAnOverlay) {
    struct Case {
        const char* what;
        void (*hold)();
    };
    const Case cases[] = {
        {"no opponent", [] { eng::with<enemy>([](enemy& e) { eng::instance_destroy(e); }); }},
        {"an overlay", [] { global.G_UI_ISOPEN = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_duel(0);
        hero(12, {50, 98, 0, 3, 0, 10, 0, 3});
        c.hold();
        g().step(60);
        EXPECT_LE(slot(0), 51);   // at most the point already due
        EXPECT_EQ(slot(5) + slot(0), 60);
        // The overlay flag is global and would hold into whatever runs next.
        global.G_UI_ISOPEN = 0;
        rm_to(3);
        g().step();
    }
}

TEST_F(HudSkill, Hero12KeepsItsReserveWhenTheMeterIsFull) {
    start_duel(0);
    // Slot 0 already equals its cap in slot 1, so the 12 in reserve must stay put.
    hero(12, {40, 40, 0, 1, 0, 12, 0, -1});
    g().step(60);
    EXPECT_EQ(slot(0), 40);
    EXPECT_EQ(slot(5), 12);
    EXPECT_TRUE(g().drew_text("40/40(12)"));
}

TEST_F(HudSkill, Hero9RefillsIn120DrawnFramesAndNotUnderThePauseMenu) {
    start_duel(0);
    hero(9, {0, 120});
    g().step(60);
    EXPECT_EQ(slot(0), 60);
    tap_pause();
    g().step(30);
    const double paused = slot(0);
    // One point a frame would reach 90 here; the margin of 2 allows for the pause taking hold.
    EXPECT_LE(paused, 62);
    EXPECT_FALSE(g().drew_text("60/120"));   // hero 9 shows no numbers
}

TEST_F(HudSkill, Hero6CyclesItsElementEvery182FramesOnlyAt20OrMore) {
    start_duel(0);
    hero(6, {19, 100, 0, 1, -1});
    // 400 frames is over two full cycles, so 19 energy is shown to block the change rather than
    // delay it.
    g().step(400);
    EXPECT_EQ(slot(3), 1);
    run()->hero_energy.set(0, 20);
    g().step();
    EXPECT_EQ(slot(3), 2);   // the countdown was due
    g().step(181);
    EXPECT_EQ(slot(3), 2);
    g().step();
    EXPECT_EQ(slot(3), 3);
    g().step(182);
    EXPECT_EQ(slot(3), 0);   // wraps after element 3
}

struct RingCase {
    bool right;
    double size, x, y, scale;
};

TEST(SkillRing, MovesTowardTheMiddleAndGrowsWithTheKeySize) {
    const RingCase cases[] = {
        {true, 1, 630, 1235, 0.8}, {true, 2, 545, 1190, 1.6}, {false, 1, 90, 1235, 0.8}, {false, 2, 175, 1190, 1.6},
    };
    for (const RingCase& c : cases) {
        // Size 2 shifts the ring 85 inward and 45 up: 630 becomes 545, and 90 mirrors it to 175.
        const RingPlace p = skill_ring(c.right ? 630 : 90, 1235, c.right, c.size);
        EXPECT_DOUBLE_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, c.y);
        EXPECT_DOUBLE_EQ(p.scale, c.scale);
    }
}

TEST(Hero12Tiers, EnergyTiersTextsAndCountdowns) {
    EXPECT_EQ(hero12_tier_text(4), "能量不足");
    EXPECT_EQ(hero12_tier_text(20), "(20)\n杀意积攒");
    EXPECT_EQ(hero12_tier(149), 4);
    EXPECT_EQ(hero12_tier(150), 5);
    // Countdowns don't fall steadily by tier: tier 4 has the shortest, 2, and tier 5 the longest,
    // 30.
    const double countdown[6] = {6, 12, 6, 3, 2, 30};
    for (int t = 0; t < 6; ++t) EXPECT_EQ(hero12_countdown(t), countdown[t]) << t;
}

}  // namespace
}  // namespace game::testing
