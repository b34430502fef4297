/*
 * Checks the easing helpers against hand-worked numbers, from approaches that return the next
 * value, through waves and curves read at a fraction of the way, to clocks that fire on multiples.
 * Most tests walk a table of cases and print the failing row. The approach functions hand back a
 * new value, while ease and the clock functions write through their arguments. A clock and its
 * latch must therefore be passed back in on the next step, since the caller's variables are the
 * only memory seen here.
 */
#include "core/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

TEST(SmoothApproach, ClosesATenthWithAFloorOfOne) {
    EXPECT_DOUBLE_EQ(SC_VS_TO(0, 0.5), 0.5);   // within 1: snaps
    EXPECT_DOUBLE_EQ(SC_VS_TO(0, 5), 1);       // a tenth is 0.5, the floor wins
    double v = 0;
    // Each call covers a tenth of what is left: 10 of 100, then 9 of 90, then 8.1 of 81.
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
        // The exact comparison can only end the loop because the functions snap onto the target; a
        // bare tenth of the rest would leave a remainder each time. The cap of 1000 stops a hang,
        // and 200 is the real limit.
        while (v != c.to && calls < 1000) {
            const double next = c.fn(v, c.to);
            EXPECT_LE(std::abs(next - c.to), std::abs(v - c.to)) << c.from << "->" << c.to;
            // Both factors have the same sign while the value is still on its starting side, and
            // the product is 0 on arrival. From 1000 to -3.7 the second factor is 1003.7, so next
            // may not fall below -3.7.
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
    // The sine and the cosine of 45 degrees, where the two quarter waves cross.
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

TEST(Glide, MovesTheShareOfTheWayLeft) {
    struct Case { double v, goal, rate, want; };
    const Case cases[] = {{0, 100, 0.1, 10}, {100, 0, 0.2, 80}, {5, 5, 0.3, 5}, {-10, 10, 1, 10}};
    for (const Case& c : cases) {
        // ease writes its result into its first argument, so it gets a copy and the case keeps its
        // start value for the message.
        double v = c.v;
        ease(v, c.goal, c.rate);
        EXPECT_DOUBLE_EQ(v, c.want) << c.v << "->" << c.goal;
    }
}

// Known values of Penner's curves, from 360 to 500 where a span is wanted.
TEST(PennerCurves, PassTheirKnownPoints) {
    // Lambdas without captures convert to plain function pointers, so curves that take a span
    // share one table with bounce_out.
    struct Case { const char* name; double (*fn)(double); double t, want; };
    const Case cases[] = {
        {"back out", [](double t) { return ease_out_back(0, 1, t); }, 0, 0},
        {"back out", [](double t) { return ease_out_back(0, 1, t); }, 1, 1},
        {"back out", [](double t) { return ease_out_back(0, 1, t); }, 0.5, 1.0876975},
        {"back in-out", [](double t) { return ease_in_out_back(360, 500, t); }, 0, 360},
        {"back in-out", [](double t) { return ease_in_out_back(360, 500, t); }, 0.5, 430},
        {"back in-out", [](double t) { return ease_in_out_back(360, 500, t); }, 1, 500},
        {"back in-out", [](double t) { return ease_in_out_back(360, 500, t); }, 0.25, 360 - 140 * 0.0996819},
        {"back in-out, downward", [](double t) { return ease_in_out_back(1000, 360, t); }, 0.75,
         360 - 640 * 0.0996819},
        {"bounce out", bounce_out, 0, 0},
        {"bounce out", bounce_out, 1, 1},
        {"bounce out", bounce_out, 1 / 2.75, 1},          // the first landing
        {"bounce out", bounce_out, 0.5, 0.765625},
        {"bounce out", bounce_out, 0.9, 0.988125},
    };
    // The wanted values are rounded and some are multiplied by a span of up to 640, hence the wide
    // tolerance.
    for (const Case& c : cases) EXPECT_NEAR(c.fn(c.t), c.want, 2e-4) << c.name << " at " << c.t;
}

TEST(PennerCurves, BackCurvesOvershootTheirEnds) {
    EXPECT_GT(ease_out_back(0, 1, 0.7), 1) << "past the end before settling";
    EXPECT_LT(ease_in_out_back(360, 500, 0.1), 360) << "backs off first";
    EXPECT_GT(ease_in_out_back(360, 500, 0.9), 500) << "and overshoots last";
}

TEST(StepClocks, SkippingMovesTheClockOnAtEachMultiple) {
    struct Case { double t, n, way, after; bool fires; };
    const Case cases[] = {
        {40, 20, -1, 39, true},    // a multiple: the clock loses one more unit
        {40.7, 20, -1, 39.7, true},   // the whole part counts
        {39.9, 20, -1, 39.9, false},
        {-20, 20, -1, -21, true},  // below 0 as the skill clocks run
        {-19.5, 20, -1, -20.5, true},   // floor(-19.5) is -20
        {-20.5, 20, -1, -20.5, false},
        {60, 20, 1, 61, true},     // a clock counting up is pushed up
        {60, 0, -1, 60, false},    // a period of 0 never fires
    };
    for (const Case& c : cases) {
        double t = c.t;
        EXPECT_EQ(every_skipping(t, c.n, c.way), c.fires) << c.t << " every " << c.n;
        EXPECT_DOUBLE_EQ(t, c.after) << c.t << " every " << c.n;
    }
}

TEST(StepClocks, SlowMotionActsOncePerWholeValue) {
    // A clock stepped down by 0.1 from 40 to -40: both rules act once at each multiple of 20
    // they pass, and the skipping one ends a unit further down for every act.
    double skip = 40, latched = 40, last = 1;
    int skips = 0, latches = 0;
    for (int i = 0; i < 800; ++i) {
        skip -= 0.1;
        latched -= 0.1;
        if (every_skipping(skip, 20)) ++skips;
        if (every_latched(latched, 20, last)) ++latches;
    }
    EXPECT_EQ(latches, 4);   // 20, 0, -20, -40
    EXPECT_EQ(last, -40);
    EXPECT_EQ(skips, 4);
    EXPECT_NEAR(latched, -40, 1e-9);
    // 800 steps of 0.1 take off 80, and four acts take off one more each, so this clock ends at
    // -44.
    EXPECT_NEAR(skip, -40 - skips, 1e-9);
}

TEST(StepClocks, TheLatchHoldsAWholeValueUntilTheNextMultiple) {
    // The latch compares whole values: 0.5 floors to 0 and -9.2 floors to -10, so neither fires
    // while that number is held.
    double last = 0;
    EXPECT_FALSE(every_latched(0.5, 10, last)) << "0 is the latch already";
    EXPECT_TRUE(every_latched(-10, 10, last));
    EXPECT_EQ(last, -10);
    EXPECT_FALSE(every_latched(-9.2, 10, last)) << "the same whole value";
    EXPECT_FALSE(every_latched(-15, 10, last));
    EXPECT_TRUE(every_latched(-20, 10, last));
    EXPECT_FALSE(every_latched(-20, 0, last));
}

TEST(StepClocks, AnAlarmBurstShootsOnTheFirstOfEachGroup) {
    struct Case { double count, k; bool shoots; };
    // The cases follow the remainder of count by k, which must be 1: 10 by 3 shoots and 11 by 3
    // leaves 2. By 1 the remainder is 0, so 3 by 1 stays silent.
    const Case cases[] = {{1, 5, true}, {6, 5, true}, {11, 3, false}, {10, 3, true}, {5, 5, false}, {3, 1, false}};
    for (const Case& c : cases) EXPECT_EQ(count_beat(c.count, c.k), c.shoots) << c.count << " by " << c.k;
}

}  // namespace
}  // namespace game
