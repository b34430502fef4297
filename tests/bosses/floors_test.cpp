// The floor rules between one opponent and the next, and the lord arena they lead into.
#include <gtest/gtest.h>

#include "bosses/floors.h"
#include "effects/bg.h"
#include "effects/bbg.h"
#include "effects/bg_part.h"
#include "effects/floor_strips.h"
#include "equipment/sys_event.h"
#include "tests/enemies/enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// Calls the floor rules directly on a hero with no opponent left. Slot 1 of the v2s values is the
// floor count the rules read, and the index given to start_run picks the mode: 0 normal, 1 arcade,
// 2 speed, 3 challenge.
class Floors : public EnemyTest {
protected:
    // A run whose opponent is gone, the hero at its post, `n` floors met.
    player& after_kill(double index, double n) {
        start_run(index);
        player& p = *hero();
        EXPECT_TRUE(g().step_until([&] { return p.pp == 1; }, 200));
        // Removed without a kill, so the floor count is just what the test sets next.
        g().world().destroy_all<enemy>();
        set_v2s(1, n);
        return p;
    }
    int arena_stairs() {
        int k = 0;
        eng::with<bg>([&](bg& b) { k += b.is_boss_bg == 1 ? 1 : 0; });
        return k;
    }
};

// The mode is compared with its value from before the first call, so a second walk that switched
// it back would fail the test.
TEST_F(Floors, TwoCallsInARowStartOneWalk) {
    player& p = after_kill(0, 3);
    const double mode = p.mode;
    change_enemy(p);
    change_enemy(p);
    EXPECT_EQ(p.pp, 2);
    EXPECT_NE(p.mode, mode);
    g().step();
    change_enemy(p);
    EXPECT_NE(p.mode, mode);
}

TEST_F(Floors, NormalModeArmsTheLordAHundredFloorsIntoTheMapAndBuildsItsArena) {
    player& p = after_kill(0, 99);
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 0);
    EXPECT_FALSE(g().exists<sys_boss>());

    // Puts the hero back at its post; while it is still walking in state 2 the next call would be
    // ignored.
    p.pp = 1;
    // The lord's floor is level_gn plus 100, so with 20 here floor 119 must not arm it and floor
    // 120 must.
    run()->level_gn = 20;
    set_v2s(1, 119);
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 0);
    p.pp = 1;
    set_v2s(1, 120);
    const double stairs_before = run()->VTI;
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 1);
    ASSERT_TRUE(g().exists<sys_boss>());
    EXPECT_EQ(arena_stairs(), 10);
    // The run's stair counter has to move on by the same ten stairs the arena adds.
    EXPECT_EQ(run()->VTI, stairs_before + 10);
    int backdrops = 0;
    eng::with<bgs>([&](bgs& b) { backdrops += b.get_field("is_boss_bg").num() == 1 ? 1 : 0; });
    EXPECT_EQ(backdrops, 1);

    // Climbing on through the arena already up adds neither stairs nor a second marker.
    p.pp = 1;
    change_enemy(p);
    EXPECT_EQ(arena_stairs(), 10);
    EXPECT_EQ(g().count<sys_boss>(), 1);
}

TEST_F(Floors, TheMarkerStaysFixedToTheWorldWhileTheFloorsScroll) {
    after_kill(0, 3);
    sys_boss& m = *eng::instance_create<sys_boss>(0, 500);
    // The marker follows the scroll: 500 plus 60 gives 560.
    global.gy += 60;
    g().step();
    EXPECT_DOUBLE_EQ(m.y, 560);
}

// The steps fall on exact floors: 100, 300 and 400 set difficulty 3, 4 and 5, each adding one to
// slot 104. Floor 301 changes nothing, and floor 500 arms the lord.
TEST_F(Floors, ArcadeStepsTheDifficultyAtFixedFloors) {
    struct Case {
        double n, difficulty;
    } cases[] = {{100, 3}, {300, 4}, {400, 5}};
    player& p = after_kill(1, 1);
    for (const Case& c : cases) {
        p.pp = 1;
        set_v2s(1, c.n);
        const double revives = get_v2s(104);
        // Both flags are cleared before each call, so the checks below see what this floor set and
        // not what the previous one left.
        global.g_delay = 0;
        run()->BCok = 0;
        change_enemy(p);
        EXPECT_EQ(get_v2s(9), c.difficulty) << c.n;
        EXPECT_EQ(get_v2s(104), revives + 1) << c.n;
        EXPECT_EQ(global.g_delay, 1);
        EXPECT_EQ(run()->BCok, 1);
    }
    p.pp = 1;
    set_v2s(1, 301);
    // A difficulty of 2 is below what floor 300 gives, so a rule that tested for 300 or more would
    // show up here.
    set_v2s(9, 2);
    change_enemy(p);
    EXPECT_EQ(get_v2s(9), 2);
    EXPECT_EQ(global.GAME_PP, 0);
    p.pp = 1;
    set_v2s(1, 500);
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 1);
}

TEST_F(Floors, ChallengeOpensBlessingsAndRaisesTheRebirthLevelUpToForty) {
    player& p = after_kill(3, 10);
    run()->BCok = 0;
    change_enemy(p);
    EXPECT_EQ(run()->BCok, 1);
    EXPECT_EQ(get_v2s(121), 0);

    p.pp = 1;
    set_v2s(1, 50);
    change_enemy(p);
    EXPECT_EQ(get_v2s(121), 1);
    p.pp = 1;
    // Starts at the cap, where one more step would give 41.
    set_v2s(121, 40);
    set_v2s(1, 51);
    change_enemy(p);
    EXPECT_EQ(get_v2s(121), 40);
    p.pp = 1;
    set_v2s(1, 100);
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 1);
}

TEST_F(Floors, SpeedModeArmsOnTheHundredthKill) {
    player& p = after_kill(2, 99);
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 0);
    p.pp = 1;
    set_v2s(1, 100);
    change_enemy(p);
    EXPECT_EQ(global.GAME_PP, 1);
}

TEST_F(Floors, BossStartStagesTheFightWithTheHerosHp) {
    player& p = after_kill(0, 3);
    // Slot 2 is the hero's current HP; the arena takes it as the hero's maximum, so 77 must come
    // back from gphpmax.
    set_v2s(2, 77);
    p.x = 570;
    boss_start(p);
    EXPECT_EQ(p.boss_time, 1);
    EXPECT_EQ(p.boss_save_x, 1);
    EXPECT_EQ(run()->gphpmax, 77);
    // The fight is flagged on the run's controller as well as on the hero.
    EXPECT_EQ(g().first<sys_ALL>()->get_field("boss_time").num(), 1);
}

// Tiers exist only in mode 0: map 10 is tier 4 there but 0 in mode 1. Maps outside the range, such
// as -1 and 11, also give 0.
TEST(FloorLevels, MapTiers) {
    const struct {
        double mode, map, tier;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 1}, {0, 5, 2}, {0, 7, 3}, {0, 10, 4}, {1, 10, 0}, {0, 11, 0}, {0, -1, 0}};
    for (auto c : cases) EXPECT_EQ(get_game_level(c.mode, c.map), c.tier) << c.mode << "/" << c.map;
}

}  // namespace

namespace {

TEST_F(Floors, PracticesFinalChoiceReplacesTheClimbsOwnWheel) {
    player& p = after_kill(0, 3);
    // Four elements are marked as owned in the save, and the assertion confirms they count before
    // the choice is opened.
    for (const char* key : {"el0", "el1", "el2", "el3"}) SC_INI_W(kSaveSection, key, 1);
    ASSERT_EQ(game::get_element_num(), 4);
    global.g_mode = 9;
    global.GAME_MAP = 10;
    global.GAME_PP = 1;
    run()->final_boss = 0;
    p.sl_mode_flag = 9;   // the climb that opens the final choice
    // Clears wheels left from the run's start, so the count below covers only those this call
    // opens.
    g().world().destroy_all<game::sys_event>();
    change_enemy(p);
    EXPECT_GE(run()->final_boss, 1);
    int wheels = 0;
    double kind = -1;
    eng::with<game::sys_event>([&](game::sys_event& w) {
        ++wheels;
        // Keeps the kind of the last wheel visited, which is meaningful only together with the
        // check that there is exactly one.
        kind = w.ev_type;
    });
    EXPECT_EQ(wheels, 1);   // one wheel: the final choice
    EXPECT_EQ(kind, 4);
    global.g_mode = 0;
}

}  // namespace
