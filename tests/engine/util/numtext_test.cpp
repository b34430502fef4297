/*
 * Converts between doubles and text in both directions through tables of cases. Formatting gives
 * whole numbers no point and other numbers two decimals, and parsing takes a fallback that it
 * returns when the text is not a number.
 */
#include "engine/util/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace eng;

TEST(NumberText, WholeNumbersHaveNoPointOthersTwoDecimals) {
    struct Case { double x; const char* text; };
    const Case cases[] = {
        {183.5, "183.50"},
        {3, "3"},
        {-0.25, "-0.25"},
        {0, "0"},
        {-0.0, "0"},
        {1e15, "1000000000000000"},
        {-42, "-42"},
        {0.005, "0.01"},
        {1.005, "1.01"},       // stored as 1.00499999...; a player rounds it up
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {1.999, "2.00"},
        {0.001, "0.00"},
        {-0.001, "0.00"},      // never "-0.00"
        {0.1 + 0.2, "0.30"},
        {123456789.75, "123456789.75"},
        {1e15 + 0.5, "1000000000000000.50"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(num_to_text(c.x), c.text) << c.x;
}

TEST(NumberText, TextReadsBackAsNumbers) {
    struct Case { const char* text; double num; };
    const Case cases[] = {
        {"183.50", 183.5}, {"3", 3}, {" -0.25 ", -0.25}, {"+7", 7}, {"1e3", 1000},
        {"0.1", 0.1}, {"12\r\n", 12}, {"1e999", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) EXPECT_EQ(text_to_num(c.text, -99), c.num) << c.text;
    // The fallback -99 appears in no good row, so a number wrongly rejected there would show up.
    // One stray character rejects the whole text: "12abc" gives -99, not 12.
    for (const char* bad : {"", "  ", "abc", "12abc", "1.2.3", "--1", "+", "１２"})
        EXPECT_EQ(text_to_num(bad, -99), -99) << bad;
}
