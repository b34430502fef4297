// What the player sees of the hero: one duel frame on the software renderer, kept as a
// PNG beside the build for a look, with a few pixels that must hold whatever the art.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "duel_fixture.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/renderer.h"
#include "equipment/outfits.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::Duel;

namespace {

constexpr int kSky = 0xE6AA78;   // (120, 170, 230)

// The scenery is not the hero's: a sky and the stairs, as the duel mock-up lays them out.
struct backdrop : eng::Object<backdrop> {
    void create() override { depth = 10000; }
    void draw() override {
        eng::draw_set_alpha(1);
        eng::draw_set_colour(kSky);
        eng::draw_rectangle(0, 0, 720, 1280, false);
        const int stair = sprite_of("spr_bg_1");
        auto steps = [&](double foot, double axis) {
            for (int m = -1; m <= 1; m += 2) {
                eng::draw_sprite_ext(stair, 0, axis, foot - 80, m, 1, 0, eng::c_white, 1);
                eng::draw_sprite_ext(stair, 1, axis, foot - 85, m, 1, 0, eng::c_white, 1);
            }
        };
        steps(1160, 610);
        steps(1080, 110);
        steps(1000, 610);
    }
};

bool is_sky(const eng::Rgba& c) {
    return std::abs(c.r - 120) < 8 && std::abs(c.g - 170) < 8 && std::abs(c.b - 230) < 8;
}

}  // namespace

TEST_F(Duel, TheHeroStandsOnItsStairWithGunOneAimedAtTheOpponent) {
    player& p = duel();
    g().world().create<backdrop>(0, 0);
    g().step(40);   // the sweep part way up
    ASSERT_GT(p.shotangle, 5);

    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(save_png(shot, shot_path("hero_duel.png")));

    const double cx = p.x, cy = p.y + p.digy;
    EXPECT_TRUE(is_sky(shot.at(150, 600)));                   // open sky above the hero
    EXPECT_FALSE(is_sky(shot.at(static_cast<int>(cx), static_cast<int>(cy))));   // the body
    EXPECT_FALSE(is_sky(shot.at(static_cast<int>(cx), static_cast<int>(cy) - 25)));  // the head
    EXPECT_FALSE(is_sky(shot.at(570, 880)));                  // the opponent

    // The gun leans out toward the aim side: without it, pixels change only there.
    const double aim = p.shotangle;
    p.sprg = -1;
    eng::Image bare = g().shot_frame();
    int ahead = 0, behind = 0;
    for (int y = static_cast<int>(cy) - 40; y <= static_cast<int>(cy) + 40; ++y)
        for (int x = static_cast<int>(cx) - 40; x <= static_cast<int>(cx) + 40; ++x) {
            const eng::Rgba a = shot.at(x, y), b = bare.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            (x > cx ? ahead : behind) += 1;
        }
    EXPECT_GT(ahead, 20) << "aim " << aim;
    EXPECT_GT(ahead, behind);

    // The gun sits at the hands, not across the face: what it covers lies below the neck.
    int face = 0, hands = 0;
    for (int y = static_cast<int>(cy) - 40; y <= static_cast<int>(cy) + 40; ++y)
        for (int x = static_cast<int>(cx) - 40; x <= static_cast<int>(cx) + 40; ++x) {
            const eng::Rgba a = shot.at(x, y), b = bare.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            (y < cy ? face : hands) += 1;
        }
    EXPECT_GT(hands, 4 * face) << "face " << face << " hands " << hands;
}

TEST_F(Duel, TheHeroWearsItsOutfitPiecesAndShowsItsDebuffs) {
    player& p = duel();
    g().world().create<backdrop>(0, 0);
    p.head_id = 3;
    p.body_id = 5;
    s_set_of(p);
    EXPECT_EQ(p.sprh, sprite_of("s_of_5"));
    EXPECT_EQ(p.sprb, sprite_of("s_of_10"));
    g().step(2);
    const eng::Image dressed = g().shot_frame();

    // The player may choose to show the hero's own pieces instead.
    p.show_head = p.show_body = 1;
    s_set_of(p);
    EXPECT_EQ(p.sprh, p.hero_sprh);
    EXPECT_EQ(p.sprb, p.hero_sprb);
    p.show_head = p.show_body = 0;
    s_set_of(p);

    p.poison = 120;   // a green wash over body and head
    g().step();
    eng::Image sick = g().shot_frame();
    EXPECT_TRUE(save_png(sick, shot_path("hero_outfit_poison.png")));
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y + p.digy);
    const eng::Rgba a = dressed.at(cx, cy - 25), b = sick.at(cx, cy - 25);   // the head
    EXPECT_GT(b.g - (b.r + b.b) / 2, a.g - (a.r + a.b) / 2) << "greener under poison";
}
