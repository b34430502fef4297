// The enemy bullet: its damage at creation and arming, its arming speed, glue and removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "bullet_fixture.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/particles.h"
#include "objects/net.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

using namespace game;
using game::testing::BulletRange;

namespace {

// One row of the damage table. The name becomes part of the test's name, so GoogleTest needs it
// unique and made of letters, digits and underscores.
struct BaseCase {
    const char* name;
    // Modes as the rows use them: 0 normal, 1 speed, 2 challenge, 3 arcade, 9 practice.
    double mode, difficulty, level, atk;
};

class BaseDamage : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BaseDamage, FollowsModeDifficultyAndLevel) {
    const BaseCase& c = GetParam();
    EXPECT_EQ(ob_bu2_base_atk(c.mode, c.difficulty, c.level), c.atk);
}

// Sums are written out so that a failing row shows which term moved. Practice is twice the
// difficulty at any level, 2 x 3 = 6 even at 900. Arcade adds a tenth of the levels past 250: (300
// - 250) / 10 = 5 and (260 - 250) / 10 = 1.
INSTANTIATE_TEST_SUITE_P(
    Table, BaseDamage,
    ::testing::Values(
        BaseCase{"practice_ignores_level", 9, 3, 900, 6},
        BaseCase{"practice_d5", 9, 5, 1, 10},
        BaseCase{"normal_d5_all_steps", 0, 5, 401, 1 + 20 + 5 + 10 + 15 + 20},
        BaseCase{"normal_d1_below_knee", 0, 1, 300, 2},
        BaseCase{"normal_d1_above_knee", 0, 1, 350, 1 + 1 + 1},
        BaseCase{"normal_d2_above_knee", 0, 2, 341, 1 + 1 + 2},
        BaseCase{"normal_d4", 0, 4, 90, 1 + 3},
        BaseCase{"arcade_knee_at_250", 3, 3, 300, 1 + 3 + 5},
        BaseCase{"arcade_d5_tenths", 3, 5, 260, 1 + 26 + 1},
        BaseCase{"speed_two_steps", 1, 3, 61, 3},
        BaseCase{"speed_below", 1, 3, 30, 1},
        BaseCase{"challenge_tuned_by_default_one", 2, 1, 21, 1 + 2 + 2 + 1}),
    [](const auto& i) { return std::string(i.param.name); });

// The factor rises by 0.1 per difficulty from 0.8 to 1.2. Values outside 1 to 5, here 0 and 7,
// fall back to the lowest factor.
TEST(DifficultySpeed, ScalesArmingSpeedAndTreatsOddValuesAsTheEasiest) {
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(1), 0.8);
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(2), 0.9);
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(3), 1.0);
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(4), 1.1);
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(5), 1.2);
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(0), 0.8);
    EXPECT_DOUBLE_EQ(ob_bu2_difficulty_speed(7), 0.8);
}

}  // namespace

// The fixture for bullets that go through their own arming, with a base damage that is easy to
// follow: difficulty 3 gives 6.
class EnemyBullet : public BulletRange {
protected:
    // Practice mode keeps the base damage at 2 x difficulty, whatever the level.
    void SetUp() override {
        // Mode and difficulty are set after the base set-up and before any bullet exists, because
        // a bullet takes its damage at the moment it is made.
        BulletRange::SetUp();
        global.g_mode = 9;
        set_v2s(9, 3);
    }
    // Returned unarmed, flying down from the upper part of the room. Fields such as atk_add, type
    // or alarms can still be changed until the next step arms it.
    ob_bu2& make(double rsp = 10) {
        ob_bu2* b = eng::instance_create<ob_bu2>(360, 600);
        b->direction = 270;
        b->rsp = rsp;
        return *b;
    }
};

// A net object in the world is enough for its enemy_data to count. Entry 1 serves normal and
// arcade, and also shows up in the challenge sum beside entry 6; entry 11 belongs to speed.
// Practice stays at 2 x 1 = 2.
TEST_F(BulletRange, TheServersEnemyTuningRaisesTheBaseDamageOfItsModes) {
    net* link = g().world().create<net>(0, 0);
    link->enemy_data.set(1, 4);    // normal and arcade
    link->enemy_data.set(6, 3);    // challenge
    link->enemy_data.set(11, 2);   // speed
    EXPECT_EQ(ob_bu2_base_atk(2, 1, 21), 1 + 4 + 4 + 3);
    EXPECT_EQ(ob_bu2_base_atk(1, 3, 61), 1 + 3 + 3 + 2);
    EXPECT_EQ(ob_bu2_base_atk(0, 1, 0), 1 + 4);
    EXPECT_EQ(ob_bu2_base_atk(3, 1, 0), 1 + 4);
    EXPECT_EQ(ob_bu2_base_atk(9, 1, 0), 2);   // practice takes no tuning
}

TEST_F(EnemyBullet, ATrailedBulletBurstsIntoDustAlongItsTrailWhenItGoes) {
    struct Case {
        double trail, type;
        int burst;
    };
    for (Case c : {Case{1, 0, 20}, Case{1, 121, 30}, Case{0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "trail " << c.trail << " kind " << c.type);
        ob_bu2& b = make();
        b.type = c.type;
        b.lineshot.set(0, c.trail);
        // The dust of earlier rows may still be alive, so the burst is measured as a difference
        // and not as a total.
        const int before = eng::part_particles_count(parts()._p_OBJ);
        eng::instance_destroy(b);
        EXPECT_EQ(eng::part_particles_count(parts()._p_OBJ) - before, c.burst);
    }
}

// Each condition doubles the damage and they multiply: 6, 12, 24. They are read when the bullet is
// made, so a new bullet is needed after each change to the opponent.
TEST_F(EnemyBullet, ABossThatIsAlsoCursedDealsFourTimesTheBase) {
    EXPECT_EQ(make().atk, 6);
    foe().boss = 3;
    EXPECT_EQ(make().atk, 12);
    foe().set_field("curse", 1);
    EXPECT_EQ(make().atk, 24);
}

// The maker's share is rounded down before it is added: 1.5 x 7 = 10.5 gives 10, and the total is
// 18. The sum is made on arming, so the fields set after creation still count.
TEST_F(EnemyBullet, ArmingAddsTheMakersShareOfTheBaseAttackAndArmsAfterOneStep) {
    foe().set_field("atk_base", 7);
    ob_bu2& b = make();
    b.atk_add = 1.5;
    b.atk_buff = 2;
    EXPECT_EQ(b.hit_flag, 0);
    g().step();
    EXPECT_EQ(b.hit_flag, 1);
    EXPECT_EQ(b.pp, 1);
    EXPECT_EQ(b.atk, 6 + 10 + 2);   // floor(1.5 x 7) and the flat buff
}

// A weakening of 50 far exceeds the base of 6, so the damage would go below zero without the lower
// limit.
TEST_F(EnemyBullet, TheEnemysWeakeningNeverTakesTheDamageBelowOne) {
    foe().set_field("e_evo_38_count", 50);
    ob_bu2& b = make();
    g().step();
    EXPECT_EQ(b.atk, 1);
}

// The speed a bullet is made with, the difficulty, and the speed it should have once armed.
struct SpeedCase {
    double made, difficulty, armed;
};

// The factor is applied first, then the floor: 10 x 1.2 = 12 stands, while 3 x 1.2 = 3.6 is lifted
// to 5. The floor is for forward speeds; a bullet at rest stays at 0 and one with a negative speed
// keeps its -6.
TEST_F(EnemyBullet, ArmedSpeedFollowsDifficultyWithAFloorOfFiveForMovingBullets) {
    for (const SpeedCase& c : {SpeedCase{10, 5, 12}, SpeedCase{10, 1, 8}, SpeedCase{2, 3, 5},
                               SpeedCase{3, 5, 5}, SpeedCase{0, 5, 0}, SpeedCase{-6, 3, -6}}) {
        SCOPED_TRACE(::testing::Message() << c.made << " at " << c.difficulty);
        set_v2s(9, c.difficulty);
        ob_bu2& b = make(c.made);
        b.x = 360, b.y = 600;
        g().step();
        EXPECT_DOUBLE_EQ(b.rsp, c.armed);
        eng::instance_destroy(b);
    }
}

// A stack is added while the count is below the limit. At 7 it is still under 7.4, so one more
// makes 8, and after that nothing is added; the last four bullets show this.
TEST_F(EnemyBullet, ADodgedBulletRaisesTheDodgeStacksUpToTheFloorsLimit) {
    player* p = eng::instance_create<player>(200, 0);
    set_v2s(1, 12);   // limit 5 + 12/5 = 7.4: the count stops at 8
    for (int i = 0; i < 12; ++i) {
        ob_bu2& b = make(40);
        b.y = 1200;
        // The id is taken while the bullet exists. Starting at y 1200 and falling 40 a step, it
        // leaves through the bottom within the ten steps.
        const double id = b.id();
        g().step(10);
        // Gone, so read nothing of it any more: each one that left counts one stack.
        EXPECT_EQ(eng::find(id), nullptr);
        EXPECT_EQ(p->evo_9_count, std::min(i + 1, 8));
    }
    EXPECT_EQ(p->evo_9_count, 8);
}

// Two separate reasons to stay: the first bullet is not armed because its alarm is off, the second
// is armed as usual but carries the flag that lets it remain outside.
TEST_F(EnemyBullet, AnUnarmedBulletOutsideTheRoomStaysAndOneThatMayStayOutStays) {
    ob_bu2& waiting = make(0);
    waiting.y = 2000;
    waiting.alarms[1] = -1;   // a maker that arms it later
    ob_bu2& kept = make(0);
    kept.y = 2000;
    kept.outscreen_delete_flag = 1;
    g().step(3);
    EXPECT_TRUE(waiting.alive());
    EXPECT_TRUE(kept.alive());
}

// myid names the anchor in two ways: kHeroObject for the hero, or the id of one particular object.
// A bullet of kind 199 takes its anchor's place at every step and is not drawn.
TEST_F(EnemyBullet, AGluedPacketSitsOnTheHerosCentreAndGoesWithItsAnchor) {
    player* p = eng::instance_create<player>(200, 0);
    ob_bu2& glued = make(0);
    glued.type = 199;
    glued.myid = kHeroObject;
    ob_bu2& anchored = make(0);
    anchored.type = 199;
    anchored.myid = foe().id();
    // The packet moves at the start of the step, before anyone else moves.
    const double hx = p->x, hy = p->y + p->digy, fx = foe().x, fy = foe().y;
    g().step();
    EXPECT_DOUBLE_EQ(glued.x, hx);
    EXPECT_DOUBLE_EQ(glued.y, hy);
    EXPECT_FALSE(glued.visible);
    EXPECT_DOUBLE_EQ(anchored.x, fx);
    EXPECT_DOUBLE_EQ(anchored.y, fy);
    // The anchors are removed one at a time. Each glued bullet notices the loss in the following
    // step, so a step is needed before looking.
    eng::instance_destroy(foe());
    g().step();
    EXPECT_FALSE(anchored.alive());
    eng::instance_destroy(*p);
    g().step();
    EXPECT_FALSE(glued.alive());
}
