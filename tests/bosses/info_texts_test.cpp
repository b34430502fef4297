// The opponents' long texts and the lords' skill cards: every row in its form, each lord's
// five cards with the name and numbers its page shows, and the extra damage rewritten for the
// practice difficulty.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/str_catalogue.h"
#include "bosses/lord_cards.h"

using namespace game;

namespace {

// Counts matches that do not overlap, because the search resumes behind the whole match. The part
// must not be empty: an empty one would be found at the same place again and the loop would not
// end.
int count_of(const std::string& s, const std::string& part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
    return n;
}

TEST(InfoTexts, EveryOpponentRowHasItsForm) {
    // Ids 1 to 50 are plain texts without colour tags or '#' line marks. Four line breaks at most
    // means five lines at most.
    for (int id = 1; id <= 50; ++id) {
        const std::string& t = s_get_str(16, id);
        EXPECT_FALSE(t.empty()) << id;
        EXPECT_EQ(t.find("[$="), std::string::npos) << id;
        EXPECT_EQ(t.find('#'), std::string::npos) << id;
        EXPECT_LE(count_of(t, "\n"), 4) << id;
    }
    struct Devil {
        int id;
        // The heading as it must stand right after a '#', colour tag included. Id 53 is the one
        // row here that uses colour 2 instead of 1.
        const char* special;
    } devils[] = {{51, "[$=cc(1)]特殊"}, {52, "[$=cc(1)]特殊"}, {53, "[$=cc(2)]特殊"}, {54, "[$=cc(1)]特殊"},
                  {55, "[$=cc(1)]特殊"}, {56, "[$=cc(1)]特殊"}, {57, "[$=cc(1)]特殊"}};
    for (const Devil& d : devils) {
        const std::string& t = s_get_str(16, d.id);
        // The leading '#' is part of the search text, so a heading counts only where it opens a
        // line of its own. A repeated heading fails as much as a missing one.
        for (const char* aspect : {"#[$=cc(3)]觉醒:", "#[$=cc(4)]愤怒:", "#[$=cc(2)]虚弱:"})
            EXPECT_EQ(count_of(t, aspect), 1) << d.id << aspect;
        EXPECT_EQ(count_of(t, std::string("#") + d.special + ":"), 1) << d.id;
    }
    // Envy's second special line follows its first; sloth lists its seven runes last.
    const std::string& envy = s_get_str(16, 56);
    // The inner search finds the special heading and the outer one starts there, so a tag pair
    // earlier in the text does not count. Without the heading the outer search starts at npos and
    // finds nothing, which fails the check too.
    EXPECT_NE(envy.find("[$=/]#[$=cc(1)]", envy.find("[$=cc(1)]特殊")), std::string::npos);
    const std::string& sloth = s_get_str(16, 54);
    const std::size_t runes = sloth.rfind("#[$=cc(5)]符文:");
    // This has to stop the test: npos + 1 wraps round to 0, and the next search would then run
    // over the whole text.
    ASSERT_NE(runes, std::string::npos);
    EXPECT_EQ(sloth.find('#', runes + 1), std::string::npos);
    // Searching from the rune heading onwards keeps a rune name mentioned in an earlier section
    // from passing.
    for (const char* rune : {"[$=cc(6)]强力", "[$=cc(4)]消除", "[$=cc(2)]冰冻", "[$=cc(9)]火焰", "[$=cc(3)]黑洞",
                             "[$=cc(1)]分裂", "[$=cc(8)]阴阳"})
        EXPECT_NE(sloth.find(rune, runes), std::string::npos) << rune;

    struct Lord {
        int id;
        const char* remark;   // "" for none
    } lords[] = {{58, "[$=cc(6)]"}, {59, ""},     {60, "[$=cc(6)]"}, {61, "[$=cc(3)]"}, {62, "[$=cc(6)]"},
                 {63, "[$=cc(3)]"}, {64, "[$=cc(3)]"}, {65, ""},     {66, ""},          {67, ""},
                 {68, "[$=cc(3)]"}, {69, "[$=cc(3)]"}, {81, ""},     {82, ""},          {88, "[$=cc(3)]"}};
    for (const Lord& l : lords) {
        const std::string& t = s_get_str(16, l.id);
        EXPECT_GE(count_of(t, "#"), 1) << l.id;
        // Both sides are booleans, so this works in both directions: a lord with a remark must
        // have a colour tag, and one listed with "" must have none at all. An empty remark starts
        // with its terminating zero, which makes the right side false.
        EXPECT_EQ(t.find("[$=cc(") != std::string::npos, *l.remark != 0) << l.id;
        if (*l.remark) {
            EXPECT_NE(t.find(l.remark), std::string::npos) << l.id;
        }
    }
    for (auto [id, status] : std::vector<std::pair<int, const char*>>{
             {61, "致盲"}, {63, "僵硬"}, {64, "燃烧"}, {68, "中毒"}, {69, "吸血"}, {88, "感电"}})
        EXPECT_NE(s_get_str(16, id).find(status), std::string::npos) << id;
    // The chaos demon's second line is drawn scrambled from its own characters.
    const std::string& demon = s_get_str(16, 71);
    std::smatch m;
    // The first group is the argument of the secret tag and the second the text it encloses, which
    // must end the row. The assertion matters because after a failed search both groups are empty
    // and would compare equal.
    ASSERT_TRUE(std::regex_search(demon, m, std::regex(R"(#\[\$=secret\(([^)\]]+)\)\]([^\[]+)\[\$=/\]$)")));
    EXPECT_EQ(m[1].str(), m[2].str());

    for (int id : {70, 72, 73, 74, 75, 76, 77, 78, 79, 80, 83, 84, 85, 86, 87, 89, 90}) EXPECT_EQ(s_get_str(16, id), "??");
    // 0 and 91 lie just outside the rows, and the other two lie far outside; an id without a row
    // gives an empty string.
    for (double id : {0.0, 91.0, -3.0, 1.5e9}) EXPECT_EQ(s_get_str(16, id), "") << id;
}

// One card read back: name, energy cost, extra damage, cooldown.
struct Card {
    std::string name, cost, damage, cooldown;
};
// Matches the whole text, so stray characters before or after the form fail as well. The cost must
// be digits, while damage and cooldown may be any text without ']', which lets "X" or a word
// through. After the first '#' a description of at least one character is required; further '#'
// lines are optional. On a mismatch the card is left as it was.
bool read_card(const std::string& t, Card& c) {
    static const std::regex form(
        R"(^\[\$=scale\(2,2\)\]([^\[]+)\[\$=/\]    消耗能量\[\$=cc\(2\)\]\[\$=scale\(1\.3,1\.3\)\]\[(\d+)\]\[\$=/\])"
        R"(  额外伤害\[\$=cc\(5\)\]\[\$=scale\(1\.3,1\.3\)\]\[([^\]]+)\]\[\$=/\])"
        R"(  技能冷却\[\$=cc\(1\)\]\[\$=scale\(1\.3,1\.3\)\]\[([^\]]+)\]\[\$=/\]#[^#]+(#.*)?$)");
    std::smatch m;
    if (!std::regex_match(t, m, form)) return false;
    // The matches point into the text, and this copies them into strings. Callers may therefore
    // pass a temporary text and still use the card afterwards.
    c = {m[1], m[2], m[3], m[4]};
    return true;
}

TEST(LordCards, EachLordsBlockShowsItsSkillsAndNumbers) {
    struct Block {
        int block;
        std::vector<Card> cards;
    } blocks[] = {
        {0, {{"连续开火", "20", "0%", "200"}, {"武器更换", "0", "X", "虚弱"}}},
        {11, {{"分裂火焰", "10", "DMG1%", "250"}, {"冲天烈焰", "20", "DMG20%", "300"}, {"心灵之火", "30", "DMG1%", "500"},
              {"火花四射", "30", "DMG1%", "900"}, {"究极白光", "40", "DMG1%", "绝杀"}}},
        {12, {{"极速火焰", "10", "DMG5%", "120"}, {"混乱之舞", "20", "DMG3%", "600"}, {"天罚烈焰", "30", "DMG20%", "700"},
              {"天罚怒火", "30", "DMG20%", "800"}, {"终极死光", "40", "DMG1%", "破心"}}},
        {1, {{"连环喷射", "10", "DMG2%", "200"}, {"触手打击", "10", "DMG20%", "200"}, {"粘液喷射", "10", "DMG10%", "200"},
             {"巨兽吞噬", "5", "X", "虚弱"}, {"怒火中烧", "40", "X", "绝杀"}}},
        {2, {{"连环尖刺", "20", "DMG2%", "400"}, {"藤蔓陷阱", "20", "DMG20%", "400"}, {"守护藤蔓", "30", "X", "800"},
             {"致命绽放", "30", "DMG5%", "破心"}, {"绞杀荆棘", "40", "DMG20%", "绝杀"}}},
        {3, {{"雪花刃", "20", "DMG5%", "500"}, {"冰吹连弹", "20", "DMG5%", "400"}, {"雪花轮舞", "40", "DMG10%", "破心"},
             {"冰晶护体", "30", "X", "破心"}, {"零度冰封", "40", "DMG10%", "绝杀"}}},
        {4, {{"连环火球", "15", "DMG5%", "300"}, {"多重火球", "15", "DMG5%", "350"}, {"巨型火球", "15", "DMG10%", "400"},
             {"岩浆迸发", "5", "DMG20%", "破心"}, {"狂怒吐息", "50", "DMG5%", "绝杀"}}},
        {5, {{"强化射击", "10", "DMG3%", "300"}, {"连续射击", "10", "DMG3%", "300"}, {"动力充能", "0", "X", "1000"},
             {"装甲切换", "0", "X", "破心"}, {"火力全开", "40", "DMG3%", "绝杀"}}},
        {6, {{"一闪", "10", "DMG3%", "300"}, {"反弹斩", "1", "DMG2%", "600"}, {"虚无斩", "5", "DMG20%", "300"},
             {"半月斩", "30", "DMG20%", "500"}, {"千花乱舞", "40", "DMG20%", "绝杀"}}},
        {7, {{"能量迸发", "10", "DMG5%", "300"}, {"能量牢笼", "10", "DMG5%", "400"}, {"宝物枷锁", "20", "DMG30%", "600"},
             {"能量倾泻", "10", "0%", "破心"}, {"无限", "40", "DMG20%", "绝杀"}}},
        {8, {{"蛇形猛毒", "15", "DMG10%", "300"}, {"反弹剧毒", "15", "DMG10%", "300"}, {"迅猛打击", "15", "DMG30%", "300"},
             {"剧毒暴雨", "20", "DMG10%", "破心"}, {"终极毒液", "20", "DMG30%", "绝杀"}}},
        {9, {{"魅惑连射", "20", "DMG5%", "200"}, {"魅惑穿刺", "20", "DMG30%", "200"}, {"魅惑之翼", "20", "DMG5%", "230"},
             {"魅惑之心", "30", "DMG5%", "破心"}, {"梦魇", "35", "DMG15%", "绝杀"}}},
        {10, {{"恶魔射线", "10", "DMG10%", "300"}, {"回旋能量", "10", "DMG20%", "300"}, {"黑炎爆发", "10", "DMG10%", "300"},
              {"能力封印", "10", "X", "350"}, {"精华吸收", "0", "X", "破心"}}},
        {13, {{"气泡喷射", "10", "DMG10%", "300"}, {"怒涛打击", "10", "DMG20%", "300"}, {"聚能喷射", "10", "DMG10%", "300"},
              {"吞噬爆发", "10", "DMG10%", "破心"}, {"远古之力", "10", "DMG10%", "绝杀"}}},
        {14, {{"迷惑尖刺", "15", "DMG10%", "400"}, {"喷射花蕾", "15", "DMG10%", "400"}, {"异化藤蔓", "20", "X", "800"},
              {"漫天飞舞", "20", "DMG15%", "破心"}, {"荆涛棘浪", "40", "DMG20%", "绝杀"}}},
        {19, {{"雷霆一闪", "20", "DMG15%", "300"}, {"雷霆万钧", "20", "DMG30%", "400"}, {"雷霆吐息", "40", "DMG20%", "500"},
              {"永恒火花", "20", "DMG5%", "破心"}, {"衔尾循环", "0", "X", "绝杀"}}},
        {20, {{"雷霆一闪", "10", "DMG15%", "200"}, {"雷霆万钧", "20", "DMG30%", "500"}, {"雷霆吐息", "30", "DMG20%", "1000"},
              {"永恒火花", "10", "DMG5%", "破心"}, {"衔尾循环", "0", "X", "绝杀"}}},
    };
    for (const Block& b : blocks) {
        for (int i = 0; i < 5; ++i) {
            // A block owns five rows in a line: block 11 covers rows 55 to 59.
            const std::string& t = s_get_str(25, 5 * b.block + i);
            SCOPED_TRACE("card " + std::to_string(5 * b.block + i));
            // A block with fewer cards must leave its other rows empty. Block 0 lists two, so rows
            // 2, 3 and 4 are expected to be "".
            if (i >= static_cast<int>(b.cards.size())) {
                EXPECT_EQ(t, "");
                continue;
            }
            Card c;
            ASSERT_TRUE(read_card(t, c)) << t;
            EXPECT_EQ(c.name, b.cards[i].name);
            EXPECT_EQ(c.cost, b.cards[i].cost);
            EXPECT_EQ(c.damage, b.cards[i].damage);
            EXPECT_EQ(c.cooldown, b.cards[i].cooldown);
            EXPECT_EQ(count_of(t, "][$=/]  技能冷却"), 1);
        }
    }
    // Blocks of ids that are no lords repeat the vine witch's card for card.
    for (int b : {15, 16, 17, 18, 21})
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s_get_str(25, 5 * b + i), s_get_str(25, 70 + i)) << b;
    // Block 21 ends at row 5 * 21 + 4 = 109, so 110 is the first row past the table.
    EXPECT_EQ(s_get_str(25, 110), "");
}

TEST(LordCards, TellingCardsCarryTheirNotes) {
    const auto card = [](int n) { return s_get_str(25, n); };
    // A single '#' means the card has its description and no note lines after it.
    for (int n : {18, 42}) EXPECT_EQ(count_of(card(n), "#"), 1) << n;
    EXPECT_EQ(card(99).back(), '#');
    for (const char* mode : {"[$=cc(4)][能量]", "[$=cc(5)][极速]", "[$=rgb(100,100,100)][即死]"})
        EXPECT_NE(card(28).find(mode), std::string::npos) << mode;
    const std::string last = card(104);
    // The tag is nine characters long, so the comparison covers exactly the opening of the last
    // line.
    EXPECT_EQ(last.substr(last.rfind('#') + 1, 9), "[$=cc(6)]");
    // Notes made only of tags open on a tag, not on a difficulty remark.
    for (int n : {47, 62}) {
        const std::string t = card(n);
        const std::string note = t.substr(t.rfind('#') + 1);
        EXPECT_EQ(note.find("[难度影响"), std::string::npos) << n;
        EXPECT_NE(note.find("]["), std::string::npos) << n;
    }
}

TEST(LordCards, ExtraDamageFollowsThePracticeDifficulty) {
    const auto shown = [](const char* damage, double d) {
        // The card is made up here and sent through the line builder, the difficulty rewrite and
        // the reader in turn, so the rewrite is also shown to leave the form readable.
        const LordCard c{"测试", 10, damage, "300", "说明", {}, false};
        Card out;
        EXPECT_TRUE(read_card(lord_card_shown(lord_skill_line(c), d), out));
        return out.damage;
    };
    // The expected shares are 0.25, 0.5, 0.625, 0.75 and 1 for difficulties 1 to 5; they do not
    // rise evenly. 3% at difficulty 3 is 1.875 and shows as 1.88%, while whole results such as 5%
    // show no decimals. Values without "DMG" stay untouched.
    struct Case {
        const char* damage;
        double d;
        const char* seen;
    } cases[] = {
        {"DMG20%", 1, "5%"},   {"DMG20%", 2, "10%"},  {"DMG20%", 5, "20%"},  {"DMG3%", 3, "1.88%"},
        {"DMG30%", 4, "22.50%"}, {"DMG1%", 1, "0.25%"}, {"X", 1, "X"},        {"X", 5, "X"},
        {"0%", 3, "0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.damage, c.d), c.seen) << c.damage << " at " << c.d;
    // The table keeps "DMG"; texts not laid out as cards come back as they were.
    EXPECT_NE(s_get_str(25, 56).find("[DMG20%]"), std::string::npos);
    // These break the layout in different ways: nothing at all, a bare marker, a number without
    // the closing tags and cooldown heading, and the right ending with letters where the number
    // belongs.
    for (const char* odd : {"", "DMG", "DMG20% and no cooldown", "DMGabc][$=/]  技能冷却"})
        EXPECT_EQ(lord_card_shown(odd, 3), odd);
}

}  // namespace
