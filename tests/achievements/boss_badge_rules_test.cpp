// The boss badge rules as the fight reports drive them: for each family the reports that
// raise a level, the thresholds around it, the gates and the settling at the boss's death.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "achievements/badge_ids.h"
#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/boss_traits.h"
#include "core/digit_string.h"
#include "core/run_values.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Arms one badge attempt at a time, feeds it fight reports and looks at what gets queued. A Case
// holds the opponent, the stored level, the run state and the reports; arm writes that state and
// calls ac_title_set, play sends the reports to ac_eneny in order, and check compares the queued
// records and the status line. An earned step leaves an o_ac record and no change in the save,
// which is why the helpers search the records. Run, save and globals carry over between the cases
// of a test, so arm rewrites the state that a Case names.
struct Call {
    double event, badge, arg;
    std::optional<double> value;
};
// Event 0 without a value. The meaning of arg depends on the badge: for 3 it tells the hero's shot
// (1) from the boss's (0), for 28 it is the amount stolen, for 49 the seconds fought, and for
// badges above 50 the level the report is meant for.
Call hit(double badge, double arg = 0) { return {0, badge, arg, std::nullopt}; }
// The same event with value 7, which the rules can tell from a plain report: at level 1 badge 7
// ignores it, while at level 7 badge 20 counts nothing else.
Call hit7(double badge, double arg = 0) { return {0, badge, arg, 7}; }
// Also event 0, with the level in arg and an amount or outcome in value: 100 stolen for badge 73,
// or 0 for a strike and 1 for a jump for badge 51 at level 6.
Call flag(double badge, double level, double value) { return {0, badge, level, value}; }
// Event 2, the boss's death. Rules that set a limit for the whole fight are settled here, since
// staying within the limit earns nothing before the kill.
Call die(double badge) { return {2, badge, 0, std::nullopt}; }
// Event 3. At level 5 it reports the purchase of the badge's treasure; for badge 51 at level 3 it
// raises the lord's count of gun changes, the right-hand number in [2/1].
Call stored(double badge, double level) { return {3, badge, level, std::nullopt}; }
std::vector<Call> times(int n, const Call& c) { return std::vector<Call>(static_cast<std::size_t>(n), c); }
// Keeps the order, left list first, which matters because a failed attempt stays failed whatever
// is reported later. The left list is taken by value, so the caller's list is not altered.
std::vector<Call> operator+(std::vector<Call> a, const std::vector<Call>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Wraps a single report so that operator+ accepts it: times(5, hit(2)) + one(die(2)) gives six
// reports.
std::vector<Call> one(const Call& c) { return {c}; }

// The last three fields have defaults, so a row may end at info. The opponent's number and the
// badge number in the calls agree in the rows up to 50 but differ above: opponent 58 is reported
// as badge 51, and opponent 53 as 73.
struct Case {
    const char* what;
    double enemy;            // the opponent whose badge is armed
    double level;            // the badge's stored level at arming
    double difficulty;
    std::vector<Call> calls;
    bool earned;             // a record for level + 1 is queued
    const char* info;        // the status line afterwards; nullptr: not checked
    double samsara = 0;
    double awakened = 0;
    double mode = 0;
};

class BossBadgeRules : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_run(0);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use run()
        // without checking it again.
        ASSERT_NE(run(), nullptr);
    }
    void clear_records() {
        // The pointers are gathered first, so the walk over the records has ended before one of
        // them is destroyed.
        for (o_ac* r : records()) eng::instance_destroy(*r);
    }
    std::vector<o_ac*> records() {
        std::vector<o_ac*> out;
        eng::with<o_ac>([&](o_ac& r) { out.push_back(&r); });
        return out;
    }
    // Type 0 is a level record. Kill digits are queued as type 1 and must not pass for a raised
    // level.
    bool level_queued(double badge, double level) {
        for (o_ac* r : records())
            if (r->type == 0 && r->ac_delay_id == badge && r->ac_delay_lv == level) return true;
        return false;
    }
    // Leaves g_gunid and g_guide alone, so a test that changes those has to set them itself. The
    // records go first, otherwise one queued by the previous case could make this one look earned.
    void arm(const Case& c) {
        clear_records();
        global.g_mode = c.mode;
        set_v2s(v2s_rblv, c.samsara);
        set_ac(ac_e2id(c.enemy), c.level);
        run()->system_hard = c.difficulty;
        if (enemy* e = g().first<enemy>()) e->aboss_num = c.awakened;
        // Has to come last because arming already reads the state above: boss 11 at difficulty 1
        // shows 难度未满足 before a single report is sent.
        ac_title_set(c.enemy);
    }
    void play(const Case& c) {
        arm(c);
        for (const Call& k : c.calls) ac_eneny(k.event, k.badge, k.arg, k.value);
    }
    void check(const Case& c) {
        SCOPED_TRACE(c.what);
        play(c);
        const double badge = ac_e2id(c.enemy);
        // A badge rises one step at a time, so a case stored at level 6 looks for a record of
        // level 7.
        EXPECT_EQ(level_queued(badge, c.level + 1), c.earned);
        // A null pointer skips the comparison, while an empty string demands an empty status line.
        if (c.info) {
            EXPECT_EQ(run()->boss_ac_info, c.info);
        }
        // Nothing reaches the save before a save point.
        EXPECT_EQ(get_ac(badge), c.level);
    }
};

// A kill adds 2 to the saved digit, and the step is earned once the digit reaches the goal. With a
// goal of five it runs 0, 2, 4 and the third kill makes 6; a goal of two needs one kill, and a
// goal of three is met by 2 + 2 = 4.
TEST_F(BossBadgeRules, KillCountersCountTwoAKillAndWaitForTheirSavePoint) {
    struct K {
        const char* what;
        double boss, level, difficulty, digit;
        bool earned;
        double written;   // the digit record's value, -1 for none
        const char* info;
    } cases[] = {
        {"boss 1, first kill of five", 1, 0, 1, 0, false, 2, "[0/5]"},
        {"boss 1, third kill earns", 1, 0, 1, 4, true, -1, "[4/5]"},
        {"boss 11 below its difficulty", 11, 0, 1, 0, false, -1, "难度未满足"},
        {"boss 31 needs two: one kill", 31, 0, 3, 0, true, -1, "[0/2]"},
        {"boss 45 harder series needs three", 45, 3, 4, 2, true, -1, "[2/3]"},
        {"boss 45 harder series below d4", 45, 3, 3, 2, false, -1, "难度未满足"},
        {"boss 5 harder series first kill", 5, 3, 2, 0, false, 2, "[0/5]"},
    };
    for (const K& k : cases) {
        SCOPED_TRACE(k.what);
        // The series at level 3 keeps its digit 50 places further on, so boss 5 uses place 5 at
        // level 0 and place 55 at level 3.
        const double index = k.level == 0 ? k.boss : k.boss + 50;
        set_sv("ac_e", index, k.digit);
        // Just the state fields count here; arm does not look at calls, earned or info.
        arm({k.what, k.boss, k.level, k.difficulty, {}, false, nullptr});
        // Read before the kill, so it shows the saved digit: [4/5] even in the case that goes on
        // to earn.
        EXPECT_EQ(run()->boss_ac_info, k.info);
        ac_eneny(2, k.boss, 0);
        EXPECT_EQ(level_queued(k.boss, k.level + 1), k.earned);
        bool digit = false;
        // A kill that falls short queues a digit record, one that earns queues the level record
        // instead, and one below its difficulty queues neither.
        for (o_ac* r : records())
            if (r->type == 1) {
                digit = true;
                EXPECT_EQ(r->ac_delay_id, index);
                EXPECT_EQ(r->ac_delay_num, k.written);
                // The size of the step travels with the new digit, so that the game-over pass can
                // step the record back by the same amount, here from 2 to 0.
                EXPECT_EQ(r->ac_delay_adn, 2);
            }
        EXPECT_EQ(digit, k.written >= 0);
        EXPECT_EQ(get_sv("ac_e", index), k.digit) << "the digit waits for its save point";
    }
}

// Three shapes of rule appear. A goal earns as soon as it is reached, a limit fails when it is
// passed and otherwise earns at the death, and a streak goes back to zero on a strike: for boss
// 10, 24 hits, a strike and one more hit leave [1/25].
TEST_F(BossBadgeRules, TraitFeatsAtLevelsOneAndFour) {
    // The rows come in pairs on both sides of a bound, and whether the bound itself counts
    // differs. Boss 33 adds 3 a heal and must pass 60, so 20 heals give 60 and fall short while
    // the 21st gives 63; boss 28 needs 501 stolen, not 500; boss 2 still earns with exactly 5
    // hits. Order matters for boss 42: giving up the gun after four breaks fails, and two more
    // breaks do not repair it.
    const Case cases[] = {
        {"2: five hits and the kill", 2, 1, 1, times(5, hit(2)) + one(die(2)), true, "[5/5]"},
        {"2: a sixth hit fails, even the killing one", 2, 1, 1, times(6, hit(2)) + one(die(2)), false, "已失败"},
        {"1: struck twice", 1, 1, 1, times(2, hit(1)), true, "已完成"},
        {"1: struck once", 1, 1, 1, times(1, hit(1)), false, "[1/2]"},
        {"21 at level 4 needs d3", 21, 4, 2, times(20, hit(21)), false, "难度未满足"},
        {"3: as many shots as the boss", 3, 1, 1, times(2, hit(3, 1)) + times(2, hit(3, 0)) + one(die(3)), false, "[2/2]"},
        {"3: one shot more", 3, 1, 1, times(3, hit(3, 1)) + times(2, hit(3, 0)) + one(die(3)), true, "[3/2]"},
        {"5: out of ammunition, then the kill", 5, 1, 1, {hit(5), die(5)}, true, "已完成"},
        {"5: never out of ammunition", 5, 1, 1, {die(5)}, false, nullptr},
        {"6 at level 4: a strike resets the grazes", 6, 4, 1, {hit(6, 0), hit(6, 1), hit(6, 0)}, false, "[1/2]"},
        {"6 at level 4: two grazes in a row", 6, 4, 1, {hit(6, 0), hit(6, 1), hit(6, 0), hit(6, 0)}, true, "已完成"},
        {"6 at level 1 ignores strikes", 6, 1, 1, {hit(6, 1), hit(6, 0)}, true, "已完成"},
        {"7: value-7 reports never reach level 1", 7, 1, 1, times(3, hit7(7)), false, nullptr},
        {"8 at level 1: a body shot is fine", 8, 1, 1, {hit(8, 1), die(8)}, true, nullptr},
        {"8 at level 1: a head shot fails", 8, 1, 1, {hit(8, 0), die(8)}, false, "已失败"},
        {"10: a strike sets the count back", 10, 1, 1, times(24, hit(10, 0)) + one(hit(10, 1)) + one(hit(10, 0)), false, "[1/25]"},
        {"17: a kill in the air, status untouched", 17, 1, 1, {hit(17, 0)}, true, ""},
        {"17 at level 4 wants a head-shot kill", 17, 4, 1, {hit(17, 0)}, false, nullptr},
        {"19: five strikes then the kill", 19, 1, 1, times(5, hit(19, 0)) + one(die(19)), true, "已完成"},
        {"19: five strikes, no kill", 19, 1, 1, times(5, hit(19, 0)), false, "已完成"},
        {"20: three broken shields allowed", 20, 1, 1, times(3, hit(20)) + one(die(20)), true, "[3/3]"},
        {"20 at level 4: the first one fails", 20, 4, 1, {hit(20), die(20)}, false, "已失败"},
        {"28 at level 4 counts past 500 stolen", 28, 4, 3, {hit(28, 300), hit(28, 200)}, false, "[500/500]"},
        {"28 at level 4: past 500", 28, 4, 3, {hit(28, 300), hit(28, 201)}, true, "已完成"},
        {"33: heals add three", 33, 1, 3, times(20, hit(33)), false, "[60/60]"},
        {"33: the 21st heal", 33, 1, 3, times(21, hit(33)), true, "已完成"},
        {"42 at level 4: giving up the gun after five breaks", 42, 4, 4, times(5, hit(42, 1)) + one(hit(42, 2)) + one(die(42)), true, "已完成"},
        {"42 at level 4: giving up the gun too soon", 42, 4, 4, times(4, hit(42, 1)) + one(hit(42, 2)) + times(2, hit(42, 1)) + one(die(42)), false, "已失败"},
        {"42 at level 1: a break while holding ammunition", 42, 1, 3, {hit(42, 0), die(42)}, false, "已失败"},
        {"46: twenty seconds are enough, no kill", 46, 1, 3, {hit(46, 12.5), hit(46, 20.02)}, true, "已完成"},
        {"46: a strike is no fight time", 46, 1, 3, {hit(46, -1), hit(46, 19)}, false, "[19/20]"},
        {"49: ten seconds is the limit", 49, 1, 3, {hit(49, 9.5), die(49)}, true, "[9/10]"},
        {"49: over ten seconds fails", 49, 1, 3, {hit(49, 10.5), die(49)}, false, "已失败"},
        {"50: ten death marks", 50, 1, 3, times(10, hit(50)), true, "已完成"},
        {"48: the top of a jump", 48, 1, 3, {hit(48, 0)}, true, "已完成"},
        {"48 at level 4: any jump fails", 48, 4, 4, {hit(48, 0), hit(48, 1), die(48)}, false, "已失败"},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BossBadgeRules, SharedLevelsTwoSixAndEight) {
    // Agrees with the gun table of the condition texts, where boss 7 also has gun 8.
    const double gun_of_7 = 8;
    global.g_gunid = gun_of_7;
    check({"2: the boss's own gun in hand", 7, 2, 1, {die(7)}, true, nullptr});
    // Stays in force for the rows below, since arm does not touch the gun; they sit at levels 6
    // and 8.
    global.g_gunid = 1;
    check({"2: another gun", 7, 2, 1, {die(7)}, false, nullptr});
    // Level 6 needs samsara 1 and difficulty 2 together, and speed mode rules it out even at
    // samsara 3 and difficulty 5. Level 8 needs samsara 3, so samsara 2 at difficulty 5 falls
    // short.
    const Case cases[] = {
        {"6: normal run, samsara 1, d2", 4, 6, 2, {die(4)}, true, nullptr, 1},
        {"6: difficulty too low settles it", 4, 6, 1, {die(4)}, false, nullptr, 1},
        {"6: no samsara", 4, 6, 2, {die(4)}, false, nullptr, 0},
        {"6: speed mode", 4, 6, 5, {die(4)}, false, nullptr, 3, 0, 1},
        {"8: samsara 2 is not enough", 35, 8, 5, {die(35)}, false, nullptr, 2},
        {"8: samsara 3 at d5", 35, 8, 5, {die(35)}, true, nullptr, 3},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(BossBadgeRules, LevelSevenListensOnlyToTheAwakenedBoss) {
    // The first row sends 25 strikes where 20 would do, so only the missing awakening can hold it
    // back. For boss 20 a broken shield sends a plain report and a value-7 one: nine shields must
    // read [9/10], where counting both would give 18.
    const Case cases[] = {
        {"not awakened", 1, 7, 5, times(25, hit(1)), false, "敌人未觉醒"},
        {"1: twenty strikes", 1, 7, 5, times(20, hit(1)), true, "已完成", 0, 1},
        {"20: only the value-7 report of each broken shield counts", 20, 7, 5,
         times(9, hit(20)) + times(9, hit7(20)), false, "[9/10]", 0, 1},
        {"20: the tenth shield", 20, 7, 5, times(10, hit(20)) + times(10, hit7(20)), true, "已完成", 0, 1},
        {"2: the fourth hit fails", 2, 7, 5, times(4, hit(2)) + one(die(2)), false, "已失败", 0, 1},
        {"2: three hits", 2, 7, 5, times(3, hit(2)) + one(die(2)), true, "[3/4]", 0, 1},
        {"23: own shots do not count as strikes", 23, 7, 5, {hit(23, 0), hit(23, 1), die(23)}, true, nullptr, 0, 1},
        {"23: struck", 23, 7, 5, {hit7(23), die(23)}, false, "已失败", 0, 1},
        {"12: time-limited five", 12, 7, 5, {hit(12), hit7(12, 4.5), die(12)}, true, "[4/5]", 0, 1},
        {"12: over five seconds", 12, 7, 5, {hit7(12, 5.2), die(12)}, false, "已失败", 0, 1},
        {"28: the awakening strike", 28, 7, 5, {hit(28, 900), hit7(28)}, true, "已完成", 0, 1},
    };
    for (const Case& c : cases) check(c);
}

// A report counts only if its level is the stored one: with level 1 armed, a report for level 2
// changes nothing.
TEST_F(BossBadgeRules, LordRules) {
    // The status tells a closed gate from a lost attempt: 难度未满足 means the difficulty is too low,
    // 已失败 that the gate was open and the rule broken. Opponents 59 and 60 are both reported as
    // badge 61, yet at level 1 only the kill of 59 earns. At level 4 the fifth strike fails, so
    // [4/5] is the last count that still wins.
    const Case cases[] = {
        {"lord 58 level 0: a perfect result", 58, 0, 2, {flag(51, 0, 0)}, true, "已完成"},
        {"lord 58 level 0 below d2", 58, 0, 1, {flag(51, 0, 0)}, false, "难度未满足"},
        {"a report for another level", 61, 1, 3, {hit(52, 2)}, false, nullptr},
        {"lord 58 level 6: two strikes", 58, 6, 3, {flag(51, 6, 0), flag(51, 6, 0), die(51)}, true, "[2/3]"},
        {"lord 58 level 6: the third strike", 58, 6, 3, {flag(51, 6, 0), flag(51, 6, 0), flag(51, 6, 0), die(51)}, false, "已失败"},
        {"lord 58 level 6: one jump", 58, 6, 3, {flag(51, 6, 1), die(51)}, false, "已失败"},
        {"lord 58 level 3: more gun changes than the lord", 58, 3, 3,
         {hit(51, 3), stored(51, 3), hit(51, 3), die(51)}, true, "[2/1]"},
        {"lord 58 level 3: as many", 58, 3, 3, {hit(51, 3), stored(51, 3), die(51)}, false, "[1/1]"},
        {"any lord level 4: four strikes", 62, 4, 3, times(4, hit(53, 4)) + one(die(53)), true, "[4/5]"},
        {"any lord level 4: the fifth strike", 62, 4, 3, times(5, hit(53, 4)) + one(die(53)), false, "已失败"},
        {"level 4 opens at [0/5]", 62, 4, 3, {}, false, "[0/5]"},
        {"lord 64 level 1: ten weak points", 64, 1, 2, times(10, hit(55, 1)), true, "已完成"},
        {"flag rule: value 0 fails", 63, 6, 3, {flag(54, 6, 0), flag(54, 6, 1)}, false, "已失败"},
        {"flag rule: value 1", 63, 6, 3, {flag(54, 6, 1)}, true, "已完成"},
        {"lord 2 below d3 at level 2", 61, 2, 2, {hit(52, 2)}, false, "难度未满足"},
        {"lord 71 level 3 opens at d2", 71, 3, 2, {hit(79, 3)}, false, "已失败"},
        {"map 0 lord 60 cannot earn level 1", 60, 1, 3, {die(61)}, false, "已失败"},
        {"map 0 lord 59 earns level 1 clean", 59, 1, 3, {die(61)}, true, nullptr},
        {"map 0 lord 59 cannot earn level 6", 59, 6, 3, {die(61)}, false, "已失败"},
        {"lord level 8 has no rule", 58, 8, 5, {flag(51, 8, 1), die(51)}, false, ""},
        {"lord 68 level 1: struck by its poison", 68, 1, 5, {hit(59, 1), die(59)}, false, "已失败"},
        {"lord 84 has no level-1 rule", 84, 1, 5, {hit(65, 1), die(65)}, false, nullptr},
    };
    for (const Case& c : cases) check(c);
}

// Some steps open their card at once, while the record still waits for its save point.
TEST_F(BossBadgeRules, ToastsTheRulesOpenThemselves) {
    struct T {
        const char* what;
        Case c;
        double toast_level;
    } cases[] = {
        {"lord level 7: a perfect fight", {"", 62, 7, 3, {hit(53, 7)}, true, "已完成"}, 8},
        {"lord 65 level 3: a sharp-shooting kill", {"", 65, 3, 3, {flag(56, 3, 1)}, true, "已完成"}, 4},
        {"level 5: buying the badge's treasure", {"", 7, 5, 1, {stored(7, 5)}, true, nullptr}, 6},
    };
    for (const T& t : cases) {
        SCOPED_TRACE(t.what);
        // Clears cards left by the previous case, so that first<ui_acinfo>() below can only find
        // one opened by this case.
        eng::with<ui_acinfo>([](ui_acinfo& c) { eng::instance_destroy(c); });
        check(t.c);
        ui_acinfo* card = g().first<ui_acinfo>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->acid, ac_e2id(t.c.enemy));
        // The card shows the level just earned, one above the stored level: 8 for an attempt armed
        // at 7.
        EXPECT_EQ(card->aclv, t.toast_level);
        EXPECT_EQ(card->type, 1);
    }
    // A badge without a treasure is not raised by a purchase; other reports at 5 do nothing.
    eng::with<ui_acinfo>([](ui_acinfo& c) { eng::instance_destroy(c); });
    // Badge 6 has a medal entry as its level 5 reward, so the purchase report has nothing to
    // match. The hit and the kill show that fight reports cannot raise level 5 either.
    check({"6 has no treasure", 6, 5, 1, {stored(6, 5), hit(6), die(6)}, false, nullptr});
    check({"a purchase of a badge at another level", 7, 4, 1, {stored(7, 5)}, false, nullptr});
    EXPECT_EQ(g().count<ui_acinfo>(), 0);
}

TEST_F(BossBadgeRules, SinRules) {
    // The same total can mean opposite things: 100 + 200 = 300 stolen breaks the limit at greed
    // level 1, whereas 150 + 150 = 300 of debt earns level 3. The gates read samsara as well as
    // difficulty, so lust level 0 opens at samsara 1 with difficulty 1 but stays shut at samsara 0
    // with difficulty 5.
    const Case cases[] = {
        {"greed level 1: thefts reaching 300 fail", 53, 1, 2, {flag(73, 1, 100), flag(73, 1, 200), die(73)}, false, "已失败"},
        {"greed level 1: 299 stolen", 53, 1, 2, {flag(73, 1, 100), flag(73, 1, 199), die(73)}, true, "[299/300]"},
        {"greed level 3: 300 of debt", 53, 3, 3, {flag(73, 3, 150), flag(73, 3, 150)}, true, "已完成", 2},
        {"greed level 3 needs samsara 2", 53, 3, 3, {flag(73, 3, 400)}, false, "难度未满足", 1},
        {"sloth level 3: the tenth wrong rune", 54, 3, 3, times(10, hit(74, 3)), true, "已完成", 2},
        {"sloth level 1: one wrong rune fails", 54, 1, 2, {hit(74, 1), die(74)}, false, "已失败"},
        {"lust level 0: samsara 1 and the kill", 51, 0, 1, {die(71)}, true, nullptr, 1},
        {"lust level 0 without samsara", 51, 0, 5, {die(71)}, false, "难度未满足", 0},
        {"wrath level 7 at samsara 4, d3", 55, 7, 3, {die(75)}, false, nullptr, 4},
        {"wrath level 7 at samsara 4, d4", 55, 7, 4, {die(75)}, true, nullptr, 4},
        {"envy level 1: nine hits", 56, 1, 2, times(9, hit(76, 1)) + one(die(76)), true, "[9/10]"},
        {"envy level 1: the tenth hit", 56, 1, 2, times(10, hit(76, 1)) + one(die(76)), false, "已失败"},
        {"pride level 6: a chaos bullet lost", 57, 6, 3, {hit(77, 6), die(77)}, false, "已失败", 3},
    };
    for (const Case& c : cases) check(c);
}

// The trait hooks that act when the boss's bullet strikes the hero tell the armed badge
// what they took, so a count past a bound follows the real amounts.
TEST_F(BossBadgeRules, TraitHooksOnTheHeroReportWhatTheyTook) {
    player* p = hero();
    enemy* e = g().first<enemy>();
    ASSERT_TRUE(p && e);
    struct H {
        double trait, level;
        void (*prepare)(player&, enemy&);
        // Read after the hook has run, as the starting stock less what is left, so the start value
        // here must equal the one set in prepare. The lambdas capture nothing, which is what lets
        // them convert to plain function pointers.
        double (*expected)();   // the count after one hook: what it took
    };
    const H cases[] = {
        {28, 4, [](player&, enemy&) { set_v2s(4, 400); }, [] { return 400 - get_v2s(4); }},
        {31, 1, [](player&, enemy&) { set_v2s(5, 500); }, [] { return 500 - get_v2s(5); }},
        {33, 1, [](player&, enemy& en) { en.hp = 10; en.hpmax = 100000; en.gunnum = 5; set_v2s(2, 50); },
         [] { return 3.0; }},
        {38, 1, [](player& h, enemy&) { h.p_patk.set(4, 5000); set_v2s(3, 6000); },
         [] { return 6000 - get_v2s(3); }},
    };
    for (const H& h : cases) {
        SCOPED_TRACE(h.trait);
        e->boss = h.trait;
        h.prepare(*p, *e);
        // Arming comes before the hook, because a report sent earlier would meet the badge armed
        // by the previous case. Difficulty 4 keeps the gates of these rows open.
        arm({"", h.trait, h.level, 4, {}, false, nullptr});
        s_boss_skill(*e, h.trait);
        // Without this, a hook that took nothing and reported nothing would still pass the next
        // line as 0 equal to 0.
        EXPECT_GT(run()->boss_ac_num, 0) << "the hook reported";
        EXPECT_EQ(run()->boss_ac_num, h.expected());
    }
    // Only the armed badge counts: a second trait's steal goes nowhere.
    arm({"", 28, 4, 4, {}, false, nullptr});
    // Gives trait 31 something to steal, so a count of 0 means that the report was ignored and not
    // that the hook had nothing to take. It also relies on arming to clear the count left by the
    // last case.
    set_v2s(5, 500);
    s_boss_skill(*e, 31);
    EXPECT_EQ(run()->boss_ac_num, 0);
}

// The attempt's fields come back from the run snapshot; damaged ones take no report.
TEST_F(BossBadgeRules, ADamagedAttemptTakesNoReportAndNeverBreaks) {
    const double nan = 0.0 / 0.0;
    struct D {
        double id, level;
    } cases[] = {{2, nan}, {2, 1e300}, {2, -3}, {2, 1.5}, {2.5, 1}, {1e300, 1}, {nan, 1}, {-7, 0}};
    for (const D& d : cases) {
        SCOPED_TRACE(d.level);
        clear_records();
        // Written straight into the run, as a restored snapshot would be, which bypasses the
        // checks that ac_title_set makes.
        run()->boss_ac_id = d.id;
        run()->boss_ac_lv = d.level;
        run()->boss_ac_state = 0;
        for (double ev : {0.0, 1.0, 2.0, 3.0})
            for (double arg : {0.0, 1.0, 7.0, nan}) {
                // The report names the damaged id itself, so it is not turned away merely for
                // belonging to another badge; NaN is the exception, as it never equals itself. A
                // row sends 4 * 4 * 2 = 32 reports.
                ac_eneny(ev, d.id, arg);
                ac_eneny(ev, d.id, arg, 7);
            }
        EXPECT_TRUE(records().empty());
    }
    // Nothing is compared after these calls; the check is that arming with such ids, and a death
    // reported for whatever is armed then, comes back without a crash.
    for (double id : {nan, 1e300, -1e300, 3.7}) ac_title_set(id);
    ac_eneny(2, run()->boss_ac_id, 0);
}

TEST_F(BossBadgeRules, PracticeAndTheTutorialArmNothing) {
    // An ordinary attempt is armed first, so the zero counts below come from the mode and the
    // guide and not from the lack of an armed badge.
    arm({"normal", 2, 1, 1, {}, false, nullptr});
    run()->boss_ac_info = "";
    global.g_mode = 9;
    set_ac(30, 1);
    ac_title_set(30);
    EXPECT_EQ(run()->boss_ac_id, 2) << "the old attempt stays armed";
    // Six hits would pass the limit of five for boss 2 in a normal run, so a count of 0 shows that
    // the reports were dropped on entry.
    for (int k = 0; k < 6; ++k) ac_eneny(0, 2, 0);
    ac_eneny(2, 2, 0);
    EXPECT_EQ(run()->boss_ac_num, 0);
    EXPECT_TRUE(records().empty());
    // With the mode back to normal, g_guide alone has to stop the reports; the attempt on boss 2
    // is still armed.
    global.g_mode = 0;
    global.g_guide = 3;
    for (int k = 0; k < 6; ++k) ac_eneny(0, 2, 0);
    EXPECT_EQ(run()->boss_ac_num, 0);
    // Put back by hand, because arm does not reset it.
    global.g_guide = -1;
}

TEST_F(BossBadgeRules, ArmingShowsTheConditionAndItsStatus) {
    set_ac(2, 1);
    run()->system_hard = 1;
    ac_title_set(2);
    // The text is taken from the column of the stored level, 1, although the attempt is for level
    // 2.
    EXPECT_EQ(run()->boss_ac_text, text_get("ac_text", 2, 1));
    EXPECT_EQ(run()->boss_ac_info, "[0/5]");
    EXPECT_GT(run()->boss_ac_ss1, 0);
    EXPECT_LE(run()->boss_ac_ss1, 0.8);
    // Level 9 is final: no text, no status, no rule.
    set_ac(2, 9);
    ac_title_set(2);
    EXPECT_EQ(run()->boss_ac_text, "");
    EXPECT_EQ(run()->boss_ac_info, "");
    // The level-7 re-arming only acts on a badge at 7.
    set_ac(5, 6);
    ac_title_set(5, 1);
    // Still 2 from the calls above: with the second argument set, a badge at level 6 is turned
    // away and the armed attempt is left as it was.
    EXPECT_EQ(run()->boss_ac_id, 2);
    set_ac(5, 7);
    ac_title_set(5, 1);
    EXPECT_EQ(run()->boss_ac_id, 5);
    EXPECT_EQ(run()->boss_ac_lv, 7);
}

}  // namespace
}  // namespace game::testing
