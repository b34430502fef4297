// Runs on map 4 and map 5 climb into the arena and fight the volcano princess (over the rising
// lava) and the alien legion with a hero that keeps firing, from each lord's entrance to the
// lord result. Pictures of each fight with its hazards are kept beside the build.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "achievements/badges.h"
#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "core/run_values.h"
#include "effects/floor_strips.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class VolcanoSpaceFight : public RunTest {
protected:
    enemy* reach_lord(double map, double d, double attack) {
        start_duel(0);
        set_v2s(9, d);
        move_to_map(map);
        enemy* lord = await_lord();
        // The lord's blows are weighed by the hero's health on arrival; only then is the hero
        // given enough to outlast the whole fight.
        set_v2s(2, 1e7);
        // A hero with a strong gun, so the fight runs through every bar in a test's time.
        set_v2s(3, attack);
        return lord;
    }
    bool save(const char* name) {
        const eng::Image shot = g().shot_frame();
        return eng::image_save_png(shot, shot_path(name));
    }
    // One frame of the scripted hero: it keeps firing and never runs out of health.
    void hero_frame(int f) {
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        player* p = hero();
        if (p && gun_ > 0) {
            if (global.g_gunid != gun_) {
                global.g_gunid = gun_;
                change_qq_spr(*p, gun_);
            }
            set_v2s(4, 5000);
        }
        if (p && p->pp == 1 && f % 12 == 0) g().tap(200, 900);
        else g().step();
    }
    double gun_ = 0;
};

TEST_F(VolcanoSpaceFight, TheVolcanoPrincessRisesDivesAndFallsToTheLordResult) {
    enemy* e = reach_lord(4, 2, 1000);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 64);
    ASSERT_NE(find_lava(), nullptr);
    const double id = e->id();
    std::set<double> states;
    bool vents_seen = false, dove = false, breath = false, picture_vents = false, picture_fire = false;
    bool picture_breath = false;
    for (int f = 0; f < 80000 && !g().exists<ui_result>(); ++f) {
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            vents_seen = vents_seen || count_type(21) > 0;
            dove = dove || (l->boss_pp == 4 && l->y > 1500);
            breath = breath || l->boss_pp == 5;
            if (!picture_vents) {
                ef_circle* vent = nullptr;
                eng::with<ef_circle>([&](ef_circle& c) {
                    if (c.type == 21 && c.ptime < 40) vent = &c;
                });
                if (vent) {
                    picture_vents = save("volcano_vents.png");
                    continue;
                }
            }
            if (!picture_breath && l->boss_pp == 5 && l->boss_skill_time.num(5) < -400) {
                picture_breath = save("volcano_breath.png");
                continue;
            }
            if (!picture_fire && l->boss_pp == 2 && g().count<ob_bu2>() >= 3 && l->y < 1000) {
                picture_fire = save("volcano_fight.png");
                continue;
            }
        }
        hero_frame(f);
    }
    ASSERT_TRUE(g().exists<ui_result>());
    EXPECT_TRUE(vents_seen);
    EXPECT_TRUE(dove);
    EXPECT_TRUE(breath);
    EXPECT_TRUE(picture_vents);
    EXPECT_TRUE(picture_fire);
    EXPECT_TRUE(picture_breath);
    for (double s : {-1.0, 0.0, 4.0, 5.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
    EXPECT_EQ(count_type(21), 0);   // no vent outlives the princess
    EXPECT_EQ(global.GAME_PP, 3);
}

TEST_F(VolcanoSpaceFight, TheAlienLegionChangesFormsParadesAndFallsToTheLordResult) {
    enemy* e = reach_lord(5, 2, 2500);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 65);
    // The legion's element shrugs the starting gun off; the hero keeps one that beats it in
    // hand, as a player would.
    gun_ = 2;
    const double id = e->id();
    std::set<double> states, forms, xs;
    bool picture = false, paraded = false;
    for (int f = 0; f < 80000 && !g().exists<ui_result>(); ++f) {
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            forms.insert(l->boss_skill_v.num(0));
            xs.insert(std::floor(l->x / 100));
            paraded = paraded || l->boss_pp == 5;
            if (!picture && l->boss_skill_v.num(0) >= 1 && l->boss_pp == 1 && g().count<ob_bu2>() >= 4) {
                picture = save("legion_fight.png");
                continue;
            }
        }
        hero_frame(f);
    }
    ASSERT_TRUE(g().exists<ui_result>());
    EXPECT_TRUE(picture);
    EXPECT_TRUE(paraded);
    for (double s : {-1.0, 0.0, 4.0, 5.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
    // Two lives lost at difficulty 2: forms 0, 1 and 2.
    for (double form : {0.0, 1.0, 2.0}) EXPECT_TRUE(forms.count(form)) << "form " << form;
    EXPECT_GE(xs.size(), 4u);   // it crossed the stage
    EXPECT_EQ(global.GAME_PP, 3);
}

// The parade's shots are no badge deed of their own: one that strikes the hero carries no tag,
// so the badge armed against the legion's volleys stays open.
TEST_F(VolcanoSpaceFight, TheLegionsParadeStrikesTheHeroWithoutABadgeTag) {
    set_ac(56, 1);   // level 1: fails on a strike of the enhanced volley
    enemy* e = reach_lord(5, 3, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 65);
    ASSERT_EQ(run()->boss_ac_id, 56);
    ASSERT_EQ(run()->boss_ac_lv, 1);
    const std::string open = run()->boss_ac_info;
    ASSERT_NE(open, "已失败");
    // The other slots wait; the parade comes at the next ready step.
    ASSERT_TRUE(g().step_until([&] { return e->boss_pp == -1; }, 600));
    for (int s = 1; s <= 4; ++s) e->boss_skill_time.set(s, 1e6);
    e->boss_skill_time.set(5, 1);
    e->gunnum = e->gunnum_max;
    // No spread: every parade shot flies straight at the hero, wherever the legion stands.
    e->angle_area = 0;
    g().world().destroy_all<ob_bu2>();
    ASSERT_TRUE(g().step_until([&] { return e->boss_pp == 5; }, 10));
    std::set<double> tags;
    int strikes = 0, bullets = 0;
    for (int f = 0; f < 2000 && e->boss_pp == 5; ++f) {
        set_v2s(2, 1e7);
        g().step();
        if (get_v2s(2) < 1e7) ++strikes;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            ++bullets;
            tags.insert(b.ac_flag);
        });
    }
    EXPECT_NE(e->boss_pp, 5) << "the parade ended";
    ASSERT_GT(bullets, 0);
    EXPECT_GT(strikes, 0) << "the parade reached the hero";
    EXPECT_EQ(tags, std::set<double>{0});
    EXPECT_EQ(run()->boss_ac_lv, 1);
    EXPECT_NE(run()->boss_ac_info, "已失败");
}

}  // namespace
}  // namespace game::testing
