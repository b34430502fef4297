// Runs on map 8 climb into the wind temple and fight its lord with a hero that keeps firing:
// the poison serpent, and with both hidden-form treasures in hand the thunder dragon, each from
// its entrance to the lord result. Pictures of every skill on the stage are kept beside the build.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "run/lord_result.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int bullets(double type) {
    int n = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) { n += b.type == type ? 1 : 0; });
    return n;
}

class WindTempleFight : public LordTest {
protected:
    // The lord on the wind temple's stage, fighting, its own timers quiet.
    enemy* staged(double id, double d) {
        enemy& e = fighting_lord(id, {.d = d, .hero_hp = 1e7, .hero_hpmax = 100000, .map = 8}, 900);
        if (e.pp != 1) return nullptr;
        hold_slots(e);
        return &e;
    }
    bool picture(const char* name) {
        const eng::Image shot = g().shot_frame();
        // The temple fills the screen: the top corner is never bare white.
        const eng::Rgba corner = shot.at(2, 2);
        EXPECT_FALSE(corner.r > 240 && corner.g > 240 && corner.b > 240) << name;
        return eng::image_save_png(shot, shot_path(name));
    }
    // The lord of map 8 from the challenge to the lord result, the hero firing all the while.
    void fight_to_result(double want, double d, int frames, int want_bars) {
        start_duel(0);
        set_v2s(9, d);
        move_to_map(8);
        if (want == 88) {
            hero()->db_item.set(73, 1);
            hero()->db_item.set(50, 1);
        }
        enemy* e = await_lord();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->big_boss, want);
        set_v2s(2, 1e7);
        // A lighter lord, so the scripted hero's pistol ends the fight within the test's time.
        e->hp = e->hpmax = 1200;
        const double id = e->id();
        std::set<double> states;
        bool weak_seen = false, taken = false;
        int bars = 1;
        for (int f = 0; f < frames && !g().exists<ui_result>(); ++f) {
            enemy* l = eng::find<enemy>(id);
            if (l && l->die == 0) {
                states.insert(l->boss_pp);
                weak_seen = weak_seen || g().exists<o_weak>();
                bars = static_cast<int>(l->big_boss_BH) + 1;
                if (!taken && l->boss_pp >= 1 && l->boss_pp <= 5 && l->boss_skill_time.num(
                                                                          static_cast<int>(l->boss_pp)) < -120) {
                    taken = picture(want == 68 ? "serpent_fight.png" : "dragon_fight.png");
                }
            }
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            player* p = hero();
            // A seasoned hero: strong shots from the first gun whose element beats the lord's.
            if (p && l && l->die == 0) {
                double gun = 1;
                while (gun < 56 && q_pres(s_get_qqres(gun), l->boss_res) != 1) ++gun;
                if (global.g_gunid != gun) {
                    global.g_gunid = gun;
                    change_qq_spr(*p, gun);
                }
                set_v2s(3, 5000);
            }
            // The hero pulls the trigger as the sweeping aim crosses the serpent's head.
            bool aimed = false;
            if (p && p->pp == 1 && l && l->die == 0) {
                const double want = fx::point_direction(p->x, p->y + p->digy, l->x, l->y + l->digy);
                aimed = std::fabs(fx::angle_difference(p->shotangle, want)) < 4 && p->nofire <= 0;
            }
            if (aimed || (p && p->pp == 1 && f % 30 == 0)) g().tap(200, 900);
            else g().step();
        }
        ASSERT_TRUE(g().exists<ui_result>()) << "lord " << want << " still fighting";
        EXPECT_TRUE(taken);
        EXPECT_TRUE(weak_seen);
        for (double s : {-1.0, 0.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
        int casts = 0;
        for (double s : states) casts += s >= 1 && s <= 5 ? 1 : 0;
        EXPECT_GE(casts, 2);
        EXPECT_EQ(bars, want_bars);
        EXPECT_EQ(global.GAME_PP, 3);
        // The lord took its bullets and hazards with it.
        for (double k : {240.0, 241.0, 243.0}) EXPECT_EQ(count_type(k), 0) << "kind " << k;
        EXPECT_EQ(bullets(105), 0);
    }
};

// Each skill on the stage as a player sees it, held at a telling moment.
TEST_F(WindTempleFight, EachSkillOnTheStage) {
    struct Case {
        double id;
        int slot;
        double hero_x, at;   // the picture when the skill's clock passes `at`
        const char* name;
    } cases[] = {{68, 1, 500, -115, "serpent_fan.png"},     {68, 2, 250, -140, "serpent_orb.png"},
                 {68, 3, 300, -118, "serpent_ram.png"},     {68, 4, 450, -260, "serpent_rain.png"},     {68, 4, 450, -165, "serpent_spit.png"},
                 {68, 5, 200, -460, "serpent_venom.png"},   {88, 1, 450, -130, "dragon_ball.png"},
                 {88, 2, 250, -230, "dragon_thunder.png"},  {88, 3, 360, -300, "dragon_breath.png"},
                 {88, 4, 500, -90, "dragon_spark.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemy* e = staged(c.id, 4);
        ASSERT_NE(e, nullptr);
        hero()->x = c.hero_x;
        e->boss_pp = c.slot;
        e->boss_skill_time.set(c.slot, 0);
        e->boss_skill_v.set(1, 0);
        // The hero stands and takes it: the picture is of the skill, not of a lost run.
        ASSERT_TRUE(g().step_until([&] {
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            return e->boss_skill_time.num(c.slot) < c.at;
        }, 12000));
        EXPECT_TRUE(picture(c.name));
    }
}

// The last life's venom: the cloud, armed, flies at the hero at five pixels a frame or more.
TEST_F(WindTempleFight, TheVenomCloudFliesAtTheHero) {
    for (double d : {1.0, 5.0}) {
        SCOPED_TRACE(d);
        TearDown();
        SetUp();
        enemy* e = staged(68, d);
        ASSERT_NE(e, nullptr);
        player* p = hero();
        p->x = 600;
        e->boss_pp = 5;
        e->boss_skill_time.set(5, 0);
        e->boss_skill_v.set(1, 0);
        ASSERT_TRUE(g().step_until([&] {
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            return bullets(105) > 0;
        }, 3000));
        ob_bu2* cloud = nullptr;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.type == 105) cloud = &b;
        });
        ASSERT_NE(cloud, nullptr);
        const double id = cloud->id();
        const auto gap = [&] { return fx::point_distance(cloud->x, cloud->y, p->x, p->y + p->digy); };
        const double start = gap();
        ASSERT_GT(start, 200);
        double last_x = cloud->x, last_y = cloud->y;
        int moving = 0;
        for (int f = 0; f < 30; ++f) {
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            g().step();
            ASSERT_NE(eng::find<ob_bu2>(id), nullptr);
            if (f > 1) moving += fx::point_distance(cloud->x, cloud->y, last_x, last_y) >= 5 - 1e-9 ? 1 : 0;
            last_x = cloud->x;
            last_y = cloud->y;
        }
        EXPECT_EQ(moving, 28) << "every frame after its arming";
        EXPECT_LT(gap(), start - 5 * 25) << "toward the hero";
    }
}

TEST_F(WindTempleFight, TheSerpentFightsFromItsEntranceToTheLordResult) { fight_to_result(68, 2, 90000, 3); }

TEST_F(WindTempleFight, WithBothTreasuresTheThunderDragonHoldsTheTempleToTheLordResult) {
    // Two spare bars, then one more as they come back once: four in all.
    fight_to_result(88, 2, 200000, 4);
}

}  // namespace
}  // namespace game::testing
