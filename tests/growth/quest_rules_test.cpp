// The quests' rules: targets, texts and rewards by rank; the drawing of new quests; progress,
// completion and failure inside a run; and what a run's start does to the four slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "core/snapshot.h"
#include "core/sys_all.h"
#include "core/str_catalogue.h"
#include "engine/util/random.h"
#include "engine/util/value.h"
#include "equipment/sys_event.h"
#include "growth/quests.h"
#include "growth/wallet.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;

// Checks the quest functions by hand-made calls and inside real runs. A test writes four quest
// strings and states into the save with hold(), starts a run that takes them up, moves them with
// quest_ck or quest_fail, and compares the controller's quest_state and quest_num with run
// variables 111 to 114 and the saved q_sta keys. Slots have to be held before start_run, and
// leave() comes between two runs of one test. A quest string is "id|rank", with a third field for
// ids 15 to 17; a state is 0 while open, 1 when done, 2 when claimed and -1 when failed.
class Quests : public EnemyTest {
protected:
    // The four slots as the save holds them before the run starts.
    static void hold(const Texts& q, std::vector<double> states = {0, 0, 0, 0}) {
        // Both lists are indexed up to 3 with no size check, so a caller has to pass four quests
        // and, if it passes states at all, four of them.
        for (int k = 0; k < 4; ++k) {
            SC_INI_STR_W(kSaveSection, "q_str" + std::to_string(k), q[static_cast<std::size_t>(k)]);
            SC_INI_W(kSaveSection, "q_sta" + std::to_string(k), states[static_cast<std::size_t>(k)]);
        }
    }
    // Back to the hub, so the next run starts afresh.
    void leave() {
        rm_to(kHubRoom);
        g().step();
    }
    // Reads the save and not the controller, so a state changed only in memory shows as a
    // mismatch. A missing key reads as 0, the same as an open quest.
    static double saved_state(int k) { return SC_INI_R(kSaveSection, "q_sta" + std::to_string(k), 0); }
    // Copies the live states for comparing with a whole list at once. It goes through run(), so it
    // can only be called while a run exists.
    std::vector<double> states() {
        std::vector<double> v;
        for (std::size_t k = 0; k < 4; ++k) v.push_back(run()->quest_state.num(k));
        return v;
    }
};

// ---- tables ---------------------------------------------------------------------------------

TEST_F(Quests, TargetsAndRewardsFollowTheRank) {
    // `target` is the two-argument answer, `shown` the one with a third argument of 1. They agree
    // for quests that count something, such as 500 kills for 1|4, and differ where the rank picks
    // a condition: 11|4 has target 4 but shows 1.
    struct Case {
        double id, rank, target, shown;
    } cases[] = {
        {1, 0, 50, 50},     {1, 4, 500, 500},    {3, 2, 50, 50},     {4, 4, 4096, 4096}, {9, 3, 6400, 6400},
        {10, 4, 260, 260},  {11, 0, 1, 1},       {11, 4, 4, 1},      {12, 4, 3, 1},      {13, 1, 3, 1},
        {14, 2, 3, 1},      {15, 4, 2, 2},       {16, 0, 5, 1},      {17, 4, 12, 12},    {20, 4, 60, 60},
        {20, 9, 60, 60},    // a rank above 4 counts as 4
        {0, 2, 1, 1},       {21, 0, 1, 1},       {-3, 1, 1, 1},      // ids outside 1-20
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_quest_num(c.id, c.rank), c.target) << c.id << "|" << c.rank;
        EXPECT_EQ(get_quest_num(c.id, c.rank, 1), c.shown) << c.id << "|" << c.rank;
    }
    // Rewards double with the rank, 200 at rank 0 up to 200 x 16 = 3200 at rank 4. Ranks outside
    // 0-4 and fractions pay 0, whereas get_quest_num treats a rank of 9 as 4.
    const double pay[][2] = {{0, 200}, {1, 400}, {2, 800}, {3, 1600}, {4, 3200}, {5, 0}, {-1, 0}, {1.5, 0}};
    for (const auto& p : pay) EXPECT_EQ(get_quest_cost(p[0]), p[1]) << p[0];
}

TEST_F(Quests, TextsCarryTheModeTheTargetAndTheNamedBossOrMap) {
    const std::string boss7 = "[" + s_get_str(5, 7) + "]", map3 = "[" + s_get_str(21, 3) + "]";
    const std::string map10 = "[" + s_get_str(21, 10) + "]";
    // If the catalogue lookup gave nothing, the expected text and the quest text could both hold
    // empty brackets and still match, so the name has to be there first.
    ASSERT_NE(boss7, "[]");
    struct Case {
        double id, rank, extra;
        std::string text;
    } cases[] = {
        {6, 2, 0, "<任意模式>\n局内持有金币超过3000"},
        {1, 4, 0, "<任意模式>\n击败500个敌人"},
        {10, 1, 0, "<常规>\n通关时杀敌数不超过400"},
        {11, 1, 0, "<常规><轻松以上>\n完成通关"},
        {11, 4, 0, "<常规><噩梦以上>\n完成通关"},
        {12, 2, 0, "<常规><轻松以上>\n不复活完成通关"},
        {12, 3, 0, "<常规><正常以上>\n不复活完成通关"},
        {13, 0, 0, "<挑战>\n达成A以上评价"},
        {13, 3, 0, "<挑战>\n无伤击败领主"},
        {13, 4, 0, "<挑战>\n游戏开始即可完成,白嫖之王~"},
        {14, 1, 0, "<竞速>\n完成通关"},
        {14, 3, 0, "\n完成通关"},
        {15, 4, 7, "<任意模式>\n击败" + boss7 + "2次"},
        {16, 4, 10, "<任意模式>\n通过" + map10 + "达成X评价"},
        {17, 2, 3, "<常规>\n在" + map3 + "击中5个场景元素"},
    };
    for (const Case& c : cases) EXPECT_EQ(get_quest_text(c.id, c.rank, c.extra), c.text) << c.id << "|" << c.rank;
}

TEST_F(Quests, DamagedQuestStringsShowSomethingAndCountNothing) {
    // Out-of-range bosses and maps, unknown ids and ranks: a text, never a crash.
    EXPECT_EQ(get_quest_text(15, 2, 999).rfind("<任意模式>\n击败[", 0), 0u);
    // rfind with position 0 can only match at the start, so this is a starts-with test. The words
    // inside the bracket are left open for a map that does not exist.
    EXPECT_EQ(get_quest_text(17, 1, -5).rfind("<常规>\n在[", 0), 0u);
    // Rank 9 gives the text of rank 4, the same clamp that the targets use.
    EXPECT_EQ(get_quest_text(13, 9, 0), "<挑战>\n游戏开始即可完成,白嫖之王~");
    EXPECT_EQ(get_quest_text(0, 0, 0).rfind("<任意模式>\n", 0), 0u);
    EXPECT_EQ(get_quest_text(99, -3, 0).rfind("<任意模式>\n", 0), 0u);
    // Two strings without a usable id, one with a good id but an unreadable rank and extra, and
    // one with a field too many. The last two still have to count.
    hold({"abc", "", "7|x|y", "1|0|0|0"});
    start_run(0);
    // Runs one id past each end of 1-20, so a damaged string taken for id 0 would be caught if it
    // matched. The value 100000 is far above the targets of the two readable quests.
    for (double id = 0; id <= 21; ++id) quest_ck(id, 100000, 1);
    EXPECT_EQ(states(), (std::vector<double>{0, 0, 1, 1})) << "only the readable quests count";
}

TEST_F(Quests, DrawnQuestsKeepToEachIdsRanksAndExtraRanges) {
    // A fixed seed makes the draws repeatable. There are 4000 of them because the set comparisons
    // below need each allowed rank of the ids they name to turn up.
    eng::random_set_seed(11);
    std::set<double> ids;
    std::map<double, std::set<double>> ranks;
    for (int n = 0; n < 4000; ++n) {
        const std::string q = get_quest();
        const double id = eng::Value(string_extract(q, "|", 0)).num();
        const double rank = eng::Value(string_extract(q, "|", 1)).num();
        ids.insert(id);
        ranks[id].insert(rank);
        const bool has_extra = id >= 15 && id <= 17;
        // Two separators mean three fields: only 15, 16 and 17 carry an extra, and a stray third
        // field on another id fails here.
        ASSERT_EQ(std::count(q.begin(), q.end(), '|'), has_extra ? 2 : 1) << q;
        if (!has_extra) continue;
        const double ex = eng::Value(string_extract(q, "|", 2)).num();
        // The row is the rank, the columns are the lowest and highest extra. A drawn "15|2|27" is
        // checked against 21-40. The map table serves 16 and 17 alike, except for 16 at rank 4.
        static const double boss[5][2] = {{1, 10}, {11, 20}, {21, 40}, {31, 50}, {41, 50}};
        static const double map[5][2] = {{0, 0}, {1, 2}, {3, 5}, {6, 9}, {6, 9}};
        const auto r = static_cast<std::size_t>(rank);
        const double lo = id == 15 ? boss[r][0] : map[r][0];
        // Quest 16 at rank 4 is the special case: its map must be exactly 10, so both bounds
        // become 10. Quest 17 at rank 4 stays within 6-9.
        const double hi = id == 15 ? boss[r][1] : id == 16 && rank == 4 ? 10 : map[r][1];
        EXPECT_GE(ex, id == 16 && rank == 4 ? 10 : lo) << q;
        EXPECT_LE(ex, hi) << q;
    }
    // Twenty different ids with 1 as the lowest and 20 as the highest: the whole range is drawn
    // from.
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 20);
    // Some ids are drawn with only part of the ranks: 11 starts at 1, 12 at 2, and 14 stops at 2.
    // Strings such as 14|3 are still understood when a save holds them, as other tests here do.
    EXPECT_EQ(ranks[11], (std::set<double>{1, 2, 3, 4}));
    EXPECT_EQ(ranks[12], (std::set<double>{2, 3, 4}));
    EXPECT_EQ(ranks[14], (std::set<double>{0, 1, 2}));
    EXPECT_EQ(ranks[16], (std::set<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ranks[5], (std::set<double>{0, 1, 2, 3, 4}));
    // A named id and rank still draw the extra from the rank.
    for (int n = 0; n < 50; ++n) {
        const double ex = eng::Value(string_extract(get_quest(15, 2), "|", 2)).num();
        EXPECT_GE(ex, 21);
        EXPECT_LE(ex, 40);
    }
    EXPECT_EQ(get_quest(6, 2), "6|2");
}

TEST_F(Quests, TheFirstFillDrawsFourQuestsOnceAndLeavesHeldOnesAlone) {
    // A "0" in the first slot stands for a save without quests. All four slots are checked
    // afterwards, not just this one.
    SC_INI_STR_W(kSaveSection, "q_str0", "0");
    quest_ini();
    for (int k = 0; k < 4; ++k) {
        // The fallback "0" reads as id 0, outside 1-20, so a slot left without a quest fails the
        // check.
        const std::string q = SC_INI_STR_R(kSaveSection, "q_str" + std::to_string(k), "0");
        const double id = eng::Value(string_extract(q, "|", 0)).num();
        EXPECT_TRUE(id >= 1 && id <= 20) << q;
    }
    hold({"6|2", "1|0", "2|1", "3|3"});
    quest_ini();
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_str0", ""), "6|2");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_str3", ""), "3|3");
}

// ---- progress in a run ------------------------------------------------------------------------

struct Call {
    double id, value;
    // The meaning depends on the id: the boss kind for 15, the map for 16 and 17, and 1 for the
    // clear in 10 and 14. Left out, it is a plain progress report, which is why it is optional and
    // not simply 0.
    std::optional<double> extra = std::nullopt;
};

// In the trait boss case, the two kills of kind 7 finish 15|0|7 at the first, which then stays at
// 1, and bring 15|4|7 to its target of 2; the kill of kind 8 moves neither. In the clear case both
// 16 slots show progress 4, but only the one naming map 3 completes, so progress alone does not
// prove completion.
TEST_F(Quests, ProgressCompletesAndFailsByEachQuestsKind) {
    struct Case {
        const char* what;
        Texts quests;
        std::vector<Call> calls;
        std::vector<double> states, progress;
    } cases[] = {
        {"kills add up to the target",
         {"1|0", "1|0", "2|0", "3|0"}, {{1, 49}, {1, 1}, {2, 29}}, {1, 1, 0, 0}, {50, 50, 29, 0}},
        {"held values replace the progress",
         {"6|2", "7|0", "4|0", "19|0"}, {{6, 2999}, {6, 1000}, {7, 499}, {7, 500}, {4, 200}, {4, 100}},
         {0, 1, 0, 0}, {1000, 500, 100, 0}},
        {"a trait boss counts only its own kind",
         {"15|0|7", "15|4|7", "17|1|2", "17|1|1"}, {{15, 1, 8}, {15, 1, 7}, {15, 1, 7}, {17, 2, 1}},
         {1, 1, 0, 0}, {1, 2, 0, 2}},
        {"the floor limit fails an arrival beyond it and the clear cannot mend it",
         {"10|4", "10|0", "11|0", "12|0"}, {{10, 260}, {10, 261}, {10, 261, 1}}, {-1, 1, 0, 0}, {261, 261, 0, 0}},
        {"the clear completes the clear quests",
         {"14|3", "16|3|3", "16|3|4", "11|2"}, {{14, 0, 1}, {16, 4, 3}, {11, 1}}, {1, 1, 0, 0}, {0, 4, 4, 1}},
        {"a quest kind without a slot moves nothing",
         {"1|0", "2|0", "3|0", "4|0"}, {{5, 100}, {18, 100}}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.quests);
        start_run(0);
        for (const Call& call : c.calls) quest_ck(call.id, call.value, call.extra);
        EXPECT_EQ(states(), c.states);
        for (int k = 0; k < 4; ++k) {
            // The same progress is kept in run variable 111 + slot and in quest_num, and the state
            // also goes to the save. Changing one copy without the others fails here.
            EXPECT_EQ(get_v2s(111 + k), c.progress[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(run()->quest_num.num(static_cast<std::size_t>(k)), c.progress[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(saved_state(k), c.states[static_cast<std::size_t>(k)]) << k;
        }
        leave();
    }
}

TEST_F(Quests, TheDuelsOwnEventsMoveTheQuests) {
    // A trait boss counts once for each of its traits; an opponent without ammunition counts
    // for quest 5; the arrival that makes the floor count 261 fails the rank-X floor limit.
    hold({"15|4|7", "15|0|3", "5|0", "10|4"});
    start_run(0);
    // Waits until the hero is ready, with a limit of 200 steps, so that a stuck start fails the
    // test and does not hang it.
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    // The first kill carries trait 7 twice and so brings 15|4|7 to 2 in one fall. The second has
    // trait 3 for 15|0|3 and no ammunition for quest 5.
    struct Kill {
        double boss, boss2, ammo;
    } kills[] = {{7, 7, 10}, {3, 0, 0}};
    // Waits for an opponent other than `not_id` to be in the fight. The id keeps the one just
    // beaten from being taken for its successor; -1 accepts whoever comes first.
    auto fighting = [&](double not_id) {
        return g().step_until([&] {
            // A boss's fall opens the event wheel: passed by, as a player leaving it.
            eng::with<sys_event>([](sys_event& w) { eng::instance_destroy(w); });
            global.G_UI_ISOPEN = 0;
            const enemy* n = g().first<enemy>();
            return n && n->id() != not_id && n->pp == 1 && global.g_save_pause == 0;
        }, 1500);
    };
    ASSERT_TRUE(fighting(-1));
    for (const Kill& k : kills) {
        enemy& e = *g().first<enemy>();
        // Taken before the kill, because the wait runs until another opponent stands there and `e`
        // may be gone by then.
        const double id = e.id();
        // Traits and ammunition are overwritten just before the fall, so whatever this opponent
        // arrived with does not affect the counts.
        e.boss = k.boss;
        e.boss2 = k.boss2;
        e.gunnum = k.ammo;
        e.hp = 0;
        ASSERT_TRUE(fighting(id));
    }
    EXPECT_EQ(get_v2s(111), 2) << "both traits 7";
    EXPECT_EQ(run()->quest_state.num(0), 1);
    EXPECT_EQ(run()->quest_state.num(1), 1);
    EXPECT_EQ(get_v2s(113), 1) << "the boss without ammunition";
    EXPECT_EQ(run()->quest_state.num(3), 0);
    enemy& e = next_foe(260);   // its arrival counts the 261st floor
    until_fighting(e);
    EXPECT_EQ(get_v2s(114), 261);
    EXPECT_EQ(run()->quest_state.num(3), -1);
    EXPECT_EQ(saved_state(3), -1);
}

TEST_F(Quests, EachSuccessCountsTheRunsChainAndTheBestChainIsKept) {
    // The best chain outlives a run, so it is cleared first; a higher value already in the save
    // would hide the 3 expected below.
    SC_INI_STR_W(kSaveSection, "q_cb", "0");
    hold({"1|0", "6|0", "7|0", "8|0"});
    start_run(0);
    quest_ck(1, 50);
    EXPECT_EQ(run()->quest_suc_time, 3);
    quest_ck(6, 1000);
    quest_ck(7, 500);
    quest_ck(1, 50);   // done already: counted once
    EXPECT_EQ(run()->quest_combo, 3);
    EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb2", 0), 3);
    EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb", 0), 3);
    leave();
    // Two in the next run leave the best chain at 3.
    hold({"1|0", "6|0", "7|0", "8|0"});
    start_run(0);
    // Starting a run clears the current chain in q_cb2 and leaves the best one in q_cb alone.
    EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb2", 0), 0);
    quest_ck(1, 50);
    quest_ck(6, 1000);
    EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb2", 0), 2);
    // The best chain changes only when beaten: 2 against 3 leaves 3.
    EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb", 0), 3);
}

TEST_F(Quests, NothingCountsOutsideARunWhileRestoringOrPastTheTutorialsFirstStep) {
    hold({"1|0", "1|0", "1|0", "1|0"});
    quest_ck(1, 50);   // no run controller: nothing to count, nothing breaks
    EXPECT_EQ(saved_state(0), 0);
    start_run(0);
    const std::vector<std::function<void()>> blockers = {
        [] { global.g_load_status = 1; },
        [] { global.g_guide = 1; },
    };
    for (const auto& block : blockers) {
        // The whole set of globals is copied and put back around each blocker, so the second is
        // tried without the first still in force.
        const Globals saved = global;
        block();
        quest_ck(1, 50);
        global = saved;
        EXPECT_EQ(states(), (std::vector<double>{0, 0, 0, 0}));
        EXPECT_EQ(get_v2s(111), 0);
    }
    global.g_guide = 0;   // the tutorial's first step still counts
    quest_ck(1, 50);
    EXPECT_EQ(saved_state(0), 1);
}

// ---- failure ----------------------------------------------------------------------------------

TEST_F(Quests, ARunsStartFailsTheQuestsItsModeCannotMeet) {
    // Mode select index, then the states of 10, 11, 12, 13 | 14 at ranks 0, 1, 2, 3 | 17, 6, 13|4, 1.
    struct Case {
        const char* mode;
        double index;
        // One list per quest set, in slot order: `first` belongs to sets[0], `second` to sets[1],
        // `third` to sets[2].
        std::vector<double> first, second, third;
    } cases[] = {
        {"normal", 0, {0, 0, 0, -1}, {-1, -1, -1, 0}, {0, 0, -1, 0}},
        {"speed", 2, {-1, -1, -1, -1}, {-1, 0, -1, 0}, {-1, 0, -1, 0}},
        {"challenge", 3, {-1, -1, -1, 0}, {0, -1, -1, 0}, {-1, 0, 1, 0}},
        {"arcade", 1, {-1, -1, -1, -1}, {-1, -1, 0, 0}, {-1, 0, -1, 0}},
        {"practice", 9, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
    };
    // Ranks of 14 differ by mode: rank 0 survives only the challenge, 1 the speed mode, 2 the
    // arcade, and 3 everything but practice. 13|4 is the one quest that a start can complete,
    // giving the 1 in the challenge row.
    const Texts sets[3] = {{"10|0", "11|1", "12|2", "13|0"}, {"14|0", "14|1", "14|2", "14|3"}, {"17|0|0", "6|0", "13|4", "1|0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::vector<double>* want[3] = {&c.first, &c.second, &c.third};
        for (int set = 0; set < 3; ++set) {
            hold(sets[set]);
            start_run(c.index);
            EXPECT_EQ(states(), *want[set]) << "set " << set;
            // The start has to write its failures to the save as well as the controller.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(saved_state(k), (*want[set])[static_cast<std::size_t>(k)]) << set << " " << k;
            leave();
        }
    }
}

TEST_F(Quests, TheFreeChallengeQuestCompletesOnceAndGrantsItsBadge) {
    hold({"13|4", "1|0", "1|0", "1|0"});
    start_run(3);
    EXPECT_EQ(run()->quest_state.num(0), 1);
    // Starting was enough to complete it, and it counts in the run's chain like a success earned
    // by playing.
    EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb2", 0), 1);
    EXPECT_GT(get_ac(171), 0);
    leave();
    // The next challenge run finds it done (or claimed) and does not count it again.
    for (double st : {1.0, 2.0}) {
        // Only the state is rewritten; the slot still holds 13|4, so the start meets the same
        // quest again, first as done and then as claimed.
        SC_INI_W(kSaveSection, "q_sta0", st);
        start_run(3);
        EXPECT_EQ(run()->quest_state.num(0), st);
        EXPECT_EQ(SC_INI_R(kSaveSection, "q_cb2", 0), 0);
        leave();
    }
}

TEST_F(Quests, AnExplicitFailTakesQuestsWithoutAModeRuleAndForceTakesAnyOpenOne) {
    // Slots 1 and 2 hold the same quest, one open and one done, so a single quest_fail for 12
    // addresses both and shows how the state decides.
    hold({"5|0", "12|2", "12|2", "11|1"}, {0, 0, 1, 0});
    start_run(0);
    system& s = *run();
    EXPECT_EQ(s.reborn_quest, 1);
    quest_fail(s, 11);   // normal mode meets it: it stays
    quest_fail(s, 12);
    EXPECT_EQ(states(), (std::vector<double>{0, 0, 1, 0}));
    quest_fail(s, 5);    // no mode of its own: an explicit fail always takes it
    // The third argument forces the failure: open slot 1 goes to -1, though the plain call above
    // left it open, while done slot 2 keeps its 1.
    quest_fail(s, 12, 1);
    EXPECT_EQ(states(), (std::vector<double>{-1, -1, 1, 0}));
    EXPECT_EQ(saved_state(1), -1);
    EXPECT_EQ(saved_state(2), 1) << "a done quest is never failed";
}

TEST_F(Quests, ARevivedNormalRunLosesItsNoReviveQuestAtTheNextKill) {
    hold({"12|2", "1|0", "1|0", "1|0"});
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(3);
    until_fighting(e);
    global.USE_REBORN = 1;   // what a revive leaves behind
    e.hp = 0;
    // The flag returning to 0 is the sign that the kill has been settled. Checking the slot sooner
    // could read it before the failure was applied.
    ASSERT_TRUE(g().step_until([&] { return global.USE_REBORN == 0; }, 300));
    EXPECT_EQ(run()->quest_state.num(0), -1);
    EXPECT_EQ(saved_state(0), -1);
    EXPECT_EQ(get_v2s(112), 1) << "the kill itself still counts";
}

TEST_F(Quests, ARestoredRunKeepsItsFailedQuestsAndItsProgress) {
    hold({"10|4", "1|0", "1|0", "1|0"});
    start_run(0);
    // 300 is over the rank 4 limit of 260, so the quest fails at once, without waiting for the
    // clear.
    quest_ck(10, 300);
    quest_ck(1, 7);
    ASSERT_EQ(saved_state(0), -1);
    save_now();
    // Progress made after the save, 7 + 5 = 12, has to be undone by the load, which brings back 7.
    quest_ck(1, 5);
    load_now();
    g().step();
    // run() is asked for again after the load; a controller reference held from before it should
    // not be relied on.
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(run()->quest_state.num(0), -1);
    // Loading must not reopen a failed quest in the save.
    EXPECT_EQ(saved_state(0), -1);
    EXPECT_EQ(get_v2s(112), 7);
    EXPECT_EQ(run()->quest_num.num(1), 7);
}

// ---- claims -----------------------------------------------------------------------------------

TEST_F(Quests, AClaimPaysSavesTheStateAndCountsTheRankForTheQuestBadge) {
    // The claim is paid on whatever took it; the app controller will do here.
    const eng::Instance& centre = *eng::first<sys_ALL>();
    // Both star totals start from 0, so variable 51 can be compared with the plain sum of the
    // claims.
    SC_INI_W(kSaveSection, "d_star", 0);
    set_v2s(51, 0);
    struct Case {
        // `counter` is 100 + rank. The stars are paid as passed in: slot 3 claims 6400 at rank 4,
        // twice what get_quest_cost gives, and receives all of it.
        double slot, stars, rank, counter;
    } cases[] = {{0, 200, 0, 100}, {1, 800, 2, 102}, {3, 6400, 4, 104}};
    double total = 0;
    for (const Case& c : cases) {
        const double before = get_aac(c.counter);
        quest_get_rewards(centre, c.slot, c.stars, c.rank);
        total += c.stars;
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_sta" + std::to_string(static_cast<int>(c.slot)), ""), "2");
        EXPECT_EQ(get_aac(c.counter), before + 1);
        EXPECT_EQ(get_v2s(51), total);
    }
    // Five rank-C claims earn the badge's first level.
    for (int n = 0; n < 4; ++n) quest_get_rewards(centre, 0, 200, 0);
    // One rank 0 claim in the loop over the cases and four more here make five.
    EXPECT_EQ(get_aac(100), 5);
    EXPECT_GT(get_ac(95), 0);
    // A slot or rank from a damaged save changes nothing it cannot name.
    quest_get_rewards(centre, 7, 100, 0);
    // Slot 2 exists, so it is marked claimed even though rank 9 has no counter; counter 109 stays
    // at 0.
    quest_get_rewards(centre, 2, 0, 9);
    EXPECT_EQ(get_aac(109), 0);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "q_sta2", ""), "2");
}

}  // namespace
}  // namespace game::testing
