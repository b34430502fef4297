// The render probe: one frame with every kind of drawing call, drawn by each backend, saved
// as a PNG and checked at known pixels. The software renderer needs no display and always
// runs; SDL's accelerated renderer and our OpenGL one run where a display is available
// (e.g. under Xvfb), and ours must put the same picture on screen as SDL's.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/gfx/sprite.h"
#include "gfx_fixture.h"
#include "tests/support/shots.h"

using namespace eng;
using gfxtest::near_rgb;

namespace {

// Draws one fixed scene with a given backend and keeps the resulting pictures and measurements,
// which the tests then examine pixel by pixel. probe() builds the backend on first request, runs
// draw_scene twice, tears the backend down and caches the result, so the tests work on stored data
// and need no live renderer. The coordinates in the tests are those used in draw_scene: moving or
// resizing a shape there means changing its checks too. The last test compares the accelerated and
// OpenGL pictures with each other instead of with fixed colours.
constexpr int W = 640, H = 560;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kYellow{255, 255, 0, 255};

// The software backend draws into a surface in memory. The other two need a window: accelerated
// runs SDL's own renderer in it, ours runs GlRenderer.
enum class Backend { software, accelerated, ours };

// The result also becomes part of a test name, where GoogleTest accepts only letters, digits and
// underscores.
const char* backend_name(Backend b) {
    return b == Backend::software ? "software" : b == Backend::accelerated ? "accelerated" : "ours";
}

// Each backend gets its own file, so that running all three does not leave only the last picture.
std::string probe_png(Backend b) {
    return game::shot_path(b == Backend::software ? "render_probe.png"
                                                  : "render_probe_" + std::string(backend_name(b)) + ".png");
}

// A 32 × 32 sprite in four quadrants: red, green / blue, white.
int quadrant_sprite() {
    // Four different colours make a wrong part, a flip or swapped corners visible from a single
    // pixel in each quadrant.
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) img.at(x, y) = y < 16 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kWhite);
    SpriteInfo info;
    info.name = "probe_quadrants";
    info.width = info.height = 32;
    return sprites().add(info, {img});
}

// Digits 0-9 as frames 8 × 12; digit k is k + 1 columns wide, so the proportional width shows.
int digit_sprite() {
    std::vector<Image> frames;
    for (int k = 0; k < 10; ++k) {
        Image img(8, 12);
        // The cap at column 7 keeps the wide digits inside the image: digit 2 has 3 columns, while
        // 7, 8 and 9 all have 8.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x <= std::min(k, 7); ++x) img.at(x, y) = Rgba{255, 255, 255, 255};
        frames.push_back(img);
    }
    SpriteInfo info;
    info.name = "probe_digits";
    info.width = 8;
    info.height = 12;
    return sprites().add(info, frames);
}

// What is left of one backend's run once its renderer is gone. The scene is drawn twice into the
// same Probe, so the measurements and surface_px come from the second pass, while shot comes from
// the first and kept from the second.
struct Probe {
    Backend backend = Backend::software;
    std::string skipped;  // why this backend could not run here
    // Set only while the scene is being drawn. It is null again before the renderer is destroyed,
    // because the Probe itself lives on in the cache.
    Renderer* r = nullptr;
    Image shot;   // read while the frame was drawn
    Image kept;   // read after the frame ended, from a renderer asked to keep its frames
    int font = -1;
    // Width and height of the four character text, and the width of its first character alone.
    double cjk_w = 0, cjk_h = 0, cjk_one = 0;
    double wrap_h = 0;
    double digits_w = 0;
    Rgba surface_px{};
    bool png_written = false;
    // Taken from the file after loading it back, so they stay 0 when it cannot be read.
    int png_w = 0, png_h = 0;
};

// Drawn twice: first as the game draws, the picture read before the frame ends; then with
// the frame kept, read and saved after its end, as pictures between frames are taken.
void draw_scene(Probe& p, bool keep) {
    // The view has the size of the window, which makes scene coordinates and pixel coordinates the
    // same.
    view_set(0, 0, W, H);
    draw_frame_begin();
    draw_clear(c_black);
    draw_set_alpha(1);

    // Row A: rectangles and lines.
    draw_set_colour(c_red);
    draw_rectangle(10, 10, 60, 60, false);
    draw_set_colour(c_green);
    draw_rectangle(80, 10, 140, 60, true);
    draw_set_colour(c_white);
    draw_line_width(160, 35, 300, 35, 3);
    draw_set_colour(c_yellow);
    // The half puts the line through the middle of pixel row 50. On a whole number it would run
    // along the edge between two rows, and the row it lights could differ between renderers.
    draw_line(160, 50.5, 300, 50.5);
    draw_line_width_colour(320, 35, 460, 35, 6, c_red, c_blue);
    // The corner colours run clockwise from the top left: red, green, blue, white.
    draw_rectangle_colour(480, 10, 620, 60, c_red, c_green, c_blue, c_white, false);

    // Row B: circles, ellipse, triangles.
    draw_set_colour(c_green);
    draw_circle(50, 120, 30, false);
    draw_set_colour(c_blue);
    draw_circle(130, 120, 30, true);
    draw_circle_colour(210, 120, 30, c_red, c_black, false);
    draw_set_colour(c_white);
    draw_ellipse(260, 95, 360, 145, false);
    draw_set_colour(c_yellow);
    draw_triangle(380, 150, 440, 90, 500, 150, false);
    draw_triangle_colour(520, 150, 570, 90, 620, 150, c_red, c_green, c_blue, false);

    // Row C: sprites.
    int bar = gfxtest::flat_sprite("probe_bar", 16, 8, {kWhite}, 8, 4);
    int yellow = gfxtest::flat_sprite("probe_yellow", 16, 16, {kYellow});
    int red20 = gfxtest::flat_sprite("probe_red20", 20, 20, {kRed});
    int green20 = gfxtest::flat_sprite("probe_green20", 20, 20, {kGreen});
    int quads = quadrant_sprite();
    int disc = gfxtest::disc_sprite("probe_disc", 32, kWhite);
    draw_sprite_ext(bar, 0, 40, 215, 2, 2, 90, c_red, 1);
    draw_sprite(yellow, 0, 80, 180);
    draw_sprite(red20, 0, 110, 180);
    gpu_set_blendmode(BlendMode::add);
    // The squares overlap from (120, 190) to (130, 200). Adding there gives red plus green, which
    // is yellow, and outside the overlap green lands on black and stays green.
    draw_sprite(green20, 0, 120, 190);
    gpu_set_blendmode(BlendMode::normal);
    draw_sprite_part(quads, 0, 16, 0, 16, 16, 160, 180);
    draw_sprite_stretched(quads, 0, 200, 180, 64, 32);
    // The corners are given clockwise from the top left and form a 60 × 60 square, so the picture
    // is enlarged without being skewed.
    draw_sprite_pos(quads, 0, 280, 180, 340, 180, 340, 240, 280, 240, 1);
    // The part is the white quadrant, doubled to 32 × 32. On white the corner tints appear
    // undimmed.
    draw_sprite_general(quads, 0, 16, 16, 16, 16, 360, 180, 2, 2, 0, c_red, c_green, c_blue, c_white, 1);
    // Tiling fills its whole target, so it gets a surface of its own; on the screen it would paint
    // over the rows above.
    int tiles = surface_create(64, 64);
    surface_set_target(tiles);
    draw_clear_alpha(c_black, 0);
    // The offset of 4 means that tiles have to start at -12 to reach the top and left edges. The
    // transparent clear before it would let a gap show as black.
    draw_sprite_tiled(yellow, 0, 4, 4);
    surface_reset_target();
    draw_surface(tiles, 420, 180);
    draw_set_fog(true, 0xFF00FF);
    draw_sprite(disc, 0, 520, 215);
    draw_set_fog(false, 0);

    // Row D: text.
    p.font = font_add(gfxtest::font_path(), 32, false, 32, 127);
    draw_set_font(p.font);
    draw_set_colour(c_white);
    draw_text(10, 280, "子弹时间");
    // Measured while the font that drew the text is still set, since the string functions use the
    // current font.
    p.cjk_w = string_width("子弹时间");
    p.cjk_h = string_height("子弹时间");
    p.cjk_one = string_width("子");
    draw_text_colour(200, 280, "HH", c_red, c_blue, c_blue, c_red, 1);
    draw_text_transformed(300, 280, "Hi", 2, 2, 0);
    // The same text at the same x as the doubled one above, as a reference for its width.
    draw_text(300, 370, "Hi");
    // A limit of 3.5 characters fits three to a line, so the six characters wrap into two lines,
    // 40 apart.
    draw_text_ext(450, 280, "一二三四五六", 40, p.cjk_one * 3.5);
    p.wrap_h = string_height_ext("一二三四五六", 40, p.cjk_one * 3.5);
    int digits = font_add_sprite(digit_sprite(), '0', true, 1);
    draw_set_font(digits);
    draw_text(10, 370, "90");
    // Digits 1 and 2 are 2 and 3 columns wide and each is followed by a gap of 1, which makes 7.
    p.digits_w = string_width("12");

    // Row E: blend modes, surfaces, hue, bars, primitives.
    gpu_set_blendmode(BlendMode::add);
    draw_set_colour(make_colour_rgb(100, 50, 0));
    draw_rectangle(10, 400, 90, 440, false);
    draw_set_colour(make_colour_rgb(50, 100, 0));
    // The two rectangles share x from 50 to 90, where the channels add up to (150, 150, 0).
    draw_rectangle(50, 400, 130, 440, false);
    gpu_set_blendmode(BlendMode::normal);
    draw_set_colour(c_white);
    draw_rectangle(150, 400, 250, 440, false);
    gpu_set_blendmode(BlendMode::subtract);
    draw_set_colour(make_colour_rgb(100, 50, 25));
    // The left half lies on white and leaves 255 - 100, 255 - 50 and 255 - 25, so (155, 205, 230).
    // The right half lies on black, where the result stops at 0 and does not wrap around.
    draw_rectangle(200, 400, 300, 440, false);
    gpu_set_blendmode(BlendMode::normal);
    draw_set_colour(make_colour_rgb(60, 60, 60));
    draw_rectangle(320, 400, 400, 440, false);
    gpu_set_blendmode(BlendMode::max);
    draw_set_colour(make_colour_rgb(100, 20, 200));
    // Max works on each channel separately: (60, 60, 60) under (100, 20, 200) gives (100, 60,
    // 200), a colour that neither rectangle has.
    draw_rectangle(360, 400, 440, 440, false);
    gpu_set_blendmode(BlendMode::normal);

    int surf = surface_create(64, 64);
    surface_set_target(surf);
    draw_clear(c_blue);
    draw_set_colour(c_red);
    draw_rectangle(0, 0, 32, 32, false);
    surface_reset_target();
    draw_surface(surf, 460, 400);
    // The red square covers only the top left quarter, so (40, 40) reads the blue of the clear.
    p.surface_px = surface_getpixel(surf, 40, 40);
    int copy = sprite_create_from_surface(surf, 0, 0, 64, 64, 0, 0);
    draw_sprite(copy, 0, 540, 400);
    // Freed while the frame is still open: what was already drawn from it, and the sprite copied
    // from it, must both survive.
    surface_free(surf);

    int red16 = gfxtest::flat_sprite("probe_red16", 16, 16, {kRed});
    int turned120 = sprite_hue_shift(red16, 120), turned240 = sprite_hue_shift(red16, 240);
    draw_sprite(turned120, 0, 10, 470);
    draw_sprite(turned240, 0, 30, 470);
    // Drawn after both shifts to show that they made new sprites and left this one red.
    draw_sprite(red16, 0, 50, 470);
    // At 50 the bar fills x from 80 to 130 in the halfway mix of red and green. The rest shows the
    // grey back, with a black border around it.
    draw_healthbar(80, 470, 180, 490, 50, c_grey, c_red, c_green, BarDir::left_to_right, true, true);
    draw_set_colour(c_white);
    draw_roundrect(200, 460, 280, 500, false);
    // Packed colours hold blue in the high byte and red in the low one, the reverse of the order
    // in Rgba.
    draw_set_colour(0xFFFF00);  // cyan
    draw_primitive_begin(PrimKind::triangle_strip);
    // The vertices go in a Z: top left, top right, bottom left, bottom right. The strip then makes
    // two triangles that fill the rectangle; going around the outline would not.
    draw_vertex(300, 460);
    draw_vertex(360, 460);
    draw_vertex(300, 500);
    draw_vertex(360, 500);
    draw_primitive_end();
    draw_primitive_begin(PrimKind::triangle_fan);  // a pentagon, red at its top
    draw_vertex_colour(400, 480, c_white, 1);
    // Six rim vertices for five corners: k = 5 repeats the top corner at k = 0 to close the fan.
    // Hence k % 5, which colours both of them red.
    for (int k = 0; k <= 5; ++k) {
        double a = (90 + 72 * k) * 3.14159265358979 / 180;
        // The sine is subtracted because y grows downwards; 90° is then the top.
        draw_vertex_colour(400 + 20 * std::cos(a), 480 - 20 * std::sin(a), k % 5 == 0 ? c_red : c_white, 1);
    }
    draw_primitive_end();
    draw_set_colour(c_white);
    draw_primitive_begin(PrimKind::line_list);
    draw_vertex(430, 460.5);
    draw_vertex(450, 460.5);
    draw_primitive_end();
    draw_primitive_begin(PrimKind::line_strip);
    draw_vertex(430, 470.5);
    draw_vertex(450, 470.5);
    draw_vertex(450, 490.5);
    draw_primitive_end();
    draw_primitive_begin(PrimKind::point_list);
    draw_vertex(440, 500);
    draw_primitive_end();
    draw_primitive_begin_texture(PrimKind::triangle_list, quads, 0);
    // Two triangles sharing the diagonal from top left to bottom right. The texture coordinates
    // run from 0 to 1 over the sprite, so its 32 pixels are stretched to 64.
    draw_vertex_texture(460, 470, 0, 0);
    draw_vertex_texture(524, 470, 1, 0);
    draw_vertex_texture(524, 534, 1, 1);
    draw_vertex_texture(460, 470, 0, 0);
    draw_vertex_texture(524, 534, 1, 1);
    draw_vertex_texture(460, 534, 0, 1);
    draw_primitive_end();

    if (!keep) {
        // Read before the frame ends, with this renderer not yet asked to keep it.
        p.shot = p.r->read_pixels(kScreen, 0, 0, W, H);
        draw_frame_end();
        surface_free(tiles);
        return;
    }
    draw_frame_end();
    p.kept = p.r->read_pixels(kScreen, 0, 0, W, H);
    p.png_written = screen_save(probe_png(p.backend));
    // Loading the file back checks more than the return value of screen_save: the picture has to
    // decode, with the right size.
    if (SDL_Surface* back = IMG_Load(probe_png(p.backend).c_str())) {
        p.png_w = back->w;
        p.png_h = back->h;
        SDL_FreeSurface(back);
    }
    surface_free(tiles);
}

// Draws the scene once per backend and keeps the picture; the renderer is gone after.
const Probe& probe(Backend b) {
    // References into a std::map stay valid when other entries are added, so a test may hold the
    // results of two backends at once.
    static std::map<Backend, Probe> done;
    // A backend that could not run is cached as well, so its window is not tried again for each
    // test.
    if (auto it = done.find(b); it != done.end()) return it->second;
    Probe& p = done[b];
    p.backend = b;
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    if (b == Backend::software) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // GlRenderer is given a window created with the OpenGL flag. The window stays hidden, as
        // the picture is read back and not looked at.
        window = SDL_CreateWindow("probe", 0, 0, W, H, SDL_WINDOW_HIDDEN | (b == Backend::ours ? SDL_WINDOW_OPENGL : 0));
        if (window && b == Backend::accelerated)
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    std::unique_ptr<GlRenderer> gl = b == Backend::ours && window ? GlRenderer::create(window) : nullptr;
    std::unique_ptr<SdlRenderer> sdl_backend = sdl ? std::make_unique<SdlRenderer>(sdl) : nullptr;
    // At most one of the two exists. If neither was made, the pointer is null and the backend
    // counts as skipped.
    p.r = gl ? static_cast<Renderer*>(gl.get()) : sdl_backend.get();
    if (!p.r) {
        p.skipped = std::string("no renderer: ") + SDL_GetError();
    } else {
        set_renderer(p.r);
        draw_scene(p, false);
        // Switched on only after the first pass, so that the first picture comes from the ordinary
        // way of drawing and the two can be compared.
        if (gl) gl->set_keep_frames(true);
        draw_scene(p, true);
        // The drawing functions must let go of the renderer before it is destroyed below.
        set_renderer(nullptr);
        p.r = nullptr;
    }
    // Torn down from the top: first the wrappers, then the SDL renderer they use, then the window
    // or surface beneath it.
    sdl_backend.reset();
    gl.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    return p;
}

class RenderProbe : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        p = &probe(GetParam());
        // Software needs no display, so failing to start is an error there. For the other backends
        // it only skips the test.
        if (GetParam() == Backend::software) {
            ASSERT_TRUE(p->skipped.empty()) << p->skipped;
        }
        if (!p->skipped.empty()) GTEST_SKIP() << p->skipped;
    }
    Rgba px(int x, int y) const { return p->shot.at(x, y); }
    // One channel above 100 is enough, so text of any strong colour counts, while the faint pixels
    // at smoothed edges do not.
    bool lit(int x, int y) const {
        Rgba c = px(x, y);
        return c.r > 100 || c.g > 100 || c.b > 100;
    }
    const Probe* p = nullptr;
};

TEST_P(RenderProbe, WritesThePngOfTheFrame) {
    EXPECT_TRUE(p->png_written);
    EXPECT_EQ(p->png_w, W);
    EXPECT_EQ(p->png_h, H);
}

// A frame is drawn straight onto the window; one kept to be read after its end (a picture
// taken between frames) must show that same picture, to the pixel (a window holds no alpha).
TEST_P(RenderProbe, AFrameKeptForAfterItsEndIsTheFrameAsDrawn) {
    // The sizes must agree first, because the loop uses an index from one picture in both.
    ASSERT_EQ(p->kept.w, p->shot.w);
    ASSERT_EQ(p->kept.h, p->shot.h);
    int off = 0;
    for (std::size_t i = 0; i < p->shot.px.size(); ++i) {
        const Rgba a = p->kept.px[i], b = p->shot.px[i];
        // The comparison is a bool, so a pixel adds 1 however many of its channels differ.
        off += a.r != b.r || a.g != b.g || a.b != b.b;
    }
    EXPECT_EQ(off, 0) << "pixels that differ";
}

TEST_P(RenderProbe, RectanglesFillAndOutline) {
    EXPECT_TRUE(near_rgb(px(35, 35), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(80, 35), 0, 255, 0));    // outline edge
    EXPECT_TRUE(near_rgb(px(110, 35), 0, 0, 0));     // outline inside stays empty
    // The points lie 4 pixels inside the corners. That is about 8% of the height of 50, or some 20
    // levels of the neighbouring colour, hence the tolerance of 30.
    EXPECT_TRUE(near_rgb(px(484, 14), 255, 0, 0, 30));
    EXPECT_TRUE(near_rgb(px(616, 14), 0, 255, 0, 30));
    EXPECT_TRUE(near_rgb(px(616, 56), 0, 0, 255, 30));
    EXPECT_TRUE(near_rgb(px(484, 56), 255, 255, 255, 30));
}

TEST_P(RenderProbe, LinesHaveTheirWidthAndColours) {
    EXPECT_TRUE(near_rgb(px(230, 35), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(230, 42), 0, 0, 0));
    EXPECT_TRUE(near_rgb(px(230, 50), 255, 255, 0));
    EXPECT_TRUE(near_rgb(px(230, 52), 0, 0, 0));
    EXPECT_GT(px(324, 35).r, 200);
    EXPECT_GT(px(456, 35).b, 200);
    // The middle of the line, where red and blue contribute half each.
    EXPECT_TRUE(near_rgb(px(390, 35), 128, 0, 128, 25));
}

TEST_P(RenderProbe, CirclesEllipseAndTriangles) {
    EXPECT_TRUE(near_rgb(px(50, 120), 0, 255, 0));
    EXPECT_TRUE(near_rgb(px(50, 85), 0, 0, 0));
    EXPECT_TRUE(near_rgb(px(130, 120), 0, 0, 0));  // outline only
    int ring = 0;
    // The radius puts the edge at x = 160. The outline is thin and its exact column may vary, so
    // the brightest of five columns is taken.
    for (int x = 157; x <= 161; ++x) ring = std::max<int>(ring, px(x, 120).b);
    EXPECT_GT(ring, 200);
    EXPECT_GT(px(210, 120).r, 220);  // centre colour
    // 28 of 30 pixels from the centre leaves about 2/30 of the red, near 17.
    EXPECT_LT(px(238, 120).r, 60);   // edge colour
    EXPECT_TRUE(near_rgb(px(355, 120), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(310, 150), 0, 0, 0));
    EXPECT_TRUE(near_rgb(px(440, 130), 255, 255, 0));
    // At the centroid the three corner colours weigh a third each, and 255 / 3 is 85.
    EXPECT_TRUE(near_rgb(px(570, 130), 85, 85, 85, 20));  // interpolated at the centroid
}

TEST_P(RenderProbe, SpritesScaleRotateAndBlend) {
    // A 16 × 8 bar scaled 2 and turned 90°: 16 wide, 32 tall about (40, 215), tinted red.
    EXPECT_TRUE(near_rgb(px(40, 228), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(40, 202), 255, 0, 0));
    // An unturned bar would reach from x = 24 to 56 and cover this point, so black here shows the
    // rotation.
    EXPECT_TRUE(near_rgb(px(52, 215), 0, 0, 0));
    EXPECT_TRUE(near_rgb(px(88, 188), 255, 255, 0));
    EXPECT_TRUE(near_rgb(px(115, 185), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(125, 195), 255, 255, 0));  // green added on red
    EXPECT_TRUE(near_rgb(px(135, 205), 0, 255, 0));
}

TEST_P(RenderProbe, SpritePartsStretchAndCorners) {
    EXPECT_TRUE(near_rgb(px(168, 188), 0, 255, 0));  // the top-right quadrant only
    EXPECT_TRUE(near_rgb(px(180, 188), 0, 0, 0));
    EXPECT_TRUE(near_rgb(px(210, 186), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(254, 186), 0, 255, 0));
    EXPECT_TRUE(near_rgb(px(210, 206), 0, 0, 255));
    EXPECT_TRUE(near_rgb(px(254, 206), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(290, 190), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(330, 230), 255, 255, 255));
    EXPECT_GT(px(362, 182).r, 180);  // white quadrant under corner colours
    EXPECT_GT(px(389, 182).g, 180);
    EXPECT_GT(px(389, 209).b, 180);
}

TEST_P(RenderProbe, TiledSpriteCoversTheSurface) {
    // The first point is pixel (1, 1) of the surface, above and left of the offset, and the last
    // is (63, 63), its far corner.
    for (auto [x, y] : {std::pair{421, 181}, {450, 210}, {483, 243}}) EXPECT_TRUE(near_rgb(px(x, y), 255, 255, 0)) << x << "," << y;
}

TEST_P(RenderProbe, FogPaintsOneColourAndKeepsAlpha) {
    EXPECT_TRUE(near_rgb(px(520, 215), 255, 0, 255));
    EXPECT_TRUE(near_rgb(px(506, 201), 0, 0, 0));  // the disc's transparent corner
}

TEST_P(RenderProbe, CjkTextFillsItsMeasuredBox) {
        EXPECT_NEAR(p->cjk_w, 4 * p->cjk_one, 2);
    EXPECT_NEAR(p->cjk_one, 32, 6);
    int inside = 0;
    for (int y = 280; y < 280 + p->cjk_h; ++y)
        for (int x = 10; x < 10 + p->cjk_w; ++x) inside += lit(x, y);
    // Strokes cover only part of the box, so 8% lit is enough to tell text from an empty area.
    EXPECT_GT(inside, p->cjk_w * p->cjk_h * 0.08);
    // Each glyph cell has ink.
    for (int k = 0; k < 4; ++k) {
        int cell = 0;
        for (int y = 280; y < 280 + p->cjk_h; ++y)
            for (int x = 10 + static_cast<int>(k * p->cjk_one); x < 10 + static_cast<int>((k + 1) * p->cjk_one); ++x) cell += lit(x, y);
        EXPECT_GT(cell, 20) << "glyph " << k;
    }
    int outside = 0;
    // Starts 2 pixels past the measured width to allow for rounding, and stops short of the next
    // text at x = 200.
    for (int y = 280; y < 280 + p->cjk_h; ++y)
        for (int x = 12 + static_cast<int>(p->cjk_w); x < 190; ++x) outside += lit(x, y);
    EXPECT_EQ(outside, 0);
}

TEST_P(RenderProbe, TextCornerColoursRunAcrossTheBox) {
    int red = 0, blue = 0;
    for (int y = 280; y < 320; ++y) {
        // Red has to be more than twice the blue plus 40. That leaves out the black background as
        // well as the purple in the middle of the gradient.
        for (int x = 200; x < 215; ++x) red += px(x, y).r > 2 * px(x, y).b + 40;
        for (int x = 225; x < 245; ++x) blue += px(x, y).b > 2 * px(x, y).r + 40;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
}

TEST_P(RenderProbe, ScaledTextIsTwiceAsWide) {
    auto ink_width = [this](int y0, int y1) {
        // With no ink found these starting values give a negative width, which the ASSERT on plain
        // below catches.
        int left = W, right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 300; x < 440; ++x)
                if (lit(x, y)) left = std::min(left, x), right = std::max(right, x);
        return right - left + 1;
    };
    int plain = ink_width(370, 400), scaled = ink_width(280, 360);
    ASSERT_GT(plain, 5);
    EXPECT_NEAR(scaled, 2 * plain, 3);
}

TEST_P(RenderProbe, WrappedTextTakesTwoLines) {
    EXPECT_DOUBLE_EQ(p->wrap_h, 80);
    int first = 0, second = 0;
    for (int x = 450; x < W; ++x) {
        // The lines start at y = 280 and 320. Leaving out 2 rows at the top and bottom of each
        // keeps one line's ink from counting for the other.
        for (int y = 282; y < 318; ++y) first += lit(x, y);
        for (int y = 322; y < 358; ++y) second += lit(x, y);
    }
    EXPECT_GT(first, 30);
    EXPECT_GT(second, 30);
}

TEST_P(RenderProbe, SpriteFontGlyphsAreProportional) {
    EXPECT_DOUBLE_EQ(p->digits_w, (2 + 1) + (3 + 1));
    // "90": nine is 8 columns (capped by the sprite), then 1 px gap, then zero is 1 column.
    EXPECT_TRUE(near_rgb(px(14, 375), 255, 255, 255));
    // With the text at x = 10, the nine fills columns 10 to 17, the gap is 18, the zero is 19, and
    // 20 is black again.
    EXPECT_TRUE(near_rgb(px(18, 375), 0, 0, 0));
    EXPECT_TRUE(near_rgb(px(19, 375), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(20, 375), 0, 0, 0));
}

TEST_P(RenderProbe, AdditiveRectanglesSum) {
    EXPECT_TRUE(near_rgb(px(30, 420), 100, 50, 0, 3));
    EXPECT_TRUE(near_rgb(px(70, 420), 150, 150, 0, 3));
    EXPECT_TRUE(near_rgb(px(110, 420), 50, 100, 0, 3));
}

TEST_P(RenderProbe, SubtractAndMaxBlend) {
    EXPECT_TRUE(near_rgb(px(175, 420), 255, 255, 255, 3));
    EXPECT_TRUE(near_rgb(px(225, 420), 155, 205, 230, 3));
    EXPECT_TRUE(near_rgb(px(275, 420), 0, 0, 0, 3));
    EXPECT_TRUE(near_rgb(px(340, 420), 60, 60, 60, 3));
    EXPECT_TRUE(near_rgb(px(380, 420), 100, 60, 200, 3));
    EXPECT_TRUE(near_rgb(px(420, 420), 100, 20, 200, 3));
}

TEST_P(RenderProbe, SurfaceDrawnBackAndCopiedToASprite) {
    EXPECT_TRUE(near_rgb(px(470, 410), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(510, 450), 0, 0, 255));
    // Tolerance 0: a plain clear read straight from the surface has to be exact. It must also be
    // opaque, as the alpha check shows.
    EXPECT_TRUE(near_rgb(p->surface_px, 0, 0, 255, 0));
    EXPECT_EQ(p->surface_px.a, 255);
    EXPECT_TRUE(near_rgb(px(550, 410), 255, 0, 0));
    EXPECT_TRUE(near_rgb(px(590, 450), 0, 0, 255));
}

TEST_P(RenderProbe, HueShiftTurnsRedToGreenAndBlue) {
    EXPECT_TRUE(near_rgb(px(18, 478), 0, 255, 0, 2));
    EXPECT_TRUE(near_rgb(px(38, 478), 0, 0, 255, 2));
    EXPECT_TRUE(near_rgb(px(58, 478), 255, 0, 0, 2));
}

TEST_P(RenderProbe, HealthbarFillsHalfWithTheMixedColour) {
    EXPECT_TRUE(near_rgb(px(100, 480), 128, 128, 0, 3));
    EXPECT_TRUE(near_rgb(px(160, 480), 128, 128, 128, 3));
    EXPECT_TRUE(near_rgb(px(80, 470), 0, 0, 0, 3));
}

TEST_P(RenderProbe, RoundrectAndPrimitives) {
    EXPECT_TRUE(near_rgb(px(240, 480), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(201, 461), 0, 0, 0));  // rounded corner
    EXPECT_TRUE(near_rgb(px(240, 461), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(330, 480), 0, 255, 255));
    EXPECT_GT(px(400, 463).r, 200);              // pentagon: red towards its top vertex
    // Green comes only from the white corners here, so a limit on it shows that the red vertex
    // dominates near the tip.
    EXPECT_LT(px(400, 463).g, 200);
    EXPECT_TRUE(near_rgb(px(400, 490), 255, 255, 255, 20));
    EXPECT_TRUE(near_rgb(px(440, 460), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(440, 470), 255, 255, 255));
    EXPECT_GT(std::max(px(449, 480).r, px(450, 480).r), 240);  // a hairline on a pixel edge
    EXPECT_TRUE(near_rgb(px(440, 500), 255, 255, 255));
    EXPECT_TRUE(near_rgb(px(470, 480), 255, 0, 0));  // textured: the sprite's quadrants
    EXPECT_TRUE(near_rgb(px(515, 525), 255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderProbe, ::testing::Values(Backend::software, Backend::accelerated, Backend::ours),
                         [](const auto& info) { return backend_name(info.param); });

// Our renderer replaces SDL's in the window: the probe frame must come out as SDL's does,
// up to the rounding of a blend here and there.
TEST(RenderProbeOurs, PutsTheSamePictureOnScreenAsSdlsRenderer) {
    // Both results come from the cache if the tests above have run; otherwise they are drawn now,
    // so this test also works alone.
    const Probe& sdl = probe(Backend::accelerated);
    const Probe& ours = probe(Backend::ours);
    if (!sdl.skipped.empty() || !ours.skipped.empty()) GTEST_SKIP() << sdl.skipped << ours.skipped;
    ASSERT_EQ(ours.shot.w, sdl.shot.w);
    ASSERT_EQ(ours.shot.h, sdl.shot.h);
    int off = 0, worst = 0;
    for (std::size_t i = 0; i < ours.shot.px.size(); ++i) {
        const Rgba a = ours.shot.px[i], b = sdl.shot.px[i];
        // The largest difference in a single channel, with alpha left out. Up to 2 levels are
        // accepted, and worst only serves the failure message.
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        off += d > 2;
        worst = std::max(worst, d);
    }
    EXPECT_EQ(off, 0) << "pixels off by more than 2 (worst " << worst << ")";
}

}  // namespace
