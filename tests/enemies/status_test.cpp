// Statuses on the opponent as its fight frames run them down: countdowns, ticks, the thaw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "effects/ef_num.h"
#include "enemies/statuses.h"
#include "engine/gfx/draw.h"
#include "objects/ob_bu2.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/heard.h"

namespace game::testing {
namespace {

// Tests write a status counter straight onto the opponent that foe() returns and then step whole
// frames, so they measure how the status runs down and not how it was applied.
class Statuses : public EnemyTest {
protected:
    // A plain opponent at its post in a normal run, its gun silenced so the duel
    // runs only the statuses.
    enemy& foe(double hp = 1000) {
        start_run(0);
        enemy& e = next_foe(10);
        until_fighting(e);
        // Current and maximum HP start equal, so a test reads the damage done as the figure it
        // passed minus e.hp.
        e.hp = e.hpmax = hp;
        e.boss = 0;
        e.big_boss = 0;
        e.boss_wudi = e.wudi = 0;
        e.guntime = 0;
        // With no reload speed the bar stays where it is. A test that needs the bar to move sets
        // the speed or the bar again after foe().
        e.guntimesp = 0;
        return e;
    }
    // Fight frames until `done` holds; how many it took, or -1.
    int frames_until(const std::function<bool()>& done, int limit = 2000) {
        // The condition is checked after each step, so the count includes the frame that made it
        // true and is 1 at the least.
        for (int f = 1; f <= limit; ++f) {
            g().step();
            if (done()) return f;
        }
        return -1;
    }
};

TEST_F(Statuses, AFreezeWearsOffAndTheOpponentReloadsAgain) {
    enemy& e = foe();
    // foe() stopped the reload, so without this the bar would also stand still after the thaw and
    // the last check would fail.
    e.guntimesp = 1;
    e.freeze = 120;
    const double bar = e.guntime;
    const int thaw = frames_until([&] { return e.freeze <= 0; });
    EXPECT_GE(thaw, 119);
    EXPECT_LE(thaw, 121);
    EXPECT_EQ(e.guntime, bar) << "no reload while frozen";
    g().step(5);
    EXPECT_GT(e.guntime, bar);
}

TEST_F(Statuses, BlindLastsLongerWithThePetsBonusAndShorterWithResistance) {
    // The counter starts at 120 in every row, so 180 frames mean an average loss of two thirds a
    // frame, and 72 frames a loss of five thirds.
    struct Case { double bonus, resist; int frames; } cases[] = {{0, 0, 120}, {0.5, 0, 180}, {0.5, 1, 72}};
    for (const Case& c : cases) {
        enemy& e = foe();
        e.elf_debuffup = c.bonus;
        e.debuff_resistance = c.resist;
        e.blind = 120;
        const int n = frames_until([&] { return e.blind <= 0; });
        EXPECT_NEAR(n, c.frames, 1) << "bonus " << c.bonus << " resistance " << c.resist;
    }
}

TEST_F(Statuses, APoisonedHeadTicksAboutSixteenFramesLaterForSeventyToEighty) {
    enemy& e = foe(1000);
    e.poison = 15;
    // The silenced gun leaves the poison as the only cause of damage here, so the first drop in HP
    // marks its tick.
    const int first = frames_until([&] { return e.hp < 1000; });
    EXPECT_GE(first, 15);
    EXPECT_LE(first, 17);
    EXPECT_GE(1000 - e.hp, 70);
    EXPECT_LE(1000 - e.hp, 80);
    EXPECT_TRUE(e.poison == -2 || (e.poison >= 60 && e.poison <= 120)) << "the next tick or the cure";
}

TEST_F(Statuses, AnAlignedBurnTicksFromTheNextFrameTwentyNineFramesApart) {
    enemy& e = foe(100000);
    e.ffire = 300;
    // This leaves the counter 2 above a multiple of 30 whatever it was: 300 has remainder 0 and
    // gains 62, while 310 would gain 52 and also reach 362.
    e.ffire += 62 - std::fmod(e.ffire, 30);
    ASSERT_EQ(e.ffire, 362);
    std::vector<int> ticks;
    double hp = e.hp;
    for (int f = 1; f <= 400 && e.ffire > 0; ++f) {
        g().step();
        if (e.hp != hp) {
            ticks.push_back(f);
            hp = e.hp;
        }
    }
    // A tick can deal 0 (the last draws 0 to 2), so count the ticks through the counter.
    EXPECT_EQ(e.ffire, 0);
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_GE(ticks.size(), 11u);
    EXPECT_EQ(ticks.front(), 1) << "the first tick comes on the next frame";
    // A tick that deals 0 leaves no entry, so a gap may be 58 frames or more; only its being a
    // multiple of 29 is certain.
    for (std::size_t k = 1; k < ticks.size(); ++k) EXPECT_EQ((ticks[k] - ticks[0]) % 29, 0);
}

TEST_F(Statuses, TheThawShattersTheStacksOfTheEvolvedFrost) {
    enemy& e = foe(50000);
    e.freeze = 2;
    e.e_evo_21_on = 1;
    e.e_evo_21_count = 7;
    frames_until([&] { return e.freeze <= 0; });
    // Seven stacks take 3500 of 50000 HP, which is one percent for each stack.
    EXPECT_EQ(50000 - e.hp, 3500);
    EXPECT_EQ(e.e_evo_21_count, 0);
    EXPECT_EQ(e.e_evo_21_on, 0);
}

TEST_F(Statuses, TheThawShatterSoundsTheTwoIceSoundsAtTheirOwnPitches) {
    enemy& e = foe(50000);
    e.freeze = 2;
    e.e_evo_21_on = 1;
    e.e_evo_21_count = 4;
    // Drops the calls made during set-up, so the checks below hear only the frames of the thaw.
    g().audio().clear_calls();
    frames_until([&] { return e.freeze <= 0; });
    ASSERT_EQ(e.e_evo_21_count, 0) << "the stacks shattered";
    EXPECT_TRUE(heard_at(g().audio(), "snd_23", 0.8));
    EXPECT_TRUE(heard_at(g().audio(), "snd_146", 0.7));
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    for (const Heard& h : heard(g().audio())) EXPECT_EQ(h.name.rfind("snd_qq", 0), std::string::npos) << "no gun shot: " << h.name;
    EXPECT_EQ(g().count_plays("snd_41"), 0) << "no borrowed shot sound";
}

TEST_F(Statuses, TheEvolvedPoisonBurstsNumberLandsUpToFivePixelsAsideInBothDirections) {
    enemy& e = foe(1e9);
    const int green = eng::make_colour_rgb(0, 255, 0);
    // most_x starts at 0, so the later check that it is above 0 needs a number that really moved
    // aside; least_x starts high so that the first burst replaces it.
    double most_x = 0, most_y = 0, least_x = 1e9;
    int bursts = 0;
    for (int k = 0; k < 24; ++k) {
        e.poison = 50;
        e.e_evo_25_count = 1;
        e.guntime = 10;   // the bar is full: the fire moment comes this frame
        // A number left from the round before would be counted and measured a second time.
        g().world().destroy_all<ef_num>();
        g().world().destroy_all<ob_bu2>();
        set_v2s(2, 100000);
        g().step();
        eng::with<ef_num>([&](ef_num& n) {
            if (n.cc != green || n.COL_FLAG != 1) return;
            ++bursts;
            // The start position is used because it stays put even if the number has moved since
            // it was created.
            const double dx = n.xstart - e.x, dy = n.ystart - (e.y + e.digy - e.heady + 70);
            most_x = std::max(most_x, dx), least_x = std::min(least_x, dx), most_y = std::max(most_y, dy);
            EXPECT_GE(dy, 0);
        });
    }
    ASSERT_GE(bursts, 20);
    EXPECT_GE(least_x, 0);
    EXPECT_LE(most_x, 5);
    EXPECT_GT(most_x, 0) << "the number moves aside as well as down";
    EXPECT_LE(most_y, 5);
}

TEST_F(Statuses, ALordsTicksStopAtItsCap) {
    enemy& e = foe(400000);
    e.big_boss = 58;
    e.bbsafe = 0.05;
    e.e_ako_35_count = 1;
    e.e_top_atk_count = 0;
    // The cap is 0.05 of 400000 HP. Fifty stacks at one percent each would take 200000, ten times
    // as much.
    EXPECT_EQ(bbsafe_get(e), 20000);
    e.freeze = 1;
    e.e_evo_21_count = 50;   // half its HP, were it not capped
    frames_until([&] { return e.freeze <= 0; });
    EXPECT_EQ(400000 - e.hp, 20000);
}

TEST_F(Statuses, TheWeakStateGrowsWhileAnUnarmedBossStandsAndFadesOtherwise) {
    enemy& e = foe();
    e.boss = 5;
    e.gunnum = 0;
    e.gunid = 1;
    e.weak_time_rate = 2;
    g().step(60);
    // Sixty frames at rate 2 add 2, so the rate is a gain per second; the thirty armed frames
    // below take off 0.5, a fade of one per second.
    EXPECT_NEAR(e.weak_time, 2, 0.05);
    e.gunid = 3;
    e.gunnum = 5;
    g().step(30);
    EXPECT_NEAR(e.weak_time, 1.5, 0.05);
}

}  // namespace
}  // namespace game::testing
