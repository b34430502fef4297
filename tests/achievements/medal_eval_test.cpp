// Evaluating a star medal: the shown texts, the digest scores and seed, the mysterious
// entry's value, colour and cap, and what 50 and "★" do to it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "core/markup.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

using MedalEval_ = RunTest;

eng::GArray slots_of(const std::vector<int>& ids) {
    eng::GArray a;
    for (std::size_t k = 0; k < 28; ++k) a.set(k, k < ids.size() ? ids[k] : -1);
    return a;
}

constexpr int kGrey = 8421504;

// The value rule, for an evaluation's own id and rate.
double formula(const MedalEval& r) {
    const double n = medal_tag_len(r.id);
    const double m = eng::string_length(r.medal_text);
    return eng::rfloor(medal_tag_value(r.id) * (2 / n) * r.rate * m / 20 * (1 + r.up_rate));
}

TEST_F(MedalEval_, TheWorkedExampleOfTwoEntries) {
    const MedalEval r = medal_eval(slots_of({1, 2}));
    EXPECT_EQ(r.medal_text, "兴奋攻击");
    EXPECT_EQ(r.names, "兴奋|攻击");
    EXPECT_EQ(r.code, "0102");
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.stars, 0);
    EXPECT_EQ(r.lines[0], "1.子弹速度+10");
    EXPECT_EQ(r.lines[1], "2.初始攻击+10");
    EXPECT_EQ(r.lines[2], "");
    EXPECT_EQ(r.digest, "c5ff5b769b7ea5b4fe16a68d5d9e385a");
    EXPECT_EQ(r.seed, 557697541);   // the first ten digits exceed the largest seed
    EXPECT_NEAR(r.rate, 544.0 / 179.0, 1e-12);
    EXPECT_EQ(r.up_rate, 0);
    // Whatever the dice gave, its value follows the rule, and a rate of 3.04 shows palette 1.
    EXPECT_EQ(r.value, formula(r));
    EXPECT_EQ(r.colour, s_get_color(1));
    EXPECT_EQ(r.text, medal_tag_fill(r.id, r.value));
    // Entry 2 as the mysterious entry would be worth floor(10 * 1 * 3.039 * 4 / 20) = 6.
    MedalEval as_two = r;
    as_two.id = 2;
    EXPECT_EQ(formula(as_two), 6);
    // Order matters: the other order is another text with another digest.
    const MedalEval back = medal_eval(slots_of({2, 1}));
    EXPECT_EQ(back.medal_text, "攻击兴奋");
    EXPECT_NE(back.digest, r.digest);
}

TEST_F(MedalEval_, TheSameMedalAlwaysGivesTheSameEntryAndLeavesTheStreamReseeded) {
    const std::vector<std::vector<int>> medals = {{1, 2}, {12, 5, 99}, {}, {50}, {3, 3, 3, 3}};
    for (const auto& ids : medals) {
        const MedalEval a = medal_eval(slots_of(ids), "12345");
        const double after = eng::random_get_seed();
        const MedalEval b = medal_eval(slots_of(ids), "12345");
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.text, b.text);
        EXPECT_NE(after, a.seed) << "no later draw may follow from the medal";
        // The 11-item form carries the same.
        const eng::GArray arr = get_exsm(slots_of(ids), "12345");
        ASSERT_EQ(arr.size(), 11u);
        EXPECT_EQ(arr.num(0), a.id);
        EXPECT_EQ(arr.num(1), a.value);
        EXPECT_EQ(arr.get(2).str(), a.text);
        EXPECT_EQ(arr.num(3), a.colour);
        EXPECT_EQ(arr.num(4), a.count);
        EXPECT_EQ(arr.get(7).str(), a.code);
        EXPECT_EQ(arr.get(8).arr().size(), 28u);
        EXPECT_EQ(arr.num(9), a.rate);
        EXPECT_EQ(arr.num(10), a.stars);
    }
}

TEST_F(MedalEval_, EveryResultKeepsTheRulesOverManyMedals) {
    std::set<int> seen;
    for (int a = 1; a <= 99; ++a) {
        for (int b : {0, 2, 50, 99, 21}) {
            std::vector<int> ids{a};
            if (b) ids.push_back(b);
            const MedalEval r = medal_eval(slots_of(ids), "777");
            SCOPED_TRACE(::testing::Message() << a << "," << b);
            ASSERT_GE(r.id, 1);
            ASSERT_LE(r.id, 99);
            EXPECT_NE(r.id, 50);
            EXPECT_NE(r.id, 99);
            seen.insert(r.id);
            if (medal_tag_len(r.id) == 0) {
                EXPECT_EQ(r.value, 0);
                EXPECT_EQ(r.rate, 0);
                EXPECT_EQ(r.colour, kWhite);
                EXPECT_EQ(r.text, "暂未开放的能力,请等待更新");
                continue;
            }
            const double cap = medal_tag_max(r.id);
            const double v = formula(r);
            if (cap > 0 && v > cap) {
                EXPECT_EQ(r.value, cap);
                EXPECT_EQ(r.colour, s_get_color(11));
            } else {
                EXPECT_EQ(r.value, v);
                EXPECT_EQ(r.colour, medal_rate_colour(r.rate));
            }
            const std::string filled = medal_tag_fill(r.id, r.value);
            EXPECT_EQ(r.text, r.up_rate > 0 ? "*" + filled : filled);
        }
    }
    EXPECT_GT(seen.size(), 40u) << "the dice reach far across the catalogue";
}

TEST_F(MedalEval_, CustomAndStarEntriesRaiseTheValueAndMakeItPersonal) {
    struct Case {
        std::vector<int> ids;
        double up;
        int lines, stars;
    } cases[] = {
        {{50}, 0.5, 1, 0},
        {{50, 50}, 0.75, 2, 0},
        {{50, 50, 50}, 0.875, 3, 0},
        {{50, 50, 50, 50}, 0.9375, 4, 0},
        {{99}, 0.02, 0, 1},
        {{99, 99, 99}, 0.06, 0, 3},
        {{50, 99, 1}, 0.52, 2, 1},
        {{1, 2}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        const MedalEval r = medal_eval(slots_of(c.ids), "0");
        SCOPED_TRACE(r.names);
        EXPECT_NEAR(r.up_rate, c.up, 1e-12);
        EXPECT_EQ(r.stars, c.stars);
        int lines = 0;
        for (const std::string& l : r.lines) lines += l.empty() ? 0 : 1;
        EXPECT_EQ(lines, c.lines);
        if (c.up > 0 && medal_tag_len(r.id) > 0) {
            EXPECT_EQ(r.text.substr(0, 1), "*");
        }
    }
    // "★" entries write no line; the others are numbered in order without gaps.
    const MedalEval mixed = medal_eval(slots_of({99, 2, 99, 50}), "0");
    EXPECT_EQ(mixed.lines[0], "1.初始攻击+10");
    EXPECT_EQ(mixed.lines[1], "2.提升神秘词条,同时专属化");
    EXPECT_EQ(mixed.code, "99029950");
}

TEST_F(MedalEval_, TheNetworkIdJoinsTheSeedOnlyForPersonalMedals) {
    int differ = 0;
    for (int a = 1; a <= 40; ++a) {
        const MedalEval plain1 = medal_eval(slots_of({a, 3}), "1000");
        const MedalEval plain2 = medal_eval(slots_of({a, 3}), "987654");
        EXPECT_EQ(plain1.seed, plain2.seed);
        EXPECT_EQ(plain1.id, plain2.id);
        const MedalEval own1 = medal_eval(slots_of({a, 50}), "1000");
        const MedalEval own2 = medal_eval(slots_of({a, 50}), "987654");
        EXPECT_NE(own1.seed, own2.seed);
        differ += own1.id != own2.id ? 1 : 0;
    }
    EXPECT_GT(differ, 20) << "two players with one medal get different entries in general";
    // An id that is no number counts as 0, as an unregistered player's empty one.
    const MedalEval junk = medal_eval(slots_of({50, 7}), "abc");
    const MedalEval zero = medal_eval(slots_of({50, 7}), "0");
    const MedalEval empty = medal_eval(slots_of({50, 7}), "");
    EXPECT_EQ(junk.seed, zero.seed);
    EXPECT_EQ(empty.seed, zero.seed);
    // Without an id given, the player's own one is taken: the network client's while there
    // is one, else the save's.
    SC_INI_STR_W("game_db", "d_net_id", "1000");
    link_->d_net_id = "2000";
    EXPECT_EQ(medal_eval(slots_of({50, 7})).seed, medal_eval(slots_of({50, 7}), "2000").seed);
    eng::instance_destroy(*link_);
    link_ = nullptr;
    EXPECT_EQ(medal_eval(slots_of({50, 7})).seed, medal_eval(slots_of({50, 7}), "1000").seed);
}

TEST_F(MedalEval_, AnEmptyMedalStillRollsButIsWorthNothing) {
    const MedalEval r = medal_eval(slots_of({}));
    EXPECT_EQ(r.medal_text, "");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.code, "");
    EXPECT_EQ(r.digest, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(r.value, 0);
    // Junk in the slots is no entry.
    const MedalEval junk = medal_eval(slots_of({0, -7, 150, 1000000}));
    EXPECT_EQ(junk.count, 0);
    eng::GArray half = slots_of({});
    half.set(0, 3.5);
    EXPECT_EQ(medal_eval(half).count, 0);
}

// The dice pick one of the medal's own entries three times in ten; a slot repeating the one
// before it is no second chance. Over many medals (each its own digest) the shares show it.
TEST_F(MedalEval_, TheMedalsOwnEntriesAreDrawnWithoutRepeatsOfTheSlotBefore) {
    int own = 0, medals = 0;
    int ab_a = 0, ab_b = 0;     // a, a, b: a and b alike
    int aba_a = 0, aba_b = 0;   // a, b, a: a twice as likely
    for (int a = 21; a <= 49; ++a) {
        for (int b = 21; b <= 49; ++b) {
            if (a == b) continue;
            ++medals;
            own += medal_eval(slots_of({a, b}), "0").id == a ? 1 : 0;
            const int x = medal_eval(slots_of({a, a, b}), "0").id;
            ab_a += x == a;
            ab_b += x == b;
            const int y = medal_eval(slots_of({a, b, a}), "0").id;
            aba_a += y == a;
            aba_b += y == b;
        }
    }
    // Entries beyond 20 come up mostly from the own-entry band: 15 in 100 each for two.
    EXPECT_GT(own, medals * 10 / 100);
    EXPECT_LT(own, medals * 22 / 100);
    EXPECT_LT(std::abs(ab_a - ab_b), (ab_a + ab_b) / 4) << ab_a << " vs " << ab_b;
    EXPECT_GT(aba_a, aba_b * 3 / 2) << aba_a << " vs " << aba_b;
}

TEST_F(MedalEval_, ACappedEntryStopsAtItsCapInTheCapColour) {
    // 符文再生 (cap 50) out of a 25-character personal medal at rate 16.8: the rule gives 78.
    const MedalEval r = medal_eval(medal_slots("15|37|22|66|50|"), "0");
    ASSERT_EQ(r.id, 46);
    EXPECT_NEAR(r.rate, 16.8, 0.01);
    EXPECT_EQ(formula(r), 78);
    EXPECT_EQ(r.value, 50);
    EXPECT_EQ(r.colour, s_get_color(11));
    EXPECT_EQ(r.text, "*符文再次生成概率+50%");
}

TEST_F(MedalEval_, RateColoursAndDigestLetters) {
    const double colours[][2] = {{0, kGrey},
                                 {1, kGrey},
                                 {1.5, kWhite},
                                 {2, double(s_get_color(1))},
                                 {3.99, double(s_get_color(1))},
                                 {4, double(s_get_color(2))},
                                 {19.9, double(s_get_color(9))},
                                 {20, double(s_get_color(10))},
                                 {500, double(s_get_color(10))}};
    for (const auto& c : colours) EXPECT_EQ(medal_rate_colour(c[0]), c[1]) << c[0];
    EXPECT_EQ(s_get_color(10), 0xC896CA);   // (202, 150, 200)
    EXPECT_EQ(s_get_color(11), 0x956AE9);   // (233, 106, 149)
    const std::pair<const char*, double> letters[] = {{"a", 1}, {"c", 3}, {"f", 6}, {"g", 0},
                                                      {"A", 0}, {"1", 0}, {"", 0},  {"ab", 0}};
    for (const auto& [ch, v] : letters) EXPECT_EQ(medal_md5_16(ch), v) << ch;
}

}  // namespace
}  // namespace game::testing
