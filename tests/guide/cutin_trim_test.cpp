// The cut-in panel fills only the part of its window that can hold anything: the back where
// the window is open, the cuts where the surface holds something, the surface's copy where
// anything is left; and the one-colour middle of its turned shadow is filled flat. The picture
// is the one the untrimmed panel draws, moment by moment, as the hub intro's panel of a fresh
// save slides in, rests and slides out in each posture, under our OpenGL renderer; SDL's
// software one, which would put a cut tile's texels a pixel aside, never trims it, whatever
// the knob. At a window size that scales the panel's surface (450 x 800).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "guide/obj_sp_dialog.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kW = 450, kH = 800;

// A plain ground under everything: nothing of an earlier frame stays on the screen.
struct trim_ground : eng::Object<trim_ground> {
    FIELDS(trim_ground, (double, shade, 0x406080))
    void draw() override { eng::draw_clear(static_cast<int>(shade)); }
};

// The pixels that differ, and where and how far, for the message.
struct Difference {
    int n = 0, most = 0, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    std::string where() const {
        return std::to_string(n) + " pixels in (" + std::to_string(x0) + ", " + std::to_string(y0) + ")-(" +
               std::to_string(x1) + ", " + std::to_string(y1) + "), up to " + std::to_string(most) + " a channel";
    }
};
Difference differing(const eng::Image& a, const eng::Image& b) {
    Difference d;
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) return {-1};
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const eng::Rgba p = a.at(x, y), q = b.at(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (!most) continue;
            ++d.n;
            d.most = std::max(d.most, most);
            d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
        }
    return d;
}

class CutinTrim : public HubTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        HubTest::SetUp();
        screen_ = std::make_unique<gfxtest::TestScreen>(GetParam(), kW, kH);
        if (!screen_->get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
        meter_ = std::make_unique<eng::FillMeter>(*screen_->get());
        eng::set_renderer(meter_.get());
        // A fresh save meets the hub with its intro's cut-in.
        to_hub();
        panel_ = g->first<obj_sp_dialog>();
        ASSERT_NE(panel_, nullptr) << "the hub intro opened no cut-in";
        // Its bubbles are no part of the panel's picture: a line stands already.
        panel_->logid = 1e9;
        // The rest of the hub stands still, so that two pictures of a moment differ only by
        // how the panel was drawn.
        g->world().with<eng::Instance>([&](eng::Instance& i) {
            if (&i != panel_) g->world().deactivate(i);
        });
        g->world().create<trim_ground>(0, 0)->depth = 1e9;
    }
    void TearDown() override {
        cutin_set_trimmed(true);
        eng::set_renderer(nullptr);
        meter_.reset();
        screen_.reset();
        HubTest::TearDown();
    }
    void only_panel() { eng::particles_reset(); }
    // The panel's state.
    std::vector<std::pair<std::string, eng::Value>> state() const {
        std::vector<std::pair<std::string, eng::Value>> s;
        for (const std::string& n : panel_->field_names()) s.emplace_back(n, panel_->get_field(n));
        for (const char* n : {"x", "y"}) s.emplace_back(n, panel_->get_field(n));
        return s;
    }
    eng::Image one_frame(bool trimmed) {
        cutin_set_trimmed(trimmed);
        only_panel();
        g->step();
        return meter_->inner().read_pixels(eng::kScreen, 0, 0, kW, kH);
    }
    // The next frame drawn trimmed and, from the same state, untrimmed; the panel then
    // goes on from where both left it.
    std::pair<eng::Image, eng::Image> both_ways() {
        const auto before = state();
        eng::Image trimmed = one_frame(true);
        for (const auto& [n, v] : before) panel_->set_field(n, v);
        eng::Image whole = one_frame(false);
        return {std::move(trimmed), std::move(whole)};
    }
    // The next frame measured alone, drawn trimmed or not; the panel then goes on from where
    // it was.
    void measure(bool trimmed) {
        const auto before = state();
        cutin_set_trimmed(trimmed);
        only_panel();
        meter_->reset();
        g->step();
        for (const auto& [n, v] : before) panel_->set_field(n, v);
    }
    // The panel's fill of the next frame, the ground's clear being the same either way.
    double fill(bool trimmed) {
        measure(trimmed);
        return meter_->pixels_per_frame();
    }
    // The panel slid in anew in a posture, where the game shows that one: resting on the
    // screen's foot or hanging from its top.
    void restart_slide(double mode) {
        panel_->mode = mode;
        panel_->y = mode >= 2 ? 100 : 1280;
        panel_->pp = 0;
        panel_->ptime = 50;
        panel_->x = panel_->slide_from();
    }
    std::unique_ptr<gfxtest::TestScreen> screen_;
    std::unique_ptr<eng::FillMeter> meter_;
    obj_sp_dialog* panel_ = nullptr;
};

// Only our renderer trims the panel, so only there can a trimmed moment differ from the
// untrimmed one.
class CutinTrimmed : public CutinTrim {};

TEST_P(CutinTrimmed, EveryMomentLooksAsTheUntrimmedPanel) {
    // The intro's own posture first, as it comes in; then the others slid in anew.
    for (double mode : {3.0, 0.0, 1.0, 2.0}) {
        const std::string m = "mode " + std::to_string(static_cast<int>(mode));
        SCOPED_TRACE(m);
        restart_slide(mode);
        int frames = 0, seen = 0;
        auto check = [&](const char* when) {
            auto [trimmed, whole] = both_ways();
            ++frames;
            const Difference d = differing(trimmed, whole);
            EXPECT_EQ(d.n, 0) << when << " at ptime " << panel_->ptime << ": " << d.where();
            // The panel is one to see: its window holds the back and the portrait.
            seen += differing(whole, eng::Image(kW, kH, eng::Rgba{0x80, 0x60, 0x40, 255})).n > 40000;
            if (!HasFailure()) return true;
            eng::image_save_png(trimmed, shot_path("cutin_trim_" + std::to_string(int(mode)) + "_trimmed.png"));
            eng::image_save_png(whole, shot_path("cutin_trim_" + std::to_string(int(mode)) + "_whole.png"));
            return false;
        };
        while (panel_->pp == 0)
            if (!check("sliding in")) return;
        for (int k = 0; k < 4; ++k)
            if (!check("at rest")) return;
        panel_->pp = 2;
        panel_->ptime = 0;
        while (panel_->ptime < 96)
            if (!check("sliding out")) return;
        EXPECT_GT(frames, 60);
        EXPECT_GT(seen, frames / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, CutinTrimmed, ::testing::Values(true),
                         [](const auto&) { return std::string("OpenGL"); });

// Under SDL's software renderer the knob changes nothing: a moment of each phase (sliding in,
// at rest, sliding out) in each posture draws the same pixels either way, the panel to be
// seen in it. Under ours, EveryMomentLooksAsTheUntrimmedPanel holds every moment.
class CutinUntrimmed : public CutinTrim {};

TEST_P(CutinUntrimmed, TheKnobChangesNoPictureInAnyPhase) {
    for (double mode : {3.0, 0.0, 1.0, 2.0}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        restart_slide(mode);
        auto same = [&](const char* when) {
            auto [trimmed, whole] = both_ways();
            const Difference d = differing(trimmed, whole);
            EXPECT_EQ(d.n, 0) << when << " at ptime " << panel_->ptime << ": " << d.where();
            EXPECT_GT(differing(whole, eng::Image(kW, kH, eng::Rgba{0x80, 0x60, 0x40, 255})).n, 40000)
                << when << ": the panel is one to see";
        };
        g->step(25);
        ASSERT_EQ(panel_->pp, 0);
        same("sliding in");
        ASSERT_TRUE(g->step_until([&] { return panel_->pp == 1; }, 200));
        same("at rest");
        panel_->pp = 2;
        panel_->ptime = 0;
        g->step(3);
        ASSERT_LT(panel_->ptime, 96);
        same("sliding out");
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, CutinUntrimmed, ::testing::Values(false),
                         [](const auto&) { return std::string("Software"); });

TEST_P(CutinTrim, TheRestingPanelFillsFewerPixels) {
    for (double mode : {3.0, 0.0, 1.0, 2.0}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        restart_slide(mode);
        ASSERT_TRUE(g->step_until([&] { return panel_->pp == 1; }, 200));
        g->step(3);
        const double whole = fill(false), trimmed = fill(true);
        // The window's surface is 450 x 329 pixels here; the back, its cuts and its copy
        // together spare at least a third of one.
        if (GetParam()) EXPECT_LT(trimmed, whole - 0.33 * 450 * 329) << "trimmed " << trimmed << ", whole " << whole;
        else EXPECT_EQ(trimmed, whole) << "drawn untrimmed under SDL's software renderer";
    }
}

TEST_P(CutinTrim, TheTurnedShadowsMiddleIsFilledFlatAndLooksTheSame) {
    // Without the window's copy over it, the shadow's middle shows as it is.
    meter_->set_leave_out([](const std::string&, const std::string& what) { return what == "surface"; });
    for (double mode : {3.0, 0.0, 1.0, 2.0}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        restart_slide(mode);
        ASSERT_TRUE(g->step_until([&] { return panel_->pp == 1; }, 200));
        // A few moments at rest, the shadow turned a little further each.
        for (int k = 0; k < 6; ++k) {
            g->step(7);
            auto [trimmed, whole] = both_ways();
            const Difference d = differing(trimmed, whole);
            EXPECT_EQ(d.n, 0) << "at ptime " << panel_->ptime << ": " << d.where();
            if (HasFailure()) {
                eng::image_save_png(trimmed, shot_path("cutin_shadow_" + std::to_string(int(mode)) + "_trimmed.png"));
                eng::image_save_png(whole, shot_path("cutin_shadow_" + std::to_string(int(mode)) + "_whole.png"));
                return;
            }
        }
        // Filled flat, the middle leaves the picture's filtered draws only the rim.
        auto shadow_fill = [&](bool trimmed) {
            measure(trimmed);
            double flat = 0, picture = 0;
            for (const eng::FillMeter::Row& r : meter_->rows()) {
                if (r.what == "rectangle") flat += r.pixels;
                if (r.what == "spr_sp_dialog") picture += r.pixels;
            }
            return std::make_pair(flat, picture);
        };
        const auto [flat_whole, picture_whole] = shadow_fill(false);
        const auto [flat, picture] = shadow_fill(true);
        if (GetParam()) {
            // The shadow is about 0.39 of its 674 x 451 pixels here, its middle most of that.
            EXPECT_GT(flat - flat_whole, 0.7 * 0.39 * 674 * 451) << "filled flat";
            EXPECT_LT(picture, picture_whole - 0.7 * 0.39 * 674 * 451) << "from the picture";
        } else {
            EXPECT_EQ(picture, picture_whole) << "drawn whole under SDL's software renderer";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, CutinTrim, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("OpenGL") : std::string("Software"); });

}  // namespace
}  // namespace game::testing
