// Our OpenGL renderer in a hidden window, where a display is available (e.g. under Xvfb):
// sprite frames share pages, so a frame of sprites and shapes is one draw call; the pages
// stay within their budget over many sprites, and a dropped frame comes back painted anew.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/sprite.h"
#include "gfx_fixture.h"

using namespace eng;
using gfxtest::near_rgb;

namespace {

constexpr int W = 320, H = 240;
// A 300 × 300 frame (with its one-texel border) is a texture of its own.
constexpr std::size_t kFrameBytes = std::size_t{302} * 302 * 4;

// n frames of 300 × 300, frame k of red k × red_step, each counting in painted[k] the times
// it was painted (so a dropped one is seen coming back).
std::vector<int> painted_frames(const std::string& name, int n, int red_step, int* painted) {
    std::vector<int> spr;
    for (int k = 0; k < n; ++k) {
        SpriteInfo info;
        info.name = name + std::to_string(k);
        info.width = info.height = 300;
        painted[k] = 0;
        spr.push_back(sprites().add_painted(info, [k, red_step, painted](int) {
            ++painted[k];
            return Image(300, 300, Rgba{static_cast<std::uint8_t>(red_step * k), 100, 200, 255});
        }));
    }
    return spr;
}

class GlRendererTest : public ::testing::Test {
protected:
    void open(std::size_t budget = GlRenderer::kDefaultAtlasBudget) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        window_ = SDL_CreateWindow("gl test", 0, 0, W, H, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window_) GTEST_SKIP() << "no window: " << SDL_GetError();
        gl_ = GlRenderer::create(window_, budget);
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 here";
        gl_->set_keep_frames(true);   // frames are read after they ended
        set_renderer(gl_.get());
        view_set(0, 0, W, H);
    }
    void TearDown() override {
        set_renderer(nullptr);
        gl_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }
    Rgba screen_px(int x, int y) { return gl_->read_pixels(kScreen, x, y, 1, 1).px[0]; }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlRenderer> gl_;
};

TEST_F(GlRendererTest, SpritesAndShapesOfAFrameGoInOneDrawCall) {
    open();
    if (!gl_) return;
    std::vector<int> spr;
    for (int k = 0; k < 12; ++k)
        spr.push_back(gfxtest::flat_sprite("gl_one_call_" + std::to_string(k), 8 + k, 8, {Rgba{255, static_cast<std::uint8_t>(20 * k), 0, 255}}));
    for (int frame = 0; frame < 2; ++frame) {   // the second frame has nothing left to upload
        draw_frame_begin();
        draw_clear(c_black);
        for (int k = 0; k < 120; ++k) {
            draw_sprite(spr[static_cast<std::size_t>(k % 12)], 0, (k * 23) % W, (k * 37) % H);
            draw_set_colour(c_white);
            draw_rectangle(k, 200, k + 2, 204, false);
        }
        draw_frame_end();
    }
    EXPECT_EQ(gl_->stats().draws, 1);
    EXPECT_TRUE(near_rgb(screen_px(50, 202), 255, 255, 255));
}

// A shape as large as a backdrop's sky is drawn without the texture fetch, in a draw of its
// own; the small ones still ride along with the sprites.
TEST_F(GlRendererTest, ALargeShapeBetweenSpritesIsADrawOfItsOwnInTheSameColours) {
    open();
    if (!gl_) return;
    const int spr = gfxtest::flat_sprite("gl_flat_between", 8, 8, {Rgba{0, 0, 255, 255}});
    for (int frame = 0; frame < 2; ++frame) {
        draw_frame_begin();
        draw_clear(c_black);
        draw_sprite(spr, 0, 10, 10);
        draw_set_colour(make_colour_rgb(255, 0, 0));
        draw_set_alpha(0.5);
        draw_rectangle(0, 40, W, H, false);   // the large one
        draw_set_alpha(1);
        draw_set_colour(c_white);
        draw_rectangle(100, 10, 104, 14, false);   // a small one
        draw_sprite(spr, 0, 30, 10);
        draw_frame_end();
    }
    EXPECT_EQ(gl_->stats().draws, 3);
    EXPECT_TRUE(near_rgb(screen_px(150, 150), 128, 0, 0)) << "half red over black";
    EXPECT_TRUE(near_rgb(screen_px(102, 12), 255, 255, 255));
    EXPECT_TRUE(near_rgb(screen_px(32, 12), 0, 0, 255));
}

TEST_F(GlRendererTest, PagesStayWithinTheBudgetAndDroppedFramesComeBackRepainted) {
    open(9 * kFrameBytes);   // one group's worth
    if (!gl_) return;
    // Four groups of nine frames: four times the budget.
    static int painted[36];
    const std::vector<int> spr = painted_frames("gl_budget_", 36, 7, painted);
    std::size_t most = 0;
    // One frame of a group, then long enough without it that its page may go.
    auto show_group = [&](int g) {
        for (int f = 0; f < 100; ++f) {
            draw_frame_begin();
            draw_clear(c_black);
            if (f == 0)
                for (int k = 0; k < 9; ++k) draw_sprite_stretched(spr[static_cast<std::size_t>(g * 9 + k)], 0, k * 30, 0, 30, 30);
            draw_frame_end();
            most = std::max(most, gl_->stats().atlas_bytes);
        }
    };
    for (int g = 0; g < 4; ++g) show_group(g);
    EXPECT_LE(most, 9 * kFrameBytes);
    EXPECT_EQ(gl_->stats().pages, 9);
    EXPECT_EQ(gl_->stats().evictions, 27);
    EXPECT_EQ(painted[0], 1);

    draw_frame_begin();   // the first group's page was dropped: painted again, drawn right
    for (int k = 0; k < 9; ++k) draw_sprite_stretched(spr[static_cast<std::size_t>(k)], 0, k * 30, 0, 30, 30);
    draw_frame_end();
    EXPECT_EQ(painted[0], 2);
    EXPECT_TRUE(near_rgb(screen_px(15, 15), 0, 100, 200, 2));
    EXPECT_TRUE(near_rgb(screen_px(8 * 30 + 15, 15), 56, 100, 200, 2));
}

// Well within the budget, a page nothing drew from for 20 s goes; one drawn every frame
// stays, and the dropped frame is painted again when next drawn.
TEST_F(GlRendererTest, APageUnusedForTwentySecondsIsDroppedWhateverTheBudget) {
    open();
    if (!gl_) return;
    static int painted[2];
    const std::vector<int> spr = painted_frames("gl_idle_", 2, 100, painted);
    auto frame = [&](bool both) {
        draw_frame_begin();
        draw_clear(c_black);
        draw_sprite_stretched(spr[1], 0, 100, 0, 30, 30);
        if (both) draw_sprite_stretched(spr[0], 0, 0, 0, 30, 30);
        draw_frame_end();
    };
    frame(true);
    EXPECT_EQ(gl_->stats().pages, 2);
    for (int f = 0; f < 19 * 60; ++f) frame(false);
    EXPECT_EQ(gl_->stats().pages, 2) << "19 s is not long enough";
    for (int f = 0; f < 2 * 60; ++f) frame(false);
    EXPECT_EQ(gl_->stats().pages, 1);
    EXPECT_EQ(gl_->stats().evictions, 1);
    frame(true);
    EXPECT_EQ(painted[0], 2);
    EXPECT_EQ(painted[1], 1);
    EXPECT_TRUE(near_rgb(screen_px(15, 15), 0, 100, 200, 2));
}

// Within the last second or so a page is never dropped, even past the budget: dropping what
// the screen still shows would paint it again every frame.
TEST_F(GlRendererTest, APageStillOnScreenIsKeptPastTheBudget) {
    open(9 * kFrameBytes);
    if (!gl_) return;
    std::vector<int> spr;
    for (int k = 0; k < 18; ++k)
        spr.push_back(gfxtest::flat_sprite("gl_keep_" + std::to_string(k), 300, 300, {Rgba{10, static_cast<std::uint8_t>(10 * k), 90, 255}}));
    for (int f = 0; f < 5; ++f) {
        draw_frame_begin();
        for (int k = 0; k < 18; ++k) draw_sprite_stretched(spr[static_cast<std::size_t>(k)], 0, (k % 9) * 30, (k / 9) * 30, 30, 30);
        draw_frame_end();
    }
    EXPECT_EQ(gl_->stats().pages, 18);
    EXPECT_EQ(gl_->stats().evictions, 0);
    EXPECT_EQ(gl_->stats().uploads, 18);
    EXPECT_TRUE(near_rgb(screen_px(8 * 30 + 15, 45), 10, 170, 90, 2));
}

// A frame too big for a shared page keeps only what lies inside its clear margin, and draws
// as the whole frame did: scaled, turned, mirrored, tinted, in each blend mode and with fog.
TEST_F(GlRendererTest, ALargeFrameKeepsOnlyWhatLiesInsideItsClearMarginAndDrawsAlike) {
    open();
    if (!gl_) return;
    // A soft-edged block in the middle of a 400 x 300 frame. Marked, the frame has a texel
    // at two corners that is clear but not all zero, so nothing of it can be left out.
    auto add = [](const std::string& name, bool marked) {
        Image img(400, 300);
        for (int y = 100; y < 180; ++y)
            for (int x = 150; x < 270; ++x) {
                const bool edge = y == 100 || y == 179 || x == 150 || x == 269;
                img.at(x, y) = Rgba{200, 80, 40, static_cast<std::uint8_t>(edge ? 128 : 255)};
            }
        if (marked) img.at(0, 0) = img.at(399, 299) = Rgba{0, 0, 1, 0};
        SpriteInfo info;
        info.name = name;
        info.width = 400;
        info.height = 300;
        info.xorigin = 200;
        info.yorigin = 150;
        return sprites().add(info, {img});
    };
    const int kept = add("gl_margin_kept", false), whole = add("gl_margin_whole", true);
    auto scene = [&](int spr) {
        draw_frame_begin();
        draw_clear(rgb(30, 40, 50));
        draw_sprite_ext(spr, 0, 160, 120, 1.3, 1.1, 0, c_white, 1);
        draw_sprite_ext(spr, 0, 90, 70, -0.6, 0.8, 30, rgb(255, 255, 0), 0.8);
        gpu_set_blendmode(BlendMode::add);
        draw_sprite_ext(spr, 0, 230, 170, 0.7, -0.7, -20, c_white, 1);
        gpu_set_blendmode(BlendMode::max);
        draw_sprite_ext(spr, 0, 260, 60, 0.5, 0.5, 10, c_white, 1);
        draw_set_fog(true, rgb(0, 0, 255));
        draw_sprite_ext(spr, 0, 40, 200, 0.5, 0.5, 0, c_white, 1);
        draw_set_fog(false, 0);
        gpu_set_blendmode(BlendMode::subtract);
        draw_sprite_ext(spr, 0, 200, 200, 0.4, 0.4, 45, c_white, 0.5);
        gpu_set_blendmode(BlendMode::normal);
        Image img = gl_->read_pixels(kScreen, 0, 0, W, H);
        draw_frame_end();
        return img;
    };
    const Image a = scene(kept);
    const std::size_t kept_bytes = gl_->stats().atlas_bytes;
    const Image b = scene(whole);
    const std::size_t whole_bytes = gl_->stats().atlas_bytes - kept_bytes;
    EXPECT_LT(kept_bytes * 5, whole_bytes);
    int off = 0, far = 0;
    for (std::size_t k = 0; k < a.px.size(); ++k) {
        const Rgba p = a.px[k], q = b.px[k];
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        off += d > 0 ? 1 : 0;
        far += d > 1 ? 1 : 0;
    }
    EXPECT_EQ(far, 0);
    EXPECT_LE(off, 8) << "only where the max mode meets a marked corner, by one";
    EXPECT_TRUE(near_rgb(a.at(160, 120), 200, 80, 40, 2));
}

}  // namespace

// A frame white in every texel keeps only its alpha, a quarter of the bytes, and still takes
// the colour it is drawn with.
TEST_F(GlRendererTest, AWhiteFrameTakesOneByteATexelAndStillTakesItsBlendColour) {
    open();
    if (!gl_) return;
    const int white = gfxtest::flat_sprite("gl_white_300", 300, 300, {Rgba{255, 255, 255, 255}});
    const int blue = gfxtest::flat_sprite("gl_blue_300", 300, 300, {Rgba{0, 0, 255, 255}});
    draw_frame_begin();
    draw_clear(c_black);
    draw_sprite_ext(white, 0, 0, 0, 0.2, 0.2, 0, c_red, 1);
    draw_sprite_stretched(blue, 0, 100, 0, 60, 60);
    draw_frame_end();
    EXPECT_EQ(gl_->stats().atlas_bytes, kFrameBytes / 4 + kFrameBytes);
    EXPECT_TRUE(near_rgb(screen_px(30, 30), 255, 0, 0, 2));
    EXPECT_TRUE(near_rgb(screen_px(130, 30), 0, 0, 255, 2));
}

// A surface copied by whole pixels shows each texel as it is (it is sampled nearest, one
// fetch a pixel); moved by half a pixel or scaled, neighbouring texels still blend.
// A large shape of whole alpha, in a mode that weighs what lies under it by its alpha, is sent
// without blending: it gives its own colour where it lies and leaves the rest as it was. One
// of less alpha, or added, still blends.
TEST_F(GlRendererTest, ALargeOpaqueShapeIsDrawnWithoutBlendingAndLooksTheSame) {
    open();
    if (!gl_) return;
    const int back = gfxtest::flat_sprite("gl_unblended_back", W, H, {Rgba{40, 90, 160, 255}});
    struct Case {
        const char* what;
        BlendMode mode;
        double alpha;
        int unblended;
        Rgba inside;   // the middle of the shape
    };
    for (const Case& c : {Case{"opaque", BlendMode::normal, 1, 1, {255, 40, 0, 255}},
                          Case{"opaque, premultiplied", BlendMode::premultiplied, 1, 1, {255, 40, 0, 255}},
                          Case{"half alpha", BlendMode::normal, 0.5, 0, {148, 65, 80, 255}},
                          Case{"added", BlendMode::add, 1, 0, {255, 130, 160, 255}}}) {
        SCOPED_TRACE(c.what);
        Image before;
        for (bool shapes : {false, true}) {
            draw_frame_begin();
            draw_clear(c_black);
            draw_sprite(back, 0, 0, 0);
            if (shapes) {
                gpu_set_blendmode(c.mode);
                draw_set_colour(make_colour_rgb(255, 40, 0));
                draw_set_alpha(c.alpha);
                draw_circle(100, 120, 80, false);
                draw_roundrect(190, 20, 310, 220, false);
                draw_set_alpha(1);
                gpu_set_blendmode(BlendMode::normal);
            }
            draw_frame_end();
            const Image got = gl_->read_pixels(kScreen, 0, 0, W, H);
            if (!shapes) {
                before = got;
                continue;
            }
            EXPECT_EQ(gl_->stats().unblended, c.unblended);
            for (const auto& [x, y] : {std::pair{100, 120}, std::pair{250, 120}}) {
                const Rgba p = got.at(x, y);
                EXPECT_TRUE(near_rgb(p, c.inside.r, c.inside.g, c.inside.b)) << x << "," << y << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
            }
            for (const auto& [x, y] : {std::pair{5, 5}, std::pair{185, 120}, std::pair{315, 230}, std::pair{100, 235}})
                EXPECT_TRUE(got.at(x, y) == before.at(x, y)) << "outside the shapes at " << x << "," << y;
        }
    }
}

// What an opaque box drawn without blending hides is not drawn under it: the sprites wholly
// under it are left out, a copy texel for pixel keeps only its parts around it, and the
// picture is the one drawn with nothing left out (the box sent after the rest was drawn).
TEST_F(GlRendererTest, WhatALargeOpaqueBoxHidesIsNotDrawnUnderIt) {
    open();
    if (!gl_) return;
    constexpr int S = 200;
    const int surf = surface_create(S, S);
    ASSERT_GE(surf, 0);
    surface_set_target(surf);
    draw_clear_alpha(make_colour_rgb(30, 60, 90), 1);
    draw_set_colour(make_colour_rgb(250, 200, 40));
    for (int y = 0; y < S; y += 3) draw_rectangle(0, y, S, y + 1, false);   // a stripe a texel tall
    surface_reset_target();
    const int dot = gfxtest::flat_sprite("gl_hidden_dot", 6, 6, {Rgba{200, 40, 220, 160}});
    const int other = surface_create(4, 4);
    ASSERT_GE(other, 0);
    struct Case {
        const char* what;
        double x0, y0, x1, y1;   // the box
        double copy_x, copy_y;   // where the surface is laid on
    };
    // Each box is large enough to be drawn on its own (a seventh of the screen or more).
    for (const Case& c : {Case{"inside the copy", 40.5, 40.25, 180.75, 190.5, 20, 20},
                          Case{"over its corner", 10, 10, 160.4, 150.6, 100, 60},
                          Case{"across it", 0, 60, W, 140, 60, 0}}) {
        SCOPED_TRACE(c.what);
        auto picture = [&](bool apart) {
            draw_frame_begin();
            draw_clear(c_black);
            draw_surface(surf, c.copy_x, c.copy_y);
            draw_set_alpha(0.7);
            draw_set_colour(c_white);
            draw_rectangle(c.x0 - 20, c.y0 + 5, c.x0 + 30, c.y0 + 25, false);   // half under the box
            draw_set_alpha(1);
            for (int k = 0; k < 12; ++k) draw_sprite(dot, 0, c.x0 + 4 + 5 * k, c.y0 + 4 + 3 * k);
            if (apart) {   // a change of target sends what came before
                surface_set_target(other);
                surface_reset_target();
            }
            draw_set_colour(make_colour_rgb(20, 180, 90));
            draw_rectangle(c.x0, c.y0, c.x1, c.y1, false);
            draw_frame_end();
            return std::pair{gl_->read_pixels(kScreen, 0, 0, W, H), gl_->stats().triangles};
        };
        const auto [whole, whole_tris] = picture(true);
        const auto [cut, cut_tris] = picture(false);
        int unlike = 0;
        for (std::size_t k = 0; k < whole.px.size(); ++k) unlike += !(whole.px[k] == cut.px[k]);
        EXPECT_EQ(unlike, 0) << "pixels unlike the picture drawn with nothing left out";
        EXPECT_LT(cut_tris, whole_tris) << "the sprites under the box are left out";
    }
    surface_free(other);
    surface_free(surf);
}

TEST_F(GlRendererTest, ASurfaceCopiedByWholePixelsShowsItsTexelsAndOtherCopiesStillBlend) {
    open();
    if (!gl_) return;
    constexpr int S = 16;
    const int surf = surface_create(S, S);
    ASSERT_GE(surf, 0);
    surface_set_target(surf);
    draw_clear_alpha(c_black, 1);
    draw_set_colour(make_colour_rgb(255, 200, 40));
    for (int y = 0; y < S; ++y)
        for (int x = (y % 2); x < S; x += 2) draw_rectangle(x, y, x + 1, y + 1, false);   // a checkerboard by texel
    surface_reset_target();
    const auto lit = [](int x, int y) { return (x + y) % 2 == 0; };

    struct Case {
        const char* what;
        double x, y, scale;
        bool exact;
    };
    for (const Case& c : {Case{"by whole pixels", 7, 5, 1, true}, Case{"by half a pixel", 7.5, 5, 1, false},
                          Case{"scaled up", 7, 5, 1.5, false}}) {
        SCOPED_TRACE(c.what);
        draw_frame_begin();
        draw_clear(c_black);
        draw_surface_ext(surf, c.x, c.y, c.scale, c.scale, 0, c_white, 1);
        draw_frame_end();
        const Image got = gl_->read_pixels(kScreen, 7, 5, S, S);
        int pure = 0, blended = 0, unlike = 0;
        for (int y = 1; y < S - 1; ++y)
            for (int x = 1; x < S - 1; ++x) {
                const Rgba p = got.px[static_cast<std::size_t>(y * S + x)];
                const Rgba want = lit(x, y) ? Rgba{255, 200, 40, 255} : Rgba{0, 0, 0, 255};
                unlike += p.r != want.r || p.g != want.g || p.b != want.b;
                (p.r == 255 || p.r == 0 ? pure : blended) += 1;
            }
        if (c.exact) {
            EXPECT_EQ(unlike, 0) << "pixels unlike their texel";
        } else {
            EXPECT_GT(blended, pure) << "a copy off the texel grid is filtered";
        }
    }
    surface_free(surf);
}

// A frame that fills the window is drawn straight into it: no target of the window's size is
// held, and the frame is read while it is drawn. A letterboxed frame, or one kept to be read
// after its end, does go through a target, and reads back whole after the frame.
TEST_F(GlRendererTest, OnlyALetterboxedOrKeptFrameHoldsATargetOfTheWindowsSize) {
    open();
    if (!gl_) return;
    gl_->set_keep_frames(false);
    constexpr std::size_t kWindowBytes = std::size_t{W} * H * 4;
    struct Case {
        const char* what;
        int area_w, area_h;
        bool keep;
        bool through_a_target;
    };
    for (const Case& c : {Case{"filling the window", W, H, false, false}, Case{"letterboxed", W / 2, H / 2, false, true},
                          Case{"filling it, kept", W, H, true, true}}) {
        SCOPED_TRACE(c.what);
        gl_->set_window_area(0, 0, c.area_w, c.area_h);
        gl_->set_keep_frames(c.keep);
        draw_frame_begin();
        draw_clear(c_black);
        draw_set_colour(c_red);
        draw_rectangle(10, 20, 40, 50, false);
        EXPECT_TRUE(near_rgb(screen_px(25, 35), 255, 0, 0)) << "read while drawn";
        EXPECT_TRUE(near_rgb(screen_px(60, 35), 0, 0, 0)) << "read while drawn";
        draw_frame_end();
        EXPECT_EQ(gl_->stats().other_bytes >= kWindowBytes, c.through_a_target);
        if (c.through_a_target) {
            EXPECT_TRUE(near_rgb(screen_px(25, 35), 255, 0, 0)) << "read after the frame";
            EXPECT_TRUE(near_rgb(screen_px(60, 35), 0, 0, 0)) << "read after the frame";
        }
    }
}

// Where a frame in the window starts: from black after a frame shown (the back buffer is the
// driver's after a swap), from the last frame when frames are kept (the console's prompt is
// drawn over the frame it interrupted, frame after frame), and from what was drawn when it
// is begun again inside a frame; switching keep off hands the window the last kept frame.
TEST_F(GlRendererTest, AFrameStartsFromBlackFromTheKeptFrameOrFromWhatWasDrawn) {
    open();
    if (!gl_) return;
    struct Case {
        const char* what;
        bool keep;
        bool inside_a_frame;
        bool red_left;
    };
    for (const Case& c : {Case{"after a frame shown", false, false, false}, Case{"kept", true, false, true},
                          Case{"begun again inside a frame", false, true, true}}) {
        SCOPED_TRACE(c.what);
        gl_->set_keep_frames(c.keep);
        draw_frame_begin();
        draw_clear(c_black);
        draw_set_colour(c_red);
        draw_rectangle(10, 20, 40, 50, false);
        if (!c.inside_a_frame) draw_frame_end();
        draw_frame_begin();
        draw_set_colour(c_blue);
        draw_rectangle(60, 20, 90, 50, false);
        EXPECT_TRUE(near_rgb(screen_px(75, 35), 0, 0, 255));
        EXPECT_TRUE(near_rgb(screen_px(25, 35), c.red_left ? 255 : 0, 0, 0)) << "read while drawn";
        draw_frame_end();
        if (c.keep) {
            gl_->set_keep_frames(false);
            EXPECT_TRUE(near_rgb(screen_px(25, 35), 255, 0, 0)) << "the window after keep is switched off";
            EXPECT_TRUE(near_rgb(screen_px(75, 35), 0, 0, 255)) << "the window after keep is switched off";
        }
    }
}

// A frame with a solid middle drawn turned and scaled over a plain ground: the middle filled
// flat and the rest clipped from the picture gives the picture drawn whole, byte for byte, on
// the screen and on a surface, in every colour, turn and place tried; and the flat fill does
// take most of the middle.
TEST_F(GlRendererTest, ASolidMiddleFilledFlatIsTheFrameDrawnWhole) {
    open();
    if (!gl_) return;
    // Clear margin, then a rim of other colours and alphas (the texel next to the middle the
    // most unlike it), then the middle.
    constexpr int FW = 200, FH = 140, kRim = 20, kMid = 34;
    const Rgba mid{250, 248, 244, 255};
    Image img(FW, FH);
    for (int y = kRim; y < FH - kRim; ++y)
        for (int x = kRim; x < FW - kRim; ++x) {
            const int d = std::min({x - kRim, y - kRim, FW - kRim - 1 - x, FH - kRim - 1 - y});
            img.at(x, y) = d >= kMid - kRim ? mid
                                            : Rgba{static_cast<std::uint8_t>(40 * d % 256), 30, 200,
                                                   static_cast<std::uint8_t>(d == kMid - kRim - 1 ? 255 : 60 + 9 * d)};
        }
    SpriteInfo info;
    info.name = "gl_solid_middle";
    info.width = FW, info.height = FH, info.xorigin = FW / 2.0, info.yorigin = FH / 2.0;
    const int spr = sprites().add(info, {img});
    const SolidPart solid{{kMid, kMid, FW - kMid, FH - kMid}, mid};
    const int surf = surface_create(W, H);
    ASSERT_GE(surf, 0);

    struct Case {
        double x, y, xs, ys, rot;
        int colour;
    };
    const std::vector<Case> cases = {
        {160, 120, 1, 1, 0, c_white},           {160.3, 119.6, 0.625, 0.6375, 0.8, 0x101010},
        {161.7, 120.2, -0.625, -0.6375, -1, 0x101010}, {150, 110, 1.3, 1.1, 7, 0x40C0FF},
        {170.5, 125.25, -0.9, 1.2, -25, 0xFF8020}, {20, 30, 1, 1, 3, 0x101010},   // partly off the target
        {160.2, 120.1, 3, 2.5, 0, 0x80FF40},   // a pixel's centre a third of a texel inside the middle
    };
    auto picture = [&](const Case& c, bool flat, bool on_surface) {
        draw_frame_begin();
        if (on_surface) surface_set_target(surf);
        draw_clear(make_colour_rgb(40, 90, 60));
        if (flat)
            draw_sprite_ext_solid(spr, 0, c.x, c.y, c.xs, c.ys, c.rot, c.colour, solid);
        else
            draw_sprite_ext(spr, 0, c.x, c.y, c.xs, c.ys, c.rot, c.colour, 1);
        if (on_surface) {
            surface_reset_target();
            draw_surface(surf, 0, 0);
        }
        draw_frame_end();
        return gl_->read_pixels(kScreen, 0, 0, W, H);
    };
    for (bool on_surface : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(on_surface ? "on a surface" : "on the screen") + " at turn " + std::to_string(c.rot));
            const Image whole = picture(c, false, on_surface), cut = picture(c, true, on_surface);
            int unlike = 0;
            for (std::size_t k = 0; k < whole.px.size(); ++k) unlike += !(whole.px[k] == cut.px[k]);
            EXPECT_EQ(unlike, 0) << "pixels unlike the frame drawn whole";
        }
    // The flat fill at work: the middle's pixels filled flat with the texel times the colour,
    // the clipped draws shading only the rest.
    auto meter = std::make_unique<FillMeter>(*gl_);
    set_renderer(meter.get());
    view_set(0, 0, W, H);
    draw_frame_begin();
    draw_clear(c_black);
    draw_sprite_ext_solid(spr, 0, 160.3, 119.6, 1, 1, 0.8, 0x101010, solid);
    draw_frame_end();
    double flat_px = 0, picture_px = 0;
    for (const FillMeter::Row& r : meter->rows()) (r.what == "rectangle" ? flat_px : picture_px) += r.pixels;
    EXPECT_GT(flat_px, 0.9 * (FW - 2 * kMid - 6) * (FH - 2 * kMid - 6)) << "the middle filled flat";
    EXPECT_LT(picture_px, FW * FH - flat_px + 1) << "the rest alone from the picture";
    set_renderer(gl_.get());
    surface_free(surf);
}
