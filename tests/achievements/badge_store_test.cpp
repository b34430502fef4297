// The badge level store, the run counters and the pending writes that wait for a save point.
#include <gtest/gtest.h>

#include <string>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

std::string levels() { return SC_INI_STR_R(kSaveSection, "ac0", "0"); }
double counter(double badge) { return SC_INI_R(kSaveSection, "_ap" + std::to_string(int(badge)), 0); }

class BadgeStore : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SC_INI_STR_W(kSaveSection, "ac0", "0");   // a save from before the badges
    }
};

TEST_F(BadgeStore, BadgePIsTheCharacterAtPositionP) {
    for (double id = 1; id <= 211; ++id) EXPECT_EQ(get_ac(id), 0) << id;
    set_ac(7, 3);
    const std::string key = levels();
    ASSERT_EQ(key.size(), 500u);
    EXPECT_EQ(key[6], '3');
    EXPECT_EQ(std::count(key.begin(), key.end(), '0'), 499);
    struct Case {
        double id, level;
    } cases[] = {{1, 9}, {2, 1}, {80, 5}, {150, 2}, {211, 4}};
    for (const Case& c : cases) {
        set_ac(c.id, c.level);
        EXPECT_EQ(levels()[static_cast<std::size_t>(c.id) - 1], '0' + int(c.level)) << c.id;
        EXPECT_EQ(get_ac(c.id), c.level) << c.id;
    }
    // Neighbours are untouched by each write.
    EXPECT_EQ(get_ac(3), 0);
    EXPECT_EQ(get_ac(8), 0);
    EXPECT_EQ(get_ac(7), 3);
}

TEST_F(BadgeStore, IdZeroOnlyLaysDownTheKeyAndBadInputWritesNothing) {
    EXPECT_EQ(set_ac(0, 0), 1);
    EXPECT_EQ(levels(), std::string(500, '0'));
    set_ac(12, 4);
    set_ac(0, 7);
    EXPECT_EQ(get_ac(12), 4) << "id 0 never rewrites a key that exists";
    const std::string before = levels();
    const double bad[][2] = {{-1, 3}, {212, 3}, {12, 10}, {12, -1}, {1e300, 1}, {12, 0.0 / 0.0}};
    for (const auto& b : bad) EXPECT_EQ(set_ac(b[0], b[1]), 0) << b[0] << "," << b[1];
    EXPECT_EQ(levels(), before);
    for (double id : {0.0, -3.0, 212.0, 600.0}) EXPECT_EQ(get_ac(id), 0);
    // A damaged key of letters reads as nothing earned rather than as garbage levels.
    SC_INI_STR_W(kSaveSection, "ac0", "x9");
    EXPECT_EQ(get_ac(1), 0);
    EXPECT_EQ(get_ac(2), 9);
    EXPECT_EQ(get_ac(3), 0);
}

TEST_F(BadgeStore, MedalTiers) {
    const double tiers[] = {-1, 0, 0, 0, 1, 1, 1, 2, 2, 3};
    for (int lv = 0; lv <= 9; ++lv) EXPECT_EQ(ac_lv2medal(lv), tiers[lv]) << lv;
    EXPECT_EQ(ac_lv2medal(-2), -1);
}

TEST_F(BadgeStore, ANoDeathRunKeepsTheHighLevelsBack) {
    start_run(0);
    run()->nodie_mode = 1;
    EXPECT_EQ(set_ac(30, 6), 1);
    for (double lv : {7.0, 8.0, 9.0}) EXPECT_EQ(set_ac(31, lv), 0) << lv;
    EXPECT_EQ(get_ac(30), 6);
    EXPECT_EQ(get_ac(31), 0);
    bool named = false;
    for (const std::string& l : diag_) named = named || l.find("31-9") != std::string::npos;
    EXPECT_TRUE(named) << "the refusal names the badge and level";
    run()->nodie_mode = 0;
    EXPECT_EQ(set_ac(31, 9), 1);
    EXPECT_EQ(get_ac(31), 9);
}

TEST_F(BadgeStore, RunCountersParkOnceTheyReachTheirTarget) {
    start_run(0);
    eng::GArray& c = run()->ac_flag_count;
    ac_fc(4, 1, 3, 90, 0);
    ac_fc(4, 1, 3, 90, 0);
    EXPECT_EQ(c.num(4), 2);
    ac_fcs(4, 0);                 // a broken streak starts again
    EXPECT_EQ(c.num(4), 0);
    ac_fc(4, 5, 3, 90, 0);
    EXPECT_EQ(c.num(4), -10);
    ac_fc(4, 100, 3, 90, 0);
    ac_fcs(4, 0);
    EXPECT_EQ(c.num(4), -10) << "a parked slot stays parked";
    EXPECT_EQ(c.num(5), 0);
    // Slots outside 0-39 touch nothing and never grow the table.
    const std::size_t size = c.size();
    for (double bad : {-1.0, 40.0, 1e15, 0.0 / 0.0}) {
        ac_fc(bad, 1, 1, 90, 0);
        ac_fcs(bad, 2);
    }
    EXPECT_EQ(c.size(), size);
}

// Each kind of record writes its own key once a save point confirms it.
TEST_F(BadgeStore, AConfirmedRecordWritesItsKeyAndAnUnconfirmedOneNothing) {
    start_run(0);
    ac_delay_level(17, 3);
    ac_delay_digit(9, 4, 2);
    ac_delay_counter(120, 36, 2);
    EXPECT_EQ(g().count<o_ac>(), 3);
    EXPECT_EQ(get_ac(17), 0) << "nothing reaches the save before its save point";
    ac_confirm_all();
    EXPECT_EQ(g().count<o_ac>(), 0);
    EXPECT_EQ(get_ac(17), 3);
    EXPECT_EQ(get_sv("ac_e", 9), 4);
    EXPECT_EQ(counter(120), 36);

    ac_delay_level(18, 2);
    eng::instance_destroy(*g().first<o_ac>());
    EXPECT_EQ(get_ac(18), 0);
}

// The game-over pass writes every record and steps it back, so writing it again (a revive
// confirming it) returns the save to how it was before the deed.
TEST_F(BadgeStore, TheGameOverPassWritesAndARevivalRewindsIt) {
    start_run(0);
    set_ac(20, 2);
    set_sv("ac_e", 21, 2);
    SC_INI_STR_W(kSaveSection, "_ap90", "10");
    ac_delay_level(20, 3);
    ac_delay_digit(21, 4, 2);
    ac_delay_counter(90, 14, 4);
    ac_record_all();
    EXPECT_EQ(g().count<o_ac>(), 3) << "the records stay pending";
    EXPECT_EQ(get_ac(20), 3);
    EXPECT_EQ(get_sv("ac_e", 21), 4);
    EXPECT_EQ(counter(90), 14);
    // The player revives: load_now confirms them in their stepped-back form.
    ac_confirm_all();
    EXPECT_EQ(get_ac(20), 2);
    EXPECT_EQ(get_sv("ac_e", 21), 2);
    EXPECT_EQ(counter(90), 10);
}

TEST_F(BadgeStore, ANoDeathRunConfirmsNoHighLevel) {
    start_run(0);
    run()->nodie_mode = 1;
    ac_delay_level(40, 7);
    ac_delay_level(41, 6);
    ac_confirm_all();
    EXPECT_EQ(get_ac(40), 0);
    EXPECT_EQ(get_ac(41), 6);
}

}  // namespace
}  // namespace game::testing
