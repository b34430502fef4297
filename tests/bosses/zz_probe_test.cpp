/*
 * Steps a duel on map 1 on to its lord twice, the second time with db_item 49 set, and prints the
 * lord's placement and the sprites drawn near it. Nothing is asserted, so the printed text is the
 * result.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cmath>
#include "bosses/lord.h"
#include "tests/run/run_fixture.h"
namespace game::testing {
namespace {
class Probe : public RunTest {};
TEST_F(Probe, Draw) {
    for (double id : {61.0, 81.0}) {
    // The fixture is rebuilt by hand because one test body plays both duels.
    TearDown(); SetUp();
    start_duel(0);
    set_v2s(2, 1e7);
    global.GAME_MAP = 1;
    if (id == 81) hero()->db_item.set(49, 1);
    global.GAME_PP = 1;
    g().first<enemy>()->hp = 0;
    enemy* lord = nullptr;
    g().step_until([&] { lord = g().first<enemy>(); return lord && lord->big_boss > 0 && lord->pp == 1; }, 4000);
    g().step(30);
    std::printf("lord x %f y %f s %f sy %f depth %f\n", lord->x, lord->y, lord->img_xscale, lord->img_yscale, lord->depth);
    for (const auto& c : g().drawn())
        if (c.kind != eng::DrawKind::text && std::fabs(c.x - 360) < 300 && c.y > 700 && c.y < 1200)
            std::printf("k%d %s f%d at %.0f,%.0f sc %.2f,%.2f rot %.0f a %.2f\n", static_cast<int>(c.kind), c.sprite_name.c_str(), c.frame, c.x, c.y, c.xscale, c.yscale, c.rotation, c.alpha);
    }
}
}
}
