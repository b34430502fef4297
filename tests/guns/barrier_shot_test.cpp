// The bright sea beast's element barrier met by a tapped shot in a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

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
    ob_bu2* counter = nullptr;
    eng::with<ob_bu2>([&](ob_bu2& s) {
        if (s.sp_cc_flag == 2 && s.rsp == 10) counter = &s;
    });
    ASSERT_NE(counter, nullptr) << "the beast's counter shot flies at the hero";
    EXPECT_EQ(counter->type, 8) << "it blinds as the beast's plain shot does";

    // It is drawn white, the blinding light of the barrier, not in the plain shot's ink.
    const double id = counter->id();
    g().step();
    counter = eng::find<ob_bu2>(id);
    ASSERT_NE(counter, nullptr);
    const int sprite = static_cast<int>(s_qq_type(6));
    std::vector<eng::DrawCall> drawn;
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite == sprite && !c.gui && std::fabs(c.x - counter->x) < 1 && std::fabs(c.y - counter->y) < 1)
            drawn.push_back(c);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().colour, 0xFFFFFF);

    // On the screen: the middle of the shot is near white.
    const eng::Image screen = g().shot_frame();
    ASSERT_GT(screen.w, 0);
    EXPECT_TRUE(eng::image_save_png(screen, shot_path("barrier_counter_shot.png")));
    counter = eng::find<ob_bu2>(id);
    ASSERT_NE(counter, nullptr);
    const eng::ViewRect v = eng::view_get();
    const int sx = static_cast<int>((counter->x - v.x) * 720 / v.w);
    const int sy = static_cast<int>((counter->y - v.y) * 1280 / v.h);
    ASSERT_TRUE(sx >= 0 && sy >= 0 && sx < screen.w && sy < screen.h);
    const eng::Rgba c = screen.at(sx, sy);
    EXPECT_GT(std::min({c.r, c.g, c.b}), 200) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

}  // namespace
}  // namespace game::testing
