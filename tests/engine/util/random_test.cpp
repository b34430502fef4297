/*
 * Draws from the seeded random stream and compares whole sequences, or samples many values and
 * checks their bounds and spread. The stream is shared state, so each test sets a seed before it
 * draws and does not depend on what ran earlier. Sequences from equal seeds must match exactly,
 * while the separate cosmetic generator must leave them alone.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include "engine/util/clock.h"

#include <cmath>
#include <set>
#include <vector>

using namespace eng;

namespace {

// Reseeds before drawing, so the result depends on the arguments alone and two calls can be
// compared. It leaves the shared stream n draws past that seed.
std::vector<double> draws(double seed, int n, double range = 99) {
    random_set_seed(seed);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(irand(range));
    return out;
}

}  // namespace

TEST(SeededStream, SameSeedGivesSameDrawsEverywhere) {
    // Pinned values: saved run seeds and medal digests must play out alike on every build.
    EXPECT_EQ(draws(12345, 5), (std::vector<double>{83, 98, 56, 95, 44}));
    Rng r{0};
    EXPECT_EQ(r.next_u64(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(r.next_u64(), 0xbf6e1f784956452aULL);
}

TEST(SeededStream, ReseedingRestartsTheSequence) {
    auto a = draws(4294967293.0, 50);
    auto b = draws(4294967293.0, 50);
    auto c = draws(4294967292.0, 50);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The list c was drawn last, so its seed is the one still held. Drawing does not change the
    // seed that is reported.
    EXPECT_EQ(random_get_seed(), 4294967292.0);
}

TEST(SeededStream, OddSeedsAreTakenAsWholeNumbers) {
    EXPECT_EQ(draws(7.9, 10), draws(7, 10));
    EXPECT_EQ(draws(-5, 10), draws(0, 10));
    EXPECT_EQ(draws(std::nan(""), 10), draws(0, 10));
    random_set_seed(7.9);
    EXPECT_EQ(random_get_seed(), 7);
}

TEST(SeededStream, IntegerDrawsStayInTheirClosedRange) {
    // The first two numbers are the bounds as passed, the last two the whole numbers they allow:
    // 1.5 to 3.5 allows 2 and 3. Reversed bounds mean the same range.
    struct Case { double a, b, lo, hi; };
    const Case cases[] = {
        {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 5, 0, 5}, {3, 8, 3, 8}, {8, 3, 3, 8},
        {-4, 2, -4, 2}, {2, -4, -4, 2}, {1.5, 3.5, 2, 3}, {2.9999999, 4, 3, 4},
    };
    random_set_seed(99);
    for (const auto& c : cases) {
        std::set<double> seen;
        for (int i = 0; i < 2000; ++i) {
            double v = irand2(c.a, c.b);
            ASSERT_EQ(v, std::floor(v)) << c.a << ".." << c.b;
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // Every whole number in the range must turn up. The widest row, -4 to 2, has 2 + 4 + 1 = 7
        // values, few enough for 2000 draws to reach them all.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.a << ".." << c.b;
    }
}

TEST(SeededStream, IrandIncludesBothEnds) {
    random_set_seed(1);
    std::set<double> seen;
    for (int i = 0; i < 500; ++i) seen.insert(irand(3));
    EXPECT_EQ(seen, (std::set<double>{0, 1, 2, 3}));
    for (int i = 0; i < 100; ++i) {
        // A negative argument turns the range round: it runs from -2 up to 0.
        double v = irand(-2);
        ASSERT_TRUE(v >= -2 && v <= 0);
    }
}

TEST(SeededStream, IntegerDrawsAreEvenlySpread) {
    random_set_seed(2024);
    int counts[10] = {};
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++counts[static_cast<int>(irand(9))];
    double chi2 = 0;
    // Each bucket expects 100000 / 10 = 10000 hits, so one holding 10100 adds 100 * 100 / 10000 =
    // 1 to the sum.
    for (int c : counts) chi2 += (c - n / 10.0) * (c - n / 10.0) / (n / 10.0);
    EXPECT_LT(chi2, 27.9);  // 9 degrees of freedom, p = 0.001
}

TEST(SeededStream, RealDrawsStayBelowTheirBound) {
    random_set_seed(5);
    // Both start at the wrong end of the range, so the first draw replaces them.
    double lo = 1, hi = 0, sum = 0;
    for (int i = 0; i < 20000; ++i) {
        double v = random(1);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
        double w = random_range(10, -2);
        ASSERT_GE(w, -2);
        ASSERT_LT(w, 10);
    }
    EXPECT_GE(lo, 0);
    EXPECT_LT(hi, 1);
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_EQ(random(0), 0);
}

TEST(SeededStream, ChoosePicksEachArgument) {
    random_set_seed(3);
    std::set<double> seen;
    for (int i = 0; i < 300; ++i) seen.insert(choose(4.0, 8, 15));
    EXPECT_EQ(seen, (std::set<double>{4, 8, 15}));
    EXPECT_EQ(choose(std::string("only")), "only");
}

TEST(SeededStream, CosmeticDrawsNeverShiftSeededOnes) {
    auto expected = draws(77, 20);
    random_set_seed(77);
    std::vector<double> got;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 13; ++k) cosmetic_rng().random(1);
        got.push_back(irand(99));
    }
    EXPECT_EQ(got, expected);
}

// Under a pinned clock (the test harness's) reseeds still part ways: the same seeded point
// reached again within one tick does not replay the same draws after its reseed.
TEST(SeededStream, UnderAPinnedClockReseedsStillPartWays) {
    set_fake_time(1704067200);
    std::set<double> seeds;
    for (int i = 0; i < 20; ++i) {
        random_set_seed(9);
        randomize();
        seeds.insert(random_get_seed());
    }
    EXPECT_EQ(seeds.size(), 20u);
    // The clock setting outlives the test, so it is put back for whatever runs next.
    use_real_time();
}

TEST(SeededStream, RandomizeLeavesASeedThatReplays) {
    random_set_seed(1);
    randomize();
    const double s = random_get_seed();
    EXPECT_NE(s, 1);
    EXPECT_GE(s, 0);
    EXPECT_LE(s, 4294967293.0);
    std::vector<double> a;
    for (int i = 0; i < 10; ++i) a.push_back(irand(1000));
    // draws() reseeds the stream, so it has to come after a was filled from the state that
    // randomize() left.
    EXPECT_EQ(draws(s, 10, 1000), a);
}
