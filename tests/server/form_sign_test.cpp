// Form texts and signatures: what every request kind leans on.
#include <gtest/gtest.h>

#include "server/form.h"
#include "server/sign.h"

namespace {

using Fields = std::map<std::string, std::string>;

TEST(ServerForm, SplitsPairsAtTheFirstEqualsAndDecodesEachValueOnItsOwn) {
    struct Case {
        const char* text;
        Fields want;
    } cases[] = {
        {"a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
        // Base64 fill characters stay in the value.
        {"save=QUJD==&iap=0", {{"save", "QUJD=="}, {"iap", "0"}}},
        // An empty value in the middle stays empty and does not swallow what follows.
        {"name=&sign=abc", {{"name", ""}, {"sign", "abc"}}},
        {"flag=&uuid=1&random=2", {{"flag", ""}, {"uuid", "1"}, {"random", "2"}}},
        {"mac", {{"mac", ""}}},
        {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        // The first of a repeated name counts.
        {"a=1&a=2", {{"a", "1"}}},
        {"name=%E5%B0%8F%E6%98%8E", {{"name", "小明"}}},
        {"p=a+b", {{"p", "a+b"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(server::parse_form(c.text), c.want) << c.text;
}

TEST(ServerForm, TheQueryIsWhatFollowsTheQuestionMark) {
    EXPECT_EQ(server::query_of("/timestamp/?random=1&sign=x"), "random=1&sign=x");
    EXPECT_EQ(server::query_of("/timestamp/"), "");
    EXPECT_EQ(server::query_of("/a?b=1#frag"), "b=1");
}

TEST(ServerSign, KnownDigestsForTheRandomsAtBothEndsAndWithoutTheKey) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(server::sign_of({"0"}, key), "f6b0151d51e1cee39cdba45ea6dff2b9");
    EXPECT_EQ(server::sign_of({"1000000"}, key), "67b8f14d0ef6043a1286ac0820224a97");
    EXPECT_EQ(server::sign_of({"5", "10000001", "小明"}, key), "71d0a711498b21af20809fbbcdbd24c1");
    // Omitting the key gives the bare digest of the values, which must not be accepted.
    EXPECT_EQ(server::sign_of({"0"}, ""), "cfcd208495d565ef66e7dff9f98764da");
    EXPECT_FALSE(server::same_sign(server::sign_of({"0"}, ""), server::sign_of({"0"}, key)));
}

TEST(ServerSign, ARandomIsAPlainDecimalFromZeroToAMillion) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> want;
    } cases[] = {
        {"0", 0}, {"7", 7}, {"1000000", 1000000}, {"1000001", std::nullopt}, {"-1", std::nullopt},
        {"007", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt}, {"12345678", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(server::parse_random(c.text), c.want) << c.text;
}

}  // namespace
