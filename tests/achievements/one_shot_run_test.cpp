// One-shot badges inside a run: written at once, shown where they were earned, and kept back
// by a no-death run only where their level is above 6.
#include <gtest/gtest.h>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "achievements/o_ac.h"
#include "bosses/lord.h"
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

TEST_F(OneShotRun, AnAwardIsWrittenAtOnceAndShownWhereItWasEarned) {
    ac_aac(207, 120, 860);
    EXPECT_EQ(get_ac(207), 5);
    EXPECT_FALSE(g().exists<o_ac>()) << "no save point takes a one-shot award back";
    ui_acinfo* card = g().first<ui_acinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ox, 120);
    EXPECT_EQ(card->oy, 860);
    EXPECT_EQ(card->type, 1);
}

TEST_F(OneShotRun, ANoDeathRunKeepsBackOnlyTheTopLevelAwards) {
    run()->nodie_mode = 1;
    struct Case {
        double id, level;
    } cases[] = {{152, 0}, {160, 0}, {162, 0}, {169, 5}, {190, 5}, {211, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ac_aac(c.id);
        EXPECT_EQ(get_ac(c.id), c.level);
        EXPECT_EQ(cards_of(c.id), c.level > 0 ? 1 : 0);
    }
    // Once the mode is over the kept-back award can still be earned.
    run()->nodie_mode = 0;
    ac_aac(160);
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
