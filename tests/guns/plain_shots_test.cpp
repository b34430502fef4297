// One plain pull of every gun: how many bullets it makes, their kind, speed, look, size, aim
// and attack, and the burst or charge it starts instead.
#include <cmath>
#include <limits>
#include <set>

#include "core/markup.h"
#include "engine/util/clock.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

// NaN marks a cell that is not checked. It compares unequal even to itself, so each use must ask
// std::isnan first; a plain comparison with it would always fail.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();
// With an attack of 100 the values in the table read as percentages: 115 is 1.15 times the hero's
// attack.
constexpr double kAtk = 100;

// What one pull of a gun should give. Rows with 0 bullets belong to guns that start a burst or a
// charge; only their timer matters, because the checks on single bullets have nothing to run on.
struct PlainRow {
    int gun;
    int bullets;       // made by the pull itself
    double kind;
    double rsp;        // kAny: checked by the gun's own case
    double style;      // bullet style, kAny: not a plain style
    double scale;
    // In degrees. 0 demands a shot straight along the aim; 10 also triggers the check that the
    // pellets do not all fly the same way.
    double spread;     // largest turn off the aim
    double atk;        // kAny: checked by the gun's own case
    double timer;      // burst timer after the pull (-1 none)
};

// Straight from the catalogue: 0.2 is the starting size, +0.2 rows read 0.4.
const PlainRow kPlain[] = {
    {1, 1, 0, 20, 0, 0.2, 0, kAtk, -1},       {2, 1, 0, 20, 0, 0.2, 0, kAtk, -1},
    {3, 1, 0, 20, 0, 0.2, 0, kAtk, -1},       {4, 1, 0, 20, 0, 0.2, 0, kAtk, -1},
    {5, 5, 0, 20, 0, 0.1, 10, 50, -1},        {6, 0, 0, 0, 0, 0, 0, 0, 11},
    {7, 1, 0, 20, 0, 0.2, 0, kAtk, -1},       {8, 1, 0, 20, 0, 0.2, 0, kAtk, -1},
    {9, 1, 1, 20, 1, 0.2, 0, kAtk, -1},       {10, 1, 16, 20, 0, 0.2, 0, kAtk, -1},
    {11, 1, 0, 20, 0, 0.5, 0, 130, -1},       {12, 0, 0, 0, 0, 0, 0, 0, kAny},
    {13, 1, 0, 20, 0, 0.2, 0, 115, -1},       {14, 1, 0, 20, kAny, 0.2, 0, kAny, -1},
    {15, 1, 0, 20, 0, 0.2, 0, kAtk, -1},      {16, 3, 0, 20, 0, 0.2, 10, kAtk, -1},
    {17, 1, 0, 20, 0, 0.2, 0, kAtk, -1},      {18, 1, 0, 20, kAny, 0.2, 0, kAny, -1},
    {19, 1, 2, 20, 1, 0.2, 0, kAtk, -1},      {20, 1, 3, 20, 1, 0.2, 0, kAtk, -1},
    {21, 1, 4, 20, 0, 0.2, 0, kAtk, -1},      {22, 1, 0, 20, 2, 0.2, 0, kAtk, -1},
    {23, 0, 0, 0, 0, 0, 0, 0, kAny},          {24, 1, 5, 20, 3, 0.4, 0, kAtk, -1},
    {25, 1, 6, 20, 3, 0.4, 0, kAtk, -1},      {26, 1, 7, 20, 2, 0.2, 0, kAtk, -1},
    {27, 1, 8, 20, 1, 0.2, 0, kAtk, -1},      {28, 1, 9, 20, 2, 0.2, 0, kAtk, -1},
    {29, 1, 10, 20, 3, 0.4, 0, kAtk, -1},     {30, 1, 11, 20, 3, 0.4, 0, kAtk, -1},
    {31, 1, 0, 20, 0, 0.2, 0, kAtk, -1},      {32, 1, 0, 20, 0, 0.2, 0, kAtk, -1},
    {33, 1, 12, 20, 3, 0.4, 0, kAtk, -1},     {34, 5, 0, 20, 1, 0.2, 10, 50, -1},
    {35, 1, 13, 20, 0, 0.2, 0, kAtk, -1},     {36, 1, 0, 20, 1, 0.2, 0, kAtk, -1},
    {37, 0, 0, 0, 0, 0, 0, 0, 60},            {38, 1, 14, 20, 3, 0.4, 0, kAtk, -1},
    {39, 1, 0, 20, 0, 0.2, 0, kAny, -1},      {40, 1, 15, 20, 1, 0.2, 0, kAtk, -1},
    {41, 1, 0, 20, 0, 0.2, 0, kAtk, -1},      {42, 1, 0, 35, 1, 0.2, 0, kAtk, -1},
    {43, 1, 18, 5, 0, 0.2, 0, kAtk, -1},      {44, 1, 0, 20, 1, 0.2, 0, kAtk, -1},
    {45, 1, 19, 20, 0, 0.2, 0, kAtk, -1},     {46, 0, 0, 0, 0, 0, 0, 0, 2},
    {47, 1, 17, 20, 2, 0.2, 0, kAtk, -1},     {48, 1, 0, 20, 2, 0.2, 0, kAtk, -1},
    {49, 1, 24, 11, 8, 0.3, 0, kAtk, -1},     {50, 6, 0, kAny, 2, 0.1, 10, 50, -1},
    {51, 1, 0, 20, 4, 0.3, 0, kAtk, -1},      {52, 0, 0, 0, 0, 0, 0, 0, 4},
    {53, 1, 0, 0, 0, 2.299, kAny, kAny, -1},  {54, 1, 0, 13, 5, 0.3, 0, kAtk, -1},
    {55, 1, 0, 25, 6, 0.2, 0, kAtk, -1},      {56, 1, 0, 50, 9, 0.3, 0, kAtk, -1},
};

class PlainShots : public Shots {};

// Every gun is pulled once with the same attack and compared with its row. There is no clear() in
// the loop, so the count relies on ready() leaving none of the previous gun's bullets behind.
TEST_F(PlainShots, EveryGunsPullMakesTheBulletsItsRowGives) {
    // Keeps the table complete: a gun added or dropped without its row stops the test here.
    ASSERT_EQ(std::size(kPlain), 56u);
    for (const PlainRow& r : kPlain) {
        SCOPED_TRACE("gun " + std::to_string(r.gun));
        player& p = ready(r.gun);
        // Written after ready(), so that whatever ready() sets up cannot replace the attack the
        // table assumes.
        set_v2s(3, kAtk);
        s_fire(p, r.gun);
        const auto made = bullets();
        ASSERT_EQ(static_cast<int>(made.size()), r.bullets);
        EXPECT_EQ(p.fire_nofire, r.bullets == 0 ? 1 : 0) << "a pull without its own bullet shows no shot";
        if (!std::isnan(r.timer)) {
            EXPECT_EQ(p.alarms[3], r.timer);
        }
        for (o_bu* b : made) {
            EXPECT_EQ(b->type, r.kind);
            if (!std::isnan(r.rsp)) {
            EXPECT_EQ(b->rsp, r.rsp);
        }
            if (!std::isnan(r.style)) {
            EXPECT_EQ(b->sprite_index, s_qq_type(r.style));
        }
            // Gun 53 is left out of the exact size comparison, so the scale in its row is not
            // checked here.
            if (r.gun != 53) {
                EXPECT_NEAR(b->image_xscale, r.scale, 1e-9);
                EXPECT_NEAR(b->image_yscale, r.scale, 1e-9);
            }
            if (!std::isnan(r.spread)) {
            // The small allowance absorbs rounding, so that a spread of 0 still means straight
            // along the aim.
            EXPECT_LE(off_aim(*b), r.spread + 1e-9);
        }
            if (!std::isnan(r.atk)) {
            EXPECT_EQ(b->atk, r.atk);
        }
            EXPECT_EQ(b->res, s_get_qqres(r.gun)) << "the element of the fired gun";
            EXPECT_EQ(b->myid, p.id());
        }
        // The limit above would also accept pellets that all fly straight. Collecting the
        // directions in a set shows that at least two differ.
        if (r.spread == 10 && made.size() > 1) {
            std::set<double> dirs;
            for (o_bu* b : made) dirs.insert(b->direction);
            EXPECT_GT(dirs.size(), 1u) << "pellets spread";
        }
    }
}

// Guns with a random part are pulled 120 times. Comparing the whole set of results proves two
// things at once: no other value turned up, and every listed value did.
TEST_F(PlainShots, TheChanceRowsStayWithinTheirOutcomes) {
    std::set<double> t12, t23, a14, a18;
    double low39 = 1e9, high39 = 0;
    for (int i = 0; i < 120; ++i) {
        for (int gun : {12, 23, 14, 18, 39}) {
            player& p = ready(gun);
            set_v2s(3, kAtk);
            s_fire(p, gun);
            // Guns 12 and 23 start a burst and make no bullet in the pull, so b may be read only
            // in the branches for guns 14, 18 and 39.
            o_bu* b = g().first<o_bu>();
            if (gun == 12) t12.insert(p.alarms[3]);
            if (gun == 23) t23.insert(p.alarms[3]);
            if (gun == 14) a14.insert(b->atk);
            if (gun == 18) a18.insert(b->atk);
            if (gun == 39) {
                low39 = std::min(low39, b->atk);
                high39 = std::max(high39, b->atk);
            }
        }
    }
    EXPECT_EQ(t12, (std::set<double>{1, 6}));
    EXPECT_EQ(t23, (std::set<double>{3, 6, 9, 12, 15}));
    EXPECT_EQ(a14, (std::set<double>{100, 300}));
    EXPECT_EQ(a18, (std::set<double>{100, 200}));
    EXPECT_GE(low39, 100);
    // Gun 39 varies over a range, not a short list, so the lowest and highest results are kept.
    // The lower limit on the highest value shows that the range is really used.
    EXPECT_LT(high39, 400);
    EXPECT_GT(high39, 250) << "the hellfire eye reaches up to four times";
}

// A code for s_fire_bu stands for the number 100 below it: 105 gives gun 5, 99 gives -1, the burst
// shot. The turret fires with the hero's attack of 100, but the bullets carry the turret's id.
TEST_F(PlainShots, ASummonsCodeAbove95IsTheGunOrSubShotBelowIt) {
    player& p = ready(5);
    set_v2s(3, kAtk);
    o_jj& turret = *g().world().create<o_jj>(300, 900);
    turret.type = 2;
    s_fire_bu(turret, 105);
    EXPECT_EQ(bullets().size(), 5u) << "105 is gun 5's pellets";
    for (o_bu* b : bullets()) EXPECT_EQ(b->myid, turret.id());
    clear();
    o_bu* sub = s_fire_bu(turret, 99);
    ASSERT_NE(sub, nullptr);
    EXPECT_NEAR(sub->image_xscale, 0.1, 1e-9) << "99 is the burst shot -1";
    EXPECT_EQ(sub->atk, 66);
    (void)p;
}

// Charge state belongs to the shooter. The first call with 137 starts a charge of 60 and returns
// no bullet; a second call during the charge shortens the timer to 2. The hero holds the same gun,
// and its timer and charge must stay untouched.
TEST_F(PlainShots, ATurretReleasesItsOwnChargeAndLeavesTheHerosAlone) {
    player& p = ready(37);
    o_jj& turret = *g().world().create<o_jj>(300, 900);
    turret.type = 2;
    EXPECT_EQ(s_fire_bu(turret, 137), nullptr);
    EXPECT_EQ(turret.max_xuli, 60);
    EXPECT_EQ(turret.alarms[3], 60);
    // Some value inside the running charge, so that the second call counts as a release and not as
    // a new start.
    turret.alarms[3] = 9;
    s_fire_bu(turret, 137);
    EXPECT_EQ(turret.alarms[3], 2) << "another shooter releases on 2";
    EXPECT_EQ(p.alarms[3], -1);
    EXPECT_EQ(p.max_xuli, 0);
}

TEST_F(PlainShots, GunThirteenRewardsPatience) {
    player& p = ready(13);
    set_v2s(3, kAtk);
    s_fire(p, 13);
    EXPECT_EQ(g().first<o_bu>()->atk, 115);
    EXPECT_EQ(p.alarms[4], 60);
    // The world has to step for the timer to run down; clearing the bullets alone would not change
    // it.
    g().step(30);
    clear();
    s_fire(p, 13);
    EXPECT_EQ(g().first<o_bu>()->atk, 65) << "30 steps after: 1.15 - 0.5";
    clear();
    s_fire(p, 13);
    EXPECT_EQ(g().first<o_bu>()->atk, 50) << "at once: never below half";
}

// Gun 48 makes every fifth shot kind 22, and gun 49 every third shot kind 25, the detonator after
// two sticky bombs. Two full rounds of each show that the count starts over.
TEST_F(PlainShots, CountingGunsTurnEveryFewShots) {
    player& p = ready(48);
    std::vector<double> kinds48, kinds49;
    for (int i = 0; i < 10; ++i) {
        // Emptied before each pull, so that the first bullet found is the one just fired.
        clear();
        s_fire(p, 48);
        kinds48.push_back(g().first<o_bu>()->type);
    }
    hold(p, 49, 50);
    p.item_sp.set(27, 0);
    for (int i = 0; i < 6; ++i) {
        clear();
        s_fire(p, 49);
        kinds49.push_back(g().first<o_bu>()->type);
    }
    EXPECT_EQ(kinds48, (std::vector<double>{0, 0, 0, 0, 22, 0, 0, 0, 0, 22}));
    EXPECT_EQ(kinds49, (std::vector<double>{24, 24, 25, 24, 24, 25}));
}

// Slot 5 holds the coins. Exactly 100 loads nothing; 101 loads 1 to 10, and the same number leaves
// the purse. The limit decides whether to load, so the purse may end below 100: 101 - 10 = 91.
TEST_F(PlainShots, TheCoinShotLoadsCoinsOnlyAbove100) {
    player& p = ready(29);
    set_v2s(5, 100);
    s_fire(p, 29);
    EXPECT_EQ(g().first<o_bu>()->snum, 0);
    EXPECT_EQ(get_v2s(5), 100);
    for (int i = 0; i < 30; ++i) {
        clear();
        // Refilled each time, because the shot before took it to 100 or less and the next would
        // load nothing.
        set_v2s(5, 101);
        s_fire(p, 29);
        const double v = g().first<o_bu>()->snum;
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 10);
        EXPECT_EQ(get_v2s(5), 101 - v);
    }
}

// One gun, with ssgun choosing how it behaves. Looks 0 and 4 start a burst of 4 or 16 steps, look
// 33 fires five pellets, and the others make one special bullet with its own reset time, for look
// 19 that is 80 + 80 x 4 = 400.
TEST_F(PlainShots, TheMapGunFiresByTheLookItCarries) {
    struct Case { double ssgun, kind, reset, bullets, timer; };
    const Case cases[] = {
        {0, 0, 0, 0, 4}, {4, 0, 0, 0, 16}, {7, 11, 4, 1, -1}, {11, 12, 6, 1, -1},
        {19, 20, 80 + 80 * 4, 1, -1}, {24, 21, 1000, 1, -1}, {33, 0, 0, 5, -1},
        {42, 26, 12, 1, -1}, {48, 27, 8, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssgun);
        player& p = ready(52);
        p.ssgun = c.ssgun;
        s_fire(p, 52);
        ASSERT_EQ(bullets().size(), static_cast<std::size_t>(c.bullets));
        EXPECT_EQ(p.alarms[3], c.timer);
        for (o_bu* b : bullets()) {
            EXPECT_EQ(b->type, c.kind);
            EXPECT_EQ(b->reset_time, c.reset);
        }
    }
}

// In the hero's hands gun 56 spends all five rounds, marks the bullet with kill and clone, and
// slows the game to a tenth for a time of 120. A turret's shot keeps the speed of 50 but has none
// of these side effects.
TEST_F(PlainShots, TheFinisherEmptiesTheHerosGunButNotATurrets) {
    player& p = ready(56, 5);
    s_fire(p, 56);
    o_bu* b = g().first<o_bu>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kill, 1);
    EXPECT_EQ(b->clone, 1);
    EXPECT_EQ(get_v2s(4), 0);
    EXPECT_EQ(p.supertime, 120);
    EXPECT_NEAR(global.GAME_SPEED, 0.1, 1e-9);

    ready(1);
    // The hero's shot left the game slowed. Speed and supertime are put back so that the last
    // check can only be about the turret.
    global.GAME_SPEED = 1;
    p.supertime = 0;
    o_jj& turret = *g().world().create<o_jj>(300, 900);
    o_bu* t = s_fire_bu(turret, 156);
    EXPECT_EQ(t->kill, 0);
    EXPECT_EQ(t->rsp, 50);
    EXPECT_EQ(p.supertime, 0);
}

// The first hundred pulls are made at exactly 10 health, where no gamble may happen; the next
// hundred at 50, where some must. Losing 1, 2 or 3 health goes with an atkadd of 2, 5 or 8 and a
// size of 0.5, 0.7 or 1.2.
TEST_F(PlainShots, TheBloodGambleNeedsMoreThanTenHp) {
    int gambles = 0;
    for (int i = 0; i < 200; ++i) {
        player& p = ready(41);
        p.supertime = 1;   // no slow motion in the way
        set_v2s(2, i < 100 ? 10 : 50);
        s_fire(p, 41);
        o_bu* b = g().first<o_bu>();
        if (i < 100) {
            EXPECT_EQ(b->ef_devil_flag, 0);
            EXPECT_EQ(get_v2s(2), 10);
            continue;
        }
        if (b->ef_devil_flag != 1) continue;
        ++gambles;
        const double lost = 50 - get_v2s(2);
        EXPECT_TRUE(lost == 1 || lost == 2 || lost == 3);
        // Each tier: its attack fraction and its size gain, dark with a dark trail.
        EXPECT_EQ(b->atkadd, lost == 3 ? 8 : lost == 2 ? 5 : 2);
        EXPECT_NEAR(b->image_xscale, 0.2 + (lost == 3 ? 1 : lost == 2 ? 0.5 : 0.3), 1e-9);
        EXPECT_EQ(b->image_blend, 1);
    }
    EXPECT_GT(gambles, 5);
    // Of 100 pulls about 17 are expected; the limits are wide so that ordinary luck does not fail
    // the test.
    EXPECT_LT(gambles, 40) << "about one in six";
}

// Each extra carries six tenths of the one before it: 1000 x 0.6 = 600, then 360, then 216. The
// main bullet keeps the full attack and is told apart by the pointer that s_fire_bu returns.
TEST_F(PlainShots, StarShotsAddExtrasThatShrinkBySixTenths) {
    std::set<std::size_t> counts;
    for (int i = 0; i < 40; ++i) {
        player& p = ready(51);
        p.item_sp.set(29, std::string("0005"));   // star digit 4 is 5: two or three extras
        set_v2s(3, 1000);
        o_bu* main = s_fire_bu(p, 51);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->atk, 1000);
        std::vector<double> extras;
        for (o_bu* b : bullets()) {
            EXPECT_EQ(b->estar, 1);
            if (b != main) extras.push_back(b->atk);
        }
        counts.insert(extras.size());
        const std::vector<double> shares{600, 360, 216};
        // Compared by position, so the bullets must be visited in the order they were fired.
        for (std::size_t k = 0; k < extras.size(); ++k) EXPECT_EQ(extras[k], shares[k]);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3}));
}

// Both conditions are met: 301 bullets are just over the limit of 300, and 12 frames are under 15.
// The star digit 9 would otherwise bring extras, so a growth of exactly one shows that they were
// dropped.
TEST_F(PlainShots, StarExtrasThinOutWhenTheFrameRateFalls) {
    player& p = ready(51);
    p.item_sp.set(29, std::string("0009"));
    for (int i = 0; i < 301; ++i) eng::instance_create<o_bu>(-50, -50);
    eng::set_fake_fps(12);
    const std::size_t before = bullets().size();
    s_fire_bu(p, 51);
    // Put back before the check, so that a failure does not leave the low frame rate behind for
    // other tests.
    eng::set_fake_fps(60);
    EXPECT_EQ(bullets().size(), before + 1) << "only the main bullet below 15 fps with 300 bullets";
}

// The shooter's line holds the id of its latest linked bullet. A new bullet copies it as its own
// link and then takes its place, so the second points back to the first. -1 means there is nothing
// to link to.
TEST_F(PlainShots, LinkedShotsChainToTheShootersPrevious) {
    player& p = ready(43);
    p.line = -1;
    s_fire(p, 43);
    o_bu* first = g().first<o_bu>();
    EXPECT_EQ(first->line, -1);
    EXPECT_EQ(p.line, first->id());
    s_fire(p, 43);
    // Found through the shooter's line, as g().first would not tell which of the two bullets is
    // the newer.
    o_bu* second = eng::find<o_bu>(p.line);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->line, first->id());
}

// Gun 24 also draws a ring of type 1, and head 15 with body 3 brings its size to 0.7.
TEST_F(PlainShots, TheEraserRingGrowsWithTheOutfit) {
    player& p = ready(24);
    p.head_id = 15;
    p.body_id = 3;
    s_fire(p, 24);
    ef_circle* ring = g().first<ef_circle>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->type, 1);
    EXPECT_NEAR(ring->size, 0.7, 1e-9);
}

}  // namespace
}  // namespace game::testing
