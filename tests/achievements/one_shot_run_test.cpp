// One-shot badges inside a run: written at once, shown where they were earned, and kept back
// by a no-death run only where their level is above 6.
#include <gtest/gtest.h>

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "achievements/o_ac.h"
#include "bosses/lord.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "player/energy.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class OneShotRun : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
    }
    int cards_of(double id) {
        int n = 0;
        eng::with<ui_acinfo>([&](ui_acinfo& c) { n += c.acid == id ? 1 : 0; });
        return n;
    }
};

// Toasts of badges earned in a played duel, each where its deed was done.
class AwardToasts : public RunTest {
protected:
    int cards_of(double id) {
        int n = 0;
        eng::with<ui_acinfo>([&](ui_acinfo& c) { n += c.acid == id ? 1 : 0; });
        return n;
    }
};

// Hero 3's fifth draw against one opponent: the award is written at once and its toast
// opens where the hero stands, not at the middle of the screen.
TEST_F(AwardToasts, AnAwardIsWrittenAtOnceAndShownWhereTheHeroEarnedIt) {
    global.g_hero = 3;
    start_duel(0);
    global.g_hero = 3;
    playerskill_ini();
    set_v2s(2, 100000);
    player& p = *hero();
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 300));
    eng::GArray& E = run()->hero_energy;
    const double key_x = eng::first<sys_ALL>()->control_mode2 == 0 ? 90 : 630;
    for (int cast = 1; cast <= 5; ++cast) {
        EXPECT_EQ(cards_of(190), 0) << "cast " << cast;
        global.GAME_SPEED = 1;
        p.supertime = 0;
        E.set(0, 20);
        E.set(3, 0);
        E.set(4, 0);
        g().tap(key_x, 1235);
    }
    EXPECT_EQ(get_ac(190), 5);
    EXPECT_FALSE(g().exists<o_ac>()) << "no save point takes a one-shot award back";
    ui_acinfo* card = g().first<ui_acinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->acid, 190);
    EXPECT_EQ(card->type, 1);
    EXPECT_NEAR(card->ox, p.x, 1e-9);
    EXPECT_NEAR(card->oy, p.y, 1e-9);
}

// A player badge completed by the lord's entrance (map 3's feat: no snowflake hit) opens its
// toast where the lord stands as it comes in, not at the hero.
TEST_F(AwardToasts, APlayerBadgeDoneByTheLordsEntranceOpensAtTheLord) {
    start_duel(0);
    set_ac(84, 4);
    set_v2s(9, 4);
    move_to_map(3);
    run()->ac_flag_count.set(12, 0);
    double lord_x = NAN, lord_y = NAN;
    ui_acinfo* card = nullptr;
    global.GAME_PP = 1;
    g().first<enemy>()->hp = 0;
    ASSERT_TRUE(g().step_until([&] {
        eng::with<ui_acinfo>([&](ui_acinfo& c) { card = c.acid == 84 ? &c : card; });
        if (enemy* e = g().first<enemy>(); e && e->big_boss > 0 && std::isnan(lord_x)) {
            lord_x = e->x;
            lord_y = e->y;
        }
        return card != nullptr;
    }, 4000));
    EXPECT_EQ(get_ac(84), 5);
    EXPECT_NE(card->ox, hero()->x);
    EXPECT_NEAR(card->ox, lord_x, 1e-9);
    EXPECT_NEAR(card->oy, lord_y, 1e-9);
}

TEST_F(OneShotRun, ANoDeathRunKeepsBackOnlyTheTopLevelAwards) {
    run()->nodie_mode = 1;
    struct Case {
        double id, level;
    } cases[] = {{152, 0}, {160, 0}, {162, 0}, {169, 5}, {190, 5}, {211, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ac_aac(*hero(), c.id);
        EXPECT_EQ(get_ac(c.id), c.level);
        EXPECT_EQ(cards_of(c.id), c.level > 0 ? 1 : 0);
    }
    // Once the mode is over the kept-back award can still be earned.
    run()->nodie_mode = 0;
    ac_aac(*hero(), 160);
    EXPECT_EQ(get_ac(160), 9);
}

TEST_F(OneShotRun, TheLordResultAwardsAnEmptyHeartAndABlinkOfAFight) {
    struct Case {
        double kept, seconds;
        bool empty_heart, blink;
    } cases[] = {{0, 2, true, true}, {0.5, 3, true, true}, {1, 3.5, false, false}, {40, 60, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        set_ac(180, 0);
        set_ac(195, 0);
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 58);
        ui_result* r = open_lord_result(*e, c.kept, 100, c.seconds);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(get_ac(180), c.empty_heart ? 5 : 0);
        EXPECT_EQ(get_ac(195), c.blink ? 5 : 0);
        eng::instance_destroy(*r);
    }
}

}  // namespace
}  // namespace game::testing
