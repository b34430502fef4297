// Badge deeds sent by the code that sees them happen, in a running duel: devil shots that
// strike the hero, a gun bought in the floor shop, a boss beaten after its ammunition ran out.
// Each case reads what the badge rules made of it: the boss panel's line or the stored level,
// and the award toast, which rises from where the deed was reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/run_values.h"
#include "equipment/floor_shop.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"
#include "tests/equipment/floor_shop_fixture.h"

namespace game::testing {
namespace {

class BadgeSenders : public ShopTest {
protected:
    // Devil n fighting at difficulty d (samsara level `rb`), the hero hard to kill and the
    // devil holding its own fire.
    enemy& devil(double n, double d, double rb = 0) {
        start_duel(0);
        set_v2s(9, d);
        set_v2s(v2s_rblv, rb);
        set_v2s(2, 1e6);
        run()->gphpmax = 1e6;
        run()->sin_flag = n;
        g().first<enemy>()->hp = 0;
        enemy* e = nullptr;
        EXPECT_TRUE(g().step_until([&] {
            e = g().first<enemy>();
            return e && e->is_sin == n && e->pp == 1;
        }, 4000));
        e->guntimesp = 0;
        e->guntime = 0;
        e->crazy_pp = 0;
        e->crazy_time = 0;
        return *e;
    }
    bool queued(double badge, double level) {
        bool found = false;
        eng::with<o_ac>([&](o_ac& r) { found = found || (r.type == 0 && r.ac_delay_id == badge && r.ac_delay_lv == level); });
        return found;
    }
    ui_acinfo* toast_for(double badge) {
        ui_acinfo* found = nullptr;
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            if (c.acid == badge && c.type == 1) found = &c;
        });
        return found;
    }
    // An enemy bullet strikes the hero; true once it has been taken.
    bool strike(ob_bu2* b) {
        const double id = b->id();
        return g().step_until([&] { return eng::find<ob_bu2>(id) == nullptr; }, 60);
    }
};

// Lust's heart shots clear the hero's energy now and then; the first one that does is the
// deed of its badge's level 1.
TEST_F(BadgeSenders, ALustShotThatClearsTheHerosEnergyEarnsItsBadgeLevel) {
    set_ac(71, 1);
    enemy& lust = devil(1, 3);
    ASSERT_EQ(run()->boss_ac_id, 71);
    ASSERT_EQ(run()->boss_ac_lv, 1);
    ASSERT_NE(run()->boss_ac_info, "已完成");
    bool cleared = false;
    for (int shot = 0; shot < 80 && !cleared; ++shot) {
        run()->hero_energy.set(0, 3);   // some energy to lose
        fire_e(lust, 711);
        ob_bu2* heart = nullptr;
        eng::with<ob_bu2>([&](ob_bu2& b) { if (b.clear_energy > 0) heart = &b; });
        ASSERT_NE(heart, nullptr);
        // Straight at the hero: the heart drifts slowly on its own.
        heart->x = hero()->x;
        heart->y = hero()->y + hero()->digy;
        ASSERT_TRUE(strike(heart));
        cleared = run()->hero_energy.num(0) == 0;
    }
    ASSERT_TRUE(cleared) << "one heart in ten clears the energy";
    EXPECT_EQ(run()->boss_ac_info, "已完成");
}

// Envy's level 3 asks for fewer than five hits on the hero: four strikes leave it standing
// at [4/5], the fifth fails it.
TEST_F(BadgeSenders, EnvysLevelThreeFailsOnTheFifthStrikeAndNotBefore) {
    set_ac(76, 3);
    devil(6, 3, 2);
    ASSERT_EQ(run()->boss_ac_id, 76);
    ASSERT_EQ(run()->boss_ac_lv, 3);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(strike(q_phit(kHeroObject, 1)));
        g().step();
        if (k < 5) {
            EXPECT_EQ(run()->boss_ac_num, k);
            EXPECT_EQ(run()->boss_ac_info, "[" + std::to_string(k) + "/5]") << "the boss panel's line";
        } else {
            EXPECT_EQ(run()->boss_ac_info, "已失败");
        }
    }
}

// Hero 10's star glow passing 19 with a newly bought gun completes the hero badge's level 2
// at once.
TEST_F(BadgeSenders, AGunBoughtWithTheStarGlowAboveNineteenCompletesHeroTensSecondLevel) {
    SC_INI_W(kSaveSection, "g_hero", 10);
    set_ac(147, 2);
    into_walk();
    ASSERT_EQ(global.g_hero, 10);
    ASSERT_EQ(hero()->gunre.num(20), 0);
    set_v2s(v2s_star_glow, 19);
    sys_choose& s = open(kShopPlain, 1000);
    stock(s, 0, 3, 20, 30);   // gun 20 for 30 gold
    tap_button(s, 0);
    ASSERT_EQ(hero()->gunre.num(20), 1);
    EXPECT_EQ(get_v2s(v2s_star_glow), 20);
    EXPECT_EQ(get_ac(147), 3) << "written at once, not at the next save point";
    ui_acinfo* card = toast_for(147);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->aclv, 3);
}

// Hero 3's fiftieth boss beaten after its ammunition ran out (difficulty 2 or more) earns
// level 9 of its badge at the next save point.
TEST_F(BadgeSenders, HeroThreesFiftiethUnarmedBossEarnsItsGreatFeat) {
    struct Case {
        double difficulty, gunnum;
        bool earned;
    };
    for (const Case c : {Case{2, 0, true}, Case{1, 0, false}, Case{2, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << " ammunition " << c.gunnum);
        SC_INI_W(kSaveSection, "g_hero", 3);
        set_ac(140, 8);
        start_duel(0);
        ASSERT_EQ(global.g_hero, 3);
        set_v2s(9, c.difficulty);
        run()->ac_flag_count.set(5, 49);
        run()->bossline.set(1, 2);
        g().world().destroy_all<enemy>();
        set_v2s(1, 4);
        set_v2s(12, 4);
        enemy* boss = eng::instance_create<enemy>(570, 920);
        ASSERT_TRUE(g().step_until([&] { return boss->pp == 1; }, 300));
        ASSERT_GT(boss->boss, 0);
        boss->gunnum = c.gunnum;
        const double id = boss->id();
        boss->hp = 0;
        double bx = boss->x, by = boss->y;   // where it stood when it paid out
        ASSERT_TRUE(g().step_until([&] {
            enemy* e = eng::find<enemy>(id);
            if (e) {
                bx = e->x;
                by = e->y;
            }
            return !e || e->die > 0;   // the step that marks the death pays out
        }, 300));
        g().step(2);
        EXPECT_EQ(queued(140, 9), c.earned);
        ui_acinfo* toast = toast_for(140);
        EXPECT_EQ(toast != nullptr, c.earned);
        if (toast) {
            // The toast rises from the fallen boss, not from the hero.
            EXPECT_NEAR(toast->ox, bx, 1);
            EXPECT_NEAR(toast->oy, by, 1);
            EXPECT_GT(std::fabs(toast->ox - hero()->x), 100);
        }
        EXPECT_EQ(run()->ac_flag_count.num(5), c.gunnum <= 0 && c.difficulty > 1 ? 50 : 49);
        g().world().destroy_all<o_ac>();
        g().world().destroy_all<ui_acinfo>();
    }
}

}  // namespace
}  // namespace game::testing
