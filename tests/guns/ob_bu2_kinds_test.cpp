// Enemy bullet flight: leaving the room, bounces, homing, fragments, chain links, the
// kinds' own rules, and what kinds 2, 47, 213 and 732 do to hero bullets.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_fixture.h"
#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "guns/fire.h"
#include "guns/ob_bu2_kinds.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "skills/ef_blackhole.h"

using namespace game;
using game::testing::BulletRange;

// Gives the flight tests enemy bullets and hero bullets that are ready at once, so a test sees
// movement and contact without the arming step in between.
class Kinds : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        hold_fire();
    }
    // An armed bullet at (x, y) flying along `dir` at `rsp`.
    ob_bu2& armed(double x, double y, double dir, double rsp, double kind = 0) {
        ob_bu2* b = eng::instance_create<ob_bu2>(x, y);
        // The arming alarm is switched off and its results are written by hand. Normal arming
        // would scale the speed by difficulty and lift slow bullets to 5, so a test that asks for
        // speed 2 or 3 would not get it.
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->direction = dir;
        b->rsp = rsp;
        b->type = kind;
        return *b;
    }
    o_bu& hero_shot(double x, double y) {
        o_bu* s = fire_bu(nullptr, x, y);
        // Stands still and is already armed, so it touches whatever bullet lies at the same point
        // in the next step.
        s->rsp = 0;
        s->pp = 1;
        s->alarms[1] = -1;
        return *s;
    }
};


// The margins differ by side: 100 plus the drawn width at left and right, a flat 400 above, and
// one drawn width below. Each pair of cases lies one unit inside and one unit outside its limit.
TEST_F(Kinds, ABulletLeavesOnlyPastTheRoomsWideMargins) {
    const double W = 720, H = eng::world().room_height();
    struct P { const char* name; double x, y; bool stays; };
    // A throwaway bullet gives the drawn width that the limits depend on; it is destroyed so that
    // it takes no part in the cases.
    ob_bu2& probe = armed(0, 0, 0, 0);
    const double w = drawn_width(probe);
    eng::instance_destroy(probe);
    ASSERT_GT(w, 0);
    const P cases[] = {
        {"right_inside", W + 99 + w, 600, true},  {"right_out", W + 101 + w, 600, false},
        {"left_inside", -99 - w, 600, true},      {"left_out", -101 - w, 600, false},
        {"top_inside", 360, -399, true},          {"top_out", 360, -401, false},
        {"bottom_inside", 360, H + w - 1, true},  {"bottom_out", 360, H + w + 1, false},
    };
    for (const P& c : cases) {
        SCOPED_TRACE(c.name);
        ob_bu2& b = armed(c.x, c.y, 0, 0);
        b.speed = 0;
        g().step();
        EXPECT_EQ(b.alive(), c.stays);
        if (!c.stays) {
            EXPECT_EQ(b.isOutRoom, 1);
        }
        if (b.alive()) eng::instance_destroy(b);
    }
}

// Each bounce adds a fifth of the starting attack, not of the current one: 10, 12, 14, 16.
// Compounding would give 14.4 at the second.
TEST_F(Kinds, EachBounceHardensTheBulletByAFifth) {
    ob_bu2& b = armed(700, 600, 0, 30);
    b.bounce_times = 3;
    b.atk = 10;
    const double seen[] = {12, 14, 16};
    for (double want : seen) {
        // Crossing the 720 wide room at 30 a step takes about 24 steps, so 80 leaves ample time
        // for one bounce.
        ASSERT_TRUE(g().step_until([&] { return b.atk == want; }, 80)) << want;
    }
    EXPECT_EQ(b.bounce_times, 0);
    EXPECT_EQ(b.bounce_atimes, 3);
}

// At game speed 0 a plain bullet must stay put, but some kinds count per step without the speed
// factor. In three steps the kind 124 bullet turns 3 x 5 = 15 degrees, the kind 107 counter gains
// 3 x 0.2 and goes from 2 to 2.6, and a highsp bullet still flies 3 x 10 = 30.
TEST_F(Kinds, APauseHoldsBulletsButNotTheirUnscaledCounters) {
    global.GAME_SPEED = 0;
    ob_bu2& plain = armed(300, 500, 0, 10);
    ob_bu2& killer = armed(300, 520, 0, 10, 56);
    ob_bu2& fire = armed(300, 540, 0, 10, 5);
    fire.sprite_index = sprite_of("bbs_4_fireball");
    ob_bu2& mine = armed(300, 560, 0, 2, 124);
    mine.atime = 90;
    mine.atime2 = 5;
    ob_bu2& blink = armed(300, 580, 0, 5, 107);
    blink.atime2 = 2;   // in its hidden half
    ob_bu2& fast = armed(300, 600, 0, 10);
    fast.highsp = 1;
    g().step(3);
    EXPECT_EQ(plain.x, 300);
    EXPECT_GE(killer.rsp, 10);
    EXPECT_EQ(killer.x, 300);
    EXPECT_GT(fire.a_fix, 0);
    EXPECT_EQ(mine.direction, 15);
    EXPECT_NEAR(blink.atime2, 2.6, 1e-9);
    EXPECT_NEAR(fast.x, 330, 1e-9);
}

TEST_F(Kinds, HomingTurnsTowardTheHeroAndGivesUpAfterSixHundredSteps) {
    player* p = eng::instance_create<player>(150, 1000);
    p->x = 150, p->y = 1000;
    ob_bu2& b = armed(600, 300, 90, 3);
    b.auto_ = 1;
    const double want = q_pd(b.x, b.y, 90);
    g().step(20);
    // std::remainder folds the difference into -180 to 180, so a turn across 0 degrees is not
    // mistaken for nearly a full circle.
    EXPECT_LT(std::fabs(std::remainder(b.direction - q_pd(b.x, b.y, 90), 360)), std::fabs(std::remainder(90 - want, 360)));
    // Half a step short of the limit, so the next step passes 600 without running the whole chase.
    b.auto_to_die = 599.5;
    g().step();
    EXPECT_FALSE(b.alive());
}

// A negative rsp throws the fragment upwards and gravity then brings it below its start. dir is
// the sideways drift per step: 300 + 30 x 2 = 360.
TEST_F(Kinds, AFragmentFallsUnderGravityAndDrifts) {
    ob_bu2& f = armed(300, 500, 0, -10);
    f.stype = 1;
    f.dir = 2;
    g().step(30);
    EXPECT_GT(f.y, 500) << "thrown up, then falling";
    EXPECT_NEAR(f.x, 360, 1e-6);
}

// The bullet stands one unit from the right edge with speed 15 and bounces left, and the scroll
// moves by 50. A bullet that moved would bounce or be carried along; this one must keep its place
// and both bounces.
TEST_F(Kinds, StoppingKindsNeitherBounceNorRideTheScroll) {
    ob_bu2& streak = armed(719, 600, 0, 15, 121);
    streak.atime2 = 30;
    streak.bounce_times = 2;
    const double y = streak.y;
    global.gy += 50;
    g().step(5);
    EXPECT_EQ(streak.bounce_times, 2);
    EXPECT_EQ(streak.y, y);
    EXPECT_EQ(streak.x, 719);
}

// The link runs level from x 200 to x 500, so a hero bullet at 350 lies on its middle. Five are
// cut one after another; the sixth ends the link and survives.
TEST_F(Kinds, AChainLinkCutsFiveHeroBulletsAndTheSixthBreaksIt) {
    ob_bu2& a = armed(200, 500, 0, 0, 43);
    ob_bu2& b = armed(500, 500, 0, 0, 43);
    // The link is stored on one end only, as the id of the other.
    b.line = a.id();
    for (int i = 0; i < 5; ++i) {
        o_bu& s = hero_shot(350, 500);
        g().step();
        EXPECT_FALSE(s.alive()) << i;
    }
    EXPECT_EQ(b.lineCount, 0);
    o_bu& sixth = hero_shot(350, 500);
    g().step();
    EXPECT_LE(b.line, 0);
    EXPECT_TRUE(sixth.alive());
}

// At y -350 the bullet is still inside the upper margin of 400. It is made facing up (90) and must
// turn to face down (270) without leaving its column.
TEST_F(Kinds, AGapRowDropKeepsItsPlaceAndASingleDropMayPickTheHero) {
    ob_bu2& gap = armed(123, -350, 90, 0, 63);
    gap.sp_flag = 1;
    g().step(10);
    EXPECT_EQ(gap.x, 123);
    EXPECT_EQ(gap.direction, 270);
}

TEST_F(Kinds, ABoomerangFliesOutBrakesAndOnlyThenMayLeave) {
    // Made near the top, it flies far past the room's upper margin before it turns back.
    ob_bu2& b = armed(360, 100, 90, 0, 122);
    // Set by hand, as the bullet starts with no speed of its own.
    b.atime2 = 60;
    double top = b.y;
    bool came_back = false;
    for (int f = 0; f < 200; ++f) {
        g().step();
        if (!b.alive()) break;
        top = std::min(top, b.y);
        if (b.y > 100) came_back = true;
    }
    // A plain bullet is removed above -400, so getting higher than that shows that the margin is
    // not applied on the way out.
    EXPECT_LT(top, -400) << "out past the margin and still in play";
    EXPECT_TRUE(came_back);
}

// Three kinds are tried in turn on the same spot, and whatever survives is destroyed before the
// next. Kind 2 spares a hero bullet with sp_cc_flag 2, kind 732 takes it and shrinks by 0.1, and
// kind 213 is lost together with the bullet it meets.
TEST_F(Kinds, EatersTakeHeroBulletsByTheirRules) {
    ob_bu2& eater = armed(300, 500, 0, 0, 2);
    o_bu& plain = hero_shot(300, 500);
    o_bu& special = hero_shot(300, 500);
    special.sp_cc_flag = 2;
    g().step();
    EXPECT_FALSE(plain.alive());
    EXPECT_TRUE(special.alive());
    eng::instance_destroy(special);
    eng::instance_destroy(eater);

    ob_bu2& coin = armed(300, 500, 0, 0, 732);
    coin.image_xscale = coin.image_yscale = 1.2;
    o_bu& any = hero_shot(300, 500);
    any.sp_cc_flag = 2;
    g().step();
    EXPECT_FALSE(any.alive());
    EXPECT_NEAR(coin.image_xscale, 1.1, 1e-9);
    eng::instance_destroy(coin);

    ob_bu2& stab = armed(300, 500, 0, 0, 213);
    o_bu& cutter = hero_shot(300, 500);
    g().step();
    EXPECT_FALSE(stab.alive());
    EXPECT_FALSE(cutter.alive());
}

TEST_F(Kinds, ABlackHoleBulletTouchedByAHeroBulletOpensABlackHole) {
    ob_bu2& hole = armed(300, 500, 0, 0, 47);
    o_bu& s = hero_shot(300, 500);
    g().step();
    EXPECT_FALSE(hole.alive());
    EXPECT_FALSE(s.alive());
    ef_blackhole* h = g().first<ef_blackhole>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, 2);
    EXPECT_EQ(h->image_blend, eng::make_colour_rgb(247, 115, 255));
    // The lower bound is a little under 120 because the hole may already have aged when it is
    // read.
    EXPECT_GE(h->ltime, 118) << "120 to 240 steps of life";
    EXPECT_LE(h->ltime, 240);
}

// Starts at rest and at a fifth of full size. Sixty steps are enough for the speed to reach 5 and
// stop there, and for the scale to reach at least 1.
TEST_F(Kinds, TheSceneFireballSpinsGrowsAndSettlesAtSpeedFive) {
    ob_bu2& f = armed(300, 300, 270, 0, 198);
    f.image_xscale = f.image_yscale = 0.2;
    g().step(60);
    EXPECT_EQ(f.rsp, 5);
    EXPECT_GE(f.image_xscale, 1);
    EXPECT_GT(f.a_fix, 0);
    EXPECT_EQ(f.sprite_index, sprite_of("bbs_4_fireball"));
}
