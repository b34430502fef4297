// The arena's scenery in the theatre: each rebuild makes the map's two stairs that move with
// the tilt, its backdrop pieces in their hub variant, its floor strips and never lava or
// breakable props, and clearing the arena takes them all away again.
#include <string>
#include <vector>

#include "art/art.h"
#include "core/run_values.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/bg_part.h"
#include "effects/floor_strips.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/particles.h"
#include "hub/star_arena.h"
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

TEST_F(TheatreScenery, TwoStairsRiseFromTheFloorEachWithAFlushPlatformOnTopAndTheWallsKeepTheirHue) {
    ASSERT_NE(enter(), nullptr);
    double wall_hue = -1;
    eng::with<phy_obj>([&](phy_obj& o) {
        if (o.type == 0) wall_hue = o.cca;
    });
    ASSERT_GE(wall_hue, 0);
    bool hue_moved = false;
    for (int k = 0; k < 12; ++k) {
        rebuild_scenery(*lv);
        SCOPED_TRACE("rebuild " + std::to_string(k) + ", map " + std::to_string(static_cast<int>(lv->map_type)));
        hue_moved = hue_moved || lv->cca != wall_hue;
        std::vector<bg*> stairs;
        eng::with<bg>([&](bg& b) {
            if (b.type == 1) stairs.push_back(&b);
        });
        std::vector<phy_obj*> platforms;
        eng::with<phy_obj>([&](phy_obj& o) {
            if (o.type == 2) platforms.push_back(&o);
            if (o.type == 0) {
                EXPECT_EQ(o.cca, wall_hue);   // made once with the theatre's first hue
            }
        });
        ASSERT_EQ(stairs.size(), 2u);
        ASSERT_EQ(platforms.size(), 2u);
        const bool street = lv->map_type == 0;
        double y = 750;
        for (std::size_t n = 0; n < 2; ++n) {
            const bg& st = *stairs[n];
            const phy_obj& pl = *platforms[n];
            EXPECT_EQ(st.y, y);
            EXPECT_GE(st.fl, 7);
            EXPECT_LE(st.fl, 8);
            EXPECT_EQ(st.dir, n == 0 ? 0 : 1);   // left stair first, then the right one
            EXPECT_EQ(st.depth, 900);
            EXPECT_EQ(st.isfirst, street && n == 0 ? 1 : 0);
            EXPECT_EQ(st.part_high, street ? 2 : 0);
            if (st.part >= 0) {
                EXPECT_GE(st.partscale, street ? 0.4 : 0.8);
                EXPECT_LE(st.partscale, street ? 0.5 : 1.0);
                EXPECT_GE(st.part_x, 30);
                EXPECT_LE(st.part_x, 130);
            }
            // The platform lies on the stair's top, flush with the stair's own edge.
            y -= st.fl * 20;
            EXPECT_EQ(pl.y, y);
            EXPECT_EQ(pl.groupid, -1);
            EXPECT_DOUBLE_EQ(pl.image_yscale, 0.1);
            const double half = 25 * pl.image_xscale;
            EXPECT_DOUBLE_EQ(half * 2, 520 - 30 * (st.fl - 1));
            EXPECT_DOUBLE_EQ(st.dir == 0 ? pl.x - half : pl.x + half, st.dir == 0 ? 0 : 720);
        }
    }
    EXPECT_TRUE(hue_moved);   // the rebuilds did change the arena's hue
}

TEST_F(TheatreScenery, TheWhiteFlashOfARebuildIsGoneFiftyFramesLater) {
    ASSERT_NE(enter(), nullptr);
    rebuild_scenery(*lv);
    g->step(50);
    EXPECT_LE(lv->flash_alpha, 0.0001);
}

}  // namespace
}  // namespace game::testing
