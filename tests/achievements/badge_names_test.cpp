// Badge names, the id mapping both ways, the medal entries and the head-icon code.
#include <gtest/gtest.h>

#include <string>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "core/heroes.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

TEST(BadgeNames, EachBandTakesItsNameFromItsOwnTable) {
    struct Case {
        double id;
        std::string name;
    };
    const Case cases[] = {
        {1, s_get_str(5, 1)},         // trait boss
        {51, s_get_str(5, 58)},       // lord of map 0
        {52, s_get_str(5, 61)},
        {62, s_get_str(5, 81)},
        {71, s_get_str(5, 51)},       // first sin
        {79, s_get_str(5, 71)},
        {61, "一穷"},                 // two lords, one badge
        {81, "子弹街道"},
        {91, "混沌空间"},
        {92, "GAME START"},
        {93, "渐入佳境"},
        {99, "星星徽章"},
        {101, s_get_str(9, 1)},
        {135, s_get_str(9, 35)},
        {136, "混搭专家"},
        {137, get_hero_name(0)},
        {149, get_hero_name(12)},
        {152, "见多识广"},
        {169, "[05:17]"},
        {198, "秘密联动徽章"},
        {211, "群英之巅"},
        // Ids without a badge.
        {100, ""}, {150, ""}, {151, ""}, {163, ""}, {165, ""}, {168, ""}, {0, ""}, {212, ""},
        {-4, ""}, {7.5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ac_name(c.id), c.name) << c.id;
    EXPECT_EQ(ac_name(92, 3), "GAME START");  // the second argument changes nothing
    for (double id : {1.0, 51.0, 71.0, 79.0, 101.0, 137.0}) EXPECT_FALSE(ac_name(id).empty()) << id;
}

TEST(BadgeIds, EnemyAndBadgeIdsMapBothWays) {
    struct Case {
        double id, mode, want;
    };
    const Case cases[] = {
        {-3, 0, 0},  {0, 0, 0},   {7, 0, 7},    {50, 0, 50}, {51, 0, 71}, {57, 0, 77},
        {58, 0, 51}, {59, 0, 61}, {60, 0, 61},  {61, 0, 52}, {69, 0, 60}, {70, 0, 78},
        {71, 0, 79}, {81, 0, 62}, {89, 0, 70},  {90, 0, 80}, {95, 0, 95},
        {51, 1, 58}, {52, 1, 61}, {60, 1, 69},  {61, 1, 61}, {62, 1, 81}, {70, 1, 89},
        {71, 1, 51}, {77, 1, 57}, {78, 1, 70},  {79, 1, 71}, {80, 1, 90}, {12, 1, 12},
        {101, 2, 1}, {135, 2, 35}, {136, 2, 136}, {137, 2, 0}, {149, 2, 12}, {90, 2, 90},
    };
    for (const Case& c : cases) EXPECT_EQ(ac_e2id(c.id, c.mode), c.want) << c.id << " mode " << c.mode;
    // Every enemy with a badge comes back to itself, except the two forms sharing badge 61.
    for (int e = 1; e <= 90; ++e) {
        const double b = ac_e2id(e);
        if (e == 59 || e == 60 || (e >= 72 && e <= 80)) continue;
        EXPECT_EQ(ac_e2id(b, 1), e) << e;
    }
}

TEST(BadgeRewards, MedalEntriesAndTreasures) {
    const std::pair<double, double> entries[] = {
        {6, 1}, {11, 2}, {16, 7}, {21, 8}, {26, 13}, {81, 81}, {99, 99}, {101, 14}, {149, 62},
        {152, 64}, {168, 80}, {169, -1}, {70, -1}, {1, -1}, {100, -1}, {150, -1}, {6.5, -1},
    };
    for (auto [badge, entry] : entries) EXPECT_EQ(ac2mtag(badge), entry) << badge;
    // Every badge of 81-149 opens an entry; every boss badge opens a treasure or an entry,
    // except the three that have neither.
    for (int b = 81; b <= 149; ++b) {
        if (b == 100) continue;
        EXPECT_GT(ac2mtag(b), 0) << b;
    }
    for (int b = 1; b <= 80; ++b) {
        const bool none = b == 70 || b == 78 || b == 80;
        EXPECT_EQ(ac2item(b) < 0 && ac2mtag(b) < 0, none) << b;
    }
}

TEST(BadgeRewards, HeadIconCodeDecodes) {
    EXPECT_EQ(get_headicon(100999999), (std::array<double, 3>{0, -1, -1}));
    EXPECT_EQ(get_headicon(305012150), (std::array<double, 3>{205, 12, 150}));
    EXPECT_EQ(get_headicon(42), (std::array<double, 3>{42, -1, -1}));
    EXPECT_EQ(get_headicon(149999081), (std::array<double, 3>{49, -1, 81}));
    // The groups count from the left of the text, so a short code keeps its leading digits.
    EXPECT_EQ(get_headicon(12345), (std::array<double, 3>{23, 45, 0}));
    EXPECT_EQ(get_headicon(1234567999), (std::array<double, 3>{23, 456, 799}));
}

TEST(BadgeRewards, UnlockLinesAndMusic) {
    EXPECT_EQ(ac_unlock_text(1), "解锁铜徽章");
    EXPECT_EQ(ac_unlock_text(5), "解锁头像图标");
    EXPECT_EQ(ac_unlock_text(9), "解锁白金徽章");
    EXPECT_EQ(ac_unlock_text(0), "");
    EXPECT_EQ(ac_unlock_text(10), "");
    for (int b : {81, 91, 51, 60, 61, 62, 63, 79}) EXPECT_TRUE(ac_has_music(b)) << b;
    for (int b : {1, 50, 64, 92, 101, 150}) EXPECT_FALSE(ac_has_music(b)) << b;
    EXPECT_EQ(ac_music_text(81), s_get_str(23, 0) + "\n(" + s_get_str(24, 0) + ")");
    EXPECT_EQ(ac_music_text(61), s_get_str(23, 18) + "/" + s_get_str(23, 19) + "\n(" + s_get_str(24, 18) + "/" +
                                     s_get_str(24, 19) + ")");
    EXPECT_EQ(ac_music_text(51), s_get_str(23, 20) + "\n(" + s_get_str(24, 20) + ")");
    EXPECT_EQ(ac_music_text(1), "");
}

TEST(BadgeRewards, RewardLineNamesTheTreasureOrTheEntry) {
    EXPECT_EQ(ac_reward_text(1), "<网络>解锁购买[" + s_get_str(13, 41) + "]");
    EXPECT_EQ(ac_reward_text(51), "<网络>解锁购买[多重之心]");
    EXPECT_EQ(ac_reward_text(6).rfind("星星徽章词条[兴奋]已解锁", 0), 0u);
    EXPECT_EQ(ac_reward_text(99).rfind("星星徽章词条[★]已解锁", 0), 0u);
    EXPECT_EQ(ac_reward_text(149).rfind("星星徽章词条[" + ac_entry_name(62) + "]已解锁", 0), 0u);
    const std::pair<double, const char*> names[] = {{1, "兴奋"}, {49, "混搭艺术"}, {62, "倒流时光只为了打败你"},
                                                    {99, "★"}, {75, ""}, {0, ""}, {100, ""}, {-1, ""}};
    for (auto [entry, name] : names) EXPECT_EQ(ac_entry_name(entry), name) << entry;
    EXPECT_EQ(ac_reward_text(70), "");
    EXPECT_EQ(ac_reward_text(150), "");
}

// The theatre companion's hint names a secret badge still to earn, never one earned or reserved.
class HiddenBadgeHint : public RunTest {};

TEST_F(HiddenBadgeHint, NamesOnlyASecretBadgeStillToEarn) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    EXPECT_EQ(ac_hidden_hint(), "目前尚未感知到还未获得的隐藏徽章哦！") << "nothing stored yet";
    // Every secret badge earned but 183: the hint can only be about 183.
    std::string levels(500, '0');
    for (int id = 151; id <= 211; ++id) levels[static_cast<std::size_t>(id - 1)] = '5';
    levels[182] = '0';
    for (int id = 162; id <= 168; ++id) levels[static_cast<std::size_t>(id - 1)] = '0';   // reserved, skipped
    SC_INI_STR_W(kSaveSection, "ac0", levels);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ac_hidden_hint(), "<满天星>\n一局游戏内获得10个星星精华");
    levels[182] = '9';
    SC_INI_STR_W(kSaveSection, "ac0", levels);
    EXPECT_EQ(ac_hidden_hint(), "目前尚未感知到还未获得的隐藏徽章哦！");
}

}  // namespace
}  // namespace game::testing
