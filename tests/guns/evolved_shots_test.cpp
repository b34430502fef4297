// One evolved pull of each gun with a row of its own, checked on what sets it apart.
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/headless_audio.h"
#include "equipment/items.h"
#include "guns/beams.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

// Fires one evolved pull per case and checks the bullets and the player's counters for what sets
// that gun apart. Most of it is a table: each row prepares the player or the enemy, pull() fires
// through s_fire_evo on a cleared stage, and the row's check judges the outcome. The tests after
// the table cover what one pull cannot show, such as counters that run over several pulls, random
// counts, damaged values and the sound. Figures in the rows build on this base damage of 100, for
// example 50 for the half-strength code -1.
constexpr double kAtk = 100;

// One row of the table. A null before means that the gun needs no preparation, while check is
// called for every row and must be set. Negative guns are fire codes rather than guns to hold.
struct EvoCase {
    std::string name;
    double gun;
    std::function<void(player&, enemy&)> before;
    std::function<void(const std::vector<o_bu*>&, player&)> check;
};

class EvolvedShots : public Shots {
protected:
    std::vector<o_bu*> pull(const EvoCase& c) {
        // A negative code cannot be held, so the player holds gun 1 for it and the code goes only
        // to s_fire_evo. The 500 rounds are what the row for 56 with 10 energy expects to find
        // untouched.
        player& p = ready(c.gun < 0 ? 1 : c.gun, 500);
        set_v2s(3, kAtk);
        enemy& e = *g().first<enemy>();
        e.hp = e.hpmax = 1000;
        // Orbs and rings outlive the row that made them. Left in place they would upset rows that
        // look at every orb (22) or at the first one (50).
        g().world().destroy_all<o_jj>();
        g().world().destroy_all<ef_circle>();
        // Runs after the resets, so the orbs and values a row sets up are still there when the gun
        // fires.
        if (c.before) c.before(p, e);
        s_fire_evo(p, c.gun);
        return bullets();
    }
    // Turns of the bullets off the aim, in the order bullets() gives them. Rounding to hundredths
    // removes floating-point noise, so the lists can be compared with plain equality.
    static std::vector<double> offsets(const std::vector<o_bu*>& v) {
        std::vector<double> d;
        for (o_bu* b : v) d.push_back(std::round((b->direction - kAim) * 100) / 100);
        return d;
    }
};

// For rows that make exactly one bullet, bound to b. The arguments are variadic because the checks
// may contain commas, which would otherwise split them. A failed ASSERT leaves only this lambda,
// so the table goes on with its next row. With no capture, a check sees just v and p.
#define ONE(...) [](const std::vector<o_bu*>& v, player& p) { (void)p; ASSERT_EQ(v.size(), 1u); o_bu& b = *v[0]; __VA_ARGS__; }
// For volleys and for pulls that make no bullet at once. The number of bullets is not checked
// here, so a row that relies on it has to assert it before indexing.
#define MANY(...) [](const std::vector<o_bu*>& v, player& p) { (void)p; __VA_ARGS__; }

TEST_F(EvolvedShots, EachEvolvedPullHasTheMarkOfItsRow) {
    // Several rows show a counter at work. Gun 14 with a rolled count of 3 and a counter of 7
    // fires three bullets at -3, 0 and 3 degrees, each doing 100 + 7 = 107. Gun 3 pays 2 of its
    // bonus at 500, leaving 498, and pays nothing at 100. Gun 7 is set one pull short, at 19 or
    // 39, because the pull itself counts. Where a gun has two rows, they cover both sides of a
    // condition.
    const EvoCase cases[] = {
        {"1 starts a burst of its sequence", 1, [](player& p, enemy&) { p.evo_1_count = 2; p.evo_1_clv = 3; },
         MANY(EXPECT_TRUE(v.empty()); EXPECT_EQ(p.alarms[3], 6); EXPECT_EQ(p.evo_1_count, 3))},
        {"2 on the head line", 2, [](player& p, enemy&) { p.r_lock_head = 1; },
         ONE(EXPECT_EQ(b.rsp, 20); EXPECT_EQ(b.sp_cc_flag, 1); EXPECT_EQ(b.hit_sp, 2))},
        {"2 off it", 2, [](player& p, enemy&) { p.r_lock_head = 0; }, ONE(EXPECT_EQ(b.rsp, 11); EXPECT_EQ(b.sp_cc_flag, 0))},
        {"3 fresh bonus homes", 3, [](player& p, enemy&) { p.evo_3_sp = 500; },
         ONE(EXPECT_EQ(b.auto_, 2); EXPECT_EQ(p.evo_3_sp, 498))},
        {"3 spent bonus protects", 3, [](player& p, enemy&) { p.evo_3_sp = 100; },
         ONE(EXPECT_EQ(b.sp_cc_flag, 1); EXPECT_EQ(b.auto_, 0); EXPECT_EQ(p.evo_3_sp, 100))},
        {"4 grows with the ammunition", 4, nullptr, ONE(EXPECT_NEAR(b.atkadd, 0.5, 1e-9))},
        {"5 homes as many as lords beaten", 5, [](player& p, enemy&) { p.evo_5_count = 2; },
         MANY(ASSERT_EQ(v.size(), 5u); int homing = 0, shrinking = 0;
              for (o_bu* b : v) { homing += b->auto_ == 2; shrinking += b->bu_evo_5_count == 1; EXPECT_EQ(b->budebu, 1); EXPECT_EQ(b->rsp, 5); }
              EXPECT_EQ(homing, 2); EXPECT_EQ(shrinking, 3))},
        {"6 marks", 6, nullptr, ONE(EXPECT_EQ(b.bu_evo_6_count, 1); EXPECT_EQ(b.sprite_index, s_qq_type(7)))},
        {"7 at its 20th pull protects", 7, [](player& p, enemy&) { p.evo_7_count = 19; },
         ONE(EXPECT_EQ(b.sp_cc_flag, 1); EXPECT_EQ(b.auto_, 0); EXPECT_NEAR(b.atkadd, 6, 1e-9))},
        {"7 at its 40th homes", 7, [](player& p, enemy&) { p.evo_7_count = 39; }, ONE(EXPECT_EQ(b.auto_, 2))},
        {"9 avenges dodges", 9, [](player& p, enemy&) { p.evo_9_count = 50; },
         ONE(EXPECT_EQ(b.buff_atk, 500); EXPECT_EQ(b.rsp, 25); EXPECT_NEAR(b.image_xscale - b.image_yscale, 50.0 / 130, 1e-9))},
        {"10 marks five", 10, nullptr, ONE(EXPECT_EQ(b.bu_evo_10_count, 5))},
        {"11 blows a bubble", 11, nullptr,
         ONE(EXPECT_EQ(b.budebu, 1); EXPECT_EQ(b.bu_evo_11_count, 1); EXPECT_EQ(b.rsp, 10); EXPECT_GE(b.image_xscale, 0.5); EXPECT_LT(b.image_xscale, 0.8))},
        {"13 plain look", 13, nullptr, ONE(EXPECT_EQ(b.hit_sp, 2); EXPECT_EQ(b.sprite_index, s_qq_type(5)))},
        {"14 fans its rolled count", 14, [](player& p, enemy&) { p.evo_14_count2 = 3; p.evo_14_count = 7; },
         MANY(ASSERT_EQ(v.size(), 3u); EXPECT_EQ(offsets(v), (std::vector<double>{-3, 0, 3})); for (o_bu* b : v) EXPECT_EQ(b->atk, 107))},
        {"16 on the ground with jump 10", 16, [](player& p, enemy&) { p.y = 1000; p.jumpv = 10; },
         MANY(EXPECT_EQ(offsets(v), (std::vector<double>{-3.75, -0.75, 2.25, 5.25})))},
        {"20 at a streak of 30", 20, [](player& p, enemy&) { p.evo_20_count = 30; },
         ONE(EXPECT_EQ(b.auto_, 1); EXPECT_EQ(b.sp_cc_flag, 1); EXPECT_NEAR(b.atk, 1000, 1e-6); EXPECT_EQ(b.lineshot.num(0), 1))},
        {"21 deepens its frost", 21, [](player& p, enemy&) { p.evo_21_count = 3; },
         ONE(EXPECT_EQ(b.type, 20); EXPECT_EQ(b.reset_time, 180); EXPECT_EQ(b.buff_atk, 30))},
        {"22 charges every turret", 22,
         [](player&, enemy&) {
             // Empty stores, so the charge's one extra shot shows alone.
             o_jj* full = eng::instance_create<o_jj>(0, 0);
             // The three orbs cover the three outcomes, listed below in the order they are made.
             // This one has type 2 and a shield of 5: the shield stays at 5 and it gains one shot.
             full->type = 2;
             full->pro_bb = 5;
             full->pnum = 0;
             // Type 2 without a shield: it gains a shield of 1 as well as the shot.
             o_jj* bare = eng::instance_create<o_jj>(0, 0);
             bare->type = 2;
             bare->pnum = 0;
             // An orb without that type is left alone, so its shield and shots stay at 0.
             eng::instance_create<o_jj>(0, 0)->pnum = 0;
         },
         ONE(std::vector<double> shields, shots; eng::with<o_jj>([&](o_jj& j) { shields.push_back(j.pro_bb); shots.push_back(j.pnum); });
             EXPECT_EQ(shields, (std::vector<double>{5, 1, 0})); EXPECT_EQ(shots, (std::vector<double>{1, 1, 0})); EXPECT_NEAR(b.image_xscale, 0.4, 1e-9))},
        {"23 rolls an even burst", 23, nullptr,
         MANY(EXPECT_TRUE(v.empty()); EXPECT_GE(p.alarms[3], 2); EXPECT_LE(p.alarms[3], 22); EXPECT_EQ(std::fmod(p.alarms[3], 2), 0))},
        {"25 poisons", 25, nullptr, ONE(EXPECT_EQ(b.type, 6); EXPECT_EQ(b.bu_evo_25_count, 1); EXPECT_NEAR(b.image_xscale, 0.5, 1e-9))},
        {"26 in bullet time", 26, [](player& p, enemy& e) { p.supertime = 5; e.e_evo_26_count = 50; },
         ONE(EXPECT_EQ(b.atk, 150); EXPECT_EQ(b.bu_evo_26_count, 1))},
        {"27 burns", 27, nullptr, ONE(EXPECT_EQ(b.type, 8); EXPECT_EQ(b.bu_evo_27_count, 1))},
        {"29 with 450 recycled", 29, [](player& p, enemy&) { p.evo_29_count2 = 450; p.evo_29_count = 4; },
         MANY(ASSERT_EQ(v.size(), 2u); for (o_bu* b : v) { EXPECT_EQ(b->buff_atk, 40); EXPECT_EQ(b->atk, 145); EXPECT_EQ(b->auto_, 0); })},
        {"29 with 1001 recycled", 29, [](player& p, enemy&) { p.evo_29_count2 = 1001; },
         MANY(ASSERT_EQ(v.size(), 3u); for (o_bu* b : v) { EXPECT_EQ(b->sp_cc_flag, 1); EXPECT_EQ(b->auto_, 1); })},
        {"30 heals by the floors", 30, [](player&, enemy&) { set_v2s(1, 99); set_v2s(9, 5); set_v2s(121, 0); },
         ONE(EXPECT_EQ(b.type, 11); EXPECT_NEAR(b.reset_time, 25, 1e-9))},
        {"32 executes weakly", 32, [](player& p, enemy&) { p.evo_32_count2 = 3001; p.evo_32_count = 0; },
         ONE(EXPECT_EQ(b.atk, 10); EXPECT_EQ(b.buff_atk, 3000); EXPECT_EQ(b.sp_cc_flag, 1); EXPECT_EQ(p.evo_32_count, 1))},
        {"33 strengthens by the floors", 33, [](player&, enemy&) { set_v2s(1, 99); set_v2s(9, 5); set_v2s(121, 10); },
         ONE(EXPECT_EQ(b.type, 12); EXPECT_NEAR(b.reset_time, 100, 1e-9))},
        {"34 without its treasure", 34, nullptr,
         MANY(ASSERT_EQ(v.size(), 5u); EXPECT_EQ(offsets(v), (std::vector<double>{-8, -4, 0, 4, 8}));
              for (o_bu* b : v) { EXPECT_EQ(b->atk, kAtk); EXPECT_NEAR(b->image_yscale, 0.1, 1e-9); })},
        {"35 clusters", 35, nullptr, ONE(EXPECT_EQ(b.type, 13); EXPECT_EQ(b.bu_evo_35_count, 1))},
        {"37 charges", 37, nullptr, MANY(EXPECT_TRUE(v.empty()); EXPECT_EQ(p.max_xuli, 60))},
        {"38 blinds", 38, nullptr, ONE(EXPECT_EQ(b.type, 14); EXPECT_EQ(b.bu_evo_38_count, 1))},
        {"40 seeks souls", 40, nullptr, ONE(EXPECT_EQ(b.bu_evo_40_count, 1); EXPECT_EQ(b.hit_sp, 40))},
        {"42 sees ahead", 42, nullptr, ONE(EXPECT_EQ(b.lineshot.num(0), 1); EXPECT_EQ(b.rsp, 35); EXPECT_EQ(b.bu_evo_42_count, 1))},
        {"43 casts a wider net", 43, nullptr, ONE(EXPECT_EQ(b.type, 18); EXPECT_EQ(b.lineCount, 6); EXPECT_EQ(b.bu_evo_43_count, 1))},
        {"45 with a special bounce ready", 45, [](player& p, enemy&) { p.evo_45_count = 1; },
         ONE(EXPECT_EQ(b.bu_evo_45_count, 1); EXPECT_EQ(b.bounce_times, 10); EXPECT_EQ(b.step_lv, 20); EXPECT_EQ(b.rsp, 200);
             EXPECT_EQ(b.bu_evo_45_list.size(), 2u); EXPECT_EQ(p.evo_45_count, 0))},
        {"45 without", 45, nullptr, ONE(EXPECT_EQ(b.bu_evo_45_count, 0); EXPECT_EQ(b.bounce_times, 5); EXPECT_EQ(b.rsp, 23))},
        {"46 starts an endless stream", 46, [](player& p, enemy&) { p.evo_46_count = 12; },
         MANY(EXPECT_TRUE(v.empty()); EXPECT_EQ(p.alarms[3], 1); EXPECT_EQ(p.evo_46_count, 0))},
        {"47 black hole", 47, nullptr, ONE(EXPECT_EQ(b.type, 17); EXPECT_EQ(b.bu_evo_47_count, 1))},
        {"48 without magic", 48, [](player& p, enemy&) { p.evo_48_count = 0; }, ONE(EXPECT_EQ(b.bu_evo_48_count, 1))},
        {"50 with one orb stays unguided", 50, [](player&, enemy&) { eng::instance_create<o_jj>(0, 0); },
         MANY(ASSERT_EQ(v.size(), 6u); EXPECT_EQ(v.back()->bu_evo_50_count, 1); EXPECT_EQ(v.back()->auto_, 0);
              EXPECT_EQ(eng::first<o_jj>()->myid, v.back()->id()); EXPECT_EQ(eng::first<o_jj>()->pp, 3))},
        {"50 with two homes", 50, [](player&, enemy&) { eng::instance_create<o_jj>(0, 0); eng::instance_create<o_jj>(0, 0); },
         MANY(EXPECT_EQ(v.back()->auto_, 2))},
        {"53 heats slowly", 53, [](player& p, enemy&) { p.laser_cost = 0; },
         ONE(EXPECT_EQ(b.bu_evo_53_count, 1); EXPECT_EQ(p.laser_cost, 1); EXPECT_EQ(eng::find<o_laser>(p.laser_id)->type, 1))},
        {"54 with 40 stacks dead centre", 54, [](player& p, enemy&) { p.item_sp.set(33, 40); p.evo_54_on = 3; p.supertime = 1; },
         MANY(ASSERT_EQ(v.size(), 6u); EXPECT_EQ(v[0]->kill, 1); for (std::size_t i = 1; i < v.size(); ++i) { EXPECT_EQ(v[i]->rsp, 53); EXPECT_EQ(v[i]->auto_, 2); })},
        {"56 with 9 energy", 56, [](player& p, enemy&) { p.evo_56_count = 9; }, ONE(EXPECT_EQ(b.kill, 0); EXPECT_EQ(b.rsp, 50))},
        {"56 with 10 energy keeps the gun", 56, [](player& p, enemy&) { p.evo_56_count = 10; },
         ONE(EXPECT_EQ(b.kill, 1); EXPECT_EQ(p.evo_56_count, 0); EXPECT_EQ(get_v2s(4), 500); EXPECT_EQ(global.g_gunid, 56))},
        {"-41 volley", -41, nullptr,
         MANY(ASSERT_EQ(v.size(), 6u); for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(v[i]->rsp, 18 + static_cast<double>(i)))},
        {"-1 at half", -1, nullptr, ONE(EXPECT_EQ(b.atk, 50))},
    };
    for (const EvoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = pull(c);
        c.check(v, *p_);
        // Rows such as 26 and 54 leave the player in bullet time. Speed and timer are put back
        // here so that the next row starts at normal pace.
        global.GAME_SPEED = 1;
        p_->supertime = 0;
    }
}

// The table's row without the treasure gives five unprepared petals; five pieces of it give ten,
// which also home, are protected and carry a bonus of 50.
TEST_F(EvolvedShots, RainOfPetalsWidensWithItsTreasure) {
    player& p = ready(34);
    enemy& e = *g().first<enemy>();
    e.hp = 1000;
    for (int i = 0; i < 5; ++i) s_get_item(31);
    // Stops here if the items were not counted, since the figures below would then say nothing
    // about the gun.
    ASSERT_EQ(s_item_num(31), 5);
    clear();
    s_fire_evo(p, 34);
    const auto v = bullets();
    ASSERT_EQ(v.size(), 10u);
    for (o_bu* b : v) {
        EXPECT_EQ(b->auto_, 2);
        EXPECT_EQ(b->sp_cc_flag, 1);
        EXPECT_EQ(b->buff_atk, 50);
    }
}

// Several pulls derive their number of bullets from a counter or from the player's height. Huge,
// negative and not-a-number values must still end in a bounded volley.
TEST_F(EvolvedShots, DamagedCountersAndCodesNeverFloodTheAirOrFail) {
    const double nan = std::nan("");
    player& p = ready(14);
    for (double bad : {1e12, -1e12, nan}) {
        SCOPED_TRACE(bad);
        clear();
        // This counter is the number of bullets itself: 3 gives three in the table, so 1e12 has to
        // be cut down.
        p.evo_14_count2 = bad;
        s_fire_evo(p, 14);
        EXPECT_LE(bullets().size(), 500u);
        clear();
        p.evo_46_count = bad;
        s_fire_evo(p, -46);
        EXPECT_LE(bullets().size(), 500u);
        clear();
        // Gun 16 takes its volley from the height above the ground, so here the position is the
        // damaged value.
        p.y = bad;
        s_fire_evo(p, 16);
        EXPECT_LE(bullets().size(), 500u);
        // Put back so that the next bad value meets guns 14 and 46 with the player at a normal
        // height.
        p.y = 1000;
    }
    // None of these is a gun or a known code. Two calls are made after one clear, so the limit of
    // 2 allows one bullet for each.
    for (double code : {nan, 1e300, -1e300, 0.5, -7.0}) {
        clear();
        s_fire_bu(p, code);
        s_fire_evo(p, code);
        EXPECT_LE(bullets().size(), 2u);
    }
}

// The pull counts itself before it looks at the total. A counter of 9 becomes 10 and gives two
// bullets; 59 becomes 60 and gives seven. Up to the twentieth shot nothing extra is paid; the
// thirtieth costs 3 more rounds and the sixtieth 12.
TEST_F(EvolvedShots, TheStreamWidensEveryTenShotsAndCostsMoreFromTheThirtieth) {
    struct Case { double count_before; std::size_t bullets; double extra_ammo; };
    for (const Case c : {Case{0, 1, 0}, Case{9, 2, 0}, Case{19, 3, 0}, Case{29, 4, 3}, Case{59, 7, 12}}) {
        SCOPED_TRACE(c.count_before);
        player& p = ready(46, 500);
        p.evo_46_count = c.count_before;
        // Code -46 is a single shot of the running stream. Code 46 would start a new one and set
        // the counter back to 0, as its row in the table shows.
        s_fire_evo(p, -46);
        EXPECT_EQ(bullets().size(), c.bullets);
        EXPECT_EQ(500 - get_v2s(4), c.extra_ammo);
    }
}

TEST_F(EvolvedShots, MagicFiresUpToItselfPlusOneAndSpendsUpToHalf) {
    std::set<std::size_t> counts;
    for (int i = 0; i < 80; ++i) {
        // Player and magic are renewed on every pass, so each pull rolls from 10 and the passes do
        // not drain it.
        player& p = ready(48);
        p.evo_48_count = 10;
        s_fire_evo(p, 48);
        counts.insert(bullets().size());
        // From 10 the pull spends 1 to 5, which leaves 5 to 9.
        EXPECT_GE(p.evo_48_count, 5);
        EXPECT_LE(p.evo_48_count, 9);
    }
    // The set is sorted, so its first and last elements are the smallest and largest volley: at
    // least one bullet, at most 10 + 1.
    EXPECT_GE(*counts.begin(), 1u);
    EXPECT_LE(*counts.rbegin(), 11u);
    // A volley of fixed size would pass the two limits; more than four different sizes show that
    // it is rolled.
    EXPECT_GT(counts.size(), 4u);
}

TEST_F(EvolvedShots, EveryFourthBombDetonates) {
    player& p = ready(49);
    p.item_sp.set(27, 0);
    std::vector<double> kinds;
    for (int i = 0; i < 8; ++i) {
        // Only the bullets go. The gun's own count runs on through all eight pulls, and clearing
        // makes the first bullet found the one just fired.
        clear();
        s_fire_evo(p, 49);
        kinds.push_back(g().first<o_bu>()->type);
    }
    EXPECT_EQ(kinds, (std::vector<double>{24, 24, 24, 25, 24, 24, 24, 25}));
}

// Covers both outcomes in turn. With 1000 in hand the price of 1 to 8 can be paid; with 1 left the
// pull pays out instead, up to 888 on top.
TEST_F(EvolvedShots, TheGoldenSnakeChargesOrPaysOut) {
    player& p = ready(19);
    set_v2s(5, 1000);
    s_fire_evo(p, 19);
    EXPECT_GE(1000 - get_v2s(5), 1);
    EXPECT_LE(1000 - get_v2s(5), 8);
    set_v2s(5, 1);   // never covers a price of 1 or more: a payout
    s_fire_evo(p, 19);
    EXPECT_GT(get_v2s(5), 1);
    EXPECT_LE(get_v2s(5), 889);
}

TEST_F(EvolvedShots, TheEleventhSnowPullWithTenRingsSendsAFlake) {
    player& p = ready(28);
    // Starts from no rings, so the ten pulls below fill the limit exactly.
    g().world().destroy_all<ef_circle>();
    for (int i = 0; i < 10; ++i) {
        // Bullets are removed before each pull but the rings stay, because the eleventh pull
        // depends on finding ten of them.
        clear();
        s_fire_evo(p, 28);
        EXPECT_EQ(bullets().size(), 1u);
    }
    int rings = 0;
    // Adds 1 for each ring of kind 201 and 0 for any other.
    eng::with<ef_circle>([&](ef_circle& r) { rings += r.type == 201; });
    EXPECT_EQ(rings, 10);
    clear();
    // With the rings full, the pull makes a flake besides its usual bullet, and the returned
    // pointer is the flake.
    o_bu* last = s_fire_evo(p, 28);
    ASSERT_EQ(bullets().size(), 2u);
    EXPECT_EQ(last->type, 9) << "the flake freezes";
    EXPECT_EQ(last->auto_, 2);
    EXPECT_EQ(last->rsp, 3);
}

TEST_F(EvolvedShots, GunsWithoutAnEvolvedRowFireOnePlainBullet) {
    for (double gun : {8.0, 12.0, 36.0, 52.0, 55.0}) {
        player& p = ready(gun);
        set_v2s(3, kAtk);
        // The explicit 0 asks for silence; it must not change the bullet, which keeps the base
        // damage and a speed of 20.
        o_bu* b = s_fire_evo(p, gun, 0);
        ASSERT_NE(b, nullptr) << gun;
        EXPECT_EQ(bullets().size(), 1u);
        EXPECT_EQ(b->atk, kAtk);
        EXPECT_EQ(b->rsp, 20);
    }
}

TEST_F(EvolvedShots, TheDollsSilenceHoldsOnlyForGunsWithAnEvolvedRow) {
    // Returns how many sounds one pull started. The count is taken after ready(), so anything
    // played while preparing is left out. An empty sound means the gun's own, and 0 asks for none.
    auto plays = [&](double gun, std::optional<double> sound) {
        ready(gun);
        const int before = g().audio().count(eng::AudioCall::Kind::play);
        s_fire_evo(*p_, gun, sound);
        return g().audio().count(eng::AudioCall::Kind::play) - before;
    };
    EXPECT_GE(plays(6, std::nullopt), 1) << "a listed gun plays its own sound";
    EXPECT_EQ(plays(6, 0.0), 0) << "silenced for the doll";
    // Gun 8 is one of those that fall back to a plain bullet, and on that path the 0 does not
    // silence it.
    EXPECT_GE(plays(8, 0.0), 1) << "a gun without a row plays its fire sound even for the doll";
}

// Two orbs separate the cases: one whose time has run out and one with 100 left. The spent one
// gets 301 more, returns to pp 0, shrinks from 0.5 to 0.4 and counts its fifth renewal.
TEST_F(EvolvedShots, TheOrbsOfGun31AreRenewedWhenSpent) {
    player& p = ready(31);
    o_jj& spent = *g().world().create<o_jj>(0, 0);
    spent.pp = 1;
    spent.ptime = 0;
    spent.image_xscale = spent.image_yscale = 0.5;
    spent.ac_re_count = 4;
    o_jj& young = *g().world().create<o_jj>(0, 0);
    young.pp = 1;
    young.ptime = 100;
    s_fire_evo(p, 31);
    EXPECT_EQ(spent.pp, 0);
    EXPECT_EQ(spent.ptime, 301);
    EXPECT_NEAR(spent.image_xscale, 0.4, 1e-9);
    EXPECT_EQ(spent.ac_re_count, 5);
    // An orb with time left must not be topped up by the pull.
    EXPECT_EQ(young.ptime, 100);
}

}  // namespace
}  // namespace game::testing
