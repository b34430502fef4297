// A normal-mode run of the real hero against real opponents: a fixed fire pattern climbs floor
// after floor, and every fifth floor holds the boss of its slot in the run's seeded line.
#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.h"
#include "equipment/sys_event.h"
#include "guns/enemy_fire.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

struct Met {
    double floor, boss, gun;
};

class Climb : public EnemyTest {
protected:
    // Plays the run with one pull every `every` frames while the duel stands, until `floors`
    // opponents have been met or the frames run out.
    std::vector<Met> play(int floors, int every, int frames) {
        std::vector<Met> met;
        double last = -1;
        for (int f = 0; f < frames && static_cast<int>(met.size()) < floors; ++f) {
            // The event wheel after a boss floor: hold on empty space to skip it.
            if (sys_event* w = g().first<sys_event>()) {
                if (w->pp == 0 && w->image_alpha >= 1) {
                    g().press(60, 1200);
                    g().step(45);
                    g().release();
                }
                g().step();
                continue;
            }
            enemy* e = g().first<enemy>();
            if (e && e->id() != last) {
                last = e->id();
                met.push_back({e->tenum, e->boss, e->gunid});
            }
            if (e && e->pp == 1 && e->die == 0 && hero()->pp == 1 && f % every == 0) g().tap(200, 900);
            else g().step();
        }
        return met;
    }
};

TEST_F(Climb, AFixedFirePatternClimbsWithABossOnEveryFifthFloor) {
    start_run(0);
    set_v2s(3, 5000);     // any shot that lands finishes the floor
    set_v2s(2, 100000);   // and the opponents' return fire never ends the run
    const long long shots_before = fire_e_calls();
    const std::vector<Met> met = play(12, 20, 30000);
    ASSERT_EQ(met.size(), 12u);
    for (std::size_t k = 0; k < met.size(); ++k) {
        SCOPED_TRACE(met[k].floor);
        EXPECT_EQ(met[k].floor, static_cast<double>(k + 1));
        if (static_cast<int>(met[k].floor) % 5 == 0) {
            EXPECT_GT(met[k].boss, 0);
            EXPECT_EQ(met[k].boss, run()->bossline.num(static_cast<std::size_t>(met[k].floor / 5)));
        } else {
            EXPECT_EQ(met[k].boss, 0);
        }
        EXPECT_GE(met[k].gun, 2);
    }
    EXPECT_EQ(hero()->now, 11);
    // Missed pulls and full bars drew fire along the way.
    EXPECT_GT(fire_e_calls(), shots_before);
}

}  // namespace
