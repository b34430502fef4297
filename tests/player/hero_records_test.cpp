// The heroes' records in the save: hero 8's souls by boss and gun with their tiers, and the
// element marks won in the temples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "objects/enemy.h"
#include "player/hero_records.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Checks two text records kept under game_db in the save, one character per place: 50 guns for
// each of 50 bosses, and four elements for each of 14 heroes. The early tests write through the
// hero_ functions and read the raw text back through key, which pins layout and length along with
// the values. The later ones start a run or duel and let a beaten lord or boss make the entry.
// Writes last through a test, so their order matters.
class HeroRecords : public RunTest {
protected:
    static std::string key(const char* k) { return SC_INI_STR_R("game_db", k, std::string("0")); }
};

TEST_F(HeroRecords, TheFirstSoulLaysDownTheWholeRecordWithOneMark) {
    EXPECT_EQ(hero_get_soul(1, 1), 0);
    EXPECT_EQ(hero_soul_num(), 0);
    hero_set_soul(3, 7);
    const std::string s = key("soul");
    // Asserted before indexing, since a shorter string would put s[106], the place (3 - 1) * 50 +
    // 7 - 1, out of range.
    ASSERT_EQ(s.size(), 2500u);
    EXPECT_EQ(std::count(s.begin(), s.end(), '1'), 1);
    EXPECT_EQ(s[(3 - 1) * 50 + 7 - 1], '1');
    EXPECT_EQ(hero_get_soul(3, 7), 1);
    EXPECT_EQ(hero_get_soul(3, 8), 0);
    EXPECT_EQ(hero_soul_num(), 1);
}

TEST_F(HeroRecords, SoulPlacesRunOnFromBossToBossAndEndAtFifty) {
    hero_set_soul(1, 1);   // the record exists from here on
    struct Case {
        double boss, gun, taken_before;
        const char* why;
    } cases[] = {
        {50, 50, 0, "the last place of the record"},
        {51, 1, 1, "a devil lies past the end"},
        {58, 3, 1, "a lord lies past the end"},
        {0, 5, 1, "no boss 0"},
        {2, 0, 1, "no gun 0"},
        {2.5, 1, 1, "no boss between bosses"},
    };
    // Reads off the record answer 1, as if taken, so a devil or lord never looks like a soul still
    // to win. Boss 50 with gun 50 is index 2499, the last real place, and still reads 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(hero_get_soul(c.boss, c.gun), c.taken_before);
    }
    // Boss 3 with gun 51 lands where boss 4 keeps gun 1.
    hero_set_soul(3, 51);
    // (3 - 1) * 50 + 51 - 1 and (4 - 1) * 50 + 1 - 1 are both 150.
    EXPECT_EQ(key("soul")[150], '1');
    EXPECT_EQ(hero_get_soul(4, 1), 1);
    // Writing past the end changes nothing and keeps the record's length.
    hero_set_soul(51, 1);
    hero_set_soul(0, 0);
    EXPECT_EQ(key("soul").size(), 2500u);
    EXPECT_EQ(hero_soul_num(0), 2);
}

TEST_F(HeroRecords, BoughtSoulsCountOnlyOnceOneWasTaken) {
    SC_INI_W("game_db", "buy_soul", 30);
    EXPECT_EQ(hero_soul_num(), 0) << "no record yet";
    hero_set_soul(2, 2);
    EXPECT_EQ(hero_soul_num(), 31);
    EXPECT_EQ(hero_soul_num(0), 1);
    // A negative purchase counts as 0, so the total stays at the one soul taken.
    SC_INI_W("game_db", "buy_soul", -500);   // a damaged save buys nothing back
    EXPECT_EQ(hero_soul_num(), 1);
}

// Tiers start at 50, 100, 200, 400, 700, 1000, 1500, 2000 and 3000, and the distance runs to the
// next start: 250 gives 400 - 250 = 150. From 3000 on it is 0.
TEST_F(HeroRecords, SoulTiersGiveBonusPriceAndDistance) {
    struct Case {
        double n, atk, cost, next;
    } cases[] = {
        {0, 0, 100, 50},      {49, 0, 100, 1},       {50, 0.25, 200, 50},   {99, 0.25, 200, 1},
        {100, 0.5, 300, 100}, {250, 1, 400, 150},    {400, 1.5, 500, 300},  {700, 2, 600, 300},
        {1000, 2.5, 700, 500}, {1999, 3, 800, 1},    {2000, 4, 900, 1000},  {2999, 4, 900, 1},
        {3000, 6, 1000, 0},   {99999, 6, 1000, 0},   {-5, 0, 100, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        global.g_mode = 0;
        EXPECT_EQ(hero_soul_atk(c.n), c.atk);
        EXPECT_EQ(hero_soul_cost(c.n), c.cost);
        EXPECT_EQ(hero_soul_next(c.n), c.next);
        global.g_mode = 3;
        EXPECT_EQ(hero_soul_atk(c.n), 3) << "arcade pays the same whatever the count";
    }
    global.g_mode = 0;
}

TEST_F(HeroRecords, TheTreasureCardTellsTheSoulsApartInTheTheatreOnly) {
    for (int b = 1; b <= 3; ++b) hero_set_soul(b, 1);
    // 3 taken and 46 bought make 49, one short of the tier at 50.
    SC_INI_W("game_db", "buy_soul", 46);
    EXPECT_EQ(hero_soul_lines(true), "#-已收集 3+46 个灵魂-#-再收集 1 个灵魂提升伤害-");
    EXPECT_EQ(hero_soul_lines(false), "#-已收集 49 个灵魂-#-再收集 1 个灵魂提升伤害-");
}

TEST_F(HeroRecords, ElementMarksSitFourToAHero) {
    EXPECT_EQ(hero_get_ele(12, 1), 0);
    hero_set_ele(12, 1, 3);
    hero_set_ele(12, 4, 2);
    hero_set_ele(0, 1, 9);
    const std::string s = key("ele");
    ASSERT_EQ(s.size(), 56u);
    // A mark sits at hero * 4 + element - 1 with heroes counted from 0, so hero 12 starts at index
    // 48.
    EXPECT_EQ(s.substr(48, 4), "3002") << "hero 12 holds places 49-52";
    EXPECT_EQ(s[0], '9');
    EXPECT_EQ(hero_get_ele(12, 1), 3);
    EXPECT_EQ(hero_get_ele(12, 4), 2);
    struct Case {
        double hero, element;
    } outside[] = {{14, 1}, {-1, 1}, {3, 0}, {3, 5}, {1.5, 2}};
    // Hero 3 with element 5 would land on hero 4's first place, so unlike a soul's gun an element
    // may not run on.
    for (const Case& c : outside) {
        SCOPED_TRACE(std::to_string(c.hero) + "/" + std::to_string(c.element));
        EXPECT_EQ(hero_get_ele(c.hero, c.element), 0);
        hero_set_ele(c.hero, c.element, 4);
    }
    EXPECT_EQ(key("ele"), s) << "marks outside the record write nothing";
}

TEST_F(HeroRecords, ATempleLordRaisesTheMarkOfTheHeroInPlayInNormalModeOnly) {
    struct Case {
        double mode, lord, difficulty, before, after, rose;
    } cases[] = {
        {0, 66, 2, 0, 2, 1},   // earth temple
        {0, 67, 5, 0, 4, 1},   // difficulty 5 stores 4
        {0, 88, 3, 1, 3, 1},   // the hidden lord of the wind temple counts for it
        {0, 69, 2, 3, 3, 0},   // a lower win keeps the better mark
        {0, 60, 4, 0, 0, 0},   // no temple lord
        {1, 66, 4, 0, 0, 0},   // speed mode leaves no mark
        {3, 68, 4, 0, 0, 0},   // arcade neither
    };
    start_run(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        global.g_mode = c.mode;
        global.g_hero = 5;
        set_v2s(9, c.difficulty);
        const double e = lord_element(c.lord);
        // The rows share one save: without this reset the speed mode row for lord 66 would find
        // the 2 left by the first row.
        if (e > 0) hero_set_ele(5, e, c.before);
        EXPECT_EQ(hero_mark_lord(c.lord), c.rose);
        if (e > 0) {
            EXPECT_EQ(hero_get_ele(5, e), c.after);
        }
        EXPECT_EQ(hero_get_ele(4, e > 0 ? e : 1), 0) << "other heroes keep theirs";
    }
}

TEST_F(HeroRecords, AFallingTempleLordLeavesItsMarkAndGlowsOnTheHero) {
    start_duel(0);
    global.g_hero = 2;
    set_v2s(9, 3);
    enemy* e = g().first<enemy>();
    ASSERT_NE(e, nullptr);
    e->big_boss = 67;
    e->hp = 0;
    g().step(3);
    EXPECT_EQ(hero_get_ele(2, 2), 3);
    EXPECT_EQ(e->ele_show, 1);
}

TEST_F(HeroRecords, HeroEightTakesTheSoulOfTheBossItBeatsAndEachOpponentBringsTheBonus) {
    SC_INI_W("game_db", "g_hero", 8);
    start_duel(0);
    ASSERT_EQ(global.g_hero, 8);
    // Steps up to 3000 frames until a visible boss stands at pp 1, felling ordinary opponents on
    // the way. A boss not yet visible is waited for, not felled; null means none came in time.
    auto next_boss = [&]() -> enemy* {
        for (int f = 0; f < 3000; ++f) {
            enemy* e = g().first<enemy>();
            if (e && e->boss > 0 && e->visible && e->pp == 1) return e;
            if (e && e->pp == 1 && e->die == 0 && e->boss == 0 && e->hp > 0) e->hp = 0;
            g().step();
        }
        return nullptr;
    };
    // One soul from an earlier run and 49 bought: 50, the first bonus tier.
    hero_set_soul(40, 40);
    // Stored before the boss arrives, because its arrival brings the bonus.
    SC_INI_W("game_db", "buy_soul", 49);
    set_v2s(1, 3);
    enemy* boss = next_boss();
    ASSERT_NE(boss, nullptr);
    // Copied before the kill, so the later checks need not read an enemy that may be gone.
    const double b = boss->boss, gun = boss->soul_gunid;
    EXPECT_EQ(gun, boss->gunid);
    EXPECT_EQ(boss->soul_collection, 1) << "a soul not yet taken";
    EXPECT_EQ(hero()->item_sp.num(11), hero_soul_atk(50)) << "each new opponent brings the soul bonus";
    boss->hp = 0;
    ASSERT_TRUE(g().step_until([&] { return hero_get_soul(b, gun) == 1; }, 300));
    EXPECT_EQ(hero_soul_num(0), 2);
    EXPECT_EQ(hero_soul_num(), 51);
}

}  // namespace
}  // namespace game::testing
