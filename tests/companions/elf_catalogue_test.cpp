// The element elf catalogue: kind colours, recycling refunds, price texts, recipes and the
// shop's offer roll, read against a run's holdings; and the elf and pet skill text tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/digit_string.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/elf_items.h"
#include "tests/companions/companion_fixture.h"

namespace game::testing {
namespace {

// Checks the elf catalogue functions against a run's holdings, then the text tables that describe
// elves and pet skills. The holdings are one digit string of 70 places in run().elf, where the
// place is the kind and the digit is its count; set_str_i takes the new count before the place. A
// test writes that string, calls elf_cost, elf_buy or elf_random, and reads the string back
// through n(). The price text elf_cost returns is also what elf_buy takes to learn which
// ingredient was meant, so the wording of the two has to agree.
class ElfCatalogue : public CompanionRange {
protected:
    void SetUp() override {
        CompanionRange::SetUp();
        run().elf = std::string(70, '0');
    }
    // Holdings as "kind:count" pairs over an empty run string.
    void holds(std::initializer_list<std::pair<int, int>> kinds) {
        run().elf = std::string(70, '0');
        for (const auto& [id, n] : kinds) run().elf = set_str_i(run().elf, n, id);
    }
    double n(int id) { return get_str_i(run().elf, id); }
    // What `rolls` offers make of the holdings, by kind, with the roll of 0-99 forced.
    std::map<int, int> offers(int rolls = 3000) {
        // Rolling leaves the holdings alone, so the counts describe the odds for one fixed string.
        // Kinds that were never rolled have no entry in the map.
        std::map<int, int> seen;
        for (int k = 0; k < rolls; ++k) ++seen[static_cast<int>(elf_random())];
        return seen;
    }
};

using eng::rgb;

TEST_F(ElfCatalogue, EachKindTakesItsFamilyColourLiftedTowardWhite) {
    // Up to 27 the last digit picks the family and the tens the size, so 1, 11 and 21 share one
    // colour. From 30 on, kinds ten apart share theirs; the rows alternate between the thirties
    // and forties to touch each of those ten families once.
    struct Case {
        int id, colour;
    } cases[] = {
        {1, rgb(67, 215, 115)},   {11, rgb(67, 215, 115)},  {21, rgb(67, 215, 115)},  {2, rgb(91, 184, 248)},
        {13, rgb(239, 239, 52)},  {24, rgb(248, 143, 255)}, {5, rgb(255, 127, 123)},  {16, rgb(102, 102, 102)},
        {27, rgb(204, 204, 204)}, {30, rgb(79, 199, 182)},  {41, rgb(153, 227, 83)},  {32, rgb(165, 211, 150)},
        {43, rgb(158, 179, 185)}, {34, rgb(170, 163, 251)}, {45, rgb(243, 191, 153)}, {36, rgb(161, 171, 119)},
        {47, rgb(173, 155, 185)}, {38, rgb(247, 183, 87)},  {49, rgb(251, 135, 188)},
    };
    for (const Case& c : cases) EXPECT_EQ(elf_color(c.id), c.colour) << c.id;
    // The numbers fall in the gaps between families, past the last kind, below zero and between
    // two kinds. 1.5 has to answer -1 too, so an id may not be cut down to 1 before it is looked
    // up.
    for (double id : {0.0, 8.0, 9.0, 10.0, 18.0, 20.0, 28.0, 29.0, 50.0, 70.0, -1.0, 1.5})
        EXPECT_EQ(elf_color(id), -1) << id;
}

// The refund depends on size and on whether the kind is a colour, a black or white, or a function
// elf. The ids sit on both sides of each border: 5 gives 0 but 6 gives 8, 25 gives 11 but 26 gives
// 80, 39 gives 7 but 40 gives 24. A small colour and a number that is no kind both refund 0, so 0
// does not tell them apart.
TEST_F(ElfCatalogue, RecyclingRefundsFollowTheKindNotItsNeighbours) {
    struct Case {
        double id, refund;
    } cases[] = {{1, 0}, {5, 0}, {6, 8}, {7, 8}, {11, 3}, {15, 3}, {16, 24}, {17, 24}, {21, 11},
                 {25, 11}, {26, 80}, {27, 80}, {30, 7}, {39, 7}, {40, 24}, {49, 24}, {50, 0}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) EXPECT_EQ(elf_delete(c.id), c.refund) << c.id;
}

TEST_F(ElfCatalogue, PriceTextsCountTheRunsHoldings) {
    // The bracket reads held/needed and the held part is not capped. Kind 30 takes one blue M and
    // one green M; with one 12 and three 11 held, its lines read 1/1 and 3/1. A price in glow
    // shows only the amount asked.
    holds({{1, 2}, {12, 1}, {11, 3}, {6, 4}, {42, 1}, {16, 2}});
    struct Case {
        double id, ingredient;
        std::string text;
    } cases[] = {
        {3, 0, "星辉(1)"},
        {11, 0, "绿S (2/3)"},
        {21, 0, "绿M (3/3)"},
        {26, 0, "黑M (2/3)"},
        {52, 0, ""},   // no kind: -1 below
        {41, 0, "元素M (0/3)"},
        {30, 0, "蓝M (1/1)\n绿M (3/1)"},
        {39, 0, "红M (0/1)\n紫M (0/1)"},
        {6, 12, "蓝M (1/2)"},
        {17, 6, "黑S (4/3)"},
        {16, 42, "充能L (1/1)"},
    };
    for (const Case& c : cases) {
        // The result is a Value that holds either a text or the number -1, so the two outcomes are
        // compared in different ways.
        const eng::Value v = elf_cost(c.id, c.ingredient);
        if (c.text.empty()) EXPECT_EQ(v, eng::Value(-1)) << c.id;
        else EXPECT_EQ(v.text(), c.text) << c.id;
    }
    EXPECT_EQ(elf_cost(16, 11), eng::Value(-1)) << "a colour M is no black M ingredient";
    EXPECT_EQ(elf_cost(8, 0), eng::Value(-1));
}

// Passing 0 as the ingredient lets elf_cost choose. It picks among ingredients held in sufficient
// number: with two 13, five 15 and one 12, kind 7 may ask for yellow or red but not for blue,
// which is one short of two. When nothing suffices, it still names one ingredient with its
// shortfall.
TEST_F(ElfCatalogue, AChosenIngredientComesFromWhatIsHeldOrFallsBack) {
    struct Case {
        std::vector<std::pair<int, int>> held;
        double id;
        std::set<std::string> texts;
    } cases[] = {
        {{}, 6, {"绿M (0/2)"}},
        {{{13, 2}, {15, 5}, {12, 1}}, 7, {"黄M (2/2)", "红M (5/2)"}},
        {{}, 16, {"黑S (0/3)"}},
        {{{40, 1}, {7, 3}, {6, 2}}, 17, {"射线L (1/1)", "白S (3/3)"}},
    };
    for (const Case& c : cases) {
        run().elf = std::string(70, '0');
        for (const auto& [id, k] : c.held) run().elf = set_str_i(run().elf, k, id);
        std::set<std::string> seen;
        // One call shows one choice, so many calls are gathered in a set. Comparing whole sets
        // catches an ingredient that is wrongly offered as well as one that never comes up.
        for (int k = 0; k < 200; ++k) seen.insert(elf_cost(c.id, 0).text());
        EXPECT_EQ(seen, c.texts) << c.id;
        // Whatever was chosen is what the purchase reads back.
        for (const std::string& t : seen) EXPECT_GT(elf_recipe_ingredient(c.id, t), 0) << t;
    }
}

TEST_F(ElfCatalogue, APurchasePaysItsRecipeOrChangesNothing) {
    // An empty price goes with recipes that leave no choice. Kinds 6, 16 and 17 accept several
    // ingredients, so the text must name one, and that one is spent: with two 14 and five 11 held,
    // naming purple takes the two 14 and leaves the 11 alone. The price "-1" names nothing and the
    // purchase is refused although two 14 would pay for it. Nine is the most one digit can hold,
    // so a full kind is refused before anything is spent.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> held;
        double glow, id;
        std::string price;
        double result;
        std::vector<std::pair<int, int>> after;   // counts to check after the purchase
        double glow_after;
    } cases[] = {
        {"small colour for glow", {}, 1, 4, "星辉(1)", 1, {{4, 1}}, 0},
        {"no glow left", {}, 0, 4, "星辉(1)", 0, {{4, 0}}, 0},
        {"full kind", {{2, 9}}, 5, 2, "星辉(1)", 0, {{2, 9}}, 5},
        {"full kind with its recipe met", {{22, 9}, {12, 3}}, 0, 22, "", 0, {{22, 9}, {12, 3}}, 0},
        {"medium from three small", {{3, 4}}, 0, 13, "", 1, {{3, 1}, {13, 1}}, 0},
        {"medium short of small", {{3, 2}}, 0, 13, "", 0, {{3, 2}, {13, 0}}, 0},
        {"large black from medium", {{16, 3}}, 0, 26, "", 1, {{16, 0}, {26, 1}}, 0},
        {"black S from the named colour", {{14, 2}, {11, 5}}, 0, 6, "紫M (2/2)", 1, {{14, 0}, {11, 5}, {6, 1}}, 0},
        {"black S names nothing", {{14, 2}}, 0, 6, "-1", 0, {{14, 2}, {6, 0}}, 0},
        {"black M from three small white", {{7, 3}, {40, 1}}, 0, 16, "白S (3/3)", 1, {{7, 0}, {40, 1}, {16, 1}}, 0},
        {"black M from the large ray", {{7, 3}, {40, 1}}, 0, 16, "射线L (1/1)", 1, {{7, 3}, {40, 0}, {16, 1}}, 0},
        {"white M with two small white", {{7, 2}}, 0, 17, "白S (2/3)", 0, {{7, 2}, {17, 0}}, 0},
        {"ray from green and blue", {{11, 1}, {12, 2}}, 0, 30, "", 1, {{11, 0}, {12, 1}, {30, 1}}, 0},
        {"ray without blue", {{11, 1}}, 0, 30, "", 0, {{11, 1}, {30, 0}}, 0},
        {"large function from three", {{37, 3}}, 0, 47, "", 1, {{37, 0}, {47, 1}}, 0},
        {"no kind", {{11, 3}}, 3, 18, "", 0, {{11, 3}, {18, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run().elf = std::string(70, '0');
        for (const auto& [id, k] : c.held) run().elf = set_str_i(run().elf, k, id);
        // Slot 100 is the glow that small colours cost. It is set in each case, because what an
        // earlier purchase left would otherwise carry over.
        set_v2s(100, c.glow);
        EXPECT_EQ(elf_buy(c.id, c.price), c.result);
        for (const auto& [id, k] : c.after) EXPECT_EQ(n(id), k) << id;
        EXPECT_EQ(get_v2s(100), c.glow_after);
        // Counts are found by their place, so a string that grew or shrank by one character would
        // shift the count of the kinds behind it.
        EXPECT_EQ(run().elf.size(), 70u);
    }
}

TEST_F(ElfCatalogue, TheRollOffersOnlyWhatTheHoldingsCanMake) {
    // The small colours appear in each row because they are what the roll falls back on. The offer
    // can be narrower than the recipes: three small black bring up 16 alone, although elf_cost can
    // also price 17 in small black. One green and one red M offer 36, but neither 6 nor 7, which
    // want two of the same colour.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> held;
        std::set<int> kinds;
    } cases[] = {
        {"nothing held: only the small colours", {}, {1, 2, 3, 4, 5}},
        {"three black M and white M", {{16, 3}, {17, 3}}, {1, 2, 3, 4, 5, 26, 27}},
        {"two black M only", {{16, 2}}, {1, 2, 3, 4, 5}},
        {"three large functions", {{40, 1}, {44, 1}, {49, 1}}, {1, 2, 3, 4, 5, 16, 17}},
        {"two of one colour M", {{13, 2}}, {1, 2, 3, 4, 5, 6, 7}},
        {"green and red M", {{11, 1}, {15, 1}}, {1, 2, 3, 4, 5, 36}},
        {"three small blue", {{2, 3}}, {1, 2, 3, 4, 5, 12}},
        {"three ray M", {{30, 3}}, {1, 2, 3, 4, 5, 40}},
        {"three small black", {{6, 3}}, {1, 2, 3, 4, 5, 16}},
    };
    // A fixed seed makes the 3000 rolls the same on each run, so a rare kind cannot be missed by
    // chance on one run and found on the next.
    eng::random_set_seed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run().elf = std::string(70, '0');
        for (const auto& [id, k] : c.held) run().elf = set_str_i(run().elf, k, id);
        std::set<int> seen;
        for (const auto& [kind, count] : offers()) seen.insert(kind);
        EXPECT_EQ(seen, c.kinds);
    }
}

TEST_F(ElfCatalogue, RepeatedEntriesWeighMoreAndTheFallbackIsEven) {
    eng::random_set_seed(9);
    // Empty: the five small colours about equally (5000 rolls, 1000 each).
    for (const auto& [kind, count] : offers(5000)) EXPECT_NEAR(count, 1000, 150) << kind;
    // Three large functions: a roll of 40-69 (30 %) lists 16 and 17 three times each, and
    // the rest falls back: 16 and 17 share 30 %, the small colours share 70 %.
    holds({{40, 1}, {44, 1}, {49, 1}});
    // Of 10000 rolls, 30 % are 3000, split over two kinds as 1500 each; the other 7000 split over
    // five small colours as 1400 each.
    std::map<int, int> seen = offers(10000);
    EXPECT_NEAR(seen[16], 1500, 200);
    EXPECT_NEAR(seen[17], 1500, 200);
    EXPECT_NEAR(seen[1], 1400, 200);
}

// A bare world takes the place of the fixture, so there is no run string to read. Each function
// then has its own neutral answer: kind 1 for the roll, -1 for the price and 0 for the purchase.
TEST(ElfCatalogueOutsideARun, WithoutARunControllerNothingIsPricedBoughtOrRolled) {
    eng::World w;
    EXPECT_EQ(elf_random(), 1);
    EXPECT_EQ(elf_cost(11, 0), eng::Value(-1));
    EXPECT_EQ(elf_buy(1, "星辉(1)"), 0);
    EXPECT_EQ(elf_color(11), rgb(67, 215, 115)) << "colours need no run";
}

// ---- texts -----------------------------------------------------------------------------------

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Tables 26 to 28 are keyed by elf kind and 29 to 31 by skill number. Id 97 shows that tables may
// differ on an unused id: 29 answers with a numbered name, while 31 is empty.
TEST_F(ElfCatalogue, TheTextTablesAnswerEveryIdTheyFill) {
    EXPECT_EQ(s_get_str(26, 8), "");
    EXPECT_EQ(s_get_str(26, 50), "");
    EXPECT_EQ(s_get_str(29, 0), "无");
    EXPECT_EQ(s_get_str(30, 0), "无");
    EXPECT_EQ(s_get_str(29, 97), "技能97");
    EXPECT_EQ(s_get_str(31, 97), "");
    EXPECT_EQ(s_get_str(29, 51), "精灵强化");
    EXPECT_EQ(s_get_str(29, 95), "领主馈赠");
    EXPECT_EQ(s_get_str(30, 1), "进入子弹时间后一段时间可以闪避子弹");
    EXPECT_EQ(s_get_str(30, 66), "看心情随意攻击一次");
    EXPECT_EQ(s_get_str(30, 95), "领主战评价未达成给予不同奖励");
    EXPECT_EQ(s_get_str(27, 1), "造成[$=cc(4)]25%[$=/]攻击#攻击[$=cc(4)]5[$=/]次#攻击频率[$=cc(4)]100~120");
    EXPECT_EQ(s_get_str(27, 36), "产生[$=cc(4)]1[$=/]个护罩泡泡#抵消[$=cc(4)]2[$=/]次攻击,同时反弹子弹#持续[$=cc(4)]1200#"
                                 "[$=cc(4)](无法被星座技能多次召唤)[$=/]");
    EXPECT_EQ(s_get_str(31, 7), "触发概率:[$=cc(4)]vv1%[$=/]#反噬伤害:[$=cc(4)]vv2[$=/]#当前伤害限制:[$=cc(4)]vv3[$=/]#"
                                "[$=cc(2)](敌人会因为反噬而无法攻击)[$=/]");
    EXPECT_EQ(s_get_str(31, 52), "每级附魔伤害增加:[$=cc(4)]vv1[$=/]#总伤害增加:[$=cc(4)]0~vv2[$=/]#当前伤害限制:[$=cc(4)]vv3[$=/]");
    EXPECT_EQ(s_get_str(28, 16), "黑S(3)/任意融合L(1)");
    EXPECT_EQ(s_get_str(28, 30), "绿M(1)+蓝M(1)");
    EXPECT_EQ(s_get_str(28, 44), "冰冻M(3)");
    for (int id = 1; id <= 49; ++id) {
        // The colour decides what counts as a kind, and the three tables must agree with it in
        // both directions. A new kind therefore needs a colour and all three texts, and a number
        // without a colour must have none.
        const bool kind = elf_color(id) != -1;
        EXPECT_EQ(!s_get_str(26, id).empty(), kind) << id;
        EXPECT_EQ(!s_get_str(27, id).empty(), kind) << id;
        EXPECT_EQ(!s_get_str(28, id).empty(), kind) << id;
    }
    for (int id = 1; id <= 95; ++id) {
        EXPECT_FALSE(s_get_str(29, id).empty()) << id;
        EXPECT_FALSE(s_get_str(30, id).empty()) << id;
        EXPECT_EQ(s_get_str(30, id).find('['), std::string::npos) << "plain sentences: " << id;
    }
}

TEST_F(ElfCatalogue, OneTimeKindsSayTheyComeBackOnlyOnce) {
    // These are the kinds that elf_summon refuses on a repeated cast against the same opponent, as
    // far as the duel tests try them, so text and behaviour have to change together.
    const std::set<int> once = {2, 12, 22, 3, 13, 23, 31, 41, 36, 46, 37, 47, 39, 49};
    const std::string note = "#[$=cc(4)](无法被星座技能多次召唤)[$=/]";
    for (int id = 1; id <= 49; ++id) {
        if (elf_color(id) == -1) continue;
        const std::string t = s_get_str(27, id);
        // The length is compared first because the subtraction is unsigned: for a text shorter
        // than the note it would wrap to a huge position.
        const bool ends = t.size() >= note.size() && t.compare(t.size() - note.size(), note.size(), note) == 0;
        EXPECT_EQ(ends, once.count(id) == 1) << id;
    }
}

TEST_F(ElfCatalogue, ValueTemplatesHoldTheirPlaceholders) {
    // Both ends of a pair are included, so {8, 8} stands for the single id 8.
    auto range = [](std::initializer_list<std::pair<int, int>> r) {
        std::set<int> out;
        for (const auto& [a, b] : r)
            for (int k = a; k <= b; ++k) out.insert(k);
        return out;
    };
    // The four sets split the ids 0 to 99 without overlap: 70 with one placeholder, 20 with two, 5
    // with three and 5 empty. A template that gains or loses a placeholder has to move to another
    // set, and an id in no set fails as unlisted.
    const std::set<int> two = {9, 11, 19, 27, 31, 34, 38, 39, 49, 51, 68, 70, 72, 73, 74, 77, 88, 90, 91, 92};
    const std::set<int> three = {7, 46, 52, 71, 95};
    const std::set<int> none = {0, 96, 97, 98, 99};
    const std::set<int> one =
        range({{1, 6}, {8, 8}, {10, 10}, {12, 18}, {20, 26}, {28, 30}, {32, 33}, {35, 37}, {40, 45}, {47, 48},
               {50, 50}, {53, 67}, {69, 69}, {75, 76}, {78, 87}, {89, 89}, {93, 94}});
    for (int id = 0; id <= 99; ++id) {
        const std::string t = s_get_str(31, id);
        const bool v1 = t.find("vv1") != std::string::npos, v2 = t.find("vv2") != std::string::npos,
                   v3 = t.find("vv3") != std::string::npos;
        if (none.count(id)) EXPECT_TRUE(t.empty()) << id;
        else if (one.count(id)) EXPECT_TRUE(v1 && !v2 && !v3) << id << " " << t;
        else if (two.count(id)) EXPECT_TRUE(v1 && v2 && !v3) << id << " " << t;
        else if (three.count(id)) EXPECT_TRUE(v1 && v2 && v3) << id << " " << t;
        else ADD_FAILURE() << "unlisted " << id;
    }
    // Skill 48 shows the same number in both of its lines.
    std::string t48 = s_get_str(31, 48);
    // The loop above only sees whether a placeholder occurs, so repeated ones are counted here.
    EXPECT_EQ(count_of(t48, "vv1"), 2);
    EXPECT_EQ(count_of(s_get_str(31, 64), "1~vv1"), 3);
    EXPECT_NE(s_get_str(31, 10).find("(局内更换精灵附魔之后依然生效)"), std::string::npos);
    EXPECT_NE(s_get_str(31, 14).find("开战生命"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
