// What the player sees of coins and drops: a kill's spill in the air and on the stair, and a
// boss's treasure waiting on the ground and closing in on the hero, kept as PNGs beside the
// build for a look, with pixels that hold whatever the art (gold where the coins are).
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guns/o_gold.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Pixels around (x, y) that read as gold: red and green high, blue well below.
int gold_pixels(const eng::Image& img, double cx, double cy, int r) {
    int n = 0;
    for (int y = static_cast<int>(cy) - r; y <= cy + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
            const eng::Rgba& c = img.at(x, y);
            n += c.r > 180 && c.g > 120 && c.b < c.g - 50 ? 1 : 0;
        }
    return n;
}

// A close-up of the square of half side r around (cx, cy), three times enlarged.
eng::Image close_up(const eng::Image& img, double cx, double cy, int r) {
    eng::Image out(6 * r, 6 * r);
    for (int y = 0; y < 6 * r; ++y)
        for (int x = 0; x < 6 * r; ++x) {
            const int sx = static_cast<int>(cx) - r + x / 3, sy = static_cast<int>(cy) - r + y / 3;
            if (img.contains(sx, sy)) out.at(x, y) = img.at(sx, sy);
        }
    return out;
}

class CoinsShot : public EnemyTest {};

TEST_F(CoinsShot, AKillSpillsGoldCoinsThatBounceOnTheStair) {
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(60);   // higher up a kill is worth a bundle or two
    until_fighting(e);
    e.guntimesp = 0;
    e.hp = 0;
    g().step(2);
    ASSERT_TRUE(g().exists<o_gold>());
    g().step(6);   // thrown up, not yet down
    eng::Image air = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(air, shot_path("coin_spill.png")));
    EXPECT_TRUE(eng::image_save_png(close_up(air, e.x, e.y - 80, 80), shot_path("coin_spill_close.png")));
    // Resting on the stair, faint until the hero leaves; then they show in full gold.
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 2; }, 300));
    g().step(4);
    eng::Image rest = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(rest, shot_path("coin_rest.png")));
    int seen = 0, coins = 0;
    eng::with<o_gold>([&](o_gold& c) {
        ++coins;
        seen += gold_pixels(rest, c.x, c.y, 8) > 20 ? 1 : 0;
    });
    ASSERT_GT(coins, 0);
    EXPECT_EQ(seen, coins);
}

TEST_F(CoinsShot, ABossTreasureGlowsOnTheGroundAndOnItsWayToTheHero) {
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    run()->bossline.set(1, 3);
    enemy& e = next_foe(4);
    until_fighting(e);
    e.guntimesp = 0;
    e.drop_up = 1000;
    e.hp = 0;
    g().step(2);
    o_gold* drop = nullptr;
    eng::with<o_gold>([&](o_gold& c) {
        if (c.itype > 0) drop = &c;
    });
    ASSERT_NE(drop, nullptr);
    const double id = drop->id();
    g().step(16);
    eng::Image ground = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(ground, shot_path("treasure_drop.png")));
    EXPECT_TRUE(eng::image_save_png(close_up(ground, drop->x, drop->y, 60), shot_path("treasure_drop_close.png")));
    // Once the hero leaves the treasure is released and flies in, slowing the game.
    ASSERT_TRUE(g().step_until([&] { return global.GAME_SPEED == 0.1; }, 600));
    g().step(50);
    ASSERT_TRUE(eng::find(id));
    eng::Image flight = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(flight, shot_path("treasure_flight.png")));
    EXPECT_TRUE(eng::image_save_png(close_up(flight, drop->x, drop->y, 60), shot_path("treasure_flight_close.png")));
}

}  // namespace
}  // namespace game::testing
