// Map, scene, music, glossary and quest texts sampled against the design tables.
#include <gtest/gtest.h>

#include <string>

#include "core/str_catalogue.h"

namespace game {
namespace {

TEST(MapTexts, NamesOfAllElevenMaps) {
    const char* names[] = {"子弹街道", "遗迹深海", "荆棘丘陵", "冰霜雪地", "赤炎火山", "幽邃太空",
                           "地之神殿", "火之神殿", "风之神殿", "水之神殿", "混沌空间"};
    // Maps count from 0, so the eleventh is row 10 and row 11 is already outside.
    for (int m = 0; m <= 10; ++m) EXPECT_EQ(s_get_str(21, m), names[m]) << m;
    EXPECT_EQ(s_get_str(21, 11), "");
}

TEST(MapTexts, SceneEffectBlocksLineUpByMapAndSlot) {
    struct Case {
        int map, k;
        const char *name, *level1, *level2;
    };
    const Case cases[] = {
        {0, 1, "兴奋", "攻速提升50%", "攻速提升100%"},
        {0, 2, "强力武器", "携带武器[微冲]", "携带[霰弹]或X武器"},
        {4, 3, "火球", "10%射出火球", "20%射出火球"},
        {7, 3, "灼烧", "部分生命增加效果减少50%", "部分生命增加效果减少80%"},
        {9, 3, "治愈", "敌人25%濒死恢复生命", "敌人50%濒死恢复生命"},
    };
    for (const Case& c : cases) {
        // Three slots per map, counted from 1. Map 4, slot 3 is row 4 * 3 + 3 - 1 = 14; its two
        // level texts are 30 and 60 rows further on, at 44 and 74.
        const int row = c.map * 3 + c.k - 1;
        EXPECT_EQ(s_get_str(22, row), c.name) << c.map << "/" << c.k;
        EXPECT_EQ(s_get_str(22, row + 30), c.level1) << c.map << "/" << c.k;
        EXPECT_EQ(s_get_str(22, row + 60), c.level2) << c.map << "/" << c.k;
    }
    // Slot 2 of every map hands out the map's weapon.
    for (int m = 0; m <= 9; ++m) {
        // The second slot is m * 3 + 1, so map 9 reads rows 58 and 88. The two levels differ in
        // their opening words, which shows that the blocks are not swapped.
        EXPECT_EQ(s_get_str(22, m * 3 + 1 + 30).rfind("携带武器[", 0), 0u) << m;
        EXPECT_EQ(s_get_str(22, m * 3 + 1 + 60).rfind("携带[", 0), 0u) << m;
    }
}

TEST(MapTexts, SceneElementTextsAreMarkedUpLinesWithTheirColours) {
    // The element texts follow the three blocks of 30 rows, at 90 to 100, one for each map
    // including map 10.
    for (int m = 0; m <= 10; ++m) {
        const std::string& t = s_get_str(22, 90 + m);
        SCOPED_TRACE(m);
        EXPECT_NE(t.find('#'), std::string::npos);
        EXPECT_EQ(t.find('\n'), std::string::npos);
        EXPECT_NE(t.find("[$=rgb(232, 200, 104)]出现概率["), std::string::npos);
        // A coloured run never carries across a break: inside one, "#" opens a new tag.
        bool in_run = false;
        for (std::size_t p = 0; p < t.size(); ++p) {
            // The closing tag is tested first because it also begins with "[$=" and would
            // otherwise count as the start of a run.
            if (t.compare(p, 5, "[$=/]") == 0) {
                in_run = false;
            } else if (t.compare(p, 3, "[$=") == 0) {
                in_run = true;
            } else if (t[p] == '#' && in_run) {
                // A "#" inside a run passes only if a new tag follows directly, so the next line
                // sets its own colour.
                EXPECT_EQ(t.compare(p + 1, 3, "[$="), 0) << p;
            }
        }
        if (m < 10) {
            // At least one reward line: gold, life, attack, ammunition or a treasure chance.
            bool reward = false;
            // Colours are compared as written, so the one spelled both with and without blanks
            // after the commas is listed twice.
            for (const char* c : {"[$=rgb(235, 235, 2)]", "[$=rgb(21, 205, 81)]",
                                  "[$=rgb(21,205,81)]", "[$=rgb(255,95,90)]",
                                  "[$=rgb(51, 167, 247)]", "[$=rgb(247, 115, 255)]"}) {
                reward = reward || t.find(c) != std::string::npos;
            }
            EXPECT_TRUE(reward);
        } else {
            // The chaos map's element gives no rewards, only a hit count that grows with size.
            EXPECT_EQ(t.find("[$=rgb(235, 235, 2)]"), std::string::npos);
            // The hit count is found by this colour, which is also in the reward list above; that
            // is why map 10 is checked apart.
            EXPECT_NE(t.find("[$=rgb(51, 167, 247)]"), std::string::npos);
        }
    }
    EXPECT_EQ(s_get_str(22, 101), "");
}

TEST(MusicTitles, ListedTracksAndEmptyRows) {
    struct Case {
        int id;
        const char *title, *english;
    };
    const Case cases[] = {{0, "迷人的夜", "Charming Night"}, {9, "柔情似水", "Wait 4 U"},
                          {10, "混沌空间", "Chaos Space"},   {22, "别碰我", "Don't Touch Me"},
                          {29, "惑", "Captivate"},           {41, "使命终结", "FINALE"},
                          {42, "终结使命", "REPRISE"}};
    for (const Case& c : cases) {
        EXPECT_EQ(s_get_str(23, c.id), c.title) << c.id;
        EXPECT_EQ(s_get_str(24, c.id), c.english) << c.id;
    }
    // Title and English title must be missing together, in the gaps as well as past the last
    // listed track, 42.
    for (int id : {11, 15, 17, 30, 34, 40, 43, 50}) {
        EXPECT_EQ(s_get_str(23, id), "") << id;
        EXPECT_EQ(s_get_str(24, id), "") << id;
    }
}

TEST(GlossaryKeywords, RowsGapsAndEventKinds) {
    const struct {
        int row;
        const char* text;
    } rows[] = {{0, "子弹时间"}, {25, "爆头"}, {26, "空中爆头"}, {27, ""}, {29, ""}, {30, "头目"},
                {37, "掉宝"},    {38, ""},     {49, ""},         {50, "特殊事件"}, {51, "商店事件"},
                {60, "网络事件"}, {63, "星座精灵事件"}, {64, ""}, {90, ""}};
    for (const auto& r : rows) EXPECT_EQ(s_get_str(32, r.row), r.text) << r.row;
    int filled = 0;
    for (int r = 0; r <= 90; ++r) filled += !s_get_str(32, r).empty();
    // A fixed total over rows 0 to 90 catches a keyword added or lost in a row not sampled above.
    EXPECT_EQ(filled, 49);
    // Row order decides which of two overlapping keywords a highlighter marks first.
    EXPECT_NE(s_get_str(32, 26).find(s_get_str(32, 25)), std::string::npos);
}

TEST(QuestTemplates, SlotsAndTheWholeConditionRow) {
    const struct {
        int id;
        const char* text;
    } rows[] = {{1, "击败N个敌人"},         {9, "局内玩家子弹达超过N"},  {13, ""},
                {14, "完成通关"},           {15, "击败X头目N次"},        {16, "通过X场景达成X评价"},
                {17, "在X场景击中N个场景元素"}, {20, "持有的宝物超过N个"}};
    // N and X are compared as they stand: the table holds the templates before anything is filled
    // in.
    for (const auto& r : rows) EXPECT_EQ(s_get_str(33, r.id), r.text) << r.id;
    // Templates lie within rows 1 to 20, and row 13 above is a gap among them.
    EXPECT_EQ(s_get_str(33, 0), "");
    EXPECT_EQ(s_get_str(33, 21), "");
}

}  // namespace
}  // namespace game
