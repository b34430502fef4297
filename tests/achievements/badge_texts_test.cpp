// Badge condition lines: one per badge and level, the counts the readers rely on, and the
// names inside them agreeing with the tables they come from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "core/str_catalogue.h"
#include "engine/util/utf8.h"

namespace game::testing {
namespace {

// Builds the string catalogue once, then checks its badge lines as a whole and against the tables
// they borrow names from. The ac_text table is read by badge and by the level already held, so
// column k describes the step from k to k + 1 and columns 0 to 8 lead up to level 9; aac_text is
// read by a single number. Counts, samples and prefix checks overlap on purpose, so a change to
// one line can call for changes in several tests.
const std::string kNotOpen = "（暂未开放,请等待更新）";

// The local static is built on the first call and then shared by the tests here. It is const, so
// no test can leave it changed for the next one.
const StrCatalogue& cat() {
    static const StrCatalogue c = build_str_catalogue();
    return c;
}

TEST(BadgeConditionTexts, CountsOfEmptyNotOpenAndDistinctCells) {
    int cells = 0;
    int empty = 0;
    int not_open = 0;
    std::set<std::string> distinct;
    std::set<std::pair<int, int>> empty_cells;
    for (int b = 1; b <= 150; ++b) {
        for (int k = 0; k <= 8; ++k) {
            ++cells;
            const std::string& t = cat().text_get("ac_text", b, k);
            if (t.empty()) {
                ++empty;
                // The place is kept as well as the count, because 78 blanks in the wrong cells
                // would still satisfy the count.
                empty_cells.insert({b, k});
            } else {
                distinct.insert(t);
            }
            // Compared byte for byte, so the full-width brackets and the ASCII comma in the
            // constant have to match the catalogue exactly.
            if (t == kNotOpen) ++not_open;
        }
    }
    EXPECT_EQ(cells, 1350);
    // 5 * 7 = 35 for badges 64 to 68, 8 for badge 70, 3 * 9 = 27 for badges 78, 80 and 100, and 8
    // for badge 150 make 78.
    EXPECT_EQ(empty, 78);
    // Placeholder cells hold text, so they are not among the empty ones, and together they add a
    // single entry to distinct.
    EXPECT_EQ(not_open, 51);
    // Every band is built from shared lines, so far fewer texts than cells.
    EXPECT_GT(distinct.size(), 500u);
    EXPECT_LT(distinct.size(), 700u);

    // Where the empty cells are.
    std::set<std::pair<int, int>> want;
    // Columns 0 and 7 are left out because they do carry a line for these badges; badge 70 below
    // has one in column 7 only.
    for (int b = 64; b <= 68; ++b)
        for (int k : {1, 2, 3, 4, 5, 6, 8}) want.insert({b, k});
    for (int k : {0, 1, 2, 3, 4, 5, 6, 8}) want.insert({70, k});
    for (int b : {78, 80, 100})
        for (int k = 0; k <= 8; ++k) want.insert({b, k});
    for (int k = 1; k <= 8; ++k) want.insert({150, k});
    EXPECT_EQ(empty_cells, want);

    int secret_empty = 0;
    for (int n = 1; n <= 61; ++n) {
        if (cat().text_get("aac_text", n).empty()) {
            ++secret_empty;
            EXPECT_TRUE(n >= 13 && n <= 18) << n;
        }
    }
    // Six blanks, with the loop holding them to 13 to 18, mean that this whole stretch is blank
    // and nothing else is.
    EXPECT_EQ(secret_empty, 6);
}

TEST(BadgeConditionTexts, EveryLineIsOneShortPlainLine) {
    for (int b = 1; b <= 150; ++b) {
        for (int k = 0; k <= 8; ++k) {
            const std::string& t = cat().text_get("ac_text", b, k);
            // The limit is in characters, not bytes: the line of badge 101, level 3 has 30
            // characters but takes 82 bytes in UTF-8, so size() would break the bound.
            EXPECT_LE(eng::string_length(t), 33) << b << "," << k << " " << t;
            EXPECT_EQ(t.find('\n'), std::string::npos) << b << "," << k;
            EXPECT_EQ(t.find('#'), std::string::npos) << b << "," << k;
            EXPECT_EQ(t.find("vv"), std::string::npos) << b << "," << k;
        }
    }
    for (int n = 1; n <= 61; ++n) {
        const std::string& t = cat().text_get("aac_text", n);
        EXPECT_LE(eng::string_length(t), 25) << n << " " << t;
        EXPECT_EQ(t.find('\n'), std::string::npos) << n;
        EXPECT_EQ(t.find('#'), std::string::npos) << n;
    }
}

TEST(BadgeConditionTexts, SampledCells) {
    struct Case {
        int badge, level;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, "[轻松]难度以上击败5次"},
        {1, 2, "使用武器[步枪]将其击败"},
        {1, 5, "使用网络购买一次[力量精华]"},
        {6, 5, "星星徽章包含[兴奋]击败任意领主"},
        {11, 1, "[正常]被对方子弹击中4次后,再击倒对方"},
        {12, 1, "[正常]4枪内击倒对方"},
        {12, 7, "[觉醒]在5秒内击败敌人"},
        {3, 1, "击倒对方前的开火次数大于对方"},
        {14, 1, "躲避10次对方反击的子弹"},
        {16, 1, "[正常]擦弹进子弹时间5次"},
        {24, 7, "[觉醒]战斗期间不让对方反击开火"},
        {26, 2, "使用武器[初始枪]将其击败"},
        {35, 3, "[噩梦]难度以上击败2次"},
        {45, 6, "[轮回1][噩梦]击败1次"},
        {49, 4, "[噩梦]在5秒内击败敌人"},
        {50, 8, "[轮回3][深渊]击败1次"},
        {51, 5, "使用网络购买一次[多重之心]"},
        {51, 6, "[困难]全程不使用跳跃且受伤次数小于3次"},
        {52, 1, "[正常]战斗期间不被[连环喷射]击中"},
        {61, 1, "[正常]与觉醒一穷对战中不被[心灵之火]击中"},
        {64, 0, "[正常]获得X评价"},
        {70, 7, "[困难]无伤通过"},
        {71, 5, "使用网络购买一次[色欲之心]"},
        {77, 5, "使用网络购买一次[轰雷龙牙]"},
        {76, 6, "[轮回3][困难]让敌方生成的子弹球超过492"},
        {79, 3, "[正常]击败深渊恶魔"},
        {79, 7, "[困难]无伤通过深渊恶魔"},
        {81, 3, "击中特殊花瓶获得一次精华"},
        {90, 4, "[噩梦]未丢枪并通过场景"},
        {88, 3, "击中一次特殊元素"},
        {92, 6, "游玩100次游戏"},
        {97, 6, "[困难]通过轮回5"},
        {99, 5, "星星徽章包含[★]击败任意领主"},
        {101, 3, "使用该套装击败领主累计获得20点数(难度与敌人强度影响点数)"},
        {126, 4, "[困难]使用该套装通过混沌空间一次"},
        {121, 7, "[轮回2]使用该套装爆头击败[装备破坏]"},
        {136, 0, "持有3个[混搭之心]"},
        {136, 5, "星星徽章包含[混搭艺术]击败任意领主"},
        {137, 8, "[正常]一局内在子弹时间中击败450敌人"},
        {145, 8, "收集1000个灵魂以上"},
        {150, 0, "？？？"},
        {101, 8, "（暂未开放,请等待更新）"},
    };
    for (const Case& c : cases) EXPECT_EQ(cat().text_get("ac_text", c.badge, c.level), c.text) << c.badge << "," << c.level;

    // 13 and 18 are the two ends of the blank stretch, sampled next to filled entries.
    const std::pair<int, const char*> secret[] = {
        {2, "所有场景的徽章达成银徽章"}, {19, "在05:17看过特殊对话"},
        {49, "签到99天以上"},           {59, "[黄金处刑]金币超过114514"},
        {61, "通过100层挑战并击败领主"}, {13, ""}, {18, ""},
    };
    for (auto [n, text] : secret) EXPECT_EQ(cat().text_get("aac_text", n), text) << n;
}

TEST(BadgeConditionTexts, NoLineAtTheTopLevelOrOutsideTheTables) {
    // Nothing is left to earn at level 9, so column 9 must read as empty. Badges 0 and 151 lie
    // just outside the table and must give the same answer instead of failing.
    for (int b = 0; b <= 151; ++b) EXPECT_EQ(cat().text_get("ac_text", b, 9), "") << b;
    EXPECT_EQ(cat().text_get("ac_text", 0, 0), "");
    EXPECT_EQ(cat().text_get("ac_text", 151, 0), "");
    EXPECT_EQ(cat().text_get("ac_text", 5, -1), "");
    EXPECT_EQ(cat().text_get("aac_text", 0), "");
    EXPECT_EQ(cat().text_get("aac_text", 62), "");
}

// An entry takes precedence over an item: when ac2mtag gives a positive number, the line is held
// to the medal wording and the item is not looked at.
TEST(BadgeConditionTexts, RewardLineNamesTheSameThingAsTheBadgeReward) {
    // Column 5 asks to use the reward that level 5 opens: the treasure sold for the badge or
    // the medal entry it unlocks, exactly as their own tables name them.
    for (int b = 1; b <= 149; ++b) {
        const std::string& line = cat().text_get("ac_text", b, 5);
        const double item = ac2item(b);
        const double entry = ac2mtag(b);
        if (line.empty()) {
            // A blank line is accepted when the badge has neither reward, as 78, 80 and 100 must,
            // or when it is one of 64 to 68, which may have a reward and still no line.
            EXPECT_TRUE((item < 0 && entry < 0) || (b >= 64 && b <= 68)) << b;
            continue;
        }
        if (entry > 0) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: 0 on a match, npos otherwise.
            EXPECT_EQ(line.rfind("星星徽章包含[", 0), 0u) << b;
            const std::string& name = cat().text_get("medal_tag_name", entry);
            if (!name.empty()) {
                // The brackets belong to the search, so a name that is merely part of a longer one
                // does not match.
                EXPECT_NE(line.find("[" + name + "]"), std::string::npos) << b;
            }
        } else {
            // Stops the test before a zero or negative number is used as an index into item_name.
            ASSERT_GT(item, 0) << b;
            EXPECT_EQ(line, "使用网络购买一次[" + cat().item_name.at(item) + "]") << b;
        }
    }
}

TEST(BadgeConditionTexts, LevelTwoNamesTheBossGunByItsCatalogueName) {
    // Indexed by boss, with slot 0 as filler so that boss 1 sits at index 1. Boss 7 maps to gun 8,
    // and bosses 2 and 26 share gun 1.
    const int gun_of_boss[51] = {0,  3,  1,  6,  5,  4,  2,  8,  7,  14, 13, 11, 18, 15, 9,  22, 17,
                                 34, 12, 38, 24, 32, 19, 21, 16, 39, 1,  20, 10, 23, 27, 29, 50, 30,
                                 25, 36, 28, 37, 33, 35, 26, 31, 47, 45, 43, 53, 46, 44, 40, 42, 41};
    for (int b = 1; b <= 50; ++b) {
        EXPECT_EQ(cat().text_get("ac_text", b, 2), "使用武器[" + cat().gun_name.at(gun_of_boss[b]) + "]将其击败") << b;
    }
}

TEST(BadgeConditionTexts, GatesOpenTheLinesOfTheirBands) {
    // Lords: levels 1 and 4 open with the normal and hard gates; sins with their samsara.
    for (int b : {52, 53, 54, 55, 56, 57, 58, 59, 60, 62, 63, 69}) {
        EXPECT_EQ(cat().text_get("ac_text", b, 1).rfind("[正常]", 0), 0u) << b;
        // Column 5 is skipped because it opens with the reward wording and carries no gate.
        for (int k : {2, 3, 4, 6, 7}) EXPECT_EQ(cat().text_get("ac_text", b, k).rfind("[困难]", 0), 0u) << b << "," << k;
    }
    for (int b = 71; b <= 77; ++b) {
        EXPECT_EQ(cat().text_get("ac_text", b, 1).rfind("[轮回1][正常]", 0), 0u) << b;
        EXPECT_EQ(cat().text_get("ac_text", b, 3).rfind("[轮回2][困难]", 0), 0u) << b;
        EXPECT_EQ(cat().text_get("ac_text", b, 6).rfind("[轮回3][困难]", 0), 0u) << b;
    }
    for (int b = 1; b <= 50; ++b) EXPECT_EQ(cat().text_get("ac_text", b, 7).rfind("[觉醒]", 0), 0u) << b;
    for (int b = 31; b <= 50; ++b) {
        // Boss 45 is one gate easier than its band: normal and hard, where the others have hard
        // and nightmare.
        const char* g1 = b == 45 ? "[正常]" : "[困难]";
        const char* g4 = b == 45 ? "[困难]" : "[噩梦]";
        EXPECT_EQ(cat().text_get("ac_text", b, 1).rfind(g1, 0), 0u) << b;
        EXPECT_EQ(cat().text_get("ac_text", b, 4).rfind(g4, 0), 0u) << b;
    }
    for (int b = 81; b <= 91; ++b) EXPECT_EQ(cat().text_get("ac_text", b, 4).rfind("[噩梦]", 0), 0u) << b;
    for (int b = 101; b <= 135; ++b) EXPECT_EQ(cat().text_get("ac_text", b, 7).rfind("[轮回2]", 0), 0u) << b;
}

}  // namespace
}  // namespace game::testing
