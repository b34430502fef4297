// The bright sea beast's element barrier met by a tapped shot in a real run.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/fx_util.h"
#include "guns/enemy_fire.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class BarrierShot : public RunTest {};

TEST_F(BarrierShot, AShotOfTheWrongElementIsBouncedBackAndStillHurtsTheBeast) {
    enemy* e = stage_lord(81, 2);
    ASSERT_TRUE(g().step_until([&] { return e->pp == 1 && e->boss_wudi <= 0 && e->wudi <= 0; }, 900));
    player& p = *hero();
    global.g_gunid = 1;   // the starting gun: element 0
    change_qq_spr(p, 1);
    // The barrier stands in element 1 for a good while yet.
    e->boss_skill_v.set(6, 1);
    e->boss_skill_v.set(7, 5000);
    g().world().destroy_all<ob_bu2>();

    // The tap comes as the sweep crosses the beast's body.
    ASSERT_TRUE(g().step_until([&] {
        const double aim = fx::point_direction(p.x, p.y + p.digy, e->x, e->y + e->digy);
        return p.pp == 1 && p.nofire <= 0 && std::fabs(fx::angle_difference(p.shotangle, aim)) < 1;
    }, 900));
    const double hp = e->hp;
    const long long fired = fire_e_calls();
    g().press(200, 900);
    g().step();
    g().release();
    ASSERT_EQ(g().count<o_bu>(), 1);
    const double shot = g().first<o_bu>()->id();
    ASSERT_TRUE(g().step_until([&] { return e->hp < hp; }, 60)) << "the hit lands through the bounce";
    EXPECT_EQ(g().world().find(shot), nullptr) << "the bullet is used up";
    EXPECT_GT(fire_e_calls(), fired);
    bool counter = false;
    eng::with<ob_bu2>([&](ob_bu2& s) { counter = counter || (s.sp_cc_flag == 2 && s.rsp == 10); });
    EXPECT_TRUE(counter) << "the beast's counter shot flies at the hero";
}

}  // namespace
}  // namespace game::testing
