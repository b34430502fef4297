// A hero bullet landing on a devil: greed steals, gluttony's cap hardens, and each hit stays
// within the devil's cap.
#include <cmath>

#include "core/run_values.h"
#include "objects/o_bu.h"
#include "objects/system.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class SinHits : public BulletRange {
protected:
    void devil(double n) {
        foe().is_sin = n;
        foe().boss = 50 + n;
        foe().gunnum = 100;
        foe().crazy_time = 50;
    }
};

TEST_F(SinHits, GreedAnswersEveryHitByStealingGold) {
    devil(3);
    set_v2s(5, 500);
    foe().bbsafe = 0.5;
    o_bu& b = shot(kFeetX, kBodyY, 30);
    b.atk = 30;
    EXPECT_EQ(hit_at(b), 30);
    const double taken = 500 - get_v2s(5);
    EXPECT_GE(taken, 1);
    EXPECT_LE(taken, 10);
    EXPECT_NEAR(foe().bbsafe, 0.5 + 0.0005 * taken, 1e-9);
}

TEST_F(SinHits, GluttonyHardensALittleWithEveryHitWithinItsCap) {
    devil(2);
    foe().bbsafe = 0.02;   // cap floor(1000 x 0.02) = 20
    o_bu& b = shot(kFeetX, kBodyY, 300);
    b.atk = 300;
    // It hardens first, so the hit meets the lowered cap.
    const double d = hit_at(b);
    EXPECT_LT(foe().bbsafe, 0.02);
    EXPECT_EQ(d, std::floor(1000 * foe().bbsafe));
    EXPECT_GE(foe().bbsafe, 0.02 - 0.0003 * 3 - 1e-12);
    EXPECT_LE(foe().crazy_time, 50 - 10 + 20) << "hurt cools its rage by 10 before the hit adds any";
}

}  // namespace
}  // namespace game::testing
