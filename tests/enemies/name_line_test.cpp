// The opponent's name line on the run controller: the boss panel's title, its element icon and
// the pause menu's description, for soldiers, trait bosses with one or two traits, devils and
// lords, built at creation and rebuilt on demand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/roster.h"
#include "core/str_catalogue.h"
#include "enemies/enemy_name.h"
#include "enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

class NameLine : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        start_run(0);
    }
};

std::string name(double id) { return s_get_str(5, id); }
std::string desc(double id) { return "[" + s_get_str(6, id) + "]"; }

TEST_F(NameLine, EveryKindOfOpponentReadsAsItsIdsSay) {
    struct Case {
        double boss, boss2, big_boss, event_status;
        std::string line;        // bosstxt
        bool own_description;    // bosstxt2 from this operation, else kept
        double res;              // bossres
    } cases[] = {
        {7, 0, 0, 0, name(7), true, s_get_boss_res(7)},
        {7, 31, 0, 0, name(7) + "|" + name(31), true, s_get_boss_res(7)},
        {12, 12, 0, 0, name(12) + "|" + name(12), true, s_get_boss_res(12)},
        {40, 0, 0, 1, name(40), true, s_get_boss_res(40)},
        {53, 0, 0, 0, name(53), true, s_get_boss_res(53)},
        {58, 0, 58, 0, name(58), false, 1},
        {64, 0, 64, 0, name(64), false, 1},
        {81, 0, 81, 0, name(81), false, 0},
        {88, 0, 88, 0, name(88), false, 1},
        {65, 0, 65, 0, name(65) + "|夺取", false, 2},
        {71, 0, 71, 0, name(71), false, 2},
        {71, 0, 71, 1, "深渊恶魔", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("boss " + std::to_string(c.boss) + " second " + std::to_string(c.boss2));
        enemy& e = next_foe(3);
        e.boss = c.boss;
        e.boss2 = c.boss2;
        e.big_boss = c.big_boss;
        run()->event_status = c.event_status;
        run()->bosstxt = "stale|tag";
        run()->bosstxt2 = "[the lord set-up's]";
        run()->bossres = -7;
        enemy_set_name(e);
        EXPECT_EQ(run()->bosstxt, c.line);
        EXPECT_EQ(run()->bosstxt2, c.own_description ? desc(c.boss) : "[the lord set-up's]");
        EXPECT_EQ(run()->bossres, c.res);
        if (c.big_boss > 0) {
            EXPECT_EQ(e.boss_res, c.res);
        }
        // Again: the line is rebuilt from empty, never piled up.
        enemy_set_name(e);
        EXPECT_EQ(run()->bosstxt, c.line);
    }
}

TEST_F(NameLine, EachNewOpponentBringsItsOwnLineAndElement) {
    set_v2s(9, 4);
    struct Case {
        double floors, line_boss;
    } cases[] = {{4, 3}, {9, 29}, {14, 17}};
    for (const Case& c : cases) {
        run()->bossline.set(static_cast<std::size_t>((c.floors + 1) / 5), c.line_boss);
        // The previous boss's icon must not survive into the next boss's panel.
        run()->bossres = std::fmod(s_get_boss_res(c.line_boss) + 1, 3);
        const enemy& e = next_foe(c.floors);
        ASSERT_EQ(e.boss, c.line_boss);
        ASSERT_GT(e.boss2, 0);
        EXPECT_EQ(run()->bosstxt, name(e.boss) + "|" + name(e.boss2));
        EXPECT_EQ(run()->bosstxt2, desc(e.boss));
        EXPECT_EQ(run()->bossres, s_get_boss_res(e.boss));
    }
    // A plain soldier, met while no boss panel is up, is a soldier with no description.
    run()->pp = 0;
    next_foe(15);
    EXPECT_EQ(run()->bosstxt, "杂兵");
    EXPECT_EQ(run()->bosstxt2, "");
}

TEST_F(NameLine, ABoundDevilTakesTheElementOfItsSin) {
    set_v2s(9, 3);
    for (double sin = 1; sin <= 7; ++sin) {
        run()->sin_flag = sin;
        const enemy& e = next_foe(4);
        ASSERT_EQ(e.is_sin, sin);
        EXPECT_EQ(run()->bosstxt, name(50 + sin));
        EXPECT_EQ(run()->bosstxt2, desc(50 + sin));
        EXPECT_EQ(run()->bossres, std::fmod(sin, 3));
    }
}

}  // namespace
