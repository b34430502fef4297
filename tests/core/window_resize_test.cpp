// The desktop window resized by its edges: the real window (on the display-less video
// driver) is resized as a window manager resizes it, and the app loop takes the event.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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
            SDL_SetWindowSize(the_window(), 800, 1000);
        }
        return frame < 8;
    });
    EXPECT_DOUBLE_EQ(shrink, 1.28);
    EXPECT_DOUBLE_EQ(back, 1.6);
    EXPECT_DOUBLE_EQ(SC_INI_R(kSaveSection, "window_size", 0), 1.28);
    EXPECT_TRUE(seal_ok(text()));

    int w = 0, h = 0;
    run([&](int frame) {
        if (frame < 2) return true;
        SDL_GetWindowSize(the_window(), &w, &h);
        return false;
    });
    EXPECT_EQ(w, 562);   // 720 / 1.28, whole pixels
    EXPECT_EQ(h, 1000);
}

TEST_F(WindowResize, TheTallScreenKeepsItsOwnAspectAndTheGamesOwnSizeIsNoResize) {
    put_save({{"v401", "4"}, {"dpi_ratio", "1"}});
    run([&](int frame) {
        // The start's own fit to 450 x 990 came back as a size event: nothing is saved.
        if (frame == 3) {
            EXPECT_EQ(eng::window_get_height(), 990);
            EXPECT_EQ(key("window_size"), "<absent>");
            SDL_SetWindowSize(the_window(), 1000, 990);   // wider only: the height rules
        }
        if (frame < 6) return true;
        EXPECT_DOUBLE_EQ(app_->window_size, 1584.0 / 990);
        EXPECT_DOUBLE_EQ(eng::window_to_design_x(500), 360);
        EXPECT_DOUBLE_EQ(eng::window_to_design_y(990), 1584);
        return false;
    });
    EXPECT_DOUBLE_EQ(SC_INI_R(kSaveSection, "window_size", 0), 1584.0 / 990);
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
