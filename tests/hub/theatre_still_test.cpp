// The theatre's backdrop kept in the still layer: its far layers are drawn from a kept
// surface once they stand, the picture is the one drawn piece by piece, and whatever moves
// them (a flick to another page, a rebuilt arena, the tilt) shows on the very next frame.
// Only the backdrop is shown and its clock is set before each frame, so two pictures of one
// moment can be laid over each other; under SDL's software renderer and our OpenGL one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/still_layer.h"
#include "hub/theatre_backdrop.h"
#include "tests/engine/gfx/gfx_fixture.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kW = 720, kH = 1280;

class TheatreStill : public TheatreTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TheatreTest::SetUp();
        ASSERT_NE(enter(), nullptr);
        only_the_backdrop();
        screen_ = std::make_unique<gfxtest::TestScreen>(GetParam(), kW, kH);
        if (!screen_->get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
        eng::set_renderer(screen_->get());
    }
    void TearDown() override {
        eng::draw_still_enable(true);
        screen_.reset();
        TheatreTest::TearDown();
    }
    void only_the_backdrop() {
        g->world().with<eng::Instance>([](eng::Instance& i) {
            if (!dynamic_cast<ui_backDraw*>(&i)) i.visible = false;
        });
        eng::particles_reset();
        lv->flash_alpha = 0;
    }
    // One frame at the same moment of the backdrop's clock.
    eng::Image frame() {
        lv->atime = 7;
        g->step();
        return screen_->get()->read_pixels(eng::kScreen, 0, 0, kW, kH);
    }
    // The frame drawn piece by piece; the layer is then made anew.
    eng::Image plain() {
        eng::draw_still_enable(false);
        eng::Image p = frame();
        eng::draw_still_enable(true);
        return p;
    }
    static eng::StillStats since(const eng::StillStats& before) {
        const eng::StillStats now = eng::draw_still_stats();
        return {now.kept - before.kept, now.redrawn - before.redrawn};
    }
    void save_on_failure(const eng::Image& shown, const eng::Image& drawn, const std::string& name) {
        if (!HasFailure()) return;
        eng::image_save_png(shown, shot_path(name + "_kept.png"));
        eng::image_save_png(drawn, shot_path(name + "_plain.png"));
    }

    std::unique_ptr<gfxtest::TestScreen> screen_;
};

// The arena's maps under a sky (the space map's far layers cover too little of the hall to
// be worth a layer).
TEST_P(TheatreStill, TheHallsBackdropIsKeptAndLooksAsItsPiecesDrawnOneByOne) {
    for (double map : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(map)));
        lv->map_type = map;
        const eng::Image drawn = plain();
        const eng::StillStats before = eng::draw_still_stats();
        eng::Image shown;
        for (int f = 0; f < 4; ++f) shown = frame();
        const eng::StillStats used = since(before);
        EXPECT_GE(used.redrawn, 1) << "the still layers drawn once";
        EXPECT_GE(used.kept, 2) << "and shown from their surface after that";
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0);
        save_on_failure(shown, drawn, "theatre_still_map_" + std::to_string(static_cast<int>(map)));
    }
}

// Each change moves or repaints the kept layers: the frame after it shows the change, as
// drawn piece by piece, and not the picture kept from before.
TEST_P(TheatreStill, AChangeOnThePageShowsOnTheNextFrame) {
    lv->map_type = 3;
    eng::Image last;
    for (int f = 0; f < 4; ++f) last = frame();
    ASSERT_GE(eng::draw_still_stats().kept, 2);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the device tilted", [&] {
             if (sys_ALL* app = g->first<sys_ALL>()) app->tilt_x = 0.5;
         }},
        {"the arena rebuilt on another map", [&] { lv->map_type = 0; }},
        {"a flick to the page above", [&] {
             go_page(1);
             only_the_backdrop();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        const eng::Image shown = frame();
        const eng::Image drawn = plain();
        EXPECT_GT(gfxtest::differing_colours(drawn, last, 2), 1000) << "the change is one to see";
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0) << "and it shows at once";
        save_on_failure(shown, drawn, "theatre_still_change");
        if (HasFailure()) return;
        for (int f = 0; f < 4; ++f) last = frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TheatreStill, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

}  // namespace
}  // namespace game::testing
