// A message box with marked-up Chinese text, drawn by the SDL software renderer and kept as
// a PNG beside the build (message_box_shot.png) for a look. Only pixels that any sane
// drawing of this box must have are asserted.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/art.h"
#include "core/message_box.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sdl_renderer.h"
#include "tests/support/game_harness.h"
#include "tests/support/shots.h"

namespace game {
namespace {

// The room behind the box: cleared each frame, as the game's backgrounds do.
struct black_room : eng::Object<black_room> {
    void create() override { depth = 1e6; }
    void draw() override { eng::draw_clear(eng::c_black); }
};

struct Shot {
    eng::Image img;
    int count(int x1, int y1, int x2, int y2, const std::function<bool(const eng::Rgba&)>& pred) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += pred(img.at(x, y)) ? 1 : 0;
        return n;
    }
};

TEST(MessageBoxShot, AQuestionWithColouredChineseTextLooksRight) {
    art_load();
    GameHarness g;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    Shot shot;
    {
        eng::SdlRenderer r(sdl);
        eng::set_renderer(&r);
        g.world().create<black_room>(0, 0);
        s_call_info(1, "[$=cc(2)]设置-系统[$=/]里可以#重新打开[$=rgb(255,95,90)]动态界面[$=/]。");
        g.step(90);
        shot.img = r.read_pixels(eng::kScreen, 0, 0, 720, 1280);
        EXPECT_TRUE(eng::image_save_png(shot.img, shot_path("message_box_shot.png")));
        eng::set_renderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    ASSERT_EQ(shot.img.w, 720);

    auto white = [](const eng::Rgba& p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    auto yellowish = [](const eng::Rgba& p) { return p.r > 180 && p.g > 180 && p.b < 150; };
    auto blue = [](const eng::Rgba& p) { return p.b > 170 && p.r < 130 && p.g > 100; };
    auto red = [](const eng::Rgba& p) { return p.r > 200 && p.g < 150 && p.b < 150; };
    auto dark = [](const eng::Rgba& p) { return p.r < 110 && p.g < 110 && p.b < 90; };
    auto black = [](const eng::Rgba& p) { return p.r < 10 && p.g < 10 && p.b < 10 && p.a == 255; };

    // The white body, the header in the question's yellow and the room around it untouched.
    EXPECT_TRUE(white(shot.img.at(100, 560)));
    EXPECT_TRUE(white(shot.img.at(620, 700)));
    EXPECT_TRUE(yellowish(shot.img.at(200, 490)));
    EXPECT_TRUE(black(shot.img.at(20, 100)));
    EXPECT_TRUE(black(shot.img.at(700, 1200)));
    EXPECT_TRUE(black(shot.img.at(360, 440)));   // just above the header: no trail of the slide-in
    // The shadow, grey, below and right of the box.
    eng::Rgba sh = shot.img.at(690, 824);
    EXPECT_GT(sh.r, 25);
    EXPECT_LT(sh.r, 90);
    EXPECT_NEAR(sh.r, sh.b, 4);
    // The body text: blue and red tagged words and dark plain text, centred on the box.
    EXPECT_GT(shot.count(150, 540, 570, 680, blue), 30);
    EXPECT_GT(shot.count(150, 540, 570, 680, red), 30);
    EXPECT_GT(shot.count(150, 540, 570, 680, dark), 30);
    EXPECT_EQ(shot.count(40, 540, 150, 680, blue) + shot.count(570, 540, 680, 680, blue), 0);
    // The two long buttons, tinted, left and right of the centre line.
    EXPECT_GT(shot.count(110, 745, 190, 775, yellowish), 500);
    EXPECT_GT(shot.count(530, 745, 610, 775, yellowish), 500);
}

}  // namespace
}  // namespace game
