/*
 * Checks a store of numbers addressed by slot, read with get_v2s and written with set_v2s, which
 * works as long as a sys_ban instance exists in the world. The fixture creates that holder, and
 * the tests sweep the valid slots for initial values, rejected slots, rounding, and survival
 * across a room change. The last test goes through s_add_score, which adds to slot 6 and in some
 * modes also creates a floating number.
 */
#include "core/run_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/global.h"
#include "effects/ef_num.h"
#include "engine/world/world.h"

namespace game {
namespace {

// Three separate ranges, 0 to 12, 51 alone and 100 to 129, make 44 slots. A slot added to the
// store has to be added here too, or the sweeps pass it by.
std::vector<double> valid_slots() {
    std::vector<double> s;
    for (int i = 0; i <= 12; ++i) s.push_back(i);
    s.push_back(51);
    for (int i = 100; i <= 129; ++i) s.push_back(i);
    return s;
}

std::vector<double> read_all() {
    std::vector<double> v;
    for (double s : valid_slots()) v.push_back(get_v2s(s));
    return v;
}

class RunValues : public ::testing::Test {
protected:
    // g_mode is a global that outlives the world, so it is reset both before and after each test;
    // the score test leaves it at 9.
    void SetUp() override {
        global.g_mode = 0;
        holder = world.create<sys_ban>(0, 0);
    }
    void TearDown() override { global.g_mode = 0; }
    eng::World world;
    sys_ban* holder = nullptr;
};

TEST_F(RunValues, StartWithTheStoreInitialValues) {
    for (double s : valid_slots()) {
        // Slots 8 and 9 start at 1, slot 51 at 240 and the rest at 0.
        const double want = s == 8 || s == 9 ? 1 : s == 51 ? 240 : 0;
        EXPECT_EQ(get_v2s(s), want) << "slot " << s;
    }
}

TEST_F(RunValues, InvalidSlotsReadZeroAndWriteNothing) {
    // Slots get differing values so that a stray write shows: slot 12 holds 13, and a 5 landing
    // there from slot 13 would change it. Likewise 1.5 must not be cut down to slot 1, which holds
    // 2.
    for (double s : valid_slots()) set_v2s(s, s + 1);
    const std::vector<double> before = read_all();
    for (double s : {-1.0, 13.0, 50.0, 52.0, 99.0, 130.0, 1.5, -100.0}) {
        set_v2s(s, 5);
        EXPECT_EQ(get_v2s(s), 0) << "slot " << s;
    }
    EXPECT_EQ(read_all(), before);
}

TEST_F(RunValues, KeepTwoDecimals) {
    struct Case { double slot, value, want; };
    // Values are rounded on writing, not cut off: 166.6667 becomes 166.67 and -2.499 becomes -2.5.
    // 0.125 is exact in binary, a true tie, and goes up to 0.13.
    const Case cases[] = {{2, 5.5, 5.5},        {7, 166.6667, 166.67}, {100, 1.0 / 3, 0.33},
                          {104, -2.499, -2.5},  {127, 100, 100},       {4, -0.004, 0},
                          {6, 123456789, 123456789}, {51, 0.125, 0.13}};
    for (const Case& c : cases) {
        set_v2s(c.slot, c.value);
        EXPECT_DOUBLE_EQ(get_v2s(c.slot), c.want) << "slot " << c.slot;
    }
}

TEST_F(RunValues, OutliveTheRoomAndStartAgainOnIni) {
    world.add_room({0, nullptr});
    world.add_room({1, nullptr});
    world.start();
    set_v2s(1, 17);
    set_v2s(120, 3.25);
    world.room_goto(1);
    world.step();
    // The values live in the holder, so the same instance must still be there after the room
    // change. v2s_ini then restores the initial values, which means 1 and not 0 for slot 8.
    ASSERT_EQ(eng::first<sys_ban>(), holder);
    EXPECT_EQ(get_v2s(1), 17);
    EXPECT_EQ(get_v2s(120), 3.25);
    v2s_ini();
    EXPECT_EQ(get_v2s(1), 0);
    EXPECT_EQ(get_v2s(120), 0);
    EXPECT_EQ(get_v2s(8), 1);
}

// No holder is created here, so this test stays outside the fixture.
TEST(RunValuesWithoutHolder, ReadZeroAndIgnoreWrites) {
    eng::World world;
    set_v2s(6, 10);
    EXPECT_EQ(get_v2s(6), 0);
}

TEST_F(RunValues, ScoreAddsAtLeastOneAndFloatsOnlyInNormalAndArcade) {
    eng::Instance* foe = world.create<eng::Instance>(300, 700);
    foe->set_field("digy", -40);
    struct Case { double mode, n, added; bool floats; };
    // The amount added is n but at least 1: 0 and -3 both add 1, while 2.5 is kept as it is. Modes
    // 0 and 3 return a popup; the others return null but still add the score.
    const Case cases[] = {{0, 0, 1, true},  {0, -3, 1, true}, {0, 25, 25, true}, {3, 2.5, 2.5, true},
                          {1, 7, 7, false}, {2, 7, 7, false}, {9, 0, 1, false}};
    for (const Case& c : cases) {
        global.g_mode = c.mode;
        const double before = get_v2s(6);
        const int popups = eng::count<ef_num>();
        ef_num* e = s_add_score(*foe, c.n);
        EXPECT_DOUBLE_EQ(get_v2s(6), before + c.added) << "mode " << c.mode << " n " << c.n;
        EXPECT_EQ(e != nullptr, c.floats) << "mode " << c.mode;
        EXPECT_EQ(eng::count<ef_num>(), popups + (c.floats ? 1 : 0));
        if (!e) continue;
        EXPECT_EQ(e->num.num(), c.added);
        EXPECT_EQ(e->type, 5);
        EXPECT_EQ(e->image_alpha, 2);
        // The foe's digy of -40 lifts the popup further, to 700 - 30 - 40 - 100 = 530. Its x may
        // fall up to 30 to either side of the foe's 300.
        EXPECT_EQ(e->y, 700 - 30 - 40 - 100);
        EXPECT_GE(e->x, 270);
        EXPECT_LE(e->x, 330);
    }
}

}  // namespace
}  // namespace game
