// Dropped guns and the run's record of guns obtained.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "art/art.h"
#include "core/particle_catalogue.h"
#include "duel_fixture.h"
#include "core/save_store.h"
#include "core/ui_button.h"
#include "effects/ef_num.h"
#include "guide/obj_sp_dialog.h"
#include "tests/equipment/floor_shop_fixture.h"
#include "tests/growth/awakening_run_fixture.h"
#include "tests/support/particles_of.h"

using namespace game;
using game::testing::Duel;

TEST_F(Duel, TheLastShotOfALimitedGunDropsItForTheBaseGun) {
    player& p = duel();
    g().step(1);
    hold(p, 2, 1);
    g().tap(200, 900);
    ASSERT_EQ(global.g_turn, 1);
    EXPECT_EQ(global.g_gunid, 1);
    EXPECT_EQ(get_v2s(4), 0);
    EXPECT_EQ(p.com_gun.num(0), 1);
}

TEST_F(Duel, AShotWithAmmunitionLeftKeepsTheGun) {
    player& p = duel();
    g().step(1);
    hold(p, 2, 5);
    g().tap(200, 900);
    EXPECT_EQ(global.g_gunid, 2);
    EXPECT_EQ(get_v2s(4), 4);
}

TEST_F(Duel, AnEmptyGunFallsBackToABoughtBaseGun) {
    player& p = duel();
    p.base_gunid = 8;
    hold(p, 2, 1);
    s_drop_qq(p, 0);
    EXPECT_EQ(global.g_gunid, 8);
    EXPECT_EQ(p.com_gun.num(0), 8);
}

struct DropCase {
    const char* name;
    double gun;
    double mode;
    double ammo;
    double gun_after;
    double ammo_after;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropRule : public Duel, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRule, ThrowsAGunOnlyWhenItIsEmptyOrMustGo) {
    const DropCase c = GetParam();
    player& p = duel();
    hold(p, c.gun, c.ammo);
    s_drop_qq(p, c.mode);
    EXPECT_EQ(global.g_gunid, c.gun_after);
    EXPECT_EQ(get_v2s(4), c.ammo_after);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DropRule,
    ::testing::Values(DropCase{"spend_keeps", 2, 0, 5, 2, 4},
                      DropCase{"spend_last_drops", 2, 0, 1, 1, 0},
                      DropCase{"check_keeps_loaded", 2, 1, 5, 2, 5},
                      DropCase{"check_drops_empty", 2, 1, 0, 1, 0},
                      DropCase{"throw_drops_loaded", 2, 2, 5, 1, 0},
                      DropCase{"gun_1_untouched", 1, 2, 5, 1, 5},
                      DropCase{"gun_8_untouched", 8, 0, 0, 8, 0},
                      DropCase{"gun_44_untouched", 44, 2, 3, 44, 3}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Duel, TheGunRecordCountsEachGunOnceAndMasteryPaysOnlyTheFirstTime) {
    global.g_hero = 10;
    player& p = duel();
    global.g_hero = 10;
    p.ability.set(5, 3);
    const double attack = p.p_patk.num(4);
    const double glow = get_v2s(100);
    s_gunre(p, 20);
    EXPECT_EQ(p.gunre.num(20), 1);
    EXPECT_EQ(p.p_patk.num(4), attack + 3);
    EXPECT_EQ(get_v2s(100), glow + 1);
    s_gunre(p, 20);
    EXPECT_EQ(p.p_patk.num(4), attack + 3);
    EXPECT_EQ(get_v2s(100), glow + 1);
    // The second new gun of the run is worth twice the talent.
    s_gunre(p, 21);
    EXPECT_EQ(p.p_patk.num(4), attack + 3 + 6);
}

TEST_F(Duel, TheOtherSlotsGunIsTheOneNotInHand) {
    player& p = duel();
    hold(p, 2, 5);
    changeqq(p);
    EXPECT_EQ(get_supqq(p), 2);
    changeqq(p);
    EXPECT_EQ(get_supqq(p), 1);
}

namespace game::testing {
namespace {

// The imprint of awakened outfit 14 refills a gun that its last shot emptied, with a splash of
// water over the hero and its two sounds; when its roll fails the gun is thrown as ever.
class ImprintRefill : public AwakeningDuel {};

TEST_F(ImprintRefill, TheLastShotOfAGunRefillsItWithASplashWhenTheRollComesUp) {
    struct Case {
        const char* what;
        double roll;          // the run's chance rolls: 5 points of 2 % give 10 %
        double gun, ammo;     // after the shot
        int water;
    };
    const Case cases[] = {{"the roll comes up", 9.9, 2, 25, 30}, {"the roll fails", 10, 1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        awakened(14, 0, 5);
        wear(0);                        // the imprint stays with the outfit taken off
        hero()->db_item.set(63, 1);     // the imprint treasure
        global.GAME_SPEED = 1;
        hero()->supertime = 0;
        g().world().destroy_all<obj_sp_dialog>();
        g().first<enemy>()->set_field("guntimesp", 0);
        for (std::size_t k = 0; k < 40; ++k) run()->virtual_random_list.set(k, c.roll);
        global.g_gunid = 2;
        change_qq_spr(*hero(), 2);
        set_v2s(4, 1);
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1 && hero()->nofire <= 0; }, 200));
        g().audio().clear_calls();
        g().tap(200, 900);
        ASSERT_EQ(global.g_turn, 1);
        EXPECT_EQ(global.g_gunid, c.gun);
        if (c.ammo >= 0) {
            EXPECT_EQ(get_v2s(4), c.ammo);
        }
        const player& p = *hero();
        const auto water = particles_of(parts()._p_OBJ, parts()._p_bs_2_water);
        EXPECT_EQ(static_cast<int>(water.size()), c.water);
        for (const eng::PartView& w : water) EXPECT_LT(w.y, p.y + p.digy) << "over the hero";
        int sounds = 0;
        for (const eng::AudioCall& a : g().audio().calls())
            if (a.kind == eng::AudioCall::Kind::play && (a.sound == sound_of_number(210) || a.sound == sound_of_number(211)))
                ++sounds;
        EXPECT_EQ(sounds, c.water > 0 ? 2 : 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class MasteryNumber : public ShopTest {};

// Hero 10's new starlight total floats where the finger took the gun, not over the hero.
TEST_F(MasteryNumber, HeroTensNewStarlightTotalFloatsAtTheTouch) {
    SC_INI_W(kSaveSection, "g_hero", 10);
    into_walk();
    ASSERT_EQ(global.g_hero, 10);
    set_v2s(v2s_star_glow, 4);
    sys_choose& s = open(kShopPlain, 1000);
    stock(s, 0, 3, 20, 30);   // gun 20 for 30 gold
    g().world().destroy_all<o_text>();
    const double bx = s.btn_x.num(0), by = s.btn_y.num(0);
    tap_button(s, 0);
    ASSERT_EQ(hero()->gunre.num(20), 1);
    o_text* n = nullptr;
    eng::with<o_text>([&](o_text& t) {
        if (t.text == "5") n = &t;
    });
    ASSERT_NE(n, nullptr);
    // The camera still sways around the shop by a few pixels a step.
    const DesignMap m = DesignMap::now();
    EXPECT_NEAR(n->xstart, m.vx + bx * m.sxs, 20);
    EXPECT_NEAR(n->ystart, m.vy + by * m.sys, 20);
    EXPECT_GT(std::hypot(n->xstart - hero()->x, n->ystart - hero()->y), 100) << "away from the hero";
}

}  // namespace
}  // namespace game::testing
