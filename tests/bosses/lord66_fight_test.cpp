// A run on map 6 climbs into the earth temple's arena and fights its goblin with a hero that
// keeps firing at it, from the falling blade of its entrance to the lord result. Pictures of
// the fight with its crescents and with its thrown blade are kept beside the build.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class GoblinFight : public RunTest {
protected:
    enemy* reach_lord() {
        start_duel(0);
        move_to_map(6);
        set_v2s(9, 2);
        global.GAME_PP = 1;
        g().first<enemy>()->hp = 0;
        enemy* lord = nullptr;
        if (!g().step_until([&] {
                lord = g().first<enemy>();
                return lord && lord->big_boss > 0;
            }, 4000))
            return nullptr;
        // The entrance: the blade has struck the arena and lifts the lord out of the floor.
        ef_circle* blade = nullptr;
        g().step_until([&] {
            blade = nullptr;
            eng::with<ef_circle>([&](ef_circle& c) {
                if (c.type == 27 && c.pp == 1) blade = &c;
            });
            return blade && lord->y < 1150;
        }, 600);
        entrance_picture_ = blade && save("goblin_entrance.png");
        if (!g().step_until([&] { return lord->pp == 1; }, 600)) return nullptr;
        set_v2s(2, 1e7);
        // A hero that has climbed six maps hits far harder than a fresh one.
        set_v2s(3, 3000);
        return lord;
    }
    bool entrance_picture_ = false;
    bool save(const char* name) {
        g().step();
        const eng::Image shot = g().shot_frame();
        return eng::image_save_png(shot, shot_path(name));
    }
};

TEST_F(GoblinFight, TheGoblinEntersOnItsBladeFightsWithEverySkillAndFallsToTheLordResult) {
    enemy* e = reach_lord();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 66);
    EXPECT_TRUE(entrance_picture_);
    EXPECT_EQ(e->x, 360);
    EXPECT_NEAR(e->y, 600, 8);
    EXPECT_EQ(e->boss_skill_v.num(7), 0);   // the fallen blade is in its hand
    EXPECT_EQ(count_type(27), 0);
    const double id = e->id();
    std::set<double> states;
    bool thrown_seen = false, crescent_seen = false, counter_seen = false, weak_seen = false;
    bool crescent_picture = false, blade_picture = false, storm_picture = false;
    double last_counter = e->boss_skill_time.num(2);
    int frames = 0;
    for (; frames < 80000 && !g().exists<ui_result>(); ++frames) {
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            weak_seen = weak_seen || g().exists<o_weak>();
            thrown_seen = thrown_seen || count_type(25) > 0;
            crescent_seen = crescent_seen || count_type(26) > 0;
            const double t2 = l->boss_skill_time.num(2);
            counter_seen = counter_seen || (t2 == 600 && last_counter < 600);
            last_counter = t2;
            ef_circle* crescent = nullptr;
            eng::with<ef_circle>([&](ef_circle& c) {
                if (c.type == 26 && c.ptime < 40 && c.ptime > 30) crescent = &c;
            });
            if (!crescent_picture && crescent && count_type(26) >= 2) {
                crescent_picture = save("goblin_crescents.png");
                continue;
            }
            int blades = 0;
            eng::with<ob_bu2>([&](ob_bu2& b) { blades += b.type == 94 ? 1 : 0; });
            if (!storm_picture && l->boss_pp == 5 && blades >= 14) {
                storm_picture = save("goblin_storm.png");
                continue;
            }
            ef_circle* blade = nullptr;
            eng::with<ef_circle>([&](ef_circle& c) {
                if (c.type == 25 && std::hypot(c.x - c.thunder_x.num(0), c.y - c.thunder_y.num(0)) < 60) blade = &c;
            });
            if (!blade_picture && blade) {
                blade_picture = save("goblin_thrown_blade.png");
                continue;
            }
        }
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        player* p = hero();
        if (p && p->pp == 1 && frames % 12 == 0) g().tap(200, 900);
        else g().step();
    }
    ASSERT_TRUE(g().exists<ui_result>()) << frames;
    EXPECT_TRUE(crescent_picture);
    EXPECT_TRUE(blade_picture);
    EXPECT_TRUE(storm_picture);   // the last bar opens with the storm
    EXPECT_TRUE(thrown_seen);
    EXPECT_TRUE(crescent_seen);
    EXPECT_TRUE(counter_seen);
    EXPECT_TRUE(weak_seen);
    for (double s : {-1.0, 0.0, 1.0, 3.0, 4.0, 5.0, 99.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
    EXPECT_EQ(count_type(25), 0);
    EXPECT_EQ(count_type(26), 0);
    EXPECT_EQ(global.GAME_PP, 3);
}

}  // namespace
}  // namespace game::testing
