// Screen words, shop words and opponent names sampled against the design tables.
#include <gtest/gtest.h>

#include <string>

#include "core/str_catalogue.h"

namespace game {
namespace {

// Pairs a row number with the text expected there. The EXPECT in expect_rows compares the text by
// content with the string that s_get_str returns.
struct Row {
    int row;
    const char* text;
};

// Checks scattered rows of one table in a single call. EXPECT does not stop the test, so one wrong
// row still lets the remaining ones be checked, and the message names the code and row because the
// failing line is shared by all callers.
void expect_rows(int code, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        EXPECT_EQ(s_get_str(code, r.row), r.text) << "code " << code << " row " << r.row;
    }
}

TEST(ModeAndPauseWords, PauseRingLabelsFollowButtonOrder) {
    const char* labels[] = {"返回剧场", "敌人信息", "任务信息", "游戏设置", "继续游戏", "装备详情",
                            "音乐电台", "自杀结束", "查看百科", "游戏日志", "时间之星"};
    // The array index is the offset from row 30, so labels[10] is checked against row 40. A label
    // added to the array also needs the loop bound raised.
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(s_get_str(20, 30 + i), labels[i]) << i;
}

TEST(ModeAndPauseWords, ModeScreenRowsAndTheUnfilledGap) {
    expect_rows(20, {{0, "常规模式进行得分排名"}, {1, "全武器全装备,随机英雄公平竞技排行"},
                     {4, "暂未开放的全新模式"}, {5, "暂未开放的全新模式"}, {6, "常规模式"},
                     {10, "时空试炼"}, {11, "暂未开放"}, {12, "敌人能力提升"},
                     {17, "敌人持有X级武器"}});
    // The mode words end at row 17 and the pause labels begin at row 30, so a text that slips into
    // the rows between them shows up here. Row 41 is the first row after the last pause label.
    for (int r = 18; r <= 29; ++r) EXPECT_EQ(s_get_str(20, r), "") << r;
    EXPECT_EQ(s_get_str(20, 41), "");
}

TEST(TheatreWords, LabelsNewlinesAndPrefixes) {
    expect_rows(8, {{1, "攻击"}, {3, "金币"}, {15, "更新公告"}, {21, "返回主页"}, {33, "名字:"},
                    {44, "游戏ID:"}, {45, "签到奖励"}, {48, "音乐电台"}, {50, "精灵详情"}});
    // Two-line labels break with a real newline; the mode screen's comma differs from row 1
    // of the mode words (full-width here).
    EXPECT_EQ(s_get_str(8, 16), "跳过演出\n★X10");
    EXPECT_EQ(s_get_str(8, 17), "广告\n礼包");
    EXPECT_EQ(s_get_str(8, 42), "观看广告\n免费跳过");
    EXPECT_EQ(s_get_str(8, 35), "全武器全装备，随机英雄公平竞技排行");
    EXPECT_NE(s_get_str(8, 35), s_get_str(20, 1));
    // These are blank rows between filled ones. Row 98 matters most, being the last row before the
    // tips start at 99.
    for (int r : {18, 19, 20, 51, 75, 98}) EXPECT_EQ(s_get_str(8, r), "") << r;
}

TEST(TheatreWords, TipsFillEveryRowTheCompanionMayPick) {
    for (int r = 99; r <= 140; ++r) {
        const std::string& tip = s_get_str(8, r);
        EXPECT_FALSE(tip.empty()) << r;
        EXPECT_EQ(tip.find('\n'), std::string::npos) << r;  // one sentence, one line
    }
    // Two row numbers hold the same sentence, so tips are not unique by text and a row cannot be
    // recovered from its wording.
    EXPECT_EQ(s_get_str(8, 99), s_get_str(8, 111));
    EXPECT_EQ(s_get_str(8, 141), "");
}

TEST(ShopWords, OffersTitlesAndEventLabels) {
    expect_rows(7, {{0, "生命+"}, {1, "生命+"}, {2, "攻击+"}, {3, ""}, {4, ""}, {5, "弹药+"},
                    {10, "枪支购买等级:"}, {13, "(长按武器/装备查看详情)"}, {21, "黑店"},
                    {31, "商店"}, {37, "宝箱"}, {50, "词条融合"}});
    // Absent rows read as empty text and not as an error. Row 51 is the first one past the last
    // event label at row 50.
    for (int r : {9, 22, 25, 30, 51}) EXPECT_EQ(s_get_str(7, r), "") << r;
}

TEST(ShopWords, EventKindNineTakesTheNetworkLabel) {
    // Row 31 + 9 = 40 is taken by an equipment label, so the general formula gives kind 9 the
    // wrong word. Its own word sits at row 46.
    EXPECT_EQ(s_get_str(7, 31 + 9), "装备信息");
    EXPECT_EQ(s_get_str(7, 46), "网络");
    // Kinds 0-10 read row 31 + kind, except 9; kinds 11-15 read their own rows.
    const char* kinds[] = {"商店", "服装", "宝物", "幸运", "黑店", "祝福", "宝箱", "诅咒", "迎击",
                           "网络", "离开", "复制", "元素精灵", "星座精灵", "武器进化", "词条融合"};
    // The position is the event kind and the value is its row: kind 8 reads 31 + 8 = 39, kind 9
    // jumps to 46, kind 10 returns to 41, and kind 11 reads 45.
    const int rows[] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 46, 41, 45, 47, 48, 49, 50};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(s_get_str(7, rows[k]), kinds[k]) << k;
}

TEST(OpponentTexts, TraitNamesAndTheirLevels) {
    // Levels of one trait lie ten rows apart: rows 1, 11 and 21 are levels 1 to 3 of the same
    // trait, and row 26 is likewise a third-level name.
    expect_rows(5, {{0, ""}, {1, "攻击强化1"}, {11, "攻击强化2"}, {21, "攻击强化3"}, {26, "弹速强化3"},
                    {50, "死神"}, {51, "色欲"}, {57, "傲慢"}, {58, "方块喵喵"}, {71, "混沌恶魔"},
                    {81, "光明古兽"}, {84, ""}, {87, "心"}, {90, "万物之主"}});
    // Code 6 uses the row numbers of code 5, so one row number gives both the name and the
    // description.
    expect_rows(6, {{0, ""}, {1, "每颗子弹伤害血量增加1"}, {11, "每颗子弹伤害血量增加2"},
                    {10, "装弹速度减少，填充完毕后连续射击"}, {43, "25%反弹子弹"},
                    {50, "连续命中直接必杀"}});
    for (int r = 72; r <= 80; ++r) {
        EXPECT_EQ(s_get_str(5, r), "") << r;
        EXPECT_EQ(s_get_str(6, r), "") << r;
    }
}

TEST(OpponentTexts, EveryTraitAndSinHasANameAndADescription) {
    // Starts at 1 because row 0 is blank in both tables.
    for (int r = 1; r <= 57; ++r) {
        EXPECT_FALSE(s_get_str(5, r).empty()) << r;
        EXPECT_FALSE(s_get_str(6, r).empty()) << r;
    }
}

TEST(OpponentTexts, LordsListTheirSkillNames) {
    expect_rows(6, {{58, "连续开火/武器更换"}, {61, "连环喷射/触手打击/粘液喷射/巨兽吞噬/怒火中烧"},
                    {70, "???"}, {71, "还想查看我的能力?想peach!"}});
    // Five skill names on every lord but the first, the tutorial lord and the chaos demon.
    for (int r : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 81, 82, 88}) {
        const std::string& d = s_get_str(6, r);
        int slashes = 0;
        // Adds 1 for each slash, since the comparison converts to 0 or 1. Five names joined by
        // slashes give a count of 4.
        for (char ch : d) slashes += ch == '/';
        EXPECT_EQ(slashes, 4) << r << " " << d;
    }
    for (int r : {83, 84, 85, 86, 87, 89, 90}) EXPECT_EQ(s_get_str(6, r), "") << r;
    // Row 83 has a name although its description is empty, so an empty description does not mean
    // that the opponent is absent.
    EXPECT_NE(s_get_str(5, 83), "");
}

}  // namespace
}  // namespace game
