// The boss panel in a lord fight, whose camera zooms in and follows the hero: the panel keeps
// its design-space place and size on the screen, and its name plate is the painted ribbon.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "art/art.h"
#include "bosses/lord.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordPanel : public RunTest {
protected:
    enemy* reach_lord() {
        start_duel(0);
        set_v2s(2, 100000);
        return await_lord();
    }
    // A world point as the 720 x 1280 screen shows it.
    static double screen_x(double x) {
        const eng::ViewRect v = eng::view_get();
        return (x - v.x) * 720 / v.w;
    }
    static double screen_y(double y) {
        const eng::ViewRect v = eng::view_get();
        return (y - v.y) * 1280 / v.h;
    }
    std::optional<eng::DrawCall> sprite_call(const char* name) {
        const int s = sprite_of(name);
        for (const eng::DrawCall& c : g().drawn())
            if (c.sprite == s && !c.gui && (c.kind == eng::DrawKind::sprite || c.kind == eng::DrawKind::sprite_part))
                return c;
        return std::nullopt;
    }
};

TEST_F(LordPanel, StaysAtItsDesignPlaceWhileTheFightCameraZooms) {
    enemy* e = reach_lord();
    ASSERT_NE(e, nullptr);
    system* s = run();
    s->ui_tx1 = s->ui_ty1 = 0;
    g().step(200);   // fully open
    s->ui_tx1 = s->ui_ty1 = 0;
    g().step();
    const eng::ViewRect v = eng::view_get();
    ASSERT_LT(v.w, 720);   // the lord fight's camera is zoomed in: the case that moved the panel
    const auto plate = sprite_call("spr_name_plate");
    ASSERT_TRUE(plate.has_value());
    EXPECT_NEAR(screen_x(plate->x), 60, 1);
    EXPECT_NEAR(screen_y(plate->y), 74, 1);
    // Its drawn width stays 294 design pixels whatever the zoom.
    EXPECT_NEAR(plate->w * plate->xscale * 720 / v.w, 294, 1);
    const auto emblem = sprite_call("spr_bar_res");
    ASSERT_TRUE(emblem.has_value());
    EXPECT_NEAR(screen_x(emblem->x), 50, 1);
    EXPECT_NEAR(screen_y(emblem->y), 100, 1);
    // The HP frame: the outline in the lord's colour spans 64 .. 708.
    bool frame_seen = false;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::rectangle || !c.outline || c.gui) continue;
        if (std::fabs(screen_x(c.x) - 64) < 1 && std::fabs(screen_y(c.y) - 97) < 1) {
            frame_seen = true;
            EXPECT_NEAR(screen_x(c.x2), 708, 1);
        }
    }
    EXPECT_TRUE(frame_seen);
}

}  // namespace
}  // namespace game::testing
