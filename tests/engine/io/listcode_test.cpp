/*
 * Round-trips lists through list_encode and list_decode, and single values through value_encode
 * and value_decode, then feeds the decoder malformed text. same() is the judge for the round
 * trips, because it tells apart values that == would call equal. Failure is expected as an empty
 * optional, not an exception or a crash.
 */
#include "engine/io/listcode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace eng;

namespace {

// Numbers must match bit for bit (so -0 and 0 differ); texts and nesting must match exactly.
bool same(const Value& a, const Value& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.num(), y = b.num();
        // NaN is matched by kind only, since a text form need not carry its payload bits.
        if (std::isnan(x)) return std::isnan(y);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.is_string() && b.is_string()) return a.str() == b.str();
    if (a.is_array() && b.is_array()) {
        if (a.arr().size() != b.arr().size()) return false;
        for (std::size_t i = 0; i < a.arr().size(); ++i)
            if (!same(a.arr().get(i), b.arr().get(i))) return false;
        return true;
    }
    return false;
}

}  // namespace

TEST(ListCode, EveryValueReadsBackExactlyOnOneLine) {
    const double inf = std::numeric_limits<double>::infinity();
    // Edge cases by row: 0.1 + 0.2 needs 17 significant digits, 5e-324 is the smallest subnormal,
    // and the texts "nan" and "1e3" must not come back as numbers. The explicit length 2 keeps the
    // text that starts with a nul from being cut to nothing.
    const GArray samples[] = {
        {},
        {0.1 + 0.2, 1e300, -0.0, 0.0, 5e-324, 2.2250738585072009e-308, -1.7976931348623157e308},
        {std::nan(""), inf, -inf},
        {123456789012345678.0, 9007199254740993.0, 100001, -3},
        {"", "子弹时间", "a,b]c[", "\"quoted\"", "back\\slash", "line\nbreak\r\n", "tab\tnul",
         std::string("\0x", 2), "\x7f\x01", " spaced ", "nan", "1e3", "\xff bad"},
        {1, GArray{2, GArray{3, GArray{}}, "x"}, GArray{}, "end"},
        {GArray{GArray{GArray{GArray{"deep"}}}}},
    };
    for (const auto& list : samples) {
        const std::string line = list_encode(list);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        auto back = list_decode(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_TRUE(same(Value{*back}, Value{list})) << line;
    }
}

TEST(ListCode, SumOfTenthsKeepsItsLastBit) {
    auto back = list_decode(list_encode(GArray{0.1 + 0.2}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->num(0), 0.1 + 0.2);
    // An encoder that rounded to 15 digits would write 0.3 and fail here.
    EXPECT_NE(back->num(0), 0.3);
}

TEST(ListCode, SingleValuesAndLooseSpacing) {
    auto v = value_decode(" [ 1 , \"a\" , [ ] ] ");
    ASSERT_TRUE(v);
    EXPECT_TRUE(same(*v, Value{GArray{1, "a", GArray{}}}));
    EXPECT_TRUE(same(*value_decode(value_encode(Value{"子"})), Value{"子"}));
    EXPECT_TRUE(same(*value_decode("42\n"), Value{42}));
    EXPECT_FALSE(list_decode("42").has_value());  // a value, but not a list
}

TEST(ListCode, MalformedLinesFailWithoutCrashing) {
    // "[1e999]" is well formed but overflows a double, so it must be refused, not read as
    // infinity.
    const char* bad[] = {
        "", "[", "]", "[1,", "[1,]", "[,1]", "[1 2]", "[1]]", "[1] x", "[\"open]",
        "[\"bad \\q escape\"]", "[\"\\x4\"]", "[\"\\", "[abc]", "[1e999]", "[+1]", "[0x10]",
        "[1..2]", "[--1]", "[\"a\"\"b\"]", "{1}", "[1;2]",
    };
    for (const char* s : bad) EXPECT_FALSE(list_decode(s).has_value()) << s;
    EXPECT_FALSE(list_decode(std::string(100000, '[')).has_value());
    EXPECT_FALSE(list_decode(std::string(100000, '[') + std::string(100000, ']')).has_value());
    // The balanced text above can only fail for its depth; 60 levels must still pass, so a nesting
    // limit may not go below that.
    std::string deep_ok = std::string(60, '[') + std::string(60, ']');
    EXPECT_TRUE(list_decode(deep_ok).has_value());
}
