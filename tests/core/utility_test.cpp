#include "core/utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/random.h"

namespace game {
namespace {

TEST(StringFields, ExtractCountsFromZeroAndRepeatsTheLastField) {
    struct Case { const char* s; const char* sep; int n; const char* want; };
    const Case cases[] = {
        {"a|b|c", "|", 0, "a"},
        {"a|b|c", "|", 2, "c"},
        {"a|b|c", "|", 5, "c"},      // past the end: the last field again
        {"a||c", "|", 1, ""},
        {"abc", "|", 0, "abc"},
        {"一::二::三", "::", 1, "二"},  // a longer separator, multi-byte text
        {"", "|", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(string_extract(c.s, c.sep, c.n), c.want) << c.s << " " << c.n;
}

TEST(StringFields, MiddleTakesTheTextBetweenTheFirstOccurrences) {
    struct Case { const char* s; const char* a; const char* b; const char* want; };
    const Case cases[] = {
        {"[v1]12[/v1][v2]9[/v2]", "[v1]", "[/v1]", "12"},
        {"[v1]12[/v1][v2]9[/v2]", "[v2]", "[/v2]", "9"},
        {"名字:小明;", "名字:", ";", "小明"},      // counted in characters, not bytes
        {"nothing here", "<", ">", ""},          // neither occurs
        {"x>y<z", "<", ">", ""},                 // the end comes first
    };
    for (const Case& c : cases) EXPECT_EQ(string_middle(c.s, c.a, c.b), c.want) << c.s;
}

TEST(StringFields, ExtractListFillsMinusOneAfterTheText) {
    struct Case { const char* s; int n; std::vector<double> want; };
    const Case cases[] = {
        {"1|2|3", 5, {1, 2, 3, -1, -1}},
        {"1|2|3|", 5, {1, 2, 3, -1, -1}},   // a trailing separator changes nothing
        {"", 2, {-1, -1}},
        {"10|0|7.5", 3, {10, 0, 7.5}},
        {"1|2|3", 2, {1, 2}},
    };
    for (const Case& c : cases) {
        const eng::GArray got = str_extract_list(c.s, c.n);
        ASSERT_EQ(got.size(), c.want.size()) << c.s;
        for (std::size_t k = 0; k < c.want.size(); ++k) EXPECT_DOUBLE_EQ(got.num(k), c.want[k]) << c.s << " " << k;
    }
}

TEST(NumberTexts, PerCentFloorsAndShowsMaxAtOne) {
    struct Case { double f; const char* want; };
    const Case cases[] = {{1, "MAX"}, {0.999, "99%"}, {0, "0%"}, {0.456, "45%"}, {1.5, "150%"}, {0.29, "29%"}};
    for (const Case& c : cases) EXPECT_EQ(per2str(c.f), c.want) << c.f;
}

TEST(NumberTexts, ReverseIdFindsTheSmallestIndex) {
    const std::vector<double> table{5, 7, 9, 7};
    auto fn = [&](int k) { return table[static_cast<std::size_t>(k)]; };
    EXPECT_EQ(reverse_id(7, 4, fn), 1);
    EXPECT_EQ(reverse_id(5, 4, fn), 0);
    EXPECT_EQ(reverse_id(8, 4, fn), -1);
    EXPECT_EQ(reverse_id(7, 1, fn), -1);   // only the first n entries are searched
}

TEST(NumberTexts, TimestampReadsServerSecondsAsUtcPlusEight) {
    struct Case { double s; int y, mo, d, h, mi, se; };
    const Case cases[] = {
        {0, 1970, 1, 1, 8, 0, 0},
        {16 * 3600, 1970, 1, 2, 0, 0, 0},          // midnight in UTC+8
        {1700000000, 2023, 11, 15, 6, 13, 20},
    };
    eng::set_fake_time(0, -5 * 3600);   // the device's own zone must not matter
    for (const Case& c : cases) {
        const eng::DateTime t = timestamp(c.s);
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.mo);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(t.hour, c.h);
        EXPECT_EQ(t.minute, c.mi);
        EXPECT_EQ(t.second, c.se);
    }
    eng::use_real_time();
}

TEST(RandomIntegers, StayInTheirClosedRangeOnTheSeededStream) {
    eng::random_set_seed(1234);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(irand(0), 0);
        EXPECT_EQ(irand2(5, 5), 5);
        const double v = irand2(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 3);
        EXPECT_EQ(v, static_cast<int>(v));
    }
    // The same seed gives the same draws: the scripts draw from the one stream.
    eng::random_set_seed(99);
    const double a = irand(1000), b = irand2(10, 20);
    eng::random_set_seed(99);
    EXPECT_EQ(irand(1000), a);
    EXPECT_EQ(irand2(10, 20), b);
}

class Diagnostics : public ::testing::Test {
protected:
    void SetUp() override {
        set_diagnostic_sink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override { set_diagnostic_sink(nullptr); }
    std::vector<std::string> lines;
};

TEST_F(Diagnostics, LinesUseTheNumberFormatter) {
    SDM(3.0);
    SDM(2.5);
    q_show("清理服装", 4);
    dump(7, "abc");
    dump(1.25);
    const std::vector<std::string> want{"3", "2.50", "清理服装:4", "[0]:7 [1]:abc ", "[0]:1.25 "};
    EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace game
