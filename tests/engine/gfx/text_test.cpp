// Measuring and wrapping text: the numbers every backend draws with.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/sdl_renderer.h"
#include "gfx_fixture.h"

using namespace eng;

namespace {

// Checks string measuring, wrapping and font loading against widths taken from the font itself, so
// few expectations depend on one font's exact metrics. The font is loaded once for the suite,
// while each test gets its own recording renderer and selects the font again in SetUp, so a test
// may switch fonts without restoring. TearDown clears the global renderer before the recorder it
// points to is destroyed.
class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = font_add(gfxtest::font_path(), 24, false, 32, 127); }
    void SetUp() override {
        // A fatal failure here skips the test body, so a font that did not load is reported by its
        // path.
        ASSERT_GE(font, 0) << gfxtest::font_path();
        set_renderer(&rec);
        draw_set_font(font);
    }
    void TearDown() override { set_renderer(nullptr); }
    // With a line separation of 10 the height is 10 per line, so dividing gives the line count:
    // three lines measure 30 and yield 3.
    static double lines(std::string_view s, double wrap) { return string_height_ext(s, 10, wrap) / 10; }

    static inline int font = -1;
    HeadlessRenderer rec;
};

TEST_F(Text, CjkWidthIsTheSumOfItsGlyphs) {
    double one = string_width("子");
    EXPECT_GT(one, 18);
    EXPECT_DOUBLE_EQ(string_width("子弹时间"), 4 * one);
}

TEST_F(Text, LatinAndDigitsComeFromTheFallbackFont) {
    // ch.ttf has no Latin letters or digits; they must still have width.
    EXPECT_GT(string_width("0"), 5);
    EXPECT_GT(string_width("HP 100"), string_width("HP"));
}

TEST_F(Text, NewlinesStackLinesAndTheWidestWins) {
    double h1 = string_height("子");
    EXPECT_DOUBLE_EQ(string_height("子\n弹\n时"), 3 * h1);
    EXPECT_DOUBLE_EQ(string_width("子\n子弹时\n弹"), string_width("子弹时"));
    EXPECT_DOUBLE_EQ(string_height_ext("子\n弹", 40, -1), 80);
}

TEST_F(Text, WrapsAtSpacesAndBetweenCjkCharacters) {
    // Wrap widths are multiples of one glyph's width. At 3.5 glyphs three characters fit, so six
    // take two lines; at exactly 2 glyphs two still fit, giving three lines. A wrap of -1 turns
    // wrapping off.
    const double g = string_width("子");
    const double word = string_width("aaa bbb");
    struct Case {
        const char* text;
        double wrap;
        double lines;
    } cases[] = {
        {"一二三四五六", 3.5 * g, 2},
        {"一二三四五六", 2 * g, 3},
        {"一二三四五六", -1, 1},
        {"aaa bbb ccc", word + 1, 2},
        {"aaa bbb ccc", 1, 3},          // every word alone, none broken
        {"abcdefghij", 10, 1},          // a word longer than the width stays whole
        {"aaa 一二三", string_width("aaa 一"), 2},
        {"一\n二三四", 2 * g, 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(lines(c.text, c.wrap), c.lines) << c.text << " / " << c.wrap;
}

TEST_F(Text, TheSpaceAtABreakIsDropped) {
    double w = string_width("aaa");
    // One unit more than "aaa" leaves no room for "bbb", so the text breaks there; a space still
    // counted at the break would widen the first line.
    EXPECT_DOUBLE_EQ(string_width_ext("aaa bbb", -1, w + 1), std::max(w, string_width("bbb")));
}

TEST_F(Text, UnreadableFontsAndBadTextFailQuietly) {
    EXPECT_EQ(font_add("/nonexistent/ch.ttf", 24, false, 32, 127), -1);
    std::string junk = std::string(STAIRDUEL_DATA_DIR) + "/../junk_font.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // font_add opens the file.
    std::ofstream(junk) << "not a font at all";
    EXPECT_EQ(font_add(junk, 24, false, 32, 127), -1);
    std::remove(junk.c_str());
    EXPECT_EQ(font_add(gfxtest::font_path(), 0, false, 32, 127), -1);

    EXPECT_TRUE(std::isfinite(string_width("\xff\xfe\xc3")));  // malformed UTF-8
    // No font has this index: text measures zero and drawing it records no call.
    draw_set_font(9999);
    EXPECT_EQ(string_width("abc"), 0);
    draw_text(0, 0, "abc");
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(Text, SpriteFontAdvancesBySpriteWidthOrInk) {
    // Digit k has ink in columns 0..k of a 6 px wide frame.
    std::vector<Image> frames;
    for (int k = 0; k < 4; ++k) {
        Image img(6, 8);
        for (int x = 0; x <= k; ++x) img.at(x, 2) = Rgba{255, 255, 255, 255};
        frames.push_back(img);
    }
    SpriteInfo info;
    info.name = "text_digits";
    info.width = 6;
    info.height = 8;
    int spr = sprites().add(info, frames);
    // Frame 0 stands for '0', frame 1 for '1' and so on. The first font advances by the full frame
    // width plus 2, the second by the inked width plus 1.
    int mono = font_add_sprite(spr, '0', false, 2), prop = font_add_sprite(spr, '0', true, 1);
    draw_set_font(mono);
    EXPECT_DOUBLE_EQ(string_width("0123"), 4 * (6 + 2));
    EXPECT_DOUBLE_EQ(string_height("01"), 8);
    draw_set_font(prop);
    // Digit k has k + 1 inked columns, so the advances are 2 + 3 + 4 + 5 = 14.
    EXPECT_DOUBLE_EQ(string_width("0123"), (1 + 1) + (2 + 1) + (3 + 1) + (4 + 1));
    EXPECT_DOUBLE_EQ(string_width("09"), 1 + 1);  // no frame for 9: nothing drawn, no advance
    EXPECT_EQ(font_add_sprite(-5, '0', true, 0), -1);
}

TEST_F(Text, MeasuresAgreeAcrossBackends) {
    const char* s = "子弹时间 x99\n第二行";
    // Measured under the recorder first, as the reference for the same calls under SDL.
    double w = string_width_ext(s, 30, 120), h = string_height_ext(s, 30, 120);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(sdl, nullptr);
    {
        SdlRenderer r(sdl);
        set_renderer(&r);
        EXPECT_DOUBLE_EQ(string_width_ext(s, 30, 120), w);
        EXPECT_DOUBLE_EQ(string_height_ext(s, 30, 120), h);
        // Cleared while r still exists; r then goes out of scope before the SDL renderer it draws
        // with is destroyed.
        set_renderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surf);
}

}  // namespace
