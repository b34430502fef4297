// The opponent's aim and its fire frame: spread, blindness, the tutorial's aim, the muzzle,
// the result and a boss's ammunition.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_fixture.h"
#include "core/global.h"
#include "effects/casings.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

using namespace game;
using game::testing::BulletRange;

// Checks how the opponent's aim and its fire frame change the opponent's own state. The fixture
// puts a hero at a fixed spot, and the tests then call the aim or fire_e directly and read the
// outcome back from foe(), partly through named fields such as angle, ib and offgun. Nothing
// resets those fields between two shots of one test, so a test that loops over cases has to set
// every field it depends on first.
class EnemyFire : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        hero_ = eng::instance_create<player>(150, 1000);
        hero_->x = 150, hero_->y = 1000;
    }
    // The exact direction from the opponent's feet to 10 px above the hero's feet.
    double exact() const {
        // The y difference is negated because screen y grows downwards while angles turn
        // counter-clockwise. A target 100 px left and 100 px below gives atan2(-100, -100), which
        // is -135, folded to 225.
        const double d = std::atan2(-((hero_->y - 10) - foe_->y), hero_->x - foe_->x) * 180 / M_PI;
        return d < 0 ? d + 360 : d;
    }
    // Every call aims afresh: the routine writes the angle field, which is then read back, so
    // repeated calls sample the spread.
    double aim() {
        s_qq_location_e(foe());
        return foe().get_field("angle").num();
    }
    player* hero_ = nullptr;
};

TEST_F(EnemyFire, TheTutorialAimsExactlyThenWithinThreeDegrees) {
    foe().set_field("angle_area", 20);
    global.g_guide = 1;
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(aim(), exact(), 1e-9);
    global.g_guide = 2;
    bool off = false;
    for (int i = 0; i < 200; ++i) {
        const double d = aim() - exact();
        EXPECT_LE(std::fabs(d), 3 + 1e-9);
        EXPECT_NEAR(d, std::round(d), 1e-9);
        off = off || std::fabs(d) > 0.5;
    }
    // Without this check an aim that stayed exact would pass the loop above.
    EXPECT_TRUE(off);
}

TEST_F(EnemyFire, ABlindOpponentThrowsItsAimFortyDegreesAsideEightTimesInTen) {
    foe().set_field("angle_area", 5);
    foe().set_field("blind", 100);
    // Counts throws at least 35 degrees off, the least a 40 degree throw can show once a spread of
    // 5 pulls it back.
    int exactly_aside = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        const double d = aim() - exact();
        EXPECT_LE(std::fabs(d), 45 + 1e-9);
        // The normal spread is at most 5 either way, so the blind throw alone is beyond 35.
        if (std::fabs(d) >= 35 - 1e-9) ++exactly_aside;
    }
    // Eight in ten throws, plus the few random throws that land that far out.
    EXPECT_NEAR(exactly_aside / double(n), 0.83, 0.04);

    // With noblind only the normal spread is left.
    for (int i = 0; i < 200; ++i) {
        // The blind field is still 100 here, so the second argument alone has to switch the throw
        // off.
        s_qq_location_e(foe(), 1);
        EXPECT_LE(std::fabs(foe().get_field("angle").num() - exact()), 5 + 1e-9);
    }
}

TEST_F(EnemyFire, APlainShotLeavesTheMuzzleAlongTheAimAtSpeedTenAndIsTheResult) {
    eng::Instance* r = fire_e(foe(), 2);   // gun 2 fires one plain shot
    auto* b = dynamic_cast<ob_bu2*>(r);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->x, foe().get_field("gun_x").num());
    EXPECT_DOUBLE_EQ(b->y, foe().get_field("gun_y").num());
    EXPECT_DOUBLE_EQ(b->direction, foe().get_field("angle").num());
    EXPECT_EQ(b->rsp, 10);
    EXPECT_EQ(b->pp, 1);
    EXPECT_EQ(foe().get_field("ib").num(), b->id());
    EXPECT_EQ(foe().get_field("fire_ani").num(), 10);
    EXPECT_GE(g().count<o_shell>(), 1);
}

TEST_F(EnemyFire, PatternsWithoutAnInstanceReturnNothing) {
    for (double pattern : {721.0, 741.0, 753.0}) {
        EXPECT_EQ(fire_e(foe(), pattern), nullptr);
        EXPECT_EQ(foe().get_field("ib").num(), 0);
    }
}

TEST_F(EnemyFire, WithoutAHeroTheAimStaysStraightUp) {
    // From here on exact() must not be called, as it reads through hero_. The expected 90 is exact
    // although the spread is 10.
    eng::instance_destroy(*hero_);
    foe().set_field("angle_area", 10);
    EXPECT_EQ(aim(), 90);
}

struct AmmoCase {
    const char* name;
    double boss, gun, ammo, bullet_time;
    double ammo_after, gun_after, offgun;
};

TEST_F(EnemyFire, ABossSpendsItsAmmunitionAndDropsItsGunOnlyWhenItRunsOut) {
    const AmmoCase cases[] = {
        {"last_round_drops", 2, 5, 1, 0, -1, 1, 5},
        {"rounds_left_keep", 2, 5, 3, 0, 2, 5, 0},
        {"gun_56_empties_at_once", 2, 56, 9, 0, -1, 1, 56},
        {"gun_36_free_in_bullet_time", 2, 36, 1, 100, 1, 36, 0},
        {"regular_never_spends", 0, 5, 1, 0, 1, 5, 0},
    };
    for (const AmmoCase& c : cases) {
        SCOPED_TRACE(c.name);
        foe().boss = c.boss;
        foe().gunid = c.gun;
        foe().gunnum = c.ammo;
        foe().gtime = 0;
        // The first row leaves 5 in offgun and the second expects 0, so it is cleared for each
        // row.
        foe().set_field("offgun", 0);
        hero_->supertime = c.bullet_time;
        fire_e(foe(), c.gun);
        EXPECT_EQ(foe().gunnum, c.ammo_after);
        EXPECT_EQ(foe().gunid, c.gun_after);
        EXPECT_EQ(foe().get_field("offgun").num(), c.offgun);
    }
}

TEST_F(EnemyFire, ABossDoesNotDropItsGunWhileABurstRuns) {
    foe().boss = 2;
    foe().gunid = 5;
    foe().gunnum = 1;
    // With the clock at 0 the same shot would end at -1 rounds and gun 1, as in the
    // last_round_drops row.
    foe().gtime = 10;
    fire_e(foe(), 5);
    EXPECT_EQ(foe().gunnum, 0);
    EXPECT_EQ(foe().gunid, 5);
}

TEST_F(EnemyFire, LordAndDevilPatternsNeverSpendAmmunition) {
    foe().boss = 2;
    foe().gunid = 5;
    foe().gunnum = 3;
    fire_e(foe(), 711);
    EXPECT_EQ(foe().gunnum, 3);
    fire_e(foe(), 201);   // the tutorial lord's shots do
    EXPECT_EQ(foe().gunnum, 2);
}
