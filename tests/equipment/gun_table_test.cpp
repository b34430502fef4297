// The gun stat table: both forms of every gun as the gun card lists them, the two rows
// that follow the run, the default row, and the writer that fills any shooter's gun entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/run_values.h"
#include "engine/world/world.h"
#include "equipment/gun_table.h"
#include "objects/enemy.h"
#include "objects/player.h"

namespace game {
namespace {

// "attack fire-rate sight sweep ammo", the way the card reads them.
std::string card(const GunRow& r) {
    // "%g" drops trailing zeros and keeps six significant digits, so 10.0 prints as "10" and 0.30
    // as "0.3", which is how the expected strings must be written. The largest value here, 20520,
    // still prints in full.
    auto f = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    // The order of the five values is fixed, and every expected string in this file relies on it.
    return f(r.atk) + " " + f(r.asp) + " " + f(r.len) + " " + f(r.angle) + " " + f(r.num);
}

// Both forms are plain C strings; the checks compare them with the std::string from card(), so by
// content and not by address.
struct Listed {
    int gun;
    const char* plain;
    const char* evolved;
};

// Some guns, such as 8 and 15, list the same row twice because evolving changes none of the five
// values. Gun 12 changes only its ammunition, from 30 to 300.
TEST(GunTable, EveryGunHasItsListedRowsInBothForms) {
    // Guns 44 and 51 follow the run and have their own test below.
    const Listed kListed[] = {
        { 1, "10 0.3 130 0.02 0", "150 0.3 200 0.02 0"},
        { 2, "15 0.35 330 0.025 20", "50 0.3 400 0.025 200"},
        { 3, "20 0.5 150 0.03 15", "130 0.7 150 0.03 200"},
        { 4, "15 0.3 150 0.015 80", "100 0.4 150 0.03 1000"},
        { 5, "10 0.25 100 0.02 15", "80 0.35 100 0.02 300"},
        { 6, "10 0.3 130 0.02 15", "166 0.6 130 0.02 300"},
        { 7, "40 0.3 200 0.015 20", "130 0.7 250 0.02 300"},
        { 8, "15 0.35 120 0.025 0", "15 0.35 120 0.025 0"},
        { 9, "20 0.3 130 0.02 25", "180 0.5 230 0.02 400"},
        {10, "15 0.4 170 0.025 20", "200 0.5 170 0.025 500"},
        {11, "30 0.3 150 0.015 25", "200 1 80 0.05 400"},
        {12, "30 0.3 170 0.025 30", "30 0.3 170 0.025 300"},
        {13, "20 1.6 150 0.02 25", "100 0.3 400 0.02 300"},
        {14, "40 0.2 140 0.02 25", "233 0.7 170 0.02 100"},
        {15, "25 1 150 0.02 25", "25 1 150 0.02 25"},
        {16, "20 0.2 110 0.015 25", "100 0.3 180 0.03 300"},
        {17, "35 0.35 530 0.03 30", "35 0.35 530 0.03 30"},
        {18, "25 0.7 80 0.03 30", "25 0.7 80 0.03 30"},
        {19, "20 0.35 150 0.03 30", "199 0.7 150 0.03 666"},
        {20, "50 0.35 170 0.04 30", "250 0.9 170 0.04 300"},
        {21, "25 0.35 220 0.03 30", "190 0.7 220 0.03 300"},
        {22, "25 0.4 170 0.03 20", "220 0.7 170 0.03 500"},
        {23, "20 0.2 160 0.04 20", "150 0.5 160 0.03 500"},
        {24, "25 0.4 170 0.03 30", "256 0.6 250 0.03 300"},
        {25, "30 0.5 190 0.03 40", "270 0.8 230 0.03 400"},
        {26, "30 1 150 0.03 50", "200 1.2 150 0.03 500"},
        {27, "20 0.4 150 0.035 40", "380 1.3 250 0.03 400"},
        {28, "50 0.4 150 0.03 40", "300 0.6 150 0.03 400"},
        {29, "50 0.3 200 0.03 20", "350 0.7 200 0.03 200"},
        {30, "10 0.15 150 0.03 10", "200 0.5 150 0.03 10"},
        {31, "20 0.3 200 0.03 40", "280 0.5 200 0.03 300"},
        {32, "60 0.6 300 0.025 60", "20 1 300 0.025 10"},
        {33, "10 0.2 100 0.03 10", "400 0.6 200 0.03 10"},
        {34, "40 0.2 150 0.03 40", "130 0.4 300 0.03 400"},
        {35, "30 0.3 200 0.02 30", "280 0.5 250 0.03 300"},
        {36, "40 1.2 250 0.03 20", "400 1.5 300 0.03 800"},
        {37, "150 0.4 200 0.01 40", "444 0.6 300 0.03 800"},
        {38, "30 0.4 200 0.03 40", "150 0.5 200 0.05 400"},
        {39, "30 0.5 250 0.05 30", "666 0.5 250 0.06 300"},
        {40, "30 0.4 250 0.03 30", "320 1 350 0.04 300"},
        {41, "80 0.3 100 0.03 200", "666 0.4 200 0.02 666"},
        {42, "110 0.7 250 0.03 250", "280 1.2 350 0.03 450"},
        {43, "80 0.8 200 0.02 80", "250 0.8 250 0.03 300"},
        {45, "80 0.3 200 0.03 180", "400 1 250 0.03 500"},
        {46, "30 0.2 230 0.03 500", "155 0.5 230 0.03 800"},
        {47, "90 0.4 200 0.03 180", "299 0.6 200 0.03 299"},
        {48, "70 0.3 200 0.03 200", "520 0.5 222 0.02 520"},
        {49, "80 0.3 200 0.03 150", "256 0.7 200 0.03 450"},
        {50, "40 0.25 100 0.05 100", "400 0.6 100 0.05 400"},
        {52, "50 0.5 150 0.03 80", "99 0.5 150 0.03 200"},
        {53, "70 5 500 0.01 300", "300 5 500 0.01 700"},
        {54, "150 0.2 200 0.03 200", "550 1.6 240 0.03 500"},
        {55, "80 0.4 350 0.03 120", "80 0.4 300 0.03 120"},
        {56, "999 0.3 150 0.03 1", "999 0.5 250 0.03 99"},
    };
    eng::World w;
    for (const Listed& l : kListed) {
        // The trace names the gun on a failure, since the loop goes on after a mismatch and the
        // two strings alone don't tell which gun they belong to.
        SCOPED_TRACE("gun " + std::to_string(l.gun));
        EXPECT_EQ(card(gun_row(l.gun, false)), l.plain);
        EXPECT_EQ(card(gun_row(l.gun, true)), l.evolved);
    }
}

TEST(GunTable, IdsOutsideTheTableGiveTheDefaultRow) {
    // 0 and 57 lie just outside the ids 1 to 56. 2.5 must not be cut down to gun 2, and NaN, which
    // fails every ordered comparison, must not slip past a range check.
    for (double id : {0.0, 57.0, -1.0, 2.5, 1e9, std::nan("")}) {
        SCOPED_TRACE(id);
        // The default is close to gun 1's plain row but has a fire rate of 0.2 instead of 0.3, so
        // falling back to gun 1 would fail here.
        EXPECT_EQ(card(gun_row(id, false)), "10 0.2 130 0.02 0");
        EXPECT_EQ(card(gun_row(id, true)), "10 0.2 130 0.02 0");
    }
}

TEST(GunTable, TheDragonEyeGrowsWithTheFloorsMetAtTheMomentOfAsking) {
    eng::World w;
    w.create<sys_ban>(0, 0);
    // Run value 1 holds the floors, and attack is six times that: 37 x 6 = 222. Going from 100
    // down to 37 shows that the row is worked out at each call and keeps no earlier or highest
    // value.
    for (auto [floors, atk] : {std::pair{0.0, 0.0}, {100.0, 600.0}, {37.0, 222.0}}) {
        set_v2s(1, floors);
        EXPECT_EQ(gun_row(44, false).atk, atk);
        EXPECT_EQ(gun_row(44, true).atk, atk);
    }
    // Run value 1 is still 37 from the last pass of the loop, hence the attack of 222.
    EXPECT_EQ(card(gun_row(44, false)), "222 0.2 150 0.03 0");
}

// The expected rows fit one digit per stat: attack 40 + 40 x 2^a, fire rate 0.25 x (1 + b), sight
// 100 + 100 x c. For "213" that is 40 + 160 = 200, 0.25 x 2 = 0.5 and 100 + 300 = 400. Sweep and
// ammunition stay the same.
TEST(GunTable, TheStarGunFollowsItsFirstThreeGrowthStars) {
    eng::World w;
    player* p = w.create<player>(0, 0);
    struct Case {
        const char* stars;
        const char* row;
    } cases[] = {
        {"00000000", "80 0.25 100 0.02 80"},
        {"99900000", "20520 2.5 1000 0.02 80"},
        {"21300000", "200 0.5 400 0.02 80"},
        {"", "80 0.25 100 0.02 80"},  // no stars yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Entry 29 holds the stars as a string of digits, and it has to be set before the lookup
        // that reads it.
        p->item_sp.set(29, std::string(c.stars));
        EXPECT_EQ(card(gun_row(51, false)), c.row);
        // Evolving adds nothing to this gun; both forms follow the stars alone.
        EXPECT_EQ(card(gun_row(51, true)), c.row);
    }
}

TEST(GunTable, ALookupFillsOnlyTheGunEntryOfWhoeverAsks) {
    eng::World w;
    player* p = w.create<player>(0, 0);
    // Entry 1 belongs to the gun. 5 and 7 are markers on either side of it that must survive,
    // while 99 must be replaced.
    p->p_patk = eng::GArray{5, 99, 7};
    s_set_qq_atr(*p, 7);
    EXPECT_EQ(p->p_patk.num(0), 5);
    EXPECT_EQ(p->p_patk.num(1), 40);
    EXPECT_EQ(p->p_patk.num(2), 7);
    EXPECT_EQ(p->p_num.num(1), 20);
    // The evolved row replaces the plain one in the same entry: attack becomes 130, not 40 + 130 =
    // 170.
    s_set_evo_atr(*p, 7);
    EXPECT_EQ(p->p_patk.num(1), 130);
    EXPECT_EQ(p->p_asp.num(1), 0.7);

    // An opponent carries its gun's row the same way, to pace its reload.
    enemy* e = w.create<enemy>(570, 920);
    s_set_qq_atr(*e, 26);
    // The enemy's arrays are read by field name; gun 26's plain row gives fire rate 1 and sight
    // 150.
    EXPECT_EQ(e->get_field("p_asp").arr().num(1), 1);
    EXPECT_EQ(e->get_field("p_gunlen").arr().num(1), 150);
}

}  // namespace
}  // namespace game
