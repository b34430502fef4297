// The app, started for our OpenGL renderer, tells a software rasteriser how many threads
// to share its window's pixels among before the driver starts; the display-less video
// driver stands in for the screen, so the window falls back as on a machine without GL.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/gfx/gl_renderer.h"

namespace {

struct Case {
    const char* what;
    double window_size;        // the design (720 × 1280) shrunk by this
    bool software;             // the software renderer asked for: no OpenGL driver at all
    const char* already;       // LP_NUM_THREADS before the start, or none
    std::optional<int> want;   // after it, or unset
};

std::optional<int> threads_after(const Case& c) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (c.already)
        ::setenv("LP_NUM_THREADS", c.already, 1);
    else
        ::unsetenv("LP_NUM_THREADS");
    eng::AppConfig config;
    config.audio = false;
    config.software_renderer = c.software;
    config.window_size = c.window_size;
    config.max_frames = 2;
    EXPECT_EQ(eng::run_app(config, [] { return true; }), 0) << c.what;
    const char* v = std::getenv("LP_NUM_THREADS");
    std::optional<int> got = v ? std::optional<int>(std::atoi(v)) : std::nullopt;
    ::unsetenv("LP_NUM_THREADS");
    return got;
}

TEST(RasterThreads, TheWindowsPixelsSetTheCountAndTheEnvironmentsOwnStands) {
    const int cores = std::max(1, SDL_GetCPUCount());
    const Case cases[] = {
        {"the desktop window, 450 x 800: four threads' worth of pixels", 1.6, false, nullptr, std::min(cores, 4)},
        {"a window four times the design: many more", 0.5, false, nullptr, std::min(cores, 1440 * 2560 / 90000)},
        {"a tiny window still gets two", 8, false, nullptr, std::min(cores, 2)},
        {"a count the player set stands", 1.6, false, "7", 7},
        {"the software renderer loads no driver to tell", 1.6, true, nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(threads_after(c), c.want) << c.what;
}

}  // namespace
