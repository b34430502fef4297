// What a run asks about weapon evolution: the recipes, the treasure forms, the pictures, the
// texts of the evolved guns, the run's table and gun 45's special shots.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "art/art.h"
#include "core/str_catalogue.h"
#include "engine/util/utf8.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// A row reads as material count, difficulty, star price, then one entry per material. Gun 1 wants
// 4 materials at difficulty 2 for 70 stars: 5, 41, 28 and 51. A material needed several times is
// listed that many times, as 38 is for gun 8.
TEST(EvolutionRecipes, SampledRowsReadAsListsAndByElement) {
    struct Case {
        double gun;
        std::vector<double> recipe;
    } cases[] = {
        {1, {4, 2, 70, 5, 41, 28, 51}},
        {2, {2, 1, 50, 41, 45}},
        {8, {10, 5, 300, 6, 38, 38, 38, 48, 48, 48, 66, 73, 77}},
        {15, {2, 1, 80, 27, 43}},
        {18, {8, 4, 150, 4, 14, 25, 9, 9, 9, 9, 32}},
        {36, {10, 5, 200, 15, 19, 19, 19, 19, 19, 19, 78, 77, 75}},
        {38, {6, 3, 100, 29, 16, 30, 39, 47, 79}},
        {52, {10, 5, 300, 23, 65, 62, 65, 74, 75, 76, 77, 78, 79}},
        {54, {6, 3, 150, 20, 28, 28, 28, 35, 41}},
        {56, {8, 4, 150, 22, 27, 32, 37, 38, 46, 74, 76}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        EXPECT_EQ(get_evo_data(c.gun), c.recipe);
        for (std::size_t k = 0; k < c.recipe.size(); ++k) EXPECT_EQ(get_evo_data(c.gun, k), c.recipe[k]);
        // The size is the first index past the row, and it must answer 0 instead of reading beyond
        // the list.
        EXPECT_EQ(get_evo_data(c.gun, c.recipe.size()), 0) << "past the last material";
    }
    // Neither side of 1 to 56 is a gun, and a fraction is not rounded to one: the list form
    // answers empty and the element form 0.
    for (double bad : {0.0, 57.0, -3.0, 2.5}) {
        EXPECT_TRUE(get_evo_data(bad).empty()) << bad;
        EXPECT_EQ(get_evo_data(bad, 0), 0) << bad;
    }
}

// Difficulty fixes the rest of a row: twice as many materials, and a price from the table unless
// the gun is listed as an exception.
TEST(EvolutionRecipes, CountAndPriceFollowTheDifficultyWithTheirListedExceptions) {
    // Gun 15 has difficulty 1 and would cost 50, but costs 80; gun 36 has difficulty 5 and costs
    // 200 where the table says 300.
    const std::map<int, double> odd_price{{15, 80}, {17, 80}, {34, 80}, {51, 100}, {54, 150}, {36, 200}, {39, 250}};
    // Indexed by difficulty itself, so entry 0 is only padding.
    const double price_of[6] = {0, 50, 70, 100, 150, 300};
    std::set<double> materials;
    for (int gun = 1; gun <= 56; ++gun) {
        SCOPED_TRACE(gun);
        const std::vector<double> r = get_evo_data(gun);
        ASSERT_GE(r.size(), 3u);
        const double hard = r[1];
        // Difficulty indexes price_of below, so a value outside 1 to 5 has to end the test here.
        ASSERT_TRUE(hard >= 1 && hard <= 5);
        EXPECT_EQ(r[0], 2 * hard);
        // Three leading numbers plus the materials: gun 8 has 3 + 10 = 13 entries.
        EXPECT_EQ(r.size(), 3 + r[0]);
        EXPECT_EQ(r[2], odd_price.contains(gun) ? odd_price.at(gun) : price_of[static_cast<int>(hard)]);
        for (std::size_t k = 3; k < r.size(); ++k) materials.insert(r[k]);
    }
    // Materials come only from the graded treasures, the essences and the listed specials.
    for (double id : materials) {
        // A recipe that brings in a material outside this list fails here until the list is
        // extended.
        const bool ok = (id >= 1 && id <= 48) || id == 51 || id == 53 || id == 55 || id == 56 || id == 57 ||
                        id == 59 || id == 62 || id == 65 || id == 66 || (id >= 73 && id <= 79) || id == 82;
        EXPECT_TRUE(ok) << id;
    }
}

// A gun has one form or the other: a treasure number and its plain picture, or 0 and a picture of
// its own.
TEST(EvolutionForms, TenGunsBecomeTreasuresAndTheRestTheirEvolvedPicture) {
    const std::map<int, int> treasure{{8, 91},  {12, 92}, {15, 93}, {17, 94}, {18, 95},
                                      {36, 96}, {39, 97}, {44, 98}, {52, 99}, {55, 100}};
    art_load();
    for (int gun = 1; gun <= 56; ++gun) {
        SCOPED_TRACE(gun);
        const bool item = treasure.contains(gun);
        EXPECT_EQ(evo_is_item(gun), item ? treasure.at(gun) : 0);
        const double spr = get_evo_qq_spr(gun);
        if (item) {
            EXPECT_EQ(spr, s_qq(gun)) << "the plain picture";
        } else {
            // The number is appended without padding to a fixed width, so gun 7 is gun007 and gun
            // 56 is gun0056.
            EXPECT_EQ(spr, sprite_of("gun00" + std::to_string(gun)));
            // Two failed lookups would also compare equal, so the index itself must be a real one.
            EXPECT_GE(spr, 0);
            EXPECT_NE(spr, s_qq(gun));
        }
    }
    EXPECT_EQ(get_evo_qq_spr(7), sprite_of("gun007"));
    EXPECT_EQ(get_evo_qq_spr(56), sprite_of("gun0056"));
    // The two functions refuse differently: 0 means no treasure, -1 means no picture.
    for (double bad : {0.0, 9.5, 57.0, -105.0}) {
        EXPECT_EQ(evo_is_item(bad), 0) << bad;
        EXPECT_EQ(get_evo_qq_spr(bad), -1) << bad;
    }
}

TEST(EvolutionTexts, NamesSummariesAndDetailsKeepTheirForm) {
    const StrCatalogue& c = str_catalogue();
    for (int gun = 1; gun <= 56; ++gun) {
        SCOPED_TRACE(gun);
        const std::string& name = c.text_get("evo_name", gun);
        // Characters are counted, not bytes. Gun 15's name has five because of its trailing space,
        // which the exact comparison below also expects.
        EXPECT_EQ(eng::utf8_length(name), gun == 15 ? 5u : 4u);
        const std::string& info = c.text_get("evo_info", gun);
        EXPECT_GE(eng::utf8_length(info), 5u);
        EXPECT_LE(eng::utf8_length(info), 20u);
        const std::string& detail = c.text_get("evo_detail", gun);
        for (const std::string& s : {info, detail}) {
            EXPECT_EQ(s.find('#'), std::string::npos) << "no markup breaks";
            EXPECT_EQ(s.find("[$="), std::string::npos) << "no markup tags";
        }
        EXPECT_EQ(info.find('\n'), std::string::npos);
        int lines = 0;
        std::size_t from = 0;
        // With <= an empty text still gives one line, and a closing newline gives an empty last
        // one; both then fail the bracket check. The last real line sets from to size + 1, which
        // ends the loop.
        while (from <= detail.size()) {
            const std::size_t end = std::min(detail.find('\n', from), detail.size());
            const std::string line = detail.substr(from, end - from);
            ++lines;
            // The size check comes first because front and back may not be called on an empty
            // line.
            EXPECT_TRUE(line.size() >= 2 && line.front() == '[' && line.back() == ']') << line;
            EXPECT_LE(eng::utf8_length(line), 29u) << line;
            from = end + 1;
        }
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, 8);
    }
    EXPECT_EQ(c.text_get("evo_name", 15), "军火统领 ");
    EXPECT_EQ(c.text_get("evo_name", 56), "混沌加农");
    EXPECT_EQ(c.text_get("evo_info", 55), "领主心-1");
    EXPECT_EQ(c.text_get("evo_info", 10), "命中敌人偷取对方当前5%弹药");
    // A treasure form carries the name of its treasure.
    for (int gun : {8, 12, 15, 17, 18, 36, 39, 44, 52, 55})
        EXPECT_EQ(c.s_get_str(13, evo_is_item(gun)), c.text_get("evo_name", gun)) << gun;
}

class EvolutionTable : public RunTest {};

TEST_F(EvolutionTable, TheRunsTableAnswersPerGunAndMinusOneOutsideARun) {
    // This has to run before start_duel: even real guns such as 1 and 30 answer -1 while there is
    // no run, and afterwards they answer 0 or 1.
    for (double gun : {1.0, 30.0, 0.0, 57.0, -105.0}) EXPECT_EQ(get_gunevo(gun), -1) << "no run: " << gun;
    start_duel(0);
    run()->gunevo.set(30, 1);
    EXPECT_EQ(get_gunevo(30), 1);
    EXPECT_EQ(get_gunevo(1), 0);
    for (double bad : {0.0, 57.0, -105.0, 3.5}) EXPECT_EQ(get_gunevo(bad), -1) << bad;
}

// Only the gun that is not in hand decides: 45 there gives two shots, while 45 in hand alone gives
// one.
TEST_F(EvolutionTable, GunFortyFiveLoadsTwoSpecialShotsWhenItWaitsInTheOtherHand) {
    start_duel(0);
    player& p = *hero();
    struct Case {
        double in_hand, other, shots;
    } cases[] = {{1, 2, 1}, {45, 2, 1}, {1, 45, 2}, {45, 45, 2}};
    for (const Case& c : cases) {
        for (double slot : {0.0, 1.0}) {
            p.gun_no = slot;
            // gun_no names the slot in hand, so the pair is mirrored for slot 1 and the rule is
            // tried from both sides.
            p.com_gun.set(slot == 0 ? 0 : 1, c.in_hand);
            p.com_gun.set(slot == 0 ? 1 : 0, c.other);
            // Seven is no valid result, so a reset that left the old count in place would show.
            p.evo_45_count = 7;
            evo_45_reset(p);
            EXPECT_EQ(p.evo_45_count, c.shots) << c.in_hand << "/" << c.other << " slot " << slot;
        }
    }
}

}  // namespace
}  // namespace game::testing
