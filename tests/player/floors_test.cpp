// What holds the climb up, the lord's stair, and the walk back after a lord.
#include <gtest/gtest.h>

#include "bosses/floors.h"
#include "core/ui_basic.h"
#include "effects/scenery.h"
#include "duel_fixture.h"

using namespace game;
using game::testing::Duel;

TEST_F(Duel, AnOpenOverlayHaltsTheWalkUntilItCloses) {
    player& p = duel();
    g().world().destroy_all<enemy>();
    change_enemy(p);
    g().step(5);
    const double x = p.x;
    global.G_UI_ISOPEN = 1;
    g().step(30);
    EXPECT_DOUBLE_EQ(p.x, x);
    global.G_UI_ISOPEN = 0;
    EXPECT_TRUE(g().step_until([&] { return p.pp == 1; }, 100));
    EXPECT_DOUBLE_EQ(p.x, 570);
}

TEST_F(Duel, WithTheLordArmedAndItsArenaStillAboveTheHeroKeepsClimbing) {
    player& p = duel();
    g().world().destroy_all<enemy>();
    global.GAME_PP = 1;
    change_enemy(p);
    ASSERT_TRUE(g().step_until([&] { return p.now == 1; }, 100));
    // Arrival asked for the next walk at once, and nobody was created.
    EXPECT_EQ(p.pp, 2);
    EXPECT_FALSE(g().exists<enemy>());
    ASSERT_TRUE(g().step_until([&] { return p.now == 2; }, 100));
    EXPECT_DOUBLE_EQ(p.x, 150);
    EXPECT_FALSE(g().exists<enemy>());
}

TEST_F(Duel, TheLordFightStartsOnlyWhenTheArenaMarkerArrivesLevelWithTheHero) {
    // Where the marker ends up after one climb, relative to the hero's feet (negative: above).
    struct Case {
        double offset;
        bool starts;
    } cases[] = {{0, true}, {-9, true}, {-10, false}, {-200, false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        player& p = duel();
        g().world().destroy_all<enemy>();
        global.GAME_PP = 1;
        const double feet = p.y;
        // The climb scrolls the world, and the marker with it, by the beaten stair's height.
        eng::instance_create<sys_boss>(0, feet + c.offset - 20 * get_gfl(p.now));
        change_enemy(p);
        ASSERT_TRUE(g().step_until([&] { return p.now == 1; }, 100)) << c.offset;
        EXPECT_EQ(p.boss_time, c.starts ? 1 : 0) << c.offset;
        const enemy* lord = g().first<enemy>();
        ASSERT_EQ(lord != nullptr, c.starts) << c.offset;
        // Made on the arena stair 191 above the hero; map 0's lord then stands 22 lower, on
        // its own ground line.
        if (lord) {
            EXPECT_DOUBLE_EQ(lord->y, p.y - 191 + 22);
            EXPECT_EQ(lord->big_boss, 58);
        } else {
            EXPECT_EQ(p.pp, 2) << "still climbing toward the arena";
        }
    }
}

TEST_F(Duel, AfterALordTheHeroWalksBackToTheSideItStartedFrom) {
    player& p = duel();
    p.boss_time = 1;
    p.x = 400;
    g().step(1);
    EXPECT_EQ(p.gun_angle_max, 60);
    EXPECT_EQ(p._angle, 60);    // the opponent stands to the right
    EXPECT_EQ(p.mode, 3);
    p.boss_save_x = 1;
    p.boss_time = 2;
    ASSERT_TRUE(g().step_until([&] { return p.boss_time == 0; }, 100));
    EXPECT_DOUBLE_EQ(p.x, 570);
    EXPECT_EQ(p.img_dir, -1);
    EXPECT_EQ(p._angle, 135);
    EXPECT_EQ(p.gun_angle_max, 45);
}

TEST_F(Duel, AnOpenPanelStopsTheReloadAndTheTrigger) {
    player& p = duel();
    g().step(1);
    g().tap(200, 900);
    ASSERT_EQ(global.g_turn, 1);
    const double reloading = p.nofire;
    g().world().create<par_ui>(0, 0);
    g().step(30);
    EXPECT_DOUBLE_EQ(p.nofire, reloading);
    g().world().destroy_all<par_ui>();
    g().step(100);
    g().tap(200, 900);
    EXPECT_EQ(global.g_turn, 2);
}
