// Drawing less for the same picture. Our OpenGL renderer cuts a disc of one colour into large
// triangles rather than a fan of slivers, and a disc holding the whole target goes as the
// target's rectangle; the pixels must be those of the fan, there and in SDL's software
// renderer (the tests' pictures). One opaque colour over the whole target becomes a clear.
// The fill meter counts what a frame's draws cover.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/sdl_renderer.h"
#include "gfx_fixture.h"

using namespace eng;

namespace {

constexpr int W = 320, H = 240;

// A backend to draw frames with and read back: our GL renderer in a hidden window, or SDL's
// software renderer on a surface.
class Backend {
public:
    explicit Backend(bool gl) {
        if (gl) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
            window_ = SDL_CreateWindow("fill test", 0, 0, W, H, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window_) gl_ = GlRenderer::create(window_);
            r_ = gl_.get();
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
            if (sdl_) soft_ = std::make_unique<SdlRenderer>(sdl_);
            r_ = soft_.get();
        }
    }
    ~Backend() {
        set_renderer(nullptr);
        gl_.reset();
        soft_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
    }
    Renderer* get() { return r_; }
    Image frame(const std::function<void()>& draw) {
        set_renderer(r_);
        view_set(0, 0, W, H);
        draw_frame_begin();
        draw_clear(rgb(30, 40, 50));
        draw();
        Image img = r_->read_pixels(kScreen, 0, 0, W, H);
        draw_frame_end();
        return img;
    }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlRenderer> gl_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> soft_;
    Renderer* r_ = nullptr;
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

INSTANTIATE_TEST_SUITE_P(Backends, DiscPixels, ::testing::Values(true, false),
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

// The meter over the recorder: pixels are each draw's area on its target after clipping.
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
        double pixels, hidden, unseen;
    };
    const Want want[] = {{"front", "rectangle", 20000, 0, 0},
                         {"back", "rectangle", 2600, 2600, 100},
                         {"front", "rectangle -> surface 0", 200, 0, 0}};
    const auto rows = meter.rows();
    ASSERT_EQ(rows.size(), std::size(want));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].who, want[k].who);
        EXPECT_EQ(rows[k].what.substr(0, 9), std::string(want[k].what).substr(0, 9));
        EXPECT_NEAR(rows[k].pixels, want[k].pixels, 1e-6);
        EXPECT_NEAR(rows[k].hidden, want[k].hidden, 1e-6);
        EXPECT_NEAR(rows[k].unseen, want[k].unseen, 1e-6);
    }
    EXPECT_NEAR(meter.pixels_per_frame(), 22800, 1e-6);
}

}  // namespace
