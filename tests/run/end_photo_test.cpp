// The end photo is a picture of the duel around the hero, under our OpenGL renderer (which
// draws into the window and keeps no frame once it is shown, as in the game) and under SDL's
// software one, at the default window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/image.h"
#include "engine/gfx/sprite.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kW = 450, kH = 800;

class EndPhoto : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RunTest::SetUp();
        screen_ = std::make_unique<gfxtest::TestScreen>(GetParam(), kW, kH);
        if (!screen_->get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
        // As the game runs it: a shown frame is gone.
        if (auto* gl = dynamic_cast<eng::GlRenderer*>(screen_->get())) gl->set_keep_frames(false);
        eng::set_renderer(screen_->get());
    }
    void TearDown() override {
        eng::set_renderer(&g().renderer());
        screen_.reset();
        RunTest::TearDown();
    }
    std::unique_ptr<gfxtest::TestScreen> screen_;
};

// Pure green: only the hero's body wears it here.
bool marked(const eng::Rgba& p) { return p.g > 90 && p.r < 24 && p.b < 24; }

TEST_P(EndPhoto, ThePhotoOfADeathHoldsTheHero) {
    start_duel(0);
    hero()->ccx2 = eng::rgb(0, 255, 0);
    g().step(30);
    // The settle alarm kills the hero, which takes the photo.
    run()->alarms[9] = 1;
    ASSERT_TRUE(g().step_until([&] { return hero()->die >= 1; }, 60));
    ASSERT_GE(run()->end_pic, 0) << "no photo";
    const eng::Sprite* pic = eng::sprites().get(static_cast<int>(run()->end_pic));
    ASSERT_NE(pic, nullptr);
    ASSERT_FALSE(pic->frames.empty());
    const eng::Image& photo = pic->frames[0];
    // 660 x 330 design px at 450 / 720 of a design px each.
    EXPECT_EQ(photo.w, 412);
    EXPECT_EQ(photo.h, 206);
    EXPECT_TRUE(eng::image_save_png(photo, shot_path(std::string("end_photo_") + (GetParam() ? "gl" : "sdl") + ".png")));

    std::set<int> colours;
    int dark = 0, green = 0;
    double gx = 0, gy = 0;
    for (int y = 0; y < photo.h; ++y)
        for (int x = 0; x < photo.w; ++x) {
            const eng::Rgba p = photo.at(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
            dark += p.r + p.g + p.b < 30;
            if (marked(p)) ++green, gx += x, gy += y;
        }
    const int all = photo.w * photo.h;
    EXPECT_GT(colours.size(), 40u) << "a flat photo";
    EXPECT_LT(dark, all / 4) << "a black photo";
    // The hero's body, a few hundred pixels of it, where the hero stood: its left edge 10
    // design px from the screen's, its top 120 or 320 design px above the hero.
    ASSERT_GT(green, 150) << "the hero is not in the photo";
    const eng::ViewRect v = eng::view_get();
    const double px = gx / green / 0.625 + 10;
    EXPECT_NEAR(px, (hero()->x - v.x) * 720 / v.w, 40);
    const double lift = gy / green / 0.625;
    EXPECT_TRUE(std::fabs(lift - 120) < 60 || std::fabs(lift - 320) < 60) << "the hero " << lift << " px below the top";
}

INSTANTIATE_TEST_SUITE_P(Renderers, EndPhoto, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OurOpenGl" : "SdlSoftware"; });

}  // namespace
}  // namespace game::testing
