// A run on map 10 climbs to the chaos demon and fights it with a hero that keeps firing, from
// its descent through its absorptions to the lord result; and the event form seen on its last
// bar. Pictures of the tokens, the rays, the boomerangs, the flames and the true form are kept
// beside the build.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "effects/ef_num.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "skills/o_anima.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int bullets_of(double type) {
    int n = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) { n += b.type == type ? 1 : 0; });
    return n;
}

int grown_tokens() {
    int n = 0;
    eng::with<o_anima>([&](o_anima& t) { n += t.pp == 1 ? 1 : 0; });
    return n;
}

class DemonFight : public RunTest {
protected:
    struct Picture {
        const char* name;
        bool taken = false;
    };
    void take(Picture& p) {
        const eng::Image shot = g().shot_frame();
        p.taken = eng::image_save_png(shot, shot_path(p.name));
        // The chaos sky fills the screen: the top corner is never bare white.
        const eng::Rgba corner = shot.at(2, 2);
        EXPECT_FALSE(corner.r > 240 && corner.g > 240 && corner.b > 240) << p.name;
    }
    // A seasoned hero's frame: strong shots from the first gun whose element beats the demon's,
    // fired as the sweeping aim crosses the demon's body (and every 30 frames anyway).
    void play_frame(const enemy* l, int f) {
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        player* p = hero();
        bool aimed = false;
        if (p && l && l->die == 0) {
            double gun = 1;
            while (gun < 56 && q_pres(s_get_qqres(gun), l->boss_res) != 1) ++gun;
            if (global.g_gunid != gun) {
                global.g_gunid = gun;
                change_qq_spr(*p, gun);
            }
            set_v2s(3, 5000);
            if (p->pp == 1) {
                const double want = fx::point_direction(p->x, p->y + p->digy, l->x, l->y + l->digy);
                aimed = std::fabs(fx::angle_difference(p->shotangle, want)) < 5 && p->nofire <= 0;
            }
        }
        if (aimed || (p && p->pp == 1 && f % 30 == 0)) g().tap(200, 900);
        else g().step();
    }
};

TEST_F(DemonFight, TheDemonDescendsAbsorbsEachBarAndFallsToTheLordResult) {
    start_duel(0);
    set_v2s(9, 2);
    move_to_map(10);
    enemy* e = await_lord();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 71);
    set_v2s(2, 1e7);
    // A lighter demon, so the scripted hero's pistol ends the fight within the test's time.
    e->hp = e->hpmax = 1500;
    const double id = e->id();
    std::set<double> states;
    Picture tokens{"demon_tokens.png"}, rays{"demon_rays.png"}, boomerangs{"demon_boomerangs.png"},
        flames{"demon_flames.png"}, seal{"demon_seal.png"};
    bool seal_called = false;
    int sealed_at = -1;
    bool weak_seen = false;
    int absorbed = 0;
    for (int f = 0; f < 90000 && !g().exists<ui_result>(); ++f) {
        const enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            weak_seen = weak_seen || g().exists<o_weak>();
            int now = 0;
            for (int k = 0; k <= 16; ++k) now += l->anima.num(static_cast<std::size_t>(k)) < 0 ? 1 : 0;
            absorbed = std::max(absorbed, now);
            if (!tokens.taken && grown_tokens() >= 8) take(tokens);
            if (!rays.taken && bullets_of(121) >= 5) take(rays);
            if (!boomerangs.taken && bullets_of(122) >= 4) take(boomerangs);
            if (!flames.taken && RunTest::count_type(28) >= 3 && l->boss_skill_time.num(3) < -120) take(flames);
            // The seal comes late in a long fight: this one calls it once the first flames are over.
            if (!seal_called && flames.taken && l->boss_pp == -1) {
                eng::find<enemy>(id)->boss_skill_time.set(4, 1);
                seal_called = true;
            }
            bool sealed_text = false;
            eng::with<o_text>([&](o_text& t) { sealed_text = sealed_text || t.text == "能力封印"; });
            // The banner has risen a little by then.
            if (sealed_at < 0 && sealed_text && hero() && hero()->limit_time > 0) sealed_at = f;
            if (!seal.taken && sealed_at >= 0 && f == sealed_at + 20) take(seal);
        }
        play_frame(l, f);
    }
    const enemy* l = eng::find<enemy>(id);
    ASSERT_TRUE(g().exists<ui_result>()) << (l ? ::testing::Message() << "hp " << l->hp << "/" << l->hpmax << " lives "
                                                  << l->big_boss_life << " state " << l->boss_pp << " wudi "
                                                  << l->boss_wudi << " mp " << l->gunnum << " die " << l->die
                                                  << " x " << l->x << " y " << l->y
                                           : ::testing::Message() << "no lord");
    EXPECT_TRUE(tokens.taken);
    EXPECT_TRUE(rays.taken);
    EXPECT_TRUE(boomerangs.taken);
    EXPECT_TRUE(flames.taken);
    EXPECT_TRUE(seal.taken);
    EXPECT_TRUE(weak_seen);
    // Three bars at the second difficulty: three absorptions of one essence each.
    EXPECT_EQ(absorbed, 3);
    for (double s : {-1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
    // The demon took its orbs, rings and pillars with it.
    for (double k : {28.0, 29.0, 30.0}) EXPECT_EQ(RunTest::count_type(k), 0) << "kind " << k;
    EXPECT_EQ(g().count<o_anima>(), 0);
    EXPECT_EQ(global.GAME_PP, 3);
}

TEST_F(DemonFight, TheTrueFormFightsAsAHeadWithItsSpiralsAndRing) {
    start_duel(0);
    set_v2s(9, 3);
    set_v2s(2, 1e7);
    run()->gphpmax = 100000;
    run()->event_status = 1;
    move_to_map(10);
    g().world().destroy_all<enemy>();
    enemy* e = eng::instance_create<enemy>(570, 809);
    big_boss_set(*e, 71);
    ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 1500));
    // Straight to the last bar's absorption.
    e->big_boss_life = 0;
    ASSERT_TRUE(g().step_until([&] { return e->boss_pp == 5; }, 30));
    ASSERT_TRUE(g().step_until([&] { return e->boss_pp != 5; }, 1000));
    ASSERT_EQ(e->boss_skill_v.num(8), 2);
    for (int s = 1; s <= 5; ++s) e->boss_skill_time.set(static_cast<std::size_t>(s), 100000);
    // Its rays, with the curling mines of the true form among them; then its spiral of boomerangs.
    Picture rays{"demon_true_form_rays.png"}, spiral{"demon_true_form_spiral.png"};
    e->boss_skill_time.set(1, 1);
    for (int f = 0; f < 1200 && !spiral.taken; ++f) {
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        g().step();
        if (!rays.taken && bullets_of(124) >= 4 && bullets_of(121) >= 3) take(rays);
        if (rays.taken && e->boss_pp == -1 && e->boss_skill_time.num(2) > 1000) e->boss_skill_time.set(2, 1);
        if (!spiral.taken && bullets_of(122) >= 12) take(spiral);
    }
    EXPECT_TRUE(rays.taken);
    EXPECT_TRUE(spiral.taken);
    // The head still floats inside the arena.
    EXPECT_GE(e->y, 300);
    EXPECT_LE(e->y, 800);
}


TEST_F(DemonFight, TheEventFormShedsItsBodyOnItsLastBarAndItsHeadFallsToTheLordResult) {
    start_duel(0);
    set_v2s(9, 1);
    move_to_map(10);
    run()->event_status = 1;   // the final challenge taken at the wheel
    enemy* e = await_lord();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->boss_skill_v.num(8), 1);
    ASSERT_EQ(e->big_boss_life, 2);
    set_v2s(2, 1e7);
    e->hp = e->hpmax = 1500;
    const double id = e->id();
    bool headed = false;
    int absorbed = 0, head_frames = 0;
    for (int f = 0; f < 90000 && !g().exists<ui_result>(); ++f) {
        const enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            headed = headed || l->boss_skill_v.num(8) == 2;
            // The head high over the stairs is beyond this hero's sweep for long stretches:
            // once it has fought as a head for a while, the last blow is dealt for it.
            if (headed && ++head_frames > 1500) eng::find<enemy>(id)->hp = 0;
            int now = 0;
            for (int k = 0; k <= 16; ++k) now += l->anima.num(static_cast<std::size_t>(k)) == -6 ? 1 : 0;
            absorbed = std::max(absorbed, now);
        }
        play_frame(l, f);
    }
    const enemy* l = eng::find<enemy>(id);
    ASSERT_TRUE(g().exists<ui_result>()) << (l ? ::testing::Message() << "hp " << l->hp << "/" << l->hpmax << " lives "
                                                  << l->big_boss_life << " state " << l->boss_pp << " form "
                                                  << l->boss_skill_v.num(8) << " txt " << run()->bosstxt
                                           : ::testing::Message() << "no lord");
    EXPECT_TRUE(headed);
    // Three bars, two essences at the top level each.
    EXPECT_EQ(absorbed, 6);
    EXPECT_EQ(g().count<o_anima>(), 0);
    EXPECT_EQ(global.GAME_PP, 3);
}

}  // namespace
}  // namespace game::testing
