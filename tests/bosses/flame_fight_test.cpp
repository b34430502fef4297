// A normal run holding a treasure of the hidden forms meets the flame lord instead of map 0's
// gunner, and a hero that only keeps pulling its trigger fights it through the entrance, the
// lives and the finisher to the lord result. A picture of each fight with its hazards on
// stage is kept beside the build.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/gfx/image.h"
#include "run/lord_result.h"
#include "tests/bosses/flame_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

struct FightCase {
    double treasure;
    double lord;
    const char* picture;
    const char* entrance;
};

// What the picture should hold: the blue flame's feeders or marks, or the black flame's
// curtain, meteors or torrent.
bool hazards_on_stage(const enemy& e) {
    if (e.big_boss == 59) {
        int orbs = 0;
        eng::with<ef_circle>([&](ef_circle& c) { orbs += (c.type == 12 || c.type == 15) && c.pp == 0; });
        return orbs >= 2;
    }
    return (e.boss_pp == 3 || e.boss_pp == 5) && eng::count<ob_bu2>() >= 8;
}

class FlameFightTest : public FlameLord, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FlameFightTest, AHiddenFormIsFoughtFromItsEntranceToTheLordResult) {
    const FightCase& c = GetParam();
    start_duel(0);
    heal();
    run()->gphpmax = kHeroHp;
    hero()->db_item.set(static_cast<std::size_t>(c.treasure), 1);
    global.GAME_PP = 1;
    g().first<enemy>()->hp = 0;
    enemy* e = nullptr;
    ASSERT_TRUE(g().step_until([&] {
        heal();
        e = g().first<enemy>();
        return e && e->big_boss > 0;
    }, 4000));
    EXPECT_EQ(e->big_boss, c.lord);
    EXPECT_EQ(e->pp, 0);   // the entrance plays first
    const double id = e->id();
    g().step(120);
    EXPECT_EQ(e->pp, 0);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.entrance)));
    ASSERT_TRUE(g().step_until([&] {
        heal();
        return e->pp == 1;
    }, 1500));

    std::set<double> states;
    bool pictured = false, lost_life = false;
    const double lives = e->big_boss_life;
    for (int f = 0; f < 80000 && !g().exists<ui_result>(); ++f) {
        heal();
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            lost_life = lost_life || l->big_boss_life < lives;
            if (!pictured && hazards_on_stage(*l)) {
                pictured = eng::image_save_png(g().shot_frame(), shot_path(c.picture));
                continue;
            }
        }
        player* p = hero();
        if (p && p->pp == 1 && f % 12 == 0) g().tap(200, 900);
        else g().step();
    }
    ASSERT_TRUE(g().exists<ui_result>());
    EXPECT_TRUE(pictured);
    EXPECT_TRUE(lost_life);
    for (double s : {-1.0, 0.0, 1.0, 5.0}) EXPECT_TRUE(states.count(s)) << "never in state " << s;
    EXPECT_EQ(global.GAME_PP, 3);
    // Nothing of the fight is left on the stage once the result is up.
    int orbs = 0;
    eng::with<ef_circle>([&](ef_circle& k) { orbs += k.type == 12 || k.type == 15; });
    EXPECT_EQ(orbs, 0);
}

INSTANTIATE_TEST_SUITE_P(Lords, FlameFightTest,
                         ::testing::Values(FightCase{49, 59, "lord59_fight.png", "lord59_entrance.png"},
                                           FightCase{50, 60, "lord60_fight.png", "lord60_entrance.png"}),
                         [](const ::testing::TestParamInfo<FightCase>& i) {
                             return "Lord" + std::to_string(static_cast<int>(i.param.lord));
                         });

}  // namespace
}  // namespace game::testing
