// The camera modes: the full view, the overlay zooms, the sway and the way back out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "duel_fixture.h"
#include "engine/gfx/draw.h"

using namespace game;
using game::testing::Duel;

// Checks where the camera comes to rest in its modes, and how jumps and shakes move it in between.
// The parameterised cases set a mode on the hero, let the world run until the zoom has settled and
// read the view rectangle. The plain duel tests cover the way back to the full view, the lift of a
// high jump and the end of a shake. A mode may hand over to another by itself, so each case also
// names the mode expected afterwards.
struct ZoomCase {
    const char* name;
    double mode;
    double height;      // the view height it settles at
    double mode_after;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class Zoom : public Duel, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(Zoom, EachOverlayModeSettlesAtItsShareOfTheDesignHeight) {
    const ZoomCase c = GetParam();
    player& p = duel();
    p.camara_type = c.mode;
    g().step(200);
    const eng::ViewRect v = eng::view_get();
    // 512 is 0.4 of the 1280 design height and 640 is half; at 512 the width must be 288.
    EXPECT_NEAR(v.h, c.height, 1e-9);
    // The view keeps the design space's proportions while it zooms.
    EXPECT_NEAR(v.w, 720 * v.h / 1280, 1e-9);
    EXPECT_EQ(p.camara_type, c.mode_after);
    EXPECT_GE(v.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Zoom,
                         ::testing::Values(ZoomCase{"floor_shop", 1, 512, 1},
                                           ZoomCase{"event_wheel_then_sway", 2, 512, 4},
                                           ZoomCase{"network_shop", 7, 512, 7},
                                           ZoomCase{"tutorial_scene", 6, 640, 6}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Duel, ClosingAnOverlayZoomsBackOutToTheFullView) {
    player& p = duel();
    p.camara_type = 1;
    g().step(200);
    // Mode 3 is the way out and drops to 0 by itself. The size is exact at that moment, while the
    // position gets another 100 steps to come within a pixel.
    p.camara_type = 3;
    EXPECT_TRUE(g().step_until([&] { return p.camara_type == 0; }, 200));
    const eng::ViewRect v = eng::view_get();
    EXPECT_DOUBLE_EQ(v.w, 720);
    EXPECT_DOUBLE_EQ(v.h, 1280);
    g().step(100);
    EXPECT_NEAR(eng::view_get().x, 0, 1);
    EXPECT_NEAR(eng::view_get().y, 0, 1);
}

TEST_F(Duel, AHighJumpLiftsTheFullViewByUpTo200Pixels) {
    player& p = duel();
    p.jump = 1;
    p.y = 500;
    p.rvsp = 0;
    g().step(1);
    const double first = eng::view_get().y;
    EXPECT_LT(first, 0);
    // After one step the view is on its way but not there: the lift is eased in.
    EXPECT_GT(first, -200);
    p.y = 300;
    p.rvsp = 0;
    for (int i = 0; i < 80; ++i) {
        // Put back before every step, so the hero's own movement cannot end the jump while the
        // view catches up.
        p.y = 300;
        p.rvsp = 0;
        g().step(1);
    }
    EXPECT_NEAR(eng::view_get().y, -200, 1);
}

TEST_F(Duel, AShakeJitsTheViewOnlyWhileItRuns) {
    player& p = duel();
    g().step(60);
    q_ps(30);
    double spread = 0;
    for (int i = 0; i < 20; ++i) {
        g().step(1);
        spread = std::max(spread, std::fabs(eng::view_get().x));
    }
    EXPECT_GT(spread, 0);
    g().step(80);
    EXPECT_NEAR(eng::view_get().x, 0, 1e-9);
    EXPECT_EQ(p.camara_type, 0);
}
