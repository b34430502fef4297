// The pet's skills on rewards and growth in a run of hero 10: a kill's rewards, weak-point
// gold, the outfit-shop gifts, forced awakening, the evolution rewards and the lord's gift.
#include <gtest/gtest.h>

#include <string>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "companions/pet_skills.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "equipment/goods.h"
#include "player/abilities.h"
#include "run/lord_result.h"
#include "core/run_log.h"
#include "tests/companions/pet_fixture.h"

namespace game::testing {
namespace {

class PetRewards : public PetInRun {
protected:
    // Searches the whole log of the current run for a fragment, so a line written earlier in the
    // same test also counts as a match. A check that nothing was logged therefore needs a fragment
    // no earlier case could have written.
    bool logged(const std::string& part) {
        for (std::size_t k = 0; k < run()->GLOG.size(); ++k)
            if (run()->GLOG.get(k).text().find(part) != std::string::npos) return true;
        return false;
    }
    // Run value 4 at 0 stands for a gun without an ammunition count. Tests that call this can then
    // check that the value is still 0 after a gift of ammunition.
    void unlimited_gun() { set_v2s(4, 0); }
};

TEST_F(PetRewards, AKillHealsBackAShareOfWhatThisOpponentTook) {
    start();
    slots({{34, 99}});   // [50 %, a 40 % chance]
    int healed = 0;
    for (int k = 0; k < 30; ++k) {
        // Both amounts are put back on each try, so each roll starts from 1000 recorded and 600
        // held, a loss of 400, whatever the try before it changed.
        foe().elf_win_heal = 1000;
        set_v2s(2, 600);
        run()->bhp_max = 1e9;
        const double share = spelf_do(34);
        if (share > 0) {
            ++healed;
            EXPECT_EQ(share, 50);
        }
    }
    // At a 40 % chance, 30 tries heal about 12 times. The limits of 5 and 25 leave room for luck,
    // yet still catch a skill that fires on each kill or on none.
    EXPECT_GT(healed, 4);
    EXPECT_LT(healed, 26);
    // In the real kill the share of the 400 lost comes back.
    foe().elf_win_heal = 1000;
    set_v2s(2, 600);
    slots({{34, 99}, {83, 1}});
    run()->php_max = 0;   // 83 adds nothing above the run's top
    const double before = get_v2s(2);
    // Repeats the kill until the 40 % roll succeeds and stops at the first gain, so the difference
    // checked below is one share: (1000 - 600) x 50 % = 200. Sixty misses in a row are practically
    // impossible.
    for (int k = 0; k < 60 && get_v2s(2) == before; ++k) {
        foe().elf_win_heal = 1000;
        foe().die_drop = 0;   // the pay-out runs once a kill: each try is a kill of its own
        foe().user_event(0);
    }
    EXPECT_EQ(get_v2s(2) - before, 200) << "half of the 400 lost";
}

TEST_F(PetRewards, WeakPointGoldStopsAtItsShareForThisOpponent) {
    start();
    const double d = get_v2s(9);
    slots({{27, 99}});   // [300 x difficulty at most, up to 100 a break]
    foe().elf_weak_gold = 0;
    const double coins = get_v2s(5);
    for (int k = 0; k < 100; ++k) spelf_do_at(foe(), 27);
    const double paid = get_v2s(5) - coins;
    // The opponent keeps its own running total of the gold paid, and it must agree with what
    // reached the coins in run value 5.
    EXPECT_EQ(paid, foe().elf_weak_gold);
    EXPECT_GT(paid, 300 * d - 1) << "a hundred breaks reach the share";
    // The share is compared before a payment and the payment is not trimmed. At difficulty 1, a
    // total of 290 still allows one more break of up to 100, so it may end at 390.
    EXPECT_LE(paid, 300 * d + 100) << "the last break may pass it once";
    const double held = foe().elf_weak_gold;
    spelf_do_at(foe(), 27);
    EXPECT_EQ(foe().elf_weak_gold, held) << "nothing more once the share is reached";
}

TEST_F(PetRewards, ForcedAwakeningNeedsAHundredPointsAGrade) {
    start();
    slots({{62, 99}});   // irand(35) points a kill
    const struct {
        const char* name;
        double outfit, awakened, need;
    } cases[] = {
        {"grade_c_needs_100", 3, 0, 100},
        {"grade_x_needs_500", 30, 0, 500},
        {"never_on_an_awakened_outfit", 12, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outfit number is also the index into ak_ok and force_ak, so each case works on an
        // element of its own.
        const auto at = static_cast<std::size_t>(c.outfit);
        run()->ak_ok.set(at, c.awakened);
        run()->force_ak.set(at, 0);
        int kills = 0;
        // The limit of 400 kills ends the loop if the points ever stop growing, so a broken skill
        // fails the checks below and does not hang the test.
        while (run()->force_ak.num(at) < c.need && kills < 400) {
            spelf_do(62, c.outfit);
            ++kills;
        }
        if (c.awakened > 0) {
            EXPECT_EQ(run()->force_ak.num(at), 0);
            EXPECT_FALSE(logged("强制觉醒:" + std::to_string(static_cast<int>(c.outfit)) + "."));
        } else {
            // One kill gives at most 35 points, so the grade's need sets a least number of kills:
            // 500 / 35 - 1 is about 13.3, which asks for at least 14.
            EXPECT_GT(kills, c.need / 35 - 1);
            const eng::Value& row = str_catalogue().ak_bstr.at(c.outfit);
            const std::string title = row.is_array() ? row.arr().get(0).text() : "";
            // The dot after the number matters: without it, outfit 3 would also be found in a line
            // about outfit 30. An outfit without a catalogue row has an empty title, and then only
            // the number is checked.
            EXPECT_TRUE(logged("强制觉醒:" + std::to_string(static_cast<int>(c.outfit)) + "." + title)) << title;
        }
    }
}

TEST_F(PetRewards, OutfitGiftsAndTheSetHealFollowDifficultyAndSets) {
    start();
    const double d = get_v2s(9);
    slots({{53, 99}});   // 40 + 40 a set
    for (double sets : {0.0, 1.0, 3.0}) {
        run()->outre_num = sets;
        set_v2s(2, 100);
        run()->bhp_max = 1e9;
        spelf_do(53);
        // At level 99 one set is worth 40 + 40 = 80, so three sets heal 240 and none heals
        // nothing.
        EXPECT_EQ(get_v2s(2) - 100, 80 * sets) << sets << " sets";
    }
    // The outfit gift: ammunition, a heal or attack, never more than its bound.
    slots({{46, 99}});   // 200
    unlimited_gun();
    // Each call draws one kind of gift, so the checks are upper bounds that a draw of another kind
    // passes with a gain of 0. At difficulty 1 the bounds are floor(66.67) = 66 for the heal and
    // 100 for attack.
    for (int k = 0; k < 40; ++k) {
        set_v2s(2, 100);
        const double atk = get_v2s(3);
        spelf_do(46);
        EXPECT_LE(get_v2s(2) - 100, std::floor(200 / 3.0 * d));
        EXPECT_LE(get_v2s(3) - atk, 100 * d);
        EXPECT_EQ(get_v2s(4), 0) << "an unlimited gun gains no count";
    }
}

TEST_F(PetRewards, EvolutionRewardsDrawFourNumbersAndLogThem) {
    start();
    slots({{59, 99}});   // 300 x the evolution's difficulty
    unlimited_gun();
    set_v2s(2, 100);
    run()->bhp_max = 1e9;
    const double coins = get_v2s(5), atk = get_v2s(3);
    // The second argument is the evolution's difficulty, so each of the drawn numbers is at most
    // 300 x 2 = 600.
    spelf_do(59, 2);
    EXPECT_TRUE(logged("进化祝福:弹药+["));
    EXPECT_LE(get_v2s(5) - coins, 600);
    EXPECT_LE(get_v2s(3) - atk, 600);
    EXPECT_LE(get_v2s(2) - 100, 600);
    EXPECT_EQ(get_v2s(4), 0) << "shown, not added, with an unlimited gun";
    // Without the skill nothing is logged or paid.
    slots({});
    // The blessing from the first half is still in the log, so the number of lines is compared
    // here and no text is searched for.
    const std::size_t lines = run()->GLOG.size();
    spelf_do(59, 2);
    EXPECT_EQ(run()->GLOG.size(), lines);
}

TEST_F(PetRewards, TheValueOnlySkillsAnswerTheirShareForTheirCallers) {
    start();
    const struct {
        Slots pet;
        double skill, expected;
    } cases[] = {
        {{{94, 99}}, 94, 150},   {{{29, 50}}, 29, 150 * 14 / 100.0}, {{{57, 99}}, 57, 95},
        {{{56, 99}}, 56, 30},    {{{63, 99}}, 63, 40},               {{{44, 1}}, 44, 5.2},
        {{{41, 99}}, 41, 200},   {{{42, 99}}, 42, 30},               {{{93, 99}}, 93, 100},
        {{{89, 99}}, 89, 0.2},   {{{13, 99}}, 13, 25},               {{{}}, 94, 0},
    };
    // These skills change nothing that is checked here: the share is the return value, which the
    // caller applies. The comparison allows a tiny error because shares such as 5.2 and 0.2 have
    // no exact binary form. The last row has a pet without the skill and must answer 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        slots(c.pet);
        EXPECT_NEAR(spelf_do(c.skill), c.expected, 1e-9);
    }
    // The lord's gift: a per cent, scaled by the lord's level at the result.
    slots({{95, 99}});
    EXPECT_EQ(spelf_do(95), 50);
}

TEST_F(PetRewards, TheLordsGiftMakesUpForEachMissedGoal) {
    // Hits of 20 and a time of 50 seconds just meet their goals, while 19 and 51 just miss them;
    // 19.9 kept misses the hp goal. A missed hits or time goal pays 10 x r x L, here 500 x L. The
    // heal is r per cent of the top: 500 of 1000, cut to 100 when the hero already has 900.
    const struct {
        const char* name;
        double kept, hits, seconds, hp, top;
        double coins, attack, hp_gain;
    } cases[] = {
        // r = 50 at level 99; L = the lord's level
        {"missed_hits_and_time_pay_coins_and_attack", 100, 19, 51, 500, 1000, 500, 500, 0},
        {"missed_hp_heals_half_the_run_top", 19.9, 20, 50, 100, 1000, 0, 0, 500},
        {"the_heal_stops_at_the_run_top", 19.9, 20, 50, 900, 1000, 0, 0, 100},
        {"never_lowers_hp_above_the_run_top", 19.9, 20, 50, 1500, 1000, 0, 0, 0},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets up once for the whole test, so each later case rebuilds the run
        // itself; otherwise coins, attack and the closed result would carry over.
        if (!first) TearDown(), SetUp();
        first = false;
        start(99, {95, 0, 0, 0, 0});
        set_v2s(9, 1);
        g().world().destroy_all<enemy>();
        enemy* lord = eng::instance_create<enemy>(570, 809);
        big_boss_set(*lord, 58);
        // A level below 1 counts as 1, so the gift does not shrink to nothing.
        const double L = std::max(1.0, get_boss_level(get_big_boss_id()));
        ui_result* r = open_lord_result(*lord, c.kept, c.hits, c.seconds);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(g().step_until([&] { return r->pp == 8; }, 2000));
        g().step(60);
        // Hp and its top are set only after the result has settled, and the other amounts are read
        // just before the tap. The differences below therefore hold only what closing the result
        // pays.
        set_v2s(2, c.hp);
        run()->php_max = c.top;
        const double coins = get_v2s(5), atk = get_v2s(3), shown = run()->hud_gold_add;
        g().tap(570, 1060);
        g().step(20);
        EXPECT_FALSE(g().exists<ui_result>());
        EXPECT_EQ(get_v2s(5) - coins, c.coins * L);
        EXPECT_EQ(run()->hud_gold_add - shown, c.coins * L) << "the coins are shown as a gold gain";
        EXPECT_EQ(get_v2s(3) - atk, c.attack * L);
        EXPECT_EQ(get_v2s(2) - c.hp, c.hp_gain);
    }
}

}  // namespace
}  // namespace game::testing
