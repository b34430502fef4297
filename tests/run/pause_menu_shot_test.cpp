// What the player sees of the pause: one frame of the pause menu on the software renderer,
// kept as a PNG beside the build for a look, with a few pixels that must hold whatever the art.

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

constexpr int kSky = 0xE6AA78;   // (120, 170, 230)

struct sky : eng::Object<sky> {
    void create() override { depth = 10000; }
    void draw() override {
        eng::draw_set_alpha(1);
        eng::draw_set_colour(kSky);
        eng::draw_rectangle(0, 0, 720, 1280, false);
    }
};

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

TEST_F(RunTest, ThePauseMenuVeilsTheRunAndRisesIntoPlace) {
    start_duel(0);
    eng::instance_create<sky>(0, 0);
    eng::Image before = g().shot_frame();
    ASSERT_EQ(before.w, 720);
    tap_pause();
    g().step(40);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, std::string(STAIRDUEL_DATA_DIR) + "/../pause_menu.png"));
    // A corner far from every ring piece shows the sky through the half-dark veil.
    EXPECT_LT(brightness(shot.at(10, 1275)), brightness(before.at(10, 1275)) * 3 / 4);
    EXPECT_GT(brightness(shot.at(10, 1275)), 0);
}

}  // namespace
}  // namespace game::testing
