// What a player sees of the opponent's fire: one volley of each of six gun patterns in the
// air between the duellists, kept as PNGs beside the build for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "duel_fixture.h"
#include "engine/gfx/draw.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::Duel;

namespace {

// A plain sky and the stairs, so the bullets stand out as they would over the scenery.
struct sky : eng::Object<sky> {
    void create() override { depth = 10000; }
    void draw() override {
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::make_colour_rgb(120, 170, 230));
        eng::draw_rectangle(0, 0, 720, 1280, false);
        const int stair = sprite_of("spr_bg_1");
        // The hero's stair top at y 1000, the opponent's at 920, as the duel lays them out.
        const double steps[][2] = {{1160, 610}, {1080, 110}, {1000, 610}};
        for (const auto& st : steps)
            for (int m = -1; m <= 1; m += 2) {
                eng::draw_sprite_ext(stair, 0, st[1], st[0] - 80, m, 1, 0, eng::c_white, 1);
                eng::draw_sprite_ext(stair, 1, st[1], st[0] - 85, m, 1, 0, eng::c_white, 1);
            }
    }
};

bool is_sky(const eng::Rgba& c) {
    return std::abs(c.r - 120) < 10 && std::abs(c.g - 170) < 10 && std::abs(c.b - 230) < 10;
}

struct Volley {
    int gun;
    int frames;     // flight before the picture
    double gnns;    // the opponent's level count
};

}  // namespace

class VolleyShot : public Duel, public ::testing::WithParamInterface<Volley> {};

TEST_P(VolleyShot, TheVolleyIsInTheAirBetweenTheDuellists) {
    const Volley v = GetParam();
    player& p = duel();
    set_v2s(2, 1e9);
    g().world().create<sky>(0, 0);
    enemy& e = *g().first<enemy>();
    e.set_field("guntimesp", 0);
    e.gunid = v.gun;
    e.gnns = v.gnns;
    fire_e(e, v.gun);
    if (v.gun == 43) {
        g().step(8);
        fire_e(e, v.gun);   // a second link of the chain
    }
    for (int i = 0; i < v.frames; ++i) {
        set_v2s(2, 1e9);
        g().step();
    }
    ASSERT_GT(g().count<ob_bu2>(), 0);

    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    const std::string path =
        shot_path(std::string("volley_gun_") + std::to_string(v.gun) + ".png");
    EXPECT_TRUE(save_png(shot, path));

    // Every bullet in the open sky between the two shows as something other than sky.
    int shown = 0, in_sky = 0;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (b.x < 200 || b.x > 520 || b.y < 5 || b.y > 915) return;
        ++in_sky;
        if (!is_sky(shot.at(static_cast<int>(b.x), static_cast<int>(b.y)))) ++shown;
    });
    EXPECT_GT(in_sky, 0);
    EXPECT_EQ(shown, in_sky);
    (void)p;
}

INSTANTIATE_TEST_SUITE_P(Guns, VolleyShot,
                         ::testing::Values(Volley{5, 10, 0}, Volley{16, 12, 0}, Volley{42, 8, 0},
                                           Volley{43, 14, 0}, Volley{50, 14, 0}, Volley{51, 14, 450}),
                         [](const auto& i) { return "gun_" + std::to_string(i.param.gun); });
