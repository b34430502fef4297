/*
 * Checks how the text catalogue is looked up, by numeric code through s_get_str and by table name
 * through text_get, and what comes back for codes, names and rows that do not exist. The free
 * functions read one shared catalogue. Tests that need rows of their own fill a local StrCatalogue
 * and call its methods, which leaves the shared texts as they are. DiagnosticLines replaces a
 * global sink for the length of a test, so it must be alive before the lookup whose output is
 * counted.
 */
#include "core/str_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

// Collects text_get's diagnostic lines for one test and puts the old sink back.
class DiagnosticLines {
public:
    DiagnosticLines() {
        // The sink holds a pointer to this object, so the object must stay where it was built for
        // as long as the sink is installed.
        old_ = set_str_diagnostic_sink([this](const std::string& l) { lines.push_back(l); });
    }
    // Puts the old sink back before the vector is destroyed; otherwise a later diagnostic would
    // write into a dead object.
    ~DiagnosticLines() { set_str_diagnostic_sink(std::move(old_)); }
    std::vector<std::string> lines;

private:
    StrDiagnosticSink old_;
};

TEST(StrCatalogueCodes, CodesWithoutATableGiveEmptyText) {
    for (double code : {0.0, 17.0, 18.0, 19.0, 34.0, -1.0, 1000.0}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(s_get_str(code, 1), "");
        EXPECT_EQ(s_get_str(code, 0), "");
    }
}

TEST(StrCatalogueCodes, EveryCodedTableIsReachableAndDistinct) {
    // Each code must select its own table: a row that only that table holds tells them apart.
    struct Case {
        int code;
        int row;
        const char* text;
    };
    // Codes 11, 12 and 15, the long texts, are told apart in the gear tests.
    const Case cases[] = {
        {1, 8, "替换默认枪"},  {2, 0, "无"},         {3, 2, "生命+5"},
        {4, 7, "每次换装/枪生命+10"},                {5, 1, "攻击强化1"},
        {6, 1, "每颗子弹伤害血量增加1"},             {7, 46, "网络"},
        {8, 3, "金币"},        {9, 7, "甜心"},       {10, 2, "黄蜂"},
        {13, 1, "红帽子"},     {14, 41, "攻击+40"},  {20, 30, "返回剧场"},
        {21, 3, "冰霜雪地"},   {22, 2, "愤怒"},      {23, 0, "迷人的夜"},
        {24, 0, "Charming Night"},                   {32, 25, "爆头"},
        {33, 1, "击败N个敌人"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(s_get_str(c.code, c.row), c.text);
    }
}

TEST(StrCatalogueCodes, RowsOutsideATableGiveEmptyText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 57 is one past the last gun. Converting 1e300, NaN or an infinity to int is undefined in
    // C++, so such rows must be refused while still real numbers.
    for (double row : {-1.0, 57.0, 1e6, 1e300, nan, inf, -inf}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s_get_str(10, row), "");
    }
    EXPECT_EQ(s_get_str(8, 19), "");  // a gap inside the theatre words
    EXPECT_EQ(s_get_str(7, 9), "");   // a gap inside the shop words
}

TEST(StrCatalogueCodes, AFractionalIdReadsItsWholeRow) {
    // Ids arrive as reals; 2.0 and 2.4 both mean gun 2.
    EXPECT_EQ(s_get_str(10.0, 2.0), "黄蜂");
    EXPECT_EQ(s_get_str(10.0, 2.4), "黄蜂");
}

TEST(StrCatalogueByName, ReadsTheSameRowAsTheCode) {
    EXPECT_EQ(text_get("item_name", 88), s_get_str(13, 88));
    EXPECT_EQ(text_get("item_name", 88), "真红龙角");
    EXPECT_EQ(text_get("quest_str", 16), s_get_str(33, 16));
    EXPECT_EQ(text_get("map_str", 10), "混沌空间");
}

TEST(StrCatalogueByName, AnUnknownNameGivesEmptyTextAndOneDiagnosticLine) {
    DiagnosticLines diag;
    EXPECT_EQ(text_get("no_such_table", 1), "");
    ASSERT_EQ(diag.lines.size(), 1u);
    EXPECT_EQ(diag.lines[0], "无效的字符");
    EXPECT_EQ(text_get("no_such_table", 1, 2), "");
    // Unknown names are not remembered: the second lookup writes a second line.
    EXPECT_EQ(diag.lines.size(), 2u);
}

TEST(StrCatalogueByName, KnownTablesWriteNoDiagnostic) {
    // The diagnostic depends on the name alone. A row out of range, an unfilled row or a row that
    // is not text stays quiet as long as the table exists.
    DiagnosticLines diag;
    text_get("gun_name", 500);          // past the end
    text_get("evo_name", 3);            // filled later by its owner, still a table
    text_get("ac_text", 5, 3);
    text_get("ak_v", 1);                // a table of lists, not of texts
    EXPECT_TRUE(diag.lines.empty());
}

TEST(StrCatalogueByName, BadgeLevelsAboveEightGiveEmptyText) {
    StrCatalogue c;
    c.ac_text.set(5, 8, "last condition");
    // The row is really filled, so the empty result below comes from the limit in text_get and not
    // from missing data.
    c.ac_text.set(5, 9, "never shown");
    EXPECT_EQ(c.text_get("ac_text", 5, 8), "last condition");
    EXPECT_EQ(c.text_get("ac_text", 5, 9), "");
    // The limit is compared with the fraction still there: 8.5 is above 8 and gives nothing,
    // although its whole part names a filled row.
    EXPECT_EQ(c.text_get("ac_text", 5, 8.5), "");
    EXPECT_EQ(c.text_get("ac_text", 6, 8), "");
}

TEST(StrCatalogueByName, EveryNamedTableResolvesToItsOwnField) {
    StrCatalogue c;
    c.evo_name.set(3, "evo");
    c.medal_tag_info.set(3, "medal");
    c.aac_text.set(3, "special badge");
    EXPECT_EQ(c.text_get("evo_name", 3), "evo");
    EXPECT_EQ(c.text_get("medal_tag_info", 3), "medal");
    EXPECT_EQ(c.text_get("aac_text", 3), "special badge");
    // Row 3 is filled in evo_name but not in evo_info, so a lookup wired to the wrong one of the
    // two would show here.
    EXPECT_EQ(c.text_get("evo_info", 3), "");
}

TEST(StrCatalogueArrays, AwakeningRowsAreListsAndAbsentRowsReadZero) {
    StrCatalogue c;
    c.ak_v.set(2, eng::GArray{15, eng::GArray{3, 7}, "x"});
    const eng::Value& row = c.ak_v.at(2);
    ASSERT_TRUE(row.is_array());
    EXPECT_EQ(row.arr().num(0), 15);
    EXPECT_TRUE(row.arr().get(1).is_array());
    // An absent row, even a negative one, reads as the number 0 and not as an empty list, so
    // callers have to test is_array first.
    EXPECT_TRUE(c.ak_v.at(0).is_number());
    EXPECT_EQ(c.ak_v.at(0).num(), 0);
    EXPECT_EQ(c.ak_v.at(-4).num(), 0);
}

TEST(StrCatalogueBuild, BuildingTwiceGivesTheSameCatalogue) {
    // Every initialiser only assigns its own rows, so a fresh build equals the shared one.
    const StrCatalogue fresh = build_str_catalogue();
    // The ranges run over the codes and rows without text too, so both builds must also agree on
    // what is empty.
    for (int code = 0; code <= 34; ++code) {
        for (int row = 0; row <= 141; ++row) {
            ASSERT_EQ(fresh.s_get_str(code, row), s_get_str(code, row)) << code << "/" << row;
        }
    }
}

TEST(SceneEffectNames, RowFollowsMapAndSlotAndMapTenReadsRowZero) {
    EXPECT_EQ(get_ss_name(3, 2), "寒冷武器");
    // Adding 30 or 60 to the slot picks the level 1 or level 2 text. Map 3, slot 2 is row 3 * 3 +
    // 2 - 1 = 10, and 32 and 62 give rows 40 and 70.
    EXPECT_EQ(get_ss_name(3, 32), "携带武器[极寒]");
    EXPECT_EQ(get_ss_name(3, 62), "携带[暴风雪]或X武器");
    // By the same sum map 10 would land in the level texts (10 * 3 + 1 - 1 = 30), so maps from 10
    // on fall back to row 0.
    for (double k : {1.0, 2.0, 33.0, 63.0}) EXPECT_EQ(get_ss_name(10, k), "兴奋");
    EXPECT_EQ(get_ss_name(11, 2), "兴奋");
    // Row 29, the last of the names.
    EXPECT_EQ(get_ss_name(9, 3), "治愈");
}

}  // namespace
}  // namespace game
