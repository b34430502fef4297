// Turrets and hostile orbs in a real duel, kept as pictures beside the build for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guns/o_bu.h"
#include "guns/ob_bu2.h"
#include "skills/o_jj.h"
#include "skills/summon.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

std::string shot_path(const char* name) { return std::string(STAIRDUEL_DATA_DIR) + "/../" + name; }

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

}  // namespace
}  // namespace game::testing
