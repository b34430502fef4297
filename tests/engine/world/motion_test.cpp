// Built-in motion: the coupled speed / direction / hspeed / vspeed, and what a step moves.
#include <functional>
#include <string>

#include "world_fixture.h"

using namespace eng;

namespace {

// Has no events or fields, so whatever changes in it comes from the test's writes or from the
// built-in motion of a step.
struct body : Object<body> {};

// apply makes its writes in order, and the order counts because each write updates the other side
// straight away. The four numbers are the state after the last write, and what also names the
// test.
struct MotionCase {
    std::string what;
    std::function<void(Instance&)> apply;
    double speed, direction, hspeed, vspeed;
};

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.what; }

class MotionCoupling : public worldtest::WorldTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionCoupling, BothSidesAgreeAfterAWrite) {
    const MotionCase& c = GetParam();
    auto* b = w.create<body>(0, 0);
    c.apply(*b);
    // The conversions go through sines, square roots and angles, so small rounding differences are
    // allowed.
    EXPECT_NEAR(b->speed, c.speed, 1e-9);
    EXPECT_NEAR(b->direction, c.direction, 1e-9);
    EXPECT_NEAR(b->hspeed, c.hspeed, 1e-9);
    EXPECT_NEAR(b->vspeed, c.vspeed, 1e-9);
}

// Angles turn anticlockwise while y grows downwards. Components 3 and 4 give speed 5 and direction
// 360 - 53.13 = 306.87, and 3 and -4 give 53.13. A negative speed keeps its sign and direction. In
// the last case vspeed -7 sets direction 90, then speed -7 moves it backwards along that
// direction, so vspeed becomes 7.
INSTANTIATE_TEST_SUITE_P(
    Motion, MotionCoupling,
    ::testing::Values(
        MotionCase{"speed_along_0", [](Instance& i) { i.speed = 2; }, 2, 0, 2, 0},
        MotionCase{"direction_90_is_up", [](Instance& i) { i.speed = 2; i.direction = 90; }, 2, 90, 0, -2},
        MotionCase{"direction_set_before_speed", [](Instance& i) { i.direction = 180; i.speed = 3; }, 3, 180, -3, 0},
        MotionCase{"direction_45", [](Instance& i) { i.direction = 45; i.speed = std::sqrt(2.0); }, std::sqrt(2.0), 45, 1, -1},
        MotionCase{"components_3_4", [](Instance& i) { i.hspeed = 3; i.vspeed = 4; }, 5, 306.86989764584402, 3, 4},
        MotionCase{"left", [](Instance& i) { i.hspeed = -2; }, 2, 180, -2, 0},
        MotionCase{"down", [](Instance& i) { i.vspeed = 3; }, 3, 270, 0, 3},
        MotionCase{"wraps_450", [](Instance& i) { i.speed = 1; i.direction = 450; }, 1, 90, 0, -1},
        MotionCase{"wraps_minus_90", [](Instance& i) { i.speed = 1; i.direction = -90; }, 1, 270, 0, 1},
        MotionCase{"negative_speed_backwards", [](Instance& i) { i.speed = -2; }, -2, 0, -2, 0},
        // hspeed 0 turns it straight up; stopping then keeps that last direction
        MotionCase{"stopping_keeps_last_direction", [](Instance& i) { i.direction = 45; i.speed = 1; i.hspeed = 0; i.vspeed = 0; }, 0, 90, 0, 0},
        MotionCase{"compound_add", [](Instance& i) { i.hspeed = 1; i.hspeed += 2; i.vspeed -= 4; }, 5, 53.13010235415598, 3, -4},
        MotionCase{"copy_from_another_side", [](Instance& i) { i.vspeed = -7; i.speed = i.vspeed; }, -7, 90, 0, 7}),
    [](const auto& info) { return info.param.what; });

class Moving : public worldtest::WorldTest {};

TEST_F(Moving, AStepMovesByTheComponentsExactlyOnStraightLines) {
    auto* b = w.create<body>(100, 100);
    b->speed = 10;
    b->direction = 90;
    // y goes 100, 90, 80, 70. yprevious then holds 80, where the last step began, while xstart and
    // ystart keep the place of creation.
    for (int i = 0; i < 3; ++i) w.step();
    EXPECT_EQ(b->x, 100);  // exact: no drift sideways
    EXPECT_EQ(b->y, 70);
    EXPECT_EQ(b->xprevious, 100);
    EXPECT_EQ(b->yprevious, 80);
    EXPECT_EQ(b->xstart, 100);
    EXPECT_EQ(b->ystart, 100);
}

TEST_F(Moving, ImageIndexAdvancesAndWrapsOverTheSpritesFrames) {
    int spr = worldtest::shape_sprite("four_frames", 8, 8, 0, 0, MaskShape::box, 4);
    auto* b = w.create<body>(0, 0);
    b->sprite_index = spr;
    b->image_speed = 1.5;
    for (int i = 0; i < 3; ++i) w.step();
    // Three steps of 1.5 reach 4.5, and over four frames that wraps to 0.5. The fraction must
    // survive the wrap.
    EXPECT_DOUBLE_EQ(b->image_index, 0.5);
    b->image_speed = -1;
    w.step();
    // Stepping back from 0.5 gives -0.5, which wraps to 3.5 and doesn't stay negative.
    EXPECT_DOUBLE_EQ(b->image_index, 3.5);
    auto* unsprited = w.create<body>(0, 0);  // no sprite: nothing to wrap over
    for (int i = 0; i < 5; ++i) w.step();
    EXPECT_DOUBLE_EQ(unsprited->image_index, 5);
}

}  // namespace
