// The scene page's rules on their own: the lord each scene shows in each form, the steps of
// the difficulty and form buttons, and the refusals of its buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hub/dic_scene_rules.h"

namespace game::testing {
namespace {

// Base lords are 60 + map for scenes 1 to 9, while scene 0 has 58 and scene 10 has 71, so no
// single formula covers them. Hidden lords are 80 + map in scenes 1, 2 and 8; scene 0 uses 59 and
// 60. A form the scene lacks falls back to its base lord, as map 1 form 2 gives 61.
TEST(SceneRules, EachSceneShowsItsLordAndOnlyRealHiddenFormsChangeIt) {
    struct Case {
        double map, form, lord;
    } cases[] = {
        {0, 0, 58}, {0, 1, 59}, {0, 2, 60}, {1, 0, 61}, {1, 1, 81}, {1, 2, 61}, {2, 0, 62}, {2, 1, 82},
        {3, 0, 63}, {3, 1, 63}, {4, 0, 64}, {5, 0, 65}, {6, 0, 66}, {7, 0, 67}, {8, 0, 68}, {8, 1, 88},
        {9, 0, 69}, {10, 0, 71}, {10, 1, 71},
        // Damaged page values show no lord rather than indexing past the table.
        {11, 0, 0}, {-1, 0, 0}, {2.5, 0, 0}, {NAN, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(dic_scene_lord(c.map, c.form), c.lord) << c.map << " form " << c.form;
    for (double m = 0; m <= 10; ++m) EXPECT_EQ(dic_scene_has_forms(m), m == 0 || m == 1 || m == 2 || m == 8) << m;
}

TEST(SceneRules, TheArrowsWalkTheElevenScenesInACircle) {
    EXPECT_EQ(dic_scene_turn(0, -1), 10);
    EXPECT_EQ(dic_scene_turn(10, 1), 0);
    EXPECT_EQ(dic_scene_turn(4, 1), 5);
    EXPECT_EQ(dic_scene_turn(4, -1), 3);
    double m = 3;
    // From 3, the seventh step reaches 10, the eighth wraps to 0 and the eleventh is back at 3.
    for (int k = 0; k < 11; ++k) m = dic_scene_turn(m, 1);
    EXPECT_EQ(m, 3);
    // An out-of-range scene restarts at 0; plain wrapping of 43 by 11 would give 10.
    EXPECT_EQ(dic_scene_turn(42, 1), 0);
}

// The highest selectable difficulty is map_lock - 1, held between 1 and 5: lock 4 cycles 2, 3, 1,
// and lock 9 still stops at 5.
TEST(SceneRules, TheDifficultyCyclesUpToTheHighestWonAndStaysAtOneBeforeThat) {
    struct Case {
        double map_lock;
        double cycle[6];   // from difficulty 1, the next six presses
    } cases[] = {
        {0, {1, 1, 1, 1, 1, 1}}, {1, {1, 1, 1, 1, 1, 1}}, {2, {1, 1, 1, 1, 1, 1}},
        {3, {2, 1, 2, 1, 2, 1}}, {4, {2, 3, 1, 2, 3, 1}}, {6, {2, 3, 4, 5, 1, 2}},
        {9, {2, 3, 4, 5, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map_lock);
        double h = 1;
        for (double want : c.cycle) {
            h = dic_next_hard(h, c.map_lock);
            EXPECT_EQ(h, want);
        }
    }
    // A difficulty out of range starts over at 1.
    EXPECT_EQ(dic_next_hard(7, 6), 1);
    EXPECT_EQ(dic_next_hard(-3, 6), 1);
    // NAN compares false with every bound, so it needs its own check here.
    EXPECT_EQ(dic_next_hard(NAN, 6), 1);
}

// hide_lock works as two bits, 1 for form 1 and 2 for form 2. With lock 2 the button skips form 1
// and goes 0, 2, 0; with 3 it visits both.
TEST(SceneRules, TheFormButtonVisitsTheFormsMet) {
    struct Case {
        double map, hide_lock;
        double cycle[4];   // from the base form
    } cases[] = {
        {0, 1, {1, 0, 1, 0}}, {0, 2, {2, 0, 2, 0}}, {0, 3, {1, 2, 0, 1}},
        {1, 1, {1, 0, 1, 0}}, {2, 1, {1, 0, 1, 0}}, {8, 1, {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + " lock " + std::to_string(c.hide_lock));
        double form = 0;
        for (double want : c.cycle) {
            form = dic_next_form(c.map, form, c.hide_lock);
            EXPECT_EQ(form, want);
        }
    }
}

TEST(SceneRules, TheButtonsSayWhyTheyRefuse) {
    EXPECT_EQ(dic_practice_refusal(1, true, 5), "星星剧场内才能模拟训练");
    EXPECT_EQ(dic_practice_refusal(0, false, 5), "星星剧场内才能模拟训练");
    EXPECT_EQ(dic_practice_refusal(0, true, 1), "还未获取目标数据\n无法模拟训练");
    EXPECT_EQ(dic_practice_refusal(0, true, 2), "");
    // Only lock 2 gives this hint; locks 0 and 1 also hold the difficulty at 1, but silently.
    EXPECT_EQ(dic_hard_refusal(2), "当前难度训练挑战成功后\n开启下一难度的挑战");
    for (double lock : {0.0, 1.0, 3.0}) EXPECT_EQ(dic_hard_refusal(lock), "") << lock;
    EXPECT_EQ(dic_map_detail_refusal(0), "到访过该场景才能查看");
    EXPECT_EQ(dic_map_detail_refusal(1), "");
    // The lord card needs lock 2, one stage later than the scene details, which open at 1.
    EXPECT_EQ(dic_boss_detail_refusal(1), "遇见之后才可以查看");
    EXPECT_EQ(dic_boss_detail_refusal(2), "");
    EXPECT_EQ(dic_form_refusal(0), "遇见隐藏形态后才可切换");
    EXPECT_EQ(dic_form_refusal(1), "");
}

}  // namespace
}  // namespace game::testing
