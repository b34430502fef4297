// Gun, outfit and treasure texts sampled against the design tables, and the line-break form
// each table must keep (newlines where the text is drawn plainly, "#" for the markup card).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/str_catalogue.h"

namespace game {
namespace {

// Keeps empty pieces: "a#b#" gives "a", "b" and "". The result has at least one element even for
// an empty string, so callers may read [0] without a check.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == sep) {
            out.emplace_back();
        } else {
            out.back() += ch;
        }
    }
    return out;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

TEST(GunTexts, NamesSampled) {
    const struct {
        int id;
        const char* name;
    } rows[] = {{1, "初始枪"}, {2, "黄蜂"}, {25, "致命蟒"}, {41, "恶魔血牙"}, {56, "傲视加农"}};
    for (const auto& r : rows) EXPECT_EQ(s_get_str(10, r.id), r.name) << r.id;
    EXPECT_EQ(s_get_str(10, 0), "");
    // The ids run from 1 to 56; rows 0 and 57 mark both ends.
    EXPECT_EQ(s_get_str(10, 57), "");
}

TEST(GunTexts, SpecialsAreOneLineAndTheTellingRowsHold) {
    const struct {
        int id;
        const char* text;
    } rows[] = {{1, "无"},
                {8, "替换默认枪"},
                {44, "替换默认枪支，杀敌越多越强"},
                {51, "根据爆头数量进化"},
                {52, "根据场景变化性能"},
                {56, "强制为一发,威力毁天灭地"}};
    for (const auto& r : rows) EXPECT_EQ(s_get_str(1, r.id), r.text) << r.id;
    for (int g = 1; g <= 56; ++g) {
        const std::string& t = s_get_str(1, g);
        EXPECT_FALSE(t.empty()) << g;
        // Neither break form is allowed, which is what makes the text one line.
        EXPECT_FALSE(has(t, "\n") || has(t, "#")) << g;
    }
    EXPECT_EQ(s_get_str(1, 0), "");
}

TEST(GunTexts, DescriptionsAreTwoToSevenPlainLines) {
    for (int g = 1; g <= 56; ++g) {
        const std::string& t = s_get_str(11, g);
        const auto lines = split(t, '\n');
        EXPECT_GE(lines.size(), 2u) << g;
        EXPECT_LE(lines.size(), 7u) << g;
        EXPECT_FALSE(has(t, "#")) << g;  // drawn plainly: "#" would show as a character
        // split keeps empty pieces, so this also rules out a blank line in the middle and a
        // newline at the end.
        for (const auto& l : lines) EXPECT_FALSE(l.empty()) << g;
    }
}

TEST(GunTexts, MakersOpenTheDescriptionOfExactlyTheirGuns) {
    const struct {
        const char* maker;
        std::set<int> guns;
    } makers[] = {{"【蛇头制造】", {18, 19, 25, 45}},
                  {"【外星制造】", {22, 24, 26, 31, 42, 43, 47, 53}},
                  {"【鬼才地精制造】", {28, 29, 34, 37, 41}},
                  {"【心魂制造】", {32, 33, 35, 40, 48}}};
    // Filled from the texts as they are found, then used below to pick the guns that must carry no
    // maker bracket at all.
    std::set<int> any_maker;
    for (const auto& m : makers) {
        for (int g = 1; g <= 56; ++g) {
            const std::string first = split(s_get_str(11, g), '\n')[0];
            const bool opens = first.rfind(m.maker, 0) == 0;
            // Works in both directions: a listed gun must open with its maker, and a gun not
            // listed must not.
            EXPECT_EQ(opens, m.guns.count(g) == 1) << m.maker << " gun " << g;
            if (opens) {
                any_maker.insert(g);
                // The bracket stands alone on its line, except on the alien engine.
                EXPECT_EQ(first == m.maker, g != 53) << g;
            }
        }
    }
    for (int g = 1; g <= 56; ++g) {
        if (any_maker.count(g) == 0) {
            EXPECT_FALSE(has(s_get_str(11, g), "【")) << g;
        }
    }
}

TEST(GunTexts, RuleNotesInSquareBracketsOnThirtyThreeGuns) {
    int with_notes = 0;
    for (int g = 1; g <= 56; ++g) {
        const auto lines = split(s_get_str(11, g), '\n');
        bool note_seen = false;
        for (const auto& l : lines) {
            // The prefix test comes first, so back() is never called on an empty line.
            const bool note = l.rfind("[", 0) == 0 && l.back() == ']';
            // Once a note has been seen, each later line must be a note too: story, note, note
            // passes and note, story fails.
            EXPECT_FALSE(note_seen && !note) << "gun " << g << ": notes come last";
            note_seen = note_seen || note;
        }
        // Adds 1 per gun, however many notes it has.
        with_notes += note_seen;
    }
    EXPECT_EQ(with_notes, 33);
}

TEST(OutfitTexts, PieceAndSetLinesFromTheOutfitTable) {
    const struct {
        int id;
        const char *name, *head, *body, *set;
    } rows[] = {
        {1, "野蛮人", "攻击+5,伤害+5%", "攻击+5,伤害+5%", "攻击+20,伤害+10%"},
        {7, "甜心", "每次换装/枪生命+2", "生命+10", "每次换装/枪生命+10"},
        {16, "超能力", "购买攻击属性额外+8", "购买生命属性额外+8", "浮空能力"},
        {31, "狼人", "每少1生命50%攻击+2", "每少1生命50%攻击+2", "每少1生命50%攻击+2 20%生命+2"},
        {35, "神枪手", "攻击+70,伤害+70%", "装弹速度+60", "子弹自动追踪(伤害受到距离影响)"},
    };
    // One outfit is spread over four tables under the same id: 9 holds the name, 2 the head, 3 the
    // body and 4 the full set.
    for (const auto& r : rows) {
        EXPECT_EQ(s_get_str(9, r.id), r.name) << r.id;
        EXPECT_EQ(s_get_str(2, r.id), r.head) << r.id;
        EXPECT_EQ(s_get_str(3, r.id), r.body) << r.id;
        EXPECT_EQ(s_get_str(4, r.id), r.set) << r.id;
    }
    // Row 0 stands for no outfit. Only the head table has a word for it.
    EXPECT_EQ(s_get_str(2, 0), "无");
    for (int code : {3, 4, 9}) EXPECT_EQ(s_get_str(code, 0), "") << code;
    for (int code : {2, 3, 4, 9}) {
        for (int id = 1; id <= 35; ++id) EXPECT_FALSE(s_get_str(code, id).empty()) << code << "/" << id;
        EXPECT_EQ(s_get_str(code, 36), "") << code;
    }
}

TEST(OutfitTexts, StoriesEndInRoleTagsLedByTheRoleClass) {
    const std::set<std::string> classes = {"【攻击】", "【防御】", "【均衡】", "【功能】"};
    for (int o = 1; o <= 35; ++o) {
        const std::string& t = s_get_str(12, o);
        SCOPED_TRACE(o);
        EXPECT_FALSE(has(t, "#"));
        const auto lines = split(t, '\n');
        // Stops the test here if the text is too short, because the loop below reads up to two
        // story lines by index.
        ASSERT_GE(lines.size(), 2u);
        // Story lines first (two on the werewolf), then notes in parentheses.
        const std::size_t story = o == 31 ? 2 : 1;
        for (std::size_t i = 0; i < story; ++i) {
            // A story line may not look like what follows it: "(" would start a note and "【" a
            // role tag.
            EXPECT_FALSE(lines[i].empty() || lines[i][0] == '(' || has(lines[i], "【"));
        }
        std::size_t i = story;
        int notes = 0;
        while (i < lines.size() && !lines[i].empty() && lines[i][0] == '(') ++i, ++notes;
        EXPECT_LE(notes, 4);
        // One blank line may separate the notes from the tags; it is skipped if present.
        if (i < lines.size() && lines[i].empty()) ++i;
        // Something must be left for the tags. With story, note, note, blank, tag, i goes from 1
        // to 3, then 4, leaving one tag line.
        ASSERT_LT(i, lines.size());
        const std::size_t tag_lines = lines.size() - i;
        EXPECT_GE(tag_lines, 1u);
        EXPECT_LE(tag_lines, 2u);
        for (; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("【", 0), 0u) << lines[i];
        // i has run to the end by now, so the first tag line is found again from the count. The
        // length is in bytes and taken from a sample tag, which works because the tags compared
        // all have two characters between the brackets.
        const std::string first_tag = lines[lines.size() - tag_lines].substr(0, std::string("【攻击】").size());
        // Outfit 32 is the one exception: its first tag is not a role class.
        if (o == 32) {
            EXPECT_EQ(first_tag, "【反弹】");
        } else {
            EXPECT_EQ(classes.count(first_tag), 1u) << first_tag;
        }
    }
}

TEST(TreasureTexts, NamesAndTheIdsWithoutATreasure) {
    EXPECT_EQ(s_get_str(13, 1), "红帽子");
    EXPECT_EQ(s_get_str(13, 65), "光之精华(激活)");
    EXPECT_EQ(s_get_str(13, 88), "真红龙角");
    EXPECT_EQ(s_get_str(13, 93), "军火统领 ");  // the trailing blank is part of the name
    EXPECT_EQ(s_get_str(13, 100), "心之陨落");
    for (int id : {0, 83, 84, 85, 86, 87, 89, 90, 101}) {
        for (int code : {13, 14, 15}) EXPECT_EQ(s_get_str(code, id), "") << code << "/" << id;
    }
    for (int id = 1; id <= 100; ++id) {
        // Skips the gap from 83 to 90 but keeps 88, the one treasure inside it.
        if (id >= 83 && id <= 90 && id != 88) continue;
        for (int code : {13, 14, 15}) EXPECT_FALSE(s_get_str(code, id).empty()) << code << "/" << id;
    }
}

TEST(TreasureTexts, EffectLinesTellingRows) {
    const struct {
        int id;
        const char* text;
    } rows[] = {{41, "攻击+40"},
                {42, "生命+20"},
                {47, "格挡+5"},
                {59, "伤害增加"},
                {60, "复制一套套装效果"},
                {64, "根据X级任务完成数量增加伤害"},
                {72, "用于特殊用途的星星卷"}};
    for (const auto& r : rows) EXPECT_EQ(s_get_str(14, r.id), r.text) << r.id;
    EXPECT_EQ(s_get_str(14, 49), "激活部分领主特殊状态");
    EXPECT_EQ(s_get_str(14, 50), s_get_str(14, 49));
    for (int id = 67; id <= 71; ++id) {
        EXPECT_EQ(s_get_str(14, id), "证明你是真正的强者") << id;
        // The names are numbered from 1: id 67 gives 1 and id 71 gives 5.
        EXPECT_EQ(s_get_str(13, id), "强者证明" + std::to_string(id - 66)) << id;
    }
    for (int id = 1; id <= 100; ++id) {
        EXPECT_FALSE(has(s_get_str(14, id), "\n") || has(s_get_str(14, id), "#")) << id;
    }
}

TEST(TreasureTexts, CardTextsKeepTheirBreakForm) {
    // Both sets are exact lists: a card outside single_line must have a "#" break, and a card
    // outside quoted must have no quote line.
    const std::set<int> single_line = {8, 26, 49, 50};
    const std::set<int> quoted = {23, 28, 31, 32, 33, 35, 37, 38, 39, 40};
    int stackable = 0;
    for (int id = 1; id <= 88; ++id) {
        if (id >= 83 && id <= 87) continue;
        const std::string& t = s_get_str(15, id);
        SCOPED_TRACE(id);
        EXPECT_FALSE(has(t, "\n"));
        EXPECT_EQ(!has(t, "#"), single_line.count(id) == 1);
        bool quote = false;
        for (const auto& l : split(t, '#')) {
            // A quote is a line with a dash at each end and something between them, so "--" alone
            // does not count.
            quote = quote || (l.size() > 2 && l.front() == '-' && l.back() == '-');
        }
        EXPECT_EQ(quote, quoted.count(id) == 1);
        stackable += has(t, "(可叠加)");
        // These cards write the stacking note in parentheses. The square form belongs to the rows
        // from 91 on, which the next test checks.
        EXPECT_FALSE(has(t, "[可叠加]"));
    }
    EXPECT_EQ(stackable, 49);
    // The colour markup must reach the table unchanged, opening and closing tag alike.
    EXPECT_TRUE(has(s_get_str(15, 57), "[$=cc(4)]"));
    EXPECT_TRUE(has(s_get_str(15, 57), "[$=/]"));
}

TEST(TreasureTexts, EvolvedGunTreasuresAreBracketedRuleNotes) {
    const std::set<int> newline_rows = {91, 93, 95, 96, 99};
    const std::set<int> stack_rows = {93, 94, 95, 100};
    for (int id = 91; id <= 100; ++id) {
        const std::string& t = s_get_str(15, id);
        SCOPED_TRACE(id);
        EXPECT_EQ(has(t, "\n"), newline_rows.count(id) == 1);
        // Row 100 alone uses "#" for its breaks; the rows in newline_rows use real newlines and
        // the remaining ones have no break.
        EXPECT_EQ(has(t, "#"), id == 100);
        EXPECT_EQ(has(t, "[可叠加]"), stack_rows.count(id) == 1);
        // Only the two ends of the whole text are checked, not each line between them.
        EXPECT_EQ(t.front(), '[');
        EXPECT_EQ(t.back(), ']');
    }
}

TEST(GearTexts, LongTablesAreDistinctFromEachOther) {
    // A miswired initialiser would fill one table twice and leave another empty.
    for (int id : {1, 20, 35}) {
        EXPECT_NE(s_get_str(11, id), s_get_str(12, id)) << id;
        EXPECT_NE(s_get_str(12, id), s_get_str(15, id)) << id;
        EXPECT_NE(s_get_str(14, id), s_get_str(15, id)) << id;
    }
}

}  // namespace
}  // namespace game
