// Runs on maps 2 and 3 climb into the arena and fight the thorn maiden (or, with treasure 50
// held, her dark form) and the snow maiden with a hero that keeps firing, from the entrance to
// the lord result. A picture of each fight with its hazards is kept beside the build.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "core/save_store.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guide/obj_dialog.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class MaidenFight : public RunTest {
protected:
    enemy* reach_lord(double map, bool dark) {
        start_duel(0);
        SC_INI_W("game_db", "el0", 1);   // an orb won: opponents speak
        move_to_map(map);
        if (dark) hero()->db_item.set(50, 1);
        // Two bars for the snow maiden: she dances at her first lost life.
        set_v2s(9, map == 3 ? 2 : 1);
        enemy* lord = await_lord();
        // The lord's blows are weighed by the hero's health on arrival; only then is the hero
        // given enough to outlast the whole fight.
        set_v2s(2, 1e7);
        return lord;
    }
};

TEST_F(MaidenFight, EachMaidenEntersFightsWithHerSkillsAndFallsToTheLordResult) {
    struct Case {
        double map;
        bool dark;
        double id;
        std::set<int> hazards;   // kinds that must show up in the fight
        int picture_kind;        // the kind on the stage when the picture is taken
        int picture_count;       // and how many of it
        const char* picture;
    } cases[] = {
        {2, false, 62, {16, 17, 18}, 18, 6, "thorn_maiden_fight.png"},
        {2, true, 82, {40, 41, 42}, 42, 12, "dark_maiden_fight.png"},
        {3, false, 63, {10, 14}, 14, 15, "snow_maiden_fight.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        enemy* e = reach_lord(c.map, c.dark);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->big_boss, c.id);
        const double id = e->id();
        std::set<double> states;
        std::set<int> seen;
        bool weak_seen = false, picture = false;
        // The first frame of her death: her parting words over her, her ring, and a small
        // white ring where each of her bullets was.
        bool death_seen = false, spoke = false, ringed = false;
        int bullets_before = 0, bullet_rings = 0;
        int frames = 0;
        for (; frames < 60000 && !g().exists<ui_result>(); ++frames) {
            enemy* l = eng::find<enemy>(id);
            if (l && l->die > 0 && l->ntime >= 1 && !death_seen) {
                death_seen = true;
                eng::with<obj_dialog>([&](obj_dialog& d) { spoke = spoke || d.myid == id; });
                eng::with<ef_blured>([&](ef_blured& r) {
                    ringed = ringed || (r.size == 1 && r.image_blend == l->cc && r.x == l->x);
                    bullet_rings += r.size == 0.01 ? 1 : 0;
                });
                EXPECT_EQ(g().count<ob_bu2>(), 0);
            }
            if (l && l->die == 0) bullets_before = g().count<ob_bu2>();
            if (l && l->die == 0) {
                states.insert(l->boss_pp);
                weak_seen = weak_seen || g().exists<o_weak>();
                eng::with<ef_circle>([&](ef_circle& h) { seen.insert(static_cast<int>(h.type)); });
                // The maidens never leave the middle of the stage.
                if (c.id != 63) {
                    EXPECT_EQ(l->x, 360);
                }
                bool rolling = false;   // the snow balls are pictured once they have all stopped
                eng::with<ef_circle>([&](ef_circle& h) { rolling = rolling || (h.type == 14 && h.ptime > 1000); });
                if (!picture && !rolling && count_type(c.picture_kind) >= c.picture_count && l->boss_pp > 0 && l->boss_pp < 99) {
                    const eng::Image shot = g().shot_frame();
                    picture = eng::image_save_png(shot, shot_path(c.picture));
                }
            }
            player* p = hero();
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            // A seasoned hero: strong shots from the first gun whose element beats the lord's,
            // as a player would bring.
            if (p && l && l->die == 0) {
                double gun = 1;
                while (gun < 56 && q_pres(s_get_qqres(gun), l->boss_res) != 1) ++gun;
                if (global.g_gunid != gun) {
                    global.g_gunid = gun;
                    change_qq_spr(*p, gun);
                }
                set_v2s(3, 5000);
            }
            // Under the tall maiden the hero keeps to the far edge, where the sweep of its gun
            // reaches her body.
            if (p && c.id != 63) p->x = 690;
            // The hero pulls the trigger as the sweeping aim crosses the lord's body.
            bool aimed = false;
            if (p && p->pp == 1 && l && l->die == 0) {
                const double body = c.id == 63 ? l->y + l->digy : l->y - 125;
                const double want = fx::point_direction(p->x, p->y + p->digy, l->x, body);
                aimed = std::fabs(fx::angle_difference(p->shotangle, want)) < 5 && p->nofire <= 0;
            }
            if (aimed || (p && p->pp == 1 && frames % 30 == 0)) g().tap(200, 900);
            else g().step();
        }
        ASSERT_TRUE(g().exists<ui_result>()) << "after " << frames << " frames";
        ASSERT_TRUE(death_seen);
        EXPECT_TRUE(spoke) << "her parting line";
        EXPECT_TRUE(ringed) << "her ring";
        if (bullets_before > 0) {
            EXPECT_GT(bullet_rings, 0) << bullets_before << " bullets";
        }
        EXPECT_TRUE(picture);
        EXPECT_TRUE(weak_seen);
        for (int k : c.hazards) EXPECT_TRUE(seen.count(k)) << "kind " << k;
        for (double s : {-1.0, 0.0, 1.0, 2.0, 3.0, 5.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
        // The death takes the snow maiden's balls and orbs with her.
        EXPECT_EQ(count_type(14), 0);
        EXPECT_EQ(count_type(10), 0);
        EXPECT_EQ(global.GAME_PP, 3);
    }
}

}  // namespace
}  // namespace game::testing
