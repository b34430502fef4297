// The profile tag words: one per badge, the vocabulary of signatures and seed phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/str_catalogue.h"
#include "engine/util/utf8.h"

namespace game::testing {
namespace {

TEST(ProfileTagWords, EachBadgeGivesItsWord) {
    const StrCatalogue c = build_str_catalogue();
    const std::pair<double, const char*> cases[] = {
        {1, "攻击"},     {7, "红帽子"},   {20, "Duang"},  {40, "！"},     {52, "?"},
        {59, ","},       {63, "为什么"},  {69, "龙王"},   {71, "色欲"},   {77, "傲慢"},
        {92, "我"},      {138, "巨蟹"},   {149, "天蝎"},  {172, "BUG"},   {198, "星光主播"},
        {204, "MAX"},    {208, "遇事不决"}, {209, "啊"},  {211, "顶峰"},
        // Past both ends and junk ids read as no word.
        {0, ""},         {212, ""},       {-3, ""},
    };
    for (auto [id, word] : cases) EXPECT_EQ(c.text_get("detail_tag_text", id), word) << id;
}

TEST(ProfileTagWords, SixteenBadgesGiveNoWordAndNoWordIsLongerThanSix) {
    const StrCatalogue c = build_str_catalogue();
    const std::set<int> want_empty = {64, 65, 66, 67, 68, 70, 78, 80, 100, 150, 163, 164, 165, 166, 167, 168};
    std::set<int> empty;
    int longest = 0;
    for (int id = 1; id <= 211; ++id) {
        const std::string& w = c.text_get("detail_tag_text", id);
        if (w.empty()) empty.insert(id);
        longest = std::max(longest, eng::string_length(w));
    }
    EXPECT_EQ(empty, want_empty);
    // A seed phrase stops at the first word that would pass 15 characters; with words of at
    // most six it still holds ten.
    EXPECT_LE(longest, 6);
}

}  // namespace
}  // namespace game::testing
