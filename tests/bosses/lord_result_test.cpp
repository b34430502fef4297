// The lord result: goals, ranks and the score they raise, the stars paid, and where the run
// goes when it closes.
#include <gtest/gtest.h>

#include "bosses/lord.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "run/end_of_run.h"
#include "run/lord_result.h"
#include "run/ui_pass.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordResult : public RunTest {
protected:
    // A beaten lord 58 in a run of the mode index, the lord score already stored.
    enemy& beaten(double mode_index, double d, double score) {
        start_duel(mode_index);
        set_v2s(9, d);
        g().world().destroy_all<enemy>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, 58);
        set_v2s(11, score);
        return *e;
    }
    void present(ui_result& r) { ASSERT_TRUE(g().step_until([&] { return r.pp == 8; }, 2000)); }
};

TEST_F(LordResult, FourMetGoalsRaiseTheScoreByAFifthEachAndPayItsStars) {
    enemy& e = beaten(0, 1, 10000);
    const double stars = get_v2s(10);
    ui_result* r = open_lord_result(e, 100, 100, 10);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->goals_met(), 4);
    present(*r);
    EXPECT_EQ(r->rank, 4);
    EXPECT_EQ(get_v2s(11), 20736);   // 10000 -> 12000 -> 14400 -> 17280 -> 20736
    EXPECT_EQ(r->r_star, 41);
    g().step(60);
    EXPECT_EQ(r->shown_score, 20736);
    g().tap(570, 1060);
    g().step(20);
    EXPECT_FALSE(g().exists<ui_result>());
    EXPECT_EQ(get_v2s(10), stars + 41);
    EXPECT_EQ(get_v2s(11), 0);
    EXPECT_EQ(run()->re_rank.num(0), 4);
    EXPECT_TRUE(g().exists<ui_pass>());   // a normal run goes on to the next-map choice
}

TEST_F(LordResult, EachGoalIsJudgedAgainstItsLimitAndExactHitsAreCounted) {
    struct Case {
        double kept, hits, seconds;
        int met, exact;
    } cases[] = {
        {20, 20, 50, 4, 3},    // the three measured goals exactly on their limits
        {19.9, 20, 50, 3, 2},  // HP kept is floored below its goal
        {100, 19, 51, 2, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        enemy& e = beaten(0, 1, 0);
        ui_result* r = open_lord_result(e, c.kept, c.hits, c.seconds);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->goals_met(), c.met) << c.kept << " " << c.hits << " " << c.seconds;
        EXPECT_EQ(r->sp_ac_count, c.exact) << c.kept;
        EXPECT_EQ(r->icon_text.get(4).str(), eng::num_to_text(c.seconds) + "/50s");
    }
}

TEST_F(LordResult, TheRevivesGoalAllowsSixLessTheDifficulty) {
    enemy& e = beaten(0, 5, 0);
    SC_INI_W(kSaveSection, "boss_reborn", 1);   // one restore of this fight from the snapshot
    ui_result* r = open_lord_result(e, 100, 100, 1);
    EXPECT_EQ(r->icon_suc.num(1), 1);
    EXPECT_EQ(r->icon_text.get(1).str(), "1/1");
    EXPECT_EQ(r->sp_ac_count, 1);
}

TEST_F(LordResult, TheButtonWaitsForTheEndButTheSixthBackPressClosesAtOnce) {
    enemy& e = beaten(0, 1, 0);
    ui_result* r = open_lord_result(e, 0, 0, 999);
    g().step(30);
    g().tap(570, 1060);
    g().step();
    EXPECT_TRUE(g().exists<ui_result>());
    EXPECT_NE(r->pp, 9);
    for (int k = 0; k < 5; ++k) g().tap_key(eng::keys::back);
    EXPECT_NE(r->pp, 9);
    g().tap_key(eng::keys::back);
    g().step(20);
    EXPECT_FALSE(g().exists<ui_result>());
}

TEST_F(LordResult, InSpeedModeItClosesAtOnceAndTheRunEndsCleared) {
    enemy& e = beaten(2, 1, 0);   // index 2: speed
    ASSERT_EQ(global.g_mode, 1);
    eng::first<sys_ALL>()->pass_level = 0;   // the app controller outlives each run
    EXPECT_EQ(open_lord_result(e, 100, 100, 1), nullptr);
    EXPECT_FALSE(g().exists<ui_result>());
    EXPECT_FALSE(g().exists<ui_pass>());
    EXPECT_EQ(eng::first<sys_ALL>()->pass_level, 1);
}

}  // namespace
}  // namespace game::testing
