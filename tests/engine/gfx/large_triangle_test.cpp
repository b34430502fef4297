// SDL's software renderer works out texels in 32-bit integers; a triangle much larger than
// the screen on a wide texture (a light shaft laid across a lord's stage) overflowed them
// and read far outside the texture: wrong colours, or a crash when the read left the
// mapped memory. Each case fills with one opaque colour, so every pixel it covers must
// show that colour and nothing else.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/sdl_renderer.h"
#include "gfx_fixture.h"

using namespace eng;

namespace {

constexpr int W = 720, H = 1280;
constexpr Rgba kFill{200, 40, 40, 255};
constexpr int kFillColour = 200 | (40 << 8) | (40 << 16);

struct Software {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<SdlRenderer> r = sdl ? std::make_unique<SdlRenderer>(sdl) : nullptr;
    ~Software() {
        set_renderer(nullptr);
        r.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

// One frame on a fresh software renderer: black, then `draw` in white at full alpha.
Image software_frame(const std::function<void()>& draw) {
    Software sw;
    EXPECT_NE(sw.r, nullptr) << SDL_GetError();
    if (!sw.r) return {};
    set_renderer(sw.r.get());
    view_set(0, 0, W, H);
    draw_frame_begin();
    draw_clear(c_black);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    draw();
    draw_frame_end();
    return sw.r->read_pixels(kScreen, 0, 0, W, H);
}

struct Case {
    const char* name;
    int min_covered;   // pixels the shape must cover on the screen
    std::function<void()> draw;
};

TEST(LargeTriangles, ShowTheirOwnTexelsOnSdlsSoftwareRenderer) {
    // A long strip (the shaft's frame), and a wide frame whose far corner alone is drawn.
    const int strip = gfxtest::flat_sprite("big_tri_strip", 900, 180, {kFill});
    const int wide = gfxtest::flat_sprite("big_tri_wide", 1000, 1000, {kFill});
    const Case cases[] = {
        // The texel of every corner but one is large: turning the triangle is enough.
        {"a strip turned across the screen", 400000,
         [&] { draw_sprite_ext(strip, 0, 266.2, -100, 2, 2, 296, c_white, 1); }},
        // Every corner's texel is large: only smaller triangles fit.
        {"a far corner stretched and turned", W * H,
         [&] { draw_sprite_general(wide, 0, 900, 900, 100, 100, -600, -600, 40, 40, 10, c_white, c_white, c_white, c_white, 1); }},
        // Corners far off the screen: the edges themselves are too long.
        {"a plain triangle far larger than the screen", W * H,
         [&] {
             draw_set_colour(kFillColour);
             draw_triangle(-30000, -30000, 30000, -30000, 360, 40000, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image shot = software_frame(c.draw);
        int covered = 0, wrong = 0;
        for (const Rgba& p : shot.px) {
            if (p.r == kFill.r && p.g == kFill.g && p.b == kFill.b) ++covered;
            else if (p.r || p.g || p.b) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GE(covered, c.min_covered);
    }
    sprite_delete(strip);
    sprite_delete(wide);
}

// A rectangle is not cut into triangles to fit: SDL copies a rectangle's texels as they
// are, while its triangles take some a texel off. A band of a tall picture from far down it,
// drawn texel for pixel (a kept layer's rows copied back), shows exactly its own texels.
TEST(LargeTriangles, ABandFromFarDownATallPictureShowsItsOwnTexelsOnSdlsSoftwareRenderer) {
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            img.at(x, y) = Rgba{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                                static_cast<std::uint8_t>((x ^ y) * 3), 255};
    SpriteInfo info;
    info.name = "tall_rows";
    info.width = W;
    info.height = H;
    const int tall = sprites().add(info, {img});
    for (const int top : {0, 530, 900}) {
        SCOPED_TRACE("rows from " + std::to_string(top));
        const Image shot = software_frame([&] { draw_sprite_part(tall, 0, 0, top, W, H - top, 0, top); });
        if (shot.px.empty()) break;
        int wrong = 0;
        for (int y = top; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba p = shot.at(x, y), q = img.at(x, y);
                wrong += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        EXPECT_EQ(wrong, 0);
    }
    sprite_delete(tall);
}

}  // namespace
