// Where each lord aims from and where its standard shot leaves, at the real fire moment: the
// lords with points of their own take their aim as it is (no spread), the others aim from
// their feet within their spread and fire from a quarter of their gun out.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/fx_util.h"
#include "enemies/lord_events.h"
#include "engine/util/real.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "tests/bosses/lord_range.h"

using namespace game;
using game::testing::LordRange;

namespace {

enum class Aim { feet, mouth, head, hand, up };
enum class Muzzle { quarter, blade, drawn, below, chest, mouth, low };

struct Spot {
    double x, y;
};

struct Row {
    int lord;
    Aim aim;
    Muzzle muzzle;
};

const Row kRows[] = {
    {59, Aim::feet, Muzzle::below},  {61, Aim::mouth, Muzzle::quarter}, {81, Aim::mouth, Muzzle::quarter},
    {62, Aim::feet, Muzzle::quarter}, {63, Aim::feet, Muzzle::chest},  {64, Aim::head, Muzzle::mouth},
    {65, Aim::feet, Muzzle::low},    {66, Aim::hand, Muzzle::blade},   {67, Aim::feet, Muzzle::quarter},
    {68, Aim::hand, Muzzle::quarter}, {69, Aim::up, Muzzle::drawn},    {71, Aim::hand, Muzzle::quarter},
};

// `share` of the lord's gun out along `angle`, the gun turned with the body.
Spot along(const enemy& e, double angle, double share) {
    const double d = angle - e.image_angle;
    return {e.x + eng::dcos(d) * e.gunlen * share, e.y + e.digy + e.guny - eng::dsin(d) * e.gunlen * share};
}

}  // namespace

class LordAim : public LordRange {};

TEST_F(LordAim, EachLordsShotLeavesItsOwnPointAimedFromItsOwnOrigin) {
    for (const Row& r : kRows) {
        SCOPED_TRACE("lord " + std::to_string(r.lord));
        enemy& e = lord(r.lord);
        e.angle_area = 20;   // a spread wide enough to tell an exact aim from a spread one
        e.gun_x = -321, e.gun_y = -654;
        const player& h = *hero();
        const double chest_x = h.x, chest_y = h.y - 30;
        lord_shot(e);
        const double a = e.angle;
        switch (r.aim) {
            case Aim::feet: {
                const double feet = fx::point_direction(e.x, e.y, h.x, h.y - 10);
                EXPECT_LE(std::fabs(fx::angle_difference(a, feet)), 20 + 1e-9);
                break;
            }
            case Aim::mouth:
                EXPECT_DOUBLE_EQ(a, fx::point_direction(e.k_draw_x, e.k_draw_y + 70, chest_x, chest_y));
                break;
            case Aim::head:
                EXPECT_DOUBLE_EQ(a, fx::point_direction(e.x, e.y + e.digy - 240, chest_x, chest_y));
                break;
            case Aim::hand:
                EXPECT_DOUBLE_EQ(a, fx::point_direction(e.x, e.y + e.digy + e.guny, chest_x, chest_y));
                break;
            case Aim::up: EXPECT_EQ(a, 90); break;
        }
        Spot m{};
        switch (r.muzzle) {
            case Muzzle::quarter: m = along(e, a, 0.25); break;
            case Muzzle::blade: m = along(e, a, 0.8); break;
            case Muzzle::drawn: m = {-321, -654}; break;
            case Muzzle::below: m = {e.x, e.y + e.digy + 70}; break;
            case Muzzle::chest: m = {e.x, e.y + e.digy + 20}; break;
            case Muzzle::mouth: m = {e.x, e.y + e.digy - 220}; break;
            case Muzzle::low: m = {e.x, e.y + e.digy + 80}; break;
        }
        EXPECT_NEAR(e.gun_x, m.x, 1e-9);
        EXPECT_NEAR(e.gun_y, m.y, 1e-9);
    }
}
