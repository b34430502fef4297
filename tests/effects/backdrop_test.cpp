// The map backdrops: which pieces each map composes and on which layers, how a piece shifts
// against the camera and never with the climb, the kinds with a life of their own, the hub
// variant, and the lava and floor strips that do follow the climb.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "effects/bbg.h"
#include "effects/effects.h"
#include "effects/floor_strips.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "fx_fixture.h"
#include "objects/player.h"

using namespace game;

namespace {

// The pointers belong to the composition present at the time of the call. compose destroys the
// pieces, so take a fresh list after each one instead of keeping an old one.
std::vector<bbg*> pieces() {
    std::vector<bbg*> out;
    eng::with<bbg>([&](bbg& p) { out.push_back(&p); });
    return out;
}

class Backdrop : public fxtest::FxTest {
protected:
    // Pieces and strips of the previous map go first, so counts and find_lava see only what this
    // call makes. The difficulty goes into slot 9 before set_bg runs, because whether lava
    // appears, and how fast it rises, depends on it.
    void compose(double map, double difficulty = 1) {
        eng::world().destroy_all<bbg>();
        eng::world().destroy_all<bgs>();
        global.GAME_MAP = map;
        set_v2s(9, difficulty);
        set_bg(map);
    }
    // Where the last frame drew a sprite, and how.
    const eng::DrawCall* drawn(const std::string& name) const {
        // Each match overwrites the one before, so a sprite drawn several times in the frame
        // yields its last call, and one not drawn at all yields null.
        const eng::DrawCall* last = nullptr;
        for (const eng::DrawCall& c : h->drawn())
            if (c.sprite_name == name) last = &c;
        return last;
    }
};

TEST_F(Backdrop, EachMapComposesItsOwnPiecesOnItsLayers) {
    struct Case {
        double map;
        int pieces;
        const char* signature;   // a piece only this map's composition makes
        double signature_layer;
    };
    // Each row holds the map, its exact number of pieces, the telltale sprite and the layer that
    // sprite must lie on. A piece added to or taken from a composition changes the count here, and
    // for map 0 the row sizes in the next test too.
    const Case cases[] = {
        {0, 26, "spr_bbg_4", 80},  {1, 16, "bbg_1_6", 95}, {2, 8, "bbg_2_9", 39},  {3, 4, "bbg_3_5", 90},
        {4, 6, "bbg_4_7", 85},     {5, 23, "bbg_5_0", 100}, {6, 20, "bbg_6_5", 50}, {7, 20, "bbg_7_5", 50},
        {8, 21, "bbg_8_6", 100},   {9, 20, "bbg_9_5", 50},  {10, 19, "spr_back_circle", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(static_cast<int>(c.map)));
        compose(c.map);
        EXPECT_EQ(h->count<bbg>(), c.pieces);
        bool found = false;
        // The loop does not stop at the first match: if several pieces share the signature sprite,
        // each of them must lie on the expected layer.
        for (bbg* p : pieces())
            if (p->sprite_index == sprite_of(c.signature)) {
                found = true;
                EXPECT_EQ(p->depth_y, c.signature_layer);
            }
        EXPECT_TRUE(found) << c.signature;
        for (bbg* p : pieces()) {
            EXPECT_GE(p->depth_y, 0);
            EXPECT_LE(p->depth_y, 100);
            EXPECT_GE(p->sprite_index, 0) << "every piece has its art";
        }
    }
    // Any other map makes nothing.
    compose(11);
    EXPECT_EQ(h->count<bbg>(), 0);
    // A fractional map number between two real ones matches neither: 2.5 is not rounded to 2 or 3.
    compose(2.5);
    EXPECT_EQ(h->count<bbg>(), 0);
}

TEST_F(Backdrop, MapZeroStandsInThreeRowsOfBuildings) {
    compose(0);
    std::map<double, int> rows;
    std::map<double, double> scale;
    for (bbg* p : pieces()) {
        // Pieces are grouped by layer. The scale map keeps just the last piece seen in a row, so
        // the scale checks below sample one building per row.
        ++rows[p->depth_y];
        scale[p->depth_y] = p->image_xscale;
    }
    // The rows add up to 7 + 9 + 10 = 26, the count the table above gives for map 0.
    EXPECT_EQ(rows, (std::map<double, int>{{10, 7}, {50, 9}, {80, 10}}));
    EXPECT_EQ(scale[80], 1);
    EXPECT_EQ(scale[50], 1.2);
    EXPECT_EQ(scale[10], 1.5);
    // The back row steps 100 px from x -100 and stands 790-870 (its offset 100 added).
    for (bbg* p : pieces())
        if (p->depth_y == 80) {
            // Adding 100 shifts the first building from -100 to 0, so a zero remainder means x
            // lies on the grid -100, 0, 100 and so on.
            EXPECT_EQ(std::fmod(p->x + 100, 100), 0);
            EXPECT_GE(p->y, 790);
            EXPECT_LE(p->y, 870);
        }
}

TEST_F(Backdrop, TheRockFieldHasEighteenRocksAtMostTwoOfThemLarge) {
    // Maps 5 and 10 share the rock field. Each is composed twenty times because the number of
    // large rocks varies from one composition to the next.
    for (double map : {5.0, 10.0})
        for (int roll = 0; roll < 20; ++roll) {
            compose(map);
            int rocks = 0, large = 0;
            for (bbg* p : pieces()) {
                const std::string n = eng::sprites().get(static_cast<int>(p->sprite_index))->info.name;
                // The field's other pieces share the bbg_5_ prefix, so they are excluded by name.
                // A new bbg_5_ sprite that is not a rock must join this list or it would be
                // counted as one.
                if (n.rfind("bbg_5_", 0) != 0 || n == "bbg_5_0" || n == "bbg_5_2" || n == "bbg_5_3" || n == "bbg_5_4" ||
                    n == "bbg_5_5")
                    continue;
                ++rocks;
                large += n == "bbg_5_9";
                // Rocks on nearer layers are larger: layer 45 gives 1.5 - 0.5 = 1, layer 90 gives
                // 0.5. Only the horizontal scale is compared without its sign, as a mirrored rock
                // has it negative.
                const double k = 1.5 - p->depth_y / 90;
                EXPECT_NEAR(std::fabs(p->image_xscale), k, 1e-9);
                EXPECT_NEAR(p->image_yscale, k, 1e-9);
                EXPECT_EQ(p->sp_arg1, map == 5 ? 99 : 98);
                if (map == 10) {
                    EXPECT_EQ(p->image_alpha, 0.5);
                }
            }
            EXPECT_EQ(rocks, 18);
            EXPECT_GE(large, 1);
            EXPECT_LE(large, 2);
        }
}

TEST_F(Backdrop, LavaRisesOnMapFourAboveDifficultyOneAtItsMapRate) {
    struct Case {
        double difficulty, mode, rise;   // rise -1: no lava
    };
    // The rate depends on the mode as well as the difficulty: difficulty 5 rises 0.2 in mode 0 but
    // only 0.04 in mode 2, the same as difficulty 2 does there.
    for (const Case c : {Case{1, 0, -1}, Case{2, 0, 0.1}, Case{3, 0, 0.1}, Case{4, 0, 0.15}, Case{5, 0, 0.2},
                         Case{5, 2, 0.04}, Case{2, 2, 0.04}}) {
        // The mode must be set before compose, since the lava gets its rate while the backdrop is
        // being made.
        global.g_mode = c.mode;
        compose(4, c.difficulty);
        bgs* lava = find_lava();
        if (c.rise < 0) {
            EXPECT_EQ(lava, nullptr) << "difficulty " << c.difficulty;
            continue;
        }
        ASSERT_NE(lava, nullptr) << "difficulty " << c.difficulty;
        EXPECT_DOUBLE_EQ(lava->sp_v, c.rise);
        EXPECT_DOUBLE_EQ(lava->y, 1290);
        EXPECT_EQ(lava->depth, -70);
    }
    global.g_mode = 0;
    // The hub's backdrop never floods.
    eng::world().destroy_all<bgs>();
    // Difficulty 5 on map 4 did bring lava through compose, and the strips were just cleared, so
    // finding none here is down to the second argument of set_bg.
    set_v2s(9, 5);
    set_bg(4, -400);
    EXPECT_EQ(find_lava(), nullptr);
}

TEST_F(Backdrop, TheHubVariantFollowsTheTiltAtALargerScale) {
    set_v2s(9, 5);
    set_bg(1, -400);
    const auto all = pieces();
    ASSERT_FALSE(all.empty());
    for (bbg* p : all) EXPECT_EQ(p->type, 1);
    // The front layer: scale 1.2 made 1.44, its facing value raised by 0.2.
    for (bbg* p : all)
        if (p->sprite_index == sprite_of("bbg_1_2")) {
            // The hub multiplies the scale by another 1.2, hence 1.2 * 1.2 = 1.44. The offset of
            // -400 lifts the piece as well: 915 + 200 - 400 = 715.
            EXPECT_NEAR(p->image_xscale, 1.44, 1e-9);
            EXPECT_NEAR(p->sp_type, 0.2, 1e-9);
            EXPECT_NEAR(p->y, 915 + 200 - 400, 1e-9);
        }
}

TEST_F(Backdrop, ATempleStatueShowsTheOrbOnlyWhileTheElementIsNotHeld) {
    // Temple maps 6 to 9 pair with the saved keys el0 to el3, so map 8 reads el2.
    for (int map = 6; map <= 9; ++map) {
        const std::string key = "el" + std::to_string(map - 6);
        for (double held : {0.0, 1.0}) {
            // The key is written before compose so that the new statue is made with the element's
            // current state.
            SC_INI_W("game_db", key, held);
            compose(map);
            bbg* statue = nullptr;
            for (bbg* p : pieces())
                if (p->sprite_index == sprite_of("bbg_" + std::to_string(map) + "_5")) statue = p;
            ASSERT_NE(statue, nullptr);
            EXPECT_EQ(statue->sp_arg1, held > 0 ? 1 : 0) << key;
            // drawn looks at the last frame only, so one step is needed to draw the statue just
            // composed.
            h->step();
            EXPECT_EQ(drawn("spr_ball") != nullptr, held == 0) << key;
        }
        SC_INI_W("game_db", key, 0);
    }
}

TEST_F(Backdrop, PiecesShiftOnlyAgainstTheCameraNeverWithTheClimb) {
    compose(3);
    h->step(3);   // alarm 1 has added the layers to the depths
    bbg* far = nullptr;
    bbg* near = nullptr;
    for (bbg* p : pieces()) {
        if (p->sprite_index == sprite_of("bbg_3_5")) far = p;
        if (p->sprite_index == sprite_of("bbg_3_2")) near = p;
    }
    ASSERT_TRUE(far && near);
    EXPECT_EQ(far->depth, kDepthBackdrop + 90);
    // At rest each is drawn at its own place.
    h->step();
    EXPECT_DOUBLE_EQ(drawn("bbg_3_2")->x, near->x);
    EXPECT_DOUBLE_EQ(drawn("bbg_3_2")->y, near->y);
    // The climb moves the stairs, not the backdrop.
    const double ny = near->y;
    // Only the climb changes here while the view stays at rest, so any shift of the piece could
    // come from nothing but the climb.
    global.gy += 160;
    h->step();
    EXPECT_DOUBLE_EQ(near->y, ny);
    EXPECT_DOUBLE_EQ(drawn("bbg_3_2")->y, ny);
    // The camera moves 100 right and 200 up: the near layer (k 0.7) goes 1.25 k as far
    // sideways and k / 2 as far up; on the screen the farthest layer stays put.
    eng::view_set(100, -200, 720, 1280);
    h->step();
    const eng::DrawCall* n = drawn("bbg_3_2");
    // Draw calls are in world coordinates, so taking off the view's x of 100 gives the screen
    // position. The near layer shifts 1.25 * 0.7 * 100 = 87.5 px to the left on the screen.
    EXPECT_NEAR(n->x - 100, near->x - 1.25 * 0.7 * 100, 1e-9);
    // The view's y is -200, so adding 200 gives the screen position: 0.7 / 2 * 200 = 70 px lower
    // than at rest.
    EXPECT_NEAR(n->y + 200, near->y + 0.7 / 2 * 200, 1e-9);
    const eng::DrawCall* f = drawn("bbg_3_5");
    // The farthest piece, on layer 90, has a factor of 0.1 and so shifts 12.5 px where the near
    // one shifts 87.5.
    EXPECT_NEAR(f->x - 100, far->x - 1.25 * 0.1 * 100, 1e-9) << "a far layer hardly moves on the screen";
    eng::view_set(0, 0, 720, 1280);
}

TEST_F(Backdrop, AFrozenGameStopsEveryClockButTheDrifterStillTurns) {
    compose(1);
    bbg* drifter = nullptr;
    for (bbg* p : pieces())
        if (p->sprite_index == sprite_of("bbg_part_1_7")) drifter = p;
    ASSERT_NE(drifter, nullptr);
    // The value lies ten degrees ahead of the current direction, far more than the 20 * 0.01 = 0.2
    // degrees turned in this test, so the turn is still under way when it is measured.
    drifter->sp_arg1 = drifter->direction + 10;
    drifter->sp_time1 = 50;
    global.GAME_SPEED = 0;
    const double x = drifter->x, dir = drifter->direction, t = drifter->atime;
    h->step(20);
    EXPECT_DOUBLE_EQ(drifter->x, x);
    EXPECT_DOUBLE_EQ(drifter->atime, t);
    EXPECT_NEAR(drifter->direction, dir + 20 * 0.01, 1e-9);
    global.GAME_SPEED = 1;
}

TEST_F(Backdrop, TheStatueRisesWithItsKillsAndFloatingRocksDripOnlyInARun) {
    compose(6);
    bbg* statue = nullptr;
    for (bbg* p : pieces())
        if (p->sprite_index == sprite_of("bbg_6_5")) statue = p;
    ASSERT_NE(statue, nullptr);
    statue->ef_time = 100;
    h->step();
    EXPECT_DOUBLE_EQ(statue->y, statue->ys - 100);

    compose(4);
    // compose clears pieces and strips but not effects, so the drops are compared with the count
    // before the steps, not with zero.
    const int drops_before = h->count<obj_ef>();
    h->step(40);
    EXPECT_GT(h->count<obj_ef>(), drops_before) << "the floating rocks drip lava";
    eng::world().destroy_all<obj_ef>();
    // The same pieces are switched to the hub's type in place, so the type alone decides whether
    // they drip.
    eng::with<bbg>([](bbg& p) { p.type = 1; });
    h->step(40);
    EXPECT_EQ(h->count<obj_ef>(), 0) << "hub rocks do not drip";
}

class Lava : public fxtest::FxTest {
protected:
    bgs* lava = nullptr;
    player* hero = nullptr;
    void SetUp() override {
        FxTest::SetUp();
        global.gy = 0;
        lava = make_lava(1290, 0.1);
        // Smaller y is higher, so the hero starts 290 px above the lava's surface and does not
        // burn at once.
        hero = eng::instance_create<player>(150, 1000);
        hero->die = 0;
    }
};

TEST_F(Lava, RisesNoHigherThanNineFiftyAndNeverSinksBelowThirteenHundred) {
    // 0.3 a step from 1290 does not land on 950: the last step must stop at it, not pass it.
    double highest = lava->y;
    // From 1290 to 950 is 340 px, which at 0.3 a step takes 1134 steps, so 3000 leave plenty in
    // which the lava must hold still at its top.
    for (int k = 0; k < 3000; ++k) {
        h->step();
        // Tracking the smallest y on every step also catches a strip that passes the top and is
        // put back later.
        highest = std::min(highest, lava->y);
    }
    EXPECT_EQ(highest, kLavaTop);
    EXPECT_EQ(lava->y, kLavaTop);
    // A climb pushes it down; far enough and it re-anchors at 1300.
    global.gy += 1000;
    h->step();
    // The climb alone would put the strip at 950 + 1000 = 1950, so it is held at the bottom, and
    // the current climb becomes the new zero for its offset.
    EXPECT_DOUBLE_EQ(lava->y, kLavaBottom);
    EXPECT_DOUBLE_EQ(lava->ysgy, global.gy);
}

TEST_F(Lava, RisesAtAThirdOfItsRateWhileALordFightIsStagedAndSinksUnderAModalScreen) {
    // The anchor carries the rise; the strip stands at it from the next step.
    h->step();
    const double y0 = lava->ys;
    h->step(10);
    // Ten steps at three times 0.1 raise the anchor 3 px. With boss_time set, the same ten raise
    // it only 1 px.
    EXPECT_NEAR(y0 - lava->ys, 10 * 3 * 0.1, 1e-6);
    eng::first<sys_ALL>()->boss_time = 1;
    const double y1 = lava->ys;
    h->step(10);
    EXPECT_NEAR(y1 - lava->ys, 10 * 0.1, 1e-6);
    eng::first<sys_ALL>()->boss_time = 0;
    // A modal screen: 1 px down a step, to 1000 and no further, and nobody burns.
    lava->ys = lava->y = 990;
    // Setting the anchor's climb to the current one leaves no offset, so the strip really stands
    // at the 990 given to it.
    lava->ysgy = global.gy;
    // At 1100 the hero is well below the surface and would burn in a running game, so ffire
    // staying 0 shows the effect of the open screen.
    hero->y = 1100;
    global.G_UI_ISOPEN = 1;
    h->step(30);
    EXPECT_NEAR(lava->y, 1000, 1);
    EXPECT_EQ(hero->ffire, 0);
    global.G_UI_ISOPEN = 0;
}

TEST_F(Lava, BurnsALivingHeroBelowItsSurfaceOncePerBurn) {
    struct Case {
        double hero_y, die, ffire;
        bool burns;
    };
    for (const Case c : {Case{1200, 0, 0, false}, Case{1295, 0, 0, true}, Case{1295, 0, 30, false},
                         Case{1295, 2, 0, false}, Case{1295, 1, 0, false}}) {
        // Each case starts from the same still surface at 1290. With the rate at 0, the hero's
        // 1295 stays exactly 5 px below it.
        lava->ys = lava->y = 1290;
        lava->ysgy = global.gy;
        lava->sp_v = 0;
        hero->y = c.hero_y;
        hero->die = c.die;
        hero->ffire = c.ffire;
        hero->rvsp = 0;
        h->step();
        // A burn sets 120 and the same frame's drawing counts it down once.
        EXPECT_EQ(hero->ffire == 119, c.burns) << "hero at " << c.hero_y << " die " << c.die << " burn " << c.ffire;
        if (c.burns) {
            EXPECT_LE(hero->rvsp, -19) << "thrown up (gravity has had one step)";
        }
    }
}

TEST(FloorStrips, FollowTheClimbAndLeaveBelowTheScreen) {
    // This test has no fixture, so it resets the globals and starts its own harness, and it loads
    // the art before looking up a sprite.
    game::global = game::Globals{};
    game::GameHarness h(fxtest::with_app());
    game::art_load();
    bgs* front = eng::instance_create<bgs>(0, 1000);
    bgs* back = eng::instance_create<bgs>(0, 1000);
    // The back strip gets its depth before the first step, which keeps it, while the strip left
    // alone ends up at -50.
    back->depth = 1290;
    front->spr_bg = back->spr_bg = sprite_of("spr_bg_3");
    h.step();
    EXPECT_EQ(front->depth, -50);
    EXPECT_EQ(back->depth, 1290);
    global.gy += 300;
    h.step();
    EXPECT_DOUBLE_EQ(front->y, 1300);
    // The depth falls by as much as the strip sinks: 1290 - 300 = 990.
    EXPECT_DOUBLE_EQ(back->depth, 1290 - 1300 + 1000) << "lower strips lie further back";
    // The climb now totals 801, which would put both strips at 1801. At 1300 they still existed
    // although the view is 1280 high.
    global.gy += 501;
    h.step();
    EXPECT_EQ(h.count<bgs>(), 0);
}

}  // namespace
