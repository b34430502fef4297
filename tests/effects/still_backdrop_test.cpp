// A map's backdrop kept in still layers looks as the backdrop drawn piece by piece. The duel
// is entered as the game does it; then the clock stops, the particles go and only the room's
// ground and the backdrop pieces stay shown, so every frame is the same picture and a frame
// drawn with the layers can be laid over one drawn without them, under SDL's software
// renderer and our OpenGL one. (Layers on either side of animated ones: StillPixels.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/bbg.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/still_layer.h"
#include "tests/engine/gfx/gfx_fixture.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

constexpr int kW = 720, kH = 1280;

class StillBackdrop : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    // A duel on `map` brought to rest: nothing moves and only the backdrop is shown.
    void still_duel(double map) {
        TearDown();
        SetUp();
        link_->j_map = map;
        start_duel(1);
        ASSERT_EQ(global.GAME_MAP, map);
        set_v2s(2, 100000);   // the opponent's fire must not end the look
        g().step(150);
        global.GAME_SPEED = 0;
        g().world().with<eng::Instance>([](eng::Instance& i) {
            if (!dynamic_cast<bbg*>(&i) && !dynamic_cast<room_backdrop*>(&i)) i.visible = false;
        });
        eng::particles_reset();
    }
    eng::Image frame(eng::Renderer& r) {
        g().step(1);
        return r.read_pixels(eng::kScreen, 0, 0, kW, kH);
    }
    // Five frames through the still layers, each laid over one drawn without them; what each
    // drew from kept layers and into them.
    std::vector<eng::StillStats> kept_frames(eng::Renderer& r) {
        eng::draw_still_enable(false);
        const eng::Image plain = frame(r);
        eng::draw_still_enable(true);
        std::vector<eng::StillStats> used;
        for (int f = 0; f < 5; ++f) {
            const eng::StillStats before = eng::draw_still_stats();
            const eng::Image shown = frame(r);
            used.push_back({eng::draw_still_stats().kept - before.kept, eng::draw_still_stats().redrawn - before.redrawn});
            EXPECT_EQ(gfxtest::differing_colours(shown, plain, 2), 0) << "frame " << f;
        }
        return used;
    }
};

TEST_P(StillBackdrop, EachMapsBackdropKeptLooksAsItsPiecesDrawnOneByOne) {
    gfxtest::TestScreen screen(GetParam(), kW, kH);
    if (!screen.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    struct Case {
        double map;
        const char* what;
        bool kept;   // false: its animated layers leave no still run worth a screen's copy
    };
    const Case cases[] = {{0, "towers in the map's hue", true},           {3, "plain layers", true},
                          {6, "a temple and its statue", true},           {1, "drifting plants and light shafts", false},
                          {4, "a volcano over the scrolling sky", true}, {10, "floating rocks", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("map ") + std::to_string(static_cast<int>(c.map)) + ": " + c.what);
        still_duel(c.map);
        eng::set_renderer(screen.get());
        const std::vector<eng::StillStats> used = kept_frames(*screen.get());
        // The first frame is drawn piece by piece, the second draws its layers once, and the
        // frames after it draw the same layers from their surfaces.
        EXPECT_EQ(used[0].kept + used[0].redrawn, 0);
        EXPECT_EQ(used[1].redrawn >= 1, c.kept);
        EXPECT_EQ(used[1].kept, used[1].redrawn);
        for (std::size_t f = 2; f < used.size(); ++f) {
            EXPECT_EQ(used[f].kept, used[1].kept) << "frame " << f;
            EXPECT_EQ(used[f].redrawn, 0) << "frame " << f;
        }
        eng::set_renderer(nullptr);
    }
}

// Kept whenever it repeats, however little it fills, each map's still run looks the same:
// what a layer shows must not hang on whether it pays. (Under SDL's software renderer the
// volcano's rows, copied from low on their layer, came out a texel off.)
TEST_P(StillBackdrop, EveryMapsBackdropKeptWhateverItFillsLooksAsItsPiecesDrawnOneByOne) {
    gfxtest::TestScreen screen(GetParam(), kW, kH);
    if (!screen.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    for (double map : {0, 1, 3, 4, 6, 10}) {
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(map)));
        still_duel(map);
        eng::set_renderer(screen.get());
        struct KeepAll {
            double was = eng::draw_still_set_pays(0);
            ~KeepAll() { eng::draw_still_set_pays(was); }
        } keep_all;
        const std::vector<eng::StillStats> used = kept_frames(*screen.get());
        EXPECT_GE(used[1].redrawn, 1) << "its still runs drawn into layers";
        for (std::size_t f = 2; f < used.size(); ++f) EXPECT_GE(used[f].kept, 1) << "and shown from them, frame " << f;
        eng::set_renderer(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StillBackdrop, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OpenGL" : "Software"; });

}  // namespace
}  // namespace game::testing
