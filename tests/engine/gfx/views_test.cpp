// The world view and the GUI space stretched to the output, surfaces in their own pixels,
// and reading back the last frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/gfx/sprite.h"
#include "gfx_fixture.h"

using namespace eng;
using gfxtest::near_rgb;

namespace {

// A 360 × 640 software output: the 720 × 1280 design space at half size.
class Views : public ::testing::Test {
protected:
    void SetUp() override {
        surf = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surf);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        r = std::make_unique<SdlRenderer>(sdl);
        set_renderer(r.get());
        draw_set_alpha(1);
        gpu_set_blendmode(BlendMode::normal);
        gui_set_size(720, 1280);
        draw_frame_begin();
        draw_clear(c_black);
    }
    void TearDown() override {
        set_renderer(nullptr);
        r.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surf);
        view_set(0, 0, 720, 1280);
    }
    Rgba at(int x, int y) { return r->read_pixels(kScreen, x, y, 1, 1).at(0, 0); }

    SDL_Surface* surf = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> r;
};

TEST_F(Views, TheViewRectangleFillsTheOutput) {
    EXPECT_EQ(r->output_size(), (Size{360, 640}));
    view_set(100, 200, 720, 1280);
    draw_set_colour(c_red);
    draw_rectangle(100, 200, 300, 400, false);  // the view's top-left corner
    EXPECT_TRUE(near_rgb(at(2, 2), 255, 0, 0));
    EXPECT_TRUE(near_rgb(at(98, 98), 255, 0, 0));
    EXPECT_TRUE(near_rgb(at(102, 102), 0, 0, 0));
}

TEST_F(Views, TheGuiPassIgnoresTheCamera) {
    view_set(500, 500, 720, 1280);
    draw_begin_gui();
    draw_set_colour(c_green);
    draw_rectangle(360, 640, 720, 1280, false);  // the lower right quarter of the GUI
    draw_begin_world();
    EXPECT_TRUE(near_rgb(at(200, 340), 0, 255, 0));
    EXPECT_TRUE(near_rgb(at(170, 310), 0, 0, 0));
}

TEST_F(Views, SurfacesUseTheirOwnPixels) {
    view_set(300, 300, 1440, 2560);  // a zoomed-out camera must not reach into surfaces
    int s = surface_create(40, 40);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    draw_set_colour(c_white);
    draw_rectangle(10, 10, 20, 20, false);
    surface_reset_target();
    EXPECT_EQ(surface_getpixel(s, 15, 15), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(surface_getpixel(s, 25, 25).a, 0);
    surface_free(s);
}

TEST_F(Views, TheLastFrameCanBeCopiedAfterItEnds) {
    view_set(0, 0, 720, 1280);
    draw_set_colour(c_blue);
    draw_rectangle(0, 0, 720, 640, false);
    draw_frame_end();
    int photo = sprite_create_from_screen(10, 300, 20, 40, 10, 20);
    const Sprite* sp = sprites().get(photo);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->info.width, 20);
    EXPECT_DOUBLE_EQ(sp->info.xorigin, 10);
    EXPECT_TRUE(near_rgb(sp->frames[0].at(5, 5), 0, 0, 255));     // screen row 305: blue
    EXPECT_TRUE(near_rgb(sp->frames[0].at(5, 35), 0, 0, 0));      // screen row 335: below it
    sprite_delete(photo);
}

TEST_F(Views, SubtractiveMaskCutsAlphaOutOfASurface) {
    // A mask: opaque white with a shape subtracted leaves the shape transparent.
    int mask = surface_create(20, 20);
    surface_set_target(mask);
    draw_clear_alpha(c_white, 1);
    gpu_set_blendmode(BlendMode::subtract);
    draw_set_colour(c_white);
    draw_rectangle(5, 5, 15, 15, false);
    gpu_set_blendmode(BlendMode::normal);
    surface_reset_target();
    EXPECT_EQ(surface_getpixel(mask, 10, 10).a, 0);
    EXPECT_EQ(surface_getpixel(mask, 2, 2), (Rgba{255, 255, 255, 255}));
    surface_free(mask);
}

}  // namespace
