// Every lord's bullet kind with a flight rule of its own runs that rule in a played step, and a
// plain kind only flies: its clocks, speed, turn, size and look stay as they were made.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class LordBulletKinds : public BulletRange {};

struct State {
    double atime, atime2, atime3, rsp, direction, a_fix, xscale, alpha, type;
    bool operator==(const State&) const = default;
};

State state_of(const ob_bu2& b) {
    return {b.atime, b.atime2, b.atime3, b.rsp, b.direction, b.a_fix, b.image_xscale, b.image_alpha, b.type};
}

TEST_F(LordBulletKinds, EachRuleRunsOnItsKindAndNoneOnAPlainOne) {
    struct Case {
        double kind;
        double atime2 = 0;   // the kinds that wait on their clock first
    } cases[] = {
        {57}, {58}, {59}, {61}, {62}, {63}, {66}, {71}, {72}, {76}, {79}, {81}, {82}, {83}, {89}, {91}, {94},
        {95}, {96}, {98}, {101}, {102, 10}, {103}, {104}, {105}, {107}, {108}, {109}, {110}, {121}, {122},
        {123}, {124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ob_bu2* b = fire_bu_e(360, 500, 270);
        b->type = c.kind;
        b->atime2 = c.atime2;
        const double id = b->id();
        const State before = state_of(*b);
        g().step();
        const ob_bu2* after = eng::find<ob_bu2>(id);
        EXPECT_TRUE(!after || !(state_of(*after) == before));
        g().world().destroy_all<ob_bu2>();
    }
    ob_bu2* plain = fire_bu_e(360, 500, 270);
    const double id = plain->id();
    const State before = state_of(*plain);
    g().step();
    ASSERT_NE(eng::find<ob_bu2>(id), nullptr);
    EXPECT_TRUE(state_of(*eng::find<ob_bu2>(id)) == before);
}

// Rules that count their steps in tenths count whole steps: lord 81's pulser turns for 59
// steps (its clock reaches 6 on the 60th), lord 60's curl runs 100 steps, lord 82's falling row
// at speed 8 is gone on the 80th step of slowing.
TEST_F(LordBulletKinds, TenthStepsCountWholeSteps) {
    {
        ob_bu2* b = fire_bu_e(360, 300, 270);
        b->type = 208;
        const double start = b->direction;
        for (int k = 0; k < 100; ++k) g().step();
        EXPECT_NEAR(std::remainder(b->direction - start - 2 * 59, 360), 0, 1e-9);
        g().world().destroy_all<ob_bu2>();
    }
    {
        ob_bu2* b = fire_bu_e(360, 300, 270);
        b->type = 62;
        int curls = 0;
        for (int k = 0; k < 150; ++k) {
            const double before = b->atime2;
            g().step();
            curls += b->atime2 > before ? 1 : 0;
        }
        EXPECT_EQ(curls, 100);
        g().world().destroy_all<ob_bu2>();
    }
    {
        ob_bu2* b = fire_bu_e(360, 300, 270);
        b->type = 214;
        const double id = b->id();
        g().step();   // armed
        b->rsp = 8;
        int slowing = 0;
        while (eng::find<ob_bu2>(id) && slowing < 200) {
            g().step();
            ++slowing;
        }
        EXPECT_EQ(slowing, 80);
    }
}

}  // namespace
}  // namespace game::testing
