// One-shot badges and the badges' treasure table, on a save of their own.
#include <gtest/gtest.h>

#include <set>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "tests/support/game_harness.h"

namespace game::testing {
namespace {

TEST(OneShotBadges, GrantOnceAtTheirTopLevelWithTheToast) {
    GameHarness g{seed(2)};
    const eng::Instance& app = *g.first<sys_ALL>();
    struct Case {
        double id, level;
    } cases[] = {{100, 9}, {168, 9}, {169, 5}, {179, 5}, {211, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int cards = g.count<ui_acinfo>();
        ac_aac(app, c.id);
        EXPECT_EQ(get_ac(c.id), c.level);
        EXPECT_EQ(g.count<ui_acinfo>(), cards + 1);
        // A second grant changes nothing and shows nothing.
        ac_aac(app, c.id);
        EXPECT_EQ(g.count<ui_acinfo>(), cards + 1);
    }
    // A badge already earned at any level keeps it; ids past the table are no badge.
    set_ac(150, 3);
    ac_aac(app, 150);
    EXPECT_EQ(get_ac(150), 3);
    const int cards = g.count<ui_acinfo>();
    for (double bad : {0.0, 212.0, -4.0, 17.5}) ac_aac(app, bad);
    EXPECT_EQ(g.count<ui_acinfo>(), cards);
}

TEST(BadgeTreasures, EachBossBadgeUnlocksItsOwnTreasureAndNoneTwice) {
    const std::pair<double, double> cases[] = {{1, 41}, {4, 45}, {5, 44}, {7, 1}, {10, 10}, {20, 11}, {30, 12},
                                               {39, 21}, {40, 47}, {41, 22}, {50, 46}, {52, 33}, {53, 32},
                                               {60, 40}, {61, 49}, {62, 81}, {69, 88}, {71, 79}, {77, 73}, {79, 50},
                                               {6, -1},  {16, -1}, {26, -1}, {70, -1}, {78, -1}, {80, -1}, {81, -1}};
    for (auto [badge, treasure] : cases) EXPECT_EQ(ac2item(badge), treasure) << badge;
    std::set<double> seen;
    int with = 0;
    for (int b = 1; b <= 80; ++b) {
        const double t = ac2item(b);
        if (t < 0) continue;
        ++with;
        EXPECT_TRUE(seen.insert(t).second) << "treasure " << t << " twice";
    }
    EXPECT_EQ(with, 80 - 1 - 6 - 6 - 3) << "6, 11-16, 21-26, 70, 78 and 80 have none";
}

}  // namespace
}  // namespace game::testing
