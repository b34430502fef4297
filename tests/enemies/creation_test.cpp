// What each floor's opponent is made of: the boss roll by mode, devils, second traits, revives,
// curses, the tutorial, and the floor hand-over to the run controller and the hero.
#include <gtest/gtest.h>

#include "bosses/scaling.h"
#include "enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// next_foe(n) yields the opponent of floor n + 1, because creation itself adds one to the floor
// count. It also destroys the opponent before it, so a reference from an earlier call must not be
// read after the next one.
class Creation : public EnemyTest {};

TEST_F(Creation, NormalModeMeetsTheBossOfEachFifthFloorFromTheLine) {
    start_run(0);
    // The slot is the floor divided by 5: slot 1 serves floor 5 and slot 2 serves floor 10.
    run()->bossline.set(1, 7);
    run()->bossline.set(2, 3);
    EXPECT_EQ(next_foe(3).boss, 0);   // floor 4
    enemy& five = next_foe(4);
    EXPECT_EQ(five.tenum, 5);
    EXPECT_EQ(five.boss, 7);
    EXPECT_EQ(next_foe(9).boss, 3);
    EXPECT_EQ(next_foe(10).boss, 0);
}

TEST_F(Creation, SpeedModeTakesBossAndGunFromSlotZeroOnFloorFive) {
    start_run(2);
    run()->timebossline.set(0, 9);
    run()->timegunline.set(0, 33);
    enemy& e = next_foe(4);
    EXPECT_EQ(e.boss, 9);
    EXPECT_EQ(e.gunid, 33);
    EXPECT_EQ(next_foe(5).boss, 0);
}

TEST_F(Creation, ChallengeModeMakesEveryFloorABossFiveTimesAsTough) {
    start_run(3);
    // Floor 1 reads slot 0 here, while the normal line starts at slot 1 for floor 5.
    run()->cbossline.set(0, 4);
    run()->cgunline.set(0, 12);
    enemy& e = next_foe(0);
    EXPECT_EQ(e.boss, 4);
    EXPECT_EQ(e.gunid, 12);
    const double base = s_boss_set_hp(e, 1);
    // s_boss_set_hp overwrote hp; the creation's own x5 came on top of the same base.
    EXPECT_EQ(e.hpmax, base * 5);
    EXPECT_EQ(e.gunnum_max, 10 + 1 * 4);
}

TEST_F(Creation, ABoundDevilReplacesTheTraitBoss) {
    start_run(0);
    set_v2s(9, 3);
    // Slot 1 would give floor 5 trait boss 7; the devil flag wins, and the boss number becomes 50
    // + 5 = 55.
    run()->bossline.set(1, 7);
    run()->sin_flag = 5;
    enemy& e = next_foe(4);
    EXPECT_EQ(e.boss, 55);
    EXPECT_EQ(e.is_sin, 5);
    EXPECT_EQ(e.boss2, 0);
    EXPECT_EQ(e.gunid, 1);
    EXPECT_DOUBLE_EQ(e.guntimesp, 0.15);
    EXPECT_DOUBLE_EQ(e.bbsafe, 0.1);
    EXPECT_EQ(e.boss_res, 2);
    EXPECT_EQ(e.gunnum, 100);
}

TEST_F(Creation, SecondTraitsWidenWithTheFloorAndFollowTheSeed) {
    start_run(0);
    set_v2s(9, 4);
    struct Case {
        double floors, top;
    } cases[] = {{4, 10}, {54, 20}, {204, 50}};
    for (const Case& c : cases) {
        // The slot must hold a boss for the floor under test: 4 floors met means floor 5 and slot
        // 1, 54 means slot 11, 204 means slot 41.
        run()->bossline.set(static_cast<std::size_t>((c.floors + 1) / 5), 1);
        const double first = next_foe(c.floors).boss2;
        EXPECT_GE(first, 1);
        EXPECT_LE(first, c.top);
        EXPECT_EQ(next_foe(c.floors).boss2, first) << "the same floor of the same run";
    }
    // Slot 1 still holds a boss, so the missing second trait comes from the lower difficulty
    // alone.
    set_v2s(9, 3);
    EXPECT_EQ(next_foe(4).boss2, 0);
}

TEST_F(Creation, NormalModeCapsTheRevivesOfEarlyFloors) {
    start_run(0);
    set_v2s(121, 20);
    EXPECT_EQ(next_foe(9).RBTIMES, 6);
    // Only the mode changes; the 20 revives stay in the run values, so the second opponent shows
    // the count without the cap.
    global.g_mode = 3;
    EXPECT_EQ(next_foe(9).RBTIMES, 20);
}

TEST_F(Creation, ACursedBossIsTougherStill) {
    start_run(0);
    run()->bossline.set(1, 1);
    run()->Clv = 21;   // 21 or more always curses
    enemy& e = next_foe(4);
    EXPECT_EQ(e.curse, 21);
    const double hp = e.hpmax;
    const double base = s_boss_set_hp(e, 5);
    // With a curse of 21 the factor is 5 x (2 + 2.1) = 20.5 times the base, rounded down.
    EXPECT_EQ(hp, std::floor(base * 5 * (2 + 0.1 * 21)));
}

TEST_F(Creation, TheFirstTutorialStepsCarryGunTwoAndStepOneFiresAtOnce) {
    start_run(0);
    global.g_guide = 1;
    enemy& e = next_foe(3);
    EXPECT_EQ(e.gunid, 2);
    EXPECT_EQ(e.guntime, 10);
}

TEST_F(Creation, GunFortyFourGrowsTheHerosAttackPerOpponent) {
    start_run(0);
    global.g_gunid = 44;
    set_v2s(3, 10);
    // Ten creations, floors 1 to 10, add 60 in all to the attack of 10 set just before.
    for (int k = 0; k < 10; ++k) next_foe(k);
    EXPECT_EQ(get_v2s(3), 70);
}

TEST_F(Creation, TheOpponentWalksInFromOffScreenAndShowsOnItsSecondFrame) {
    start_run(0);
    enemy& e = next_foe(3);
    // The start lies 200 pixels outward from the post kept in nx: 570 gives 770 on the right, and
    // a post at 150 gives -50 on the left.
    EXPECT_EQ(e.x, 770);
    EXPECT_EQ(e.nx, 570);
    EXPECT_FALSE(e.visible);
    EXPECT_EQ(global.g_save_pause, 1);
    g().step(2);
    EXPECT_TRUE(e.visible);
    EXPECT_EQ(global.g_save_pause, 0);
    EXPECT_EQ(e.pp, 0);
    ASSERT_TRUE(g().step_until([&] { return e.pp == 1; }, 60));
    EXPECT_DOUBLE_EQ(e.x, 570);
    EXPECT_EQ(e.wudi, 3);   // shots passed through it on the way
}

TEST_F(Creation, TheWalkInTakesTwentyFiveFrames) {
    start_run(0);
    enemy& e = next_foe(3, 150);
    EXPECT_EQ(e.x, -50);
    EXPECT_EQ(e.img_dir, 1);
    g().step(24);
    EXPECT_EQ(e.pp, 0);
    g().step(1);
    EXPECT_EQ(e.pp, 1);
}

TEST_F(Creation, TheFloorHandOverWritesThePauseLineAndTheFloorsStartHp) {
    start_run(0);
    set_v2s(9, 3);
    set_v2s(2, 4);
    next_foe(11);
    EXPECT_EQ(run()->pause_center_str, "(困难)\n杀敌:12");
    EXPECT_EQ(run()->gn, 12);
    // The hero's HP was set to 4, so bhp_max is not a plain copy of it.
    EXPECT_EQ(run()->bhp_max, 6);
    set_v2s(121, 2);
    // next_foe resets the floor count, so this is floor 12 again and the text differs only by the
    // revive line.
    next_foe(11);
    EXPECT_EQ(run()->pause_center_str, "(困难)\n杀敌:12\n(轮回:2)");
}

TEST_F(Creation, LentImmunityLeftOverIsTakenBack) {
    start_run(0);
    player& p = *hero();
    const struct {
        // What was lent but not used is taken back, never below zero: 5 - (3 - 1) = 3, 1 - 3 stops
        // at 0, and 4 - (2 - 2) stays 4.
        double have, lent, used, left;
    } cases[] = {{5, 3, 1, 3}, {1, 3, 0, 0}, {4, 2, 2, 4}};
    for (auto c : cases) {
        p.getimmune = c.have;
        p.temp_immune = c.lent;
        p.use_immune = c.used;
        next_foe(3);
        EXPECT_EQ(p.getimmune, c.left);
        EXPECT_EQ(p.temp_immune, 0);
        EXPECT_EQ(p.use_immune, 0);
    }
}

TEST_F(Creation, EveryOpponentCountsAFloorAndAStageLevel) {
    start_run(0);
    const double floors = get_v2s(1), level = get_v2s(12);
    // Created directly because next_foe would overwrite both counters before the opponent adds to
    // them.
    eng::instance_create<enemy>(570, 920);
    EXPECT_EQ(get_v2s(1), floors + 1);
    EXPECT_EQ(get_v2s(12), level + 1);
    EXPECT_EQ(run()->system_gs, level + 1);
}

}  // namespace
