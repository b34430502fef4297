// The evolved laser and the evolved minigun in a real run, on the staircase, kept for a look.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "guns/beams.h"
#include "guns/fire.h"
#include "objects/o_bu.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class DuelShot : public RunTest {};

TEST_F(DuelShot, TheSlashSnowAndErasersOnTheStairs) {
    start_duel(0);
    player& p = *hero();
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    set_v2s(2, 1e6);
    for (double gun : {41.0, 28.0, 5.0}) {
        run()->gunevo.set(static_cast<std::size_t>(gun), 1);
        global.g_gunid = gun;
        change_qq_spr(p, gun);
        set_v2s(4, 5000);
        p.evo_41_count = 1;
        p.evo_5_count = 2;
        for (int k = 0; k < 14; ++k) {
            p.nofire = 0;
            if (k % 2 == 0) g().press(200, 900);
            g().step(1);
            g().release();
        }
        const std::string name = "evolved_" + std::to_string(static_cast<int>(gun)) + "_duel.png";
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(name)));
    }
}

TEST_F(DuelShot, TheEvolvedLaserAndStreamOnTheStairs) {
    start_duel(0);
    player& p = *hero();
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    set_v2s(2, 1e6);
    for (double gun : {53.0, 46.0}) {
        run()->gunevo.set(static_cast<std::size_t>(gun), 1);
        global.g_gunid = gun;
        change_qq_spr(p, gun);
        set_v2s(4, 5000);
        p.alarms[3] = -1;
        for (int k = 0; k < (gun == 53 ? 12 : 60); ++k) {
            if (gun == 53 || p.alarms[3] <= 0) {
                p.nofire = 0;
                g().press(200, 900);
            }
            g().step(1);
            g().release();
        }
        const eng::Image shot = g().shot_frame();
        const std::string name = gun == 53 ? "evolved_laser_duel.png" : "evolved_stream_duel.png";
        EXPECT_TRUE(eng::image_save_png(shot, shot_path(name)));
        if (gun == 53) {
            o_laser* beam = eng::first<o_laser>();
            ASSERT_NE(beam, nullptr);
            EXPECT_EQ(beam->type, 1);
            // Its core is a wide line from the muzzle to where it ends.
            g().step(1);
            bool wide = false;
            for (const eng::DrawCall& c : g().drawn())
                wide |= c.kind == eng::DrawKind::line && c.w >= 10 && c.x2 == beam->px && c.y2 == beam->py;
            EXPECT_TRUE(wide);
        } else {
            EXPECT_GT(g().count<o_bu>(), 10);
        }
    }
}

}  // namespace
}  // namespace game::testing
