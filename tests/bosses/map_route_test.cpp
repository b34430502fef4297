// The map route after a cleared lord and the next-destination dialog, in a normal run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_store.h"
#include "effects/bbg.h"
#include "effects/scenery.h"
#include "objects/ef_ani.h"
#include "run/end_of_run.h"
#include "run/map_entry.h"
#include "run/ui_pass.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Checks the map_route table on its own, then runs choose_map inside a run and follows what comes
// of it. A test starts a duel, clears pass_level, sets GAME_MAP and calls choose_map, which opens
// the next-map dialog or sends an orb or a light column to the hero. Taps and stepped frames then
// carry the run to a scene change or to its end. The outcome is read from shared state: run value
// 12 for the stage base, pass_level and bosstxt for the ending, and the el keys of the save.
TEST(MapRoute, EachClearedMapOffersItsNextMapsStageBaseAndTier) {
    struct Case {
        double map;
        bool orb;
        // Compared as an ordered list, so map 4 must give 7, 8, 6 and not a sorted 6, 7, 8.
        std::vector<double> next;
        // Both are -1 where the route has no next map, as for map 7 without its orb; map 6 with
        // its orb gives 400 and 4.
        double base, tier;
        bool dialog;
    } cases[] = {
        {0, false, {1, 2}, 100, 1, true},     {1, false, {3, 4, 5}, 200, 2, true},
        {2, false, {3, 4, 5}, 200, 2, true},  {3, false, {6, 8, 9}, 300, 3, true},
        {4, false, {7, 8, 6}, 300, 3, true},  {5, false, {7, 8, 9}, 300, 3, true},
        {6, true, {10}, 400, 4, true},        {9, true, {10}, 400, 4, true},
        {7, false, {}, -1, -1, false},        {10, true, {}, -1, -1, false},
        {11, false, {}, -1, -1, true},        {-1, false, {}, -1, -1, true},
    };
    for (const Case& c : cases) {
        const MapRoute r = map_route(c.map, c.orb);
        EXPECT_EQ(r.next, c.next) << c.map;
        EXPECT_EQ(r.stage_base, c.base) << c.map;
        EXPECT_EQ(r.tier, c.tier) << c.map;
        EXPECT_EQ(r.dialog, c.dialog) << c.map;
    }
}

class NextMap : public RunTest {
protected:
    ui_pass* open_after(double map) {
        start_duel(0);
        eng::first<sys_ALL>()->pass_level = 0;   // the app controller outlives each run
        global.GAME_MAP = map;
        choose_map();
        return g().first<ui_pass>();
    }
    // ASSERT_TRUE leaves only this helper when the 60 frames run out; the calling test goes on.
    void wait_open(ui_pass* d) { ASSERT_TRUE(g().step_until([&] { return d->image_alpha >= 1; }, 60)); }
    std::vector<std::string> labels(const ui_pass& d) {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < static_cast<std::size_t>(d.btn_num); ++k) out.push_back(d.text.get(k).str());
        return out;
    }
};

TEST_F(NextMap, ClearingTheFirstMapOffersTwoMapsAndTheReturnAndLaysOutTierOne) {
    ui_pass* d = open_after(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(labels(*d), (std::vector<std::string>{"遗迹深海", "荆棘丘陵", "返回星星剧场"}));
    // sp holds the map behind each button; the return leads to no map and carries -1.
    EXPECT_EQ(d->sp.num(2), -1);
    EXPECT_EQ(get_v2s(12), 100);
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
    // Five floors share one slot of the line: floor 12 would give base 2, so the next ten bosses
    // would sit in slots 3 to 12.
    const std::size_t base = static_cast<std::size_t>(std::floor(get_v2s(1) / 5));
    std::vector<double> block;
    for (std::size_t k = 1; k <= 10; ++k) block.push_back(run()->bossline.num(base + k));
    EXPECT_EQ(block.back(), 20);   // the tenth boss of the tier always closes it
    // Sorted only after the check on the last slot, since a sorted block would end on 20 whatever
    // its order was. The loop below then proves that 11 to 20 each came once.
    std::sort(block.begin(), block.end());
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(block[k], 11 + static_cast<double>(k));
    for (std::size_t k = 11; k <= 20; ++k) {
        EXPECT_GE(run()->bossline.num(base + k), 11);
        EXPECT_LE(run()->bossline.num(base + k), 20);
    }
}

TEST_F(NextMap, ATempleWithItsOrbLeadsOnlyToTheLastMap) {
    SC_INI_W(kSaveSection, "el2", 1);
    ui_pass* d = open_after(8);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(labels(*d), (std::vector<std::string>{"混沌空间", "返回星星剧场"}));
    EXPECT_EQ(get_v2s(12), 400);
}

TEST_F(NextMap, ATempleWithoutItsOrbOpensNoDialogAndStoresTheOrb) {
    open_after(7);
    EXPECT_FALSE(g().exists<ui_pass>());
    // The orb flies into the hero first; a light column lifts the hero off and ends the run.
    EXPECT_EQ(SC_INI_R(kSaveSection, "el1", 0), 0);
    ASSERT_TRUE(g().exists<ef_ani>());
    // The 1200 frames have to cover the orb's flight and the column after it; the save key is read
    // again only once the run has ended.
    ASSERT_TRUE(g().step_until([] { return eng::first<sys_ALL>()->pass_level != 0; }, 1200));
    EXPECT_EQ(eng::first<sys_ALL>()->pass_level, 1);
    EXPECT_EQ(run()->bosstxt, "返回") << "the run ends as returned";
    EXPECT_EQ(SC_INI_R(kSaveSection, "el1", 0), 1);
    EXPECT_EQ(SC_INI_R(kSaveSection, "el0", 0), 0) << "only this temple's element is stored";
}

TEST_F(NextMap, TheTemplesStatueLetsItsOrbGoToTheHero) {
    start_duel(0);
    eng::first<sys_ALL>()->pass_level = 0;
    destroy_scenery();
    global.GAME_MAP = 9;
    // The scenery has to stand before choose_map, because the orb starts from the statue, 230
    // above its y.
    set_bg(9);
    bbg* statue = nullptr;
    eng::with<bbg>([&](bbg& b) {
        if (b.sprite_index == sprite_of("bbg_9_5")) statue = &b;
    });
    ASSERT_NE(statue, nullptr);
    choose_map();
    EXPECT_EQ(statue->image_alpha, 0) << "the statue hides the orb it held";
    const ef_ani* ball = g().first<ef_ani>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->x, statue->x);
    EXPECT_EQ(ball->y, statue->y - 230);
    EXPECT_EQ(ball->sp_time, 3);
    // An x of -3000 marks the hero as taken off the field; here that happens when the orb arrives,
    // on the last map at once.
    ASSERT_TRUE(g().step_until([&] { return hero()->x == -3000; }, 800)) << "the orb reaches the hero";
    ASSERT_TRUE(g().step_until([] { return eng::first<sys_ALL>()->pass_level != 0; }, 400));
    EXPECT_EQ(SC_INI_R(kSaveSection, "el3", 0), 1);
}

TEST_F(NextMap, TheLastMapsColumnRisesFromTheHeroAndEndsTheRunAsClearedWithNoOrb) {
    start_duel(0);
    eng::first<sys_ALL>()->pass_level = 0;
    global.GAME_MAP = 10;
    // Read before choose_map, which moves the hero away.
    const double feet = hero()->y + hero()->digy;
    choose_map();
    EXPECT_EQ(hero()->x, -3000);
    const ef_ani* column = g().first<ef_ani>();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->y, feet);
    ASSERT_TRUE(g().step_until([] { return eng::first<sys_ALL>()->pass_level != 0; }, 400));
    EXPECT_EQ(run()->bosstxt, "通关") << "the run ends as cleared";
    for (const char* key : {"el0", "el1", "el2", "el3"}) EXPECT_EQ(SC_INI_R(kSaveSection, key, 0), 0) << key;
}

TEST_F(NextMap, ReturningAsksFirstAndACancelKeepsTheDialogWorking) {
    ui_pass* d = open_after(0);
    wait_open(d);
    // Buttons lie 80 apart from y 640, so the button with index 2 is at 800.
    g().tap(360, 640 + 160);   // the return, third button
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(d->pp, 0);
    answer(box, 1);            // Cancel
    EXPECT_TRUE(g().exists<ui_pass>());
    EXPECT_EQ(get_v2s(12), 100);   // the stage base stays raised
    g().tap(360, 640);
    EXPECT_TRUE(g().exists<ef_change_scene>());
    EXPECT_EQ(g().first<ef_change_scene>()->map_id, 1);
    g().step(12);
    EXPECT_FALSE(g().exists<ui_pass>());
}

TEST_F(NextMap, ConfirmingTheReturnEndsTheRunOnceTheDialogHasFaded) {
    ui_pass* d = open_after(1);
    wait_open(d);
    g().tap(360, 640 + 240);   // the return, fourth button
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    answer(box, 0);            // OK
    ASSERT_FALSE(link_->answers.empty());
    EXPECT_EQ(link_->answers.back(), (std::pair<double, double>{23, 1}));
    // The network client's answer 23 closes the dialog for good.
    g().step(12);
    EXPECT_FALSE(g().exists<ui_pass>());
    EXPECT_FALSE(g().exists<ef_change_scene>());
    EXPECT_EQ(eng::first<sys_ALL>()->pass_level, 1);
}

TEST_F(NextMap, ATapIsTakenOnlyOnceTheDialogHasFadedIn) {
    ui_pass* d = open_after(0);
    // Sent before the fade has ended. The tap must not be stored either: the later one on the
    // second button has to give map 2, not 1.
    g().tap(360, 640);
    EXPECT_FALSE(g().exists<ef_change_scene>());
    wait_open(d);
    g().tap(360, 720);
    ASSERT_TRUE(g().exists<ef_change_scene>());
    EXPECT_EQ(g().first<ef_change_scene>()->map_id, 2);
}

}  // namespace
}  // namespace game::testing
