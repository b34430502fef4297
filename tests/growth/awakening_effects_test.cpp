// Awakening effects and imprints: who has them (worn, copied, awakened, the imprint
// treasure), what each effect writes, and what each imprint applies and answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "bosses/o_weak.h"
#include "core/global.h"
#include "core/run_values.h"
#include "guide/obj_sp_dialog.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/growth/awakening_run_fixture.h"

namespace game::testing {
namespace {

class AwakeningEffects : public AwakeningDuel {
protected:
    void imprint_treasure(double n) { hero()->db_item.set(63, n); }
    void calm() {
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        g().world().destroy_all<obj_sp_dialog>();
    }
};

TEST_F(AwakeningEffects, AnEffectNeedsTheAwakenedSetWornOrCopiedAndAnImprintTheTreasure) {
    awakened(6, 2, 4);
    imprint_treasure(1);
    EXPECT_EQ(ako_ex(6), 10);       // 2 points x 5
    EXPECT_EQ(ako_symbol(6), 2);    // 4 points x 0.5
    wear(1);                        // taken off: the imprint stays, the effect goes
    EXPECT_EQ(ako_ex(6), -1);
    EXPECT_EQ(ako_symbol(6), 2);
    hero()->item_sp.set(24, 6);     // held as the copied set: the effect is back
    EXPECT_EQ(ako_ex(6), 10);
    imprint_treasure(0);            // without the treasure no imprint at all
    EXPECT_EQ(ako_symbol(6), -1);
    EXPECT_EQ(ako_symbol(1), -1);

    // Not awakened, no imprint points, or an outfit past 8: nothing.
    imprint_treasure(1);
    wear(7);
    points(7, 0, 0, 3, 3);
    EXPECT_EQ(ako_ex(7), -1);
    EXPECT_EQ(ako_symbol(7), -1);
    awakened(9, 3, 0);
    EXPECT_EQ(ako_ex(9), -1);
    EXPECT_EQ(ako_symbol(9), -1);
    for (double id : {0.0, 36.0, -3.0}) {
        EXPECT_EQ(ako_ex(id), -1);
        EXPECT_EQ(ako_symbol(id), -1);
    }
}

TEST_F(AwakeningEffects, EachEffectWritesWhatItsCallerReads) {
    const struct {
        double outfit, L3, X;
        std::function<void(player&, enemy&)> check;
    } cases[] = {
        {1, 2, 2000, [](player&, enemy&) {}},
        {3, 2, 30, [](player& p, enemy&) {
             EXPECT_GE(p.ako_3_add, 0.1);
             EXPECT_LE(p.ako_3_add, 0.3);
         }},
        {4, 3, 60, [](player& p, enemy&) { EXPECT_EQ(p.ako_4_count, 60); }},
        {5, 3, 3, [](player& p, enemy& e) {
             EXPECT_EQ(p.ako_5_count, 3);
             EXPECT_EQ(e.e_ako_5_on, 1);
         }},
        {6, 2, 10, [](player& p, enemy&) {
             EXPECT_NEAR(p.ako_6_count, 10.0 / 60, 1e-12);
             EXPECT_EQ(p.ako_6_on, 1);
         }},
        {7, 2, 20, [](player& p, enemy&) { EXPECT_EQ(p.ako_7_count, 7); }},   // the energy, 7
        {8, 3, 3, [](player& p, enemy&) { EXPECT_EQ(p.ako_8_ff4, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outfit);
        awakened(c.outfit, c.L3, 0);
        calm();
        hero()->ako_7_count = 0;
        run()->hero_energy.set(0, 7);
        EXPECT_EQ(ako_ex(c.outfit), c.X);
        c.check(*hero(), *g().first<enemy>());
    }
}

TEST_F(AwakeningEffects, TheStairHealTheLowReloadDrawAndTheFixedStarCount) {
    // 2: 4 points x 1.5 = 6 % of the floor's starting HP, never above it.
    awakened(2, 4, 0);
    run()->bhp_max = 1000;
    set_v2s(2, 500);
    EXPECT_EQ(ako_ex(2), 6);
    EXPECT_EQ(get_v2s(2), 560);
    set_v2s(2, 990);
    ako_ex(2);
    EXPECT_EQ(get_v2s(2), 1000);
    ako_ex(2);
    EXPECT_EQ(get_v2s(2), 1000);

    // 3 with no points draws between 0 and 10.
    awakened(3, 0, 0);
    for (int k = 0; k < 50; ++k) {
        ako_ex(3);
        EXPECT_GE(hero()->ako_3_add, 0);
        EXPECT_LE(hero()->ako_3_add, 0.1);
    }

    // 7 for hero 7: a fifth of the strength whatever the energy.
    global.g_hero = 7;
    awakened(7, 1, 0);
    hero()->ako_7_count = 0;
    run()->hero_energy.set(0, 90);
    EXPECT_EQ(ako_ex(7), 10);
    EXPECT_EQ(hero()->ako_7_count, 2);
}

TEST_F(AwakeningEffects, ImprintsAnswerTheirValueOrApplyTheirGain) {
    imprint_treasure(1);
    set_v2s(9, 3);
    run()->d_reborn_times = 3;
    const struct {
        double outfit, L5;
        std::optional<double> k;
        double answer;
    } cases[] = {
        {3, 5, {}, 0.2},  {5, 5, {}, 75},   {6, 5, {}, 2.5},  {7, 5, {}, 2},    {8, 5, {}, 10},
        {9, 5, {}, 10},   {10, 5, {}, 2.5}, {11, 5, {}, 10},  {12, 5, {}, 10},  {13, 5, {}, 25},
        {15, 5, {}, 5},   {16, 5, {}, 5},   {19, 5, {}, 1},   {20, 5, {}, 20},  {21, 5, 0, 25},
        {21, 5, 1, 15},   {22, 5, {}, 10},  {23, 5, {}, 10},  {27, 5, {}, 5},   {29, 5, {}, 1},
        {30, 5, {}, 3},   {31, 5, {}, 0.5}, {32, 5, 0, 20},   {32, 5, 1, 10},   {33, 5, {}, 50},
        {34, 5, {}, 1},   {35, 5, {}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "imprint " << c.outfit << " k " << c.k.value_or(-1));
        wear(c.outfit);
        points(c.outfit, 0, 0, 0, c.L5);
        ako_do(c.outfit);
        calm();
        const double got = c.k ? ako_symbol(c.outfit, c.k) : ako_symbol(c.outfit);
        EXPECT_NEAR(got, c.answer, 1e-9);
    }
    // Imprint 24 answers only for a mixed outfit.
    awakened(24, 0, 5);
    EXPECT_EQ(ako_symbol(24), 0);
    hero()->head_id = 1;
    EXPECT_NEAR(ako_symbol(24), 12.5, 1e-9);
}

TEST_F(AwakeningEffects, GainImprintsApplyThemselvesAndAnswerNothing) {
    imprint_treasure(1);
    set_v2s(9, 3);
    // 1: floor(5 x 0.2 x 3) attack.
    awakened(1, 0, 5);
    const double attack = get_v2s(3);
    EXPECT_EQ(ako_symbol(1), -1);
    EXPECT_EQ(get_v2s(3), attack + 3);
    // 2: 5 x 0.1 x 3 = 1.5 healed, as one whole HP.
    awakened(2, 0, 5);
    set_v2s(2, 100);
    EXPECT_EQ(ako_symbol(2), -1);
    EXPECT_EQ(get_v2s(2), 101);
    // 4: the bullet-time reach grows once, at the awakening itself.
    const double reach = hero()->super_len;
    awakened(4, 0, 5);
    EXPECT_EQ(hero()->super_len, reach + 20);
    // 29: immunity charges.
    awakened(29, 0, 10);
    hero()->getimmune = 0;
    EXPECT_EQ(ako_symbol(29), 2);
    EXPECT_EQ(hero()->getimmune, 2);
    // 26: a gun switch starts bullet time and its own 25 - Y seconds of rest.
    awakened(26, 0, 5);
    calm();
    hero()->ako_26_cd = 0;
    EXPECT_EQ(ako_symbol(26), 5);
    EXPECT_EQ(hero()->ako_26_cd, 20 * 60);
    EXPECT_GT(hero()->supertime, 0);
    calm();
    EXPECT_EQ(ako_symbol(26), 5);
    EXPECT_EQ(hero()->supertime, 0) << "resting: no bullet time";
}

TEST_F(AwakeningEffects, ChanceImprintsPayTheirAmountOnlyWhenTheRollComesUp) {
    imprint_treasure(1);
    // 28 with 4 points of [0.2, 1]: a 4 % chance of 0.8, which removes no revival.
    awakened(28, 0, 4);
    int paid = 0;
    for (int k = 0; k < 2000; ++k) {
        const double v = ako_symbol(28);
        ASSERT_TRUE(v == 0 || std::fabs(v - 0.8) < 1e-9) << v;
        paid += v > 0 ? 1 : 0;
    }
    EXPECT_GT(paid, 30);
    EXPECT_LT(paid, 150);
    // 14 with 5 points of [5, 2]: 25 ammo when the run's virtual roll is below 10, below 5
    // with gun 56 in hand.
    awakened(14, 0, 5);
    const struct {
        double roll, gun, refill;
    } rolls[] = {{9.9, 1, 25}, {10, 1, 0}, {4.9, 56, 25}, {5, 56, 0}};
    for (const auto& r : rolls) {
        SCOPED_TRACE(::testing::Message() << "roll " << r.roll << " gun " << r.gun);
        for (std::size_t k = 0; k < 40; ++k) run()->virtual_random_list.set(k, r.roll);
        global.g_gunid = r.gun;
        for (int k = 0; k < 5; ++k) EXPECT_EQ(ako_symbol(14), r.refill);
    }
    global.g_gunid = 1;
    // 18: a clearing ring at the hero when the roll comes up (5 points x 2: 10 %).
    awakened(18, 0, 5);
    int rings = 0;
    for (int k = 0; k < 300; ++k) {
        g().world().destroy_all<ef_circle>();
        ako_symbol(18);
        eng::with<ef_circle>([&](ef_circle& c) { rings += c.type == 1 && c.all_flag == 1 ? 1 : 0; });
    }
    EXPECT_GT(rings, 10);
    EXPECT_LT(rings, 70);
}

TEST_F(AwakeningEffects, EveryWeakPointHitRaisesTheLordsDamageCapByImprint35) {
    imprint_treasure(1);
    awakened(35, 0, 5);   // 5 points x 3 = 15 %
    enemy& e = *g().first<enemy>();
    o_weak* w = c_weak(e.x, e.y, e.depth - 1, 20, 500, e.id(), 100, 20, 0, -100, 0.23);
    w->vaild = 1;
    ASSERT_TRUE(g().step_until([&] { return w->pp == 1; }, 200));
    const double before = e.e_ako_35_count;
    for (int k = 0; k < 2; ++k) {
        o_bu* b = eng::instance_create<o_bu>(w->x, w->y);
        b->myid = hero()->id();
        b->pp = 1;
        b->atk = 1;
        ASSERT_TRUE(weak_points_hit(*b));
    }
    EXPECT_NEAR(e.e_ako_35_count, before + 0.3, 1e-9);
    imprint_treasure(0);
    o_bu* b = eng::instance_create<o_bu>(w->x, w->y);
    b->myid = hero()->id();
    b->pp = 1;
    b->atk = 1;
    ASSERT_TRUE(weak_points_hit(*b));
    EXPECT_NEAR(e.e_ako_35_count, before + 0.3, 1e-9) << "without the treasure nothing more";
}

TEST_F(AwakeningEffects, TheFirstShotAtEachOpponentCarriesEffectOne) {
    awakened(1, 1, 0);   // X = 1000: eleven times the attack
    calm();
    hero()->ako_1_on = 1;
    enemy& foe = *g().first<enemy>();
    foe.hp = foe.hpmax = 1e12;
    o_bu* first = fire_bu(hero(), hero()->x, hero()->y + hero()->digy);
    o_bu* second = fire_bu(hero(), hero()->x, hero()->y + hero()->digy);
    first->cri = second->cri = 0;
    first->myid = second->myid = hero()->id();
    first->atk = first->batk = second->atk = second->batk = 100;
    const double first_id = first->id(), second_id = second->id();
    g().step(2);
    first = eng::find<o_bu>(first_id);
    second = eng::find<o_bu>(second_id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->ptype, 101);
    EXPECT_NE(second->ptype, 101);
    EXPECT_NEAR(first->atk - second->atk, 1000, 1) << "1000 % more of the base 100";
    EXPECT_EQ(hero()->ako_1_on, 0) << "one such shot per opponent";
}

}  // namespace
}  // namespace game::testing
