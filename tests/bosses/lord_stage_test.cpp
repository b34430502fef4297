// A normal run taken through its lord: the challenge armed as the event wheel arms it, the
// climb into the arena, the fight with lord 58 to its defeat, the lord result and the
// next-map choice, and the first opponent of the chosen map. Pictures of the cut-in, the
// fight and the result are kept beside the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "bosses/floors.h"
#include "bosses/lord.h"
#include "bosses/o_cg.h"
#include "bosses/o_weak.h"
#include "bosses/roster.h"
#include "core/str_catalogue.h"
#include "effects/bg.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "run/map_entry.h"
#include "run/ui_pass.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

bool drew_containing(GameHarness& g, const std::string& part) {
    for (const std::string& t : g.texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

class LordStage : public RunTest {
protected:
    // Normal run, the lord challenge taken after the current floor: the arena is climbed and
    // the map's lord stands fighting.
    enemy* reach_lord() {
        start_duel(0);
        set_v2s(2, 100000);   // the lord's fire must not end the run this test measures
        return await_lord();
    }
};

TEST_F(LordStage, ANormalRunFightsLordFiftyEightToItsDefeatAndChoosesTheNextMap) {
    enemy* e = reach_lord();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->big_boss, 58);
    EXPECT_EQ(global.GAME_PP, 2);
    EXPECT_TRUE(g().exists<sys_boss>());
    const double d = get_v2s(9);
    EXPECT_DOUBLE_EQ(e->gunnum_max, 30 + 10 * d);

    // The fight: one pull every 12 frames while the hero stands; the MP and the states seen.
    std::set<double> states;
    double lowest_mp = e->gunnum;
    bool weak_seen = false, fight_shot = false;
    const double lord_id = e->id();
    for (int f = 0; f < 60000 && !g().exists<ui_result>(); ++f) {
        enemy* l = eng::find<enemy>(lord_id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            lowest_mp = std::min(lowest_mp, l->gunnum);
            weak_seen = weak_seen || g().exists<o_weak>();
            if (!fight_shot && l->boss_pp == 1 && l->boss_skill_time.num(1) < -120) {
                eng::Image shot = g().shot_frame();
                fight_shot = eng::image_save_png(shot, shot_path("lord58_fight.png"));
                continue;
            }
        }
        player* p = hero();
        if (p && p->pp == 1 && f % 12 == 0) g().tap(200, 900);
        else g().step();
    }
    ASSERT_TRUE(g().exists<ui_result>());
    EXPECT_TRUE(fight_shot);
    EXPECT_TRUE(states.count(-1));
    EXPECT_TRUE(states.count(1));
    EXPECT_TRUE(states.count(0));
    EXPECT_TRUE(states.count(99)) << "the lord never tired";
    EXPECT_LE(lowest_mp, 0);
    EXPECT_TRUE(weak_seen);
    EXPECT_EQ(global.GAME_PP, 3);
    EXPECT_EQ(global.G_UI_ISOPEN, 1);

    // The result: four goals revealed, then the close button.
    ui_result* r = g().first<ui_result>();
    ASSERT_TRUE(g().step_until([&] { return r->pp == 8; }, 1500));
    g().step(20);
    for (const char* label : {"复活次数", "受伤程度", "命中概率", "战斗耗时"})
        EXPECT_TRUE(drew_containing(g(), label)) << label;
    EXPECT_TRUE(drew_containing(g(), "/50s") || drew_containing(g(), "/60s") || drew_containing(g(), "/75s"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lord_result.png")));
    const double stars = get_v2s(10);
    const int met = r->goals_met();
    g().tap(570, 1060);
    g().step(20);
    EXPECT_FALSE(g().exists<ui_result>());
    EXPECT_GE(get_v2s(10), stars);
    EXPECT_EQ(run()->re_rank.num(0), met);

    // The next-map choice of map 0.
    ASSERT_TRUE(g().exists<ui_pass>());
    ui_pass* pass = g().first<ui_pass>();
    EXPECT_EQ(get_v2s(12), 100);
    ASSERT_TRUE(g().step_until([&] { return pass->image_alpha >= 1; }, 60));
    g().step();
    for (const char* label : {"遗迹深海", "荆棘丘陵", "返回星星剧场"}) EXPECT_TRUE(g().drew_text(label)) << label;
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("next_map.png")));

    // Map 1: the scene changes, and its first opponent stands one floor above the stage base.
    g().tap(360, 640);
    ASSERT_TRUE(g().exists<ef_change_scene>());
    EXPECT_EQ(g().first<ef_change_scene>()->map_id, 1);
    ASSERT_TRUE(g().step_until([] { return global.GAME_MAP == 1; }, 300));
    EXPECT_FALSE(g().exists<ui_pass>());
    ASSERT_TRUE(g().step_until([&] {
        enemy* next = g().first<enemy>();
        return next && next->big_boss == 0 && next->id() != lord_id && next->pp == 1;
    }, 1500));
    EXPECT_EQ(get_v2s(12), 101);
    EXPECT_EQ(global.GAME_PP, 0);
}

TEST_F(LordStage, TheArenaItBuildsPreviewsTheMapsLordOnThePanel) {
    // The panel's element and its figure scale: 9/7 of the lord's own (0.9, 0.8 and 1).
    struct Case {
        double map, lord, element, scale;
    } cases[] = {{0, 58, 1, 1.157142857142857}, {1, 61, 1, 1.028571428571429}, {5, 65, 2, 1.285714285714286}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        TearDown();
        SetUp();
        start_duel(0);
        set_v2s(2, 100000);
        move_to_map(c.map);
        // The lord challenge taken: the climb after this kill builds the arena.
        global.GAME_PP = 1;
        g().first<enemy>()->hp = 0;
        ASSERT_TRUE(g().step_until([&] { return g().exists<sys_boss>(); }, 2000));
        system& s = *run();
        EXPECT_EQ(s.boss_name, s_get_str(5, c.lord));
        EXPECT_EQ(s.boss_hud_type, 1);
        EXPECT_EQ(s.boss_res, c.element);
        EXPECT_NEAR(s.boss_s, c.scale, 1e-12);
    }
}

TEST_F(LordStage, TheCutInClosesItsBandsAndShowsThreePicturesInTurn) {
    start_duel(0);
    o_cg* cg = eng::instance_create<o_cg>(360, 600);
    std::vector<double> stages;
    for (int k = 0; k < 260; ++k) {
        if (stages.empty() || stages.back() != cg->pp) stages.push_back(cg->pp);
        if (k == 120) EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lord_cutin.png")));
        else g().step();
        if (cg->pp == 4 && stages.back() != 4) {
            // Stage 4 comes 204 steps after the cut-in was made (one frame was a picture).
            EXPECT_NEAR(k, 204, 2);
        }
    }
    EXPECT_EQ(stages, (std::vector<double>{0, 1, 2, 3, 4}));
}

// The water temple's lord, reached as a run reaches it: her cut-in covers the hero, every
// bullet and the arena's stairs while its pictures show.
TEST_F(LordStage, TheSuccubussCutInShowsInFrontOfTheHeroTheBulletsAndTheArena) {
    start_duel(0);
    set_v2s(2, 100000);
    move_to_map(9);
    global.GAME_PP = 1;
    g().first<enemy>()->hp = 0;
    ASSERT_TRUE(g().step_until([&] { return g().exists<o_cg>(); }, 4000));
    const enemy* lord = g().first<enemy>();
    ASSERT_NE(lord, nullptr);
    EXPECT_EQ(lord->big_boss, 69);
    o_cg* cg = g().first<o_cg>();
    ASSERT_TRUE(g().step_until([&] { return cg->pp >= 1; }, 120));
    // A shot of each side on the stage while the first picture shows.
    g().tap(200, 900);
    eng::instance_create<ob_bu2>(hero()->x + 100, hero()->y - 100);
    g().step();
    ASSERT_TRUE(g().exists<o_cg>());
    EXPECT_LT(cg->depth, hero()->depth);
    ASSERT_TRUE(g().exists<bg_high>());
    EXPECT_LT(cg->depth, g().first<bg_high>()->depth) << "the stair tops over the hero stay behind it";
    int bullets = 0;
    eng::with<o_bu>([&](o_bu& b) {
        ++bullets;
        EXPECT_LT(cg->depth, b.depth);
    });
    eng::with<ob_bu2>([&](ob_bu2& b) {
        ++bullets;
        EXPECT_LT(cg->depth, b.depth);
    });
    EXPECT_GT(bullets, 0);
    // What was drawn agrees: the picture comes after the hero's body and every stair block.
    const auto& calls = g().drawn();
    const int body = static_cast<int>(hero()->sprb);
    long last_body = -1, last_stair = -1, first_picture = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].sprite == body) last_body = static_cast<long>(i);
        if (calls[i].sprite_name.rfind("spr_bg_", 0) == 0) last_stair = static_cast<long>(i);
        if (first_picture < 0 && calls[i].sprite_name == "bbs_9_cg1") first_picture = static_cast<long>(i);
    }
    ASSERT_GE(first_picture, 0);
    EXPECT_LT(last_body, first_picture);
    EXPECT_GE(last_stair, 0);
    EXPECT_LT(last_stair, first_picture);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("succubus_cutin.png")));
}

TEST_F(LordStage, APausedCutInStandsStill) {
    start_duel(0);
    o_cg* cg = eng::instance_create<o_cg>(360, 600);
    g().step(30);
    const double at = cg->atime, band = cg->ptime;
    global.GAME_SPEED = 0;
    g().step(50);
    EXPECT_EQ(cg->atime, at);
    EXPECT_EQ(cg->ptime, band);
    global.GAME_SPEED = 1;
    g().step(30);
    EXPECT_GT(cg->pp, 0);
}

}  // namespace
}  // namespace game::testing
