// The samsara numbers an opponent's rebirth level gives the rules that read them.
#include <gtest/gtest.h>

#include "growth/rebirth.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

TEST_F(EnemyTest, TheSamsaraNumbersFollowTheOpponentsRebirthLevel) {
    EXPECT_EQ(RBSKILL_do(3), 0);   // no opponent
    enemy& e = *eng::instance_create<enemy>(570, 920);
    e.RBLV = 2;
    e.atk_base = 5.5;
    e.gnns = 30;
    struct Case {
        double kind, v, value;
    };
    for (Case c : {Case{1, 0, 22}, Case{2, 10, 6}, Case{3, 0, 2}, Case{4, 0, 0.6}, Case{6, 0, 0.6},
                   Case{7, 0, 40}, Case{5, 0, 0}}) {
        EXPECT_DOUBLE_EQ(RBSKILL_do(c.kind, c.v), c.value) << "kind " << c.kind;
    }
    e.RBLV = 0;
    EXPECT_EQ(RBSKILL_do(7), 0);
}

}  // namespace
}  // namespace game::testing
