// Coins from a reward to the purse: what a spill is worth, how it splits and folds, how the
// pickups wait, fly and pay, and treasure drops carried by the same pickup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "achievements/medal.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "guns/o_gold.h"
#include "objects/net.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::testing {
namespace {

// Shared setup for the coin tests: a hero and an opponent already fighting, plus helpers that
// list, value and remove the o_gold pickups. In these tests pp tells a pickup's stage: 0 and 1 are
// still to be paid, 2 is collected and vanishing, 3 is flying into a merge target.
class Coins : public EnemyTest {
protected:
    // A normal run with the hero at its post and an ordinary opponent fighting it.
    enemy& fighting(double floors = 3) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(floors);
        until_fighting(e);
        e.guntimesp = 0;
        return e;
    }
    // The pointers are a snapshot: a step can destroy a pickup, so the tests call this again after
    // stepping and keep ids for anything they follow across frames.
    std::vector<o_gold*> pickups() {
        std::vector<o_gold*> v;
        eng::with<o_gold>([&](o_gold& c) { v.push_back(&c); });
        return v;
    }
    // Coins still to be paid: merging pickups carry nothing, their target holds their worth.
    double worth() {
        // Collected pickups (pp 2) are left out because their worth is already in the purse, and
        // treasures (itype above 0) because they are items and not coins.
        double n = 0;
        for (o_gold* c : pickups())
            if (c->itype == 0 && (c->pp == 1 || c->pp == 0)) n += c->num;
        return n;
    }
    void clear() { g().world().destroy_all<o_gold>(); }
};

// Spills each kind many times and checks three things together: the returned amount is within the
// row's bounds, the pickups add up to it, and the purse stays untouched.
TEST_F(Coins, ASpillIsWorthWhatItsKindSaysAndItsPickupsAddUpToIt) {
    enemy& e = fighting();
    // F is written to v2s 1, the floor count, G to v2s 5, the purse, and K to the hero's
    // p_killgold. For the boss row 37 floors give 18, half rounded down, and for the challenge row
    // 7 floors give 70.
    struct Case {
        const char* what;
        double kind, F, G, K, lo, hi;
    } cases[] = {
        {"a kill on the first floor", 1, 0, 0, 0, 1, 2},
        {"a kill high up is capped", 1, 400, 0, 0, 1, 40},
        {"extra kill coins", 1, 0, 0, 5, 6, 7},
        {"a boss pays half the floors", 2, 37, 0, 0, 18, 18},
        {"an air head kill", 3, 0, 0, 0, 0, 3},
        {"an air head kill is capped", 3, 100, 0, 20, 10, 10},
        {"a hit low down", 4, 0, 0, 0, 1, 1},
        {"a hit high up is capped", 4, 200, 0, 0, 1, 5},
        {"a coin shot on the body with 15 held", 5, 0, 15, 0, 1, 2},
        {"a coin shot on the body of a rich hero", 5, 0, 20000, 0, 2, 11},
        {"a challenge kill", 6, 7, 0, 0, 70, 70},
        {"a coin shot on the head", 7, 0, 150, 0, 2, 11},
        {"the smallest coin caller", 10, 0, 0, 0, 1, 2},
        {"the largest coin caller", 14, 0, 0, 0, 1, 10},
        {"an unknown kind", 8, 50, 500, 0, 0, 0},
        {"a kind that is not whole", 1.5, 50, 500, 0, 0, 0},
        {"a kind that is no number", std::numeric_limits<double>::quiet_NaN(), 50, 500, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_v2s(1, c.F);
        set_v2s(5, c.G);
        hero()->p_killgold = c.K;
        double low = 1e9, high = -1;
        // Many amounts are rolled at random, so one spill proves little. Sixty spills collect the
        // lowest and highest result, and the pickups are cleared each time so that worth() sees
        // one spill only.
        for (int k = 0; k < 60; ++k) {
            clear();
            const double n = s_out_coin(e, c.kind);
            low = std::min(low, n);
            high = std::max(high, n);
            EXPECT_EQ(worth(), n);
            int singles = 0;
            for (o_gold* p : pickups()) {
                // Tens go into bundles and only the remainder falls as single coins, so a spill of
                // 25 leaves five singles and no spill may leave more than nine.
                singles += p->num == 1 ? 1 : 0;
                EXPECT_EQ(p->x, e.x);
                EXPECT_EQ(p->y, e.y - 13);
                EXPECT_EQ(p->image_alpha, 0.2) << "a new pickup is faint";
                EXPECT_LT(p->rvsp, -19.99);
                EXPECT_EQ(p->local_y, e.local_y - 13);
            }
            EXPECT_LE(singles, 9);
        }
        // The bounds only have to contain the rolls. A row does not demand that its lowest or
        // highest value turns up in sixty tries.
        EXPECT_GE(low, c.lo);
        EXPECT_LE(high, c.hi);
    }
    // 500 is the G of the last row, so this holds only while that row stays last or keeps that
    // value.
    EXPECT_EQ(get_v2s(5), 500) << "spilling never pays by itself";
}

TEST_F(Coins, TheFactorsApplyInTheirOrderOnTheRunningAmount) {
    enemy& e = fighting();
    net* link = eng::instance_create<net>(0, 0);
    struct Case {
        const char* what;
        double base, mode, tuning, awakening, medal, curse, lo, hi;
    } cases[] = {
        {"nothing but the amount", 40, 0, 1, 0, 0, 0, 40, 40},
        {"the server's normal-mode tuning", 40, 0, 2.5, 0, 0, 0, 100, 100},
        {"the arcade mode shares it", 40, 3, 2.5, 0, 0, 0, 100, 100},
        {"the awakening bonus", 40, 0, 1, 50, 0, 0, 60, 60},
        {"the medal bonus", 40, 0, 1, 0, 25, 0, 50, 50},
        {"the curse taken twice quarters it", 41, 0, 1, 0, 0, 2, 10, 10},
        {"the curse comes last", 40, 0, 2, 50, 0, 1, 60, 60},
        {"a broken tuning value spills nothing", 40, 0, -3, 0, 0, 0, 0, 0},
        {"an amount that is no number spills nothing", std::numeric_limits<double>::quiet_NaN(), 0, 1, 0, 0, 0, 0, 0},
    };
    // Each row sets every factor again, so nothing carries over from the row before. The row with
    // the curse last works out as 40 x 2 = 80, plus half is 120, halved once is 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        global.g_mode = c.mode;
        link->enemy_data.set(4, c.tuning);
        hero()->ako_11_gold = c.awakening;
        run()->cab.set(24, c.medal);
        run()->ex_drop_gold = c.curse;
        // The third argument gives the amount directly, so the result depends on the factors alone
        // and not on a roll by kind.
        const double n = s_out_coin(e, 99, c.base);
        EXPECT_GE(n, c.lo);
        EXPECT_LE(n, c.hi);
        EXPECT_EQ(worth(), n);
    }
    // Speed and challenge mode read their own tuning.
    link->enemy_data.set(4, 1);
    // Entry 14 is read in mode 1 and entry 9 in mode 2, while entry 4 stays at 1. Ten coins
    // therefore become 30 and then 5, which a read of the wrong entry could not give.
    link->enemy_data.set(14, 3);
    link->enemy_data.set(9, 0.5);
    run()->cab.set(24, 0);
    run()->ex_drop_gold = 0;
    hero()->ako_11_gold = 0;
    global.g_mode = 1;
    EXPECT_EQ(s_out_coin(e, 0, 10), 30);
    global.g_mode = 2;
    EXPECT_EQ(s_out_coin(e, 0, 10), 5);
    global.g_mode = 0;
    // A wild tuning asks for millions: they all come, in a handful of pickups.
    clear();
    link->enemy_data.set(4, 1e6);
    EXPECT_EQ(s_out_coin(e, 0, 12345), 12345e6);
    EXPECT_EQ(worth(), 12345e6);
    // Forty pickups for 12345 million coins means over 300 million in an average one, so bundles
    // must grow far beyond 10 for large amounts.
    EXPECT_LE(g().count<o_gold>(), 40);
    // The field must be empty before the infinite tuning is tried, otherwise the check that no
    // pickup exists would find the earlier millions.
    clear();
    link->enemy_data.set(4, std::numeric_limits<double>::infinity());
    EXPECT_EQ(s_out_coin(e, 0, 10), 0);
    EXPECT_FALSE(g().exists<o_gold>());
    link->enemy_data.set(4, 1);
    // Treasure 13 adds up to a quarter per copy.
    hero()->db_item.set(13, 4);
    double high = 0;
    // Four copies at up to a quarter each can at most double the amount, so 20 becomes anything
    // from 20 to 40. The repeats make it all but certain that some roll lands above 20.
    for (int k = 0; k < 80; ++k) {
        const double n = s_out_coin(e, 0, 20);
        EXPECT_GE(n, 20);
        EXPECT_LE(n, 40);
        high = std::max(high, n);
    }
    EXPECT_GT(high, 20);
}

// Follows a fold from start to end: the loose coins and the spill's bundles become merging
// pickups, one new pickup holds their sum, and the spill's single coins stay apart.
TEST_F(Coins, PastThirtyPickupsASpillFoldsEveryLooseCoinIntoOne) {
    enemy& e = fighting();
    clear();
    for (int k = 0; k < 31; ++k) c_gold(&e, e.x, e.y);
    o_gold* collected = pickups().front();
    // Of the 31 coins this leaves 30 loose. If the fold took this one too, the sum would be 51 and
    // a coin would be paid twice.
    collected->pp = 2;   // picked up just before the spill: it is paid already
    collected->image_xscale = collected->image_yscale = 100;   // and keeps vanishing a while
    // Ids grow as pickups are made, so a larger id than the last of these marks a pickup that came
    // from the spill.
    const double before_ids = pickups().back()->id();
    EXPECT_EQ(s_out_coin(e, 0, 25), 25);
    o_gold* into = nullptr;
    int merging = 0, singles = 0;
    for (o_gold* c : pickups()) {
        if (c->pp == 3) ++merging;
        if (c->id() > before_ids && c->num == 1) {
            ++singles;
            EXPECT_EQ(c->image_xscale, 0.8);
        }
        if (c->num > 1 && c->pp == 1) into = c;
    }
    ASSERT_NE(into, nullptr);
    EXPECT_EQ(into->num, 30 + 20) << "thirty loose coins and the spill's two bundles of 10";
    EXPECT_EQ(into->image_xscale, 1.5);
    // Thirty old coins and the two bundles of 10 are merging. The target is a further pickup of
    // its own and is not counted here.
    EXPECT_EQ(merging, 32);
    EXPECT_EQ(singles, 5);
    for (o_gold* c : pickups()) {
        if (c->pp == 3) {
            EXPECT_EQ(c->g_gold_id, into->id());
        }
    }
    // The target's 50 and the five singles make 55. The collected coin and the merging ones add
    // nothing.
    EXPECT_EQ(worth(), 55);
    // The merging coins fly into their target and are gone; the worth stays where it was.
    ASSERT_TRUE(g().step_until([&] {
        for (o_gold* c : pickups())
            if (c->pp == 3) return false;
        return true;
    }, 300));
    EXPECT_EQ(worth(), 55);

    // A merge whose target is gone simply vanishes.
    for (int k = 0; k < 40; ++k) c_gold(&e, e.x, e.y);
    s_out_coin(e, 0, 1);
    o_gold* target = nullptr;
    // The large scale and a worth of at least the forty new coins tell the merge target from the
    // singles lying around it.
    for (o_gold* c : pickups())
        if (c->image_xscale == 1.5 && c->pp == 1 && c->num >= 40) target = c;
    ASSERT_NE(target, nullptr);
    eng::instance_destroy(*target);
    // One step is enough for the merging pickups to notice that the id they fly to no longer
    // exists.
    g().step();
    for (o_gold* c : pickups()) EXPECT_NE(c->pp, 3);
}

// Runs a real kill through the whole life of its coins: spilled, waiting while the hero is still
// at its post, then flying in once it climbs and paid into an empty purse.
TEST_F(Coins, AKillsCoinsWaitForTheClimbAndArePaidExactlyOnce) {
    enemy& e = fighting();
    set_v2s(5, 0);
    e.hp = 0;
    g().step(2);
    ASSERT_EQ(e.die_drop, 1);
    const double spilled = worth();
    ASSERT_GT(spilled, 0);
    double collected = 0;
    // A collected pickup can stay in pp 2 for several frames while it vanishes, so its id is
    // remembered and its coins are added once.
    std::vector<double> seen;
    // Until the hero leaves for the next stair they lie faint, bounce to rest and pay nothing.
    while (hero()->pp != 2) {
        for (o_gold* c : pickups()) EXPECT_EQ(c->image_alpha, 0.2);
        EXPECT_EQ(get_v2s(5), 0);
        g().step();
        // Ends the loop with a failure if the hero never leaves, where the test would otherwise
        // hang.
        ASSERT_LT(g().frames(), 2000);
    }
    // Then each pays once, on arrival, with the coin sound, and goes.
    const int chimes = g().count_plays("snd_38");
    for (int k = 0; k < 400 && g().exists<o_gold>(); ++k) {
        for (o_gold* c : pickups())
            if (c->pp == 2 && std::find(seen.begin(), seen.end(), c->id()) == seen.end()) {
                seen.push_back(c->id());
                collected += c->num;
            }
        g().step();
    }
    EXPECT_FALSE(g().exists<o_gold>());
    EXPECT_EQ(collected, spilled);
    EXPECT_EQ(get_v2s(5), spilled);
    EXPECT_EQ(hero()->evo_29_count, spilled);
    EXPECT_GT(g().count_plays("snd_38"), chimes);
    // Two hundred further frames would show a late or second payment.
    g().step(200);
    EXPECT_EQ(get_v2s(5), spilled);
}

// Kills a boss with a sure drop and follows its treasure until the hero holds it, watching that
// the game slows on the way and runs at normal speed afterwards.
TEST_F(Coins, ABossTreasureFliesToTheHeroInSlowMotionAndIsHeld) {
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    run()->bossline.set(1, 3);
    enemy& e = next_foe(4);
    ASSERT_GT(e.boss, 0);
    until_fighting(e);
    e.guntimesp = 0;
    e.drop_up = 1000;   // the drop is sure
    e.hp = 0;
    g().step(2);
    o_gold* drop = nullptr;
    for (o_gold* c : pickups())
        if (c->itype > 0) drop = c;
    ASSERT_NE(drop, nullptr);
    // Item and id are copied now because the pickup is destroyed on arrival and the pointer must
    // not be read after that.
    const double item = drop->itype, id = drop->id();
    const double held = s_item_num(item);
    EXPECT_EQ(drop->sprite_index, sprite_of("spr_item"));
    // Items count from 1 and sprite frames from 0, so item 5 would show frame 4.
    EXPECT_EQ(drop->image_index, item - 1);
    EXPECT_EQ(drop->image_xscale, 0.5);
    EXPECT_EQ(drop->depth, e.depth - 1);
    EXPECT_EQ(drop->type, 1) << "a boss's pickups are its own";
    bool slowed = false;
    for (int k = 0; k < 1500 && eng::find(id); ++k) {
        slowed = slowed || global.GAME_SPEED == 0.1;
        g().step();
    }
    EXPECT_FALSE(eng::find(id));
    EXPECT_TRUE(slowed);
    EXPECT_EQ(global.GAME_SPEED, 1);
    EXPECT_EQ(s_item_num(item), held + 1);
}

// Checks both ways a treasure can end while the game is slow: collected, where the first step
// restores the speed, and destroyed in mid-flight.
TEST_F(Coins, AVanishingTreasureGivesTheGameItsSpeedBack) {
    enemy& e = fighting();
    eng::Instance* t = s_out_item(e.x, e.y, 5, &e);
    static_cast<o_gold*>(t)->pp = 2;
    global.GAME_SPEED = 0.1;
    g().step();
    EXPECT_EQ(global.GAME_SPEED, 1);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<o_gold>(); }, 30));

    // One taken away while it holds the game slow gives the speed back too.
    o_gold* flying = static_cast<o_gold*>(s_out_item(hero()->x + 150, hero()->y - 40, 5, &e));
    flying->image_alpha = 1;
    ASSERT_TRUE(g().step_until([&] { return global.GAME_SPEED == 0.1; }, 30));
    eng::instance_destroy(*flying);
    // No step runs between the destruction and this check, so the speed has to come back as part
    // of the destruction itself.
    EXPECT_EQ(global.GAME_SPEED, 1);
}

TEST_F(Coins, PickupsThatLeaveThePlayAreaAreRemovedAndWithoutAHeroTheyNeverHome) {
    enemy& e = fighting();
    clear();
    o_gold* far = c_gold(&e, 1400, 900);
    // The id is kept because the next step removes this pickup, and only the id can still be
    // looked up then.
    const double far_id = far->id();
    o_gold* stays = c_gold(&e, 500, 900);
    stays->image_alpha = 1;
    stays->type = 1;
    // With no hero in the world there is nothing to fly to, although full alpha would otherwise
    // let the pickup set off.
    g().world().destroy_all<player>();
    g().step();
    EXPECT_FALSE(eng::find(far_id));
    g().step(200);
    ASSERT_TRUE(eng::find(stays->id()));
    EXPECT_EQ(stays->xs, 0);
    EXPECT_NEAR(stays->y, stays->local_y, 3) << "it lies on its ground line";
    // The position is taken after it has come to rest, so another hundred frames must leave it
    // exactly unchanged.
    const double x = stays->x, y = stays->y;
    g().step(100);
    EXPECT_EQ(stays->x, x);
    EXPECT_EQ(stays->y, y);
    EXPECT_EQ(stays->ko, 1) << "it waits to home";
}

// The climb of 50 floors with shots that always kill: coins come from every kill and boss,
// and none is left behind out of sight.
TEST_F(Coins, FiftyFloorsLeaveNoPickupOutsideTheScreen) {
    start_run(0);
    set_v2s(3, 5000);
    set_v2s(2, 100000);
    double last = -1;
    int floors = 0, most = 0;
    double gold_seen = 0;
    // The pass limit stops a run that gets stuck, and the floor check after the loop turns that
    // into a failure. A pass is not a frame, since one that answers an event screen steps many.
    for (int f = 0; f < 60000 && floors < 50; ++f) {
        if (sys_event* w = g().first<sys_event>()) {
            // The screen is answered only once it has fully faded in, and by a press held for 45
            // frames.
            if (w->pp == 0 && w->image_alpha >= 1) {
                g().press(60, 1200);
                g().step(45);
                g().release();
            }
            g().step();
            continue;
        }
        enemy* e = g().first<enemy>();
        // A new opponent id counts as a new floor, so the loop ends when the fiftieth opponent
        // appears and not when it dies.
        if (e && e->id() != last) {
            last = e->id();
            ++floors;
        }
        most = std::max(most, g().count<o_gold>());
        gold_seen = std::max(gold_seen, get_v2s(5));
        // Shoots only while both sides are ready, and at most every twentieth pass, so the coins
        // have time to fall and fly between shots.
        if (e && e->pp == 1 && e->die == 0 && hero()->pp == 1 && f % 20 == 0) g().tap(200, 900);
        else g().step();
    }
    ASSERT_EQ(floors, 50);
    EXPECT_GT(gold_seen, 0);
    // Folding begins past thirty pickups, so the count can rise somewhat above that for a while
    // but must not keep growing with the floors.
    EXPECT_LE(most, 45);
    for (o_gold* c : pickups()) {
        EXPECT_GE(c->x, -50);
        EXPECT_LE(c->x, 770);
        EXPECT_GE(c->y, 0);
        EXPECT_LE(c->y, 1280);
    }
}

}  // namespace
}  // namespace game::testing
