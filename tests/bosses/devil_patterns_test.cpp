// The seven devils' patterns: kinds, speeds, sizes, shares and flags, and the rows that
// depend on the devil's state (greed's coins, wrath's revivals, pride's HP, sloth's cap).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/casings.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "tests/guns/bullet_fixture.h"

using namespace game;
using game::testing::BulletRange;

namespace {

// Fires devil patterns from the fixture's foe and checks the bullets they leave, first as they
// spawn and then as they move. The fixture's fire method compares bullet ids before and after
// fire_e, so earlier bullets still in the room are not counted, and it keeps fire_e's own return
// in last_. State that a pattern reads, such as coins, HP or boss_skill_v, must be set before
// firing. The movement tests then step the game until se_flag or type shows that a bullet has
// reached its next phase.
struct Row {
    int pattern;
    double kind, rsp, size, share;
    double special;      // sp_cc_flag
    double lasting;      // hit_time_step when undestroy, 0 when not lasting
    double kill;
};

}  // namespace

class DevilPatterns : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        hold_fire();
        foe().boss_hard = 3;
        hero_ = eng::instance_create<player>(150, 1000);
        hero_->x = 150, hero_->y = 1000;
        // Slot 2 is the hero's HP, set so high that hits during long step loops cannot end the
        // run.
        set_v2s(2, 1e9);
    }
    std::vector<ob_bu2*> fire(int pattern) {
        std::set<int> before;
        eng::with<ob_bu2>([&](ob_bu2& b) { before.insert(b.id()); });
        last_ = fire_e(foe(), pattern);
        std::vector<ob_bu2*> made;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (!before.count(b.id())) made.push_back(&b);
        });
        return made;
    }
    eng::Instance* last_ = nullptr;
    player* hero_ = nullptr;
};

TEST_F(DevilPatterns, EachPatternMakesItsBullet) {
    const Row rows[] = {
        // pat  kind  rsp  size share special lasting kill
        {711, 0, 3, 0.4, 2, 0, 0, 0},
        {712, 712, 0, 0.4, 2, 2, 0, 0},
        {713, 713, 2, 0.5, 2, 2, 5, 0},
        {722, 722, 0, 0.4, 2, 0, 5, 0},
        {732, 732, 0, 1, 2, 2, 10, 0},
        {742, 742, 5, 1, 2, 0, 10, 0},
        {743, 743, 2, 0.4, 2, 2, 0, 0},
        {752, 752, -1, 0.4, 2, 0, 0, 0},
        {761, 71, 7, 0.4, 2, 0, 0, 0},
        {771, 771, 1, 0.4, 0, 0, 0, 0},
        {772, 772, 1, 0.5, 0, 2, 0, 0},
        {773, 773, 0, 0.3, 0, 2, 60, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        const int shells = g().count<o_shell>();
        std::vector<ob_bu2*> made = fire(r.pattern);
        ASSERT_EQ(made.size(), 1u);
        ob_bu2& b = *made[0];
        EXPECT_EQ(last_, &b);
        EXPECT_EQ(b.type, r.kind);
        // A negative rsp in the row means the speed is not compared, as for 752.
        if (r.rsp >= 0) {
            EXPECT_DOUBLE_EQ(b.rsp, r.rsp);
        }
        EXPECT_DOUBLE_EQ(b.image_xscale, r.size);
        EXPECT_EQ(b.atk_add, r.share);
        EXPECT_EQ(b.sp_cc_flag, r.special);
        // The lasting column drives two checks: 713 has 5, so undestroy is 1 and hit_time_step is
        // 5; 711 has 0, so undestroy is 0 and hit_time_step is left unchecked.
        EXPECT_EQ(b.undestroy, r.lasting > 0 ? 1 : 0);
        if (r.lasting > 0) {
            EXPECT_EQ(b.hit_time_step, r.lasting);
        }
        EXPECT_EQ(b.kill, r.kill);
        EXPECT_EQ(g().count<o_shell>(), shells) << "devils never play the gun's fire frame";
    }
}

TEST_F(DevilPatterns, ThreePatternsMakeNoInstance) {
    const double hp = get_v2s(2);
    for (int pattern : {721, 741, 753}) {
        SCOPED_TRACE(pattern);
        EXPECT_TRUE(fire(pattern).empty());
        EXPECT_EQ(last_, nullptr);
    }
    // SetUp put boss_hard at 3, so the three patterns together cost exactly 3 HP.
    EXPECT_EQ(get_v2s(2), hp - 3) << "gluttony's bite takes the difficulty in HP";
    EXPECT_TRUE(g().exists<ef_circle>());
}

TEST_F(DevilPatterns, WithoutAHeroShotsAimedAtItFlyDownAndTheBiteDoesNothing) {
    // hero_ still holds the old address after this, so the rest of the test must not touch it.
    eng::instance_destroy(*hero_);
    const double hp = get_v2s(2);
    EXPECT_TRUE(fire(721).empty());
    EXPECT_EQ(get_v2s(2), hp);
    EXPECT_EQ(fire(711).at(0)->direction, 270);
    EXPECT_EQ(fire(773).at(0)->direction, 270);
}

TEST_F(DevilPatterns, GreedsFanGrowsWithTheCoinsUpToSeven) {
    struct C { double coins; std::size_t n; };
    // The sizes fit one shot plus one for each full hundred coins: 250 gives 1 + 2 = 3, 600 gives
    // 7, and 5000 stays at the cap.
    for (const C& c : {C{50, 1}, C{250, 3}, C{600, 7}, C{5000, 7}}) {
        SCOPED_TRACE(c.coins);
        set_v2s(5, c.coins);
        std::vector<ob_bu2*> fan = fire(731);
        ASSERT_EQ(fan.size(), c.n);
        const double aim = foe().get_field("angle").num();
        double sum = 0;
        // Shots come in order of rising angle, so a fan of seven spans 18 degrees, 9 to each side
        // of the aim. Plain differences and a plain mean work only while the fan does not cross
        // 0/360.
        for (std::size_t i = 1; i < fan.size(); ++i) EXPECT_NEAR(fan[i]->direction - fan[i - 1]->direction, 3, 1e-9);
        for (ob_bu2* b : fan) sum += b->direction;
        EXPECT_NEAR(sum / fan.size(), aim, 1e-9) << "centred on the aim";
    }
}

TEST_F(DevilPatterns, WrathsShotsGrowWithItsRevivals) {
    foe().boss_skill_v.set(1, 0);
    EXPECT_EQ(fire(751).size(), 1u);
    // Slot 1 adds one shot for each revival, 1 + 5 = 6. Both slots keep their values for the 752
    // shot at the end.
    foe().boss_skill_v.set(1, 5);
    foe().boss_skill_v.set(0, 4);
    std::vector<ob_bu2*> six = fire(751);
    EXPECT_EQ(six.size(), 6u);
    for (ob_bu2* b : six) {
        EXPECT_EQ(b->lineshot.num(0), 1);
        EXPECT_EQ(b->lineshot.num(1), b->x) << "the trail starts where the shot was moved to";
    }
    EXPECT_EQ(fire(752).at(0)->bounce_times, 7);
}

TEST_F(DevilPatterns, PrideStopsPayingAtOneHundredthOfItsHp) {
    foe().hpmax = 1000;
    // A hundredth of 1000 is 10, which is both the price and the floor: 30 drops to 20, while at
    // 10 the pattern still fires but costs nothing.
    foe().hp = 30;
    fire(771);
    EXPECT_EQ(foe().hp, 20);
    foe().hp = 10;
    fire(771);
    EXPECT_EQ(foe().hp, 10);
}

TEST_F(DevilPatterns, SlothsSleepLowersItsCapButNeverBelowZero) {
    // Each firing takes 0.001 while the value is above zero, and that is tested before
    // subtracting. So 0.0005 still goes down to -0.0005, and only the third firing changes
    // nothing.
    foe().bbsafe = 0.0015;
    fire(741);
    EXPECT_NEAR(foe().bbsafe, 0.0005, 1e-12);
    fire(741);
    EXPECT_NEAR(foe().bbsafe, -0.0005, 1e-12);
    fire(741);
    EXPECT_NEAR(foe().bbsafe, -0.0005, 1e-12);
}

TEST_F(DevilPatterns, TheHeartWaitsAMinuteOfStepsThenSpeedsUpToTen) {
    ob_bu2& b = *fire(712).at(0);
    // Step 55 still falls within the wait; 80 more steps leave time for the whole climb in speed.
    // The tolerance of 0.21 allows for ending slightly off 10.
    g().step(55);
    EXPECT_EQ(b.rsp, 0);
    g().step(80);
    EXPECT_NEAR(b.rsp, 10, 0.21);
    EXPECT_GT(b.image_xscale, 0.4);
}

TEST_F(DevilPatterns, StabsRideACurveToTheHeroThenFlyStraightOn) {
    for (int pattern : {713, 742, 743}) {
        SCOPED_TRACE(pattern);
        ob_bu2& b = *fire(pattern).at(0);
        // Moved before the first step, so that the curve starts well away from the hero.
        b.x = 500, b.y = 700;
        // The speed on leaving the curve is not the spawn speed: 713 goes from 2 to 13 and 743
        // from 2 to 10, but 742 slows from 5 to 2.
        const double exit = pattern == 713 ? 13 : pattern == 742 ? 2 : 10;
        ASSERT_TRUE(g().step_until([&] { return b.se_flag == 2; }, 200));
        EXPECT_EQ(b.rsp, exit);
        const double to_hero = std::hypot(b.x - hero_->x, b.y - (hero_->y + hero_->digy));
        EXPECT_LT(to_hero, 300) << "most of the way along the curve";
        eng::instance_destroy(b);
    }
}

TEST_F(DevilPatterns, TheRevivalCoinSwellsThenDriftsToTheHerosHeight) {
    ob_bu2& c = *fire(732).at(0);
    ASSERT_TRUE(g().step_until([&] { return c.se_flag == 1; }, 200));
    // se_flag turns 1 once the coin has grown to the size held in atime3; only then is its drift
    // measured.
    EXPECT_GE(c.image_xscale, c.atime3);
    const double gap = std::fabs(c.y - hero_->y);
    g().step(10);
    EXPECT_LT(std::fabs(c.y - hero_->y), gap);
    EXPECT_EQ(c.rsp, 1);
}

// Each hero shot it eats takes a tenth off its size while it is bigger than 1: down to 1, never 0.9.
TEST_F(DevilPatterns, TheRevivalCoinEatsShotsDownToItsPlainSize) {
    ob_bu2& c = *fire(732).at(0);
    ASSERT_TRUE(g().step_until([&] { return c.se_flag == 1; }, 200));
    ASSERT_GT(c.image_xscale, 5);
    // A hundred shots at 0.1 each would bring down a coin of size 11, so the spare ones show that
    // the shrinking stops at 1.
    for (int k = 0; k < 100; ++k) {
        o_bu* s = fire_bu(nullptr, c.x, c.y);
        // With no speed the shot stays on the coin, and alarm 1 is switched off, so the coin is
        // what removes it within the single step.
        s->rsp = 0;
        s->pp = 1;
        s->alarms[1] = -1;
        g().step();
        EXPECT_EQ(g().count<o_bu>(), 0) << "eaten";
    }
    EXPECT_NEAR(c.image_xscale, 1, 1e-9);
}

TEST_F(DevilPatterns, PridesShotsCreepThenFireThemselvesAtTheHero) {
    ob_bu2& s = *fire(771).at(0);
    g().step(70);
    // The shot spawned at speed 1 and has slowed to 0.1 by step 70; fifteen steps later it is
    // flying at 15.
    EXPECT_DOUBLE_EQ(s.rsp, 0.1);
    g().step(15);
    EXPECT_EQ(s.rsp, 15);
    const double want = q_pd(s.x, s.y, 0);
    // The remainder folds the difference into -180 to 180, so headings of 359 and 1 count as 2
    // degrees apart, not 358.
    EXPECT_LE(std::fabs(std::remainder(s.direction - want, 360)), 3);
}

TEST_F(DevilPatterns, PridesFinisherPulsesSixTimesThenBecomesAKiller) {
    ob_bu2& k = *fire(773).at(0);
    g().step(3);
    EXPECT_FALSE(k.visible);
    // The change to type 56 marks the end of the pulses; by then the hero holds this bullet's id
    // and the global game speed is down to a tenth.
    ASSERT_TRUE(g().step_until([&] { return k.type == 56; }, 300));
    EXPECT_EQ(k.atime3, 6);
    EXPECT_EQ(k.kill, 1);
    EXPECT_EQ(hero_->sp_bullet, k.id());
    EXPECT_EQ(hero_->supertime, 60);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
}

TEST_F(DevilPatterns, GluttonysHiddenBulletWaitsUnseenThenCurvesIn) {
    ob_bu2& b = *fire(722).at(0);
    // Both values are replaced before the first step, so the look at step 5 comes while the bullet
    // is still unseen.
    b.atime2 = 10;
    b.atime3 = 5;
    g().step(5);
    EXPECT_EQ(b.image_alpha, 0);
    ASSERT_TRUE(g().step_until([&] { return b.se_flag == 3; }, 200));
    EXPECT_EQ(b.image_alpha, 1);
    EXPECT_EQ(b.pp, 1);
    EXPECT_EQ(b.rsp, 13);
}
