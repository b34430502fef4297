// The hero's small services: the star tickets that only a holder of every element orb gets.
#include <gtest/gtest.h>

#include <string>

#include "duel_fixture.h"
#include "guns/o_gold.h"

using namespace game;
using game::testing::Duel;

namespace {

void win_orbs(int won) {
    for (int k = 0; k < 4; ++k) SC_INI_W(kSaveSection, "el" + std::to_string(k), k < won ? 1 : 0);
}

TEST_F(Duel, StarTicketsDropAtTheHerosFeetOnlyWithAllFourElementOrbs) {
    player& p = duel();
    for (int won : {0, 3, 4}) {
        SCOPED_TRACE(won);
        win_orbs(won);
        EXPECT_EQ(get_element_num(), won);
        g().world().destroy_all<o_gold>();
        get_sstik(2);
        int tickets = 0;
        eng::with<o_gold>([&](o_gold& c) {
            if (c.itype != 72) return;
            ++tickets;
            EXPECT_EQ(c.x, p.x);
            EXPECT_EQ(c.y, p.y - 13);   // pickups are made 13 px above their point
            EXPECT_EQ(c.depth, p.depth - 1);
            EXPECT_EQ(c.image_alpha, 1);
        });
        EXPECT_EQ(tickets, won == 4 ? 2 : 0);
    }
}

}  // namespace
