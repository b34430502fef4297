// Elves and the pet in a normal run as it plays: the elves a run holds come on stage with each
// new opponent and fight it, used-up elves come back with the next one, and treasure 61
// brings the pet that flies with the hero up the stairs.
#include <gtest/gtest.h>

#include <string>

#include "companions/elves.h"
#include "companions/hero_companions.h"
#include "core/digit_string.h"
#include "core/sys_all.h"
#include "equipment/items.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "player/energy.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class CompanionsInRun : public RunTest {
protected:
    int elves_of(double kind) {
        int n = 0;
        eng::with<o_jj>([&](o_jj& j) { n += j.type == 7 && j.elf_type == kind && j.ptime > 0 ? 1 : 0; });
        return n;
    }
};

TEST_F(CompanionsInRun, HeldElvesComeOnStageWithEachOpponentAndFight) {
    start_duel(0);
    set_v2s(2, 100000);   // the opponents' fire must not end the run
    std::string held(70, '0');
    held = set_str_i(held, 2, 1);    // two small green: they shoot
    held = set_str_i(held, 1, 3);    // one small yellow: a gift of coins, once
    run()->elf = held;

    ASSERT_TRUE(next_opponent());
    g().step(2);
    EXPECT_EQ(elves_of(1), 2);
    EXPECT_EQ(elves_of(3), 1);

    // With nobody tapping, every hero bullet on the field is an elf's.
    const double coins = get_v2s(5);
    int shots = 0;
    double last = 0;
    eng::with<eng::Instance>([&](eng::Instance& i) { last = std::max(last, i.id()); });
    enemy* foe = g().first<enemy>();
    foe->hp = foe->hpmax = 1e9;   // one opponent for the whole watch: the climb would reach a boss
    const double start_hp = foe->hp;
    for (int f = 0; f < 400; ++f) {
        g().step(1);
        eng::with<o_bu>([&](o_bu& b) {
            if (b.id() > last) {
                ++shots;
                last = b.id();
            }
        });
    }
    EXPECT_GE(shots, 4) << "two green elves, about one shot each 110 steps";
    EXPECT_LT(foe->hp, start_hp) << "and their shots hit";
    EXPECT_GE(get_v2s(5), coins + 2) << "the yellow elf's gift";
    EXPECT_EQ(elves_of(3), 0) << "a gift elf acts once";

    // The next opponent brings the used-up yellow elf back.
    ASSERT_TRUE(next_opponent());
    g().step(2);
    EXPECT_EQ(elves_of(3), 1);
    EXPECT_EQ(elves_of(1), 2) << "the greens with uses left are not doubled";
}

TEST_F(CompanionsInRun, TreasureSixtyOneBringsThePetUpTheStairsWithTheHero) {
    start_duel(0);
    set_v2s(2, 100000);
    s_get_item(61);
    player* p = hero();
    o_jj* pet = eng::find<o_jj>(p->spelf_obj);
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(next_opponent());
    g().step(90);
    pet = eng::find<o_jj>(hero()->spelf_obj);
    ASSERT_NE(pet, nullptr);
    EXPECT_NEAR(pet->y, hero()->y - 250, 40) << "it keeps above the hero after the climb";
    EXPECT_EQ(pet->wawa_pp, 0);

    s_lose_item(61);
    g().step(1);
    EXPECT_EQ(hero()->spelf_obj, -1);
    int pets = 0;
    eng::with<o_jj>([&](o_jj& j) { pets += j.type == 8 ? 1 : 0; });
    EXPECT_EQ(pets, 0);
}

TEST_F(CompanionsInRun, HeroTensSecondCastAgainstOneOpponentBringsBackOnlyRepeatableElves) {
    global.g_hero = 10;
    start_duel(0);
    global.g_hero = 10;
    playerskill_ini();
    set_v2s(2, 100000);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 300)) << "the hero takes its stair";
    std::string held(70, '0');
    held = set_str_i(held, 1, 1);   // a small green: comes back on every cast
    held = set_str_i(held, 1, 3);   // a small yellow: once per opponent
    run()->elf = held;
    const double key_x = eng::first<sys_ALL>()->control_mode2 == 0 ? 90 : 630;
    auto cast = [&] {
        eng::world().destroy_all<o_jj>();   // every elf used up
        run()->hero_energy.set(0, run()->hero_energy.num(1));
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        g().tap(key_x, 1235);
        g().step(1);
    };
    cast();
    EXPECT_EQ(hero()->item_sp.num(43), 1);
    EXPECT_EQ(elves_of(1), 1);
    EXPECT_EQ(elves_of(3), 1);
    cast();
    EXPECT_EQ(hero()->item_sp.num(43), 2);
    EXPECT_EQ(elves_of(1), 1);
    EXPECT_EQ(elves_of(3), 0) << "a gift elf comes once per opponent";
}

TEST_F(CompanionsInRun, HeroSevensShieldingDollStandsInTheEnemysFire) {
    global.g_hero = 7;
    start_duel(0);
    global.g_hero = 7;
    playerskill_ini();
    set_v2s(2, 100000);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 300));
    o_jj* doll = jj_doll_create(*hero());
    g().step(1);
    doll->wawa_cd = 100;
    doll->wawa_pro = 0;
    g().tap(eng::first<sys_ALL>()->control_mode2 == 0 ? 90 : 630, 1235);
    ASSERT_EQ(doll->wawa_pp, 1) << "the press sends the doll out to shield";
    bool knocked = false;
    for (int f = 0; f < 3000 && !knocked; ++f) {
        if (enemy* e = g().first<enemy>()) e->hp = e->hpmax = 1e9;
        g().step(1);
        knocked = doll->spp > 0;
    }
    ASSERT_TRUE(knocked) << "an enemy bullet met the doll";
    EXPECT_GT(doll->wawa_pro, 0) << "what it blocks charges it";
    ASSERT_TRUE(g().step_until([&] { return doll->wawa_pp == 0; }, 1000)) << "back to rest after the knock";
}

}  // namespace
}  // namespace game::testing
