// Screen washes raised faster than they fade are drawn as one: over each other into a small
// surface that goes on the screen once. The duel is entered as the game does it and its
// washes raised as its hits raise them; then the game speed stops, so the washes hold their
// strength, and only the backdrop and the washes are shown: a frame with the washes stacked
// is laid over the same frame with them drawn one by one, under SDL's software renderer and
// our OpenGL one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/bbg.h"
#include "effects/effects.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "tests/engine/gfx/gfx_fixture.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kW = 720, kH = 1280;

class WashStack : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        ef_flash_set_stacking(true);
        RunTest::TearDown();
    }
    // A duel on the street map whose washes were raised by `raise`, one a step, then held.
    void held_washes(const std::function<void()>& raise) {
        TearDown();
        SetUp();
        link_->j_map = 0;
        start_duel(1);
        set_v2s(2, 100000);
        g().step(60);
        raise();
        global.GAME_SPEED = 0;
        g().world().with<eng::Instance>([](eng::Instance& i) {
            if (!dynamic_cast<bbg*>(&i) && !dynamic_cast<room_backdrop*>(&i) && !dynamic_cast<ef_flash*>(&i)) i.visible = false;
        });
        eng::particles_reset();
    }
    // One frame drawn through a fill meter: its picture and the pixels it filled.
    std::pair<eng::Image, double> frame(eng::Renderer& r, bool stacked) {
        ef_flash_set_stacking(stacked);
        eng::FillMeter meter(r);
        eng::set_renderer(&meter);
        g().step(1);
        eng::set_renderer(&r);
        return {r.read_pixels(eng::kScreen, 0, 0, kW, kH), meter.pixels_per_frame()};
    }
};

TEST_P(WashStack, WashesStackedComeOutAsDrawnOneByOneForAFractionOfTheFill) {
    gfxtest::TestScreen screen(GetParam(), kW, kH);
    if (!screen.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    const double screen_px = static_cast<double>(kW) * kH;
    struct Case {
        const char* what;
        std::function<void(RunTest&)> raise;
        double saved;   // screens' worth of fill the stacking spares, at least
    };
    auto raise = [](RunTest& t, std::initializer_list<int> colours) {
        for (int c : colours) {
            c_ef_flash(c, 0.5);
            t.g().step(1);
        }
    };
    const Case cases[] = {
        {"five washes in several colours", [&](RunTest& t) { raise(t, {eng::c_white, eng::c_red, eng::c_white, 0x40C0FF, eng::c_white}); }, 3},
        {"two washes", [&](RunTest& t) { raise(t, {eng::c_white, eng::c_blue}); }, 0.5},
        // A plain flash is a rectangle drawn between the washes: they stack on either side of it.
        {"a plain flash between washes",
         [&](RunTest& t) {
             raise(t, {eng::c_white, eng::c_white});
             if (ef_flash* f = c_ef_flash(eng::c_yellow, 0.5)) f->type = 0;
             t.g().step(1);
             raise(t, {eng::c_red, eng::c_white, eng::c_white});
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held_washes([&] { c.raise(*this); });
        eng::set_renderer(screen.get());
        g().step(1);
        const auto [alone, alone_px] = frame(*screen.get(), false);
        const auto [stacked, stacked_px] = frame(*screen.get(), true);
        // Each wash rounds to whole levels where it is drawn, on the screen or in the surface.
        EXPECT_EQ(gfxtest::differing_colours(stacked, alone, 4), 0);
        EXPECT_GT(alone_px - stacked_px, c.saved * screen_px) << alone_px / screen_px << " screens against " << stacked_px / screen_px;
        if (GetParam() && &c == &cases[0]) {
            EXPECT_TRUE(eng::image_save_png(stacked, shot_path("washes/five_stacked.png")));
        }
        eng::set_renderer(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, WashStack, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

}  // namespace
}  // namespace game::testing
