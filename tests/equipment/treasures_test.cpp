// Treasures in a running game: where the counts are read from, gaining and losing copies,
// the rank roll, the weighted draws and the effect hook for every treasure id.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/obj_heart.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Checks the treasure rules in a live run through the calls that gain, lose, sell, draw and fire
// them. A test calls ready() first, because give() and clear_bag() write into the hero it brings
// up; it then sets copy counts, makes the call in question and compares the answer or the state
// left on the hero, the opponent, the run controller and the numbered get_v2s values. give() only
// writes a count, so the stat changes of a gain come about through s_get_item() alone. Where
// chance plays a part, the seed is fixed or the call is repeated often enough for loose bounds to
// hold.
class Treasures : public EnemyTest {
protected:
    // A normal run, the hero at its post facing its opponent.
    player& ready() {
        start_run(0);
        // Waits at most 200 steps for pp to reach 1. This is an EXPECT because a fatal assertion
        // needs a function that returns void, so after a timeout the test still goes on with the
        // hero as it stands.
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        return *hero();
    }
    // Overwrites the count instead of adding to it, so give(id, 0) takes a treasure away without
    // the reversal that s_lose_item() performs. The id becomes an array index, so it must be a
    // whole number from 0 up.
    void give(double id, double n) { hero()->db_item.set(static_cast<std::size_t>(id), n); }
    void clear_bag() {
        // Covers slots 0 to 100, both ends included, since 100 is itself a valid id.
        for (std::size_t k = 0; k <= 100; ++k) hero()->db_item.set(k, 0);
    }
};

// ---- where the counts come from -------------------------------------------------------------

TEST_F(Treasures, CountsComeFromTheHeroThenThePauseCopyThenTheSealingLord) {
    // Three sources are told apart by giving them different contents: the hero holds three of id 5
    // and none of id 6, and the lord's list later says the opposite.
    player& p = ready();
    give(5, 3);
    EXPECT_EQ(s_item_num(5), 3);
    EXPECT_EQ(s_item_have(5), 1);
    EXPECT_EQ(s_item_have(6), 0);

    // The pause puts the hero to sleep: both queries answer from the copy it took.
    game_pause(*run());
    // The sleeping hero is no longer found by first<player>(), so an answer of 3 below cannot have
    // been read from an active hero.
    ASSERT_EQ(g().first<player>(), nullptr);
    EXPECT_EQ(s_item_num(5), 3);
    EXPECT_EQ(s_item_have(5), 1);
    EXPECT_EQ(s_item_have(6), 0);
    game_pause_com(*run());
    // Comparing addresses shows that the same hero object wakes up, so the reference p taken
    // before the pause is still good for the rest of the test.
    ASSERT_EQ(g().first<player>(), &p);

    // A sealing lord answers from its lock list, even for treasures gained in the fight.
    enemy& lord = *g().first<enemy>();
    lord.lock_item_flag = 1;
    // An explicit 0 for id 5 must hide the hero's three copies, and the 2 for id 6 must count
    // although the hero has none. Id 7 is then given to the hero only and must stay invisible, to
    // the effect hook as well.
    lord.lock_item.set(5, 0);
    lord.lock_item.set(6, 2);
    give(7, 1);
    EXPECT_EQ(s_item_num(5), 0);
    EXPECT_EQ(s_item_have(5), 0);
    EXPECT_EQ(s_item_num(6), 2);
    EXPECT_EQ(s_item_have(7), 0);
    EXPECT_EQ(s_item_do(p, 7), 0);
    lord.lock_item_flag = 0;
    // Clearing the flag brings back the 3, so the lock list only stood in front of the hero's
    // counts and did not overwrite them.
    EXPECT_EQ(s_item_num(5), 3);
}

TEST_F(Treasures, OutOfRangeIdsAreNeverHeld) {
    ready();
    // Fills the highest valid slot, so an id of 101 or 1e12 that was clamped to 100 would show up
    // as a count of 1. The value 5.5 stands for ids that are not whole numbers.
    give(100, 1);
    for (double id : {-1.0, 101.0, 5.5, 1e12}) {
        EXPECT_EQ(s_item_num(id), 0) << id;
        EXPECT_EQ(s_item_have(id), 0) << id;
        EXPECT_EQ(s_item_do(*hero(), id), 0) << id;
    }
}

TEST_F(Treasures, TheHeldCountLeavesOutStarTickets) {
    ready();
    clear_bag();
    give(3, 2);
    give(72, 5);
    give(51, 1);
    // Two of id 3 and one of id 51 make 3; the five star tickets under id 72 add nothing. An
    // argument of 0 asks for a fresh count of the bag.
    EXPECT_EQ(get_item_mnum(0), 3);
    run()->item_mnum = 9;
    EXPECT_EQ(get_item_mnum(), 9);   // the cached count, not the live one
}

// ---- gaining and losing ---------------------------------------------------------------------

TEST_F(Treasures, GainsAndTheirReversals) {
    player& p = ready();
    struct Case {
        double id;
        // A pointer to member lets one loop check stats that live in different arrays of the hero.
        // Ids 4 and 55 both move p_jumpnum, by 1 and by 2.
        eng::GArray player::*stat;
        double gain;   // added to stat slot 5 by the gain, taken back by the loss
    } cases[] = {{1, &player::p_pjump, 2}, {4, &player::p_jumpnum, 1}, {44, &player::p_num, 30},
                 {45, &player::p_gunlen, 40}, {52, &player::p_asp, 0.4}, {55, &player::p_jumpnum, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Taken just before the gain, so the check is on the change and not on what this hero
        // starts with. The tolerance is there for fractional gains such as the 0.4 of id 52.
        const double before = (p.*c.stat).num(5);
        s_get_item(c.id);
        EXPECT_NEAR((p.*c.stat).num(5), before + c.gain, 1e-9);
        EXPECT_EQ(s_item_num(c.id), 1);
        s_lose_item(c.id);
        EXPECT_NEAR((p.*c.stat).num(5), before, 1e-9);
        EXPECT_EQ(s_item_num(c.id), 0);
    }
    // One-time gains that stay: HP and gold.
    const double hp = get_v2s(2), gold = get_v2s(5);
    s_get_item(33);
    s_get_item(56);
    EXPECT_EQ(get_v2s(2), hp + 100);
    EXPECT_EQ(get_v2s(5), gold + 300);
    // The copies go, but the 100 HP and the 300 gold were paid out once and are not taken back,
    // unlike the stats in the table above.
    s_lose_item(33);
    s_lose_item(56);
    EXPECT_EQ(get_v2s(2), hp + 100);
    EXPECT_EQ(get_v2s(5), gold + 300);
}

TEST_F(Treasures, LosingANotHeldTreasureChangesNothing) {
    player& p = ready();
    clear_bag();
    const double jumps = p.p_pjump.num(5);
    s_lose_item(1);
    EXPECT_EQ(s_item_num(1), 0);
    EXPECT_EQ(p.p_pjump.num(5), jumps);
    // The slot itself is read besides the query, so a count of -1 would be seen even if the query
    // turned it into 0.
    EXPECT_EQ(p.db_item.num(1), 0);
}

TEST_F(Treasures, ASecondPetTreasureMakesNoSecondPet) {
    ready();
    s_get_item(61);
    s_get_item(61);
    int pets = 0;
    // The object o_jj serves for more than pets, as orbs are the same class with type 0; only
    // those with type 8 are counted here.
    eng::with<o_jj>([&](o_jj& j) { pets += j.type == 8 ? 1 : 0; });
    EXPECT_EQ(pets, 1);
    // elf_live is a flag and not a count: it stays 1 with two copies held. The pet and the flag
    // are looked at again only after both copies are gone.
    EXPECT_EQ(run()->elf_live, 1);
    s_lose_item(61);
    s_lose_item(61);
    pets = 0;
    eng::with<o_jj>([&](o_jj& j) { pets += j.type == 8 ? 1 : 0; });
    EXPECT_EQ(pets, 0);
    EXPECT_EQ(run()->elf_live, 0);
}

TEST_F(Treasures, TheNoDeathModeEndsOnlyWhenItsTreasureGoesByTheTenthFloor) {
    player& p = ready();
    // The two floors sit on either side of the limit: on floor 10 the loss still ends the mode,
    // turning nodie from 2 to 1 and nodie_mode from 5 to 0, while on floor 11 both keep their
    // values.
    for (double floor : {10.0, 11.0}) {
        SCOPED_TRACE(floor);
        set_v2s(1, floor);
        // The treasure and both mode values are set again on each pass, because the pass for floor
        // 10 has used them up.
        give(80, 1);
        p.nodie = 2;
        run()->nodie_mode = 5;
        s_lose_item(80);
        EXPECT_EQ(p.nodie, floor <= 10 ? 1 : 2);
        EXPECT_EQ(run()->nodie_mode, floor <= 10 ? 0 : 5);
    }
}

TEST_F(Treasures, TheRandomLossSparesHeroTreasuresWhileAnythingElseIsHeld) {
    ready();
    // The loss is random, so one round proves little. A blind pick among the six copies would hit
    // the ticket one time in six, and forty such hits in a row cannot be put down to luck. The bag
    // is refilled each round because the ticket has just been taken.
    for (int round = 0; round < 40; ++round) {
        clear_bag();
        give(51, 3);
        give(57, 2);
        give(72, 1);   // a star ticket still counts as something else
        q_lost_item();
        EXPECT_EQ(s_item_num(72), 0);
        EXPECT_EQ(s_item_num(51) + s_item_num(57), 5);
    }
    // Hero treasures are spared only while there is something else to take: held alone, id 57 is
    // lost.
    clear_bag();
    give(57, 1);
    q_lost_item();
    EXPECT_EQ(s_item_num(57), 0);
    q_lost_item();   // nothing left: nothing happens
    EXPECT_EQ(get_item_mnum(0), 0);
}

TEST_F(Treasures, RecyclingTheSeventhSinHeartCountsForTheBadge) {
    ready();
    // Seven different ids, each sold once, must bring the counter to exactly 7. Selling id 5
    // afterwards shows that an ordinary treasure does not move it.
    for (double id : {23, 74, 75, 76, 77, 78, 79}) {
        give(id, 1);
        sell_item(*hero(), id);
        EXPECT_EQ(s_item_num(id), 0);
    }
    EXPECT_EQ(run()->ac_sin_item_count, 7);
    give(5, 1);
    sell_item(*hero(), 5);
    EXPECT_EQ(run()->ac_sin_item_count, 7);
}

// ---- the rank roll and the weighted draws ------------------------------------------------------

TEST_F(Treasures, WeightedDrawsFollowTheirWeightsOverAHundredThousandDraws) {
    ready();
    // The bag must be empty, because held copies can change the pool: ids 23, 26 and 27 drop out
    // of rank 3 while held, and their expected shares would then be wrong.
    clear_bag();
    // Expected shares per rank: id -> weight.
    std::map<int, std::map<int, int>> weights;
    for (int id = 1; id <= 10; ++id) weights[0][id] = 1;
    for (int id = 1; id <= 10; ++id) weights[1][id] = 1;
    // Rank 1 weighs 22 in all: ten ids at 1, five at 2 and two at 1. Id 41 should therefore come
    // up in 2 of 22 draws, about 9091 times in 100000.
    for (int id = 41; id <= 47; ++id) weights[1][id] = id <= 45 ? 2 : 1;
    for (int id = 11; id <= 20; ++id) weights[2][id] = id == 16 ? 1 : 2;
    for (int id = 21; id <= 30; ++id) weights[3][id] = 1;
    for (int id = 31; id <= 40; ++id) weights[4][id] = id == 31 ? 2 : 1;
    weights[5][30] = 1;
    weights[5][31] = 2;
    for (int id = 32; id <= 40; ++id) weights[5][id] = 1;
    for (int id = 41; id <= 47; ++id) weights[5][id] = id <= 45 ? 2 : 1;
    // Rank 5 weighs 34 in all, so id 48 alone takes 10 of 34, about 29400 draws.
    weights[5][48] = 10;

    constexpr int kDraws = 100000;
    for (auto& [rank, w] : weights) {
        SCOPED_TRACE(rank);
        // A fixed seed for each rank makes the tally the same on every run, and a rank's result
        // does not depend on how many draws came before it.
        eng::random_set_seed(1234 + rank);
        double total = 0;
        for (auto& [id, k] : w) total += k;
        std::map<int, int> seen;
        for (int d = 0; d < kDraws; ++d) seen[static_cast<int>(s_choose_item(rank))] += 1;
        // Must come before the next loop, because seen[id] there adds an entry of 0 for an id that
        // was never drawn. That same 0 makes a missing id fail its share.
        for (auto& [id, n] : seen) EXPECT_TRUE(w.count(id)) << "id " << id << " is not in the pool";
        for (auto& [id, k] : w) {
            const double share = k / total;
            // The standard deviation of a binomial count. For id 41 in rank 1 it is about 91, so
            // five of them allow roughly 455 draws either way.
            const double sigma = std::sqrt(kDraws * share * (1 - share));
            EXPECT_NEAR(seen[id], kDraws * share, 5 * sigma) << "id " << id;
        }
    }
    // A rank above 5, below 0 or between two whole numbers has no pool, and the draw falls back to
    // id 1.
    EXPECT_EQ(s_choose_item(6), 1);
    EXPECT_EQ(s_choose_item(-1), 1);
    EXPECT_EQ(s_choose_item(2.5), 1);
}

TEST_F(Treasures, HeldUniqueTreasuresAreDrawnAgainUnlessTheOriginIsHeld) {
    ready();
    clear_bag();
    give(23, 1);
    give(26, 1);
    give(27, 1);
    eng::random_set_seed(99);
    std::set<double> seen;
    // Rank 3 has ten ids of equal weight, so 3000 draws would bring up an id still in the pool
    // practically for certain. Absence here means that it was left out.
    for (int d = 0; d < 3000; ++d) seen.insert(s_choose_item(3));
    EXPECT_FALSE(seen.count(23) || seen.count(26) || seen.count(27));

    give(62, 1);
    // The set has to be emptied, or draws from the first half would mix with those made while id
    // 62 is held. With it, the three held ids must all come back.
    seen.clear();
    for (int d = 0; d < 3000; ++d) seen.insert(s_choose_item(3));
    EXPECT_TRUE(seen.count(23) && seen.count(26) && seen.count(27));
}

TEST_F(Treasures, TheRankRollRisesWithTheStageLevelInNormalMode) {
    ready();
    constexpr int kRolls = 90000;
    auto rank4_share = [&](double mode, double stage) {
        global.g_mode = mode;
        set_v2s(12, stage);
        // The same seed on each call means that a difference between the shares comes from the
        // mode and the stage level, not from the random numbers.
        eng::random_set_seed(5);
        int fours = 0;
        std::set<double> ranks;
        for (int k = 0; k < kRolls; ++k) {
            const double r = s_item_rewards();
            ranks.insert(r);
            fours += r == 4 ? 1 : 0;
        }
        // A std::set is sorted, so its first element is the lowest rank seen. Rank 0 has to turn
        // up in all three settings, even when the rolls start at 20.
        EXPECT_EQ(*ranks.begin(), 0);
        return static_cast<double>(fours) / kRolls;
    };
    // Rank 4 needs a roll above 94. Rolls 20 to 109 hold 15 such values, 95 to 109, out of 90;
    // rolls 0 to 99 hold five out of 100. With 90000 rolls the standard deviation is about 0.0012
    // here and 0.0007 in the other mode, so the margins are close to five of them or more.
    EXPECT_NEAR(rank4_share(0, 300), 15.0 / 90, 0.006);   // rolls 20-109
    EXPECT_NEAR(rank4_share(0, 0), 0.0, 1e-9);            // rolls 0-89 never pass 94
    EXPECT_NEAR(rank4_share(1, 300), 5.0 / 100, 0.004);   // other modes: 0-99
}

// ---- the effect hook -------------------------------------------------------------------------------

// Ids whose effect lives in their gain or in another subsystem: held or not, the hook answers
// 0 and leaves the run alone.
TEST_F(Treasures, IdsWithoutAnEntryAnswerZeroEvenWhenHeld) {
    player& p = ready();
    std::vector<double> ids = {1, 4, 34, 37, 54, 55, 56, 58, 80, 91, 92, 94, 98, 100};
    for (double id = 41; id <= 52; ++id) ids.push_back(id);
    for (double id = 60; id <= 64; ++id) ids.push_back(id);
    for (double id = 66; id <= 72; ++id) ids.push_back(id);
    for (double id = 83; id <= 90; ++id) ids.push_back(id);
    for (double id : ids) {
        SCOPED_TRACE(id);
        // Three copies, so an effect that scales with the count would be large enough to notice.
        // Only the answer, HP, attack and gold are compared here.
        give(id, 3);
        const double hp = get_v2s(2), atk = get_v2s(3), gold = get_v2s(5);
        for (double mode : {0.0, 1.0, 2.0, -1.0}) EXPECT_EQ(s_item_do(p, id, mode), 0);
        EXPECT_EQ(get_v2s(2), hp);
        EXPECT_EQ(get_v2s(3), atk);
        EXPECT_EQ(get_v2s(5), gold);
        // Takes the id away again, so that the next one is tested alone.
        give(id, 0);
    }
}

TEST_F(Treasures, NothingHeldMeansNoEffectForAnyId) {
    player& p = ready();
    clear_bag();
    set_v2s(10, 50);
    // A value of -1 is how a heal that is due looks to id 3. With no copies held, even a timer in
    // that state must neither heal nor be wound up again.
    p.item_sp.set(0, -1);
    const double hp = get_v2s(2), atk = get_v2s(3), speed = global.GAME_SPEED;
    for (double id = 1; id <= 100; ++id)
        for (double mode : {0.0, 1.0, 2.0, -1.0}) EXPECT_EQ(s_item_do(p, id, mode), 0) << id << "/" << mode;
    EXPECT_EQ(get_v2s(2), hp);
    EXPECT_EQ(get_v2s(3), atk);
    EXPECT_EQ(get_v2s(10), 50);
    EXPECT_EQ(global.GAME_SPEED, speed);
    EXPECT_EQ(p.item_sp.num(0), -1);
    // Id 77 can open a wheel through this object when it is called with mode 1, so its absence
    // shows that this path checks the count too.
    EXPECT_FALSE(g().exists<sys_event>());
}

TEST_F(Treasures, EntriesThatAnswerANumberScaleWithTheCopiesHeld) {
    player& p = ready();
    // Pins these values before the table runs, so an answer that draws on them does not shift with
    // whatever a fresh run starts from.
    run()->RBLVMAX = 8;
    set_v2s(121, 6);
    run()->gunre_num = 4;
    // The answers take different forms: three copies of id 7 give 0.3, three of id 16 give the
    // count 3, and three of id 2 give 4. For ids 73 and 76 the mode changes the answer while the
    // copies stay the same.
    struct Case {
        double id, mode, copies, answer;
    } cases[] = {
        {2, 0, 3, 4},      {39, 0, 2, 3},     {7, 0, 3, 0.3},    {13, 0, 2, 0.5},  {16, 0, 3, 3},
        {17, 0, 2, 2},     {21, 0, 4, 4},     {33, 0, 5, 5},     {93, 0, 2, 0.4},  {73, 0, 3, 36},
        {73, 1, 3, 38},    {76, 0, 2, 14},    {76, 1, 2, 23},    {77, 0, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        give(c.id, c.copies);
        EXPECT_NEAR(s_item_do(p, c.id, c.mode), c.answer, 1e-9) << "mode " << c.mode;
        give(c.id, 0);
    }
    give(96, 1);
    // Id 96 answers by the game's speed: 1 in slow motion at 0.3, 0 at normal speed. GAME_SPEED is
    // global, so the second half also puts it back to 1.
    global.GAME_SPEED = 0.3;
    EXPECT_EQ(s_item_do(p, 96), 1);
    global.GAME_SPEED = 1;
    EXPECT_EQ(s_item_do(p, 96), 0);
}

TEST_F(Treasures, EntriesThatActOnTheRun) {
    player& p = ready();
    enemy& e = *g().first<enemy>();
    system& s = *run();
    // These maxima and levels fix the amounts in the table. For id 57, for example, 81 % of
    // bhp_max 1000 is the limit of 810, and a 25th of php_max 5000 is the heal of 200, of which
    // only 110 fits above 700.
    set_v2s(1, 100);   // F
    set_v2s(9, 2);     // d
    s.php_max = 5000;
    s.bhp_max = 1000;
    s.gphpmax = 1;
    struct Case {
        const char* what;
        double id, mode, copies;
        std::function<void()> before;
        std::function<void()> check;
    };
    double hp = 0, atk = 0;
    // A row calls this last in its before step, after it has set HP or attack, so that check
    // measures only what the hook added.
    auto keep = [&] {
        hp = get_v2s(2);
        atk = get_v2s(3);
    };
    // The rows run in order on the same hero and opponent, and HP, attack and timers carry over. A
    // row therefore sets the values it relies on, and the rows that slow GAME_SPEED set it back to
    // 1 in their check. The lambdas capture by reference, so hp and atk are read when check runs,
    // not when the table is built. Where an amount is rolled, as with ids 9 and 32, the check is a
    // range.
    const std::vector<Case> cases = {
        {"heals a tenth of HP when its timer runs out", 3, 0, 1,
         [&] { set_v2s(2, 400); p.item_sp.set(0, -1); p.item_sp.set(1, 1); keep(); },
         [&] { EXPECT_EQ(get_v2s(2), hp + 40); EXPECT_EQ(p.item_sp.num(1), 2); EXPECT_EQ(p.item_sp.num(0), 120); }},
        {"counts its timer down while no heal is due", 3, 0, 1, [&] { p.item_sp.set(0, 10); keep(); },
         [&] { EXPECT_EQ(p.item_sp.num(0), 9); EXPECT_EQ(get_v2s(2), hp); }},
        {"strips enemy ammunition, never below 1", 8, 0, 5, [&] { e.gunnum = 4; }, [&] { EXPECT_EQ(e.gunnum, 1); }},
        {"heals on a manual dodge", 9, 0, 2, [&] { set_v2s(2, 100); keep(); },
         [&] { EXPECT_GE(get_v2s(2), hp + 2); EXPECT_LE(get_v2s(2), hp + 24); }},
        {"slows bullet time and stretches it", 12, 0, 8, [&] { p.supertime = 100; global.GAME_SPEED = 0.3; },
         [&] { EXPECT_NEAR(global.GAME_SPEED, 0.15, 1e-9); EXPECT_NEAR(p.supertime, 200, 1e-9); global.GAME_SPEED = 1; }},
        {"spins the orbit guards faster", 14, 0, 2, [&] { p.anitime2 = 0; global.GAME_SPEED = 1; },
         [&] { EXPECT_NEAR(p.anitime2, 0.1, 1e-9); }},
        {"reloads faster in bullet time", 18, 0, 2, [&] { p.nofire = 10; global.GAME_SPEED = 0.5; },
         [&] { EXPECT_NEAR(p.nofire, 10 - 0.05, 1e-9); global.GAME_SPEED = 1; }},
        {"adds attack on a head-shot kill", 20, 0, 3, [&] { keep(); }, [&] { EXPECT_EQ(get_v2s(3), atk + 12); }},
        {"reloads at once when hurt", 27, 0, 1, [&] { p.nofire = 30; }, [&] { EXPECT_EQ(p.nofire, 0); }},
        {"adds attack on a manual dodge", 32, 0, 1, [&] { keep(); },
         [&] { EXPECT_GE(get_v2s(3), atk + 15); EXPECT_LE(get_v2s(3), atk + 40); }},
        {"charges the giant bullet", 35, 0, 2, [&] { p.item_sp.set(4, 10); }, [&] { EXPECT_EQ(p.item_sp.num(4), 12); }},
        {"gives back ammunition on a hit", 36, 0, 3, [&] { set_v2s(4, 5); }, [&] { EXPECT_EQ(get_v2s(4), 8); }},
        {"keeps unlimited ammunition unlimited", 36, 0, 3, [&] { set_v2s(4, 0); }, [&] { EXPECT_EQ(get_v2s(4), 0); }},
        {"regenerates below 81 % of the floor's HP", 57, 0, 1,
         [&] { set_v2s(2, 700); p.item_sp.set(25, -1); s.sys_player_value.set(2, 0); keep(); },
         // a 25th of the best HP would be 200; the heal stops at the limit of 810
         [&] { EXPECT_EQ(get_v2s(2), hp + 110); EXPECT_EQ(s.sys_player_value.num(2), 1); }},
        {"does not regenerate above the limit", 57, 0, 1,
         [&] { set_v2s(2, 900); p.item_sp.set(25, -1); s.sys_player_value.set(2, 0); keep(); },
         [&] { EXPECT_EQ(get_v2s(2), hp); EXPECT_EQ(p.item_sp.num(25), 10); }},
        {"fills the rage", 75, 0, 1, [&] { p.anger = 5; global.GAME_SPEED = 1; }, [&] { EXPECT_EQ(p.anger, 6); }},
        {"heals nothing before the first lord fight", 78, 0, 1, [&] { set_v2s(2, 300); keep(); },
         [&] { EXPECT_EQ(get_v2s(2), hp); }},
        {"attacks on a neutral head-shot kill", 81, 0, 2, [&] { keep(); }, [&] { EXPECT_EQ(get_v2s(3), atk + 12); }},
        {"heals on an advantaged head-shot kill", 81, 1, 2, [&] { set_v2s(2, 100); keep(); },
         [&] { EXPECT_EQ(get_v2s(2), hp + 24); }},
        {"attacks hard on a resisted head-shot kill", 81, -1, 2, [&] { keep(); },
         [&] { EXPECT_EQ(get_v2s(3), atk + 36); }},
        {"heals on a kill below the best HP", 82, 0, 1, [&] { set_v2s(2, 100); keep(); },
         [&] { EXPECT_EQ(get_v2s(2), hp + 8); }},
        {"attacks on a kill at the best HP", 82, 0, 1, [&] { set_v2s(2, 5000); keep(); },
         [&] { EXPECT_EQ(get_v2s(3), atk + 8); }},
        {"electrifies the opponent", 88, 0, 1, [&] { e.debuff_elec = 0; }, [&] { EXPECT_EQ(e.debuff_elec, 60); }},
        {"tops up immunity charges after a pay-out", 95, 0, 2, [&] { p.getimmune = 3; }, [&] { EXPECT_EQ(p.getimmune, 5); }},
        {"fills immunity charges on a manual dodge", 95, 1, 2, [&] { p.getimmune = 3; }, [&] { EXPECT_EQ(p.getimmune, 20); }},
        {"locks an ordinary opponent on a head shot", 97, 0, 1, [&] { e.lock_all = 0; }, [&] { EXPECT_EQ(e.lock_all, 180); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the bag first, so that the row's own treasure is the only one that can act.
        clear_bag();
        give(c.id, c.copies);
        c.before();
        // Ids 8, 88 and 97 are fired on the opponent, the rest on the hero. The cast is needed
        // because the two branches of the conditional must share a type, and enemy and player do
        // so only through their base.
        s_item_do(c.id == 8 || c.id == 88 || c.id == 97 ? static_cast<eng::Instance&>(e) : p, c.id, c.mode);
        c.check();
    }
}

TEST_F(Treasures, BulletEntriesRaiseTheDamageFactorOfTheBullet) {
    player& p = ready();
    o_bu& b = *fire_bu(&p, p.x, p.y - 40);
    enemy& e = *g().first<enemy>();
    e.boss = 0;
    p.y = 700;
    // Slot 2 is the shot count behind id 10, which rises from 4 to 5 and gives 5 * 0.01 * 2 = 0.1.
    // Slot 3 is the 0.5 in the row for id 29, and slot 11 holds the 0.7 that id 59 adds once, not
    // once per copy.
    p.item_sp.set(2, 4);
    p.item_sp.set(3, 0.5);
    p.item_sp.set(11, 0.7);
    // HP of 40 is 60 short of 100, which for two copies of id 6 makes 0.01 * 60 * 2 = 1.2.
    set_v2s(2, 40);
    struct Case {
        double id, copies, added;
    } cases[] = {
        {6, 2, 0.01 * 60 * 2},   // HP below 100
        {10, 2, 5 * 0.01 * 2},   // the shot count goes up to 5 first
        {19, 2, 4},              // an ordinary opponent
        {29, 2, 300.0 / 600 * 2 * 0.5},
        {30, 2, 1},
        {59, 5, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        clear_bag();
        give(c.id, c.copies);
        // The same bullet is used for all rows and its atkadd keeps growing, so each row is
        // measured from where the last one left it.
        const double before = b.atkadd;
        s_item_do(b, c.id);
        EXPECT_NEAR(b.atkadd - before, c.added, 1e-9);
    }
    clear_bag();
    give(19, 2);
    e.boss = 3;
    const double before = b.atkadd;
    s_item_do(b, 19);
    EXPECT_EQ(b.atkadd, before);   // no bonus against a boss
}

TEST_F(Treasures, TheStarRescueSpendsStarsAndCancelsTheDeath) {
    player& p = ready();
    enemy& e = *g().first<enemy>();
    give(99, 1);
    set_v2s(10, 0);
    p.die = 1;
    EXPECT_EQ(s_item_do(p, 99), 0);   // no stars: the next rescue of the chain acts
    EXPECT_EQ(p.die, 1);

    set_v2s(10, 25);
    // The rescue answers 1 when it has acted. It costs 3 of the 25 stars, clears the death, leaves
    // the hero with 8 HP and wudi at 10, and brings the opponent's HP to 0.
    EXPECT_EQ(s_item_do(p, 99), 1);
    EXPECT_EQ(get_v2s(10), 25 - 3);
    EXPECT_EQ(p.die, 0);
    EXPECT_EQ(p.wudi, 10);
    EXPECT_EQ(get_v2s(2), 8);
    EXPECT_EQ(e.hp, 0);
}

TEST_F(Treasures, TheEarStudHealsOnTheThirdStepAndThenAtDoublingIntervals) {
    player& p = ready();
    g().world().destroy_all<enemy>();   // nobody shoots at the hero meanwhile
    // Gained through s_get_item() and not give(), so that the test starts as a real pickup does;
    // slot 1 must then read 1.
    s_get_item(3);
    ASSERT_EQ(p.item_sp.num(1), 1);
    g().step(2);
    EXPECT_EQ(p.item_sp.num(1), 1);
    g().step();
    // Slot 1 doubles with each heal, from 1 to 2 and then to 4, so it tells which heal has
    // happened without looking at HP.
    EXPECT_EQ(p.item_sp.num(1), 2);   // first heal
    int next = 0;
    // Counts the steps to the second heal. The first heal winds the timer in slot 0 up to 120,
    // hence the expected 120 with a little slack; the bound of 400 ends the loop if no heal comes.
    while (p.item_sp.num(1) == 2 && next < 400) {
        g().step();
        ++next;
    }
    EXPECT_EQ(p.item_sp.num(1), 4);
    EXPECT_NEAR(next, 120, 3);
}

TEST_F(Treasures, TheProtectionEssenceSpinsTheOrbitGuardsInTheDuel) {
    player& p = ready();
    const double before = p.anitime2;
    g().step(10);
    // The normal turn is measured instead of assumed. Ten steps at 0.1 make 1.0, and two copies
    // add 0.05 each per step, which doubles it to 2.0.
    const double plain = p.anitime2 - before;
    give(14, 2);
    const double with = p.anitime2;
    g().step(10);
    EXPECT_NEAR(p.anitime2 - with, plain * 2, 1e-6);   // 0.1 a step plus 0.05 per copy
}

TEST_F(Treasures, GreedOpensAnExtraWheelAfterARegularKill) {
    player& p = ready();
    give(77, 1);
    set_v2s(121, 200);   // 10 + rebirth level beats any cyclic value
    // Mode 1 is the call after a kill. With the level set this high the outcome does not hang on
    // chance, so one call is enough.
    s_item_do(p, 77, 1);
    EXPECT_TRUE(g().exists<sys_event>());
    EXPECT_EQ(global.G_UI_ISOPEN, 1);
}

// Treasures that act through the summons: orbs, turrets, hearts and turned-back bullets.
TEST_F(Treasures, SummoningTreasuresMakeTheirOrbsHeartsAndReturnShots) {
    player& p = ready();
    enemy& e = *g().first<enemy>();
    // Type 0 marks an orb among the o_jj objects. The pointers are good only until the next
    // clear_orbs(), so the list is asked for again after each change.
    auto orbs = [&] {
        std::vector<o_jj*> v;
        eng::with<o_jj>([&](o_jj& j) {
            if (j.type == 0) v.push_back(&j);
        });
        return v;
    };
    auto clear_orbs = [&] { g().world().destroy_all<o_jj>(); };

    // 22: an orb that ate a bullet splits now and then, while the game runs smoothly.
    struct Split {
        const char* what;
        double fps;
        int crowd;
        bool splits;
    } splits[] = {{"a smooth game", 60, 0, true}, {"a slow game", 20, 0, false}, {"a crowd of orbs", 60, 99, false}};
    for (const Split& c : splits) {
        SCOPED_TRACE(c.what);
        clear_bag();
        clear_orbs();
        give(22, 7);
        eng::set_fake_fps(c.fps);
        // The crowd stands at x 0 and the eater at 300, which lets the loop below pick out the
        // split orbs by their x.
        for (int k = 0; k < c.crowd; ++k) c_jj_orb(0, 0, 0, 0, 0, 301);
        o_jj* eater = c_jj_orb(300, 700, 0, 0, 0, 301);
        const std::size_t before = orbs().size();
        // The hook answers with the seven copies held whether or not it splits, so the answer says
        // nothing about a split; only the number of orbs does. Sixty tries make a split all but
        // sure in a smooth game.
        for (int k = 0; k < 60; ++k) EXPECT_EQ(s_item_do(*eater, 22), 7);
        const std::vector<o_jj*> now = orbs();
        EXPECT_EQ(now.size() > before, c.splits);
        for (o_jj* j : now) {
            if (j == eater || j->x != 300) continue;
            EXPECT_EQ(j->y, 700);
            EXPECT_EQ(j->ptime, 301);
            EXPECT_GE(j->spp, 4);
            EXPECT_LT(j->spp, 8);
        }
    }
    // The frame rate is shared state, and the slow row would otherwise hold back later effects.
    eng::set_fake_fps(60);

    // 24: a ring that absorbs an enemy bullet may send it back at the opponent.
    clear_bag();
    give(24, 10);
    int back = 0;
    for (int k = 0; k < 30; ++k) {
        // Clears bullets from the previous round, so that back rises only for a shot returned in
        // this one.
        g().world().destroy_all<o_bu>();
        ob_bu2* b = eng::instance_create<ob_bu2>(400, 800);
        s_item_do(*b, 24);
        eng::with<o_bu>([&](o_bu& r) {
            EXPECT_EQ(r.rebound, 1);
            EXPECT_EQ(r.x, 400);
            ++back;
        });
        eng::instance_destroy(*b);
    }
    EXPECT_GT(back, 15) << "ten copies beat a roll of 0..4 most of the time";
    EXPECT_LT(back, 30);

    // 38: a gun thrown away is replaced by a random one and a burst of orbs at the hero.
    clear_bag();
    clear_orbs();
    give(38, 2);
    global.g_gunid = 2;
    s_item_do(p, 38);
    EXPECT_GE(global.g_gunid, 1);
    EXPECT_LE(global.g_gunid, 56);
    // The new gun must be written into the slot in use as well, or the gun in hand and the list of
    // carried guns would disagree.
    EXPECT_EQ(p.com_gun.num(static_cast<std::size_t>(p.gun_no)), global.g_gunid);
    const std::vector<o_jj*> burst = orbs();
    EXPECT_GE(burst.size(), 20u);
    EXPECT_LE(burst.size(), 40u);
    for (o_jj* j : burst) {
        EXPECT_EQ(j->x, p.x);
        EXPECT_EQ(j->y, p.y + p.digy);
        EXPECT_GE(j->spp, 12);
        EXPECT_LT(j->spp, 22);
    }

    // 40: hearts come from hits, rarer with each heart released against this opponent.
    clear_bag();
    give(40, 3);
    o_bu* bullet = fire_bu(nullptr, 520, 860);
    int hearts = 0;
    for (int k = 0; k < 20; ++k) {
        g().world().destroy_all<obj_heart>();
        // Slot 7 counts the hearts released against this opponent. Setting it to 0 each round
        // keeps the chance at its highest, since a heart raises it.
        p.item_sp.set(7, 0);
        s_item_do(e, 40, 0, bullet);
        if (obj_heart* h = g().first<obj_heart>()) {
            ++hearts;
            EXPECT_EQ(h->x, 520);
            EXPECT_EQ(h->y, 860);
            EXPECT_GE(p.item_sp.num(7), 0);
            EXPECT_LE(p.item_sp.num(7), 3);
        }
    }
    EXPECT_GE(hearts, 17) << "with none released yet a heart comes 99 times in 100";
    g().world().destroy_all<obj_heart>();
    hearts = 0;
    for (int k = 0; k < 40; ++k) {
        // Held at 50 for all forty hits, so the chance stays low throughout. The hearts are left
        // lying and are counted together at the end.
        p.item_sp.set(7, 50);
        s_item_do(e, 40, 0, bullet);
    }
    eng::with<obj_heart>([&](obj_heart&) { ++hearts; });
    EXPECT_LT(hearts, 20) << "after many hearts they come far less often";

    // 74: an arriving opponent brings a gun spirit or a handful of orbs.
    struct Arrival {
        const char* what;
        double R, r;
        std::size_t lo, hi;
    } arrivals[] = {{"a low rebirth level: orbs", 0, 4, 1, 3}, {"a sure gun spirit: no orbs", 194, 4, 0, 0}};
    for (const Arrival& c : arrivals) {
        SCOPED_TRACE(c.what);
        clear_bag();
        give(74, 1);
        run()->RBLVMAX = c.R;
        set_v2s(121, c.r);
        int with_orbs = 0;
        for (int k = 0; k < 30; ++k) {
            clear_orbs();
            s_item_do(e, 74);
            const std::size_t n = orbs().size();
            EXPECT_LE(n, c.hi);
            if (n > 0) {
                // At a low level an arrival may still bring the spirit, so the test counts the
                // rounds that had orbs and asks for more than 20 of 30, not for all of them.
                ++with_orbs;
                EXPECT_GE(n, c.lo);
                EXPECT_EQ(orbs().front()->x, p.x);
            }
        }
        if (c.hi > 0) {
            EXPECT_GT(with_orbs, 20);
        }
    }
}

}  // namespace
}  // namespace game::testing
