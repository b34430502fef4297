// The automatic search on a small fixed badge set: what it reads and stores, how it stops
// (target, short stardust, repeats, a finished sequential cycle), what it pays and applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal_search.h"
#include "achievements/medal_tags.h"
#include "art/art.h"
#include "core/markup.h"
#include "core/save_store.h"
#include "engine/util/numtext.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// 8421504 is 0x808080, equal parts of red, green and blue (128 * 65536 + 128 * 256 + 128), so the
// value reads the same in RGB and BGR order.
constexpr int kGrey = 8421504;

// The tests here need no panel on screen: each one prepares the save, loads a MedalSearch from it
// and drives that object by hand. step() runs one frame including the wait between attempts, while
// attempt() skips the wait and tries at once, so tests that only care about results call
// attempt().
class MedalSearchTest : public RunTest {
protected:
    // Badges at level 5: 6 兴奋, 11 攻击, 14 感知, 85 过热, 99 ★, 101 横冲直撞; and 63 for all.
    void SetUp() override {
        RunTest::SetUp();
        unlock({6, 11, 14, 85, 99, 101});
        set_purse(100000, 6);
    }
    // Replaces the whole badge set instead of adding to it: the stored levels are wiped first, so
    // a test can call this again with other badges. The entry list is rebuilt last because it is
    // derived from the levels just written, and every test passes that list to the search.
    void unlock(const std::vector<double>& badges) {
        SC_INI_STR_W(kSaveSection, "ac0", "0");
        set_ac(0, 0);
        for (double b : badges) set_ac(b, 5);
        dbs_ = medal_length_order(medal_unlocked());
    }
    // Both numbers are kept in the save as text. The tests call this before they load a search.
    void set_purse(double stardust, double limit) {
        SC_INI_STR_W(kSaveSection, "starmedal_star", eng::num_to_text(stardust));
        SC_INI_STR_W(kSaveSection, "starmedal_len", eng::num_to_text(limit));
    }
    // Reads the save, not the search object, so a check on the purse proves that the payment was
    // really stored.
    double stardust() const { return eng::text_to_num(SC_INI_STR_R(kSaveSection, "starmedal_star", "")); }
    std::string medal() const { return SC_INI_STR_R(kSaveSection, "starmedal_str", ""); }
    // A search loaded from the save, with targets that are never met unless a test sets them.
    MedalSearch unreachable() {
        MedalSearch s;
        // Loading comes first because it takes the targets from the save and would replace the two
        // answers below. Those answers are stored as well, so a search loaded later in the same
        // test starts from them.
        s.load();
        s.answer_rate("99999");
        s.answer_target("0");
        return s;
    }
    std::vector<int> dbs_;
};

TEST_F(MedalSearchTest, TheFixedBadgeSetOffersItsEntriesShortestFirst) {
    // The order follows the length of the names: ★ has one character, entries 1, 2, 5 and 85 have
    // two each and stand by ascending id, 14 has four and 63 has six. The costs and the sequential
    // order expected further down rest on these lengths.
    EXPECT_EQ(dbs_, (std::vector<int>{99, 1, 2, 5, 85, 14, 63}));
}

TEST_F(MedalSearchTest, OpeningReadsTheStoredTargetsAndParameters) {
    MedalSearch fresh;
    fresh.load();
    EXPECT_EQ(fresh.target_ids, std::vector<double>{0});
    EXPECT_EQ(fresh.target_rate, 1);
    EXPECT_EQ(fresh.rate_colour, kGrey);
    EXPECT_EQ(fresh.prefer, std::vector<double>{0});
    EXPECT_EQ(fresh.p, 0);
    EXPECT_EQ(fresh.c, 1);
    EXPECT_EQ(fresh.pc_text, "0,1");
    EXPECT_EQ(fresh.go_label(), "开始组合");
    struct Case {
        const char* ag1;
        double p, c;
    } cases[] = {{"3,2", 3, 2}, {"x3,y", 3, 0}, {"3", 0, 1}, {"1,2,3", 0, 1}, {"", 0, 1}};
    // Only text with exactly one comma is taken as a pair; "3" and "1,2,3" fall back to 0 and 1.
    // Inside a valid pair the other characters are dropped, so "x3,y" gives 3 and, with no digit
    // left after the comma, 0.
    for (const Case& c : cases) {
        SC_INI_STR_W(kSaveSection, "exsm_ag1", c.ag1);
        SC_INI_STR_W(kSaveSection, "target_exsm_id", "4,x7,");
        SC_INI_STR_W(kSaveSection, "target_exsm_rate", "6");
        MedalSearch s;
        s.load();
        EXPECT_EQ(s.p, c.p) << c.ag1;
        EXPECT_EQ(s.c, c.c) << c.ag1;
        EXPECT_EQ(s.pc_text, c.ag1) << "shown as stored";
        // The stray letter is dropped from "x7", and the trailing comma leaves an empty last piece
        // that reads as 0.
        EXPECT_EQ(s.target_ids, (std::vector<double>{4, 7, 0}));
        EXPECT_EQ(s.rate_colour, s_get_color(3));
    }
}

TEST_F(MedalSearchTest, PromptAnswersAreReadByTheirDigitsAndStored) {
    MedalSearch s;
    s.load();
    struct Target {
        const char* answer;
        std::vector<double> ids;
        const char* stored;
        double mode;
    } targets[] = {
        {"[1,20]", {1, 20}, "1,20", 0},
        {"1，20", {120}, "120", 0},   // a full-width comma does not separate
        {"", {0}, "0", 0},
        {"5,5!", {5, 5}, "5,5", 1},   // "!" switches the stop mode
        {"abc", {0}, "0", 1},
        {"!", {0}, "0", 0},
        {",,", {0, 0, 0}, "0,0,0", 0},
    };
    // The rows share one search, so their order matters: "!" flips the mode and an answer without
    // it leaves the mode alone. It goes from 0 to 1 at "5,5!", stays 1 through "abc" and returns
    // to 0 at "!".
    for (const Target& t : targets) {
        s.answer_target(t.answer);
        EXPECT_EQ(s.target_ids, t.ids) << t.answer;
        EXPECT_EQ(s.target_text, t.stored) << t.answer;
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "target_exsm_id", ""), t.stored) << t.answer;
        EXPECT_EQ(s.target_mode, t.mode) << t.answer;
    }
    // The dot is dropped like any other non-digit, so "2.5" becomes 25 and not a fraction. The row
    // with 20 has to stay last, because the colour check after the loop looks at the rate it
    // leaves behind.
    const std::pair<const char*, double> rates[] = {{"2.5", 25}, {"[3]", 3}, {"", 0}, {"x", 0}, {"20", 20}};
    for (const auto& [answer, rate] : rates) {
        s.answer_rate(answer);
        EXPECT_EQ(s.target_rate, rate) << answer;
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "target_exsm_rate", ""), eng::num_to_text(rate));
    }
    EXPECT_EQ(s.rate_colour, s_get_color(10));
    s.answer_prefer("14,x2");
    EXPECT_EQ(s.prefer, (std::vector<double>{14, 2}));
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "exsm_ag0", ""), "14,2");
    // The sequential parameters need exactly one comma.
    EXPECT_EQ(s.answer_sequence("3,2"), "");
    EXPECT_EQ(s.pc_text, "3,2");
    // A refused answer must leave both the parameters and the stored text at the last good pair, 3
    // and 2.
    for (const char* bad : {"1,2,3", "12", "a"}) {
        EXPECT_EQ(s.answer_sequence(bad), "格式有误,只能包含数字与一个逗号\n格式例子:[3,2]") << bad;
        EXPECT_EQ(s.p, 3);
        EXPECT_EQ(s.c, 2);
    }
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "exsm_ag1", ""), "3,2");
    // An empty answer is no format error: it puts the pair back to its default.
    EXPECT_EQ(s.answer_sequence(""), "");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "exsm_ag1", ""), "0,1");
    // Closing stores where the sequential rule stands.
    s.p = 4;
    s.c = 6;
    s.com_save_list.push_back("1|");
    // The sequential rule moves on while it runs, so closing has to write the current pair or the
    // next opening would resume from an old place. The list of recent results does not outlive the
    // panel.
    s.close();
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "exsm_ag1", ""), "4,6");
    EXPECT_TRUE(s.com_save_list.empty());
}

TEST_F(MedalSearchTest, TheDefaultTargetStopsAtTheFirstRateOfOne) {
    // The draws are random, so the same search is repeated with a refilled purse to cover several
    // different runs.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        set_purse(100000, 8);
        MedalSearch s;
        s.load();
        s.toggle(dbs_);
        ASSERT_EQ(s.go_label(), "停止组合");
        double paid = 0;
        MedalSearchOutcome last;
        for (int step = 0; step < 4000 && s.running == 1; ++step) {
            MedalSearchOutcome o = s.step(dbs_, false);
            // Most of the bookkeeping below makes sense only for a real attempt; a step spent
            // waiting has no medal and no cost.
            if (!o.attempted) continue;
            ASSERT_TRUE(o.applied);
            paid += o.cost;
            // Every result is made of unlocked entries and fits the limit.
            for (int id : medal_ids(o.medal)) EXPECT_NE(std::find(dbs_.begin(), dbs_.end(), id), dbs_.end()) << id;
            EXPECT_LE(medal_len(medal_ids(o.medal)), 8);
            EXPECT_EQ(o.cost, medal_len(medal_ids(o.medal)));
            if (s.running == 1) {
                EXPECT_LT(o.eval.rate, 1) << "a rate of 1 would have stopped it";
            }
            last = o;
        }
        ASSERT_EQ(s.running, 0);
        EXPECT_TRUE(last.stopped);
        // A stop for short stardust or repeated results carries a notice, so an empty one shows
        // that the target itself ended the search.
        EXPECT_TRUE(last.notice.empty()) << last.notice;
        EXPECT_GE(last.eval.rate, 1);
        EXPECT_EQ(medal(), last.medal);
        EXPECT_EQ(stardust(), 100000 - paid);
        EXPECT_EQ(s.go_label(), "继续组合");
    }
}

TEST_F(MedalSearchTest, ASearchForWantedEntriesStopsOnOneOfThem) {
    set_purse(1000000, 12);
    MedalSearch s = unreachable();
    s.answer_target("1,2,14");
    s.toggle(dbs_);
    MedalSearchOutcome last;
    int attempts = 0;
    // In the default mode one matching id is enough. While the search still runs the last result
    // must therefore have missed all three, and the bound keeps an unlucky series from looping
    // forever.
    while (s.running == 1 && attempts < 3000) {
        MedalSearchOutcome o = s.attempt(dbs_);
        ++attempts;
        if (s.running == 1) {
            EXPECT_TRUE(o.eval.id != 1 && o.eval.id != 2 && o.eval.id != 14) << o.eval.id;
        }
        last = o;
    }
    ASSERT_EQ(s.running, 0) << "found within " << attempts;
    EXPECT_TRUE(last.eval.id == 1 || last.eval.id == 2 || last.eval.id == 14) << last.notice;
    EXPECT_EQ(medal(), last.medal);
    // The medal worn now really yields that entry.
    EXPECT_EQ(medal_eval(medal_slots(medal())).id, last.eval.id);
}

TEST_F(MedalSearchTest, ARateTargetOfZeroStopsAfterOneAttempt) {
    MedalSearch s;
    s.load();
    // An empty answer reads as a target of 0, which the very first result already reaches.
    s.answer_rate("");
    s.toggle(dbs_);
    const MedalSearchOutcome o = s.step(dbs_, false);
    EXPECT_TRUE(o.applied);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(s.running, 0);
}

TEST_F(MedalSearchTest, AllTargetsWithOnlyTheNoneIdRunUntilSomethingElseStopsIt) {
    set_purse(60, 6);
    MedalSearch s;
    s.load();
    s.answer_target("!0");   // all conditions: id 0 can never be met
    s.answer_rate("0");
    s.toggle(dbs_);
    MedalSearchOutcome last;
    // A rate target of 0 is met by each result, but with all conditions required the id 0 still
    // blocks the stop. With 60 stardust and at most 6 per medal, the purse lasts for ten attempts
    // or more before it can end the search.
    for (int k = 0; k < 500 && s.running == 1; ++k) last = s.attempt(dbs_);
    ASSERT_EQ(s.running, 0);
    EXPECT_FALSE(last.notice.empty()) << "stopped by the stardust or the repeats, not the target";
}

TEST_F(MedalSearchTest, ShortStardustStopsWithoutWritingAnything) {
    set_purse(3, 6);
    // A known medal is stored beforehand so that the check below can tell an untouched save from
    // one that was written.
    SC_INI_STR_W(kSaveSection, "starmedal_str", "1|");
    MedalSearch s = unreachable();
    s.set_base("14|");   // four characters: more than the purse holds
    s.toggle(dbs_);
    const MedalSearchOutcome o = s.step(dbs_, false);
    // The attempt counts as made although nothing came of it: the result was built, found too dear
    // and dropped before the purse, the medal or the list of recent results changed.
    EXPECT_TRUE(o.attempted);
    EXPECT_FALSE(o.applied);
    EXPECT_TRUE(o.short_flash);
    EXPECT_EQ(o.notice, "[星屑]不足,无法进行组合\n[星屑]可以通过完成游戏后结算获得\n获得的数量等同于结算的星星数量");
    EXPECT_EQ(s.running, 0);
    EXPECT_EQ(s.go_label(), "继续组合");
    EXPECT_EQ(stardust(), 3);
    EXPECT_EQ(medal(), "1|");
    EXPECT_TRUE(s.com_save_list.empty());
}

TEST_F(MedalSearchTest, ABaseThatFillsTheLimitStopsAtTheEighthEqualResult) {
    MedalSearch s = unreachable();
    s.set_base("14|1|");   // 4 + 2 characters: the limit of 6
    s.toggle(dbs_);
    std::vector<MedalSearchOutcome> seen;
    for (int k = 0; k < 20 && s.running == 1; ++k) seen.push_back(s.attempt(dbs_));
    // Nothing can be added to a full base, so the first result is followed by seven repeats and
    // the eighth attempt trips the rule. That eighth result is still applied and paid for, which
    // makes 8 * 6 = 48 stardust in total.
    ASSERT_EQ(seen.size(), 8u);
    for (const MedalSearchOutcome& o : seen) {
        EXPECT_TRUE(o.applied);
        EXPECT_EQ(o.medal, "14|1|");
        EXPECT_EQ(o.cost, 6);
    }
    EXPECT_EQ(seen.back().notice,
              "近8次结果内发现7次重复结果\n未避免浪费星屑,已经停止自动组合\n请改变规则和基础词条后再进行尝试");
    EXPECT_EQ(stardust(), 100000 - 8 * 6);
    EXPECT_EQ(medal(), "14|1|");
}

TEST_F(MedalSearchTest, WithoutAOneCharacterEntryAFirstMissLeavesTheFreeEmptyMedal) {
    unlock({149, 108});   // 倒流时光只为了打败你 (10), 绝对顶级的一流武器专家 (11); 63 (6) fits
    ASSERT_EQ(dbs_, (std::vector<int>{63, 62, 21}));
    // Searches one after another until both outcomes have shown.
    int empty = 0, full = 0;
    // Each session ends early through repeats or an empty purse, and chance decides which result
    // it shows, hence several sessions with the purse and the medal reset each time.
    for (int session = 0; session < 12 && (empty == 0 || full == 0); ++session) {
        set_purse(50, 6);
        SC_INI_STR_W(kSaveSection, "starmedal_str", "2|");
        MedalSearch s = unreachable();
        s.toggle(dbs_);
        int paid = 0;
        for (int step = 0; step < 200 && s.running == 1; ++step) {
            const MedalSearchOutcome o = s.step(dbs_, false);
            if (!o.attempted) continue;
            // After an ordinary result the wait is 1: the next step only counts it down and the
            // one after that tries again, so attempts fall on steps 0, 2, 4 and so on.
            EXPECT_EQ(step % 2, 0) << "an attempt every second step";
            // With 50 stardust, eight medals of 6 leave 2, so another one would be attempted but
            // not applied; it must not enter the sums.
            if (!o.applied) continue;
            EXPECT_TRUE(o.medal.empty() || o.medal == "63|") << o.medal;
            EXPECT_EQ(o.cost, o.medal.empty() ? 0 : 6);
            (o.medal.empty() ? empty : full) += 1;
            paid += static_cast<int>(o.cost);
        }
        EXPECT_EQ(s.running, 0) << "the repeats or the purse stop it";
        EXPECT_EQ(stardust(), 50 - paid) << "the empty medal costs nothing";
    }
    EXPECT_GT(empty, 0);
    EXPECT_GT(full, 0);
}

TEST_F(MedalSearchTest, AnOpenBoxOrPromptHoldsTheSearch) {
    MedalSearch s = unreachable();
    s.toggle(dbs_);
    s.wait = 3;
    // The second argument tells the search that something lies over it; as long as it is true
    // neither an attempt nor the countdown takes place.
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(s.step(dbs_, true).attempted);
    EXPECT_EQ(s.wait, 3) << "the wait does not count down either";
    EXPECT_FALSE(s.step(dbs_, false).attempted);
    EXPECT_EQ(s.wait, 2);
    // Stopping by hand, and a search with no entry to draw never starts.
    s.toggle(dbs_);
    EXPECT_EQ(s.running, 0);
    // A stop by hand goes back to the starting label, while a search that ended by itself offers
    // to continue.
    EXPECT_EQ(s.go_label(), "开始组合");
    s.toggle({});
    EXPECT_EQ(s.running, 0);
    EXPECT_FALSE(s.step({}, false).attempted);
}

TEST_F(MedalSearchTest, TheSequentialRuleTriesEveryPositionThenStops) {
    set_purse(100000, 8);
    MedalSearch s = unreachable();
    s.set_base("1|2|");
    s.switch_rule();
    s.toggle(dbs_);
    std::vector<std::string> got;
    double paid = 0;
    MedalSearchOutcome o;
    for (int k = 0; k < 40 && s.running == 1; ++k) {
        o = s.attempt(dbs_);
        if (o.applied) {
            got.push_back(o.medal);
            paid += o.cost;
        }
    }
    // Each position takes the entries in length order until 63 (6 characters) no longer fits.
    std::vector<std::string> want;
    // The base takes 4 of the 8 characters, so 14 with its four just fits and 63 does not. Three
    // places with six entries each give 18 medals, at 1 + 4 * 2 + 4 characters plus six times the
    // base, or 37 stardust per place and 111 in all.
    for (const char* at : {"0", "1", "2"}) {
        for (int e : {99, 1, 2, 5, 85, 14}) {
            const std::string x = std::to_string(e) + "|";
            want.push_back(at[0] == '0' ? x + "1|2|" : at[0] == '1' ? "1|" + x + "2|" : "1|2|" + x);
        }
    }
    EXPECT_EQ(got, want);
    EXPECT_FALSE(o.applied) << "the attempt past the last position applies nothing";
    EXPECT_EQ(o.notice, "当前基础词条顺序组合已循环完成\n已经停止自动组合");
    EXPECT_EQ(s.go_label(), "继续组合");
    EXPECT_EQ(stardust(), 100000 - paid);
    // The closing attempt must not clear or replace the medal, so the last one of the cycle,
    // "1|2|14|", stays worn.
    EXPECT_EQ(medal(), want.back());
}

TEST_F(MedalSearchTest, ATypedPositionInsertsThereOrEndsTheCycle) {
    set_purse(100000, 12);
    MedalSearch s = unreachable();
    s.set_base("5|85|14|1|");
    s.switch_rule();
    // The second number counts from 1: 2 picks entry 1, which follows 99 in length order. The base
    // uses 10 of 12 characters, so its two characters still fit.
    ASSERT_EQ(s.answer_sequence("3,2"), "");
    s.toggle(dbs_);
    const MedalSearchOutcome o = s.attempt(dbs_);
    EXPECT_EQ(o.medal, "5|85|14|1|1|") << "the second entry in length order after the third";
    EXPECT_EQ(s.pc_text, "3,3");
    // A base of four entries has the places 0 to 4, so place 5 lies past the end and finishes the
    // cycle without a medal.
    ASSERT_EQ(s.answer_sequence("5,1"), "");
    const MedalSearchOutcome past = s.attempt(dbs_);
    EXPECT_FALSE(past.applied);
    EXPECT_EQ(past.notice, "当前基础词条顺序组合已循环完成\n已经停止自动组合");
}

// A base that fills the limit makes every attempt's result known beforehand.
TEST_F(MedalSearchTest, TargetCountsPickTheStopAndItsSound) {
    const std::string base = "14|1|";
    // Evaluating the same medal again gives the same mysterious entry, so the targets can be built
    // around the id before the search runs.
    const int id = medal_eval(medal_slots(base)).id;
    const std::string x = std::to_string(id);
    // Sound and pitch arrive as separate calls linked by the voice. The voices that played the
    // wanted sound are collected in call order, and only a pitch set on one of them counts, so
    // another sound at the same pitch cannot pass.
    const auto played = [&](int number, double pitch) {
        const int sound = sound_of_number(number);
        std::set<int> voices;
        for (const eng::AudioCall& c : g().audio().calls()) {
            if (c.kind == eng::AudioCall::Kind::play && c.sound == sound) voices.insert(c.voice);
            if (c.kind == eng::AudioCall::Kind::pitch && voices.count(c.id) && std::abs(c.pitch - pitch) < 1e-9)
                return true;
        }
        return false;
    };
    struct Case {
        std::string targets;   // "!" for all conditions
        bool stops;
        int sound;
        double pitch;
    } cases[] = {
        {x, true, 223, 3.5},
        {x + "," + x, true, 18, 4},           // counted twice: the rate's sound
        {x + ",0," + x + "," + x + "!", true, 223, 3.5},   // three times meets every condition
        {x + "," + x + "!", false, -1, 0},     // two of three
        {"0", false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        g().audio().clear_calls();
        // Each case needs its own search, because "!" flips the mode and a reused object would
        // carry it into the next case.
        MedalSearch s;
        s.load();
        s.answer_rate("99999");
        s.answer_target(c.targets);
        s.set_base(base);
        s.toggle(dbs_);
        const MedalSearchOutcome o = s.attempt(dbs_);
        EXPECT_TRUE(o.applied);
        EXPECT_EQ(o.eval.id, id);
        EXPECT_EQ(o.stopped, c.stops);
        EXPECT_EQ(s.running, c.stops ? 0 : 1);
        if (c.sound >= 0) {
            EXPECT_TRUE(played(c.sound, c.pitch));
        }
        EXPECT_TRUE(played(210, 4)) << "every attempt ticks";
    }
}

TEST_F(MedalSearchTest, AHighRateKeepsTheResultInViewLonger) {
    set_purse(100000, 25);
    const std::string base = "15|37|22|66|50|";   // 25 characters at rate 16.8
    const MedalEval e = medal_eval(medal_slots(base));
    ASSERT_GE(e.rate, 10);
    MedalSearch s = unreachable();
    s.set_base(base);
    s.toggle(dbs_);
    const MedalSearchOutcome o = s.attempt(dbs_);
    EXPECT_EQ(o.medal, base);
    // With a rate of 16.8 the wait is 37.8 steps, against 1 after an ordinary result.
    EXPECT_DOUBLE_EQ(s.wait, 1 + 20 + e.rate);
    EXPECT_DOUBLE_EQ(s.wait_span, s.wait);
    int idle = 0;
    while (!s.step(dbs_, false).attempted && idle < 100) ++idle;
    // Each idle step takes 1 off, so 37.8 needs 38 steps to run out. The attempt that ends the
    // loop yields the same full base again, so the span it sets anew is still the one to compare
    // with.
    EXPECT_EQ(idle, static_cast<int>(std::ceil(s.wait_span)));
}

}  // namespace
}  // namespace game::testing
