// The growth gun's digits and the copied-set marks live on the hero; while the pause menu
// has put the hero away they are read from the copy the run controller took at the pause.
#include <gtest/gtest.h>

#include "engine/util/value.h"
#include "growth/sins.h"
#include "growth/stars.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

using RunMarks = EnemyTest;

TEST_F(RunMarks, ThePausedHeroIsReadFromTheCopyTakenAtThePause) {
    EXPECT_EQ(get_estar(1), 0) << "no run: nothing to read";
    EXPECT_EQ(get_2blessing(7), 0);
    start_run(0);
    player* p = hero();
    ASSERT_NE(p, nullptr);
    p->item_sp.set(29, eng::Value("31415900"));
    set_2blessing(1, 7);
    set_2blessing(1, 12);
    game_pause(*run());
    ASSERT_EQ(hero(), nullptr) << "the pause puts the hero away";
    const double digits[] = {3, 1, 4, 1, 5, 9, 0, 0};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(get_estar(k), digits[k - 1]) << k;
    EXPECT_EQ(get_2blessing(7), 1);
    EXPECT_EQ(get_2blessing(12), 1);
    EXPECT_EQ(get_2blessing(8), 0);
    // Writes need the hero: while it is away they change nothing.
    set_estar(7, 1);
    set_2blessing(1, 8);
    EXPECT_EQ(get_estar(1), 3);
    EXPECT_EQ(get_2blessing(8), 0);
    game_pause_com(*run());
    g().step();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(get_estar(6), 9);
    EXPECT_EQ(get_2blessing(12), 1);
}

}  // namespace
}  // namespace game::testing
