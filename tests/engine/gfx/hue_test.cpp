// Hue-shifted copies made on the CPU.
#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "gfx_fixture.h"

using namespace eng;

namespace {

// The shift takes a whole image, so the colour goes through a 1 × 1 picture and its single pixel
// is read back.
Rgba shifted(Rgba c, double angle) { return image_hue_shift(Image(1, 1, c), angle).at(0, 0); }

TEST(HueShift, TurnsTheHueAndKeepsAlphaAndGreys) {
    struct Case {
        Rgba in;
        double angle;
        Rgba want;
    } cases[] = {
        {{255, 0, 0, 255}, 120, {0, 255, 0, 255}},
        {{255, 0, 0, 255}, 240, {0, 0, 255, 255}},
        {{255, 0, 0, 255}, -120, {0, 0, 255, 255}},
        {{255, 0, 0, 255}, 360, {255, 0, 0, 255}},
        {{0, 255, 0, 77}, 120, {0, 0, 255, 77}},
        {{255, 128, 0, 255}, 180, {0, 127, 255, 255}},
        {{128, 128, 128, 200}, 90, {128, 128, 128, 200}},
        {{200, 100, 50, 255}, 0, {200, 100, 50, 255}},
    };
    // Colour may be off by one from rounding, but alpha must match exactly. Orange (255, 128, 0)
    // has a hue near 30 degrees, so 180 moves it to about 210, which is (0, 127, 255). Turning by
    // -120 must land where 240 does.
    for (const Case& c : cases) {
        Rgba got = shifted(c.in, c.angle);
        EXPECT_TRUE(gfxtest::near_rgb(got, c.want.r, c.want.g, c.want.b, 1)) << "angle " << c.angle;
        EXPECT_EQ(got.a, c.want.a);
    }
}

TEST(HueShift, SpriteCopyKeepsShapeAndLeavesTheOriginal) {
    int src = gfxtest::flat_sprite("hue_src", 6, 4, {{255, 0, 0, 255}, {0, 0, 0, 0}}, 3, 2);
    int copy = sprite_hue_shift(src, 120);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, src);
    EXPECT_NE(copy, sprite_hue_shift(src, 120));  // each call gives its own sprite
    const Sprite* a = sprites().get(src);
    const Sprite* b = sprites().get(copy);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->info.width, 6);
    EXPECT_EQ(b->info.height, 4);
    EXPECT_DOUBLE_EQ(b->info.xorigin, 3);
    EXPECT_DOUBLE_EQ(b->info.yorigin, 2);
    EXPECT_EQ(b->frames.size(), 2u);
    // This is the last pixel of the 6 × 4 frame, so a shift that stopped short would show here.
    EXPECT_EQ(b->frames[0].at(5, 3), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(b->frames[1].at(0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(a->frames[0].at(5, 3), (Rgba{255, 0, 0, 255}));
    sprite_delete(copy);
    EXPECT_FALSE(sprite_exists(copy));
    EXPECT_TRUE(sprite_exists(src));
}

TEST(Colours, HsvAndMerge) {
    EXPECT_EQ(make_colour_hsv(0, 255, 255), c_red);
    // Hue runs over 0..255 rather than degrees: 85 is a third of the circle, which is green.
    EXPECT_EQ(make_colour_hsv(85, 255, 255), make_colour_rgb(0, 255, 0));
    EXPECT_EQ(make_colour_hsv(0, 0, 128), make_colour_rgb(128, 128, 128));
    EXPECT_EQ(merge_colour(c_black, c_white, 0.5), make_colour_rgb(128, 128, 128));
    EXPECT_EQ(merge_colour(c_red, c_blue, 0), c_red);
    // An amount beyond 1 stops at the second colour instead of running past it.
    EXPECT_EQ(merge_colour(c_red, c_blue, 7), c_blue);
    EXPECT_EQ(colour_get_blue(c_blue), 255);
}

}  // namespace
