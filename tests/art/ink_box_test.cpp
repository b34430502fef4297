// A frame is drawn only over the part of it that holds anything (its ink box): the rasteriser
// shades every pixel a quad covers, and the game's glows, rings and halos are mostly clear
// margin. The box is learnt from the pixels as they are painted, and the picture on the
// screen is the one the whole frame gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/sprite_table.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/sprite.h"
#include "tests/engine/gfx/gfx_fixture.h"
#include "tests/engine/gfx/test_screen.h"

namespace game::testing {
namespace {

using eng::InkBox;

constexpr int kW = 720, kH = 1280;

// A sprite painted on first read: ink where `inked` says, clear elsewhere.
int painted_sprite(const std::string& name, int w, int h, std::function<bool(int, int)> inked, eng::Rgba ink = {200, 100, 50, 255}) {
    eng::SpriteInfo info;
    info.name = name;
    info.width = w;
    info.height = h;
    return eng::sprites().add_painted(info, [=](int) {
        eng::Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (inked(x, y)) img.at(x, y) = ink;
        return img;
    });
}

bool same(InkBox a, InkBox b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

TEST(InkBox, LearntFromAFramesPixelsAsTheyArePaintedAndKeptWhenTheyAreHandedBack) {
    struct Case {
        const char* what;
        std::function<bool(int, int)> inked;
        InkBox box;   // two texels wider than the ink, within the frame
    };
    const Case cases[] = {
        {"a spot in the middle", [](int x, int y) { return x >= 10 && x < 20 && y >= 30 && y < 40; }, {8, 28, 22, 42}},
        {"a diagonal line", [](int x, int y) { return x == y && x >= 5 && x < 50; }, {3, 3, 52, 52}},
        {"ink at the corners", [](int x, int y) { return (x == 0 && y == 0) || (x == 63 && y == 63); }, {0, 0, 64, 64}},
        {"opaque", [](int, int) { return true; }, {0, 0, 64, 64}},
        {"nothing at all", [](int, int) { return false; }, {0, 0, 64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int spr = painted_sprite(std::string("ink_") + c.what, 64, 64, c.inked);
        // Unknown before the frame is painted, and asking paints nothing.
        EXPECT_TRUE(same(eng::sprites().ink_box(spr, 0), {0, 0, 64, 64}));
        EXPECT_FALSE(eng::sprites().holds_pixels(spr, 0));
        ASSERT_NE(eng::sprites().frame(spr, 0), nullptr);
        EXPECT_TRUE(same(eng::sprites().ink_box(spr, 0), c.box));
        eng::sprites().release_frame(spr, 0);   // as a renderer does once it made its texture
        EXPECT_TRUE(same(eng::sprites().ink_box(spr, 0), c.box));
        EXPECT_FALSE(eng::sprites().holds_pixels(spr, 0));
        eng::sprites().remove(spr);
    }
}

TEST(InkBox, NewPixelsBringTheirOwnBox) {
    const int spr = painted_sprite("ink_replaced", 32, 32, [](int x, int y) { return x < 4 && y < 4; });
    (void)eng::sprites().frame(spr, 0);
    EXPECT_TRUE(same(eng::sprites().ink_box(spr, 0), {0, 0, 6, 6}));
    eng::Image wide(32, 32);
    for (int x = 0; x < 32; ++x) wide.at(x, 20) = {1, 2, 3, 4};
    eng::sprites().set_frames(spr, {wide});
    EXPECT_TRUE(same(eng::sprites().ink_box(spr, 0), {0, 18, 32, 23}));
    eng::sprites().remove(spr);
}

// A ring is drawn over the band round its clear middle: whatever a filtered pixel could take
// from its ink lies inside one of the band's quads, and the band leaves out a quarter of the box.
TEST(InkBand, HoldsEveryPixelARingsInkReachesAndLeavesOutItsClearMiddle) {
    auto ring = [](double cx, double cy, double in, double out) {
        return [=](int x, int y) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            return d >= in && d <= out;
        };
    };
    struct Case {
        const char* what;
        int w, h;
        std::function<bool(int, int)> inked;
        bool band;
    };
    const Case cases[] = {
        {"a thin ring", 128, 128, ring(64, 64, 44, 60), true},
        {"a ring to one side of its frame", 160, 120, ring(50, 70, 30, 44), true},
        {"a wide frame round a window", 140, 110,
         [](int x, int y) { return x >= 6 && x < 134 && y >= 6 && y < 104 && !(x >= 18 && x < 122 && y >= 18 && y < 92); },
         true},
        {"dots at the corners of a square", 96, 96,
         [](int x, int y) { return (x == 8 || x == 87) && (y == 8 || y == 87); }, true},
        {"a thick ring", 128, 128, ring(64, 64, 16, 60), false},
        {"a disc", 128, 128, ring(64, 64, 0, 60), false},
        {"a ring too small to be worth it", 24, 24, ring(12, 12, 8, 11), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int spr = painted_sprite(std::string("band_") + c.what, c.w, c.h, c.inked);
        EXPECT_TRUE(eng::sprites().ink_band(spr, 0).rays.empty());   // unknown until painted
        ASSERT_NE(eng::sprites().frame(spr, 0), nullptr);
        const std::vector<eng::InkRay> band = eng::sprites().ink_band(spr, 0).rays;
        ASSERT_EQ(!band.empty(), c.band);
        if (band.empty()) continue;
        auto in_band = [&](double px, double py) {
            for (std::size_t k = 0; k < band.size(); ++k) {
                const eng::InkRay &a = band[k], &n = band[(k + 1) % band.size()];
                const double q[4][2] = {{a.ix, a.iy}, {n.ix, n.iy}, {n.ox, n.oy}, {a.ox, a.oy}};
                bool below = false, above = false;
                for (int j = 0; j < 4; ++j) {
                    const double* p = q[j];
                    const double* r = q[(j + 1) % 4];
                    const double side = (r[0] - p[0]) * (py - p[1]) - (r[1] - p[1]) * (px - p[0]);
                    below = below || side < -1e-6;
                    above = above || side > 1e-6;
                }
                if (!(below && above)) return true;
            }
            return false;
        };
        // A pixel centred at (px, py) takes the texels whose centres lie within a texel of it.
        int reached = 0;
        for (double py = 0.125; py < c.h; py += 0.25)
            for (double px = 0.125; px < c.w; px += 0.25) {
                bool takes_ink = false;
                for (int ty = static_cast<int>(py - 1.5); ty <= static_cast<int>(py + 0.5) && !takes_ink; ++ty)
                    for (int tx = static_cast<int>(px - 1.5); tx <= static_cast<int>(px + 0.5) && !takes_ink; ++tx)
                        takes_ink = tx >= 0 && ty >= 0 && tx < c.w && ty < c.h && std::abs(tx + 0.5 - px) < 1 &&
                                    std::abs(ty + 0.5 - py) < 1 && c.inked(tx, ty);
                if (!takes_ink) continue;
                ++reached;
                ASSERT_TRUE(in_band(px, py)) << "a pixel at " << px << ", " << py << " takes ink the band leaves out";
            }
        EXPECT_GT(reached, 0);
        double area = 0;
        for (std::size_t k = 0; k < band.size(); ++k) {
            const eng::InkRay &a = band[k], &n = band[(k + 1) % band.size()];
            area += ((a.ox - a.ix) * (n.oy - a.iy) - (a.oy - a.iy) * (n.ox - a.ix) + (n.ox - a.ix) * (n.iy - a.iy) -
                     (n.oy - a.iy) * (n.ix - a.ix)) / 2;
        }
        const InkBox b = eng::sprites().ink_box(spr, 0);
        const double box = (b.x1 - b.x0) * (b.y1 - b.y0);
        EXPECT_LE(std::abs(area), 0.75 * box);
        EXPECT_NEAR(eng::sprites().ink_band(spr, 0).saves, box - std::abs(area), 1e-3 * box);
        eng::sprites().release_frame(spr, 0);
        EXPECT_EQ(eng::sprites().ink_band(spr, 0).rays.size(), band.size());   // kept with the box
        eng::sprites().remove(spr);
    }
}

// The game's own pictures with wide clear margins, drawn as the game draws them: moved by
// fractions of a pixel, scaled, mirrored, turned, tinted, tiled, in each mode that trims.
class InkDrawn : public ::testing::TestWithParam<bool> {};

TEST_P(InkDrawn, APictureDrawnOverItsInkAloneLooksAsDrawnWhole) {
    art_load();
    gfxtest::TestScreen screen(GetParam(), kW, kH);
    if (!screen.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    using eng::BlendMode;
    struct Case {
        const char* what;
        const char* sprite;
        int frame;
        BlendMode mode;
        std::function<void(int)> draw;
        double most = 0.9;   // of the pixels drawn whole; a ring is drawn over its band alone
        enum { any, one_quad, band } sent = any;
    };
    const Case cases[] = {
        {"a spark moved by fractions of a pixel", "spr_star", 2, BlendMode::normal,
         [](int s) { eng::draw_sprite_ext(s, 2, 100.3, 200.7, 0.6, 0.6, 0, eng::c_white, 0.2); }},
        {"a tinted halo, turned", "spr_th_halo", 1, BlendMode::normal,
         [](int s) { eng::draw_sprite_ext(s, 1, 360, 640, 1.25, 1.25, 37, 0xC08040, 0.45); }, 0.6, Case::band},
        {"a halo stretched and turned past a half", "spr_th_halo", 0, BlendMode::normal,
         [](int s) { eng::draw_sprite_ext(s, 0, 300.4, 700.6, 1.3, 0.9, 200, eng::c_white, 0.7); }, 0.6, Case::band},
        {"a ring mirrored", "spr_hero_ring", 0, BlendMode::normal,
         [](int s) { eng::draw_sprite_ext(s, 0, 361.5, 300.25, -1.2, 1.2, 0, eng::c_white, 0.8); }, 0.6, Case::band},
        {"a ring added, upside down", "spr_hero_ring", 2, BlendMode::add,
         [](int s) { eng::draw_sprite_ext(s, 2, 200.5, 500, 0.9, -0.9, 45, 0x80C0FF, 0.8); }, 0.6, Case::band},
        {"a ring drawn too small for a band to pay", "spr_hero_ring", 1, BlendMode::normal,
         [](int s) { eng::draw_sprite_ext(s, 1, 100.5, 100, 0.12, 0.12, 30, eng::c_white, 1); }, 0.9, Case::one_quad},
        {"a glow added", "spr_glow", 0, BlendMode::add, [](int s) { eng::draw_sprite_ext(s, 0, 200, 900, 2.5, 2.5, 0, 0x40FF40, 0.6); }},
        {"the cut-in's shadow, barely turned", "spr_sp_dialog", 1, BlendMode::normal,
         [](int s) { eng::draw_sprite_ext(s, 1, -200, 900, 1, 1.02, 0.8, 0x101010, 1); }},
        {"a dais subtracted", "spr_th_dais", 0, BlendMode::subtract,
         [](int s) { eng::draw_sprite_ext(s, 0, 360, 1100, -1, 1, 0, eng::c_white, 0.95); }},
        {"sparks tiled over the screen", "spr_star", 5, BlendMode::normal,
         [](int s) { eng::draw_sprite_tiled_ext(s, 5, 13.3, 7.7, 1, 1, eng::c_white, 0.4); }},
        {"sparks tiled mirrored", "spr_star", 5, BlendMode::normal,
         [](int s) { eng::draw_sprite_tiled_ext(s, 5, -20.5, 3.25, -0.8, 0.8, 0xFFC080, 0.7); }},
    };
    eng::set_renderer(screen.get());
    eng::view_set(0, 0, kW, kH);
    auto frame = [&](const Case& c, bool ink, double* filled, double* triangles) {
        eng::draw_ink_only(ink);
        eng::FillMeter meter(*screen.get());
        eng::set_renderer(&meter);
        eng::draw_frame_begin();
        eng::draw_clear(0x806040);
        eng::gpu_set_blendmode(c.mode);
        c.draw(sprite_of(c.sprite));
        eng::gpu_set_blendmode(eng::BlendMode::normal);
        eng::draw_frame_end();
        eng::set_renderer(screen.get());
        eng::draw_ink_only(true);
        *filled = meter.pixels_per_frame() - kW * kH;   // less the clear
        *triangles = 0;
        for (const eng::FillMeter::Row& row : meter.rows()) *triangles += row.what.starts_with(c.sprite) ? row.triangles : 0;
        return screen.get()->read_pixels(eng::kScreen, 0, 0, kW, kH);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double whole_px = 0, ink_px = 0, tris = 0;
        (void)eng::sprites().frame(sprite_of(c.sprite), c.frame);   // its pixels seen
        const eng::Image whole = frame(c, false, &whole_px, &tris);
        const eng::Image inked = frame(c, true, &ink_px, &tris);
        if (GetParam()) {
            // A turned quad's texel steps are worked out from other corners: a level or two.
            EXPECT_EQ(gfxtest::differing_colours(inked, whole, 2), 0);
            EXPECT_LT(ink_px, c.most * whole_px) << ink_px << " pixels against " << whole_px;
            if (c.sent != Case::any) {
                EXPECT_EQ(tris > 2, c.sent == Case::band) << tris << " triangles";
            }
        } else {
            // SDL's software renderer places a quad's texels from its corners: drawn whole.
            EXPECT_EQ(gfxtest::differing_colours(inked, whole, 0), 0);
            EXPECT_EQ(ink_px, whole_px);
        }
    }
    eng::set_renderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, InkDrawn, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

}  // namespace
}  // namespace game::testing
