// What the player sees of a devil fight: the devil bound by a pact walks in after the floor's
// opponent falls and fights with its own skills. One frame per devil is kept as a PNG
// beside the build for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "growth/sins.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

struct DevilShot {
    double n;
    const char* name;
    int frames;   // fought before the picture
};

void PrintTo(const DevilShot& d, std::ostream* os) { *os << d.name; }

class SinShot : public RunTest, public ::testing::WithParamInterface<DevilShot> {};

int near_colour(const eng::Image& img, int x0, int y0, int x1, int y1, int colour) {
    const int r = colour & 255, gr = colour >> 8 & 255, b = colour >> 16 & 255;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.w, x1); ++x) {
            const eng::Rgba c = img.at(x, y);
            n += std::abs(c.r - r) + std::abs(c.g - gr) + std::abs(c.b - b) < 60;
        }
    return n;
}

TEST_P(SinShot, TheBoundDevilStepsInAndFightsWithItsOwnSkills) {
    const DevilShot d = GetParam();
    start_duel(0);
    set_v2s(2, 100000);
    run()->sin_flag = d.n;
    g().first<enemy>()->hp = 0;
    enemy* devil = nullptr;
    ASSERT_TRUE(g().step_until([&] {
        devil = g().first<enemy>();
        return devil && devil->is_sin == d.n && devil->pp == 1;
    }, 4000));
    if (d.n == 1) devil->boss_skill_time.set(1, 120);   // the spiral of a revival
    if (d.n == 2) {
        devil->boss_skill_v.set(1, 24);                  // meals eaten so far
        fire_e(*devil, 721);                             // and a bite on its way back
    }
    if (d.n == 5) fire_e(*devil, 753);                   // its raging claw hunting the hero
    g().step(d.frames);
    ASSERT_EQ(g().first<enemy>(), devil);
    EXPECT_EQ(run()->bosstxt, get_sin_data(1, d.n).text()) << "the panel names the devil";

    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("sin_") + d.name + ".png")));
    // The devil's body shows in its own colour where it stands.
    const int colour = static_cast<int>(get_sin_data(0, d.n).num());
    const int x = static_cast<int>(devil->x), y = static_cast<int>(devil->y);
    EXPECT_GT(near_colour(shot, x - 80, y - 200, x + 80, y + 20, colour), 200);
}

INSTANTIATE_TEST_SUITE_P(Devils, SinShot,
                         ::testing::Values(DevilShot{1, "lust", 60}, DevilShot{2, "gluttony", 90},
                                           DevilShot{5, "wrath", 80}, DevilShot{4, "sloth", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
