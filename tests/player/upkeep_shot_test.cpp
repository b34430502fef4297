// What the player sees of the marks the duel leaves: the hero's seal and death marks and the
// opponent's thaw, each a real run's frame kept as a PNG beside the build for a look, with
// pixel checks that hold whatever the art: the mark changes the picture where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "equipment/items.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Pixels that differ clearly between two frames inside a box.
int changed(const eng::Image& a, const eng::Image& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const eng::Rgba p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        }
    return n;
}

// A close-up of a box, k times larger, for the look.
eng::Image zoom(const eng::Image& a, int x0, int y0, int w, int h, int k) {
    eng::Image z(w * k, h * k);
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x) {
            const int sx = x0 + x / k, sy = y0 + y / k;
            if (a.contains(sx, sy)) z.at(x, y) = a.at(sx, sy);
        }
    return z;
}

class UpkeepShot : public EnemyTest {
protected:
    enemy& fighting() {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(10);
        until_fighting(e);
        e.guntime = e.guntimesp = 0;
        e.hp = e.hpmax = 50000;
        g().step(10);
        return e;
    }
};

TEST_F(UpkeepShot, TheSealAndTheDeathMarksShowOnTheHero) {
    struct Case {
        const char* file;
        std::function<void(player&)> mark;
    };
    const Case cases[] = {
        {"hero_seal.png", [](player& p) { p.limit_time = 1222; }},   // its mark three steps before the shot
        {"hero_death_mark.png", [](player& p) { p.death_time = 8; p.death_ani_time = 15; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fighting();
        player& p = *hero();
        p.nice_show_time = 60;
        const eng::Image before = g().shot_frame();
        c.mark(p);
        g().step(24);   // past the seal's first mark
        const eng::Image after = g().shot_frame();
        EXPECT_TRUE(eng::image_save_png(after, shot_path(c.file)));
        const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y + p.digy);
        EXPECT_TRUE(eng::image_save_png(zoom(after, cx - 100, cy - 130, 200, 200, 3), shot_path(std::string("close_") + c.file)));
        EXPECT_GT(changed(before, after, cx - 60, cy - 80, cx + 60, cy + 60), 150);
    }
}

TEST_F(UpkeepShot, TheThawBurstsIntoIceOnTheOpponent) {
    enemy& e = fighting();
    const eng::Image before = g().shot_frame();
    e.freeze = 1;
    e.e_evo_21_on = 1;
    e.e_evo_21_count = 7;
    g().step(4);
    const eng::Image after = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(after, shot_path("enemy_shatter.png")));
    const int cx = static_cast<int>(e.x), cy = static_cast<int>(e.y + e.digy);
    EXPECT_TRUE(eng::image_save_png(zoom(after, cx - 130, cy - 130, 260, 260, 2), shot_path("close_enemy_shatter.png")));
    EXPECT_GT(changed(before, after, cx - 80, cy - 80, cx + 80, cy + 80), 400);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(UpkeepShot, SnowflakesCircleTheHeroAndStarVolleysLeaveIt) {
    fighting();
    player& p = *hero();
    const eng::Image before = g().shot_frame();
    s_get_item(34);
    s_get_item(34);
    g().step(110);
    p.ako_7_count = 120;
    p.ako_7_time = -1;
    g().step(6);
    const eng::Image after = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(after, shot_path("hero_snow_stars.png")));
    // Two flakes on a ring of 160 px round the hero's centre change the picture there.
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y + p.digy);
    EXPECT_GT(changed(before, after, cx - 200, cy - 200, cx + 200, cy + 200), 300);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(UpkeepShot, ASleepersZDriftsUpFromIt) {
    enemy& e = fighting();
    const eng::Image before = g().shot_frame();
    e.sleep = 1;
    e.guntimesp = 0.5;
    g().step(40);
    const eng::Image after = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(after, shot_path("enemy_sleep.png")));
    const int cx = static_cast<int>(e.x), cy = static_cast<int>(e.y + e.digy);
    EXPECT_TRUE(eng::image_save_png(zoom(after, cx - 100, cy - 160, 200, 200, 3), shot_path("close_enemy_sleep.png")));
    EXPECT_GT(changed(before, after, cx - 60, cy - 160, cx + 60, cy), 30);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(UpkeepShot, TheAbyssTollNamesItselfOverTheHero) {
    enemy& e = fighting();
    player& p = *hero();
    set_v2s(102, 3);
    set_v2s(2, 50);
    const eng::Image before = g().shot_frame();
    e.hp = 0;
    g().step(12);
    const eng::Image after = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(after, shot_path("abyss_toll.png")));
    const int cx = static_cast<int>(p.x);
    // The line rises from 180 above the feet; the text is drawn, and stays on the screen.
    EXPECT_GT(changed(before, after, cx - 100, static_cast<int>(p.y) - 320, cx + 100, static_cast<int>(p.y) - 150), 40);
    EXPECT_TRUE(eng::image_save_png(zoom(after, cx - 120, static_cast<int>(p.y) - 340, 240, 240, 2),
                                    shot_path("close_abyss_toll.png")));
}

}  // namespace
}  // namespace game::testing
