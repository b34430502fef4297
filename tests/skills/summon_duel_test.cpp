// Turrets and hostile orbs in a real duel, kept as pictures beside the build for a look.
#include <gtest/gtest.h>

#include <string>

#include "core/snapshot.h"
#include "engine/io/textfile.h"
#include "engine/io/listcode.h"
#include "engine/io/ini.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "skills/summon.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class SummonDuel : public RunTest {};

TEST_F(SummonDuel, AThrownGunFloatsAsATurretAndShootsTheOpponent) {
    start_duel(0);
    set_v2s(2, 100000);
    enemy* foe = g().first<enemy>();
    ASSERT_NE(foe, nullptr);
    foe->hp = foe->hpmax = 1e9;
    const double hp = foe->hp;
    s_player_summon(5, 10, 60, 14, 1);
    s_player_summon(21, 10, 120, 10, 1);
    s_player_summon(56, 10, 95, 18, 1);
    g().world().with<o_jj>([&](o_jj& j) {
        if (j.type == 2 && j.gunid == 21) j.pro_bb = 3;   // a shielded one
        if (j.type == 2 && j.gunid == 56) j.energy = 4;
    });
    o_jj* first = nullptr;
    g().world().with<o_jj>([&](o_jj& j) {
        if (!first && j.type == 2) first = &j;
    });
    ASSERT_NE(first, nullptr);
    const double full = first->pnum;
    const double id = first->id();
    g().step(300);
    ASSERT_NE(eng::world().find(id), nullptr);
    EXPECT_LT(first->pnum, full) << "it has used shots";
    EXPECT_LT(foe->hp, hp) << "its bullets hurt the opponent";
    EXPECT_GE(g().count_calls("s_qq_5"), 1) << "the gun picture is drawn";
    EXPECT_GE(g().count_calls("spr_jj_shield"), 1) << "the shielded one shows its bubble";
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("summon_turrets.png")));
}

TEST_F(SummonDuel, HostileOrbsFireAtTheHeroAndTheHerosShotsBringThemDown) {
    start_duel(0);
    set_v2s(2, 100000);
    enemy* foe = g().first<enemy>();
    player* p = hero();
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 4; ++k)
        jj::c_jj_hostile(foe->x, foe->y + foe->digy, 140 + 25 * k, 12, 601, k == 3 ? 2 : 0);
    g().step(40);
    EXPECT_EQ(get_jj_num(1), 4);
    EXPECT_GE(g().count_calls("spr_jj"), 4);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("summon_hostile_orbs.png")));
    g().step(20);
    // Each orb has fired at least once by now; its bullets fly toward the hero.
    int toward_hero = 0;
    g().world().with<ob_bu2>([&](ob_bu2& b) { toward_hero += b.x < foe->x ? 1 : 0; });
    EXPECT_GE(toward_hero, 1);
    // The hero shoots one down.
    o_jj* target = nullptr;
    g().world().with<o_jj>([&](o_jj& j) {
        if (!target && j.type == 1) target = &j;
    });
    ASSERT_NE(target, nullptr);
    o_bu* b = fire_bu(p, target->x, target->y);
    b->alarms[1] = -1;
    b->pp = 1;
    b->rsp = 0;
    g().step(1);
    EXPECT_LE(target->ptime, 0);
    // Killing the opponent makes every hostile orb fade out at once.
    foe->hp = 0;
    g().step(80);
    EXPECT_EQ(get_jj_num(1), 0);
}

TEST_F(SummonDuel, ATurretComesBackFromTheSnapshotAsItWasWithoutASecondLifeBonus) {
    start_duel(0);
    set_v2s(2, 100000);
    s_player_summon(21, 10, 60, 14, 1);
    g().step(3);
    o_jj* t = nullptr;
    g().world().with<o_jj>([&](o_jj& j) {
        if (j.type == 2) t = &j;
    });
    ASSERT_NE(t, nullptr);
    t->pnum = 17;
    t->pro_bb = 2;
    const double ptime = t->ptime, capacity = t->pnummax, gatk = t->gatk, sprg = t->sprg;
    save_now();
    load_now();
    g().step(2);
    o_jj* back = nullptr;
    g().world().with<o_jj>([&](o_jj& j) {
        if (j.type == 2) back = &j;
    });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gunid, 21);
    EXPECT_EQ(back->pnummax, capacity);
    EXPECT_EQ(back->pro_bb, 2);
    EXPECT_EQ(back->gatk, gatk);
    EXPECT_EQ(back->sprg, sprg);
    EXPECT_EQ(back->ptime, ptime) << "no life bonus on a restore";
    EXPECT_LE(back->pnum, 17);
}

// A snapshot whose turret carries rates and counts no run reaches (sealed again, as one
// altered with care would be): the continued turret fires at its top rate at most, a shot
// every 40 / 15 steps, and its other pace-setting counts come back in their ranges.
TEST_F(SummonDuel, ATurretRestoredWithAHugeFireRateFiresNoFasterThanItsTopRate) {
    start_duel(0);
    set_v2s(2, 100000);
    enemy* foe = g().first<enemy>();
    ASSERT_NE(foe, nullptr);
    foe->hp = foe->hpmax = 1e9;
    s_player_summon(21, 10, 60, 14, 1);
    g().step(3);
    save_now();
    const std::string path = save_path(kSnapshotFile);
    eng::IniStore ini;
    ini.open_text(eng::read_text_file(path).value_or(""));
    eng::GArray names = eng::list_decode(ini.read_string("o_jj0", "1", "")).value_or(eng::GArray{});
    eng::GArray values = eng::list_decode(ini.read_string("o_jj0", "2", "")).value_or(eng::GArray{});
    ASSERT_GT(names.size(), 10u);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string n = names.get(k).text();
        if (n == "psp" || n == "fast_atk_jj" || n == "pro_bb" || n == "max_xuli") values.set(k, 1e9);
        if (n == "energy_max") values.set(k, 1e-9);
        if (n == "pnum" || n == "pnummax") values.set(k, 100000);
    }
    ini.write_string("o_jj0", "2", eng::list_encode(values));
    ASSERT_TRUE(store_sealed(path, ini.text()));
    load_now();
    g().step(2);
    o_jj* back = nullptr;
    g().world().with<o_jj>([&](o_jj& j) {
        if (j.type == 2) back = &j;
    });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->psp, 15);
    EXPECT_EQ(back->fast_atk_jj, 10);
    EXPECT_EQ(back->pro_bb, 5);
    EXPECT_EQ(back->max_xuli, 600);
    EXPECT_EQ(back->energy_max, 2);
    // Over 240 steps at one shot in about 2.7 steps: some 90 shots, never one a step.
    const double id = back->id();
    const double before = back->pnum;
    std::size_t most = 0;
    for (int k = 0; k < 240; ++k) {
        g().step();
        std::size_t n = 0;
        g().world().with<o_bu>([&](o_bu& b) { n += b.soulid == id ? 1 : 0; });
        most = std::max(most, n);
    }
    ASSERT_NE(eng::world().find(id), nullptr);
    // A shot a step would be 240 shots and some 30 bullets in flight.
    EXPECT_LE(before - back->pnum, 140);
    EXPECT_GT(before - back->pnum, 40) << "it still fires at its top rate";
    EXPECT_LE(most, 20u);
}

}  // namespace
}  // namespace game::testing
