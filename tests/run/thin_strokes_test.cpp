// Thin strokes at the default 450 x 800 window: the bar of 一, the dot of 丶 and a dash, in the
// game's text font at the smallest line it draws (a readable line of 25 design pixels),
// leave lit pixels where they stand, under SDL's software renderer and our OpenGL one.
// thin_strokes_<renderer>.png is the frame read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kW = 450, kH = 800;   // the window a new player gets

class ThinStrokes : public RunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThinStrokes, OneStrokeGlyphsStayLitAtTheDefaultWindow) {
    gfxtest::TestScreen screen(GetParam(), kW, kH);
    if (!screen.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    struct Case {
        std::string before, stroke;
    } cases[] = {{"像黄蜂", "一"}, {"小巧轻便", "丶"}, {"300", "-"}, {"", "一"}};
    eng::set_renderer(screen.get());
    eng::view_set(0, 0, 720, 1280);   // the design space, shown at 450 x 800
    const int font = fx_text_font();
    eng::draw_set_font(font);
    const double scale = 25 / eng::string_height("一");   // a line 25 design pixels tall
    eng::draw_frame_begin();
    eng::draw_clear(0x000000);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
    // Each line at eight fractions of a window pixel down: a stroke must not hang on where
    // its row happens to fall.
    constexpr int kSteps = 8;
    const auto line_y = [](int n, int step) { return 60 + 36.0 * (n * kSteps + step) + step * (720.0 / kW) / kSteps; };
    for (int n = 0; n < 4; ++n)
        for (int step = 0; step < kSteps; ++step)
            eng::draw_text_transformed(40, line_y(n, step), cases[n].before + cases[n].stroke + "样", scale, scale, 0);
    eng::draw_frame_end();
    const eng::Image shot = screen.get()->read_pixels(eng::kScreen, 0, 0, kW, kH);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("thin_strokes_") + (GetParam() ? "gl" : "soft") + ".png")));
    const double k = kW / 720.0;
    for (int n = 0; n < 4; ++n)
        for (int step = 0; step < kSteps; ++step) {
            const Case& c = cases[n];
            SCOPED_TRACE(c.before + c.stroke + " at " + std::to_string(step) + "/8 of a pixel down");
            // The stroke's own cell: between the text before it and the character after.
            const double l = 40 + eng::string_width(c.before) * scale, r = l + eng::string_width(c.stroke) * scale;
            const double y = line_y(n, step);
            int brightest = 0;
            for (int py = static_cast<int>(y * k); py < static_cast<int>((y + 25) * k) + 1; ++py)
                for (int px = static_cast<int>(l * k) + 1; px < static_cast<int>(r * k); ++px)
                    brightest = std::max<int>(brightest, shot.at(px, py).g);
            EXPECT_GE(brightest, 110) << "a stroke a player can see";
        }
    eng::set_renderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, ThinStrokes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

}  // namespace
}  // namespace game::testing
