// The stair tower: the first stair, the height table, the chain each climb adds and the
// scroll that carries it down, the hand-over to the front overlay, the props per map.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/floors.h"
#include "effects/bg.h"
#include "engine/gfx/draw.h"
#include "effects/scenery.h"
#include "effects/bbg.h"
#include "effects/bg_part.h"
#include "effects/floor_strips.h"
#include "fx_fixture.h"

using namespace game;

namespace {

std::vector<bg*> stairs_by_index() {
    std::vector<bg*> out;
    eng::with<bg>([&](bg& b) { out.push_back(&b); });
    std::sort(out.begin(), out.end(), [](bg* a, bg* b) { return a->index < b->index; });
    return out;
}

// The climb as the hero makes it: the scene moves down 5 px a step until it has moved by the
// height of the stair just beaten, then snaps there.
void climb(GameHarness& h, double beaten_index) {
    next_bg();
    const double from = global.gy, dist = 20 * get_gfl(beaten_index);
    while (global.gy < from + dist) {
        global.gy = std::min(global.gy + 5, from + dist);
        h.step();
    }
    h.step();
}

class Stairs : public fxtest::FxTest {};

TEST_F(Stairs, TheFirstStairStandsOnTheRightNineUnitsHighWithTheOpponentSpotAt820) {
    for (double map : {0.0, 3.0}) {
        game::system& s = start_run(map);
        h->step();
        auto st = stairs_by_index();
        ASSERT_EQ(st.size(), 1u) << "map " << map;
        const bg& first = *st[0];
        EXPECT_EQ(first.index, 0);
        EXPECT_EQ(first.fl, 9);
        EXPECT_EQ(first.dir, 1);
        EXPECT_EQ(first.isfirst, 1);
        EXPECT_DOUBLE_EQ(first.y, 1000);
        EXPECT_EQ(s.VTI, 1);
        // The first opponent stands on its top.
        EXPECT_DOUBLE_EQ(first.y - 20 * get_gfl(0), 820);
        if (map == 0) {
            EXPECT_EQ(first.part, -1) << "map 0's first stair carries no prop";
        }
        EXPECT_EQ(h->count<bgs>(), 2);
    }
}

TEST_F(Stairs, HeightsRepeatEveryTwentyFloorsAndKeepToTheirMapRange) {
    struct Case {
        double map, lo, hi;
    };
    for (const Case c : {Case{0, 6, 8}, Case{4, 6, 8}, Case{10, 4, 10}}) {
        game::system& s = start_run(c.map);
        double seen_lo = 99, seen_hi = -1;
        for (int roll = 0; roll < 40; ++roll) {
            floor_reset(s);
            for (int i = 0; i < 60; ++i) {
                const double f = get_gfl(i);
                if (i % 20 == 0) {
                    EXPECT_EQ(f, 9) << "floor " << i;
                    continue;
                }
                EXPECT_EQ(f, get_gfl(i + 20));
                seen_lo = std::min(seen_lo, f);
                seen_hi = std::max(seen_hi, f);
            }
        }
        EXPECT_EQ(seen_lo, c.lo) << "map " << c.map;
        EXPECT_EQ(seen_hi, c.hi) << "map " << c.map;
    }
}

TEST_F(Stairs, WithoutAControllerEveryStairIsOneUnit) {
    EXPECT_EQ(get_gfl(0), 1);
    EXPECT_EQ(get_gfl(37), 1);
}

TEST_F(Stairs, EachClimbAddsAStairOnTheBeatenTopAndScrollsItDownToTheHeroFloor) {
    game::system& s = start_run(2);
    h->step();
    for (int floor = 0; floor < 6; ++floor) {
        climb(*h, floor);
        auto st = stairs_by_index();
        ASSERT_EQ(static_cast<int>(st.size()), floor + 2);
        const bg& newest = *st.back();
        EXPECT_EQ(newest.index, floor + 1);
        EXPECT_NEAR(newest.y, 1000, 1e-9) << "the new stair's foot comes to the hero's floor";
        // Every stair sits on the top of the one below it, on alternating sides.
        for (std::size_t k = 1; k < st.size(); ++k) {
            EXPECT_NEAR(st[k]->y, st[k - 1]->y - 20 * st[k - 1]->fl, 1e-9);
            EXPECT_NE(st[k]->dir, st[k - 1]->dir);
        }
        // The next opponent stands on the newest stair's top.
        EXPECT_NEAR(newest.y - 20 * get_gfl(floor + 1), 1000 - 20 * newest.fl, 1e-9);
    }
    EXPECT_EQ(s.VTI, 7);
}

TEST_F(Stairs, ClimbingHandsTheStairsBelowTheHeroToTheFrontOverlay) {
    start_run(1);
    h->step();
    climb(*h, 0);   // stairs at 1180 and 1000
    next_bg();      // the hero sets off again
    auto st = stairs_by_index();
    ASSERT_EQ(st.size(), 3u);
    EXPECT_EQ(st[0]->bg_high_show, 2) << "below the hero";
    EXPECT_EQ(st[1]->bg_high_show, 1) << "the one about to be climbed";
    EXPECT_EQ(st[2]->bg_high_show, 0);

    start_run(0);
    h->step();
    climb(*h, 0);
    next_bg();
    eng::with<bg>([](bg& b) { EXPECT_EQ(b.bg_high_show, 0) << "map 0 never hands stairs over"; });
}

TEST_F(Stairs, TheLordArenaStopsNewStairs) {
    start_run(1);
    eng::instance_create<sys_boss>(0, 0);
    next_bg();
    EXPECT_EQ(h->count<bg>(), 1);
}

TEST_F(Stairs, StairsFarBelowAreHiddenThenRemovedWithTheirProps) {
    start_run(0);
    bg* b = stairs_by_index()[0];
    eng::Instance* jar = c_bg_part(40, b->y, 0, *b);
    const double jar_id = jar->id();
    global.gy = 1280 + 1001 - 1000;   // the foot 1001 px below the bottom edge
    h->step();
    EXPECT_FALSE(b->visible);
    ASSERT_TRUE(eng::find(b->id()));
    global.gy = 1280 + 1501 - 1000;
    h->step();
    h->step();
    EXPECT_EQ(h->count<bg>(), 0);
    EXPECT_EQ(eng::find(jar_id), nullptr);
}

TEST_F(Stairs, PropsFollowTheMapListsAndTheExplorerAffix) {
    struct Case {
        double map, affix;
        double breakable;   // the breakable prop's number, 0 for none
        double lo_share, hi_share;
    };
    // Plain rolls: one in 5 on map 0, one in 6 on map 1; the full affix adds 20 and 17 in 100.
    const Case cases[] = {{0, 0, 419, 0.15, 0.25}, {1, 0, 436, 0.12, 0.21}, {0, 100, 419, 0.31, 0.44},
                          {1, 100, 436, 0.24, 0.36}, {5, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        game::system& s = start_run(c.map);
        s.cab.set(64, c.affix);
        int breakable = 0;
        const int n = 3000;
        for (int i = 0; i < n; ++i) {
            const double p = set_map_part(c.map);
            if (c.map == 5) {
                EXPECT_EQ(p, 484);
            }
            breakable += p == c.breakable ? 1 : 0;
        }
        const double share = static_cast<double>(breakable) / n;
        EXPECT_GE(share, c.lo_share) << "map " << c.map << " affix " << c.affix;
        EXPECT_LE(share, c.hi_share) << "map " << c.map << " affix " << c.affix;
    }
}

TEST_F(Stairs, BreakablePropsLeaveTheStairAndStandBesideIt) {
    game::system& s = start_run(0);
    s.cab.set(64, 100000);   // every roll turns into the jar
    for (double i = 1; i <= 4; ++i) {
        bg* b = c_bg(s, i, 1000);
        EXPECT_EQ(b->part, -1);
        EXPECT_GE(b->part_x, 30);
        EXPECT_LE(b->part_x, 50);
    }
    int jars = 0;
    eng::with<bg_part>([&](bg_part& p) {
        const bg* owner = eng::find<bg>(p.myid);
        ASSERT_NE(owner, nullptr);
        // On the right-hand stair the jar stands at the left edge, and the other way round.
        EXPECT_EQ(p.type, owner->dir == 1 ? 0 : 1);
        EXPECT_EQ(p.x < 360, owner->dir == 1);
        ++jars;
    });
    EXPECT_EQ(jars, 4);
}

TEST_F(Stairs, SceneColoursFollowTheMap) {
    struct Case {
        double map;
        int r, g, b;
    };
    for (const Case c : {Case{0, 11, 11, 42}, Case{5, 107, 22, 72}, Case{10, 146, 2, 255}, Case{7, 255, 255, 255},
                         Case{42, 255, 255, 255}}) {
        EXPECT_EQ(getMapBgColor(c.map), eng::make_colour_rgb(c.r, c.g, c.b)) << "map " << c.map;
    }
    start_run(5);
    EXPECT_EQ(room_bg_colour(), eng::make_colour_rgb(107, 22, 72));
}

TEST_F(Stairs, AfterAMapChangeTheSidesKeepAlternating) {
    game::system& s = start_run(2);
    climb(*h, 0);
    climb(*h, 1);   // three stairs: indices 0, 1, 2
    destroy_scenery();
    global.GAME_MAP = 3;
    floor_reset(s);
    create_bg(s);
    auto st = stairs_by_index();
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0]->index, 3);
    EXPECT_EQ(st[0]->isfirst, 0);
    EXPECT_EQ(st[0]->dir, 0);
}

}  // namespace
