// What the player sees of the HUD in a running duel, one frame per mode on the software
// renderer, kept as PNGs for a look, with pixels that must hold whatever the art: white
// numbers on a dark top bar that leaves the corners free, the heart, and the number each mode
// puts in the middle of the bar.
#include <cstdlib>
#include <string>

#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

struct ModeShot {
    double index;   // of the mode table
    double mode;
    const char* name;
    const char* middle;   // what the middle of the bar reads
};

void PrintTo(const ModeShot& m, std::ostream* os) { *os << m.name; }

class HudShot : public RunTest, public ::testing::WithParamInterface<ModeShot> {};

TEST_P(HudShot, ADuelShowsTheTopBarTheKeysAndTheHeart) {
    const ModeShot m = GetParam();
    global.GAME_MAP = 0;
    start_duel(m.index);
    ASSERT_EQ(global.g_mode, m.mode);
    g().step(240);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("hud_") + m.name + ".png")));

    // The bar's body between the star count and the middle number is dark under white text.
    EXPECT_LT(brightness(shot.at(305, 48)), 3 * 110);
    // The white digits of the gold count stand out on it.
    int bright = 0;
    for (int y = 25; y < 50; ++y)
        for (int x = 440; x < 480; ++x) bright += brightness(shot.at(x, y)) > 3 * 200;
    EXPECT_GT(bright, 20);
    // The corners stay free for the toggles: the bar ends well before x 150 and x 570. A
    // patch, not one pixel, so a twinkling star that happens to match the bar can't decide it.
    const eng::Rgba body = shot.at(305, 20);
    int like_bar = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 130; x < 170; ++x) {
            const eng::Rgba c = shot.at(x, y);
            like_bar += std::abs(c.r - body.r) + std::abs(c.g - body.g) + std::abs(c.b - body.b) < 12;
        }
    EXPECT_LT(like_bar, 400);
    // The heart is red, the skill key's ring white.
    const eng::Rgba heart = shot.at(360, 1245);
    EXPECT_GT(heart.r, heart.g + 40);
    int ring = 0;
    for (int x = 560; x < 700; ++x) ring += brightness(shot.at(x, 1235)) > 3 * 230;
    EXPECT_GT(ring, 4);

    // The middle of the bar: the score (whole), the clock (always two decimals, a step on
    // from 12.3 seconds) or the floor, by mode.
    run()->n_game_score = run()->m_game_score = 1234.6;
    set_v2s(7, 123000);
    run()->gn = 7;
    g().step();
    EXPECT_TRUE(g().drew_text(m.middle)) << m.middle;
}

INSTANTIATE_TEST_SUITE_P(Modes, HudShot,
                         ::testing::Values(ModeShot{0, 0, "normal", "1234"}, ModeShot{2, 1, "speed", "12.32"},
                                           ModeShot{3, 2, "challenge", "7"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
