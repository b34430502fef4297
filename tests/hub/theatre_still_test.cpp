// The theatre's backdrop kept in the still layer: its far layers are drawn from a kept
// surface once they stand, the picture is the one drawn piece by piece, and whatever moves
// them (a flick to another page, a rebuilt arena, the tilt) shows on the very next frame.
// What the backdrop covers opaque (the room's colour and the scrolling stars under its sky
// and its hills) is drawn only where it shows. Only the backdrop (and what lies under it) is
// shown and the clocks are set before each frame, so two pictures of one moment can be laid
// over each other; under SDL's software renderer and our OpenGL one, through the fill meter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/sys_all.h"
#include "effects/scenery.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/still_layer.h"
#include "hub/obj_nova.h"
#include "hub/theatre_backdrop.h"
#include "objects/sys_level.h"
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
        meter_ = std::make_unique<eng::FillMeter>(*screen_->get());
        eng::set_renderer(meter_.get());
        // The stars' fill tells which rows were drawn: their tiles are drawn whole, so drawn
        // piece by piece they fill the screen (drawing frames over their ink alone is
        // InkDrawn's to test).
        eng::draw_ink_only(false);
    }
    void TearDown() override {
        eng::draw_ink_only(true);
        eng::draw_still_enable(true);
        eng::set_renderer(nullptr);
        meter_.reset();
        screen_.reset();
        TheatreTest::TearDown();
    }
    // With `under`, also the room's colour and the stars scrolling under the backdrop.
    void only_the_backdrop(bool under = false) {
        g->world().with<eng::Instance>([&](eng::Instance& i) {
            i.visible = dynamic_cast<ui_backDraw*>(&i) ||
                        (under && (dynamic_cast<ui_backbg*>(&i) || dynamic_cast<room_backdrop*>(&i)));
        });
        eng::particles_reset();
        lv->flash_alpha = 0;
    }
    // One frame at the same moment of the backdrop's and the stars' clocks.
    eng::Image frame() {
        lv->atime = 7;
        g->world().with<ui_backbg>([](ui_backbg& b) { b.atime = 30; });
        meter_->reset();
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
        return {now.kept - before.kept, now.redrawn - before.redrawn, now.frames - before.frames};
    }
    void save_on_failure(const eng::Image& shown, const eng::Image& drawn, const std::string& name) {
        if (!HasFailure()) return;
        eng::image_save_png(shown, shot_path(name + "_kept.png"));
        eng::image_save_png(drawn, shot_path(name + "_plain.png"));
    }

    // The pixels the last frame laid on from surfaces known opaque.
    double opaque_copy_pixels() const {
        double px = 0;
        for (const eng::FillMeter::Row& r : meter_->rows())
            if (r.what.starts_with("surface") && r.what.ends_with(" opaque")) px += r.pixels;
        return px;
    }

    // The pixels the last frame asked the renderer to fill with the stars.
    double star_pixels() const {
        double px = 0;
        for (const eng::FillMeter::Row& r : meter_->rows())
            if (r.what == "spr_star") px += r.pixels;
        return px;
    }

    std::unique_ptr<gfxtest::TestScreen> screen_;
    std::unique_ptr<eng::FillMeter> meter_;
};

// The arena's maps under a sky (the space map's backdrop moves on with the clocks set: two
// of its frames differ even drawn piece by piece).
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

// The stars and the room's colour lie under the backdrop's opaque sky: kept or drawn anew,
// they are drawn only on the rows it leaves, and the picture is the one where everything is
// drawn piece by piece.
TEST_P(TheatreStill, WhatTheBackdropCoversIsNotDrawnUnderIt) {
    only_the_backdrop(true);
    for (double map : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(map)));
        lv->map_type = map;
        const eng::Image drawn = plain();
        ASSERT_GT(star_pixels(), 0.99 * kW * kH) << "drawn piece by piece, the stars fill the screen";
        const eng::Image first = frame();
        const double anew = star_pixels();
        eng::Image shown;
        for (int f = 0; f < 3; ++f) shown = frame();
        EXPECT_GT(star_pixels(), 0.02 * kW * kH) << "they still show below the backdrop";
        EXPECT_LT(star_pixels(), 0.8 * kW * kH) << "from the still layer, only where it leaves them showing";
        EXPECT_LT(anew, 0.8 * kW * kH) << "and so on the frame the layer is drawn anew";
        EXPECT_EQ(gfxtest::differing_colours(first, drawn, 2), 0);
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0);
        save_on_failure(shown, drawn, "theatre_still_under_map_" + std::to_string(static_cast<int>(map)));
    }
}

// Below the sky, the backdrop's hills are pictures whose lower rows are opaque all across:
// on the hall and on the page below it, the stars under those rows are not drawn either, and
// the picture is the one where everything is drawn piece by piece.
TEST_P(TheatreStill, WhatTheBackdropsHillsCoverIsNotDrawnUnderThem) {
    struct Case {
        double page;
        double stars;   // the share of the screen the stars fill at most
    };
    for (const Case& c : {Case{2, 0.3}, Case{3, 0.8}}) {
        SCOPED_TRACE("page " + std::to_string(static_cast<int>(c.page)));
        g->world().with<obj_nova>([](obj_nova& n) { n.shutup = 1; });   // no bubble between the frames
        go_page(c.page);
        lv->map_type = 3;
        only_the_backdrop(true);
        const eng::Image drawn = plain();
        eng::Image shown;
        for (int f = 0; f < 4; ++f) shown = frame();
        EXPECT_LT(star_pixels(), c.stars * kW * kH);
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0);
        save_on_failure(shown, drawn, "theatre_still_hills_page_" + std::to_string(static_cast<int>(c.page)));
    }
}

// A change that moves the backdrop's sky shows the stars it uncovers (and hides the ones it
// covers) on the very next frame.
TEST_P(TheatreStill, WhatAChangeUncoversShowsOnTheNextFrame) {
    only_the_backdrop(true);
    lv->map_type = 3;
    eng::Image last;
    for (int f = 0; f < 4; ++f) last = frame();
    ASSERT_LT(star_pixels(), 0.8 * kW * kH);
    struct Change {
        const char* what;
        std::function<void()> make;
        bool sky;   // the backdrop then has an opaque sky over the stars
    };
    const Change changes[] = {
        {"the device tilted", [&] {
             if (sys_ALL* app = g->first<sys_ALL>()) app->tilt_y = 1;
         }, true},
        {"the arena rebuilt on the space map, with no sky over the stars", [&] { lv->map_type = 5; }, false},
        {"the arena rebuilt on a map under a sky", [&] { lv->map_type = 1; }, true},
        {"a flick to the page above", [&] {
             go_page(1);
             only_the_backdrop(true);
         }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        const eng::Image shown = frame();
        const double stars = star_pixels();
        const eng::Image drawn = plain();
        EXPECT_GT(gfxtest::differing_colours(drawn, last, 2), 1000) << "the change is one to see";
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0) << "and it shows at once";
        if (c.sky) EXPECT_LT(stars, 0.8 * kW * kH) << "with the stars only where the changed backdrop leaves them";
        else EXPECT_GT(stars, 0.99 * kW * kH) << "with all the stars it uncovered";
        save_on_failure(shown, drawn, "theatre_still_uncover");
        if (HasFailure()) return;
        for (int f = 0; f < 4; ++f) last = frame();
    }
}

// The rows a kept layer covers whole (under a sky, a hill's ground) are laid on as known
// opaque, which a renderer may copy without blending; the picture stays the one drawn
// piece by piece.
TEST_P(TheatreStill, WhatAKeptLayerCoversWholeIsLaidOnAsOpaque) {
    only_the_backdrop(true);
    for (double map : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(map)));
        lv->map_type = map;
        const eng::Image drawn = plain();
        eng::Image shown;
        for (int f = 0; f < 4; ++f) shown = frame();
        EXPECT_GT(opaque_copy_pixels(), 0.5 * kW * kH);
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0);
        save_on_failure(shown, drawn, "theatre_still_opaque_map_" + std::to_string(static_cast<int>(map)));
    }
}

// The quest centre's boxes stand still while its rows' emblems turn and their stars swing:
// they are kept in a layer of their own, and each frame is the one drawn piece by piece. A
// claimable quest's glow reaches past its row: the boxes below it are then drawn in their
// turn, over the glow, and the page is the one drawn with every box in its turn.
TEST_P(TheatreStill, TheQuestCentresBoxesAreKeptWhileItsRowsMove) {
    g->world().with<obj_nova>([](obj_nova& n) { n.shutup = 1; });   // no bubble between the frames
    go_page(3);
    g->world().with<eng::Instance>([&](eng::Instance& i) {
        i.visible = dynamic_cast<sys_level*>(&i) || dynamic_cast<ui_backDraw*>(&i) || dynamic_cast<room_backdrop*>(&i);
    });
    eng::particles_reset();
    lv->flash_alpha = 0;
    auto at = [&](double t, bool still) {
        eng::draw_still_enable(still);
        lv->atime = t;
        meter_->reset();
        g->step();
        eng::draw_still_enable(true);
        return screen_->get()->read_pixels(eng::kScreen, 0, 0, kW, kH);
    };
    auto box_pixels = [&] {
        double px = 0;
        for (const eng::FillMeter::Row& r : meter_->rows())
            if (r.what.starts_with("roundrect")) px += r.pixels;
        return px;
    };
    // The screen's pixels about claim button k, which a press swells.
    const eng::ViewRect v = eng::view_get();
    auto near_claim = [&](int k, int x, int y) {
        const auto b = static_cast<std::size_t>(kBtnClaim0 + k);
        return std::abs(x - (lv->btn_x.num(b) - v.x)) < 60 && std::abs(y - (lv->btn_y.num(b) - v.y)) < 60;
    };
    struct Case {
        const char* what;
        int claimable;   // the row whose quest can be claimed, or -1
        double kept;     // the share of the boxes' pixels piece by piece they fill at most once kept
    };
    for (const Case& c : {Case{"no quest to claim", -1, 0.02}, Case{"the second row's to claim", 1, 0.3}}) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 4; ++k) lv->quest_state.set(static_cast<std::size_t>(k), k == c.claimable ? 1 : 0);
        const eng::StillStats before = eng::draw_still_stats();
        eng::Image shown;
        double t = 7;
        for (int f = 0; f < 5; ++f, t += 0.25) shown = at(t, true);
        const double kept = box_pixels();
        const eng::StillStats used = since(before);
        EXPECT_GE(used.kept, 4) << "the layers shown from their surface once drawn";
        const eng::Image drawn = at(t - 0.25, false);
        const double whole = box_pixels();
        ASSERT_GT(whole, 0.2 * kW * kH) << "the panel and its boxes show on the page";
        EXPECT_LT(kept, c.kept * whole) << "kept, the boxes are copied rather than filled";
        EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0);
        save_on_failure(shown, drawn, "theatre_still_quests");
        // The first claim button swollen by a press reaches the second row: every box is then
        // drawn in its turn, and the page differs only about that button.
        lv->btn_s.set(static_cast<std::size_t>(kBtnClaim0), 0.75);
        const eng::Image in_turn = at(t - 0.25, false);
        lv->btn_s.set(static_cast<std::size_t>(kBtnClaim0), 0.7);
        int apart = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const eng::Rgba p = drawn.at(x, y), q = in_turn.at(x, y);
                apart += (p.r != q.r || p.g != q.g || p.b != q.b) && !near_claim(0, x, y);
            }
        EXPECT_EQ(apart, 0) << "pixels away from the pressed button differ";
        save_on_failure(drawn, in_turn, "theatre_still_quests_in_turn");
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TheatreStill, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

}  // namespace
}  // namespace game::testing
