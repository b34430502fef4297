// A kill on map 0 as the player sees it: the last shot, the opponent's death, its fly-off
// and the climb, a few frames on the software renderer kept as PNGs beside the build. Each
// frame must read as a scene: no large flat block of pure white anywhere over the duel.
#include <algorithm>
#include <string>
#include <vector>

#include "effects/bg.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/enemy.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

bool white(const eng::Rgba& c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; }

// The largest side of a square of pure white found in the duel band (below the top bar,
// above the keys), by a running count of white runs.
int largest_white_square(const eng::Image& img) {
    const int top = 80, bottom = 1120;
    std::vector<int> up(static_cast<std::size_t>(img.w), 0);   // white run upward per column
    int best = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < img.w; ++x) up[static_cast<std::size_t>(x)] = white(img.at(x, y)) ? up[static_cast<std::size_t>(x)] + 1 : 0;
        // A square of side s ends here when s columns in a row all have runs of s or more.
        for (int side = best + 1; side <= 200; ++side) {
            int run = 0;
            bool found = false;
            for (int x = 0; x < img.w && !found; ++x) {
                run = up[static_cast<std::size_t>(x)] >= side ? run + 1 : 0;
                found = run >= side;
            }
            if (!found) break;
            best = side;
        }
    }
    return best;
}

class KillShots : public RunTest {
protected:
    // The opponent of the floor once it stands at its post.
    enemy* at_post() {
        enemy* foe = nullptr;
        const bool ok = g().step_until([&] { foe = g().first<enemy>(); return foe && foe->die == 0 && foe->pp == 1; }, 600);
        return ok ? foe : nullptr;
    }
    // Shoots the opponent down with real shots; false when none landed.
    bool shoot_down(enemy& foe) {
        foe.hp = 1;
        const double id = foe.id();
        for (int k = 0; k < 12; ++k) {
            g().tap(200, 900);
            if (g().step_until([&] { return !eng::find(id) || foe.die > 0; }, 120)) return true;
        }
        return false;
    }
    static std::vector<bg*> stairs() {
        std::vector<bg*> out;
        eng::with<bg>([&](bg& b) { out.push_back(&b); });
        std::sort(out.begin(), out.end(), [](bg* a, bg* b) { return a->index < b->index; });
        return out;
    }
};

TEST_F(KillShots, EachKillClimbsOneStairAndTheNextOpponentStandsOnItsTop) {
    global.GAME_MAP = 0;
    start_duel(0);
    enemy* foe = at_post();
    ASSERT_NE(foe, nullptr);
    EXPECT_DOUBLE_EQ(foe->y, 820);   // on the first stair, nine units above the hero's floor
    ASSERT_EQ(stairs().size(), 1u);
    for (int floor = 0; floor < 2; ++floor) {
        SCOPED_TRACE(floor);
        const double gy = global.gy, rise = 20 * get_gfl(floor);
        ASSERT_TRUE(shoot_down(*foe));
        // The scene scrolls while the hero climbs, down by the beaten stair's height.
        ASSERT_TRUE(g().step_until([&] { return global.gy > gy; }, 200));
        EXPECT_LT(global.gy, gy + rise);
        foe = at_post();
        ASSERT_NE(foe, nullptr);
        EXPECT_DOUBLE_EQ(global.gy, gy + rise);
        const std::vector<bg*> st = stairs();
        ASSERT_GE(st.size(), static_cast<std::size_t>(floor + 2));
        const bg& top = *st.back();
        EXPECT_NEAR(top.y, kStairFoot, 1e-9);   // the beaten top is now the hero's floor
        EXPECT_NEAR(foe->y, kStairFoot - 20 * top.fl, 1e-9);
    }
}

TEST_F(KillShots, AKillOnMapZeroLooksLikeTheGame) {
    global.GAME_MAP = 0;
    start_duel(0);
    ASSERT_EQ(global.GAME_MAP, 0);
    enemy* foe = at_post();
    ASSERT_NE(foe, nullptr);
    ASSERT_TRUE(shoot_down(*foe));

    struct Frame {
        int after;
        const char* name;
    };
    int at = 0;
    for (const Frame f : {Frame{1, "1_hit"}, Frame{4, "2_kill"}, Frame{12, "3_burst"}, Frame{30, "4_fly_off"},
                          Frame{70, "5_climb"}}) {
        SCOPED_TRACE(f.name);
        g().step(f.after - at - 1);
        at = f.after;
        eng::Image shot = g().shot_frame();
        ASSERT_EQ(shot.w, 720);
        EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("kill_map0_") + f.name + ".png")));
        EXPECT_LT(largest_white_square(shot), 16);
    }
}

}  // namespace
}  // namespace game::testing
