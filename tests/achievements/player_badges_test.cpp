// Player badges: the deed that raises each family's levels, the counters and their targets,
// the difficulty and rebirth gates, and where a completed level is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "achievements/ui_acinfo.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "hub/star_shows.h"
#include "objects/enemy.h"
#include "run/lord_result.h"
#include "core/run_log.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

double counter(double badge) { return SC_INI_R(kSaveSection, "_ap" + std::to_string(int(badge)), 0); }
void set_counter(double badge, double v) { SC_INI_W(kSaveSection, "_ap" + std::to_string(int(badge)), v); }

class PlayerBadges : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        start_run(0);
    }
    int cards() { return g().count<ui_acinfo>(); }
    int pending_levels(double badge) {
        int n = 0;
        eng::with<o_ac>([&](o_ac& r) { n += r.type == 0 && r.ac_delay_id == badge; });
        return n;
    }
};

TEST_F(PlayerBadges, EachFamilyRisesByItsOwnRuleAtItsStoredLevel) {
    struct Case {
        const char* what;
        double badge, stored, counter_before, difficulty, rebirth;
        double call_level, amount;
        // Outcome: the counter after the deed (-1: untouched), the level reached, and whether
        // that level is in the save at once (immediate) or waits for the next save point.
        double counter_after;
        bool completes, immediate;
    };
    const Case cases[] = {
        {"hero kill completes level 0 at its target", 137, 0, 998, 1, 0, 0, 1, 1000, true, false},
        {"hero kill short of the target", 137, 0, 10, 1, 0, 0, 1, 12, false, false},
        {"a deed for another level does nothing", 101, 2, 300, 1, 0, 3, 1, -1, false, false},
        {"map prop counts twice its amount", 81, 1, 0, 1, 0, 1, 1, 2, false, false},
        {"map level 1 completes at 30 and is clipped there", 81, 1, 29, 1, 0, 1, 1, 30, true, false},
        {"map feat below the nightmare gate", 84, 4, 0, 3, 0, 4, -99, -1, false, false},
        {"map feat at the nightmare gate", 84, 4, 0, 4, 0, 4, -99, -1, true, true},
        {"map level 7 counts from offset 30 and is immediate", 81, 7, 228, 1, 0, 7, 1, 230, true, true},
        {"band-D outfit needs ten sets", 116, 0, 8, 1, 0, 0, 1, 10, true, false},
        {"band-A outfit level 1 offset 5 target 200", 101, 1, 203, 1, 0, 1, 1, 205, true, false},
        {"band-E outfit level 3 offset 1415", 126, 3, 1500, 1, 0, 3, 7, 1514, false, false},
        {"band-B chaos space below normal", 106, 4, 0, 1, 0, 4, 1, -1, false, false},
        {"band-B chaos space at normal", 106, 4, 0, 2, 0, 4, 1, -1, true, false},
        {"band-E chaos space needs hard", 126, 4, 0, 2, 0, 4, 1, -1, false, false},
        {"outfit feat below rebirth 2", 101, 7, 0, 5, 1, 7, 1, -1, false, false},
        {"outfit feat at rebirth 2 is immediate", 101, 7, 0, 5, 2, 7, 1, -1, true, true},
        {"outfit at level 8 can go no further", 101, 8, 0, 5, 7, 8, 1, -1, false, false},
        {"mixed level 0 at once", 136, 0, 0, 1, 0, 0, 1, -1, true, false},
        {"mixed lord points offset 700", 136, 3, 750, 1, 0, 3, 5, 760, true, false},
        {"hero level 7 below hard adds nothing", 137, 7, 1500, 2, 0, 7, 10, -1, false, false},
        {"hero level 7 at hard counts lord points", 137, 7, 1590, 3, 0, 7, 6, 1600, true, false},
        {"hero skill feat with -99 is immediate", 147, 2, 0, 1, 0, 2, -99, -1, true, true},
        {"level 5 waits for the medal entry", 137, 5, 0, 5, 7, 5, 1, -1, false, false},
        {"named badge completes whatever its level", 97, 3, 0, 1, 0, 3, 1, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        set_ac(c.badge, c.stored);
        set_counter(c.badge, c.counter_before);
        set_v2s(9, c.difficulty);
        set_v2s(121, c.rebirth);
        const int before = cards();
        ac_player(*hero(), 0, c.badge, c.call_level, c.amount);
        EXPECT_EQ(get_ac(c.badge), c.immediate ? c.stored + 1 : c.stored) << "written at once only when immediate";
        // The counter reaches the save only at the save point; it then holds the deed.
        ac_confirm_all();
        EXPECT_EQ(counter(c.badge), c.counter_after < 0 ? c.counter_before : c.counter_after);
        EXPECT_EQ(get_ac(c.badge), c.completes ? c.stored + 1 : c.stored);
        EXPECT_EQ(cards(), before + (c.completes ? 1 : 0)) << "one toast per completed level";
        eng::with<ui_acinfo>([](ui_acinfo& t) { eng::instance_destroy(t); });
    }
}

TEST_F(PlayerBadges, ACompletedLevelWaitsForTheSavePointUnlessImmediate) {
    set_ac(137, 0);
    set_counter(137, 998);
    ac_player(*hero(), 2, 137, 0);
    EXPECT_EQ(get_ac(137), 0) << "not in the save before the next opponent";
    EXPECT_EQ(pending_levels(137), 1);
    ac_confirm_all();
    EXPECT_EQ(get_ac(137), 1);
    EXPECT_EQ(counter(137), 1000);
    // The old level is gone: the same deed again earns nothing more.
    const int before = cards();
    ac_player(*hero(), 2, 137, 0);
    ac_confirm_all();
    EXPECT_EQ(get_ac(137), 1);
    EXPECT_EQ(cards(), before);

    // Named badges are written at once.
    set_ac(92, 0);
    ac_player(*hero(), 0, 92, 0);
    EXPECT_EQ(get_ac(92), 1);
    EXPECT_EQ(pending_levels(92), 0);
}

TEST_F(PlayerBadges, DeedsBetweenSavePointsStartFromTheSavedCounter) {
    set_ac(81, 1);
    set_counter(81, 4);
    ac_player(*hero(), 0, 81, 1);
    ac_player(*hero(), 0, 81, 1);
    ac_confirm_all();
    EXPECT_EQ(counter(81), 6) << "two props in one floor gain one deed";
}

TEST_F(PlayerBadges, QueryShowsProgressOfTheStoredLevelWithoutGates) {
    struct Case {
        double badge, stored, count, difficulty;
        double progress, target;
    };
    const Case cases[] = {
        {137, 0, 998, 1, 998, 1000},
        {137, 7, 1540, 2, 40, 100},    // the hard gate does not hide progress
        {81, 7, 100, 1, 70, 200},
        {126, 2, 1100, 1, 85, 400},
        {136, 2, 560, 1, 60, 200},
        {101, 8, 5000, 5, -1, -1},     // nothing further to show
        {101, 5, 5000, 5, -1, -1},
        {92, 0, 0, 1, -1, -1},         // named badges keep no counter
        {81, 2, 40, 1, -1, -1},        // a level that completes at once
    };
    for (const Case& c : cases) {
        set_ac(c.badge, c.stored);
        set_counter(c.badge, c.count);
        set_v2s(9, c.difficulty);
        const auto q = ac_player(*hero(), 1, c.badge, 0);
        EXPECT_EQ(q[0], c.progress) << c.badge << " at " << c.stored;
        EXPECT_EQ(q[1], c.target) << c.badge << " at " << c.stored;
    }
    // A query never writes.
    EXPECT_EQ(counter(101), 5000);
    EXPECT_EQ(g().count<o_ac>(), 0);
}

TEST_F(PlayerBadges, PracticeAndTheTutorialCountNothing) {
    set_ac(137, 0);
    set_counter(137, 998);
    global.g_mode = 9;
    ac_player(*hero(), 2, 137, 0);
    EXPECT_EQ(g().count<o_ac>(), 0);
    EXPECT_EQ(ac_player(*hero(), 1, 137, 0)[0], -1);
    global.g_mode = 0;
    global.g_guide = 3;
    ac_player(*hero(), 2, 137, 0);
    EXPECT_EQ(g().count<o_ac>(), 0);
    global.g_guide = -1;
    ac_player(*hero(), 2, 137, 0);
    EXPECT_EQ(g().count<o_ac>(), 2) << "the counter and the level";
}

TEST_F(PlayerBadges, TheTheatreOpeningClimbsTheLifetimeBadgesInOnePass) {
    SC_INI_W(kSaveSection, "gun_num", 21);
    SC_INI_W(kSaveSection, "b_star", 60000);
    const int before = cards();
    ac_theatre_open(*run());
    EXPECT_EQ(get_ac(92), 5) << "levels 0-4 at once; level 6 waits for 100 runs and level 5";
    EXPECT_EQ(get_ac(94), 3);
    EXPECT_EQ(cards(), before + 8);
    // Again: nothing more to earn.
    ac_theatre_open(*run());
    EXPECT_EQ(get_ac(92), 5);
    EXPECT_EQ(cards(), before + 8);
}

TEST_F(PlayerBadges, QuestAndMedalBadgesClimbByTheirOwnTotals) {
    struct Quest {
        double r0, r1, r2, r3, r4, chain;
        double level;
    };
    const Quest quests[] = {
        {4, 50, 50, 50, 50, 200, 0},    // rank-0 quests hold back the first level
        {5, 0, 0, 0, 0, 9, 1},          // level 0 only: chain points short
        {5, 10, 15, 19, 0, 10, 4},      // rank-3 quests short of level 4
        {5, 10, 15, 20, 30, 100, 5},    // level 5 is the medal entry's, not a total's
    };
    for (const Quest& q : quests) {
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        const double v[6] = {q.r0, q.r1, q.r2, q.r3, q.r4, q.chain};
        for (int k = 0; k < 6; ++k) SC_INI_W(kSaveSection, "aac_" + std::to_string(100 + k), v[k]);
        ac_quest_pass(*run());
        EXPECT_EQ(get_ac(95), q.level) << q.r0 << "/" << q.chain;
    }
    // From level 6 on: chain points, rank-4 quests, then all quests together.
    set_ac(95, 6);
    for (int k = 0; k < 5; ++k) SC_INI_W(kSaveSection, "aac_" + std::to_string(100 + k), 100);
    SC_INI_W(kSaveSection, "aac_105", 100);
    ac_quest_pass(*run());
    EXPECT_EQ(get_ac(95), 9);

    struct Medal {
        double entries, len, level;
    };
    const Medal medals[] = {{4, 28, 0}, {5, 14, 1}, {10, 15, 3}, {20, 20, 5}, {40, 28, 5}};
    for (const Medal& m : medals) {
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        ac_medal_pass(*run(), m.entries, m.len);
        EXPECT_EQ(get_ac(99), m.level) << m.entries << " entries, length " << m.len;
    }
}

TEST_F(PlayerBadges, TheCollectionBadgeStepsThroughEveryLevelItHasReached) {
    struct Case {
        int gun_hi, out_hi;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {8, 5, {}},
        {16, 10, {0}},
        {24, 15, {0, 1, 2}},
        {40, 25, {0, 1, 2, 3, 4}},
        {56, 35, {0, 1, 2, 3, 4, 6, 7}},
        {24, 5, {2}},   // the guns alone: level 2 is met, the levels below are not
    };
    for (const Case& c : cases) {
        auto gun = [&](int id) { return id <= c.gun_hi ? 1.0 : -1.0; };
        auto out = [&](int id) { return id <= c.out_hi ? 1.0 : -1.0; };
        EXPECT_EQ(collection_badge_levels(gun, out), c.levels) << c.gun_hi << "/" << c.out_hi;
    }
    // One pass from level 1 with everything owned climbs to the reward level and stops.
    set_ac(93, 1);
    for (int lv : cases[4].levels) ac_player(*hero(), 0, 93, lv);
    EXPECT_EQ(get_ac(93), 5);
}

// In the running game: a kill counts for the hero's badge, and the count reaches the save
// when the next opponent arrives.
class PlayerBadgesInARun : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SC_INI_STR_W(kSaveSection, "ac0", "0");
    }
};

TEST_F(PlayerBadgesInARun, AKillCountsForTheHeroAndIsSavedWhenTheNextOpponentArrives) {
    set_counter(137, 996);
    start_duel(0);
    set_v2s(2, 100000);
    enemy* first = g().first<enemy>();
    ASSERT_NE(first, nullptr);
    const double first_id = first->id();
    first->hp = 0;
    ASSERT_TRUE(g().step_until([&] {
        enemy* e = g().first<enemy>();
        return e && e->id() != first_id && e->pp == 1;
    }, 2000));
    g().step(5);
    EXPECT_EQ(counter(137), 998) << "one kill, twice its amount";
    EXPECT_EQ(get_ac(137), 0);
    // The run log names the badge and its count.
    bool logged = false;
    for (std::size_t k = 0; k < static_cast<std::size_t>(run()->GLOG_num); ++k) {
        const GlogEntry e = glog_parse(run()->GLOG.get(k).text());
        logged = logged || (e.kind == kGlogBadge && e.id == 137 && e.text == "[" + ac_name(137) + "]徽章计数:998/1000");
    }
    EXPECT_TRUE(logged);

    // The second kill completes level 0: written at the following arrival, with its toast.
    enemy* second = g().first<enemy>();
    const double second_id = second->id();
    second->hp = 0;
    bool toast = false;
    ASSERT_TRUE(g().step_until([&] {
        eng::with<ui_acinfo>([&](ui_acinfo& c) { toast = toast || (c.acid == 137 && c.aclv == 1 && c.type == 1); });
        enemy* e = g().first<enemy>();
        return e && e->id() != second_id && e->pp == 1;
    }, 3000));
    g().step(5);
    EXPECT_TRUE(toast);
    EXPECT_EQ(counter(137), 1000);
    EXPECT_EQ(get_ac(137), 1);
}

// A lord beaten with a badge's medal entry in the star medal turns that badge's reward trial
// (level 5) into the reward for good (level 6), once, with its toast.
TEST_F(PlayerBadgesInARun, ALordBeatenWithTheEntryInTheMedalUnlocksTheRewardOnce) {
    SC_INI_STR_W(kSaveSection, "starmedal_str", "81|14|");   // entries of badges 81 and 101
    set_ac(81, 5);
    set_ac(101, 4);
    start_duel(0);
    std::vector<double> carried;
    for (std::size_t k = 0; k < 28; ++k)
        if (run()->acsmid.num(k) > 0) carried.push_back(run()->acsmid.num(k));
    EXPECT_EQ(carried, (std::vector<double>{81, 101})) << "each entry finds the badge that unlocks it";

    set_v2s(2, 100000);
    enemy* lord = await_lord();
    ASSERT_NE(lord, nullptr);
    const double lord_id = lord->id();
    // The boss panel carries the lord's badge condition at its stored level.
    g().step(90);
    EXPECT_EQ(run()->boss_ac_text, text_get("ac_text", 51, 0));
    EXPECT_TRUE(g().drew_text(run()->boss_ac_text));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("badge_boss_panel.png")));
    int toasts_81 = 0;
    std::vector<double> seen;
    ASSERT_TRUE(g().step_until([&] {
        enemy* l = eng::find<enemy>(lord_id);
        if (l && l->die == 0) l->hp = 0;
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            if (c.acid == 81 && c.aclv == 6 && std::find(seen.begin(), seen.end(), c.id()) == seen.end()) {
                seen.push_back(c.id());
                ++toasts_81;
            }
        });
        return g().exists<ui_result>();
    }, 6000));
    EXPECT_EQ(get_ac(81), 6);
    EXPECT_EQ(get_ac(101), 4) << "a badge not on trial is left alone";
    EXPECT_EQ(toasts_81, 1);
}

}  // namespace
}  // namespace game::testing
