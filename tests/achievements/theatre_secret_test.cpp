// The theatre's opening awards its secret badge once every map badge stands above level 3.
#include <gtest/gtest.h>

#include "achievements/badges.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class TheatreSecret : public TheatreTest {};

TEST_F(TheatreSecret, EveryMapBadgeAboveThreeAwardsItAtTheOpening) {
    struct Case {
        const char* what;
        int low_map;          // the one map badge left at level 3; 0 for none
        double level_152;
    } cases[] = {{"all eleven at 4", 0, 9}, {"one at 3", 86, 0}, {"the last at 3", 91, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        for (int b = 81; b <= 91; ++b) set_ac(b, b == c.low_map ? 3 : 4);
        ASSERT_NE(enter(), nullptr);
        EXPECT_EQ(get_ac(152), c.level_152);
    }
    // Once held it is never shown again.
    relaunch();
    for (int b = 81; b <= 91; ++b) set_ac(b, 4);
    set_ac(152, 9);
    to_hub();
    int cards = 0;
    eng::with<ui_acinfo>([&](ui_acinfo& k) { cards += k.acid == 152 ? 1 : 0; });
    EXPECT_EQ(cards, 0);
}

}  // namespace
}  // namespace game::testing
