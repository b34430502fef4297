// The curve functions on known points.
#include <gtest/gtest.h>

#include <cmath>

#include "skills/curves.h"

namespace game::testing {
namespace {

// Checks the curve functions against values worked out by hand: points on one cubic and on
// quadratics, inside and outside 0 to 1, then the factorial and the Bernstein weights. The two
// tests share no state, and the last check ties the weights back to the cubic.
TEST(Curves, TheCubicAndQuadraticPassTheirKnownPoints) {
    struct Case {
        double t, x, y;
    } cubic[] = {
        {0, 0, 0}, {1, 100, 0}, {0.5, 50, 75}, {0.25, 15.625, 56.25},
        {2, -400, -600},   // past the end the polynomial runs on
        {-1, 500, -600},
    };
    for (const Case& c : cubic) {
        SCOPED_TRACE(c.t);
        const eng::GArray p = bqp(0, 0, 0, 100, 100, 100, 100, 0, c.t);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NEAR(p.num(0), c.x, 1e-9);
        EXPECT_NEAR(p.num(1), c.y, 1e-9);
        EXPECT_EQ(bqp4(0, 0, 100, 100, c.t), p.num(0)) << "one axis of the same curve";
        EXPECT_EQ(bqp4(0, 100, 100, 0, c.t), p.num(1));
    }
    struct Q {
        double p1, p2, p3, t, v;
    } quad[] = {{0, 100, 0, 0.5, 50}, {0, 100, 0, 0, 0}, {3, 100, 7, 1, 7}, {0, 100, 0, 2, -400}};
    // The quadratic runs on too: at t = 2 the middle value 100 weighs 2 * (1 - 2) * 2 = -4, giving
    // -400.
    for (const Q& q : quad) EXPECT_NEAR(bqp3(q.p1, q.p2, q.p3, q.t), q.v, 1e-9) << q.t;
}

TEST(Curves, TheBernsteinTermsOfADegreeShareOutTheWhole) {
    EXPECT_EQ(math_factorial(0), 1);
    EXPECT_EQ(math_factorial(5), 120);
    EXPECT_TRUE(std::isinf(math_factorial(1e12)) || math_factorial(1e12) > 1e300) << "and returns";
    for (double t : {0.0, 0.3, 0.5, 1.0}) {
        double sum = 0;
        for (int k = 0; k <= 4; ++k) sum += math_bernstain(k, 4, t);
        EXPECT_NEAR(sum, 1, 1e-12) << t;
    }
    // Degree 3 weights are the cubic's own.
    const double t = 0.25;
    // The k = 0 term is left out because the first point's x is 0.
    const double x = math_bernstain(1, 3, t) * 0 + math_bernstain(2, 3, t) * 100 + math_bernstain(3, 3, t) * 100;
    EXPECT_NEAR(x, bqp(0, 0, 0, 100, 100, 100, 100, 0, t).num(0), 1e-9);
}

}  // namespace
}  // namespace game::testing
