/*
 * Exercises string functions that measure UTF-8 text in characters instead of bytes. Two ways of
 * counting meet here: positions in the string_ functions start at 1, those in the utf8_ functions
 * at 0. A byte that is not part of a well-formed character counts as one character of its own, so
 * damaged text still has a length and can be cut.
 */
#include "engine/util/utf8.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
const std::string kTime = "子弹时间";   // 4 characters, 12 bytes
const std::string kMixed = "a子b弹😀c";  // 6 characters with a 4-byte one
}  // namespace

TEST(Utf8, LengthCountsCharacters) {
    struct Case { std::string s; int len; };
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {kTime, 4}, {kMixed, 6},
        {"\xff", 1},                 // a lone bad byte
        {"a\xe5\xad", 3},            // a character cut short: two bad bytes
        {"\xc0\xaf", 2},             // overlong "/" is not a character
        {"\xed\xa0\x80", 3},         // a surrogate half
        {"\xe5\xad\x90\x80", 2},     // stray continuation after a good character
    };
    for (const auto& c : cases) EXPECT_EQ(string_length(c.s), c.len) << c.s;
}

TEST(Utf8, CopyAndCharAtCountFromOne) {
    struct Case { std::string s; int pos, len; std::string out; };
    // A start below 1 moves to 1 and the length stays whole: from -5 with length 2 gives the first
    // two characters. A length past the end is cut short, and a start past the end gives an empty
    // string.
    const Case cases[] = {
        {kTime, 1, 2, "子弹"}, {kTime, 3, 2, "时间"}, {kTime, 3, 99, "时间"},
        {kTime, 0, 1, "子"},   {kTime, -5, 2, "子弹"}, {kTime, 5, 1, ""},
        {kTime, 2, 0, ""},     {kTime, 2, -1, ""},     {kMixed, 5, 2, "😀c"},
        {"\xff\xfe" "ab", 2, 2, "\xfe" "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string_copy(c.s, c.pos, c.len), c.out) << c.s << " " << c.pos << "," << c.len;
    EXPECT_EQ(string_char_at(kTime, 2), "弹");
    // Position 0 is not moved to 1 here, unlike in string_copy; it gives an empty string.
    EXPECT_EQ(string_char_at(kTime, 0), "");
    EXPECT_EQ(string_char_at(kTime, 5), "");
    EXPECT_EQ(utf8_char_at(kMixed, 4), "😀");
    EXPECT_EQ(utf8_code_at(kMixed, 4), U'\U0001F600');
    // Counting from 0, the six characters have indexes 0 to 5, so 6 is just past the end and gives
    // 0.
    EXPECT_EQ(utf8_code_at(kMixed, 6), 0U);
    EXPECT_EQ(utf8_substr(kTime, 1, 2), "弹时");
    EXPECT_EQ(utf8_substr(kTime, 2), "时间");
}

TEST(Utf8, PositionIsInCharactersAndNeverInsideOne) {
    EXPECT_EQ(string_pos("时间", kTime), 3);
    EXPECT_EQ(string_pos("子", kTime), 1);
    EXPECT_EQ(string_pos("c", kMixed), 6);
    // Since positions start at 1, 0 is free to mean not found. An empty needle gives it as well.
    EXPECT_EQ(string_pos("x", kTime), 0);
    EXPECT_EQ(string_pos("", kTime), 0);
    // "弹" is E5 BC B9; a needle made of its tail bytes must not match mid-character.
    EXPECT_EQ(string_pos("\xbc\xb9", kTime), 0);
    // The search starts at index 1 and so passes over the match at 0. From index 3 only "b" is
    // left, too short to match.
    EXPECT_EQ(utf8_find("abab", "ab", 1), 2U);
    EXPECT_EQ(utf8_find("abab", "ab", 3), std::string::npos);
    EXPECT_EQ(utf8_find("ab", "", 5), std::string::npos);
}

TEST(Utf8, EditsWorkOnCharacters) {
    EXPECT_EQ(string_delete(kTime, 2, 2), "子间");
    EXPECT_EQ(string_delete(kTime, 4, 9), "子弹时");
    // A position outside 1 to 4 leaves the text as it was, whereas a count that runs too far, as
    // in the line above, is cut at the end.
    EXPECT_EQ(string_delete(kTime, 9, 1), kTime);
    EXPECT_EQ(string_delete(kTime, 0, 1), kTime);
    EXPECT_EQ(string_insert("的", kTime, 3), "子弹的时间");
    EXPECT_EQ(string_insert("!", kTime, 99), kTime + "!");
    EXPECT_EQ(string_insert("!", kTime, 1), "!" + kTime);
    EXPECT_EQ(string_replace_all("a.b.c", ".", "--"), "a--b--c");
    EXPECT_EQ(string_replace_all("子弹子弹", "子", "枪"), "枪弹枪弹");
    EXPECT_EQ(string_replace_all("aaa", "aa", "a"), "aa");  // no rescan of the output
    EXPECT_EQ(string_replace_all("abc", "", "x"), "abc");
}

TEST(Utf8, FiltersAndCaseTouchAsciiOnly) {
    EXPECT_EQ(string_lower("AbC子Ä"), "abc子Ä");
    EXPECT_EQ(string_upper("abc子ä"), "ABC子ä");
    EXPECT_EQ(string_digits("a1子2 3.5"), "1235");
    EXPECT_EQ(string_letters_digits("[game_db]\nkey=\"子 9\"\r\n"), "gamedbkey9");
}

TEST(Utf8, SplitKeepsEmptyFields) {
    using V = std::vector<std::string>;
    EXPECT_EQ(string_split("a||b", "|"), (V{"a", "", "b"}));
    // There is one more field than there are separators: two bars give three fields, the last one
    // empty.
    EXPECT_EQ(string_split("1|2|", "|"), (V{"1", "2", ""}));
    EXPECT_EQ(string_split("", "|"), (V{""}));
    EXPECT_EQ(string_split("子,弹", ","), (V{"子", "弹"}));
    EXPECT_EQ(string_split("a::b", "::"), (V{"a", "b"}));
    // An empty separator splits nothing, so the whole text comes back as one field.
    EXPECT_EQ(string_split("ab", ""), (V{"ab"}));
}

TEST(Utf8, CodePointsRoundTrip) {
    const std::u32string cps = U"a子\U0001F600\u00e9";
    EXPECT_EQ(utf8_decode(utf8_from(cps)), cps);
    EXPECT_EQ(utf8_encode(U'子'), "子");
    // A value above 0x10FFFF or a surrogate half has no UTF-8 form; it is written as U+FFFD, the
    // bytes EF BF BD.
    EXPECT_EQ(utf8_encode(0x110000), "\xef\xbf\xbd");
    EXPECT_EQ(utf8_encode(0xD800), "\xef\xbf\xbd");
    // The literal is in two pieces because b is a hex digit and would otherwise be read as part of
    // the \xff escape.
    EXPECT_EQ(utf8_decode("a\xff" "b"), (std::u32string{U'a', kBadChar, U'b'}));

    std::u32string walked;
    for (char32_t c : code_points(kMixed)) walked += c;
    EXPECT_EQ(walked, U"a子b弹\U0001F600c");
    EXPECT_EQ(utf8_chars(kTime), (std::vector<std::string>{"子", "弹", "时", "间"}));
}
