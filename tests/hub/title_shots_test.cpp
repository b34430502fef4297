// The title as a newcomer sees it without touching anything, kept beside the build as PNGs:
// title_1s.png (the splash), title_3s.png (the camera on the masked figure's eyes),
// title_6s.png and title_10s.png (the figure with the logo and the waiting caption).
#include <string>

#include "engine/gfx/image.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/fresh_run.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class TitleShots : public HubTest {
protected:
    ui_logo* title() { return g->first<ui_logo>(); }
    // Steps to `seconds` after launch and keeps the frame.
    eng::Image at(double seconds, const char* name) {
        while (g->frames() < static_cast<long long>(seconds * 60) - 1) g->step();
        eng::Image img = g->shot_frame();
        EXPECT_TRUE(eng::image_save_png(img, shot_path(name)));
        return img;
    }
    static int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }
};

TEST_F(TitleShots, TheFirstTenSecondsReadAsTheGamesTitle) {
    ASSERT_NE(title(), nullptr);
    eng::Image img = at(1, "title_1s.png");
    EXPECT_LE(title()->pp, kLogoSplashHold);

    img = at(3, "title_3s.png");
    ASSERT_EQ(title()->pp, kLogoTitle);
    ASSERT_EQ(title()->opened, 1);
    if (img.w == 720) {
        // The close-up sits between the two glowing eyes under the star: both eyes are lit
        // amber and the forehead star gold, not a flat field.
        const double v_top = eng::view_get().y, v_h = eng::view_get().h, v_x = eng::view_get().x,
                     v_w = eng::view_get().w;
        auto px = [&](double x, double y) {
            return img.at(static_cast<int>((x - v_x) / v_w * 720), static_cast<int>((y - v_top) / v_h * 1280));
        };
        for (double eye_x : {347.0, 373.0}) {
            const eng::Rgba eye = px(eye_x, 805);
            EXPECT_GT(eye.r, 200) << eye_x;
            EXPECT_GT(eye.r, eye.b + 80) << eye_x;
        }
        const eng::Rgba gem = px(360, 786);
        EXPECT_GT(gem.r + gem.g, 400);
    }

    for (const char* name : {"title_6s.png", "title_10s.png"}) {
        img = at(name[6] == '6' ? 6 : 10, name);
        EXPECT_EQ(title()->pp, kLogoTitle);   // no tap: it waits
        EXPECT_TRUE(g->drew_text("STAIR DUEL"));
        EXPECT_TRUE(g->drew_text("点击任意处开始"));
        ASSERT_EQ(img.w, 720);
        // The logo's gold under the figure, the figure's pale mask above it.
        int gold = 0;
        for (int x = 150; x < 570; x += 6) {
            const eng::Rgba c = img.at(x, static_cast<int>(kLogoTitleY));
            gold += c.r > 200 && c.g > 150 && c.b < 140;
        }
        EXPECT_GT(gold, 5) << name;
        int pale = 0;
        for (int y = 100; y < 700; y += 10) pale += brightness(img.at(360, y)) > 600;
        EXPECT_GT(pale, 5) << name;
    }
}

TEST_F(TitleShots, TheRevealedSceneWithTheMenu) {
    ASSERT_NE(title(), nullptr);
    g->tap(360, 640);
    g->tap(360, 640);
    g->step(130);
    ui_logo* t = title();
    t->pp = kLogoMenu;   // as the reveal leaves it
    t->atime2 = 1;
    t->vy = 0;
    g->step(30);
    for (const char* s : {"STAIR DUEL", "开始游戏", "继承数据", "我已经阅读并同意", "《用户隐私协议》"})
        EXPECT_TRUE(g->drew_text(s)) << s;
    const eng::Image img = g->shot_frame();
    EXPECT_TRUE(eng::image_save_png(img, shot_path("title_menu.png")));
}

// The same seed shows the same title in every process: its tint is a seeded draw.
TEST(TitlePictures, AFreshProcessShowsTheSameTitleAgain) {
    expect_same_pictures_twice("TitleShots.TheFirstTenSecondsReadAsTheGamesTitle", 4);
}

}  // namespace
}  // namespace game::testing
