// The arena's scenery in the theatre: each rebuild makes the map's two stairs that move with
// the tilt, its backdrop pieces in their hub variant, its floor strips and never lava or
// breakable props, and clearing the arena takes them all away again.
#include <string>

#include "art/art.h"
#include "core/run_values.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/bg_part.h"
#include "effects/floor_strips.h"
#include "effects/particle_catalogue.h"
#include "engine/gfx/particles.h"
#include "hub/star_shows.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class TheatreScenery : public TheatreTest {};

TEST_F(TheatreScenery, EachRebuildDressesTheArenaAsOneOfTheFirstSixMaps) {
    ASSERT_NE(enter(), nullptr);
    set_v2s(9, 5);   // a hard difficulty left over from a run must not flood the hub
    for (int k = 0; k < 12; ++k) {
        rebuild_scenery(*lv);
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(lv->map_type)));
        EXPECT_GE(lv->map_type, 0);
        EXPECT_LE(lv->map_type, 5);
        EXPECT_EQ(lv->flash_alpha, 1);
        int stairs = 0;
        eng::with<bg>([&](bg& b) {
            if (b.type != 1) return;
            ++stairs;
            EXPECT_EQ(b.spr_bg, sprite_of("spr_bg_" + std::to_string(static_cast<int>(lv->map_type))));
            EXPECT_EQ(b.cca, lv->cca);
        });
        EXPECT_EQ(stairs, 2);
        EXPECT_GT(g->count<bbg>(), 0);
        eng::with<bbg>([](bbg& p) { EXPECT_EQ(p.type, 1) << "hub pieces follow the tilt"; });
        EXPECT_EQ(find_lava(), nullptr);
        EXPECT_EQ(g->count<bg_part>(), 0);
        // Map 0 keeps only its back strip, tinted with the arena's hue.
        const int strips = g->count<bgs>();
        EXPECT_EQ(strips, lv->map_type == 0 ? 1 : 2);
        EXPECT_EQ(eng::part_system_get_depth(parts()._p_act), -1316);
    }
    clear_arena(*lv);
    EXPECT_EQ(g->count<bbg>(), 0);
    EXPECT_EQ(g->count<bgs>(), 0);
    int hub_stairs = 0;
    eng::with<bg>([&](bg& b) { hub_stairs += b.type == 1; });
    EXPECT_EQ(hub_stairs, 0);
}

TEST_F(TheatreScenery, TheWhiteFlashOfARebuildIsGoneFiftyFramesLater) {
    ASSERT_NE(enter(), nullptr);
    rebuild_scenery(*lv);
    g->step(50);
    EXPECT_LE(lv->flash_alpha, 0.0001);
}

}  // namespace
}  // namespace game::testing
