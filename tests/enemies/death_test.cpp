// Zero HP to a finished floor: the one-time pay-out, the fly-off and the hero's climb, the
// tutorial refill, skipped floors, the drift after hits and the drop tables.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "effects/ef_num.h"
#include "effects/effects.h"
#include "enemy_fixture.h"
#include "engine/gfx/draw.h"
#include "guns/bombs.h"
#include "guns/o_gold.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

class Death : public EnemyTest {
protected:
    enemy& fighting(double floors = 3) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(floors);
        until_fighting(e);
        e.guntimesp = 0;
        return e;
    }
    int coins() {
        int n = 0;
        eng::with<o_gold>([&](o_gold& c) { n += c.itype == 0 ? 1 : 0; });
        return n;
    }
    int items() {
        int n = 0;
        eng::with<o_gold>([&](o_gold& c) { n += c.itype > 0 ? 1 : 0; });
        return n;
    }
};

TEST_F(Death, ADyingOpponentPaysExactlyOnceHoweverLongItsDeathRuns) {
    enemy& e = fighting();
    ASSERT_EQ(coins(), 0);
    e.hp = 0;
    g().step(2);   // the zero-HP check, then the first frame of the death
    ASSERT_EQ(e.die, 1);
    ASSERT_EQ(e.die_drop, 1);
    const int paid = coins();
    EXPECT_GE(paid, 1);
    g().step(10);
    e.user_event(0);
    EXPECT_EQ(coins(), paid);
}

TEST_F(Death, TheBodyFliesOffAndTheHeroClimbsWhileItFades) {
    enemy& e = fighting();
    const double id = e.id();
    e.hp = 0;
    g().step(1);
    ASSERT_EQ(e.die, 1);
    EXPECT_EQ(e.rvsp, -25);
    int climb = -1, gone = -1;
    for (int k = 1; k <= 60 && gone < 0; ++k) {
        g().step();
        if (climb < 0 && hero()->pp == 2) climb = k;
        if (!eng::find(id)) gone = k;
    }
    EXPECT_NEAR(climb, 20, 2);
    EXPECT_NEAR(gone, 41, 2);
}

TEST_F(Death, ThePauseMenuFreezesADyingOpponent) {
    enemy& e = fighting();
    e.hp = 0;
    g().step(3);
    const double alpha = e.image_alpha, x = e.x;
    global.GAME_STOP = 1;
    g().step(10);
    EXPECT_EQ(e.image_alpha, alpha);
    EXPECT_EQ(e.x, x);
}

TEST_F(Death, ASkippedFloorPaysNothingButSettlesTheDevilsDebt) {
    enemy& e = fighting();
    run()->sin_gold_debuff = 50;
    set_v2s(5, 80);
    const double stars = get_v2s(10);
    e.die_skip = 1;
    e.hp = 0;
    g().step(3);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(get_v2s(10), stars);
    EXPECT_EQ(get_v2s(5), 30);
    EXPECT_EQ(run()->sin_gold_debuff, 0);
}

TEST_F(Death, ADebtLargerThanTheGoldEatsAllOfIt) {
    enemy& e = fighting();
    run()->sin_gold_debuff = 120;
    set_v2s(5, 80);
    e.die_skip = 1;
    e.hp = 0;
    g().step(3);
    EXPECT_EQ(get_v2s(5), 0);
    EXPECT_EQ(run()->sin_gold_debuff, 40);
}

TEST_F(Death, ADevilAlwaysDropsItsHeartAndAdvancesTheDevilOrder) {
    start_run(0);
    EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    run()->bossline.set(1, 1);
    run()->sin_flag = 2;
    const double index = run()->sin_index;
    enemy& e = next_foe(4);
    until_fighting(e);
    e.hp = 0;
    g().step(3);
    bool heart = false;
    eng::with<o_gold>([&](o_gold& c) { heart = heart || c.itype == 78; });
    EXPECT_TRUE(heart);
    EXPECT_EQ(run()->sin_flag, 0);
    EXPECT_EQ(run()->sin_index, index + 1);
    EXPECT_EQ(run()->sin_die_list.num(static_cast<std::size_t>(index)), 1);
}

TEST_F(Death, ASpecialDamageKillRunsTheKillingBlowsTreasures) {
    enemy& e = fighting();
    hero()->db_item.set(78, 1);
    run()->RBLVMAX = 100;   // treasure 78 answers with chance 10 + RBLVMAX in 100
    run()->bhp_max = 100;
    run()->gphpmax = 1000;
    set_v2s(2, 50);
    e.hp = 0;
    sp_enemy_hp_reduce(e);
    EXPECT_EQ(get_v2s(2), 54);   // the heal of 4 % of the floor's starting HP
    EXPECT_EQ(e.hp, 0);
}

TEST_F(Death, AChallengeKillsStarsFlyToTheCounterAndTheRunLogCountsThemAtTheDrop) {
    start_run(3);   // challenge: 2 stars a difficulty level, no chance involved
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(3);
    until_fighting(e);
    const double d = get_v2s(9), counted = get_v2s(10), logged = run()->hud_star_sum;
    const double x = e.x;
    e.hp = 0;
    g().step(2);
    ASSERT_EQ(e.die_drop, 1);
    auto flying = [] {
        int n = 0;
        eng::with<ef_num>([&](ef_num& f) { n += f.type == num_star ? 1 : 0; });
        return n;
    };
    EXPECT_EQ(flying(), 2 * d);
    eng::with<ef_num>([&](ef_num& f) {
        if (f.type == num_star) {
            EXPECT_NEAR(f.x, x, 50 + 5 * 2);   // dropped around the body
        }
    });
    EXPECT_EQ(run()->hud_star_sum, logged + 2 * d);
    EXPECT_EQ(get_v2s(10), counted);   // nothing counted before a star lands
    ASSERT_TRUE(g().step_until([&] { return flying() == 0; }, 600));
    EXPECT_EQ(get_v2s(10), counted + 2 * d);
}

TEST_F(Death, EachKillCountsOnTheRunsStreakCounters) {
    enemy& e = fighting();
    const double unhurt = run()->ac_flag_count.num(21);
    e.hp = 0;
    g().step(2);
    ASSERT_EQ(e.die_drop, 1);
    EXPECT_EQ(run()->ac_flag_count.num(21), unhurt + 1);   // kills since the hero was last hurt
}

// The opponent's sticky shots leave bombs on the hero; its death sets every one of them off
// once: bomb k gains floor(attack x k / 2) and goes off 3k frames later. A red detonator that
// went first does not stop the death from setting them all off again.
TEST_F(Death, ItsDeathSetsOffEveryBombItLeftOnTheHeroOnce) {
    struct Case {
        const char* what;
        bool detonated_first;
    } cases[] = {{"stuck", false}, {"already detonated", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        enemy& e = fighting();
        set_v2s(2, 1e6);
        auto sticky_hit = [&](int colour) {
            ob_bu2* b = eng::instance_create<ob_bu2>(hero()->x, hero()->y + hero()->digy);
            b->alarms[1] = -1;
            b->pp = 1;
            b->hit_flag = 1;
            b->rsp = 0;
            b->type = 49;
            b->atk = 10;
            b->image_blend = colour;
            g().step();
        };
        for (int k = 0; k < 3; ++k) sticky_hit(eng::c_white);
        std::vector<o_bomb*> bombs;
        eng::with<o_bomb>([&](o_bomb& b) { bombs.push_back(&b); });
        ASSERT_EQ(bombs.size(), 3u);
        if (c.detonated_first) {
            sticky_hit(eng::make_colour_rgb(255, 95, 90));
            for (o_bomb* b : bombs) ASSERT_EQ(b->pp, 2);
        }
        std::vector<double> before;
        for (o_bomb* b : bombs) before.push_back(b->atk);
        e.hp = 0;
        g().step_until([&] { return e.die_drop == 1; }, 5);
        ASSERT_EQ(e.die_drop, 1);
        for (int k = 1; k <= 3; ++k) {
            const o_bomb& b = *bombs[static_cast<std::size_t>(k - 1)];
            const double atk = before[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(b.pp, 2);
            EXPECT_EQ(b.atk, atk + std::floor(atk * k * 0.5)) << "bomb " << k;
            EXPECT_NEAR(b.ptime, 3 * k, 1) << "bomb " << k;
        }
    }
}

// Hero 8's assistant gathers the soul of a boss beaten with a gun not yet recorded: every
// droplet on the floor homes on it, drawn just behind it, and is gone on arrival.
TEST_F(Death, HeroEightsAssistantDrawsTheSoulDropletsToItself) {
    SC_INI_W(kSaveSection, "g_hero", 8);   // the hero chosen in the theatre
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    o_jj* pal = nullptr;
    eng::with<o_jj>([&](o_jj& o) { if (o.type == 5) pal = &o; });
    ASSERT_NE(pal, nullptr) << "hero 8 brings its assistant";
    run()->bossline.set(1, 1);
    enemy& e = next_foe(4);
    until_fighting(e);
    ASSERT_EQ(e.soul_collection, 1);
    e.hp = 0;
    ASSERT_TRUE(g().step_until([&] { return e.die == 1; }, 5));
    ASSERT_EQ(e.die_drop, 0);
    std::set<double> earlier;   // the blood of the killing blow, already on the floor
    eng::with<obj_point>([&](obj_point& d) { earlier.insert(d.id()); });
    g().step();
    ASSERT_EQ(e.die_drop, 1);
    // The soul: fifteen droplets of the boss's colour; with them every droplet already there.
    const double colour = e.cc;   // the body is gone once it has flown off
    int souls = 0;
    eng::with<obj_point>([&](obj_point& d) {
        const bool soul = d.size == 0.5 && d.image_blend == colour;
        if (!soul && !earlier.count(d.id())) return;
        souls += soul ? 1 : 0;
        EXPECT_EQ(d.tid, pal->id());
        EXPECT_EQ(d.depth, pal->depth + 1);
    });
    EXPECT_EQ(souls, 15);
    EXPECT_EQ(pal->ptime, 60);
    // Each soul droplet ends at the assistant: where it was last seen is close to it.
    std::map<double, double> last_gap;
    for (int f = 0; f < 300 && g().count<obj_point>() > 0; ++f) {
        eng::with<obj_point>([&](obj_point& d) {
            if (d.size == 0.5 && d.image_blend == colour) last_gap[d.id()] = std::hypot(d.x - pal->x, d.y - pal->y);
        });
        g().step();
    }
    EXPECT_EQ(last_gap.size(), 15u);
    EXPECT_EQ(g().count<obj_point>(), 0);
    for (const auto& [id, gap] : last_gap) EXPECT_LT(gap, 80) << id;
}

TEST_F(Death, TheTutorialsBossComesBackToThirtyFive) {
    start_run(0);
    run()->bossline.set(1, 1);
    enemy& e = next_foe(4);
    until_fighting(e);
    global.g_guide = 7;
    e.hp = 0;
    g().step(2);
    EXPECT_EQ(e.hp, 35);
    EXPECT_EQ(e.die, 0);
    EXPECT_EQ(e.die_drop, 0);
}

TEST_F(Death, NobodyDiesWhileTheHeroIsDead) {
    enemy& e = fighting();
    hero()->die = 1;
    e.hp = 0;
    g().step(5);
    EXPECT_EQ(e.die, 0);
}

TEST_F(Death, AHitAtTheEdgeReboundsInward) {
    enemy& e = fighting();
    e.x = 668;
    e.dis = 3;
    g().step(1);
    EXPECT_EQ(e.x, 670);
    EXPECT_EQ(e.dis, -11);
    g().step(11);
    EXPECT_EQ(e.dis, 0);
    EXPECT_EQ(e.x, 670 - 66);
}

TEST_F(Death, AHitPushesOutwardAndFades) {
    enemy& e = fighting();
    e.x = 570;
    e.dis = 3;
    g().step(3);
    EXPECT_EQ(e.x, 576);
    EXPECT_EQ(e.dis, 0);
}

TEST(DeathTables, BossDropsAndProofs) {
    const std::pair<double, double> drops[] = {{7, 1},   {9, 3},   {17, 4},  {29, 9},  {10, 10}, {20, 11},
                                               {30, 12}, {31, 13}, {39, 21}, {41, 22}, {49, 30}, {51, 79},
                                               {57, 73}, {58, 31}, {59, 65}, {60, 66}, {61, 33}, {62, 32},
                                               {63, 34}, {69, 40}, {81, 81}, {88, 88}, {70, 1},  {71, 1}};
    for (auto [id, item] : drops) EXPECT_EQ(get_boss_item(id), item) << id;
    for (double id : {1, 6, 11, 16, 21, 26, 40, 50}) {
        const double item = get_boss_item(id);
        EXPECT_TRUE(item >= 41 && item <= 47) << id;
    }
    const std::pair<double, double> proofs[] = {{58, 67}, {60, 67}, {61, 68}, {82, 68}, {63, 69},
                                                {65, 69}, {66, 70}, {88, 70}, {70, 71}, {71, 71}, {3, 1}};
    for (auto [lord, proof] : proofs) EXPECT_EQ(get_brave(lord), proof) << lord;
}

}  // namespace
