#include "core/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

TEST(SmoothApproach, ClosesATenthWithAFloorOfOne) {
    EXPECT_DOUBLE_EQ(SC_VS_TO(0, 0.5), 0.5);   // within 1: snaps
    EXPECT_DOUBLE_EQ(SC_VS_TO(0, 5), 1);       // a tenth is 0.5, the floor wins
    double v = 0;
    const double expected[] = {10, 19, 27.1};
    for (double e : expected) {
        v = SC_VS_TO(v, 100);
        EXPECT_NEAR(v, e, 1e-9);
    }
    EXPECT_DOUBLE_EQ(SC_VS_TO(100, 0), 90);    // the same downward
}

TEST(SmoothApproach, ArrivesExactlyAndNeverOvershoots) {
    struct Case { double from, to; double (*fn)(double, double); };
    const Case cases[] = {{0, 1000, SC_VS_TO}, {1000, -3.7, SC_VS_TO}, {0, 1, E_VS_TO}, {1, 0.123, E_VS_TO}};
    for (const Case& c : cases) {
        double v = c.from;
        int calls = 0;
        while (v != c.to && calls < 1000) {
            const double next = c.fn(v, c.to);
            EXPECT_LE(std::abs(next - c.to), std::abs(v - c.to)) << c.from << "->" << c.to;
            EXPECT_GE((next - c.to) * (c.from - c.to), 0) << "crossed the target";
            v = next;
            ++calls;
        }
        EXPECT_EQ(v, c.to);
        EXPECT_LT(calls, 200);
    }
}

TEST(SmoothApproach, UnitRangeVariantUsesAHundredthFloor) {
    EXPECT_NEAR(E_VS_TO(0, 1), 0.1, 1e-12);
    EXPECT_NEAR(E_VS_TO(0, 0.05), 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(E_VS_TO(0.995, 1), 1);
}

TEST(ConstantApproach, StepsAndSnaps) {
    struct Case { double a, b, step, want; };
    const Case cases[] = {
        {3, 10, 0, 3},      // a zero step leaves it
        {9.5, 10, 1, 10},   // closer than one step: snaps
        {3, 10, 2, 5},
        {10, 3, 2, 8},
        {4, 4, 1, 4},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(SC_V_TO(c.a, c.b, c.step), c.want) << c.a << " " << c.b;
}

TEST(QuarterWaves, EndsAndMidpoint) {
    const double half = std::sqrt(0.5);
    EXPECT_NEAR(sinpro(0), 0, 1e-12);
    EXPECT_NEAR(sinpro(0.5), half, 1e-12);
    EXPECT_NEAR(sinpro(1), 1, 1e-12);
    EXPECT_NEAR(cospro(0), 1, 1e-12);
    EXPECT_NEAR(cospro(0.5), half, 1e-12);
    EXPECT_NEAR(cospro(1), 0, 1e-12);
    // Rises fast at first: the first quarter covers more than the last.
    EXPECT_GT(sinpro(0.25) - sinpro(0), sinpro(1) - sinpro(0.75));
}

}  // namespace
}  // namespace game
