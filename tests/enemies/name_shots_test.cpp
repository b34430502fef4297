// What a player sees of an opponent's names in a real run: a trait boss with two traits named
// on the boss panel with its element, and the arrival buffs' names floating over a soldier.
// Pictures are kept beside the build for a look.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bosses/roster.h"
#include "bosses/scene_skill.h"
#include "core/str_catalogue.h"
#include "effects/bbg.h"
#include "effects/ef_num.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class NameShots : public RunTest {
protected:
    // Opens a run at difficulty d and clears opponents until one for which `done` holds stands
    // at its post; that opponent, or nullptr.
    template <class F>
    enemy* play_until(double d, F&& done, int opponents) {
        start_duel(0);
        set_v2s(9, d);   // from the next opponent on
        set_v2s(2, 100000);   // the opponents' fire must not end the run
        for (int n = 0; n < opponents; ++n) {
            enemy* e = nullptr;
            g().step_until([&] {
                e = g().first<enemy>();
                return e && e->pp == 1 && e->die == 0;
            }, 3000);
            if (!e) return nullptr;
            if (done(*e)) return e;
            e->hp = 0;
            g().step_until([&] { return g().first<enemy>() != e; }, 3000);
        }
        return nullptr;
    }
    bool drew(const std::string& part) {
        for (const std::string& t : g().texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(NameShots, ATwoTraitBossIsNamedOnItsPanelWithItsElement) {
    enemy* boss = play_until(4, [](const enemy& e) { return e.boss > 0; }, 8);
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(boss->boss2, 0) << "difficulty " << get_v2s(9) << " boss " << boss->boss << " floor " << get_v2s(1);
    const std::string line = s_get_str(5, boss->boss) + "|" + s_get_str(5, boss->boss2);
    EXPECT_EQ(run()->bosstxt, line);
    EXPECT_EQ(run()->bossres, s_get_boss_res(boss->boss));
    g().step(90);   // the panel slides in and settles
    EXPECT_TRUE(drew(line));
    // The panel's element icon is this boss's, whatever the panel showed before.
    int icons = 0;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.sprite_name != "spr_ui_res" || c.y > 300) continue;
        ++icons;
        EXPECT_EQ(c.frame, s_get_boss_res(boss->boss));
    }
    EXPECT_EQ(icons, 1);
    const eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("trait_boss_name.png")));
    // The description stands in the pause menu, bracketed.
    tap_pause();
    g().step(40);
    EXPECT_TRUE(drew("[" + s_get_str(6, boss->boss) + "]"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("trait_boss_pause.png")));
}

TEST_F(NameShots, ArrivalBuffsNameThemselvesOverTheOpponent) {
    std::set<std::string> names;
    enemy* e = play_until(5, [&](const enemy&) {
        names.clear();
        eng::with<ef_num>([&](ef_num& n) {
            if (n.type == 20 && n.num.is_string()) names.insert(n.num.str());
        });
        return names.size() >= 2;
    }, 30);
    ASSERT_NE(e, nullptr);
    for (const std::string& n : names) {
        bool street = false;
        for (int k = 1; k <= 3; ++k) street = street || n == get_ss_name(0, k);
        EXPECT_TRUE(street) << n;
    }
    g().step(6);
    for (const std::string& n : names) EXPECT_TRUE(drew(n)) << n;
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("scene_skill_names.png")));
}

TEST_F(NameShots, ArrivalPiecesStandBesideTheOpponentOnTheirMaps) {
    start_duel(0);
    set_v2s(2, 100000);
    set_v2s(9, 5);
    enemy* e = g().first<enemy>();
    ASSERT_NE(e, nullptr);
    e->boss = 1;
    struct Case {
        double map;
        const char* drawn;   // a sprite the piece paints
        const char* shot;
    } cases[] = {{2, "bbg_2_15", "scene_skill_vines.png"},
                 {3, "spr_ice_orb_a", "scene_skill_ice.png"},
                 {6, "spr_ef_safe", "scene_skill_shield.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        destroy_scenery();
        global.GAME_MAP = c.map;
        set_bg(c.map);
        const auto pieces = [&] { return g().count<ef_circle>() + g().count<ef_ani>(); };
        bool placed = false;
        for (int k = 0; k < 60 && !placed; ++k) {
            g().world().destroy_all<ef_circle>();
            g().world().destroy_all<ef_ani>();
            g().world().destroy_all<ef_num>();
            scene_skill(*e);
            g().step();
            placed = (c.map == 2 && g().count<ef_circle>() >= 2) || (c.map == 3 && g().count<ef_circle>() >= 2) ||
                     (c.map == 6 && e->se_skill_block > 0);
            if (c.map == 3) {
                // Any of the three looks will do for the picture; count the one it drew.
                placed = placed && (g().count_calls("spr_ice_orb_a") + g().count_calls("spr_ice_orb_b") +
                                    g().count_calls("spr_ice_orb_c")) > 0;
            }
        }
        ASSERT_TRUE(placed);
        EXPECT_GT(pieces(), 0);
        g().step(10);
        if (c.map == 3) {
            EXPECT_GT(g().count_calls("spr_ice_orb_a") + g().count_calls("spr_ice_orb_b") +
                          g().count_calls("spr_ice_orb_c"), 0);
        } else {
            EXPECT_GT(g().count_calls(c.drawn), 0);
        }
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.shot)));
    }
}

}  // namespace
}  // namespace game::testing
