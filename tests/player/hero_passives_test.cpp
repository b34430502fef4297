// What each hero brings into a run besides its skill, from the run's own start: random guns,
// coins, larger energy maxima, its companions and hero 10's starting elves; and hero 7's doll
// taking aim with the hero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/heroes.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Talent slot i (0-7) of hero h as the theatre numbers it.
double talent(double h, int i) { return i < 4 ? 4 * h + i : 56 + i + 4 * h; }

// Collects the living o_jj of one type. The pointers are borrowed from the world and hold only
// while the instances live; check the size before using front(), since the result may be empty.
std::vector<o_jj*> summons(double type) {
    std::vector<o_jj*> out;
    eng::with<o_jj>([&](o_jj& j) {
        if (j.type == type) out.push_back(&j);
    });
    return out;
}

// ---- the run start of each hero ----------------------------------------------------------------

struct StartCase {
    double hero;
    double energy_max;    // the meter's maximum once the hero stands
    double companion;     // the o_jj type it starts with, -1 none
};

class RunStart : public RunTest, public ::testing::WithParamInterface<StartCase> {
protected:
    // Starts a run as the given hero, with talents given as pairs of slot and level. Clock, saved
    // hero and talent levels are written before start_duel because the run start reads them. Slots
    // go through talent(): slot 2 of hero 3 is number 14, slot 7 of hero 8 is number 95.
    void start_as(double hero, std::initializer_list<std::pair<int, double>> levels = {}) {
        // Random guns and elves are stored with the minute they were drawn in, so the clock is
        // pinned to keep starts repeatable.
        eng::set_fake_local_time(2026, 12, 27, 15, 10);
        SC_INI_W("game_db", "g_hero", hero);
        for (auto [slot, level] : levels) s_set_ability(talent(hero, slot), level);
        start_duel(0);
        // A failed ASSERT only leaves this helper; the calling test carries on.
        ASSERT_NE(hero_ptr(), nullptr);
    }
    // Needed inside start_as, where the parameter `hero` hides the fixture's hero().
    player* hero_ptr() { return hero(); }
};

TEST_P(RunStart, EachHeroStandsWithItsOwnMeterAndCompanion) {
    const StartCase c = GetParam();
    start_as(c.hero);
    player& p = *hero();
    EXPECT_EQ(run()->hero_energy.num(1), c.energy_max);
    // All four companion types are looked up for every hero, so a companion belonging to another
    // hero fails too.
    for (double type : {4.0, 5.0, 6.0, 11.0}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(summons(type).size(), type == c.companion ? 1u : 0u) << "one companion, and only its own";
    }
    if (c.companion < 0) return;
    o_jj& j = *summons(c.companion).front();
    EXPECT_EQ(j.myid, p.id()) << "the hero owns it";
    // Each companion is tied to the hero through a different field: three store the instance id,
    // while type 11 is only counted in fish_num.
    switch (static_cast<int>(c.companion)) {
        case 4:
            EXPECT_EQ(p.wawa, j.id());
            EXPECT_EQ(j.depth, p.depth + 1) << "the doll stands one level behind the hero";
            EXPECT_EQ(j.image_xscale, 1.5);
            break;
        case 5: EXPECT_EQ(p.item_sp.num(21), j.id()); break;
        case 6: EXPECT_EQ(p.item_sp.num(22), j.id()); break;
        case 11: EXPECT_EQ(p.fish_num, 1); break;
    }
}

// These maxima hold for a start with no talent levels passed in; talents shift some of them, as
// the next test shows.
INSTANTIATE_TEST_SUITE_P(Heroes, RunStart,
                         ::testing::Values(StartCase{0, 10, -1}, StartCase{1, 10, -1}, StartCase{2, 10, -1},
                                           StartCase{3, 100, -1}, StartCase{4, 15, -1}, StartCase{5, 100, -1},
                                           StartCase{6, 100, -1}, StartCase{7, 100, 4}, StartCase{8, 100, 5},
                                           StartCase{9, 120, 6}, StartCase{10, 60, -1}, StartCase{11, 40, 11},
                                           StartCase{12, 40, -1}),
                         [](const ::testing::TestParamInfo<StartCase>& i) {
                             return "Hero" + std::to_string(static_cast<int>(i.param.hero));
                         });

// Reuses start_as for tests without a parameter. They run as TEST_F, so GetParam must not be
// called in them.
class Passives : public RunStart {};

TEST_F(Passives, TalentsWidenTheMeterOfHeroesSixEightAndElevenAndPayHeroFive) {
    struct Case {
        double hero;
        int slot;
        double level;
    } cases[] = {{6, 6, 4}, {8, 7, 5}, {11, 7, 3}, {5, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        const double v = s_getAbilityValue(talent(c.hero, c.slot), c.level);
        // With a value of 0 the comparisons below would pass even if the talent did nothing.
        ASSERT_GT(v, 0);
        start_as(c.hero, {{c.slot, c.level}});
        const eng::GArray& e = run()->hero_energy;
        if (c.hero == 6 || c.hero == 8) {
            EXPECT_EQ(e.num(1), 100 + v);
        }
        if (c.hero == 11) {
            // Hero 11's talent lowers the maximum, so its meter is full sooner.
            EXPECT_EQ(e.num(1), 40 - v);
            EXPECT_EQ(e.num(3), 40 - v) << "the base maximum the casts grow from";
        }
        if (c.hero == 5) {
            // Hero 5's start coins go on top of whatever the run starts with: cast again.
            const double before = get_v2s(5);
            player_ability_skill(*hero(), 5);
            EXPECT_EQ(get_v2s(5) - before, v);
        }
        // The level is stored in the save, so it is taken back before the next case starts a run.
        s_set_ability(talent(c.hero, c.slot), 0);
    }
}

TEST_F(Passives, HeroThreesTalentSetsHowFarTheRandomGunReaches) {
    start_as(3);
    player& p = *hero();
    // Values 1 to 5 widen the range in steps, with gun 1 left out; 0 and 6 lie outside the steps
    // and give gun 1.
    struct Case {
        double talent, lo, hi;
    } cases[] = {{0, 1, 1}, {1, 2, 8}, {2, 2, 16}, {3, 2, 24}, {4, 2, 40}, {5, 2, 56}, {6, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talent);
        // Written straight into the player, bypassing the save, so that a value beyond the top
        // step can be tried as well.
        p.ability.set(2, c.talent);
        // The range is random, so each step is sampled thirty times. The minutes run from 20 to 49
        // and jump back to 20 for the next case, so two neighbouring calls never share one.
        for (int k = 0; k < 30; ++k) {
            // A new minute each time, so every start draws.
            eng::set_fake_local_time(2026, 12, 27, 16, 20 + k);
            // With the flag at 0 the call counts as the first random gun of a run; left at 1, the
            // gun would go to the other slot.
            p.change_wepon_flag = 0;
            player_ability_skill(p, 3);
            ASSERT_GE(global.g_gunid, c.lo);
            ASSERT_LE(global.g_gunid, c.hi);
            EXPECT_EQ(p.com_gun.num(static_cast<std::size_t>(p.gun_no)), global.g_gunid);
            EXPECT_EQ(p.change_wepon_flag, 1);
        }
    }
}

TEST_F(Passives, RestartsWithinOneMinuteHandOutTheSameGunsAndANewMinuteDrawsAgain) {
    start_as(3);
    player& p = *hero();
    p.ability.set(2, 5);
    eng::set_fake_local_time(2026, 12, 27, 16, 40);
    p.change_wepon_flag = 0;
    player_ability_skill(p, 3);
    const double first = global.g_gunid;
    EXPECT_EQ(SC_INI_R("game_db", "change_wepon", 0), first) << "the second draw is the one handed out";
    // Each draw stores two guns: change_wepon for the first request of a run and change_wepon2 for
    // the second.
    const double later = SC_INI_R("game_db", "change_wepon2", 0);
    // What is stored is the minute within the hour, here 40 for 16:40.
    EXPECT_EQ(SC_INI_R("game_db", "change_wepon_time", -1), 40);
    // A restart in the same minute: the same gun, drawing nothing.
    for (int k = 0; k < 3; ++k) {
        // Clearing the flag stands in for a restart; the stored pair and its minute stay as they
        // were.
        p.change_wepon_flag = 0;
        player_ability_skill(p, 3);
        EXPECT_EQ(global.g_gunid, first);
    }
    // A second random gun in the same run (the hero treasure) goes to the other slot.
    const double slot = p.gun_no;
    // The flag is still 1 here, so this is the second request and hands out the second stored gun.
    player_ability_skill(p, 3);
    EXPECT_NE(p.gun_no, slot);
    EXPECT_EQ(global.g_gunid, later);
    EXPECT_EQ(p.com_gun.num(static_cast<std::size_t>(slot)), first) << "the first random gun stays carried";
    // The next minute draws anew.
    eng::set_fake_local_time(2026, 12, 27, 16, 41);
    p.change_wepon_flag = 0;
    player_ability_skill(p, 3);
    EXPECT_EQ(SC_INI_R("game_db", "change_wepon_time", -1), 41);
    EXPECT_EQ(global.g_gunid, SC_INI_R("game_db", "change_wepon", 0));
}

TEST_F(Passives, AStoredGunThatIsNoGunIsDrawnAgain) {
    start_as(4);
    player& p = *hero();
    eng::set_fake_local_time(2026, 12, 27, 16, 5);
    // The stored minute matches the clock, so the stored gun would be reused; only its bad value
    // can force a new draw.
    SC_INI_W("game_db", "change_wepon_time", 5);
    // Valid ids are whole numbers up to 56: the list tries zero, one past the end, a negative, a
    // fraction and a huge value.
    for (double bad : {0.0, 57.0, -3.0, 2.5, 1e9}) {
        SCOPED_TRACE(bad);
        SC_INI_W("game_db", "change_wepon", bad);
        p.change_wepon_flag = 0;
        player_ability_skill(p, 3);   // any hero, through the hero treasure
        EXPECT_GE(global.g_gunid, 2);
        EXPECT_LE(global.g_gunid, 56);
    }
}

TEST_F(Passives, TheHeroTreasureGivesAnyHeroRandomGunsInBothSlots) {
    eng::set_fake_local_time(2026, 12, 27, 15, 10);
    SC_INI_W("game_db", "canbe_use3", 1);
    // 59 differs from the pinned minute 10, so no stored gun is reused.
    SC_INI_W("game_db", "change_wepon_time", 59);   // a fresh draw
    // Guards the setup: value 5 is the step that reaches gun 56.
    ASSERT_EQ(s_getAbilityValue(talent(3, 2), 20), 5) << "the full talent draws from every gun";
    start_as(3, {{2, 20}});
    player& p = *hero();
    EXPECT_EQ(p.change_wepon_flag, 1);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(p.com_gun.num(k), 2) << "both slots hold a random gun";
    }
    EXPECT_NE(p.com_gun.num(0), 0);
}

// ---- hero 10's starting elves ------------------------------------------------------------------

TEST_F(Passives, HeroTensElvesAreFiveDigitsAndNineAtMostOfAKind) {
    // The saved string celf holds one digit for each of the five small kinds. The digits add up to
    // the talent's value, capped at 10, so 25 still gives 10. As no digit may pass 9, a total of
    // 10 has to be spread over at least two kinds.
    start_as(10);
    player& p = *hero();
    struct Case {
        double talent, total;
    } cases[] = {{0, 0}, {3, 3}, {10, 10}, {25, 10}};
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(c.talent) + " seed " + std::to_string(seed));
            eng::random_set_seed(seed);
            eng::set_fake_local_time(2026, 12, 27, 17, seed);   // a new minute draws
            p.ability.set(4, c.talent);
            // Reset to fifty zeros, so the first five places show this draw alone and the
            // remaining length can be checked.
            run()->elf = std::string(50, '0');
            player_ability_skill(p, 10);
            const std::string celf = SC_INI_STR_R("game_db", "celf", std::string());
            ASSERT_EQ(celf.size(), 5u);
            double sum = 0;
            for (char ch : celf) {
                EXPECT_LE(ch - '0', 9);
                sum += ch - '0';
            }
            EXPECT_EQ(sum, c.total);
            EXPECT_EQ(run()->elf.substr(0, 5), celf) << "the small elves come out in the run";
            EXPECT_EQ(run()->elf.size(), 50u) << "the larger kinds keep their places";
        }
    }
}

TEST_F(Passives, HeroTenKeepsItsElvesWithinTheMinuteUnlessTheRecordIsDamaged) {
    start_as(10);
    player& p = *hero();
    p.ability.set(4, 10);
    eng::set_fake_local_time(2026, 12, 27, 18, 0);
    // cet is the minute of the elves' draw; 0 matches 18:00, so the record counts as current.
    SC_INI_W("game_db", "cet", 0);
    // Five digits adding up to 10, the same as the talent, so this is a record the draw itself
    // could have written.
    SC_INI_STR_W("game_db", "celf", std::string("72100"));
    run()->elf = "";
    player_ability_skill(p, 10);
    EXPECT_EQ(run()->elf, "72100") << "a restart in the same minute brings the same elves";
    for (const char* bad : {"", "123", "12a45", "1234567"}) {
        SCOPED_TRACE(bad);
        // The minute still matches on each pass, so the wrong length or the letter is the only
        // reason to draw anew.
        SC_INI_STR_W("game_db", "celf", std::string(bad));
        player_ability_skill(p, 10);
        const std::string celf = SC_INI_STR_R("game_db", "celf", std::string());
        EXPECT_EQ(celf.size(), 5u) << "drawn anew";
        EXPECT_EQ(run()->elf.substr(0, 5), celf);
    }
}

TEST_F(Passives, AResumedRunOfHeroTenOrElevenDrawsNothingAndMakesNoSecondFish) {
    start_as(11);
    player& p = *hero();
    ASSERT_EQ(summons(11).size(), 1u);
    // Marks the run as resumed from a snapshot; the passives must then leave the meter, elves and
    // companions as they were loaded.
    global.g_load_status = 1;
    // 77 is not a maximum that hero 11's own start gives, so a fresh layout would show.
    run()->hero_energy.set(1, 77);
    player_ability_skill(p, 11);
    EXPECT_EQ(summons(11).size(), 1u);
    EXPECT_EQ(run()->hero_energy.num(1), 77) << "the snapshot's meter holds";
    global.g_hero = 10;
    run()->elf = "31000";
    player_ability_skill(p, 10);
    EXPECT_EQ(run()->elf, "31000");
    // The flag is global, so it is put back once the resumed casts are done.
    global.g_load_status = 0;
}

TEST_F(Passives, CompanionsAreNotMadeTwice) {
    start_as(7);
    player& p = *hero();
    const double doll = p.wawa;
    // The player forgets its doll, though the doll is still in the world; the call must find it
    // and write its id back instead of making another.
    p.wawa = -1;
    player_ability_skill(p, 7);
    EXPECT_EQ(summons(4).size(), 1u);
    EXPECT_EQ(p.wawa, doll) << "the hero finds its doll again";
    // The first call for each hero makes the companion, and the second must find it and add none.
    for (double h : {8.0, 9.0}) {
        player_ability_skill(p, h);
        player_ability_skill(p, h);
    }
    EXPECT_EQ(summons(5).size(), 1u);
    EXPECT_EQ(summons(6).size(), 1u);
    EXPECT_EQ(get_jj_num(4), 1);
    EXPECT_EQ(get_jj_num(5), 1);
    EXPECT_EQ(get_jj_num(2), 0);
}

// ---- hero 7's doll shooting along ----------------------------------------------------------------

TEST_F(Passives, TheDollAtRestCopiesTheHerosAimingErrorAndThePetJoinsIn) {
    start_as(7);
    player& p = *hero();
    enemy& e = *g().first<enemy>();
    o_jj& doll = *eng::find<o_jj>(p.wawa);
    o_jj& pet = *eng::instance_create<o_jj>(p.x, p.y);
    // A pet of type 8, tied to the hero through spelf_obj, shows that it joins in even when the
    // doll does not aim.
    pet.type = 8;
    p.spelf_obj = pet.id();
    // State 0 is the doll at rest, the only one tried here in which it takes aim. The error is
    // kept without its sign, so -30 is recorded as 30.
    struct Case {
        double state, aim_off;
        bool takes_aim;
    } cases[] = {{0, 12, true}, {0, -30, true}, {1, 12, false}, {3, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.aim_off));
        doll.wawa_pp = c.state;
        // A recorded error is never negative, so a -1 that survives proves the doll took no aim.
        doll.wawa_dir = -1;
        // Screen y grows downward while angles turn counter-clockwise, hence the negated height.
        // Both ends are taken at body height, y plus digy.
        const double to_foe = std::atan2(-((e.y + e.digy) - (p.y + p.digy)), e.x - p.x) * 180 / 3.14159265358979323846;
        p.shotangle = to_foe + c.aim_off;
        p.puppet_atk = 0;
        hero_wawa_fire(p);
        EXPECT_NEAR(doll.wawa_dir, c.takes_aim ? std::fabs(c.aim_off) : -1, 1e-6);
        EXPECT_EQ(p.puppet_atk, 1) << "the pet's shooting pose follows every pull";
        EXPECT_EQ(pet.together_atk, 1) << "the pet joins in";
        // Cleared so that the next case has to set it again.
        pet.together_atk = 0;
    }
}

TEST_F(Passives, TheDollsLimitedGunSharesTheHerosRoundsAndLeavesItTheLastTwo) {
    start_as(7);
    player& p = *hero();
    o_jj& doll = *eng::find<o_jj>(p.wawa);
    struct Case {
        double gun, rounds;
        bool fires;
        double rounds_after;
    } cases[] = {
        {5, 10, true, 9},    // a limited gun pays one round from the hero's
        {5, 3, true, 2},
        {5, 2, false, 2},    // the hero keeps its last two
        {1, 0, true, 0},     // the starting gun needs none
        {1, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gun) + " with " + std::to_string(c.rounds));
        // The hero holds a gun of its own that never runs dry, so nothing is dropped.
        global.g_gunid = 1;
        change_qq_spr(p, 1);
        doll.wawa_pp = 0;
        doll.gunid = c.gun;
        // The doll has no rounds of its own: its limited gun draws on run value 4, the hero's
        // count. Gun 5 fires with 3 rounds and leaves 2, but stays silent at 2.
        set_v2s(4, c.rounds);
        double before = 0;
        // Bullets from an earlier case may still be flying, so a shot is recognised by the number
        // growing, not by any bullet existing.
        eng::with<o_bu>([&](o_bu&) { before += 1; });
        hero_wawa_fire(p);
        double after = 0;
        eng::with<o_bu>([&](o_bu&) { after += 1; });
        EXPECT_EQ(after > before, c.fires);
        EXPECT_EQ(get_v2s(4), c.rounds_after);
        g().step(2);
    }
}

}  // namespace
}  // namespace game::testing
