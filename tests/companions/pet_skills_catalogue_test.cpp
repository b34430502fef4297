// The constellation pet's skill catalogue: values by level for every family of skills, the
// enchanting draw, list colours, enhancement prices, names, and the run query that tells the
// hooks which skills the living pet has.
#include <gtest/gtest.h>

#include <set>

#include "companions/pet.h"
#include "companions/pet_skills.h"
#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "tests/companions/companion_fixture.h"

namespace game::testing {
namespace {

struct ValueCase {
    double skill, level, first, second;
    bool pair;
};

TEST(PetSkillValues, EachFamilyFollowsItsRankBaseAndLevelTerm) {
    const ValueCase cases[] = {
        // B + floor(L x 0.5): rank change between 19 and 20; 99 counts as 100
        {1, 1, 5, 0, false},      {1, 19, 14, 0, false},   {1, 20, 20, 0, false},   {1, 50, 45, 0, false},
        {1, 99, 150, 0, false},   {1, 100, 150, 0, false}, {1, 0, 5, 0, false},
        // B + L x 0.5, exact
        {2, 1, 10.5, 0, false},   {2, 45, 52.5, 0, false}, {2, 99, 100, 0, false},
        // B + L x 0.2 with fractions
        {6, 1, 5.2, 0, false},    {6, 59, 31.8, 0, false}, {6, 99, 80, 0, false},
        // bare base by rank
        {16, 1, 0, 0, false},     {16, 19, 0, 0, false},   {16, 20, 1, 0, false},   {16, 59, 2, 0, false},
        {16, 79, 3, 0, false},    {16, 99, 4, 0, false},
        // falling bases: a cooldown pair, a count pair, an interval that shrinks with the level
        {11, 1, 1000, 2, true},   {11, 50, 700, 100, true}, {11, 99, 500, 200, true},
        {92, 1, 8, 0.4, true},    {92, 50, 5, 20, true},    {92, 99, 3, 40, true},
        {75, 1, 499, 0, false},   {75, 50, 250, 0, false},  {75, 99, 20, 0, false},
        // pair with an interval N - L
        {71, 1, 300, 179, true},  {71, 60, 1500, 120, true}, {71, 99, 3000, 80, true},
        {68, 1, 100, 119, true},  {68, 99, 200, 20, true},  {74, 45, 180, 455, true},
        // pair with a chance in the second half
        {9, 1, 1, 0.7, true},     {9, 50, 3, 35, true},     {9, 99, 5, 70, true},
        {90, 99, 5, 1, true},     {77, 30, 30, 9, true},
        // the dice pair of the enhancement
        {51, 1, 1, 3, true},      {51, 45, 3, 22, true},    {51, 99, 5, 45, true},
        // keeps 100 over the first two ranks
        {67, 1, 101, 0, false},   {67, 25, 125, 0, false},  {67, 99, 350, 0, false},
        // steep slopes
        {47, 1, 34, 0, false},    {47, 99, 600, 0, false},  {30, 40, 180, 0, false},
        // floor(L x 0.1), floor(L x 0.2), floor(L x 0.4)
        {3, 9, 2, 0, false},      {3, 10, 3, 0, false},     {80, 42, 12, 0, false},  {53, 99, 80, 0, false},
        // the lord's gift is a per cent
        {95, 1, 5.2, 0, false},   {95, 99, 50, 0, false},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "skill " << c.skill << " level " << c.level);
        const PetSkillValue v = get_elf_spskill_v(c.skill, c.level);
        EXPECT_NEAR(v.first, c.first, 1e-9);
        EXPECT_NEAR(v.second, c.second, 1e-9);
        EXPECT_EQ(v.pair, c.pair);
    }
}

TEST(PetSkillValues, IdsWithoutARowAndBadLevelsGiveNothingAndNeverCrash) {
    for (double id : {0.0, 96.0, 97.0, 99.0, 100.0, -1.0, 1.5, 1e9, std::nan("")})
        EXPECT_EQ(get_elf_spskill_v(id, 50), PetSkillValue{}) << "id " << id;
    EXPECT_EQ(get_elf_spskill_v(1, std::nan("")), PetSkillValue{});
    EXPECT_EQ(get_elf_spskill_v(1, -30).first, 5) << "a negative level counts as 0";
    EXPECT_EQ(get_elf_spskill_v(1, 5000).first, 150) << "a huge level counts as 100";
    // Every catalogued skill has a value at every level.
    for (int id = 1; id <= 95; ++id) {
        if (id == 16) continue;   // its first rank is the bare 0
        for (int lv : {1, 20, 40, 60, 80, 99}) EXPECT_NE(get_elf_spskill_v(id, lv).first, 0) << id << " " << lv;
    }
}

TEST(PetSkillPrices, EnhancementPricesClimbThenStayAtTheTop) {
    const std::pair<double, double> cases[] = {
        {1, 10},       {2, 25},       {5, 200},     {8, 1500},    {9, 2000},    {12, 10000},
        {16, 50000},   {19, 100000},  {20, 120000}, {21, 140000}, {22, 150000}, {30, 150000},
        {0, 150000},   {-3, 150000},  {std::nan(""), 150000},
    };
    for (auto [n, price] : cases) EXPECT_EQ(get_elf_spcost(n), price) << "enhancement " << n;
}

TEST(PetSkillColours, OwnSkillsYellowOthersPinkGenericUntinted) {
    const int yellow = eng::make_colour_rgb(235, 235, 2), pink = eng::make_colour_rgb(247, 115, 255);
    const struct {
        double skill, hero;
        int colour;
    } cases[] = {{3, 0, yellow}, {3, 1, pink}, {70, 0, -1}, {66, 12, -1}, {65, 12, yellow},
                 {61, 12, yellow}, {60, 12, pink}, {0, 0, pink}, {55, 10, yellow}, {56, 10, pink}};
    for (const auto& c : cases) EXPECT_EQ(get_elf_spskillcc(c.skill, c.hero), c.colour) << c.skill << "/" << c.hero;
}

TEST(PetSkillDraw, EachModeDrawsOnlyFromItsRange) {
    eng::random_set_seed(5);
    for (int hero = 0; hero <= 12; ++hero) {
        std::set<double> own, other;
        int low_half = 0;
        for (int k = 0; k < 400; ++k) {
            const double g = get_elf_spskill(0, hero);
            EXPECT_GE(g, 66);
            EXPECT_LE(g, 95);
            own.insert(get_elf_spskill(1, hero));
            const double o = get_elf_spskill(2, hero);
            other.insert(o);
            EXPECT_EQ(pet_skill_owner(o) == hero, false) << "hero " << hero << " drew its own " << o;
            EXPECT_GE(o, 1);
            EXPECT_LE(o, 65);
            if (o <= 5) ++low_half;
        }
        EXPECT_EQ(own, (std::set<double>{5.0 * hero + 1, 5.0 * hero + 2, 5.0 * hero + 3, 5.0 * hero + 4, 5.0 * hero + 5}));
        if (hero == 1) {
            // The single range 1-5 takes half of hero 1's draws, whatever its size.
            EXPECT_GT(low_half, 160);
            EXPECT_LT(low_half, 240);
        }
    }
    EXPECT_EQ(get_elf_spskill(3, 0), 66);
    EXPECT_EQ(get_elf_spskill(-1, 4), 66);
}

TEST(PetNames, EveryHeroHasItsPetNameAndSpecialText) {
    EXPECT_EQ(get_spelf_name(-9), "-Nova-");
    EXPECT_EQ(get_spelf_name(0), "-时间齿轮-");
    EXPECT_EQ(get_spelf_name(10), "-红莲羔羊-");
    EXPECT_EQ(get_spelf_name(13), "-未知-");
    EXPECT_EQ(get_spelf_name(14), "");
    EXPECT_EQ(get_spelf_info(0), "子弹时间中伤害增加:[$=cc(4)]40%[$=/]");
    EXPECT_EQ(get_spelf_info(7), "未搭配套装时受伤减少:[$=cc(4)]50%[$=/]");
    EXPECT_EQ(get_spelf_info(13), "");
    for (int h = 0; h <= 12; ++h) EXPECT_FALSE(get_spelf_info(h).empty()) << h;
}

// The run query, over a run controller on stage.
class PetRunQuery : public CompanionRange {
protected:
    void pet(std::initializer_list<std::pair<double, double>> slots) {
        std::size_t k = 0;
        for (auto [id, lv] : slots) {
            run().spelf_id.set(k, id);
            run().spelf_lv.set(k, lv);
            run().spelf_off.set(k, 0);
            ++k;
        }
        for (; k < 5; ++k) run().spelf_id.set(k, 0), run().spelf_lv.set(k, 0), run().spelf_off.set(k, 0);
    }
};

TEST_F(PetRunQuery, OnlyALivingPetWithTheSlotOnAnswers) {
    pet({{76, 30}, {1, 99}, {13, 5}});
    run().elf_live = 1;
    EXPECT_EQ(lv_elf_skill(76), 30);
    EXPECT_EQ(lv_elf_skill(1), 99);
    EXPECT_EQ(lv_elf_skill(2), 0);
    EXPECT_EQ(spelf_do(76), get_elf_spskill_v(76, 30).first);
    run().spelf_off.set(1, 1);
    EXPECT_EQ(lv_elf_skill(1), 0) << "switched off";
    EXPECT_EQ(run().spelf_lv.num(1), 99) << "the level stays stored";
    EXPECT_EQ(spelf_do(1), 0);
    run().elf_live = 0;
    for (double id : {76.0, 13.0, 1.0}) {
        EXPECT_EQ(lv_elf_skill(id), 0);
        EXPECT_EQ(spelf_do(id), 0);
    }
    // A slot whose treasure was lost reads -1 and gives nothing.
    run().elf_live = 1;
    run().spelf_lv.set(2, -1);
    EXPECT_EQ(spelf_do(13), 0);
    EXPECT_EQ(spelf_do(0), 0);
    EXPECT_EQ(spelf_do(96), 0);
}

}  // namespace
}  // namespace game::testing
