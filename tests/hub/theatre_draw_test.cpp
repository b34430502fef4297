// What the theatre's drawing moves along with the frames: the curtain, the training meter,
// the trays, and the lines the stage front shows.
#include <string>

#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class TheatreDrawing : public TheatreTest {};

TEST_F(TheatreDrawing, TheCurtainJoltsOnOpeningThenRises) {
    to_hub();
    lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    // The first drawn frame finds it closed: it jolts and is let go.
    EXPECT_EQ(lv->pp2, 1);
    EXPECT_GT(lv->curtain_asp, 1000);
    ASSERT_TRUE(g->step_until([&] { return lv->curtain_y <= -819; }, 200));
    // The sway calms down to its resting speed.
    EXPECT_TRUE(g->step_until([&] { return lv->curtain_asp == 100; }, 100));
}

TEST_F(TheatreDrawing, AShowButtonDropsTheCurtainWithinTwentyNineFramesAndHoldsItUntilTheStart) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(0);
    ASSERT_TRUE(g->step_until([&] { return lv->curtain_y <= -819; }, 200));
    tap_theatre(kBtnTrainingShow);   // its arena has no ceiling box to take the curtain along
    EXPECT_EQ(lv->pp2, 0);
    ASSERT_TRUE(g->step_until([&] { return lv->pp2 == 1; }, 29));
    EXPECT_EQ(lv->curtain_y, 0);
    EXPECT_EQ(lv->curtain_asp, 2000);
    g->step(5);
    EXPECT_EQ(lv->curtain_y, 0);   // a start is pending: it stays shut
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kTrainingShow; }, 40));
    g->step(3);
    EXPECT_LT(lv->curtain_y, 0);
}

TEST_F(TheatreDrawing, TheTrainingMeterLevelsUpAtTenTwentyAndThirtyBullets) {
    ASSERT_NE(enter(1000), nullptr);
    go_page(0);
    tap_theatre(kBtnTrainingShow);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kTrainingShow; }, 60));
    eng::with<phy_item>([](phy_item& p) { p.ok = p.pp = 1; });   // hold the fight still
    struct Level {
        double threshold, level;
    };
    for (const Level& l : {Level{10, 1}, Level{20, 2}, Level{30, 3}}) {
        lv->bunum = l.threshold - 1;
        g->step();
        EXPECT_EQ(lv->addpoint, l.level - 1);
        lv->bunum = l.threshold;
        g->step();
        EXPECT_EQ(lv->addpoint, l.level);
        EXPECT_EQ(lv->bunummax, l.threshold + 10);
        EXPECT_EQ(lv->bunum, 0);
    }
}

TEST_F(TheatreDrawing, TheStageFrontShowsTheRateUpOnlyFromOutfitTwo) {
    ASSERT_NE(enter(), nullptr);
    struct Case {
        double outfit;
        bool rate_up;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{35, true}}) {
        lv->ac_outup = c.outfit;
        lv->upTimeS = 20;
        lv->upTimeE = 22;
        g->step();
        EXPECT_EQ(g->drew_text("概率提升"), c.rate_up) << c.outfit;
        EXPECT_EQ(g->drew_text("20:00到22:00会有限时提升"), !c.rate_up) << c.outfit;
    }
    lv->ac_point_up = 3;
    g->step();
    EXPECT_TRUE(g->drew_text("当前训练点数提升:3"));
}

TEST_F(TheatreDrawing, LeavingTheHallShutsBothTrays) {
    ASSERT_NE(enter(), nullptr);
    lv->ex_show = 1;
    g->step(120);
    EXPECT_EQ(lv->ex_x, 1);
    EXPECT_TRUE(g->drew_text("关闭"));
    go_page(3);
    EXPECT_EQ(lv->ex_show, 0);
    go_page(2);
    EXPECT_EQ(lv->ex_show, 0);
    g->step(120);
    EXPECT_EQ(lv->ex_x, 0);
    EXPECT_TRUE(g->drew_text("帮助"));
}

TEST_F(TheatreDrawing, OnlyOneTheatreRunsAtATime) {
    ASSERT_NE(enter(), nullptr);
    g->world().create<sys_level>(0, 0);
    EXPECT_EQ(g->count<sys_level>(), 1);
    EXPECT_EQ(g->first<sys_level>(), lv);
}

}  // namespace
}  // namespace game::testing
