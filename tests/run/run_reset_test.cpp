// The return to the hub: the run reset and what survives it.
#include "objects/enemy.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Puts non-default values into globals, run slots, save entries and the network client, then
// leaves for the hub. The step after rm_to lets the room change take place, so the checks have to
// come after it.
TEST_F(RunTest, ReturningToTheHubLeavesTheFourProcessObjectsAndTheResetValues) {
    SC_INI_W("game_db", "g_hard", 3);
    SC_INI_W("game_db", "d_star", 77);
    SC_INI_W("game_db", "q_sta2", -1);
    SC_INI_W("game_db", "q_sta3", 1);
    // Index 2 gives g_mode 1, so the 0 expected below shows the reset at work.
    start_duel(2);
    global.GAME_SPEED = 0.3;
    global.GAME_PP = 2;
    global.USE_REBORN = 1;
    global.g_gunid = 9;
    global.g_turn = 40;
    global.gy = 500;
    global.g_shop_save.set(3, 17);
    for (double slot : {0.0, 1.0, 6.0, 7.0, 12.0, 10.0, 111.0}) set_v2s(slot, 5);
    setting("end_level", 1);
    link_->ck_hurt = 300;
    tap_pause();
    ASSERT_EQ(global.GAME_STOP, 1);

    rm_to(kHubRoom);
    g().step();

    EXPECT_EQ(g().world().room(), kHubRoom);
    // Of the run nothing is left; the hub room makes its own screens anew.
    std::vector<std::string> left;
    // Filtering on persistent leaves out the screens the hub makes. The client here is a
    // quiet_net, so it is matched by is<net>() and listed as net.
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.persistent) left.emplace_back(i.is<net>() ? "net" : i.object_type().name);
    });
    EXPECT_EQ(g().count<system>(), 0);
    EXPECT_EQ(g().count<enemy>(), 0);
    EXPECT_EQ(g().count<player>(), 0);
    // Sorting makes the comparison independent of visiting order; by character code sys_ALL comes
    // before sys_ban.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"net", "sys_ALL", "sys_ban", "sys_guide"}));

    EXPECT_EQ(global.GAME_SPEED, 1);
    EXPECT_EQ(global.GAME_STOP, 0);
    EXPECT_EQ(global.GAME_PP, 0);
    EXPECT_EQ(global.USE_REBORN, 0);
    EXPECT_EQ(global.g_mode, 0);
    EXPECT_EQ(global.gy, 0);
    EXPECT_EQ(global.g_gunid, 1);
    EXPECT_EQ(global.g_turn, 0);
    EXPECT_EQ(global.g_shop_save.num(3), -1);
    EXPECT_EQ(global.g_shop_save.num(18), 0);
    EXPECT_EQ(eng::first<sys_ALL>()->end_level, 0);
    EXPECT_EQ(link_->ck_hurt, 0);

    // Slot and expected value. Slots 9 and 51 are refilled from the save entries written above,
    // g_hard 3 and d_star 77, while slot 6 goes from 5 back to 0.
    const std::pair<double, double> values[] = {
        {9, 3}, {6, 0}, {7, 0}, {0, 0}, {1, 0}, {12, 0}, {100, 1}, {101, 0}, {125, 0},
        {3, 20}, {2, 6}, {4, 0}, {5, 30}, {10, 0}, {51, 77}, {111, 0},
        // left behind by the fresh controller's new-run set-up
        {127, 100}, {126, 0}, {121, 0}, {123, 0}, {124, 0},
    };
    for (auto [slot, v] : values) EXPECT_EQ(get_v2s(slot), v) << "slot " << slot;

    // The fallback of -1 differs from the expected 0, so a missing entry fails the check.
    EXPECT_EQ(SC_INI_R("game_db", "d_continue", -1), 0);
    EXPECT_EQ(SC_INI_STR_R("game_db", "SL", ""), "0");
    EXPECT_EQ(SC_INI_STR_R("game_db", "q_cb2", ""), "0");
    EXPECT_EQ(SC_INI_R("game_db", "q_sta2", -9), 0);   // failed in the run: open again
    EXPECT_EQ(SC_INI_R("game_db", "q_sta3", -9), 1);
}

// Starters fill globals and slots first and change rooms afterwards, so values set before entry
// must still be there in the run.
TEST_F(RunTest, EnteringTheRunRoomRunsNoReset) {
    global.GAME_PP = 2;
    set_v2s(6, 40);
    enter_run_room();
    EXPECT_EQ(global.GAME_PP, 2);
    EXPECT_EQ(get_v2s(6), 40);
    EXPECT_EQ(g().count<system>(), 1);
}

}  // namespace
}  // namespace game::testing
