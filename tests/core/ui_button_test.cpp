// The button table in its standard form: presses, releases, overlaps and the two
// rectangle tests, through the headless harness.
#include <gtest/gtest.h>

#include <vector>

#include "core/global.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

// A screen with four buttons that logs each handler run.
struct btn_screen : eng::Object<btn_screen> {
    // btnid starts at -1, which matches none of the indices 0 to 3. The handler reads i to learn
    // which button it runs for.
    FIELDS(btn_screen,
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btn_num, 4)
        (double, btnid, -1)
        (double, i, 0))
    std::vector<int> released;

    // The last argument picks the shape by its sign: a positive value is a circle's radius, a
    // negative one a factor on a 300 x 60 rectangle centred on the point. Button 2 therefore spans
    // x 210 to 510 and y 570 to 630, and button 3 spans x 285 to 435 and y 785 to 815.
    void create() override {
        s_ui_btn_set(*this, 0, 100, 100, 50);     // circle
        s_ui_btn_set(*this, 1, 130, 100, 50);     // overlaps button 0
        s_ui_btn_set(*this, 2, 360, 600, -1);     // rectangle 300 x 60
        s_ui_btn_set(*this, 3, 360, 800, -0.5);   // rectangle 150 x 30
        for (int k = 0; k < 4; ++k) btn_s.set(k, 1);
    }
    void step() override { ui_btn_taps(*this, 1, 1.2); }
    // Only event 1 is logged, and the index comes from i, so i must already hold the button's
    // index when the event runs.
    void user_event(int n) override {
        if (n == 1) released.push_back(static_cast<int>(i));
    }
};

class ButtonTable : public ::testing::Test {
protected:
    ButtonTable() {
        global.dpi_fix_y = 0;
        scr = g.world().create<btn_screen>(0, 0);
    }
    // The band offset is a global that outlives the fixture, so the value 304 set by one test must
    // not reach the next.
    ~ButtonTable() override { global.dpi_fix_y = 0; }
    // The press gets a step of its own before the pointer moves. The move and the release share
    // the second step, so the release is judged at `up`.
    void press_release(DesignPoint down, DesignPoint up) {
        g.press(down);
        g.step();
        g.move(up);
        g.release();
        g.step();
    }
    GameHarness g;
    btn_screen* scr = nullptr;
};

TEST(PointTests, RectangleEdgesAreOutsideForButtonsAndInsideForTheBoxTest) {
    struct Case {
        double px, py;
        double in_rec, in_box;
    };
    for (Case c : {Case{5, 5, 1, 1}, Case{0, 5, 0, 1}, Case{10, 5, 0, 1}, Case{5, 0, 0, 1}, Case{10, 10, 0, 1},
                   Case{-0.01, 5, 0, 0}, Case{5, 10.01, 0, 0}}) {
        EXPECT_EQ(point_in_rec(c.px, c.py, 0, 0, 10, 10), c.in_rec) << c.px << "," << c.py;
        EXPECT_EQ(SC_pointInBox(c.px, c.py, 0, 0, 10, 10), c.in_box) << c.px << "," << c.py;
    }
}

TEST_F(ButtonTable, AReleaseOnThePressedButtonRunsItsHandlerOnce) {
    press_release({360, 600}, {370, 610});
    EXPECT_EQ(scr->released, std::vector<int>{2});
    EXPECT_DOUBLE_EQ(scr->btn_s.num(2), 1);
}

TEST_F(ButtonTable, AReleaseOnePixelOutsideRunsNothingAndTheScaleReturnsToRest) {
    g.press(design(360, 600));
    g.step();
    EXPECT_DOUBLE_EQ(scr->btn_s.num(2), 1.2);
    g.move(design(511, 600));   // the right edge is at 510
    g.release();
    g.step();
    EXPECT_TRUE(scr->released.empty());
    EXPECT_DOUBLE_EQ(scr->btn_s.num(2), 1);
    EXPECT_EQ(scr->btnid, 2);   // kept until the next press
}

TEST_F(ButtonTable, APressOnOneButtonAndAReleaseOnAnotherRunsNothing) {
    press_release({360, 600}, {360, 800});
    EXPECT_TRUE(scr->released.empty());
}

TEST_F(ButtonTable, OfTwoOverlappingButtonsTheHigherIndexIsPressed) {
    // The point is 15 from both centres, so distance cannot decide between the two circles; only
    // the index can.
    g.press(design(115, 100));
    g.step();
    EXPECT_EQ(scr->btnid, 1);
    EXPECT_DOUBLE_EQ(scr->btn_s.num(0), 1.2);   // both show the press
    EXPECT_DOUBLE_EQ(scr->btn_s.num(1), 1.2);
    g.release();
    g.step();
    EXPECT_EQ(scr->released, std::vector<int>{1});
}

TEST_F(ButtonTable, RectangleSizeFollowsTheFactorAndAZeroFactorIsNeverHit) {
    struct Case {
        DesignPoint p;
        bool hit;
    };
    // Button 3 reaches 75 across and 15 down from its centre, so offsets 74 and 14 hit while 76
    // and 16 miss. Button 2 reaches 150 and 30; y 630 is exactly its bottom edge, which counts as
    // outside.
    for (Case c : {Case{{360 - 74, 800 + 14}, true}, Case{{360 - 76, 800}, false}, Case{{360, 800 - 16}, false},
                   Case{{360 + 149, 600 - 29}, true}, Case{{360, 630}, false}}) {
        scr->released.clear();
        g.tap(c.p);
        EXPECT_EQ(!scr->released.empty(), c.hit) << c.p.x << "," << c.p.y;
    }
    s_ui_btn_set(*scr, 3, 360, 800, 0);
    scr->released.clear();
    g.tap(design(360, 800));
    EXPECT_TRUE(scr->released.empty());
}

TEST_F(ButtonTable, TheTallScreenBandMovesButtonsWithTheDesignSpace) {
    global.dpi_fix_y = 304;
    g.tap(design(70, 100));
    EXPECT_TRUE(scr->released.empty());
    g.tap(design(70, 100 + 304));
    EXPECT_EQ(scr->released, std::vector<int>{0});
}

TEST_F(ButtonTable, AZoomedViewScalesTheHitRadius) {
    eng::view_set(0, 0, 1080, 1920);   // 1.5 room pixels per design pixel
    // The button at design (100, 100) radius 50 is a 75-pixel circle around room (150, 150);
    // the pointer at design (100, 145) is room (150, 217.5): 67.5 away, inside.
    g.tap(design(100, 145));
    // Button 1 stays out of the log: its centre is at design (130, 100), about 54 from the pointer
    // and beyond its radius of 50.
    EXPECT_EQ(scr->released, std::vector<int>{0});
    eng::view_set(0, 0, 720, 1280);
}

}  // namespace
}  // namespace game
