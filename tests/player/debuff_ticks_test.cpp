// The hero's debuffs run down once per drawn frame and deal their ticks on time; a chilled
// hero fires again once the chill is gone.
#include <gtest/gtest.h>

#include <string>

#include "bosses/floors.h"
#include "core/global.h"
#include "core/run_values.h"
#include "duel_fixture.h"
#include "objects/ob_bu2.h"
#include "run/map_entry.h"

using namespace game;
using game::testing::Duel;

namespace {

struct Timer {
    const char* field;
    double start;
};

}  // namespace

class DebuffTicks : public Duel {
protected:
    // A duel with a silent opponent and no bullets in the air, the hero at `hp`.
    player& quiet(double hp = 500) {
        player& p = duel();
        g().first<enemy>()->set_field("guntimesp", 0);
        eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
        set_v2s(2, hp);
        return p;
    }
};

TEST_F(DebuffTicks, EveryDebuffWearsOffAfterExactlyItsFrames) {
    const Timer timers[] = {{"ice", 300}, {"poison", 120}, {"ffire", 120}, {"freeze", 60}, {"blind", 150}};
    for (const Timer& t : timers) {
        SCOPED_TRACE(t.field);
        player& p = quiet();
        p.set_field(t.field, t.start);
        g().step(static_cast<int>(t.start) - 1);
        EXPECT_GT(p.get_field(t.field).num(), 0);
        g().step();
        EXPECT_LE(p.get_field(t.field).num(), 1e-9);
        g().step(30);
        EXPECT_LE(p.get_field(t.field).num(), 1e-9) << "stays off";
        TearDown();
        SetUp();
    }
}

TEST_F(DebuffTicks, OxygenOfTheDeepSeaLastsFiveThousandFramesAndTicksThirtyOneFramesAfter) {
    player& p = quiet(50000);
    global.GAME_MAP = 1;
    set_v2s(9, 3);
    map_sp_do();
    ASSERT_EQ(p.buble_v.num(0), 100);
    g().step(4999);
    EXPECT_GT(p.buble_v.num(0), 0);
    g().step();
    EXPECT_EQ(p.buble_v.num(0), 0) << "5000 whole frames of 0.02 empty it";
    const double hp = get_v2s(2);
    g().step(30);
    EXPECT_EQ(get_v2s(2), hp);
    g().step();
    EXPECT_LT(get_v2s(2), hp) << "the first tick, 31 frames after it emptied";
    const double after = get_v2s(2);
    g().step(29);
    EXPECT_EQ(get_v2s(2), after);
    g().step();
    EXPECT_LT(get_v2s(2), after) << "then every 30 frames";
}

// The deep sea's air runs out only in the duel: the entrance walk and the walk between stairs
// neither use it up nor, with the tank empty, cost health.
TEST_F(DebuffTicks, OxygenLastsThroughTheWalksAndAnEmptyTankHurtsOnlyInTheDuel) {
    player& p = hero();
    foe();
    set_v2s(2, 5000);
    global.GAME_MAP = 1;
    set_v2s(9, 1);   // 0.02 a frame
    map_sp_do();
    ASSERT_EQ(p.pp, 0);
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 100));
    // The frame of the arrival is the duel's first.
    EXPECT_NEAR(p.buble_v.num(0), 100 - 0.02, 1e-9) << "the entrance walk breathes freely";
    g().step(50);
    EXPECT_NEAR(p.buble_v.num(0), 99 - 0.02, 1e-9) << "50 frames more of the duel";

    // The kill: the walk to the next stair, with the tank empty.
    g().world().destroy_all<enemy>();
    change_enemy(p);
    ASSERT_EQ(p.pp, 2);
    p.buble_v.set(0, 0);
    const double hp = get_v2s(2);
    int walked = 0;
    for (; walked < 100; ++walked) {
        g().step();
        if (p.pp != 2) break;
        ASSERT_EQ(p.buble_v.num(0), 0) << "step " << walked;
        ASSERT_EQ(get_v2s(2), hp) << "step " << walked;
    }
    EXPECT_GT(walked, 31) << "long enough for a tick";
}

TEST_F(DebuffTicks, TheTimersCountPlainFramesWhateverTheFightClock) {
    player& p = quiet();
    global.GAME_SPEED = 0.25;
    p.freeze = 60;
    p.blind = 150;
    g().step(60);
    EXPECT_LE(p.freeze, 1e-9);
    EXPECT_NEAR(p.blind, 90, 1e-9);
}

TEST_F(DebuffTicks, PoisonDealsOneTickWhenItRunsOutAndAFifteenHpHeroLosesOne) {
    player& p = quiet(15);
    p.poison = 120;
    g().step(119);
    EXPECT_EQ(get_v2s(2), 15);
    g().step();
    EXPECT_EQ(get_v2s(2), 14);
    g().step(200);
    EXPECT_EQ(get_v2s(2), 14) << "one tick only";
}

TEST_F(DebuffTicks, BurnTicksOnTheGroundWhenTenFramesAreLeft) {
    player& p = quiet(300);
    p.ffire = 70;
    g().step(59);
    EXPECT_EQ(get_v2s(2), 300);
    g().step();
    const double after = get_v2s(2);
    EXPECT_LT(after, 300);
    EXPECT_GE(after, 297);   // floor(300 / 100) at most
    g().step(20);
    EXPECT_EQ(get_v2s(2), after);

}

TEST_F(DebuffTicks, BurnDealsNothingDuringAStairWalk) {
    player& p = quiet(300);
    // A walk across to the far spot takes about 42 frames; the tick is due after 30.
    p.mode = 2;
    p.pp = 2;
    p.ffire = 40;
    g().step(35);
    ASSERT_EQ(p.pp, 2);
    EXPECT_EQ(get_v2s(2), 300);
}

TEST_F(DebuffTicks, FreezeHoldsTheLordsPushes) {
    player& p = quiet();
    p.freeze = 30;
    for (int i = 0; i < 10; ++i) {
        p.rhsp = 12;
        g().step();
        EXPECT_EQ(p.rhsp, 0);
    }
}

TEST_F(DebuffTicks, WithoutBarsTheTicksStillHappen) {
    player& p = quiet(15);
    p.no_draw_bar = 1;
    p.poison = 5;
    p.ice = 5;
    g().step(5);
    EXPECT_EQ(get_v2s(2), 14);
    EXPECT_LE(p.ice, 1e-9);
}

TEST_F(DebuffTicks, AnIceBulletChillsForThreeHundredFramesThenTheHeroReloadsAndFires) {
    player& p = quiet();
    ob_bu2* b = eng::instance_create<ob_bu2>(p.x, p.y + p.digy);
    b->alarms[1] = -1;
    b->pp = 1;
    b->hit_flag = 1;
    b->rsp = 0;
    b->type = 1;
    p.nofire = 10;
    g().step();
    ASSERT_GT(p.ice, 290);
    // Deep chill turns the reload back; it must come round once the chill wears off.
    EXPECT_TRUE(g().step_until([&] { return p.ice <= 0; }, 310));
    EXPECT_TRUE(g().step_until([&] { return p.nofire <= 0; }, 400)) << "nofire " << p.nofire;
}
