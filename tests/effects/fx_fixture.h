#pragma once
// A headless world with the app controller (so the particle catalogue is built) and the art
// painted, for the effect and scenery tests; a run controller with its scene on request.
#include <gtest/gtest.h>

#include "art/art.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "effects/scenery.h"
#include "engine/world/world.h"
#include "objects/system.h"
#include "tests/support/game_harness.h"

namespace fxtest {

inline game::HarnessOptions with_app(std::uint64_t seed = 7) {
    game::HarnessOptions o = game::seed(seed);
    o.boot = [](eng::World& w) {
        w.add_room({0, [](eng::World&) { game::sys_all_ensure(); }});
    };
    return o;
}

class FxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::art_load(); }
    void SetUp() override {
        game::global = game::Globals{};
        h = std::make_unique<game::GameHarness>(with_app());
    }
    void TearDown() override { h.reset(); }

    // A run controller on `map` with a scene built from nothing, as a run start builds it.
    game::system& start_run(double map) {
        game::global.GAME_MAP = map;
        game::global.gy = 0;
        game::system* s = h->first<game::system>();
        if (!s) s = eng::instance_create<game::system>(0, 0);
        game::destroy_scenery();
        s->VTI = 0;
        s->gfl.clear();
        s->gfl.set(0, 9);
        game::floor_reset(*s);
        game::create_bg(*s);
        return *s;
    }

    std::unique_ptr<game::GameHarness> h;
};

}  // namespace fxtest
