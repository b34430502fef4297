// Sprites with a painter: painted only when read, the same picture however they are read,
// and handed back by the renderer once it holds them as textures.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/draw_cull.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/gfx/sprite.h"

using namespace eng;

namespace {

// Frame k: a w × h picture whose pixel (x, y) says x, y and k; counts every painting (on
// any thread, for those painted ahead).
struct Counted {
    std::shared_ptr<std::atomic<int>> paints = std::make_shared<std::atomic<int>>(0);
    int add(const std::string& name, int w, int h, int frames, double xo = 0, double yo = 0, bool anywhere = false) {
        SpriteInfo info;
        info.name = name;
        info.width = w;
        info.height = h;
        info.frames = frames;
        info.xorigin = xo;
        info.yorigin = yo;
        auto n = paints;
        return sprites().add_painted(info, [n, w, h](int k) {
            ++*n;
            Image img(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    img.at(x, y) = Rgba{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                                        static_cast<std::uint8_t>(80 * k), 255};
            return img;
        }, anywhere);
    }
};

// Until the worker has painted every frame asked for ahead (a read before would paint a frame
// not begun on this thread).
void until_painted_ahead() {
    while (sprites().painting_ahead()) std::this_thread::yield();
}

// What the store told its watcher, for as long as it stands.
struct Watched {
    std::vector<PaintedFrame> seen;
    Watched() {
        sprites().watch_paints([this](const PaintedFrame& p) { seen.push_back(p); });
    }
    ~Watched() { sprites().watch_paints({}); }
};

struct Software {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<SdlRenderer> r = sdl ? std::make_unique<SdlRenderer>(sdl) : nullptr;
    Software() {
        if (!r) return;
        r->set_present(false);
        set_renderer(r.get());
        view_set(0, 0, 64, 64);
    }
    ~Software() {
        set_renderer(nullptr);
        r.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

TEST(PaintedSprite, SizesFramesAndMasksNeedNoPainting) {
    Counted c;
    const int s = c.add("lazy_sizes", 12, 7, 3, 6, 3.5);
    EXPECT_EQ(sprite_get_width(s), 12);
    EXPECT_EQ(sprite_get_height(s), 7);
    EXPECT_EQ(sprite_get_number(s), 3);
    EXPECT_EQ(sprite_get_xoffset(s), 6);
    const Sprite* p = sprites().peek(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->frame_w(2), 12);
    EXPECT_EQ(p->frame_h(2), 7);
    EXPECT_EQ(p->info.bbox_right, 12);   // the whole sprite, as for sprites given pixels
    // The recorder draws it without ever wanting its pixels.
    HeadlessRenderer rec;
    set_renderer(&rec);
    draw_frame_begin();
    draw_sprite_ext(s, 4, 10, 10, 2, 1, 30, c_white, 1);
    draw_sprite_part(s, 1, 0, 0, 5, 5, 0, 0);
    draw_frame_end();
    set_renderer(nullptr);
    ASSERT_EQ(rec.count(DrawKind::sprite), 1);
    EXPECT_EQ(rec.calls()[0].frame, 1);   // 4 wraps over 3 frames
    EXPECT_EQ(*c.paints, 0);
}

TEST(PaintedSprite, ReadingPaintsOnceAndGivesThePainterPicture) {
    Counted c;
    const int s = c.add("lazy_read", 4, 3, 2);
    const Image* one = sprites().frame(s, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(*c.paints, 1);   // only the frame asked for
    EXPECT_EQ(one->at(3, 2), (Rgba{24, 16, 80, 255}));
    const Sprite* all = sprites().get(s);
    EXPECT_EQ(*c.paints, 2);
    ASSERT_EQ(all->frames.size(), 2u);
    EXPECT_EQ(all->frames[0].at(1, 1), (Rgba{8, 8, 0, 255}));
    sprites().get(s);
    EXPECT_EQ(*c.paints, 2);   // kept once painted
    EXPECT_EQ(sprites().frame(s, 2), nullptr);
    EXPECT_EQ(sprites().frame(s, -1), nullptr);
}

TEST(PaintedSprite, APainterThatStraysFromItsSizeIsFitted) {
    SpriteInfo info;
    info.name = "lazy_stray";
    info.width = 5;
    info.height = 4;
    const int s = sprites().add_painted(info, [](int) { return Image(9, 2, Rgba{1, 2, 3, 4}); });
    const Image* f = sprites().frame(s, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 5);
    EXPECT_EQ(f->h, 4);
    EXPECT_EQ(f->at(4, 1), (Rgba{1, 2, 3, 4}));
    EXPECT_EQ(f->at(0, 3), (Rgba{}));
}

TEST(PaintedSprite, TheRendererHandsPixelsBackAndDrawsTheSamePictureAgain) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    Counted c;
    const int s = c.add("lazy_drawn", 8, 8, 1);
    auto frame = [&] {
        draw_frame_begin();
        draw_clear(c_black);
        draw_sprite(s, 0, 10, 20);
        draw_frame_end();
        return sw.r->read_pixels(kScreen, 0, 0, 64, 64);
    };
    const Image first = frame();
    EXPECT_EQ(*c.paints, 1);
    EXPECT_TRUE(sprites().peek(s)->frames[0].px.empty());   // the texture holds it now
    const Image second = frame();
    EXPECT_EQ(*c.paints, 1);   // drawn from the texture
    EXPECT_EQ(first.px, second.px);
    EXPECT_EQ(first.at(10 + 7, 20 + 7), (Rgba{56, 56, 0, 255}));
    // Read after drawing: painted again, the same picture.
    const Sprite* read = sprites().get(s);
    EXPECT_EQ(*c.paints, 2);
    EXPECT_EQ(read->frames[0].at(7, 7), (Rgba{56, 56, 0, 255}));
    // New pixels under the same name are noticed by the renderer.
    sprites().add(SpriteInfo{"lazy_drawn", 8, 8}, {Image(8, 8, Rgba{0, 0, 255, 255})});
    EXPECT_EQ(frame().at(12, 22), (Rgba{0, 0, 255, 255}));
}

// Frames drawn once and never again: the renderer keeps their textures under its ceiling
// and lets go of those left undrawn, and one drawn again is painted again, the same.
TEST(PaintedSprite, TexturesStayUnderTheBudgetAndAFrameLetGoPaintsTheSamePictureAgain) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    Counted c;
    constexpr int kSide = 1024, kSprites = 20;   // 4 MB a frame, 80 MB in all
    std::vector<int> big;
    for (int k = 0; k < kSprites; ++k) big.push_back(c.add("budget_big_" + std::to_string(k), kSide, kSide, 1));
    auto frame = [&](int s) {
        draw_frame_begin();
        draw_clear(c_black);
        draw_sprite(s, 0, 0, 0);
        draw_frame_end();
        return sw.r->read_pixels(kScreen, 0, 0, 64, 64);
    };
    const Image first = frame(big[0]);
    double most = 0;
    for (int s : big) {
        frame(s);
        most = std::max(most, sw.r->texture_stats().sprite_mb);
    }
    EXPECT_EQ(*c.paints, kSprites);
    EXPECT_LE(most, kSpriteTextureBudget / 1048576.0 + 4);   // the frame drawn now may pass it
    EXPECT_GT(sw.r->texture_stats().dropped, 0);
    const Image again = frame(big[0]);
    EXPECT_EQ(*c.paints, kSprites + 1);   // let go, so painted anew
    EXPECT_EQ(again.px, first.px);
}

// Draws that cannot show make no texture (nor paint their frame), and leave the picture as it was.
TEST(PaintedSprite, AFrameDrawnUnseenIsNeitherPaintedNorKept) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    Counted c;
    const int s = c.add("unseen", 8, 8, 1);
    struct Case { const char* what; double x, y, alpha; BlendMode mode; };
    for (const Case& k : {Case{"faded out", 10, 10, 0, BlendMode::normal}, Case{"faded out, added", 10, 10, 0, BlendMode::add},
                          Case{"past the right edge", 64, 10, 1, BlendMode::normal}, Case{"above the top", 10, -8, 1, BlendMode::normal}}) {
        draw_frame_begin();
        draw_clear(c_black);
        gpu_set_blendmode(k.mode);
        draw_sprite_ext(s, 0, k.x, k.y, 1, 1, 0, c_white, k.alpha);
        gpu_set_blendmode(BlendMode::normal);
        draw_frame_end();
        EXPECT_EQ(*c.paints, 0) << k.what;
        EXPECT_EQ(sw.r->texture_stats().sprite_mb, 0) << k.what;
        EXPECT_EQ(sw.r->read_pixels(kScreen, 0, 0, 64, 64).px, Image(64, 64, Rgba{0, 0, 0, 255}).px) << k.what;
    }
    // Faded out in max mode still lifts the target's colour, so it is drawn.
    draw_frame_begin();
    gpu_set_blendmode(BlendMode::max);
    draw_sprite_ext(s, 0, 10, 10, 1, 1, 0, c_white, 0);
    gpu_set_blendmode(BlendMode::normal);
    draw_frame_end();
    EXPECT_EQ(*c.paints, 1);
}

// A frame read to learn its opaque rows and drawn in the same frame is drawn from the pixels
// read; one only read is handed back as the frame ends.
TEST(PaintedSprite, AFrameReadForItsLooksIsPaintedOnceAndOneOnlyReadGoesAtTheFramesEnd) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    Counted c;
    const int s = c.add("looked_at", 8, 8, 2);
    draw_frame_begin();
    draw_clear(c_black);
    EXPECT_EQ(sprite_frame_opaque_rows(s, 0).bottom, 8);
    draw_sprite(s, 0, 10, 20);
    EXPECT_EQ(sprite_frame_opaque_rows(s, 1).bottom, 8);
    EXPECT_FALSE(sprites().peek(s)->frames[1].px.empty()) << "kept while the frame is drawn";
    draw_frame_end();
    EXPECT_EQ(*c.paints, 2) << "frame 0 painted once for its rows and its draw";
    EXPECT_TRUE(sprites().peek(s)->frames[0].px.empty()) << "the texture holds it";
    EXPECT_TRUE(sprites().peek(s)->frames[1].px.empty()) << "handed back at the frame's end";
    EXPECT_EQ(sw.r->read_pixels(kScreen, 0, 0, 64, 64).at(10 + 3, 20 + 5), (Rgba{24, 40, 0, 255}));
}

TEST(PaintedSprite, AFrameNotDrawnForAWhileLetsItsTextureGo) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    Counted c;
    const int left = c.add("idle_left", 8, 8, 1), stays = c.add("idle_stays", 8, 8, 1);
    auto frame = [&](int s) {
        draw_frame_begin();
        draw_sprite(s, 0, 0, 0);
        draw_frame_end();
    };
    frame(left);
    for (long long f = 0; f < kSpriteTextureIdleFrames - 1; ++f) frame(stays);
    frame(left);
    EXPECT_EQ(*c.paints, 2) << "kept while not idle for long";
    for (long long f = 0; f <= kSpriteTextureIdleFrames + 1; ++f) frame(stays);
    frame(left);
    EXPECT_EQ(*c.paints, 3) << "let go after idling, painted again";
}

TEST(PaintedSprite, AReplacedStoreIsNeverDrawnFromStaleTextures) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    const SpriteStore saved = sprites();
    sprites() = SpriteStore{};
    auto add = [](Rgba fill) {
        SpriteInfo info{"lazy_store", 4, 4};
        return sprites().add_painted(info, [fill](int) { return Image(4, 4, fill); });
    };
    auto drawn = [&](int s) {
        draw_frame_begin();
        draw_clear(c_black);
        draw_sprite(s, 0, 0, 0);
        draw_frame_end();
        return sw.r->read_pixels(kScreen, 1, 1, 1, 1).px[0];
    };
    EXPECT_EQ(drawn(add({255, 0, 0, 255})), (Rgba{255, 0, 0, 255}));
    sprites() = SpriteStore{};   // same index, same version, other pixels
    EXPECT_EQ(drawn(add({0, 255, 0, 255})), (Rgba{0, 255, 0, 255}));
    sprites() = saved;
}

}  // namespace

// ---- painting ahead --------------------------------------------------------------------------

TEST(PaintedAhead, AFramePaintedAheadIsReadWithThePainterPictureAndNotPaintedAgain) {
    Counted c;
    const int ahead = c.add("ahead_a", 16, 8, 3, 0, 0, true), here = c.add("ahead_here", 16, 8, 3);
    Watched w;
    sprites().paint_ahead(ahead, 1);
    sprites().paint_ahead(ahead, 1);   // asked twice, painted once
    sprites().paint_ahead(here, 1);    // its painter stays on this thread
    until_painted_ahead();
    const Image got = *sprites().frame(ahead, 1);
    const Image want = *sprites().frame(here, 1);
    EXPECT_EQ(got.px, want.px);
    EXPECT_EQ(got.at(3, 5), (Rgba{24, 40, 80, 255}));
    EXPECT_EQ(*c.paints, 2);
    ASSERT_EQ(w.seen.size(), 2u);
    EXPECT_TRUE(w.seen[0].ahead);
    EXPECT_EQ(w.seen[0].sprite, ahead);
    EXPECT_EQ(w.seen[0].w * w.seen[0].h, 16 * 8);
    EXPECT_FALSE(w.seen[1].ahead);
    // Painted already: nothing to do ahead; handed back, it is painted ahead once more.
    sprites().paint_ahead(ahead, 1);
    EXPECT_EQ(*c.paints, 2);
    sprites().release_frame(ahead, 1);
    sprites().paint_ahead(ahead, 1);
    until_painted_ahead();
    EXPECT_EQ(sprites().frame(ahead, 1)->px, want.px);
    EXPECT_EQ(*c.paints, 3);
    EXPECT_TRUE(w.seen.back().ahead);
}

TEST(PaintedAhead, AReplacedSpriteOrOneLetGoIsPaintedAnewWhenRead) {
    Counted c;
    const int s = c.add("ahead_replaced", 8, 8, 2, 0, 0, true);
    sprites().paint_ahead(s, 0);
    sprites().paint_ahead(s, 1);
    sprites().add(SpriteInfo{"ahead_replaced", 8, 8}, {Image(8, 8, Rgba{0, 0, 255, 255})});
    EXPECT_EQ(sprites().frame(s, 0)->at(2, 2), (Rgba{0, 0, 255, 255}));
    const int t = c.add("ahead_let_go", 8, 8, 1, 0, 0, true);
    sprites().paint_ahead(t, 0);
    sprites().let_go(t);
    Watched w;
    EXPECT_EQ(sprites().frame(t, 0)->at(7, 7), (Rgba{56, 56, 0, 255}));
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_FALSE(w.seen[0].ahead);
}

TEST(PaintedAhead, PrefetchLeavesTheFramesTheRendererHoldsAndTheFirstDrawPaintsNothing) {
    Software sw;
    if (!sw.r) GTEST_SKIP() << "no software renderer";
    Counted c;
    const int s = c.add("prefetched", 8, 8, 2, 0, 0, true);
    auto frame = [&](int f) {
        draw_frame_begin();
        draw_clear(c_black);
        draw_sprite(s, f, 10, 20);
        draw_frame_end();
        return sw.r->read_pixels(kScreen, 0, 0, 64, 64);
    };
    (void)frame(0);
    EXPECT_TRUE(sw.r->holds_sprite_frame(s, 0));
    EXPECT_FALSE(sw.r->holds_sprite_frame(s, 1));
    Watched w;
    sprite_prefetch(s);
    until_painted_ahead();
    const Image shown = frame(1);
    EXPECT_EQ(*c.paints, 2) << "frame 0 is a texture already";
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_EQ(w.seen[0].frame, 1);
    EXPECT_TRUE(w.seen[0].ahead);
    EXPECT_EQ(shown.at(10 + 7, 20 + 7), (Rgba{56, 56, 80, 255}));
    EXPECT_TRUE(sprites().peek(s)->frames[1].px.empty()) << "handed back once drawn";
}
