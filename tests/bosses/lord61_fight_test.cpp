// A run on map 1 climbs into the arena and fights the deep-sea beast (or, with treasure 49
// held, its bright form) with a hero that keeps firing, from the beast's rise to the lord
// result. Pictures of each fight with its hazards, and of the thorn hills' hazards, are kept
// beside the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/lord_hazards.h"
#include "bosses/o_weak.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class SeaBeastFight : public RunTest {
protected:
    enemy* reach_lord(bool bright) {
        start_duel(0);
        // The run has come to map 1: its sea scenery stands in place of the street.
        move_to_map(1);
        if (bright) {
            hero()->db_item.set(49, 1);
            // The bright form shares the hero gun's element; this treasure turns an even match
            // into an edge, as the deep beast's is.
            hero()->db_item.set(81, 1);
        }
        enemy* lord = await_lord();
        // The lord's blows are weighed by the hero's health on arrival; only then is the hero
        // given enough to outlast the whole fight.
        set_v2s(2, 1e7);
        return lord;
    }
};

TEST_F(SeaBeastFight, EachFormRisesFightsWithItsSkillsAndFallsToTheLordResult) {
    struct Case {
        bool bright;
        double id;
        const char* picture;
    } cases[] = {{false, 61, "sea_beast_fight.png"}, {true, 81, "bright_beast_fight.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        enemy* e = reach_lord(c.bright);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->big_boss, c.id);
        EXPECT_EQ(e->x, 360);
        EXPECT_NEAR(e->y, 830, 1);
        const double id = e->id();
        std::set<double> states;
        bool hand_seen = false, weak_seen = false, picture = false;
        for (int f = 0; f < 60000 && !g().exists<ui_result>(); ++f) {
            enemy* l = eng::find<enemy>(id);
            if (l && l->die == 0) {
                states.insert(l->boss_pp);
                weak_seen = weak_seen || g().exists<o_weak>();
                hand_seen = hand_seen || count_type(19) > 0;
                EXPECT_EQ(l->x, 360);
                ef_circle* hand = nullptr;
                eng::with<ef_circle>([&](ef_circle& h) {
                    if (h.type == 19 && h.pp == 1 && h.sp_flag > 1.2) hand = &h;
                });
                if (!picture && hand) {
                    // The ink a bomb leaves, beside the sweeping hand.
                    if (count_type(20) == 0) c_ink_puddle(hand->x > 360 ? 180 : 540, 0.6, 100);
                    g().step();
                    const eng::Image shot = g().shot_frame();
                    picture = eng::image_save_png(shot, shot_path(c.picture));
                    // The beast fills the lower middle of the stage; the top corners stay scenery.
                    const eng::Rgba corner = shot.at(2, 2);
                    EXPECT_FALSE(corner.r > 240 && corner.g > 240 && corner.b > 240);
                    continue;
                }
            }
            // The lord's fire must not end the run this test measures.
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            player* p = hero();
            // Facing the barrier, the hero takes up a gun of its element, as a player would.
            if (p && l && l->boss_skill_v.num(7) > 0) {
                const double want = l->boss_skill_v.num(6) + 1;
                if (global.g_gunid != want) {
                    global.g_gunid = want;
                    change_qq_spr(*p, want);
                }
                set_v2s(4, 5000);
            }
            if (p && p->pp == 1 && f % 12 == 0) g().tap(200, 900);
            else g().step();
        }
        ASSERT_TRUE(g().exists<ui_result>());
        EXPECT_TRUE(picture);
        EXPECT_TRUE(hand_seen);
        EXPECT_TRUE(weak_seen);
        for (double s : {-1.0, 0.0, 2.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
        EXPECT_EQ(count_type(19), 0);   // the hands went with the beast
        EXPECT_EQ(global.GAME_PP, 3);
    }
}

TEST_F(SeaBeastFight, ThornHillHazardsOnTheStage) {
    start_duel(0);
    set_v2s(2, 100000);
    set_v2s(9, 3);
    move_to_map(2);
    g().world().destroy_all<enemy>();
    enemy* e = eng::instance_create<enemy>(570, 809);
    big_boss_set(*e, 62);
    ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
    e->boss_skill_time = eng::GArray{};
    for (int s = 0; s <= 5; ++s) e->boss_skill_time.set(s, 100000);   // its own skills stay quiet
    hero()->x = 600;
    plant_buds_62(3);
    grow_stalks_62(3);
    thorn_row_62(true, 3);
    g().step(70);
    arm_stalks_62(3);
    g().step(60);
    EXPECT_GE(count_type(16), 1);
    EXPECT_EQ(count_type(17), 2);
    EXPECT_GE(count_type(18), 1);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("thorn_hazards.png")));
}

}  // namespace
}  // namespace game::testing
