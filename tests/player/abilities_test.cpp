// The hero's talents turned into its stats, and the combined special stats.
#include "player/abilities.h"

#include "core/run_values.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Feeds talent lists to heroes in a live run and checks the stats that come out, then the combined
// special stats and a later attack gain. The fixture's helper readies one shared hero, so
// successive cases work on the same run. Run values such as HP carry over from case to case, which
// is why the tests compare them with a reading taken just before the call.
class Talents : public RunTest {
protected:
    // Shorter lists are padded with zeros to eight entries, and the reset runs only once they are
    // stored.
    player& hero_with(double hero, std::initializer_list<double> talents) {
        if (!run()) start_duel();
        player& p = *this->hero();
        p.ability = eng::GArray{};
        std::size_t i = 0;
        for (double t : talents) p.ability.set(i++, t);
        while (i < 8) p.ability.set(i++, 0);
        player_ability_reset(p);
        p.p_num.set(0, 0);
        // The hero is reused between cases, so a block of 7 from one case must not turn up in the
        // next.
        p.p_block = p.p_crtical = p.p_crticalhit = p.p_lucky = p.p_scale = p.p_jj_time = 0;
        p.p_killgold = p.p_refree = 0;
        global.g_hero = hero;
        return p;
    }
};

TEST_F(Talents, EachHeroTurnsItsTalentsIntoItsOwnStats) {
    // At difficulty 2 an attack or HP talent counts double: hero 0's 3 gives 6 attack and its 6
    // gives 12 HP. Speed is divided by 100 instead, so hero 1's 50 gives 0.5.
    set_v2s(9, 2);
    struct Case {
        double hero;
        std::initializer_list<double> talents;
        double atk, asp, block, crit, lucky, gold, hp_gain;
    } cases[] = {
        {0, {3, 4, 5, 6}, 6, 0, 0, 0, 0, 5, 12},
        {1, {3, 4, 50, 7, 0, 0, 9}, 6, 0.5, 0, 0, 0, 9, 8},
        {2, {10, 10, 10, 7, 0, 0, 2}, 0, 0, 7, 0, 0, 2, 60},
        {4, {5, 30, 20, 2}, 10, 0.2, 0, 30, 0, 0, 0},
        {7, {9, 9, 9, 4}, 0, 0, 0, 0, 0, 0, 8},   // the doll's hero has HP as its only plain stat
        {12, {1, 10, 40, 3}, 2, 0.1, 0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        player& p = hero_with(c.hero, c.talents);
        const double hp = get_v2s(2);
        player_ability_ini(p, c.hero);
        EXPECT_EQ(p.p_patk.num(0), c.atk);
        EXPECT_DOUBLE_EQ(p.p_asp.num(0), c.asp);
        EXPECT_EQ(p.p_block, c.block);
        EXPECT_EQ(p.p_crtical, c.crit);
        EXPECT_EQ(p.p_lucky, c.lucky);
        EXPECT_EQ(p.p_getgold, c.gold);
        EXPECT_EQ(get_v2s(2) - hp, c.hp_gain);
    }
}

TEST_F(Talents, ZeroedTalentsRebuildTheSlotButLeaveTheHp) {
    set_v2s(9, 5);
    player& p = hero_with(2, {10, 10, 10, 5});
    const double hp = get_v2s(2);
    player_ability_ini(p, 2);
    EXPECT_EQ(get_v2s(2), hp + 150) << "thirty HP talent points at difficulty five";

    for (std::size_t i = 0; i < 8; ++i) p.ability.set(i, 0);
    player_ability_reset(p);
    // Passing false rebuilds the stats without taking back the 150 HP granted above.
    player_ability_ini(p, 2, false);
    EXPECT_EQ(p.p_block, 0);
    EXPECT_EQ(get_v2s(2), hp + 150);
}

TEST_F(Talents, SpecialStatsAddTheRunsSourcesAndStopAtSix) {
    start_duel();
    system& s = *run();
    s.p_block = 4;
    s.elf_block = 3;
    s.p_crticalhit = 20;
    s.elf_crticalhit = 5;
    s.elf_ojjtime = 30;
    EXPECT_EQ(get_sp_ability(0), 7);
    EXPECT_EQ(get_sp_ability(2), 25);
    EXPECT_EQ(get_sp_ability(6), 30);
    // An index outside the known stats reads as 0.
    EXPECT_EQ(get_sp_ability(7), 0);
    EXPECT_EQ(get_sp_ability(-1), 0);
    EXPECT_EQ(get_ab(8), 0);
}

TEST_F(Talents, AnAttackGainAddsItsWholePartToTheBoughtSlotAndTheRunAttackWithItsFeedback) {
    start_duel();
    player& p = *hero();
    const double slot = p.p_patk.num(4), atk = get_v2s(3), shown = run()->hud_atk_add;
    // The fraction is dropped: 7.6 adds 7 in all three places.
    add_ef_atk(p, 7.6);
    EXPECT_EQ(p.p_patk.num(4), slot + 7);
    EXPECT_EQ(get_v2s(3), atk + 7);
    EXPECT_EQ(run()->hud_atk_add, shown + 7);   // the gain's popup counts it on the HUD
}

}  // namespace
}  // namespace game::testing
