// The physics world in room pixels and steps: gravity, collision groups, ignored pairs,
// driven boxes, handles, and numbers the library must never see.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/physics.h"

namespace {

// World units in one pixel: 1/32, which a double holds exactly.
constexpr double kUpp = 0.03125;

// A free body placed by its centre; the radius is given to add_circle, not here.
eng::BodyDesc ball(double x, double y, int group = 0, std::int64_t tag = 0) {
    eng::BodyDesc s;
    s.kind = eng::BodyKind::free;
    s.x = x;
    s.y = y;
    s.density = 10;
    s.group = group;
    s.tag = tag;
    return s;
}

// y is the centre and add_box takes half sizes: y 780 with half height 25 puts the top at 755.
eng::BodyDesc floor_box(double y, int group = 0, std::int64_t tag = 100) {
    eng::BodyDesc s;
    s.kind = eng::BodyKind::fixed;
    s.x = 360;
    s.y = y;
    s.group = group;
    s.tag = tag;
    return s;
}

// Compares the tags given in BodyDesc, not the handles returned by add_circle and add_box. Either
// order of a pair counts.
bool touching(const eng::PhysWorld& w, std::int64_t a, std::int64_t b) {
    for (const auto& [p, q] : w.touching())
        if ((p == a && q == b) || (p == b && q == a)) return true;
    return false;
}

TEST(PhysWorld, ABallFallsUnderGravityAndRestsOnAFloor) {
    eng::PhysWorld w(kUpp, 0, 15);
    const int b = w.add_circle(ball(360, 100, 0, 1), 30);
    w.add_box(floor_box(780), 375, 25);
    for (int k = 0; k < 30; ++k) w.step();
    // Half a second of 15 units/s² at 32 pixels a unit: about 60 pixels.
    EXPECT_NEAR(w.pose(b).y - 100, 0.5 * 15 / kUpp * 0.25, 8);
    EXPECT_GT(w.speed_y(b), 0);
    for (int k = 0; k < 240; ++k) w.step();
    // Floor top 755 less the radius 30 gives a resting centre of 725. The fall takes about 1.6 of
    // the 4.5 seconds stepped, so the ball has time to settle.
    EXPECT_NEAR(w.pose(b).y, 755 - 30, 1.5);
    EXPECT_TRUE(touching(w, 1, 100));
}

TEST(PhysWorld, GroupsDecideWhoMeetsAndAnIgnoredPairPassesButStillTouches) {
    struct Case {
        int ball_group, floor_group;
        bool meets;
    };
    // Two bodies in the same negative group pass through each other; the other pairings here
    // collide.
    for (const Case c : {Case{1, 1, true}, Case{-1, -1, false}, Case{-1, 1, true}, Case{0, -1, true}}) {
        SCOPED_TRACE(testing::Message() << c.ball_group << " on " << c.floor_group);
        eng::PhysWorld w(kUpp, 0, 15);
        const int b = w.add_circle(ball(360, 600, c.ball_group), 30);
        w.add_box(floor_box(700, c.floor_group), 375, 5);
        for (int k = 0; k < 120; ++k) w.step();
        // A ball that is stopped rests near 695 - 30 = 665, while one that passes has fallen far
        // below 700 after two seconds.
        EXPECT_EQ(w.pose(b).y < 700, c.meets);
    }
    eng::PhysWorld w(kUpp, 0, 15);
    const int b = w.add_circle(ball(360, 600, 0, 1), 30);
    // The thick box spans 640 to 760, so the ball is still inside it when the loop ends. Had it
    // been stopped, its centre would have stayed near 610.
    const int f = w.add_box(floor_box(700, 0, 2), 375, 60);
    w.set_ignored_pair(b, f);
    bool touched = false;
    for (int k = 0; k < 40; ++k) {
        w.step();
        touched = touched || touching(w, 1, 2);
    }
    EXPECT_TRUE(touched);
    EXPECT_GT(w.pose(b).y, 700);
    // Rebinding the group takes effect in the next steps.
    eng::PhysWorld w2(kUpp, 0, 15);
    const int r = w2.add_circle(ball(360, 600, -1), 30);
    w2.add_box(floor_box(700, -1), 375, 5);
    // Both bodies were added in group -1 and would pass; moving one to group 1 makes them collide.
    w2.set_group(r, 1);
    for (int k = 0; k < 120; ++k) w2.step();
    EXPECT_LT(w2.pose(r).y, 700);
}

TEST(PhysWorld, ADrivenBoxMovesByItsSpeedAndPushesBalls) {
    eng::PhysWorld w(kUpp, 0, 0);
    eng::BodyDesc lid = floor_box(60);
    lid.kind = eng::BodyKind::driven;
    const int l = w.add_box(lid, 375, 2.5);
    const int b = w.add_circle(ball(360, 100), 20);
    // Speed is in pixels per step: 100 steps at 1 take the lid from 60 to 160, and pushing the
    // ball must not slow it.
    w.set_speed(l, 0, 1);
    for (int k = 0; k < 100; ++k) w.step();
    EXPECT_NEAR(w.pose(l).y, 160, 0.5);
    EXPECT_GT(w.pose(b).y, 160);
}

TEST(PhysWorld, HandlesAreNeverReusedAndBadNumbersAreHarmless) {
    // Kept beyond the first world's life, to show that a second world does not hand out the same
    // handle.
    int first = 0;
    {
        eng::PhysWorld w(kUpp, 0, 15);
        first = w.add_circle(ball(0, 0), 10);
        w.remove(first);
        w.remove(first);   // twice: ignored
        EXPECT_FALSE(w.has(first));
    }
    eng::PhysWorld w(kUpp, 0, 15);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    eng::BodyDesc bad = ball(nan, inf);
    bad.density = nan;
    // Even with a NaN position, density and radius a body is made and gets a handle; the later
    // calls must then leave its pose finite.
    const int b = w.add_circle(bad, nan);
    EXPECT_NE(b, first);
    w.impulse(b, inf, nan);
    w.torque(b, nan);
    w.set_speed(b, nan, inf);
    w.impulse(9999999, 1, 1);   // unknown handle
    for (int k = 0; k < 10; ++k) w.step();
    const eng::BodyPose p = w.pose(b);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.angle));
    // The call with the unknown handle must not have created a body.
    EXPECT_EQ(w.body_count(), 1);
}

}  // namespace
