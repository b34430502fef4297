// Glyph atlases hold coverage alone, one byte a pixel, and a texture takes only the rows
// where glyphs were added since its last upload: text drawn after new glyphs arrive (on the
// same shelf, on new shelves, and after the atlas grew) is the picture a renderer that saw
// every glyph at once puts on screen. Run on the software renderer always, and on ours
// where a display is available (e.g. under Xvfb).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/sdl_renderer.h"
#include "gfx_fixture.h"

using namespace eng;

namespace {

constexpr int W = 480, H = 360;

// One renderer of a kind over its own target; null r when the kind cannot run here.
struct Backend {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> soft;
    std::unique_ptr<GlRenderer> gl;
    Renderer* r = nullptr;

    explicit Backend(bool ours) {
        if (!ours) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (sdl) soft = std::make_unique<SdlRenderer>(sdl);
            r = soft.get();
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            window = SDL_CreateWindow("atlas", 0, 0, W, H, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window) gl = GlRenderer::create(window);
            if (gl) gl->set_keep_frames(true);   // frames are read after they ended
            r = gl.get();
        }
    }
    ~Backend() {
        set_renderer(nullptr);
        soft.reset();
        gl.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

// Lines of CJK characters from `first` on, `per_line` to a line, `lines` of them.
std::string cjk_block(char32_t first, int per_line, int lines) {
    std::string s;
    for (int l = 0; l < lines; ++l) {
        for (int k = 0; k < per_line; ++k) {
            const char32_t c = first + static_cast<char32_t>(l * per_line + k);
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        s += '\n';
    }
    return s;
}

Image draw_texts(Renderer* r, int font, const std::vector<std::string>& texts) {
    set_renderer(r);
    view_set(0, 0, W, H);
    draw_frame_begin();
    draw_clear(c_black);
    draw_set_font(font);
    draw_set_colour(c_white);
    for (std::size_t k = 0; k < texts.size(); ++k) draw_text(4 + 160.0 * static_cast<double>(k % 3), 4 + 120.0 * static_cast<double>(k / 3), texts[k]);
    draw_frame_end();
    Image shot = r->read_pixels(kScreen, 0, 0, W, H);
    set_renderer(nullptr);
    return shot;
}

int differing(const Image& a, const Image& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.px.size() && i < b.px.size(); ++i) n += !(a.px[i] == b.px[i]);
    return n + static_cast<int>(a.px.size() > b.px.size() ? a.px.size() - b.px.size() : b.px.size() - a.px.size());
}

class GlyphAtlas : public ::testing::TestWithParam<bool> {};

TEST_P(GlyphAtlas, TextDrawnAsGlyphsArriveMatchesTextDrawnWithAllOfThemKnown) {
    Backend steady(GetParam());
    if (!steady.r) GTEST_SKIP() << "no renderer of this kind here: " << SDL_GetError();
    const int font = font_add(gfxtest::font_path(), 28, false, 32, 40);
    ASSERT_GE(font, 0);
    // Each frame brings glyphs the atlas has not seen: two on the open shelf, then
    // enough for new shelves, then enough that the atlas grows, then one more.
    const std::vector<std::vector<std::string>> frames = {
        {"ab"},
        {"ab", cjk_block(0x4E00, 2, 1)},
        {"ab", cjk_block(0x4E00, 2, 1), cjk_block(0x4E10, 5, 2)},
        {"ab", cjk_block(0x4E00, 2, 1), cjk_block(0x4E10, 5, 2), cjk_block(0x4F00, 5, 5), cjk_block(0x5000, 5, 5),
         cjk_block(0x5100, 5, 5)},
        {"abz", cjk_block(0x4E00, 2, 1), cjk_block(0x4E10, 5, 2), cjk_block(0x4F00, 5, 5), cjk_block(0x5000, 5, 5),
         cjk_block(0x5100, 5, 5)},
    };
    int grown = 0, last_h = font_atlas(font, nullptr)->h;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const Image seen = draw_texts(steady.r, font, frames[f]);
        grown += font_atlas(font, nullptr)->h != last_h;
        last_h = font_atlas(font, nullptr)->h;
        Backend fresh(GetParam());   // its texture takes the whole atlas at once
        ASSERT_NE(fresh.r, nullptr);
        EXPECT_EQ(differing(seen, draw_texts(fresh.r, font, frames[f])), 0) << "frame " << f;
    }
    EXPECT_GT(grown, 0) << "the atlas never grew: the case is not covered";
    font_delete(font);
}

// Pixels of the picture inside [x0, x1) × [y0, y1) that text lit.
int lit(const Image& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.at(x, y).r > 64;
    return n;
}

// A line shown every frame, and each frame a block of glyphs the font has not drawn yet,
// until the atlas has filled and started over, twice. Every frame must show both texts as
// a font that never filled shows them (new glyphs were invisible once the atlas was full),
// and the texture must match one that took the whole atlas at once.
TEST_P(GlyphAtlas, AFullAtlasStartsOverAndItsTextKeepsShowing) {
    Backend steady(GetParam());
    if (!steady.r) GTEST_SKIP() << "no renderer of this kind here: " << SDL_GetError();
    constexpr double kSize = 100, kScale = 0.3;
    const int font = font_add(gfxtest::font_path(), kSize, false, 32, 32);
    ASSERT_GE(font, 0);
    const std::string line = cjk_block(0x4E00, 6, 1);
    const long long restarts_before = font_memory().atlas_restarts;
    auto draw = [&line](Renderer* r, int f, const std::string& block) {
        set_renderer(r);
        view_set(0, 0, W, H);
        draw_frame_begin();
        draw_clear(c_black);
        draw_set_font(f);
        draw_set_colour(c_white);
        draw_text_transformed(4, 4, line, kScale, kScale, 0);
        draw_text_transformed(4, 60, block, kScale, kScale, 0);
        draw_frame_end();
        Image shot = r->read_pixels(kScreen, 0, 0, W, H);
        set_renderer(nullptr);
        return shot;
    };
    int tallest = 0, frames_after = 0;
    for (int k = 0; k < 48 && frames_after < 16; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::string block = cjk_block(static_cast<char32_t>(0x5000 + 40 * k), 10, 4);
        const Image seen = draw(steady.r, font, block);
        tallest = std::max(tallest, font_atlas(font, nullptr)->h);
        if (font_memory().atlas_restarts > restarts_before) ++frames_after;
        // Scaled text samples the atlas at coordinates rounded against the texture's height,
        // which differs between the two renderers within a frame that grew the atlas: a few
        // edge pixels may differ, a glyph from the wrong rows would not.
        Backend fresh(GetParam());
        ASSERT_NE(fresh.r, nullptr);
        EXPECT_LE(differing(seen, draw(fresh.r, font, block)), lit(seen, 0, 0, W, H) / 25);
        const int roomy = font_add(gfxtest::font_path(), kSize, false, 32, 32);
        const Image want = draw(fresh.r, roomy, block);
        font_delete(roomy);
        for (auto [y0, y1] : {std::pair{0, 56}, std::pair{56, H}}) {
            const int got = lit(seen, 0, y0, W, y1), expected = lit(want, 0, y0, W, y1);
            ASSERT_GT(expected, 500);
            EXPECT_NEAR(got, expected, expected / 10) << "rows " << y0 << "-" << y1;
        }
    }
    EXPECT_EQ(tallest, 4096) << "the atlas never filled: the case is not covered";
    EXPECT_GE(font_memory().atlas_restarts, restarts_before + 2);
    EXPECT_LT(font_atlas(font, nullptr)->h, 4096);
    font_delete(font);
}

INSTANTIATE_TEST_SUITE_P(Backends, GlyphAtlas, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ours" : "software"; });

// The store's own count covers every font alive, whatever its id, at one byte a pixel.
TEST(GlyphAtlasMemory, EveryLiveFontsAtlasIsCountedAtOneByteAPixel) {
    const FontMemory before = font_memory();
    std::vector<int> gone;
    for (int k = 0; k < 300; ++k) gone.push_back(font_add(gfxtest::font_path(), 12, false, 32, 32));
    for (int id : gone) font_delete(id);
    const int font = font_add(gfxtest::font_path(), 30, false, 32, 127);
    ASSERT_GT(font, 255);
    const AlphaImage* atlas = font_atlas(font, nullptr);
    ASSERT_NE(atlas, nullptr);
    const FontMemory now = font_memory();
    EXPECT_EQ(now.atlases, before.atlases + 1);
    EXPECT_EQ(now.atlas_bytes, before.atlas_bytes + static_cast<std::size_t>(atlas->w) * atlas->h);
    EXPECT_GT(now.glyphs_rasterised, before.glyphs_rasterised + 90);   // the Latin range, inked
    font_delete(font);
    EXPECT_EQ(font_memory().atlases, before.atlases);
}

// Text shown small takes its glyphs from the face opened again near the shown size; a face
// that cannot be opened again (its file gone since) leaves the text drawn from the font
// itself, frame after frame, and the font still goes cleanly.
TEST(SmallText, AFaceThatCannotBeOpenedAgainKeepsDrawingFromItsOwnFont) {
    Backend soft(false);
    ASSERT_NE(soft.r, nullptr);
    const std::string copy = std::string(STAIRDUEL_DATA_DIR) + "/../small_text_face.ttf";
    std::filesystem::copy_file(gfxtest::font_path(), copy, std::filesystem::copy_options::overwrite_existing);
    const int font = font_add(copy, 100, false, 32, 32);
    std::filesystem::remove(copy);
    ASSERT_GE(font, 0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        set_renderer(soft.r);
        view_set(0, 0, W, H);
        draw_frame_begin();
        draw_clear(c_black);
        draw_set_font(font);
        draw_set_colour(c_white);
        draw_text_transformed(4, 4, "子弹", 0.3, 0.3, 0);
        draw_frame_end();
        const Image shot = soft.r->read_pixels(kScreen, 0, 0, W, H);
        set_renderer(nullptr);
        EXPECT_GT(lit(shot, 0, 0, W, H), 50) << "the text still shows";
    }
    font_delete(font);
    EXPECT_FALSE(font_exists(font));
}

}  // namespace
