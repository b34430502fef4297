// The hero's set-up at creation and its fields by name.
#include <gtest/gtest.h>

#include "duel_fixture.h"
#include "objects/net.h"

using namespace game;
using game::testing::Duel;

// Creates the hero and reads its fields back, pinning what creation takes from the save, the
// globals and the seed. Those inputs must be in place before hero() is called, because a later
// write would miss the values worked out at creation. Tests with several rows rebuild the fixture
// inside the loop and then repeat the same path of boot, save, globals and hero. The last test
// turns from creation to copying a hero that has already been played.
TEST_F(Duel, ANewHeroStandsOffScreenLeftWithGunOneInBothSlots) {
    player& p = hero();
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 1000);
    EXPECT_EQ(p.pp, 0);
    EXPECT_EQ(p.mode, 3);
    EXPECT_EQ(p.img_dir, 1);
    EXPECT_DOUBLE_EQ(p.image_xscale, 0.7);
    EXPECT_EQ(p.com_gun.num(0), 1);
    EXPECT_EQ(p.com_gun.num(1), 1);
    EXPECT_EQ(p.com_gun_num.num(0), 0);
    EXPECT_EQ(p.gun_no, 0);
    EXPECT_EQ(p.base_gunid, 1);
    EXPECT_EQ(p.gunre.num(1), 1);
    EXPECT_EQ(p.gunre.num(2), 0);
    EXPECT_EQ(p.p_pjump.num(0), 20);
    EXPECT_EQ(p.skip, -1);
    EXPECT_EQ(p.poison, -2);
    EXPECT_EQ(p.item_sp.get(29).text(), "00000000");
    EXPECT_EQ(p.item_sp.num(9), 5);
    EXPECT_EQ(p.lock.num(4), 360);
    EXPECT_EQ(p.lock.num(5), 640);
    EXPECT_EQ(p.Queue_Shadow.size(), 14u);
    EXPECT_EQ(p.alarms[10], 1);
    // The gun in hand gives the first totals: gun 1 sweeps at 0.02 and reloads at 0.3.
    EXPECT_DOUBLE_EQ(p.r_angle, 0.02);
    EXPECT_DOUBLE_EQ(p.r_asp, 0.3);
}

// A missing level counts like level 1. Between levels 1 and 41 the need falls from 590 to 190, an
// average of 10 a level.
TEST_F(Duel, TheAngerNeededShrinksWithTheHighestRebirthLevel) {
    struct Case {
        const char* stored;
        double anger_max;
    };
    for (Case c : {Case{nullptr, 590}, Case{"1", 590}, Case{"41", 190}}) {
        // gtest runs SetUp and TearDown once per test, not once per row, so each row rebuilds the
        // fixture itself.
        TearDown();
        SetUp();
        boot();
        // The null row writes nothing, which is how the missing key is tested.
        if (c.stored) SC_INI_STR_W("game_db", "RBLVMAX", c.stored);
        EXPECT_EQ(hero().anger_max, c.anger_max) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(Duel, GunAndOutfitLevelsCountOutsideArcadeModeOnly) {
    struct Case {
        double mode;
        double guide;
        double level;
    };
    // The third row stays in mode 0, yet a g_guide of 0 also turns the levels off, so the mode
    // alone does not decide.
    for (Case c : {Case{0, -1, 3}, Case{3, -1, 0}, Case{0, 0, 0}}) {
        TearDown();
        SetUp();
        boot();
        s_set_db_qq(2, 3);
        s_set_db_outfits(5, 3);
        global.g_mode = c.mode;
        global.g_guide = c.guide;
        player& p = hero();
        EXPECT_EQ(p.db_gun.num(2), c.level) << "mode " << c.mode << " guide " << c.guide;
        EXPECT_EQ(p.db_out.num(5), c.level) << "mode " << c.mode << " guide " << c.guide;
        EXPECT_EQ(p.n_mode, c.mode);
    }
}

TEST_F(Duel, TheTutorialPlaysHeroZero) {
    boot();
    // The save asks for hero 4, so the 0 below can only come from the tutorial overriding it.
    SC_INI_W("game_db", "g_hero", 4);
    global.g_guide = 0;
    EXPECT_EQ(hero().hero_id, 0);
    global.g_guide = -1;
    EXPECT_EQ(hero().hero_id, 4);
}

TEST_F(Duel, AnArcadeLeagueChoosesTheHeroAndABadChoiceFallsBackToTheFirst) {
    struct Case {
        double mode, league, load, expect;
    } cases[] = {
        {3, 5, 0, 5},    // the league's hero
        {3, -1, 0, 2},   // no league hero: the one already chosen
        {3, 99, 0, 0},   // out of range: the first hero
        {3, 5, 1, 2},    // a restored run keeps its own hero
        {0, 5, 0, 4},    // outside arcade mode the save decides
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        boot();
        // Each source has its own number, so the result tells which one won: 4 is the save, 2 the
        // hero already chosen, the row's league value the league, and 0 the fallback.
        SC_INI_W("game_db", "g_hero", 4);
        // The league's choice is read from this object, so it has to be in the world before the
        // hero is created.
        net* link = g_->world().create<net>(0, 0);
        link->j_hero = c.league;
        global.g_mode = c.mode;
        global.g_hero = 2;
        global.g_load_status = c.load;
        EXPECT_EQ(hero().hero_id, c.expect) << "mode " << c.mode << " league " << c.league << " load " << c.load;
        // The choice is also written back: in the out-of-range row g_hero goes from 2 to 0.
        EXPECT_EQ(global.g_hero, c.expect);
    }
}

TEST_F(Duel, TheSameSeedRollsTheSameEvolvedGun14Values) {
    auto roll = [this](std::uint64_t seed) {
        g_.reset();
        boot(seed);
        player& p = hero();
        // The pair holds copies, because the next roll resets the game this hero lives in.
        return std::pair{p.evo_14_count, p.evo_14_count2};
    };
    auto a = roll(11), b = roll(11);
    EXPECT_EQ(a, b);
    EXPECT_GE(a.first, 666);
    EXPECT_LE(a.first, 66666);
    EXPECT_GE(a.second, 1);
    EXPECT_LE(a.second, 10);
}

TEST_F(Duel, EveryFieldOfTheHeroSurvivesACopyByName) {
    player& from = duel();
    // Played steps and the odd values below move fields off their starting values; a copy that did
    // nothing would otherwise match a new hero.
    g().step(30);
    hold(from, 2, 9);
    changeqq(from);
    from.item_sp.set(29, "01234567");
    from.lock_out_str = "1" + std::string(39, '0');
    from.evo_14_count = 1234;
    player& to = *g().world().create<player>(0, 0);
    eng::copy_fields(from, to);
    for (const std::string& name : from.field_names())
        EXPECT_EQ(to.get_field(name), from.get_field(name)) << name;
    // Fixed values back up the loop, which would pass without checking anything if the name list
    // were empty.
    EXPECT_EQ(to.com_gun.num(0), 2);
    EXPECT_EQ(to.com_gun_num.num(0), 9);
    EXPECT_EQ(to.gun_no, 1);
}
