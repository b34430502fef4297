// The hero's bullets against an awakened opponent: the awakenings that guard, block, soak
// and heal act inside the hit resolver, at the moments their descriptions give.
#include <vector>

#include "core/boss_awakenings.h"
#include "guns/enemy_fire.h"
#include "objects/o_bu.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class AwakenedHits : public BulletRange {
protected:
    // Replaces whatever the foe held: the list is emptied, then each id is stored before
    // awake_boss_ini runs for it. The count is written last, so during those calls aboss_num still
    // has its earlier value.
    void hold(std::vector<double> ids) {
        foe().boss = 1;
        foe().aboss = eng::GArray{};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            foe().aboss.set(i, ids[i]);
            awake_boss_ini(foe(), ids[i]);
        }
        foe().aboss_num = static_cast<double>(ids.size());
    }
    // Sets atk again on the finished bullet, so the hit resolves with exactly this attack whatever
    // shot() left there.
    double body_hit(double atk) {
        o_bu& b = shot(kFeetX, kBodyY, atk);
        b.atk = atk;
        return hit_at(b);
    }
    double head_hit(double atk) {
        o_bu& b = shot(kFeetX, kHeadY, atk);
        b.atk = atk;
        return hit_at(b);
    }
};

TEST_F(AwakenedHits, StubbornGuardTakesNothingFirstThenOnePercentMoreEachHit) {
    hold({22});
    // With 1000 attack one percent is 10 damage, and the large hp pool outlasts all three hits.
    foe().hp = foe().hpmax = 100000;
    EXPECT_EQ(body_hit(1000), 0);
    EXPECT_EQ(body_hit(1000), 10);
    EXPECT_EQ(body_hit(1000), 20);
}

TEST_F(AwakenedHits, OpeningImmunitySoaksTwentyHitsAndTheTwentyFirstHurts) {
    hold({12});
    for (int k = 0; k < 20; ++k) ASSERT_EQ(body_hit(10), 0) << "hit " << k + 1;
    EXPECT_EQ(foe().immune_time, 0);
    EXPECT_EQ(body_hit(10), 10);
}

TEST_F(AwakenedHits, TheVestBlocksBodyHitsButNotHeadShots) {
    hold({40});
    EXPECT_EQ(body_hit(10), 0);
    // The head shot lands unblocked and doubled: 10 attack gives 20.
    EXPECT_EQ(head_hit(10), 20);
}

TEST_F(AwakenedHits, UltimateBlockWearsDownByBlocksAndIsRestoredByAHurt) {
    hold({44});
    EXPECT_EQ(body_hit(10), 0) << "a full block chance stops the first bullet";
    EXPECT_EQ(foe().defence_point, 95);
    // At zero chance no block can happen, so the hurting hit does not hang on a roll.
    foe().defence_point = 0;
    EXPECT_EQ(body_hit(10), 10);
    EXPECT_EQ(foe().defence_point, 100) << "a hit that hurts brings it back";
}

TEST_F(AwakenedHits, HurtRecoveryHealsAfterEachHitLessEachTime) {
    hold({9});
    // Leaves room for both heals, about a half and then a third of hpmax: 1000 - 10 + 50000 =
    // 50990, then 50990 - 10 + 33333 = 84313, still below the cap.
    foe().hpmax = 100000;
    foe().hp = 1000;
    body_hit(10);
    EXPECT_GE(foe().hp, 1000 - 10 + 50000);
    EXPECT_LE(foe().hp, 1000 - 10 + 50100);
    const double after_first = foe().hp;
    body_hit(10);
    EXPECT_GE(foe().hp - after_first, -10 + 33333);
    EXPECT_LE(foe().hp - after_first, -10 + 33433);
}

TEST_F(AwakenedHits, FlawFocusHardensAtEachShotOfATraitThirtyFourBossAndBreaksOnAHit) {
    hold({34});
    // Must follow hold(), which sets boss to 1.
    foe().boss = 34;
    foe().gunnum = 100;
    fire_e(foe(), 2);
    fire_e(foe(), 2);
    EXPECT_NEAR(foe().def_point, 0.6, 1e-9);
    foe().wudi = -1;
    // The hit is scaled by 0.6 before the focus breaks: 100 becomes 60, and only then does
    // def_point return to 1.
    EXPECT_EQ(body_hit(100), 60);
    EXPECT_EQ(foe().def_point, 1);

    // Without the trait its shots never ask.
    foe().boss = 1;
    fire_e(foe(), 2);
    EXPECT_EQ(foe().def_point, 1);
}

}  // namespace
}  // namespace game::testing
