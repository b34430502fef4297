// The hero roster and the talents: prices, colours, curves, values, names and texts.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/heroes.h"
#include "core/save_store.h"
#include "hub/star_arena.h"
#include "engine/gfx/draw.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

using eng::rgb;

TEST(HeroRoster, PricesNamesAndColoursOfEveryHero) {
    struct Row {
        int hero;
        const char* name;
        int colour;
        double price;
        // Compared with get_hero_ability_type: heroes 0 and 1 give 0, heroes 2 to 5 give 1 and
        // heroes 6 to 12 give 2.
        double curve;
    };
    const Row rows[] = {
        {0, "-方块人-", rgb(153, 153, 153), 0, 0},     {1, "-巨蟹座-", rgb(254, 171, 39), 800, 0},
        {2, "-金牛座-", rgb(237, 88, 59), 6000, 1},     {3, "-狮子座-", rgb(252, 247, 176), 6000, 1},
        {4, "-射手座-", rgb(74, 229, 255), 15000, 1},   {5, "-天秤座-", rgb(202, 71, 105), 15000, 1},
        {6, "-处女座-", rgb(247, 124, 144), 30000, 2},  {7, "-摩羯座-", rgb(133, 105, 154), 30000, 2},
        {8, "-水瓶座-", rgb(58, 172, 195), 30000, 2},   {9, "-双子座-", rgb(232, 87, 118), 50000, 2},
        {10, "-白羊座-", rgb(245, 198, 188), 50000, 2}, {11, "-双鱼座-", rgb(158, 220, 236), 50000, 2},
        {12, "-天蝎座-", rgb(160, 86, 175), 50000, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hero);
        EXPECT_EQ(get_hero_name(r.hero), r.name);
        EXPECT_EQ(get_hero_color(r.hero), r.colour);
        EXPECT_EQ(get_hero_cost(0, r.hero), r.price);
        EXPECT_EQ(get_hero_ability_type(r.hero), r.curve);
        // The texts are only required to exist, so their wording can change without touching this
        // table.
        EXPECT_FALSE(get_hero_detail(r.hero).empty());
        EXPECT_FALSE(get_hero_sp(r.hero, 0).empty());
        EXPECT_FALSE(get_hero_sp(r.hero, 1).empty());
    }
}

TEST(HeroRoster, TheTwinAndTheMascotHaveANameOnlyAndOddIdsFallBack) {
    EXPECT_EQ(get_hero_name(13), "-双子-");
    EXPECT_EQ(get_hero_name(-9), "-？？？-");
    // Ids are doubles, and 2.5 must not be cut down to hero 2, whose colour is rgb(237, 88, 59)
    // and whose curve is 1. Id 13 falls back here too, although it has a name.
    for (double h : {13.0, -9.0, 14.0, 2.5}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(get_hero_color(h), rgb(255, 255, 255));
        EXPECT_EQ(get_hero_detail(h), "");
        EXPECT_EQ(get_hero_sp(h, 0), "");
        // The fallback 0 is also the real answer for heroes 0 and 1, so a 0 does not tell a known
        // id from an unknown one.
        EXPECT_EQ(get_hero_ability_type(h), 0);
    }
    // Hero 3 exists, but its special texts have only the indexes 0 and 1.
    EXPECT_EQ(get_hero_sp(3, 2), "");
    EXPECT_EQ(get_hero_sp(0, 0), get_hero_sp(1, 0));   // the two cheap heroes share their energy rule
}

TEST(Talents, EveryCurveClimbsToTwentyForItsPricesAndSum) {
    struct Curve {
        double curve;
        std::vector<double> prices;
        double sum;
    };
    // Curve 0 rises by 5 from 15, so its sum is 20 * (15 + 110) / 2 = 1250. The others change
    // their step at multiples of five levels: curve 1 goes by 10 up to 50, by 20 from 120, then by
    // 50 from 250.
    const Curve curves[] = {
        {0, {15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110}, 1250},
        {1, {10, 20, 30, 40, 50, 120, 140, 160, 180, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700}, 5700},
        {2, {20, 40, 60, 80, 100, 250, 300, 350, 400, 450, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500},
         12550},
        {3, {30, 60, 90, 120, 150, 200, 300, 400, 500, 600, 700, 1000, 1300, 1600, 1900, 4400, 4800, 5200, 5600, 6000},
         34950},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.curve);
        double sum = 0;
        for (int level = 0; level < 20; ++level) {
            // The price at a level buys the next one, so levels 0 to 19 cover all twenty
            // purchases.
            EXPECT_EQ(s_getAbilityCost(c.curve, level), c.prices[static_cast<std::size_t>(level)]) << "level " << level;
            // Added up from the calls, not from the price list, so the total is checked against a
            // figure written separately. Whole numbers this small add exactly in a double, which
            // lets EXPECT_EQ compare them.
            sum += s_getAbilityCost(c.curve, level);
        }
        EXPECT_EQ(sum, c.sum);
    }
}

TEST(Talents, PricesPastTheTopAndOfUnknownCurves) {
    // Asked at level 20 the last segment still answers; the page never sells a 21st level.
    EXPECT_EQ(s_getAbilityCost(0, 20), 115);
    // Each answer is the level 19 price plus the curve's last step: 700 + 50 here, then 1500 + 100
    // and 5600 + 800 / 2 + 400 = 6400.
    EXPECT_EQ(s_getAbilityCost(1, 20), 750);
    EXPECT_EQ(s_getAbilityCost(2, 20), 1600);
    EXPECT_EQ(s_getAbilityCost(3, 20), 6400);
    // An unknown curve is priced as curve 2, not as curve 0: at level 7 that is 350. The four
    // levels take one sample from each block of five.
    for (int level : {0, 7, 14, 19}) EXPECT_EQ(s_getAbilityCost(9, level), s_getAbilityCost(2, level));
}

TEST(Talents, ValuesFollowEachTalentsRule) {
    struct Case {
        double talent, level, value;
    };
    // Linear talents multiply the level: talent 0 gives 2 * 5 = 10 and talent 7 gives 6 * 3 = 18.
    // Stepped ones are sampled on both sides of a step, as talent 14 at levels 4 and 5.
    const Case cases[] = {
        {0, 5, 10},    {0, 0, 0},     {1, 20, 40},   {2, 7, 7},     {7, 3, 18},   // hero 0 and 1
        {14, 0, 1},    {14, 4, 1},    {14, 5, 2},    {14, 20, 5},                   // ⌊L/5⌋ + 1
        {19, 20, 4},   {19, 4, 0},    {64, 3, 0},    {64, 4, 1},    {64, 20, 5},    // ⌊L/5⌋, ⌊L/4⌋
        {20, 20, 200}, {60, 7, 3},    {105, 20, 500}, {98, 3, 60},  {111, 20, 40},
        {52, 7, 7},    {59, 20, 20},  {112, 9, 9},                                   // no entry: the level
    };
    for (const Case& c : cases) EXPECT_EQ(s_getAbilityValue(c.talent, c.level), c.value) << "talent " << c.talent;
    // Every real talent is worth nothing at level 0, but for the starting weapon.
    for (int id = 0; id < 112; ++id) {
        if (id >= 52 && id < 60) continue;
        // Talent 14 adds 1 after the division, so level 0 gives 0 + 1.
        EXPECT_EQ(s_getAbilityValue(id, 0), id == 14 ? 1 : 0) << id;
    }
}

TEST(Talents, NamesColoursAndTemplates) {
    EXPECT_EQ(get_hero_ability_name(0), "-初始攻击-");
    EXPECT_EQ(get_hero_ability_name(103), "-祝福馈赠-");
    // Id 55 lies in the gap from 52 to 59 and id 112 is just past the last talent; both get an
    // empty name.
    EXPECT_EQ(get_hero_ability_name(55), "");
    EXPECT_EQ(get_hero_ability_name(112), "");
    EXPECT_EQ(get_hero_ability_color("-初始生命-"), rgb(255, 27, 125));
    EXPECT_EQ(get_hero_ability_color("-混沌能量-"), rgb(146, 2, 255));
    // Colours and templates are looked up by name, not by id, so an id without a name ends up with
    // white and the text below.
    EXPECT_EQ(get_hero_ability_color(""), rgb(255, 255, 255));
    EXPECT_EQ(get_hero_ability_de(""), "暂未开放内容");
    EXPECT_EQ(get_hero_ability_de("-初始攻击-"), "初始攻击:增加[n]初始攻击");
    // The seven talents that share a name share its colour.
    for (int id : {3, 5, 8, 9, 10, 31, 47}) EXPECT_EQ(get_hero_ability_name(id), "-初始生命-") << id;
    // This list keeps the raw [n] and [n%] placeholders and ends each entry with a newline; the
    // card's list fills them in and ends entries with '#'.
    EXPECT_EQ(get_hero_ablity_info(2, 0), std::string("初始生命:增加[n]初始生命值\n") + "初始生命:增加[n]初始生命值\n" +
                                              "初始生命:增加[n]初始生命值\n" + "初始格挡:增加初始格挡[n%]\n");
}

// The fixture gives each test a new save directory, so no talent level carries over from another
// test.
class TalentStore : public HubTest {};

TEST_F(TalentStore, LevelsLiveUnderTheirOwnKeys) {
    struct Key {
        double talent;
        const char* key;
    };
    // Talents 0 to 3 have keys of their own; the later ones sampled here use "abi_" and the id.
    const Key keys[] = {{0, "a_atk"}, {1, "a_num"}, {2, "a_coin"}, {3, "a_hp"}, {4, "abi_4"}, {111, "abi_111"}};
    double level = 3;
    for (const Key& k : keys) {
        EXPECT_EQ(s_get_ability(k.talent), 0) << k.key;   // never bought
        s_set_ability(k.talent, level);
        // Read straight from the save with a default of -1, so a level stored under another key
        // shows up as -1.
        EXPECT_EQ(SC_INI_R("game_db", k.key, -1), level) << k.key;
        EXPECT_EQ(s_get_ability(k.talent), level);
        level += 1;
    }
}

TEST_F(TalentStore, TheCardListFillsValuesAndGildsTheBrackets) {
    s_set_ability(0, 5);
    s_set_ability(61, 2);
    eng::Instance* card = g->world().create<phy_item>(0, 0);
    // The type field picks the hero whose talents are listed; the 99 passed below is no hero's id.
    card->set_field("type", 0.0);
    const std::string list = get_hero_ablity_info_game(*card, 99, 1);
    const std::string first = list.substr(0, list.find('#'));
    // Level 5 of talent 0 is worth 10, and the colour marks enclose the brackets as well as the
    // number.
    EXPECT_EQ(first, "初始攻击:增加[$=rgb(232, 200, 104)][10][$=/]初始攻击");
    EXPECT_NE(list.find("瞬间爆发:子弹时间中每过一秒增加[$=rgb(232, 200, 104)][18%][$=/]伤害#"), std::string::npos);
    // Talents still at level 0 are listed too: eight entries, though only two were bought.
    EXPECT_EQ(std::count(list.begin(), list.end(), '#'), 8);
    // Both placeholders of a two-valued template take the value; one without shows none.
    s_set_ability(86, 4);
    card->set_field("type", 6.0);
    const std::string six = get_hero_ablity_info_game(*card, 0, 1);
    // Level 4 gives 8 here, shown once as the plain value and once as the top of the range 0~8.
    EXPECT_NE(six.find("增加[$=rgb(232, 200, 104)][8][$=/]能量上限,混沌球消失后恢复[$=rgb(232, 200, 104)][0~8][$=/]能量"),
              std::string::npos);
}

}  // namespace
}  // namespace game::testing
