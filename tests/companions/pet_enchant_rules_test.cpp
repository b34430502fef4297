// The pet's enchanting rules on the real screen: prices in stars and empty stars, the dice of
// an enhancement and where their pips go, the refund of a heavily enhanced set, refusals, and
// what each mode writes to the save or to the run's copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "companions/pet_skills.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/utf8.h"
#include "tests/companions/pet_enchant_fixture.h"

namespace game::testing {
namespace {

using Enchant = EnchantTest;

// Writes a pet's five skills and levels into the save or the run, opens the real screen, triggers
// a re-enchant or an enhancement and compares purse, save, run copy and screen fields. Mode 0 is
// the hub, paid in stars and stored in the save; mode 2 is the run, paid in empty stars and stored
// in the run's copy. An enhancement pays, rolls and stores the target levels at once, and only
// then do the shown levels count up to them. The set, the counters and the purse are therefore
// written before the screen opens. Looped cases close the screen before opening the next.
constexpr int kHero = 3;   // own skills 16-20
// These ids belong to no hero. Hero h owns 5h + 1 to 5h + 5, and the ids from 66 up to 95 are
// shared.
const Five kGeneric = {66, 67, 68, 69, 70};

// A re-enchant can give only these five levels, 20 apart. Tests start from other levels, such as
// 50, where they want to see that a slot was really rolled again.
bool is_rolled_level(double lv) { return lv == 1 || lv == 21 || lv == 41 || lv == 61 || lv == 81; }

// ---- the hub ---------------------------------------------------------------------------------

TEST_F(Enchant, AHubReEnchantCostsTwentyTimesTheDaysCounterAndClearsTheSet) {
    // The price depends on the day's counter alone: 5 gives 100, whatever the set's enhancement
    // count is.
    struct Case {
        double counter, count, price;
    } cases[] = {{1, 0, 20}, {2, 3, 40}, {5, 9, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // Level 50 cannot be rolled, so the level check below fails for a slot that kept its old
        // value.
        write_set(kHero, 0, kGeneric, {50, 50, 50, 50, 50}, static_cast<int>(c.count));
        SC_INI_W("game_db", "spelfre", c.counter);
        // The total of spent stars starts at 0, so after one payment it must equal the price.
        SC_INI_W("game_db", "b_star", 0);
        wallet(1000);
        ui_elf* e = open(kHero, 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->re_cost, c.price);
        EXPECT_EQ(e->_spelf_re(), c.count) << "the payment answers the count before the roll";
        EXPECT_EQ(stars(), 1000 - c.price);
        EXPECT_EQ(SC_INI_R("game_db", "b_star", 0), c.price);
        EXPECT_EQ(SC_INI_R("game_db", "spelfre", 0), c.counter + 1);
        EXPECT_EQ(e->re_cost, 20 * (c.counter + 1));
        EXPECT_EQ(saved_count("spelfad", kHero), 0);
        std::set<double> ids;
        for (std::size_t i = 0; i < 5; ++i) {
            const double id = saved("spelf", kHero, i), lv = saved("spelflv", kHero, i);
            ids.insert(id);
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 95);
            EXPECT_TRUE(is_rolled_level(lv)) << lv;
            EXPECT_EQ(e->elfid.num(i), id) << "the screen shows what the save holds";
            EXPECT_EQ(e->elflv.num(i), lv);
        }
        EXPECT_EQ(ids.size(), 5u) << "five different skills";
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

TEST_F(Enchant, AHubEnhancementPricesByCountAndRollsADiePerThreeEnhancements) {
    // The dice are one plus a third of the count, rounded down, and at most eight: 20 gives 1 + 6
    // = 7, 21 gives 8, and 40 would give 14 but stays at 8. The price stops rising at 150000.
    struct Case {
        double count, price, dice;
    } cases[] = {{0, 10, 1}, {2, 50, 1}, {3, 100, 2}, {9, 5000, 4}, {20, 140000, 7}, {21, 150000, 8}, {40, 150000, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        write_set(kHero, 1, kGeneric, {1, 1, 1, 1, 1}, static_cast<int>(c.count));
        set_sv("spelfc", kHero, 1);   // the shown set is B: set A must stay as it is
        // Set A is filled with zeros, so a result written to the wrong set would show up at once.
        write_set(kHero, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0);
        wallet(500000);
        ui_elf* e = open(kHero, 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->add_cost, c.price);
        e->_spelf_ad();
        EXPECT_EQ(stars(), 500000 - c.price);
        EXPECT_EQ(saved_count("spelfad2", kHero), c.count + 1) << "the count is saved before the count-up";
        EXPECT_EQ(e->spelfad_sp, c.dice);
        // The price function counts enhancements from one. After the first enhancement of a set
        // with count 0, the screen must offer the second, hence count + 2.
        EXPECT_EQ(e->add_cost, get_elf_spcost(c.count + 2));
        double faces = 0, gained = 0;
        // All eight dice places are summed, not just the ones rolled, so an unused place has to
        // hold 0 for the total to match spelfad_p.
        for (std::size_t d = 0; d < 8; ++d) faces += e->add_show.num(d);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(e->elflv.num(i), 1) << "the shown levels wait for the count-up";
            EXPECT_EQ(saved("spelflv2", kHero, i), e->elflv2.num(i)) << "the targets are saved at once";
            gained += e->elflv2.num(i) - 1;
            EXPECT_EQ(saved("spelflv", kHero, i), 0) << "set A untouched";
        }
        EXPECT_EQ(faces, e->spelfad_p);
        // Eight dice give at most 48 pips, so even a slot that starts at 1 and gets them all ends
        // at 49. None can be lost to the limit of 99 here.
        EXPECT_EQ(gained, faces) << "every pip lands on a slot";
        EXPECT_GE(faces, c.dice);
        EXPECT_LE(faces, 6 * c.dice);
        ASSERT_TRUE(finish_count(*e));
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(e->elflv.num(i), e->elflv2.num(i));
        for (std::size_t d = 0; d < 8; ++d) EXPECT_EQ(e->add_show.num(d), 0) << "every die counted down";
        EXPECT_EQ(e->spelfad_p, 0);
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

TEST_F(Enchant, ReEnchantingAHeavilyEnhancedSetRefundsItsEnhancements) {
    // The refund is the sum of the prices paid so far, 3385 for eight enhancements. The ninth adds
    // 2000 and the tenth 5000, which gives the 5385 and 10385 in the table.
    EXPECT_EQ(elf_refund(8), 10 + 25 + 50 + 100 + 200 + 500 + 1000 + 1500);
    // The refund starts at the ninth enhancement, so a count of 8 returns nothing. Skipping the
    // payment box works only while no refund is due: with a count of 9 the box appears although
    // skipping is on.
    struct Case {
        int count;
        bool skip;
        bool refund_box;   // the box that names the refund
        bool any_box;
        double refund;
    } cases[] = {{8, true, false, false, 0}, {8, false, false, true, 0}, {9, true, true, true, 5385},
                 {10, false, true, true, 10385}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        write_set(kHero, 0, kGeneric, {40, 40, 40, 40, 40}, c.count);
        SC_INI_W("game_db", "spelfre", 2);
        // A large spent total leaves room for the refund to be taken off. For a count of 9 it ends
        // at 100000 + 40 - 5385 = 94655, and the wallet at 1000 - 40 + 5385 = 6345.
        SC_INI_W("game_db", "b_star", 100000);
        wallet(1000);
        ui_elf* e = open(kHero, 0);
        ASSERT_NE(e, nullptr);
        if (c.skip) g().tap(70, 1140);
        EXPECT_EQ(e->skip_pay, c.skip ? 1 : 0);
        g().tap(150, 980);
        ui_info* box = newest_box();
        // Without a box the tap itself has already paid and rolled, so the checks after the branch
        // hold for both ways.
        ASSERT_EQ(box != nullptr, c.any_box);
        if (box) {
            EXPECT_EQ(box->type, 1);
            const bool names_refund = box->text.find("当前可以返还[" + std::to_string(static_cast<int>(c.refund)) + "]星星") !=
                                      std::string::npos;
            EXPECT_EQ(names_refund, c.refund_box) << box->text;
            EXPECT_NE(box->text.find("[40]星星"), std::string::npos) << box->text;
            EXPECT_EQ(stars(), 1000) << "nothing is paid before the answer";
            // Answer 0 accepts the box; answer 1, used in the next test, cancels it.
            answer(box, 0);
        }
        EXPECT_EQ(stars(), 1000 - 40 + c.refund);
        EXPECT_EQ(SC_INI_R("game_db", "b_star", 0), 100000 + 40 - c.refund) << "the refund is taken off the spent total";
        EXPECT_EQ(saved_count("spelfad", kHero), 0);
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

TEST_F(Enchant, AHubBoxCancelledPaysNothing) {
    write_set(kHero, 0, kGeneric, {40, 40, 40, 40, 40}, 9);
    wallet(1000);
    ui_elf* e = open(kHero, 0);
    ASSERT_NE(e, nullptr);
    // The button at x 150 re-enchants and the one at 570 enhances. Both are tried on the same
    // screen, so cancelling the first box must leave it ready for the second tap.
    for (double x : {150.0, 570.0}) {
        g().tap(x, 980);
        ui_info* box = newest_box();
        ASSERT_NE(box, nullptr);
        answer(box, 1);
        EXPECT_EQ(stars(), 1000);
        EXPECT_EQ(saved_count("spelfad", kHero), 9);
        EXPECT_FALSE(e->counting());
    }
}

// ---- refusals --------------------------------------------------------------------------------

TEST_F(Enchant, APriceThePlayerCannotPayIsRefusedWithItsNotice) {
    start_duel(0);
    run()->spelf_type = kHero;
    // The run's copy is filled for the hub cases too, so one set of checks can show that a refusal
    // changes neither the save nor the run.
    for (std::size_t i = 0; i < 5; ++i) run()->spelf_id.set(i, kGeneric[i]), run()->spelf_lv.set(i, 30);
    // Each purse is one short of the price: 19 of 20, 9 of 10, 0 of 1, and 2 of the 3 that a run
    // enhancement costs after two earlier ones.
    struct Case {
        const char* name;
        double mode;
        bool re;               // re-enchant, else enhance
        double stars;          // the wallet, or the empty stars in a run
        double run_count;      // enhancements of the run so far
        const char* notice;
    } cases[] = {{"hub re-enchant", 0, true, 19, 0, "星星不足"},
                 {"hub enhancement", 0, false, 9, 0, "星星不足"},
                 {"run re-enchant", 2, true, 0, 0, "空星不足"},
                 {"run enhancement", 2, false, 2, 2, "空星不足"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_set(kHero, 0, kGeneric, {30, 30, 30, 30, 30}, 0);
        SC_INI_W("game_db", "spelfre", 1);
        // The purse that should not be used is set to a known value, 1000 stars or no empty stars,
        // so that a payment from the wrong one is noticed.
        wallet(c.mode == 0 ? c.stars : 1000);
        set_v2s(101, c.mode == 2 ? c.stars : 0);
        run()->spelfad_now = c.run_count;
        ui_elf* e = open(kHero, c.mode);
        ASSERT_NE(e, nullptr);
        // For a hub set with no enhancements a paid roll answers 0 as well, so this value alone
        // proves little. The unchanged purse, levels and ids below prove the refusal.
        if (c.re) EXPECT_EQ(e->_spelf_re(), 0);
        else e->_spelf_ad();
        ui_info* box = newest_box();
        ASSERT_NE(box, nullptr);
        // Type 0 is a plain notice; the boxes that ask before a payment have type 1.
        EXPECT_EQ(box->type, 0);
        EXPECT_EQ(box->text, c.notice);
        EXPECT_EQ(stars(), c.mode == 0 ? c.stars : 1000);
        EXPECT_EQ(get_v2s(101), c.mode == 2 ? c.stars : 0);
        EXPECT_FALSE(e->counting()) << "nothing rolled";
        EXPECT_EQ(saved_count("spelfad", kHero), 0);
        EXPECT_EQ(run()->spelfad_now, c.run_count);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(saved("spelflv", kHero, i), 30);
            EXPECT_EQ(run()->spelf_lv.num(i), 30);
            EXPECT_EQ(run()->spelf_id.num(i), kGeneric[i]);
        }
        // The notice has to go before the next round, or the search for the newest box could meet
        // an old one.
        clear_boxes();
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

TEST_F(Enchant, SlotsAtNinetyNineTakeNoPipsAndAFullSetIsRefusedBeforePayment) {
    // Eight dice bring at least 8 pips. The second set has room for all of them in its last slot,
    // as 1 + 48 is below 99; the third has room for only 2, so it overflows on any roll.
    struct Case {
        Five levels;
        bool refused;
        bool capped;   // the set fills up and the rest is dropped
    } cases[] = {{{99, 99, 99, 99, 99}, true, false}, {{99, 99, 99, 99, 1}, false, false}, {{99, 99, 99, 99, 97}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels[4]);
        write_set(kHero, 0, kGeneric, c.levels, 21);   // eight dice
        wallet(1000000);
        ui_elf* e = open(kHero, 0);
        ASSERT_NE(e, nullptr);
        e->_spelf_ad();
        if (c.refused) {
            ASSERT_NE(newest_box(), nullptr);
            EXPECT_EQ(newest_box()->text, "哇哦,已经强化到最强啦!");
            EXPECT_EQ(stars(), 1000000);
            EXPECT_EQ(saved_count("spelfad", kHero), 21);
            clear_boxes();
        } else {
            EXPECT_EQ(e->spelfad_sp, 8);
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(e->elflv2.num(i), 99);
            if (c.capped) EXPECT_EQ(e->elflv2.num(4), 99);
            else EXPECT_EQ(e->elflv2.num(4), 1 + e->spelfad_p);
            ASSERT_TRUE(finish_count(*e));
            EXPECT_EQ(e->elflv.num(4), e->elflv2.num(4));
            // Dropped pips must be counted down as well. If they stayed in the total, the count-up
            // would not end at 0.
            EXPECT_EQ(e->spelfad_p, 0);
            for (std::size_t d = 0; d < 8; ++d) EXPECT_EQ(e->add_show.num(d), 0);
        }
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

// ---- the run ---------------------------------------------------------------------------------

TEST_F(Enchant, ARunEnhancementCostsOneMoreEmptyStarEachTimeAndRollsTwoMoreDice) {
    start_duel(0);
    run()->spelf_type = kHero;
    // The save holds level 5 and the run's copy level 1, so a run that wrote its result into the
    // save would be seen.
    write_set(kHero, 0, kGeneric, {5, 5, 5, 5, 5}, 0);
    struct Case {
        // The price is the run's count plus one. The dice are three plus two per earlier
        // enhancement, at most eight: a count of 2 gives 7, and a count of 3 would give 9 but
        // stays at 8.
        double count, price, dice;
    } cases[] = {{0, 1, 3}, {1, 2, 5}, {2, 3, 7}, {3, 4, 8}, {6, 7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (std::size_t i = 0; i < 5; ++i) run()->spelf_id.set(i, kGeneric[i]), run()->spelf_lv.set(i, 1);
        run()->spelfad_now = c.count;
        set_v2s(101, 20);
        ui_elf* e = open(kHero, 2);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->add_cost, c.price);
        EXPECT_EQ(e->spelf_num, 20);
        e->_spelf_ad();
        EXPECT_EQ(get_v2s(101), 20 - c.price);
        EXPECT_EQ(e->spelf_num, 20 - c.price);
        EXPECT_EQ(run()->spelfad_now, c.count + 1);
        EXPECT_EQ(e->add_cost, c.count + 2);
        EXPECT_EQ(e->spelfad_sp, c.dice);
        double gained = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(run()->spelf_lv.num(i), e->elflv2.num(i)) << "the run copy takes the new levels at once";
            gained += e->elflv2.num(i) - 1;
            EXPECT_EQ(saved("spelflv", kHero, i), 5) << "a run never writes the save";
        }
        EXPECT_EQ(gained, e->spelfad_p);
        g().world().destroy_all<ui_elf>();
        g().step();
    }
    // A re-enchant in the run costs one empty star, keeps the enhancement count and switches
    // every slot back on.
    run()->spelfad_now = 4;
    for (std::size_t i = 0; i < 5; ++i) run()->spelf_off.set(i, 1);
    set_v2s(101, 3);
    ui_elf* e = open(kHero, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->re_cost, 1);
    // The answer in a run is 1 for a paid roll, even though the run's count stands at 4; in the
    // hub it is the set's old count.
    EXPECT_EQ(e->_spelf_re(), 1);
    EXPECT_EQ(get_v2s(101), 2);
    EXPECT_EQ(run()->spelfad_now, 4);
    std::set<double> ids;
    for (std::size_t i = 0; i < 5; ++i) {
        ids.insert(run()->spelf_id.num(i));
        EXPECT_EQ(run()->spelf_id.num(i), e->elfid.num(i));
        EXPECT_TRUE(is_rolled_level(run()->spelf_lv.num(i)));
        EXPECT_EQ(run()->spelf_off.num(i), 0);
        EXPECT_EQ(saved("spelf", kHero, i), kGeneric[i]);
    }
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(Enchant, TheEnhancingSkillAddsDiceAndLiftsLowFaces) {
    start_duel(0);
    run()->spelf_type = kHero;
    // Level 60: four more dice and a raise of up to 30 pips.
    auto mean_pips = [&](double skill, double count, double& dice) {
        double sum = 0;
        const int rolls = 60;
        for (int r = 0; r < rolls; ++r) {
            // The skill under test sits in the first slot at level 60, and the others are fillers
            // at level 1. Skill 51 is the enhancing one; 70 serves as the plain comparison.
            const Five ids = {skill, 66, 67, 68, 69};
            for (std::size_t i = 0; i < 5; ++i) run()->spelf_id.set(i, ids[i]), run()->spelf_lv.set(i, i == 0 ? 60 : 1);
            // Set, count and purse are written anew for every roll, because each enhancement
            // changes all three and would shift the dice and the price of the next.
            run()->spelfad_now = count;
            set_v2s(101, 100);
            ui_elf* e = open(kHero, 2);
            e->_spelf_ad();
            dice = e->spelfad_sp;
            sum += e->spelfad_p;
            g().world().destroy_all<ui_elf>();
        }
        return sum / rolls;
    };
    double dice = 0;
    const double plain = mean_pips(70, 0, dice);
    EXPECT_EQ(dice, 3);
    const double fed = mean_pips(51, 0, dice);
    EXPECT_EQ(dice, 7);
    mean_pips(51, 1, dice);
    // One earlier enhancement gives 5 dice and the skill 4 more; the 9 are held at 8.
    EXPECT_EQ(dice, 8) << "never more than eight";
    // Three dice average 3 * 3.5 = 10.5. Over 60 rolls the mean strays by about 0.4, so the
    // tolerance of 1.5 rarely fails by chance.
    EXPECT_NEAR(plain, 10.5, 1.5);
    // Seven dice average 24.5; the raise adds about half its bound where faces have room.
    EXPECT_GT(fed, 24.5 + 8);
    // 42 is seven sixes: the raise lifts low faces, but no die goes above 6.
    EXPECT_LE(fed, 42);
}

TEST_F(Enchant, EachModeRollsItsOwnLevelOddsAndFiveDifferentSkills) {
    start_duel(0);
    run()->spelf_type = kHero;
    // The level climbs in up to four steps of 20 and stops at the first failure. A step succeeds
    // with 0.2 in mode 0, 0.9 in mode 2 and 0.5 in mode 4. Level 1 is a failure at once, 1 - 0.9 =
    // 0.10, and level 81 is four successes, 0.9 to the fourth power = 0.6561.
    struct Case {
        double mode;
        double p1, p81;   // chance of level 1 and of level 81
    } cases[] = {{0, 0.80, 0.0016}, {2, 0.10, 0.6561}, {4, 0.50, 0.0625}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        write_set(kHero, 0, kGeneric, {1, 1, 1, 1, 1}, 0);
        ui_elf* e = open(c.mode == 4 ? 0 : kHero, c.mode);
        ASSERT_NE(e, nullptr);
        std::map<double, int> levels;
        int own = 0, other = 0, slots = 0;
        for (int r = 0; r < 300; ++r) {
            // Each hub roll spends stars and raises the day's counter, so both are reset;
            // otherwise the price would climb by 20 a roll and soon exceed the wallet.
            if (c.mode == 0) wallet(1000), SC_INI_W("game_db", "spelfre", 1);
            set_v2s(101, 10);
            if (c.mode == 4) e->user_event(2);
            else e->_spelf_re();
            // The hero is read from the screen after the roll, because mode 4 is opened with 0 and
            // the own skills must be judged by the hero it then shows.
            const int h = static_cast<int>(e->type);
            std::set<double> ids;
            for (std::size_t i = 0; i < 5; ++i) {
                const double id = e->elfid.num(i);
                ids.insert(id);
                levels[e->elflv.num(i)] += 1;
                own += id >= 5 * h + 1 && id <= 5 * h + 5;
                other += id < 66 && !(id >= 5 * h + 1 && id <= 5 * h + 5);
                ++slots;
            }
            ASSERT_EQ(ids.size(), 5u);
        }
        for (const auto& [lv, n] : levels) EXPECT_TRUE(is_rolled_level(lv)) << lv;
        // 300 rolls of five slots give 1500 draws. For a chance of one half the share strays by
        // about 0.013, so 0.04 is roughly three times that.
        EXPECT_NEAR(levels[1] / double(slots), c.p1, 0.04);
        EXPECT_NEAR(levels[81] / double(slots), c.p81, 0.04);
        // 20 % of the draws are the hero's own five, 10 % another hero's; the redraws of a
        // repeat shift the shares a little toward the larger pools.
        EXPECT_NEAR(own / double(slots), 0.19, 0.05);
        EXPECT_NEAR(other / double(slots), 0.10, 0.04);
        g().world().destroy_all<ui_elf>();
        g().step();
    }
}

// ---- what a slot shows -----------------------------------------------------------------------

TEST_F(Enchant, ASlotShowsItsNameItsShortTextAndItsOwnersColour) {
    std::string long_text, short_text;
    double long_id = -1, short_id = -1;
    // The two sample skills are looked up by the length of their text, so the test does not depend
    // on the wording of any one entry. Lengths are in characters, not bytes, which matters for
    // Chinese text.
    for (double id = 66; id <= 95; ++id) {
        const std::string t = s_get_str(30, id);
        if (long_id < 0 && eng::utf8_length(t) >= 12) long_id = id, long_text = t;
        if (short_id < 0 && eng::utf8_length(t) <= 11 && !t.empty()) short_id = id, short_text = t;
    }
    ASSERT_GT(long_id, 0);
    ASSERT_GT(short_id, 0);
    // The slots cover the cases in turn: a shared skill with a long text, one with a short text,
    // hero 3's own 17, hero 5's 30 and an empty slot with id 0.
    write_set(kHero, 0, {long_id, short_id, 17, 30, 0}, {1, 20, 99, 45, 0}, 0);
    ui_elf* e = open(kHero, 0);
    ASSERT_NE(e, nullptr);
    // A text of 12 characters or more is cut to its first 11 and gets three dots; one of 11 is
    // shown whole.
    EXPECT_EQ(e->elfinfo.get(0).text(), eng::utf8_substr(long_text, 0, 11) + "...");
    EXPECT_EQ(e->elfinfo.get(1).text(), short_text);
    EXPECT_EQ(e->elfname.get(2).text(), s_get_str(29, 17));
    const int yellow = eng::make_colour_rgb(235, 235, 2), pink = eng::make_colour_rgb(247, 115, 255);
    EXPECT_EQ(e->btn_cc.num(0), eng::c_white);
    EXPECT_EQ(e->btn_cc.num(2), yellow) << "hero 3's own skill";
    EXPECT_EQ(e->btn_cc.num(3), pink) << "another hero's";
    EXPECT_EQ(e->elfname.get(4).text(), "无");
}

TEST_F(Enchant, TheSuperPetShowsFixedSlotsAndRefusesBothActions) {
    start_duel(0);
    // The seven empty stars are there to be compared at the end: neither tap may spend any.
    set_v2s(101, 7);
    ui_elf* e = open(-9, 2);
    ASSERT_NE(e, nullptr);
    const char* names[5] = {"真正的看心情炸裂攻击", "死了花点星星让你原地复活", "没事儿给你加亿丢丢属性", "这开官方挂的感觉它不香吗",
                            "做好准备开始嗨皮了吗"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(e->elfname.get(i).text(), names[i]);
        EXPECT_EQ(e->elfinfo.get(i).text(), "？？？");
        EXPECT_EQ(e->elflv.num(i), 1);
        EXPECT_EQ(e->btn_cc.num(i), eng::make_colour_rgb(106, 206, 255));
    }
    EXPECT_EQ(e->re_cost, 999);
    EXPECT_EQ(e->add_cost, 999);
    struct Tap {
        double x;
        const char* notice;
    } taps[] = {{150, "重新附个锤子魔啊"}, {570, "都天花板之上了还咋个搞?"}};
    for (const Tap& t : taps) {
        g().tap(t.x, 980);
        ASSERT_NE(newest_box(), nullptr);
        EXPECT_EQ(newest_box()->text, t.notice);
        clear_boxes();
        // After a box closes the screen may need a few steps before it takes taps again. Without
        // this wait the second tap could be lost.
        ASSERT_TRUE(g().step_until([&] { return e->takes_input(); }, 10));
    }
    EXPECT_EQ(get_v2s(101), 7);
}

}  // namespace
}  // namespace game::testing
