/*
 * Compares and rounds doubles with a small tolerance, and tries a few arithmetic helpers. The
 * tables feed one input to several functions, so their answers on order, equality and rounding
 * have to fit together.
 */
#include "engine/util/real.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(TolerantReals, ComparisonsForgiveDrift) {
    double v = 1;
    for (int i = 0; i < 10; ++i) v -= 0.1;  // 1.3877787807814457e-16, not 0
    // Without real drift the checks below would prove nothing, so the test stops here if v is
    // exactly 0.
    ASSERT_NE(v, 0.0);
    EXPECT_TRUE(req(v, 0));
    EXPECT_FALSE(rgt(v, 0));
    EXPECT_TRUE(rle(v, 0));
    EXPECT_TRUE(rge(v, 0));
    EXPECT_FALSE(rlt(v, 0));
    EXPECT_FALSE(rne(v, 0));

    struct Case { double a, b; bool eq, lt, gt; };
    // The rows bracket the tolerance: a gap of 0.000001 still counts as equal, a gap of 0.0001
    // already as less or greater.
    const Case cases[] = {
        {0.1 + 0.2, 0.3, true, false, false},
        {1, 1.000001, true, false, false},
        {1, 1.0001, false, true, false},
        {1.0001, 1, false, false, true},
        {-3, -2, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(req(c.a, c.b), c.eq) << c.a << " vs " << c.b;
        EXPECT_EQ(rlt(c.a, c.b), c.lt) << c.a << " vs " << c.b;
        EXPECT_EQ(rgt(c.a, c.b), c.gt) << c.a << " vs " << c.b;
        EXPECT_EQ(rle(c.a, c.b), c.lt || c.eq) << c.a << " vs " << c.b;
        EXPECT_EQ(rge(c.a, c.b), c.gt || c.eq) << c.a << " vs " << c.b;
    }
}

TEST(TolerantReals, RoundingHappensAfterTheTolerance) {
    struct Case { double x, floor, ceil, round; };
    // Halves round away from zero, so -2.5 gives -3. The tolerance applies to halves too:
    // 4.4999999 counts as 4.5 and rounds to 5, while its floor stays 4.
    const Case cases[] = {
        {2.9999999, 3, 3, 3},
        {0.7 * 10, 7, 7, 7},   // 7.000000000000001
        {2.5, 2, 3, 3},
        {-2.5, -3, -2, -3},
        {-0.9999999, -1, -1, -1},
        {1.2, 1, 2, 1},
        {-1.2, -2, -1, -1},
        {1.0049999999, 1, 2, 1},
        {4.4999999, 4, 5, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rfloor(c.x), c.floor) << c.x;
        EXPECT_EQ(rceil(c.x), c.ceil) << c.x;
        EXPECT_EQ(rround(c.x), c.round) << c.x;
    }
}

TEST(TolerantReals, SmallHelpers) {
    EXPECT_EQ(sign(-0.5), -1);
    EXPECT_EQ(sign(0), 0);
    EXPECT_EQ(sign(7), 1);
    EXPECT_DOUBLE_EQ(frac(3.25), 0.25);
    // The fraction keeps the sign of its number: -3.25 is -3 and -0.25.
    EXPECT_DOUBLE_EQ(frac(-3.25), -0.25);
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-5, 0, 3), 0);
    EXPECT_EQ(clamp(2, 3, 0), 2);  // bounds in either order
    EXPECT_EQ(lerp(10, 20, 0.25), 12.5);
    EXPECT_EQ(lerp(10, 20, 1), 20);
}
