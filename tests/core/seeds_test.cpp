// The run's seeds, the seeded draws they repeat and the virtual random list.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/str_catalogue.h"
#include "engine/crypto/hash.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "core/seeds.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

TEST(SeedCode, KeepsTheFirstNineDigitsOfTheDigest) {
    // md5("abc") = 900150983cd24fb0..., md5("") = d41d8cd98f00b204...
    EXPECT_EQ(pde2code("abc"), 900150983);
    // Letters are skipped before the nine are taken: d41d8cd98f00b204 leaves 4189800204, which is
    // cut to 418980020.
    EXPECT_EQ(pde2code(""), 418980020);
    EXPECT_EQ(pde2code("子弹时间"), pde2code("子弹时间"));
    EXPECT_NE(pde2code("子弹时间"), pde2code("子弹时问"));
    const std::string digits = eng::string_digits(eng::md5_utf8("子弹时间")).substr(0, 9);
    EXPECT_EQ(pde2code("子弹时间"), eng::Value(digits).num());
    EXPECT_LT(pde2code("子弹时间"), 1e9);
}

TEST(SeedPhrase, StaysWithinFifteenCharactersAndSkipsEmptyEntries) {
    // Entries of one to six characters, every third row empty.
    const std::vector<std::string> words = {"猎", "快枪", "神射手", "不死之身", "星星猎人", "无敌的枪手"};
    auto entry = [&](int k) { return k % 3 == 0 ? std::string() : words[static_cast<std::size_t>(k % 6)]; };
    for (int s = 1; s <= 50; ++s) {
        eng::random_set_seed(s);
        const std::string p = seed_phrase(entry);
        const int len = eng::string_length(p);
        // Length is counted in characters; the phrase is UTF-8, where each of these takes three
        // bytes.
        EXPECT_LE(len, 15) << p;
        EXPECT_GE(len, 10) << p;
    }
}

TEST(SeedPhrase, AnEmptyTableGivesAnEmptyPhrase) {
    // A builder that drew until it had ten characters would never return from a table without
    // text, so the empty result also proves that it gives up.
    EXPECT_EQ(seed_phrase([](int) { return std::string(); }), "");
}

// Whether the phrase splits into profile tag words 1-208, joined without a separator.
bool made_of_drawable_words(const std::string& phrase) {
    std::vector<std::string> words;
    for (int k = 1; k <= 208; ++k)
        if (!text_get("detail_tag_text", k).empty()) words.push_back(text_get("detail_tag_text", k));
    // reach[i] says that the first i bytes split into whole words. Following each match, not just
    // the longest, is needed where one word begins another; an early long match could otherwise
    // leave a rest that no word fits.
    std::vector<bool> reach(phrase.size() + 1, false);
    reach[0] = true;
    for (std::size_t at = 0; at < phrase.size(); ++at) {
        if (!reach[at]) continue;
        // compare stops at the end of the phrase, so a word longer than the rest cannot match and
        // the index stays inside reach.
        for (const std::string& w : words)
            if (phrase.compare(at, w.size(), w) == 0) reach[at + w.size()] = true;
    }
    return reach[phrase.size()];
}

TEST(SeedPhrase, IsTenToFifteenCharactersOfDrawableTagWords) {
    std::set<std::string> seen;
    for (int s = 1; s <= 200; ++s) {
        eng::random_set_seed(s);
        const std::string p = get_RDseed(1);
        const int len = eng::string_length(p);
        EXPECT_GE(len, 10) << p;
        EXPECT_LE(len, 15) << p;
        EXPECT_TRUE(made_of_drawable_words(p)) << p;
        seen.insert(p);
    }
    // The set drops repeats, and the margin allows a few of the 200 seeds to give the same phrase.
    EXPECT_GT(seen.size(), 190u);
}

TEST(SeedAvatar, DrawsNineDigitsInTheFrameBands) {
    for (int s = 1; s <= 200; ++s) {
        eng::random_set_seed(s);
        const std::string code = get_RDseed(0);
        // The cuts at 0, 3 and 6 need three digits per part, so smaller numbers must be padded:
        // icon 2 is written 002.
        ASSERT_EQ(code.size(), 9u) << code;
        const double frame = eng::Value(code.substr(0, 3)).num();
        EXPECT_TRUE((frame >= 101 && frame <= 149) || (frame >= 201 && frame <= 349)) << code;
        for (std::size_t at : {3u, 6u}) {
            const double part = eng::Value(code.substr(at, 3)).num();
            EXPECT_GE(part, 1);
            EXPECT_LE(part, 149);
        }
    }
}

TEST(SeedAvatar, ShowsFrameIconAndDecoration) {
    // Each code is read as frame, icon and decoration, three digits apiece, with 100 taken off the
    // frame: 101002003 is frame 1, icon 2, decoration 3. Parts of 000 and 999 mean none. 42 has no
    // further digits, so it is shown as frame 42 with nothing else.
    const std::pair<double, const char*> cases[] = {
        {101002003, "底框:1 图标:2 装饰:3"},
        {245999999, "底框:145 图标:无 装饰:无-1"},
        {120000017, "底框:20 图标:无 装饰:17"},
        {130045000, "底框:30 图标:45 装饰:无0"},
        {42, "底框:42 图标:无 装饰:无-1"},
    };
    for (auto [code, text] : cases) EXPECT_EQ(avatar_seed_text(code), text) << code;
}

TEST_F(RunTest, ProfileSeedsAreUsedWhenTheSettingAsks) {
    setting("seed_f", 1);
    SC_INI_STR_W("game_db", "pdetail", "abc");
    SC_INI_W("game_db", "flag_id", 101002003);
    game_mode_set(0);
    enter_run_room();
    EXPECT_EQ(run()->rd_seed_str, "abc");
    EXPECT_EQ(run()->rd_seed, 900150983);
    EXPECT_EQ(run()->rd_seed2, 101002003);
    EXPECT_EQ(run()->rd_seed2_str, "底框:1 图标:2 装饰:3");
}

TEST_F(RunTest, UnsetOrIgnoredProfileSeedsAreDrawn) {
    struct Case {
        double seed_f;
        const char* pdetail;
        double flag_id;
    };
    // The first two flag_id values lie below the 101000000 that drawn seeds start from, and the
    // third is usable but the setting is off, so in each case the run draws its own.
    const Case cases[] = {{1, "", 100999999}, {1, "abc", 9999}, {0, "abc", 101002003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag_id);
        setting("seed_f", c.seed_f);
        SC_INI_STR_W("game_db", "pdetail", c.pdetail);
        SC_INI_W("game_db", "flag_id", c.flag_id);
        game_mode_set(0);
        enter_run_room();
        EXPECT_NE(run()->rd_seed2, c.flag_id);
        EXPECT_GE(run()->rd_seed2, 101000000);
        EXPECT_EQ(run()->rd_seed, pde2code(run()->rd_seed_str));
        if (c.seed_f == 0) {
            EXPECT_NE(run()->rd_seed_str, "abc");
        }
        // Goes back to the hub so that the next round begins a new run; the room changes during
        // the step.
        rm_to(kHubRoom);
        g().step();
    }
}

TEST_F(RunTest, RunsWithDrawnSeedsGetTheirOwnEventSeeds) {
    setting("seed_f", 0);
    std::set<double> event_seeds;
    for (int n = 0; n < 3; ++n) {
        game_mode_set(0);
        enter_run_room();
        EXPECT_GE(eng::string_length(run()->rd_seed_str), 10) << run()->rd_seed_str;
        event_seeds.insert(run()->rd_seed);
        rm_to(kHubRoom);
        g().step();
    }
    EXPECT_EQ(event_seeds.size(), 3u);
}

// The devil order and the first map's boss line of one run with a given enemy seed.
struct Draws {
    eng::GArray devils, bosses;
};

Draws draws_with_enemy_seed(RunTest& t, double flag_id) {
    eng::first<sys_ALL>()->seed_f = 1;
    SC_INI_W("game_db", "flag_id", flag_id);
    game_mode_set(0);
    rm_to(kRunRoom);
    eng::world().step();
    system* s = eng::first<system>();
    // The lists are copied while the run is still there, before the hub room replaces it.
    Draws d{s->sin_list, {}};
    for (std::size_t k = 0; k <= 20; ++k) d.bosses.set(k, s->bossline.get(k));
    rm_to(kHubRoom);
    eng::world().step();
    (void)t;
    return d;
}

TEST_F(RunTest, TheSameEnemySeedGivesTheSameDevilOrderAndBossLine) {
    const Draws a = draws_with_enemy_seed(*this, 123045067);
    eng::random_set_seed(99);   // whatever the stream did before
    const Draws b = draws_with_enemy_seed(*this, 123045067);
    EXPECT_EQ(a.devils, b.devils);
    EXPECT_EQ(a.bosses, b.bosses);
    const Draws c = draws_with_enemy_seed(*this, 222111033);
    // One of the two lists may agree by chance under another seed, so only both agreeing counts as
    // a failure.
    EXPECT_FALSE(a.devils == c.devils && a.bosses == c.bosses);

    // The devils are a permutation of 1-7; the first map's bosses 1-9 are shuffled, the
    // tenth always closes the map, and the next ten stay in the first tier.
    std::vector<double> devils;
    for (const eng::Value& v : a.devils) devils.push_back(v.num());
    std::sort(devils.begin(), devils.end());
    EXPECT_EQ(devils, (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    std::set<double> first_nine;
    for (std::size_t k = 1; k <= 9; ++k) first_nine.insert(a.bosses.num(k));
    // Nine slots giving nine different values leave no room for a repeat, so the set comparison
    // proves a shuffle.
    EXPECT_EQ(first_nine, (std::set<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(a.bosses.num(10), 10);
    for (std::size_t k = 11; k <= 20; ++k) {
        EXPECT_GE(a.bosses.num(k), 1);
        EXPECT_LE(a.bosses.num(k), 10);
    }
}

TEST_F(RunTest, SeedingAddsTheFloorOrTheFloorTimesFiftyAndExtra) {
    game_mode_set(0);
    enter_run_room();
    run()->rd_seed = 1000;
    run()->rd_seed2 = 5000;
    set_v2s(1, 10);
    // With an extra the floor counts fifty times: 5000 + 10 * 50 + 2 = 5502. Without one it is
    // added once, giving 1000 + 10 for kind 0 and 5000 + 10 for kind 1.
    RD_SEED_SET(1, 2);
    EXPECT_EQ(eng::random_get_seed(), 5502);
    RD_SEED_SET(0);
    EXPECT_EQ(eng::random_get_seed(), 1010);
    RD_SEED_SET(1);
    EXPECT_EQ(eng::random_get_seed(), 5010);
}

TEST_F(RunTest, WithoutARunSeedingAndTheListStandStill) {
    eng::random_set_seed(77);
    RD_SEED_SET(1, 3);
    EXPECT_EQ(eng::random_get_seed(), 77);
    // 100 lies just above the list's values, which stay below 100, so it cannot be taken for a
    // drawn one.
    EXPECT_EQ(v_random(), 100);
}

TEST_F(RunTest, TheVirtualListCyclesOverAllButItsLastValue) {
    game_mode_set(0);
    enter_run_room();
    system* s = run();
    v_random_reset(*s);
    s->virtual_random_max = 20;
    // Each value equals its index, so the draws show which slots were read. The index moves on
    // before the read, hence 1 comes first, and after slot 18 it returns to 0; slot 19 is not
    // given. Twenty draws are therefore 1 to 18, then 0 and 1.
    for (std::size_t k = 0; k < 20; ++k) s->virtual_random_list.set(k, static_cast<double>(k));
    std::vector<double> got;
    for (int n = 0; n < 20; ++n) got.push_back(v_random());
    std::vector<double> want;
    for (int k = 1; k <= 18; ++k) want.push_back(k);
    want.push_back(0);
    want.push_back(1);
    EXPECT_EQ(got, want);

    // A damaged index from a restored run starts the cycle again.
    s->virtual_random_index = -7;
    EXPECT_EQ(v_random(), 0);
    s->virtual_random_index = std::nan("");
    EXPECT_EQ(v_random(), 0);
}

TEST_F(RunTest, AFreshListHoldsTwentyToFortyValuesBelowAHundred) {
    game_mode_set(0);
    enter_run_room();
    for (int n = 0; n < 30; ++n) {
        v_random_reset(*run());
        const double max = run()->virtual_random_max;
        // Asserted first because max sets the length of the loop below.
        ASSERT_GE(max, 20);
        ASSERT_LE(max, 40);
        EXPECT_EQ(run()->virtual_random_index, 0);
        for (std::size_t k = 0; k < static_cast<std::size_t>(max); ++k) {
            EXPECT_GE(run()->virtual_random_list.num(k), 0);
            EXPECT_LT(run()->virtual_random_list.num(k), 100);
        }
    }
}

}  // namespace
}  // namespace game::testing
