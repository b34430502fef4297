// The cut-in panel draws only the parts of its frame pictures that hold anything: the picture
// is the one of the pictures drawn whole, in each of its four postures (under SDL's software
// renderer, up to an edge a pixel aside). The panel is the only
// thing shown, and its clock is set before each frame, so two pictures of
// one moment can be laid over each other; under SDL's software renderer and our OpenGL one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/design_space.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "guide/obj_sp_dialog.h"
#include "tests/engine/gfx/gfx_fixture.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kW = 720, kH = 1280;

// The panel's look with its pictures drawn whole: the shadow, the frame, then the window
// surface, from the panel's own state.
struct whole_panel : eng::Object<whole_panel> {
    FIELDS(whole_panel, (double, panel, -1))
    void draw() override {
        const obj_sp_dialog* p = eng::find<obj_sp_dialog>(panel);
        if (!p) return;
        DesignXY d;
        view_v_set(d);
        const double fx = p->flip_x(), fy = p->flip_y();
        const int spr = sprite_of("spr_sp_dialog");
        set_s_xy_local(d, p->x, p->y);
        eng::draw_sprite_ext(spr, 1, d.s_x, d.s_y, fx * d.sxs, 1.02 * fy * d.sys, std::sin(p->atime / 2), 0x101010, 1);
        eng::draw_sprite_ext(spr, 0, d.s_x, d.s_y, fx * d.sxs, fy * d.sys, 0, 0xFFFFFF, 1);
        set_s_xy_local(d, 0, fy > 0 ? p->y - 526 : p->y - 100);
        const int s = static_cast<int>(p->surf);
        const double k = eng::surface_get_width(s) / 720.0;
        eng::draw_surface_ext(s, d.s_x, d.s_y, d.sxs / k, d.sys / k, 0, 0xFFFFFF, 1);
    }
};

// A plain ground under everything: nothing of an earlier frame stays on the screen.
struct plain_ground : eng::Object<plain_ground> {
    FIELDS(plain_ground, (double, shade, 0x406080))
    void draw() override { eng::draw_clear(static_cast<int>(shade)); }
};

// Pixels of `a` outside the span of colours `b` shows within two pixels (each channel, give or
// take `tol`). SDL's software renderer maps each triangle's texels on its own, so a picture
// drawn in parts may put an edge a pixel aside, and with it what shows under the edge.
// The span over the 5 x 5 square is taken as a span over 5 rows of spans over 5 columns.
int outside_near(const eng::Image& a, const eng::Image& b, int tol) {
    const int w = b.w, h = b.h;
    std::vector<std::array<std::uint8_t, 6>> across(static_cast<std::size_t>(w) * h), square(across.size());
    auto channels = [](const eng::Rgba& q) { return std::array<std::uint8_t, 3>{q.r, q.g, q.b}; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<std::uint8_t, 6> s{255, 255, 255, 0, 0, 0};
            for (int u = std::max(0, x - 2); u <= std::min(w - 1, x + 2); ++u) {
                const auto c = channels(b.at(u, y));
                for (int k = 0; k < 3; ++k) s[k] = std::min(s[k], c[k]), s[k + 3] = std::max(s[k + 3], c[k]);
            }
            across[static_cast<std::size_t>(y) * w + x] = s;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<std::uint8_t, 6> s{255, 255, 255, 0, 0, 0};
            for (int v = std::max(0, y - 2); v <= std::min(h - 1, y + 2); ++v) {
                const auto& r = across[static_cast<std::size_t>(v) * w + x];
                for (int k = 0; k < 3; ++k) s[k] = std::min(s[k], r[k]), s[k + 3] = std::max(s[k + 3], r[k + 3]);
            }
            square[static_cast<std::size_t>(y) * w + x] = s;
        }
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const auto& s = square[static_cast<std::size_t>(y) * w + x];
            const auto c = channels(a.at(x, y));
            bool in = true;
            for (int k = 0; k < 3; ++k) in = in && c[k] >= s[k] - tol && c[k] <= s[k + 3] + tol;
            n += !in;
        }
    return n;
}

class CutinFrame : public HubTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        HubTest::SetUp();
        to_hub();
        screen_ = std::make_unique<gfxtest::TestScreen>(GetParam(), kW, kH);
        if (!screen_->get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
        eng::set_renderer(screen_->get());
    }
    void TearDown() override {
        screen_.reset();
        HubTest::TearDown();
    }
    // A panel of the masked portrait that stands until told, everything else hidden.
    obj_sp_dialog* stand(double mode) {
        g->world().destroy_all<obj_sp_dialog>();
        g->world().destroy_all<plain_ground>();
        obj_sp_dialog* p = g->world().create<obj_sp_dialog>(0, mode >= 2 ? 200 : 1280);
        p->depth = -20001;
        p->mode = mode;
        p->type = 1;
        p->textnum = 0;
        p->ptime_end = kCutinUntilPassed;
        p->text[0] = "一句";
        // It is looked at standing: the last few steps of its slide in are enough.
        p->ptime = 95;
        EXPECT_TRUE(g->step_until([&] { return p->pp == 1; }, 200));
        g->step(3);
        g->world().with<eng::Instance>([&](eng::Instance& i) { i.visible = &i == p; });
        g->world().create<plain_ground>(0, 0)->depth = 1e9;
        eng::particles_reset();
        return p;
    }
    // One frame at the same moment of the panel's clock (its step moves it on by 0.1).
    eng::Image frame(obj_sp_dialog& p) {
        p.atime = 3.05;
        g->step();
        return screen_->get()->read_pixels(eng::kScreen, 0, 0, kW, kH);
    }
    std::unique_ptr<gfxtest::TestScreen> screen_;
};

TEST_P(CutinFrame, TheStandingPanelLooksAsItsPicturesDrawnWhole) {
    for (double mode : {0.0, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        obj_sp_dialog* p = stand(mode);
        ASSERT_NE(p, nullptr);
        const eng::Image shown = frame(*p);
        p->visible = false;
        whole_panel* w = g->world().create<whole_panel>(0, 0);
        w->depth = p->depth;
        w->panel = p->id();
        const eng::Image drawn = frame(*p);
        eng::instance_destroy(*w);
        g->world().with<eng::Instance>([](eng::Instance& i) { i.visible = dynamic_cast<plain_ground*>(&i) != nullptr; });
        const eng::Image none = frame(*p);
        EXPECT_GT(gfxtest::differing_colours(drawn, none, 2), 100000) << "the panel is one to see";
        if (GetParam()) {
            EXPECT_EQ(gfxtest::differing_colours(shown, drawn, 2), 0);
        } else {
            // A band's edge a pixel aside shows the shadow under it along a few pixels; a
            // part lost or misplaced leaves thousands out.
            EXPECT_LT(outside_near(shown, drawn, 2), 100);
            EXPECT_LT(outside_near(drawn, shown, 2), 100);
        }
        if (HasFailure()) {
            eng::image_save_png(shown, shot_path("cutin_frame_" + std::to_string(static_cast<int>(mode)) + "_shown.png"));
            eng::image_save_png(drawn, shot_path("cutin_frame_" + std::to_string(static_cast<int>(mode)) + "_whole.png"));
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, CutinFrame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("OpenGL") : std::string("Software"); });

}  // namespace
}  // namespace game::testing
