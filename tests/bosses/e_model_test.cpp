// The encyclopedia's display copy of a lord: drawn by the lord drawing, alive over a paused
// run, and never counted among the opponents.
#include <gtest/gtest.h>

#include "bosses/e_model.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class EModel : public RunTest {};

TEST_F(EModel, EachMapsCopyStandsAtItsPlaceAndDrawsItsLordsPieces) {
    struct Case {
        double map, lord;
        double y;
        const char* piece;
    } cases[] = {{0, 0, 900, "bbs_0_ear"}, {0, 60, 900, "bbs_0_mouth"}, {1, 0, 830, "bbs_1_hand"},
                 {1, 81, 830, "bbs_11_hand1"}, {8, 88, 700, "bbs_81_head"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 100 + c.lord);
        TearDown();
        SetUp();
        start_duel(0);
        const int opponents = g().count<enemy>();
        e_model* m = e_model_show(c.map, c.lord);
        ASSERT_NE(m, nullptr);
        g().step(2);
        EXPECT_EQ(g().count<enemy>(), opponents);   // the copy is no opponent
        EXPECT_DOUBLE_EQ(m->look().y, c.y);
        EXPECT_EQ(m->look().model, 1);
        EXPECT_GT(g().count_calls(c.piece), 0);
    }
}

TEST_F(EModel, ACopyOverAPausedRunStillBreathes) {
    start_duel(0);
    e_model* m = e_model_show(0, 59);
    ASSERT_NE(m, nullptr);
    g().step();
    global.GAME_SPEED = 0;
    const double clock = m->look().atime2, breath = m->look().anitime;
    g().step(10);
    EXPECT_NEAR(m->look().atime2, clock + 1, 1e-6);   // its drawing clock runs at speed 1
    EXPECT_NEAR(m->look().anitime, breath + 0.5, 1e-6);
    global.GAME_SPEED = 1;
}

TEST_F(EModel, AMapWithoutALordGivesNoCopy) {
    start_duel(0);
    for (double map : {-1.0, 11.0, 2.5, 1e9}) EXPECT_EQ(e_model_show(map), nullptr) << map;
}

}  // namespace
}  // namespace game::testing
