// The desktop window resized by its edges: the real window (on the display-less video
// driver) is resized as a window manager resizes it, and the app loop takes the event.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/design_space.h"
#include "core/save_store.h"
#include "engine/app/app.h"
#include "engine/input/input.h"
#include "tests/core/sys_all_fixture.h"

namespace game::testing {
namespace {

SDL_Window* the_window() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

class WindowResize : public AppStart {
protected:
    void SetUp() override {
        AppStart::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // The app loop over the app controller; `at` runs inside the steps, frame by frame,
    // until it says stop.
    void run(const std::function<bool(int frame)>& at) {
        eng::AppConfig config;
        config.audio = false;
        config.software_renderer = true;
        config.max_frames = 60;
        int frame = 0;
        eng::AppHooks hooks;
        hooks.start = [&] { start(); };
        hooks.step = [&] {
            world_.step();
            return at(frame++);
        };
        hooks.finish = [&] { eng::instance_destroy(*app_); };
        ASSERT_EQ(eng::run_app(config, hooks), 0);
    }
};

TEST_F(WindowResize, ADraggedSizeIsSavedAndTheNextStartOpensAtIt) {
    put_save({{"v401", "4"}});
    double shrink = 0, back = 0;
    run([&](int frame) {
        if (frame == 2) SDL_SetWindowSize(the_window(), 800, 1000);   // the player drags
        if (frame == 4) {
            shrink = app_->window_size;
            // The design keeps its aspect: 1000 rows tall, centred with bars left and right.
            EXPECT_EQ(eng::window_get_width(), 800);
            EXPECT_DOUBLE_EQ(eng::window_to_design_x(400), 360);
            EXPECT_DOUBLE_EQ(eng::window_to_design_y(1000), 1280);
            EXPECT_DOUBLE_EQ(eng::window_to_design_x(400 - 281.25), 0);
            EXPECT_DOUBLE_EQ(port_size().h, 1000);
            // Back to the size the game opened at, then wider again: each is heard.
            SDL_SetWindowSize(the_window(), 450, 800);
        }
        if (frame == 6) {
            back = app_->window_size;
            // A size the display-less driver's 1024 x 768 display holds, so the next start can open at it.
            SDL_SetWindowSize(the_window(), 700, 640);
        }
        return frame < 8;
    });
    EXPECT_DOUBLE_EQ(shrink, 1.28);
    EXPECT_DOUBLE_EQ(back, 1.6);
    EXPECT_DOUBLE_EQ(SC_INI_R(kSaveSection, "window_size", 0), 2);
    EXPECT_TRUE(seal_ok(text()));

    int w = 0, h = 0;
    run([&](int frame) {
        if (frame < 2) return true;
        SDL_GetWindowSize(the_window(), &w, &h);
        return false;
    });
    EXPECT_EQ(w, 360);   // 720 / 2
    EXPECT_EQ(h, 640);
}

TEST_F(WindowResize, TheTallScreenKeepsItsOwnAspectAndTheGamesOwnSizeIsNoResize) {
    put_save({{"v401", "4"}, {"dpi_ratio", "1"}});
    run([&](int frame) {
        // The start's own fit came back as a size event: nothing is saved. (450 x 990 at the
        // stored size; the display-less driver's display is 768 rows, which is all it gets.)
        if (frame == 3) {
            EXPECT_EQ(eng::window_get_height(), 768);
            EXPECT_EQ(key("window_size"), "<absent>");
            SDL_SetWindowSize(the_window(), 1000, 768);   // wider only: the height rules
        }
        if (frame < 6) return true;
        EXPECT_DOUBLE_EQ(app_->window_size, 1584.0 / 768);
        EXPECT_DOUBLE_EQ(eng::window_to_design_x(500), 360);
        EXPECT_DOUBLE_EQ(eng::window_to_design_y(768), 1584);
        return false;
    });
    EXPECT_DOUBLE_EQ(SC_INI_R(kSaveSection, "window_size", 0), 1584.0 / 768);
}

// A stored size opens centred in the display's usable area for that size, not where the
// first 450 x 800 window stood, and never larger than that area: a size that does not fit
// opens smaller for this start only, and the stored one waits for a larger display.
TEST_F(WindowResize, OpensCentredForItsOwnSizeAndNeverLargerThanTheDisplay) {
    struct Case {
        const char* stored;
        int w, h;   // on the display-less driver's 1024 x 768 display
    } cases[] = {
        {"2", 360, 640},      // fits as stored
        {"1.25", 432, 768},   // 576 x 1024 does not fit: the display's height rules
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        put_save({{"v401", "4"}, {"window_size", c.stored}});
        SDL_Rect usable{};
        int x = -1, y = -1, w = 0, h = 0;
        double setting = 0;
        run([&](int frame) {
            if (frame < 2) return true;
            SDL_Window* win = the_window();
            SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(win), &usable);
            SDL_GetWindowPosition(win, &x, &y);
            SDL_GetWindowSize(win, &w, &h);
            setting = app_->window_size;
            EXPECT_DOUBLE_EQ(port_size().h, c.h);
            return false;
        });
        ASSERT_EQ(usable.w, 1024);
        ASSERT_EQ(usable.h, 768);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(x, usable.x + (usable.w - c.w) / 2);
        EXPECT_EQ(y, usable.y + (usable.h - c.h) / 2);
        EXPECT_DOUBLE_EQ(setting, std::stod(c.stored));
        EXPECT_EQ(key("window_size"), c.stored);
    }
}

TEST_F(WindowResize, OffTheDesktopAResizeChangesNoSetting) {
    set_platform(Platform::android);
    put_save({{"v401", "4"}});
    run([&](int frame) {
        if (frame == 2) SDL_SetWindowSize(the_window(), 800, 1000);
        if (frame < 4) return true;
        EXPECT_EQ(app_->window_size, 1);
        return false;
    });
    EXPECT_EQ(key("window_size"), "<absent>");
}

}  // namespace
}  // namespace game::testing
