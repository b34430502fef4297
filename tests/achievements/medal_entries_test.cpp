// The star medal's entries: the catalogue as the screens read it, the stored form of a medal,
// its length in characters, the limit's price and which entries the badges unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

using MedalEntries = RunTest;

// The same rows are read through the medal functions and through the text catalogue, so a change
// made to only one of them fails here. Lengths count characters, not bytes: entry 21 is 11 long
// although its UTF-8 text takes 33 bytes.
TEST_F(MedalEntries, CatalogueRowsReadAlikeFromTheTableAndTheTextCatalogue) {
    struct Row {
        int id;
        const char* name;
        int len;
        const char* info;
        // A cap of -1 means the value has no upper bound.
        double value, cap;
    } rows[] = {
        {1, "兴奋", 2, "子弹速度+vv", 10, -1},
        {21, "绝对顶级的一流武器专家", 11, "装弹速度+vv", 60, -1},
        {30, "超防御", 3, "防御罩销毁后复原概率+vv%", 4, 50},
        {45, "古代弹反奥义", 6, "vv%反弹子弹", 5, 30},
        {46, "符文再生", 4, "符文再次生成概率+vv%", 5, 50},
        {50, "自定义", 3, "提升神秘词条,同时专属化", 99, -1},
        {55, "小富婆理财秘籍", 7, "(难度*20%)击杀星星+0~vv", 1, -1},
        {65, "真正的勇者时刻充满了决心", 12, "无伤奖励额外+vv", 1, 3},
        {68, "速通双刃剑", 5, "受伤/终伤+vv%,每场景400秒减完", 100, -1},
        {75, "", 0, "", 1, -1},
        {80, "", 0, "", 1, -1},
        {91, "坠入深渊", 4, "杀敌基础分+vv但生命-vv", 2, -1},
        {98, "暗影七宗罪之心", 7, "终伤+击败暗影团*vv%", 7, -1},
        {99, "★", 1, "提升神秘词条vv%", 2, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(medal_tag_name_of(r.id), r.name);
        EXPECT_EQ(text_get("medal_tag_name", r.id), r.name);
        EXPECT_EQ(medal_tag_len(r.id), r.len);
        EXPECT_EQ(text_get("medal_tag_info", r.id), r.info);
        EXPECT_EQ(medal_tag_value(r.id), r.value);
        EXPECT_EQ(medal_tag_max(r.id), r.cap);
    }
    // Every open entry has a name and a value; the badges' cards name entries the same way.
    for (int id = 1; id <= 99; ++id) {
        // Entries 75 to 80 are not open: they have no name and length 0, yet still carry a
        // positive value. The length is therefore what tells open entries from the rest, not the
        // value.
        const bool open = id < 75 || id > 80;
        EXPECT_EQ(medal_tag_len(id) > 0, open) << id;
        EXPECT_GT(medal_tag_value(id), 0) << id;
        EXPECT_EQ(ac_entry_name(id), medal_tag_name_of(id)) << id;
    }
}

TEST_F(MedalEntries, IdsOutsideTheCatalogueAnswerNothing) {
    // The ids arrive as doubles, so besides the two ends of the range a fraction and a number far
    // too large for an int must be turned away.
    for (double id : {0.0, 100.0, -1.0, 2.5, 1e300}) {
        EXPECT_EQ(medal_tag_value(id), -1) << id;
        EXPECT_EQ(medal_tag_max(id), -1) << id;
        EXPECT_EQ(medal_tag_name_of(id), "") << id;
        EXPECT_EQ(medal_tag_len(id), 0) << id;
    }
    // A valid entry without a cap also answers -1, so medal_tag_max alone cannot tell an uncapped
    // entry from an unknown id.
    EXPECT_EQ(medal_tag_max(1), -1);
}

// Prices exist for the whole limits 6 to 27. Elsewhere the answer is 0, which means that there is
// no raise to buy and not that it is free.
TEST_F(MedalEntries, RaisingTheLimitCostsByTheLimitHeld) {
    const double cases[][2] = {{6, 200},      {7, 500},      {12, 7000},    {17, 40000}, {20, 100000},
                               {26, 600000},  {27, 700000},  {5, 0},        {28, 0},     {6.5, 0},
                               {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(get_starmedal_cost(c[0]), c[1]) << c[0];
}

TEST_F(MedalEntries, TemplatesTakeTheValueAtEveryPlaceholder) {
    EXPECT_EQ(medal_tag_fill(2, 25), "初始攻击+25");
    // Both "vv" marks in this template are filled with the same value, while the template of entry
    // 50 has none and comes back unchanged.
    EXPECT_EQ(medal_tag_fill(91, 2), "杀敌基础分+2但生命-2");
    EXPECT_EQ(medal_tag_fill(50, 7), "提升神秘词条,同时专属化");
    EXPECT_EQ(medal_tag_fill(45, 5), "5%反弹子弹");
}

// A stored medal always reads into 28 slots, with -1 in the unused ones. "12|5|99|" counts 5 + 2 +
// 1 = 8 characters. Repeated entries keep their own slots and count each time.
TEST_F(MedalEntries, AStoredMedalReadsIntoSlotsAndCountsItsCharacters) {
    struct Case {
        std::string stored;
        std::vector<double> first_slots;   // then -1 or empty up to 28
        std::string text;
        int len;
    } cases[] = {
        {"12|5|99|", {12, 5, 99, -1}, "弹药量加强感知★", 8},
        {"", {-1}, "", 0},
        {"75|76|80|1|", {75, 76, 80, 1, -1}, "兴奋", 2},   // entries not open add no characters
        {"2|2|2|", {2, 2, 2, -1}, "攻击攻击攻击", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const eng::GArray slots = medal_slots(c.stored);
        ASSERT_EQ(slots.size(), 28u);
        for (std::size_t k = 0; k < 28; ++k) {
            const double want = k < c.first_slots.size() ? c.first_slots[k] : -1;
            EXPECT_EQ(slots.num(k), want) << k;
        }
        EXPECT_EQ(medal_len(slots), c.len);
        EXPECT_EQ(medal_eval(slots).medal_text, c.text);
    }
    std::string stars;
    // Twenty-eight one-character entries fill every slot and also reach the highest length limit,
    // so the longest medal still fits.
    for (int k = 0; k < 28; ++k) stars += "99|";
    EXPECT_EQ(medal_len(medal_slots(stars)), 28);
    EXPECT_EQ(medal_str_of({12, 5, 99}), "12|5|99|");
    EXPECT_EQ(medal_ids("12|5|99|"), (std::vector<int>{12, 5, 99}));
    EXPECT_EQ(medal_ids("12|150|3.5|-2|0|99|"), (std::vector<int>{12, 99})) << "junk is no entry";
}

TEST_F(MedalEntries, BadgesAtLevelFiveUnlockTheirEntriesInBadgeOrder) {
    // Nothing set yet: nothing unlocked, not even the entry everyone holds.
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    EXPECT_TRUE(medal_unlocked().empty());
    // Writing any level, even 0, is enough to make entry 63 available; it needs no badge at level
    // 5.
    set_ac(0, 0);
    EXPECT_EQ(medal_unlocked(), std::vector<int>{63});
    // Badge -> entry: 6 -> 1, 11 -> 2, 26 -> 13, 99 -> 99, 101 -> 14, 149 -> 62, 152 -> 64.
    for (double b : {152.0, 6.0, 99.0, 149.0, 26.0, 101.0}) set_ac(b, 5);
    set_ac(11, 9);
    set_ac(12, 4);    // below 5: not yet
    set_ac(163, 9);   // entry 75, not open: left out
    // The list follows the badge numbers, not the entry numbers: entry 99 from badge 99 comes
    // before entry 14 from badge 101. Entry 63 takes its place among the others and is not added
    // at the end.
    EXPECT_EQ(medal_unlocked(), (std::vector<int>{1, 2, 13, 99, 14, 62, 63, 64}));
    // Length order: shortest first, equal lengths in badge order.
    EXPECT_EQ(medal_length_order(medal_unlocked()), (std::vector<int>{99, 1, 2, 64, 13, 14, 63, 62}));
}

}  // namespace
}  // namespace game::testing
