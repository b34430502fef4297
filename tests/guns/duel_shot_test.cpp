// Evolved guns in a real run, on the staircase: the slash, the snow and the erasers by what
// they leave drawn; the laser and the stream kept for a look.
#include <algorithm>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "guns/beams.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "tests/guns/drawn_at.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class DuelShot : public RunTest {};

// What a few pulls of an evolved gun leave on the stairs: its rings (by kind) or its bullets,
// each drawn as itself in the colours its kind has.
struct EvolvedPulls {
    double gun;
    double ring;                 // the ring kind it leaves, 0 for bullets
    const char* sprite;          // the rings' sprite, "" for the bullets'
    std::vector<int> colours;    // every one of these is seen, and nothing else
    const char* picture;
};

TEST_F(DuelShot, TheSlashSnowAndErasersOnTheStairs) {
    const int moon = eng::make_colour_rgb(255, 27, 125), ice = eng::make_colour_rgb(106, 206, 255);
    const int homing = eng::make_colour_rgb(146, 2, 255), eraser = eng::make_colour_rgb(247, 115, 255);
    const EvolvedPulls cases[] = {
        {41, 204, "bbs_6_atk", {moon}, "evolved_41_duel.png"},           // the half-moon of the first pull in the air
        {28, 201, "spr_ef_snow1", {ice}, "evolved_28_duel.png"},         // a snowflake ring per pull, ten at most
        {5, 0, "", {homing, eraser}, "evolved_5_duel.png"},              // two lords beaten: two homing of five
    };
    start_duel(0);
    player& p = *hero();
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    set_v2s(2, 1e6);
    for (const EvolvedPulls& c : cases) {
        SCOPED_TRACE(c.gun);
        g().world().destroy_all<o_bu>();
        g().world().destroy_all<ef_circle>();
        run()->gunevo.set(static_cast<std::size_t>(c.gun), 1);
        global.g_gunid = c.gun;
        change_qq_spr(p, c.gun);
        set_v2s(4, 5000);
        p.evo_41_count = 1;
        p.evo_5_count = 2;
        for (int k = 0; k < 14; ++k) {
            p.nofire = 0;
            if (k % 2 == 0) g().press(200, 900);
            g().step(1);
            g().release();
        }
        std::vector<int> seen;
        int shown = 0;
        const auto look = [&](const eng::Instance& i, bool drawn) {
            EXPECT_TRUE(drawn) << "at " << i.x << ", " << i.y;
            ++shown;
            if (std::find(seen.begin(), seen.end(), static_cast<int>(i.image_blend)) == seen.end())
                seen.push_back(static_cast<int>(i.image_blend));
        };
        if (c.ring > 0) {
            eng::with<ef_circle>([&](ef_circle& r) {
                if (r.type != c.ring) return;
                EXPECT_EQ(r.sprite_index, sprite_of(c.sprite));
                look(r, drawn_as_itself(g().drawn(), r));
            });
            EXPECT_LE(shown, 10);
        } else {
            eng::with<o_bu>([&](o_bu& b) {
                if (b.visible && b.x >= 0 && b.x <= 720 && b.y >= 0 && b.y <= 1280) look(b, bullet_drawn(g().drawn(), b));
            });
        }
        EXPECT_GT(shown, 0);
        std::sort(seen.begin(), seen.end());
        std::vector<int> wanted = c.colours;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(seen, wanted);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.picture)));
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
