// Drawing less for the same picture. Our OpenGL renderer cuts a disc or a round rectangle of
// one colour into large triangles rather than a fan of slivers, and a disc holding the whole
// target goes as the target's rectangle; the pixels must be those of the fan, there and in
// SDL's software renderer (the tests' pictures). One opaque colour over the whole target becomes a clear.
// The fill meter counts what a frame's draws cover. Layers that stand still from frame to
// frame are drawn once and copied after that.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/gfx/still_layer.h"
#include "gfx_fixture.h"
#include "test_screen.h"

using namespace eng;

namespace {

constexpr int W = 320, H = 240;

// A backend to draw frames with and read back.
class Backend {
public:
    explicit Backend(bool gl) : screen_(gl, W, H) {}
    Renderer* get() { return screen_.get(); }
    Image frame(const std::function<void()>& draw) {
        set_renderer(get());
        view_set(0, 0, W, H);
        draw_frame_begin();
        draw_clear(rgb(30, 40, 50));
        draw();
        // Read once the frame has ended: draws are held back until then (still layers).
        draw_frame_end();
        return get()->read_pixels(kScreen, 0, 0, W, H);
    }

private:
    gfxtest::TestScreen screen_;
};

// The disc as a fan from its centre over the same 128 rim points a disc this big is given.
void fan_disc(double cx, double cy, double r) {
    draw_primitive_begin(PrimKind::triangle_fan);
    draw_vertex(cx, cy);
    for (int i = 0; i <= 128; ++i) {
        const double a = 2 * std::numbers::pi * (i % 128) / 128;
        draw_vertex(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    draw_primitive_end();
}

int differing(const Image& a, const Image& b) {
    int n = 0;
    for (std::size_t k = 0; k < a.px.size() && k < b.px.size(); ++k) n += a.px[k] == b.px[k] ? 0 : 1;
    return n + static_cast<int>(a.px.size() != b.px.size());
}

struct DiscCase {
    const char* what;
    double x, y, r, alpha;
};

class DiscPixels : public ::testing::TestWithParam<bool> {};

TEST_P(DiscPixels, ADiscCoversThePixelsOfAFanFromItsCentre) {
    Backend b(GetParam());
    if (!b.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    const DiscCase cases[] = {
        {"inside, half clear", 160, 120, 95, 0.5},    {"inside, opaque", 150.3, 110.7, 100, 1},
        {"past the edge", 20, 200, 140, 0.5},          {"holding the target", 160, 120, 400, 0.4},
        {"two overlapping", 120, 120, 100, 0.3},
    };
    for (const DiscCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = [&](bool fan) {
            return b.frame([&] {
                draw_set_colour(rgb(250, 180, 40));
                draw_set_alpha(c.alpha);
                for (int k = 0; k < (std::string(c.what) == "two overlapping" ? 2 : 1); ++k) {
                    if (fan) fan_disc(c.x + 80 * k, c.y, c.r);
                    else draw_circle(c.x + 80 * k, c.y, c.r, false);
                }
                draw_set_alpha(1);
            });
        };
        const Image fan = scene(true), disc = scene(false);
        EXPECT_EQ(differing(fan, disc), 0);
        EXPECT_NE(fan.at(static_cast<int>(std::min(c.x, W - 1.0)), static_cast<int>(std::min(c.y, H - 1.0))),
                  (Rgba{30, 40, 50, 255}));
    }
}

// The round rectangle as a fan from its centre over the rim draw.h gives it: six segments
// a corner, clockwise from the top-right corner.
void fan_round_rect(double x1, double y1, double x2, double y2, double r) {
    draw_primitive_begin(PrimKind::triangle_fan);
    draw_vertex((x1 + x2) / 2, (y1 + y2) / 2);
    const double cx[4] = {x2 - r, x2 - r, x1 + r, x1 + r}, cy[4] = {y1 + r, y2 - r, y2 - r, y1 + r};
    for (int p = 0; p <= 28; ++p) {
        const int k = p % 28 / 7, i = p % 28 % 7;
        const double a = (-90 + 90 * k + 90.0 * i / 6) * std::numbers::pi / 180;
        draw_vertex(cx[k] + r * std::cos(a), cy[k] + r * std::sin(a));
    }
    draw_primitive_end();
}

// A filled round rectangle (a quest centre's panel) reaches our renderer's rasteriser as
// triangles between its rim points, none of them a sliver from the centre, and covers the
// pixels of the fan it was given.
TEST_P(DiscPixels, ARoundRectangleCoversThePixelsOfAFanFromItsCentre) {
    Backend b(GetParam());
    if (!b.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    struct Case {
        const char* what;
        double x1, y1, x2, y2, r, alpha;
    };
    const Case cases[] = {
        {"a panel, part clear", 12.5, 20.25, 300, 220, 15, 0.72},
        {"opaque, off whole pixels", 40.3, 30.7, 201.9, 90.1, 9, 1},
        {"past the edges", -30, 150, 350, 300, 24, 0.5},
        {"small corners", 100, 100, 140, 118, 2, 0.85},
    };
    auto* gl = dynamic_cast<GlRenderer*>(b.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int triangles[2] = {};
        auto scene = [&](bool fan) {
            Image shown = b.frame([&] {
                draw_set_colour(rgb(40, 30, 60));
                draw_set_alpha(c.alpha);
                if (fan) fan_round_rect(c.x1, c.y1, c.x2, c.y2, c.r);
                else draw_roundrect_ext(c.x1, c.y1, c.x2, c.y2, c.r, c.r, false);
                draw_set_alpha(1);
            });
            if (gl) triangles[fan] = gl->stats().triangles;
            return shown;
        };
        const Image fan = scene(true), round = scene(false);
        EXPECT_EQ(differing(fan, round), 0);
        EXPECT_NE(round.at(static_cast<int>((c.x1 + c.x2) / 2), static_cast<int>((c.y1 + c.y2) / 2)), (Rgba{30, 40, 50, 255}));
        // 28 rim points: the fan's 28 triangles pair up as the halves of 14 quads; the 26
        // between the points alone go as a quad each, its other half empty.
        if (gl) {
            EXPECT_EQ(triangles[false] - triangles[true], 2 * (26 - 14));
        }
    }
}

// A glow's discs, drawn as one stack, cover exactly the pixels the discs one by one cover
// (each band's outlines are the discs' own), in the same colour but for the rounding of the
// discs' blends, and fill each pixel once.
TEST_P(DiscPixels, ADiscStackLooksAsItsDiscsDrawnOneByOneAndFillsItsAreaOnce) {
    Backend b(GetParam());
    if (!b.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    struct Case {
        const char* what;
        double x, y, r, alpha;
        int steps;
        double zoom;   // design units shown per screen pixel below 1: a close camera
    };
    const Case cases[] = {
        {"small, outlines of 24 to 48 points", 160.5, 120.25, 30, 0.8, 12, 1},
        {"large, past the edges", 40, 200, 220, 0.35, 12, 1},
        {"holding the target", 160, 120, 900, 0.5, 10, 1},
        {"under a close camera", 162, 118, 60, 0.6, 12, 0.1},
        {"one step", 100, 100, 50, 0.5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgba ground{30, 40, 50, 255};
        auto scene = [&](bool stack) {
            return b.frame([&] {
                view_set(c.x - W * c.zoom / 2, c.y - H * c.zoom / 2, W * c.zoom, H * c.zoom);
                draw_set_colour(rgb(250, 180, 40));
                if (stack) {
                    draw_disc_stack(c.x, c.y, c.r, c.steps, c.alpha / c.steps);
                } else {
                    draw_set_alpha(c.alpha / c.steps);
                    for (int k = c.steps; k >= 1; --k) draw_circle(c.x, c.y, c.r * k / c.steps, false);
                }
                draw_set_alpha(1);
                view_set(0, 0, W, H);
            });
        };
        const Image discs = scene(false), stack = scene(true);
        int coverage_differs = 0, touched = 0;
        for (std::size_t k = 0; k < discs.px.size(); ++k) {
            const bool a = discs.px[k] != ground, s = stack.px[k] != ground;
            coverage_differs += a != s;
            touched += a;
        }
        EXPECT_GT(touched, 0);
        EXPECT_EQ(coverage_differs, 0);
        // Drawn disc by disc, each blend rounds (SDL's truncates); the stack rounds once per
        // pixel, so it stays within 2 of the exact mix where m discs lie over a pixel.
        const double one = std::round(c.alpha / c.steps * 255) / 255;
        auto exact = [&](int ch_colour, int ch_ground, int m) {
            return ch_ground + (ch_colour - ch_ground) * (1 - std::pow(1 - one, m));
        };
        for (int k = 1; k <= c.steps; ++k) {
            const double rr = c.r * (k - (k == 1 ? 1.0 : 0.5)) / c.steps;   // the centre, then mid-band
            const int sx = static_cast<int>((c.x + rr * std::cos(0.3) - (c.x - W * c.zoom / 2)) / c.zoom);
            const int sy = static_cast<int>((c.y + rr * std::sin(0.3) - (c.y - H * c.zoom / 2)) / c.zoom);
            if (sx < 0 || sy < 0 || sx >= W || sy >= H || c.r / c.steps / c.zoom < 6) continue;
            const Rgba got = stack.at(sx, sy);
            const int m = c.steps - k + 1;
            SCOPED_TRACE("band " + std::to_string(k));
            EXPECT_NEAR(got.r, exact(250, ground.r, m), 2);
            EXPECT_NEAR(got.g, exact(180, ground.g, m), 2);
            EXPECT_NEAR(got.b, exact(40, ground.b, m), 2);
        }
        EXPECT_EQ(gfxtest::differing_colours(discs, stack, c.steps + 3), 0);
    }

    // Twelve discs fill 650 / 144 of the outer disc's area; the stack fills it once.
    FillMeter meter(*b.get());
    auto filled = [&](bool stack) {
        set_renderer(&meter);
        meter.reset();
        draw_frame_begin();
        draw_set_colour(c_white);
        if (stack) {
            draw_disc_stack(160, 120, 100, 12, 0.05);
        } else {
            draw_set_alpha(0.05);
            for (int k = 12; k >= 1; --k) draw_circle(160, 120, 100.0 * k / 12, false);
            draw_set_alpha(1);
        }
        draw_frame_end();
        set_renderer(b.get());
        return meter.pixels_per_frame();
    };
    const double area = std::numbers::pi * 100 * 100;
    EXPECT_NEAR(filled(true), area, 0.02 * area);
    EXPECT_NEAR(filled(false), area * 650 / 144, 0.02 * area * 650 / 144);
}

class StillPixels : public ::testing::TestWithParam<bool> {};

// Frames 0 to frames - 1 of the scene drawn piece by piece, then again with the still layer:
// each kept frame within 2 a channel of its plain one. What the layer did meanwhile.
StillStats kept_as_plain(Backend& b, int frames, const std::function<void(int)>& scene) {
    std::vector<Image> plain;
    draw_still_enable(false);
    for (int f = 0; f < frames; ++f) plain.push_back(b.frame([&] { scene(f); }));
    draw_still_enable(true);
    const StillStats before = draw_still_stats();
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Image kept = b.frame([&] { scene(f); });
        EXPECT_EQ(gfxtest::differing_colours(kept, plain[static_cast<std::size_t>(f)], 2), 0);
    }
    const StillStats after = draw_still_stats();
    return {after.kept - before.kept, after.redrawn - before.redrawn, after.frames - before.frames};
}

// A backdrop of still layers on either side of a moving piece, under another, frame after
// frame: the camera moves at frame 4 and one far piece changes colour at frame 6. Kept in
// still layers, every frame has the pixels of the same layers drawn one by one, but for a
// channel rounded up to 2 off where a layer is part covered.
TEST_P(StillPixels, KeptLayersLookAsTheLayersDrawnOneByOne) {
    Backend b(GetParam());
    if (!b.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    const int disc = gfxtest::disc_sprite("still_disc", 90, Rgba{240, 200, 60, 255});
    const int tile = gfxtest::flat_sprite("still_tile", 16, 16, {Rgba{40, 160, 220, 200}});
    auto scene = [&](int f) {
        view_set(f < 4 ? 0 : 12.5, f < 4 ? 0 : -7.25, W, H);
        {
            const StillDraws still;
            draw_set_alpha(0.7);
            draw_set_colour(rgb(90, 30, 120));
            draw_rectangle(-20, -20, W + 20, H + 20, false);   // over the frame's clear, half seen
            draw_set_alpha(1);
            draw_sprite_stretched_ext(tile, 0, 10, 5, W - 30, H - 10, c_white, 0.8);
            draw_sprite_ext(disc, 0, 150.4, 110.6, 2.3, 1.7, 13, rgb(255, 255, 255), 0.6);
            gpu_set_blendmode(BlendMode::add);
            draw_sprite_ext(disc, 0, 220, 140, 1.5, 1.5, -30, rgb(80, 120, 255), 0.5);
            gpu_set_blendmode(BlendMode::normal);
        }
        draw_set_colour(rgb(250, 250, 250));
        draw_rectangle(20 + 9 * f, 60, 60 + 9 * f, 90, false);   // moves every frame
        {
            const StillDraws still;
            draw_set_alpha(0.35);
            draw_set_colour(rgb(20, 200, 90));
            draw_rectangle(-20, -20, W + 20, H + 20, false);
            draw_set_alpha(1);
            draw_sprite_stretched_ext(tile, 0, 0, 40, W, H - 40, rgb(255, 160, 160), 0.5);
            gpu_set_blendmode(BlendMode::add);
            draw_sprite_ext(disc, 0, 260, 60, 2, 2, 45, rgb(255, 120, 40), 0.7);
            gpu_set_blendmode(BlendMode::normal);
            draw_sprite_ext(disc, 0, 60, 180, 1.2, 1.2, 0, f < 6 ? c_white : rgb(255, 90, 90), 1);
        }
        draw_set_colour(rgb(10, 10, 10));
        draw_rectangle(200 - 9 * f, 150, 240 - 9 * f, 190, false);   // moves every frame
    };
    const StillStats used = kept_as_plain(b, 8, scene);
    // Both layers are kept on frames 1-3 and 5-7. They are drawn anew once each change
    // has held for a frame (frames 1 and 5), the changed one without its changed piece at
    // frame 6 and with it again at frame 7.
    EXPECT_EQ(used.kept, 12);
    EXPECT_EQ(used.redrawn, 6);
    view_set(0, 0, W, H);
}

// An interface over a moving scene: a band at the top, one at the foot with a row of discs
// and rings in it, which fill little but send many triangles. Kept in a layer, they cost a
// copy of their two bands' rows alone (the screen between them stays clear in the layer),
// and the picture is the one drawn piece by piece but for rounding.
TEST_P(StillPixels, AnInterfacesBandsAreKeptAndCopiedOverTheirRowsAlone) {
    Backend b(GetParam());
    if (!b.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    constexpr int kTop = 20, kFoot = 30;
    auto scene = [&](int f) {
        view_set(0, 0, W, H);
        draw_set_colour(rgb(40, 60, 110));
        draw_rectangle(0, 0, W, H, false);
        draw_set_colour(rgb(250, 250, 250));
        draw_rectangle(20 + 9 * f, 60, 60 + 9 * f, 200, false);   // moves every frame
        {
            const StillDraws still;
            draw_set_colour(rgb(16, 16, 16));
            draw_set_alpha(0.6);
            draw_rectangle(0, 0, W, kTop, false);
            draw_rectangle(0, H - kFoot, W, H, false);
            for (int k = 0; k < 8; ++k) {
                draw_set_alpha(1);
                draw_set_colour(rgb(200, 200, 208));
                draw_circle(20 + 40 * k, H - kFoot / 2.0, 12, false);
                draw_set_alpha(0.8);
                draw_set_colour(c_white);
                draw_circle(20 + 40 * k, H - kFoot / 2.0, 12, true);
            }
            draw_set_alpha(1);
        }
        draw_set_colour(rgb(255, 200, 0));
        draw_rectangle(100, H - 20 - f, 110, H - 10 - f, false);   // hops over the foot's band
    };
    const StillStats used = kept_as_plain(b, 5, scene);
    // Drawn into its layer once the bands have held for a frame, and kept from then on.
    EXPECT_EQ(used.kept, 4);
    EXPECT_EQ(used.redrawn, 1);

    // Seen through the fill meter (a renderer of its own, so the layer is drawn again), the
    // third frame.
    FillMeter meter(*b.get());
    set_renderer(&meter);
    for (int f = 5; f < 8; ++f) {
        meter.reset();
        draw_frame_begin();
        scene(f);
        draw_frame_end();
    }
    set_renderer(nullptr);
    double copied = 0, rings = 0;
    for (const auto& r : meter.rows()) {
        if (r.what.starts_with("surface")) copied += r.pixels;
        if (r.what.starts_with("circle")) rings += r.triangles;
    }
    EXPECT_EQ(copied, W * (kTop + kFoot));
    EXPECT_EQ(rings, 0) << "the discs and rings are drawn from the layer";
}

INSTANTIATE_TEST_SUITE_P(Backends, DiscPixels, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });
INSTANTIATE_TEST_SUITE_P(Backends, StillPixels, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

TEST(OpaqueCover, OneColourOverTheWholeScreenHidesWhatWasDrawnAndShowsWhatFollows) {
    Backend b(true);
    if (!b.get()) GTEST_SKIP() << "no OpenGL here: " << SDL_GetError();
    const int spr = gfxtest::flat_sprite("fill_cover_under", 40, 40, {Rgba{255, 0, 0, 255}});
    const Image img = b.frame([&] {
        draw_sprite(spr, 0, 10, 10);
        draw_set_colour(rgb(0, 90, 200));
        draw_rectangle(-5, -5, W + 5, H + 5, false);
        draw_set_colour(rgb(255, 255, 255));
        draw_rectangle(100, 100, 120, 120, false);
    });
    EXPECT_EQ(img.at(20, 20), (Rgba{0, 90, 200, 255}));
    EXPECT_EQ(img.at(110, 110), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(img.at(300, 200), (Rgba{0, 90, 200, 255}));
}

// The meter over the recorder: pixels are each draw's area on its target after clipping, and
// every triangle sent counts, as a software rasteriser sets each one up.
TEST(FillMeter, CountsCoveredPixelsClippedHiddenAndTransparentByWhoDrew) {
    HeadlessRenderer rec({200, 100});
    FillMeter meter(rec);
    std::string who = "back";
    meter.set_labeller([&] { return who; });
    set_renderer(&meter);
    view_set(0, 0, 200, 100);
    draw_frame_begin();
    draw_set_colour(c_white);
    draw_rectangle(150, 50, 250, 150, false);   // a quarter in view: 50 × 50
    draw_set_alpha(0);
    draw_rectangle(0, 0, 10, 10, false);        // changes nothing
    draw_set_alpha(1);
    who = "front";
    draw_rectangle(-10, -10, 300, 300, false);  // the whole target, opaque: hides the rest
    const int surf = surface_create(20, 20);
    surface_set_target(surf);
    draw_rectangle(0, 0, 40, 10, false);        // 20 × 10 on the surface
    surface_reset_target();
    draw_frame_end();
    set_renderer(nullptr);

    struct Want {
        const char* who;
        const char* what;
        double pixels, hidden, unseen, triangles;
    };
    const Want want[] = {{"front", "rectangle", 20000, 0, 0, 2},
                         {"back", "rectangle", 2600, 2600, 100, 4},
                         {"front", "rectangle -> surface 0", 200, 0, 0, 2}};
    const auto rows = meter.rows();
    ASSERT_EQ(rows.size(), std::size(want));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].who, want[k].who);
        EXPECT_EQ(rows[k].what.substr(0, 9), std::string(want[k].what).substr(0, 9));
        EXPECT_NEAR(rows[k].pixels, want[k].pixels, 1e-6);
        EXPECT_NEAR(rows[k].hidden, want[k].hidden, 1e-6);
        EXPECT_NEAR(rows[k].unseen, want[k].unseen, 1e-6);
        EXPECT_EQ(rows[k].triangles, want[k].triangles);
    }
    EXPECT_NEAR(meter.pixels_per_frame(), 22800, 1e-6);
}

// What a bench leaves out to learn its cost is still counted, and only it is kept from the backend.
TEST(FillMeter, DrawsLeftOutAreCountedButNeverReachTheBackend) {
    HeadlessRenderer rec({200, 100});
    FillMeter meter(rec);
    std::string who = "back";
    meter.set_labeller([&] { return who; });
    meter.set_leave_out([](const std::string& w, const std::string& what) { return w == "front" && what == "circle"; });
    set_renderer(&meter);
    view_set(0, 0, 200, 100);
    draw_frame_begin();
    draw_set_colour(c_white);
    draw_circle(50, 50, 10, false);            // the right kind, drawn by another
    who = "front";
    draw_rectangle(0, 0, 10, 10, false);       // the right owner, another kind
    draw_circle(150, 50, 10, false);           // left out
    draw_frame_end();
    set_renderer(nullptr);

    EXPECT_EQ(rec.count(DrawKind::circle), 1);
    EXPECT_EQ(rec.count(DrawKind::rectangle), 1);
    const auto rows = meter.rows();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows) EXPECT_GT(r.pixels, 0) << r.who << ": " << r.what;
}

}  // namespace
