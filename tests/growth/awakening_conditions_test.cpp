// Awakening conditions in a run: how each kind moves a counter, each outfit's thresholds,
// who may feed a counter, and what the awakening moment does.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/run_values.h"
#include "core/snapshot.h"
#include "engine/input/keys.h"
#include "guide/obj_sp_dialog.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/growth/awakening_run_fixture.h"

namespace game::testing {
namespace {

using Awakening = AwakeningDuel;

TEST_F(Awakening, CountersFollowTheirKindsAndTheOutfitAwakensAtItsThresholds) {
    struct Call {
        double kind, n;
    };
    struct Case {
        const char* what;
        double outfit;
        std::vector<Call> calls;
        double a, b;
        bool awake;
    } cases[] = {
        {"seven attack purchases are one short", 1, std::vector<Call>(7, {0, 1}), 7, 0, false},
        {"the eighth attack purchase awakens", 1, std::vector<Call>(8, {0, 1}), 8, 0, true},
        {"1000 ammo after bonuses at once", 14, {{0, 1000}}, 1000, 0, true},
        {"one treasure 43 at a recompute", 3, {{2, 1}}, 1, 0, true},
        {"a raise never lowers", 8, {{2, 1}, {2, 0}}, 1, 0, false},
        {"two treasures 31", 8, {{2, 1}, {2, 2}}, 2, 0, true},
        {"a broken streak starts again", 23, {{0, 14}, {4, 0}, {0, 14}}, 14, 0, false},
        {"a pair needs both", 26, {{0, 100}, {3, 99}}, 100, 99, false},
        {"then the second meets it", 26, {{0, 100}, {3, 99}, {3, 100}}, 100, 100, true},
        {"outfit 29 wants a lord result besides", 29, {{2, 700}}, 700, 0, false},
        {"the first lord result awakens 29", 29, {{2, 700}, {1, 1}}, 700, 1, true},
        {"a set back b starts again", 33, {{0, 50}, {1, 2}, {5, 0}, {1, 2}}, 50, 2, false},
        {"three yin-yang hits in a row", 33, {{0, 50}, {1, 3}}, 50, 3, true},
        {"a kind-2 call of 0 only repeats the test", 20, {{0, 100}}, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run()->ak_avv.set(static_cast<std::size_t>(2 * c.outfit), 0);
        run()->ak_avv.set(static_cast<std::size_t>(2 * c.outfit + 1), 0);
        run()->ak_ok.set(static_cast<std::size_t>(c.outfit), 0);
        wear(c.outfit);
        for (const Call& k : c.calls) ako_to_suc(c.outfit, k.kind, k.n);
        EXPECT_EQ(a(c.outfit), c.a);
        EXPECT_EQ(b(c.outfit), c.b);
        EXPECT_EQ(get_is_ak(c.outfit), c.awake ? 1 : 0);
    }
}

TEST_F(Awakening, OnlyTheWornFullSetIsFedAndOnlyWhileAwakeningIsOn) {
    // A mixed outfit feeds neither piece's outfit.
    hero()->head_id = 5;
    hero()->body_id = 6;
    ako_to_suc(5, 0, 3);
    ako_to_suc(6, 0, 3);
    EXPECT_EQ(a(5), 0);
    EXPECT_EQ(a(6), 0);

    // A copied set does not count; the worn one does.
    wear(6);
    hero()->item_sp.set(24, 5);
    ako_to_suc(5, 0, 3);
    ako_to_suc(6, 0, 3);
    EXPECT_EQ(a(5), 0);
    EXPECT_EQ(a(6), 3);

    // Taking the set off keeps the counter; wearing it again goes on from there.
    wear(1);
    ako_to_suc(6, 0, 3);
    EXPECT_EQ(a(6), 3);
    wear(6);
    ako_to_suc(6, 0, 3);
    EXPECT_EQ(a(6), 6);

    // With awakening off nothing moves and nothing awakens, not even by the console.
    run()->ako_on = 0;
    ako_to_suc(6, 0, 100);
    EXPECT_EQ(a(6), 6);
    ako_do(6);
    g().tap_key(eng::keys::f(5));
    EXPECT_EQ(get_is_ak(6), 0);
    EXPECT_EQ(get_v2s(106), 0);

    // The console awakens the worn body piece once awakening is on.
    run()->ako_on = 1;
    g().tap_key(eng::keys::f(5));
    EXPECT_EQ(get_is_ak(6), 1);

    // After awakening its counters stand still.
    ako_to_suc(6, 0, 100);
    EXPECT_EQ(a(6), 6);

    // Ids out of range are ignored.
    for (double id : {0.0, 36.0, -1.0, 2.5}) {
        ako_to_suc(id, 0, 100);
        ako_do(id);
        EXPECT_EQ(get_is_ak(id), 0) << id;
    }
}

TEST_F(Awakening, TheMomentCountsLogsCutsInSlowsTimeAndShowsTheButton) {
    hero()->supertime = 0;
    global.GAME_SPEED = 1;
    awakened(6);
    EXPECT_EQ(get_v2s(106), 1);
    EXPECT_EQ(run()->ak_times, 1);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.05);
    EXPECT_EQ(hero()->supertime, 140);
    EXPECT_TRUE(logged("套装觉醒！NO.6 [黑帮老大]"));
    ASSERT_EQ(g().count<obj_sp_dialog>(), 1);
    const obj_sp_dialog* cut = g().first<obj_sp_dialog>();
    EXPECT_EQ(cut->type, 4);
    EXPECT_EQ(cut->ptime_end, 100);
    EXPECT_EQ(cut->text[0].rfind("[黑帮老大]\n", 0), 0u) << cut->text[0];
    EXPECT_GT(cut->text[0].size(), std::string("[黑帮老大]\n").size()) << "the quote follows";
    EXPECT_NE(cut->spr_head, cut->spr_head2) << "the awakened look takes over during the panel";
    EXPECT_EQ(cut->mode, hero()->x < 360 ? 2 : 3);
    // The recompute shows button 1 with its first, full cooldown: 40 kills.
    EXPECT_EQ(hero()->aks_show, 1);
    EXPECT_EQ(hero()->ako_id, 6);
    EXPECT_EQ(run()->aks_cd, 40);
    EXPECT_EQ(run()->aks_cd_t, 1);

    // A second awakening has its own cut-in and line; a running long bullet time stays.
    hero()->supertime = 300;
    global.GAME_SPEED = 0.5;
    awakened(2);
    EXPECT_EQ(get_v2s(106), 2);
    EXPECT_EQ(run()->ak_times, 2);
    EXPECT_EQ(hero()->supertime, 300);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.5);
    EXPECT_EQ(g().count<obj_sp_dialog>(), 2);
    EXPECT_TRUE(logged("套装觉醒！NO.2 [医疗喵]"));

    // An awakened outfit never awakens twice.
    ako_do(2);
    EXPECT_EQ(get_v2s(106), 2);
}

TEST_F(Awakening, HeroTwelveGrowsItsMeterAndImmunityWithEachAwakening) {
    global.g_hero = 12;
    run()->hero_energy.set(1, 40);
    run()->hero_energy.set(6, 1);
    hero()->ability.set(4, 3);
    hero()->getimmune = 0;
    awakened(26);   // grade X: five more
    EXPECT_EQ(run()->hero_energy.num(1), 45);
    EXPECT_EQ(run()->hero_energy.num(6), 6);
    EXPECT_EQ(hero()->getimmune, 3);
    awakened(1);    // grade C: one more
    EXPECT_EQ(run()->hero_energy.num(1), 46);
}

TEST_F(Awakening, TheSnapshotKeepsCountersAwakeningsAndCooldowns) {
    wear(1);
    ako_to_suc(1, 0, 5);
    awakened(6);
    run()->aks_cd = 12;
    save_now();
    // The fight goes on, then a revive puts it back.
    wear(1);
    ako_to_suc(1, 0, 2);
    awakened(2);
    run()->aks_cd = 3;
    load_now();
    g().step();
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(a(1), 5);
    EXPECT_EQ(get_is_ak(6), 1);
    EXPECT_EQ(get_is_ak(2), 0);
    EXPECT_EQ(get_v2s(106), 1);
    EXPECT_EQ(run()->ak_times, 1);
    EXPECT_EQ(run()->ako_on, 1);
    EXPECT_NEAR(run()->aks_cd, 12, 1);
}

TEST_F(Awakening, DamagedIdsAndKindsAreIgnored) {
    const double nan = std::nan("");
    hero()->head_id = hero()->body_id = 1e300;
    hero()->item_sp.set(24, nan);
    EXPECT_EQ(ako_skill(0), -1);
    EXPECT_EQ(ako_skill(1), -1);
    for (double id : {nan, 1e300, -1e300, -0.5}) {
        ako_to_suc(id, 0, 1);
        ako_do(id);
        EXPECT_EQ(ako_ex(id), -1);
        EXPECT_EQ(ako_symbol(id), -1);
        EXPECT_EQ(get_akex_cd(id), (std::array<double, 2>{1, 10}));
        ask_set_cd(id, 0);
        EXPECT_EQ(run()->aks_cd_t, 10);
    }
    EXPECT_EQ(get_v2s(106), 0);
    // Unknown kinds move nothing.
    wear(1);
    for (double kind : {-1.0, 6.0, 2.5, nan}) ako_to_suc(1, kind, 50);
    EXPECT_EQ(a(1), 0);
    EXPECT_EQ(b(1), 0);
}

}  // namespace
}  // namespace game::testing
