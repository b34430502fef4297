// Jumping near an enemy bullet drops the duel into bullet time; it ends on schedule.
#include <gtest/gtest.h>

#include <string>

#include "bosses/floors.h"
#include "core/global.h"
#include "duel_fixture.h"
#include "engine/gfx/draw.h"
#include "objects/ob_bu2.h"
#include "player/jump.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::Duel;

class BulletTime : public Duel {
protected:
    // A duel with a silent opponent and the right half jumping.
    player& ready() {
        setting("control_mode", 1);
        player& p = duel();
        g().first<enemy>()->set_field("guntimesp", 0);
        eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
        return p;
    }
    // An enemy bullet hanging `d` pixels right of the hero's centre; it never touches.
    ob_bu2& near(player& p, double d, double rsp = 0, double dir = 0) {
        ob_bu2* b = eng::instance_create<ob_bu2>(p.x + d, p.y + p.digy);
        b->alarms[1] = -1;
        b->pp = 0;
        b->rsp = rsp;
        b->direction = dir;
        return *b;
    }
    void jump() {
        g().press(500, 900);
        g().step();
    }
};

TEST_F(BulletTime, AJumpNearAnIncomingBulletSlowsTheWorldForTwoHundredFortySteps) {
    player& p = ready();
    near(p, 60);
    jump();
    ASSERT_GT(p.rvsp, -1e9);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, kBulletTimeSpeed);
    EXPECT_EQ(p.supertimeMAX, kBulletTimeLength);
    EXPECT_EQ(p.supertime, kBulletTimeLength - 1);   // the countdown runs in the same step
    g().release();
    g().step(static_cast<int>(kBulletTimeLength) - 2);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, kBulletTimeSpeed);
    g().step();
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1);
    EXPECT_EQ(p.supertime, 0);
}

TEST_F(BulletTime, AJumpWithNoBulletInReachDoesNotSlowTheGame) {
    player& p = ready();
    near(p, s_supertime_len(p) + 20);
    const double before = p.rvsp;
    jump();
    EXPECT_LT(p.rvsp, before);   // the jump itself happened
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1);
    EXPECT_EQ(p.supertime, 0);
}

TEST_F(BulletTime, ASecondTriggerNeitherRestartsNorLengthensIt) {
    player& p = ready();
    s_do_supertime(p);
    g().step(50);
    const double left = p.supertime;
    s_do_supertime(p, 999);
    EXPECT_EQ(p.supertime, left);
}

TEST_F(BulletTime, WithTheOpponentGoneItEndsWithinAFewSteps) {
    player& p = ready();
    eng::instance_destroy(*g().first<enemy>());
    s_do_supertime(p);
    EXPECT_TRUE(g().step_until([] { return global.GAME_SPEED == 1; }, 60));
}

TEST_F(BulletTime, TheTriggerRadiusGrowsWithSightRangeBeyond130) {
    struct Row { double gunlen, extra, radius; };
    player& p = ready();
    for (const Row& r : {Row{100, 0, 80}, Row{130, 0, 80}, Row{330, 0, 130}, Row{330, 15, 145}}) {
        p.r_gunlen = r.gunlen;
        p.super_len = r.extra;
        EXPECT_DOUBLE_EQ(s_supertime_len(p), r.radius);
    }
}

TEST_F(BulletTime, TheShotShowsTheBulletsCrawlingAtAThirdOfTheirSpeed) {
    player& p = ready();
    ob_bu2& slow = near(p, 60, 10, 0);
    jump();
    g().release();
    g().step();
    const double x0 = slow.x;
    eng::Image shot = g().shot_frame();
    const double moved = slow.x - x0;
    EXPECT_NEAR(moved, 10 * kBulletTimeSpeed, 1e-9);
    if (shot.w > 0) {
        EXPECT_TRUE(eng::image_save_png(shot, shot_path("bullet_time.png")));
        // The bullet is painted where it stands, over the empty backdrop.
        const eng::Rgba c = shot.at(static_cast<int>(slow.x), static_cast<int>(slow.y));
        const eng::Rgba sky = shot.at(static_cast<int>(slow.x), 200);
        EXPECT_FALSE(c.r == sky.r && c.g == sky.g && c.b == sky.b);
    }
}

TEST_F(BulletTime, TheSightKeepsItsPaceWhileTheWorldSlows) {
    player& p = ready();
    const double a0 = p.atime;
    g().step(10);
    const double normal = p.atime - a0;
    ASSERT_GT(normal, 0);
    s_do_supertime(p);
    const double a1 = p.atime;
    g().step(10);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, kBulletTimeSpeed);
    EXPECT_NEAR(p.atime - a1, normal, 1e-9);
}

// The walk's slow motion is the walk's own first step: while the walk waits (the hero still
// in the air after the kill, or an overlay open) a bullet close by neither slows the game to
// a tenth nor shakes the camera; once the walk goes on it does.
TEST_F(BulletTime, ABulletNearAWalkOnHoldLeavesTheGameSpeedAndTheCameraAlone) {
    struct Case {
        const char* hold;
        bool jump, overlay;
    };
    for (const Case c : {Case{"in the air", true, false}, Case{"overlay open", false, true}}) {
        SCOPED_TRACE(c.hold);
        player& p = ready();
        if (c.jump) {
            jump();   // no bullet near yet: no bullet time
            g().release();
            ASSERT_GT(p.jump, 0);
        }
        // The kill: the opponent gone, the walk to the next stair is due.
        g().world().destroy_all<enemy>();
        change_enemy(p);
        ASSERT_EQ(p.pp, 2);
        // A still bullet 100 px from the hero's centre, wherever the hero is.
        ob_bu2& b = near(p, 100);
        if (c.overlay) global.G_UI_ISOPEN = 1;
        bool walked = false;
        for (int k = 0; k < 120 && !walked; ++k) {
            b.x = p.x + 100;
            b.y = p.y + p.digy;
            g().step();
            if (p.pp != 2) continue;
            const bool held = p.jump != 0 || global.G_UI_ISOPEN == 1;
            if (!held) {
                walked = true;
                break;
            }
            EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1) << "step " << k;
            EXPECT_LE(p.alarms[1], 0) << "step " << k;
            if (c.overlay && k == 60) global.G_UI_ISOPEN = 0;
        }
        ASSERT_EQ(p.pp, 2);
        // The walk goes on: now the close bullet slows it and shakes the camera.
        b.x = p.x + 100;
        b.y = p.y + p.digy;
        g().step();
        EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
        EXPECT_GT(p.alarms[1], 0);
        TearDown();
        SetUp();
    }
}
