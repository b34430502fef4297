// What the opponent shows: body, head and gun facing the hero, its bars while it fights, the
// status tints, and one duel frame on the software renderer kept as a PNG for a look.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/renderer.h"
#include "enemy_fixture.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

class Drawing : public EnemyTest {
protected:
    enemy& fighting(double x = 570) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(3, x);
        until_fighting(e);
        e.guntimesp = 0;
        return e;
    }
    std::vector<eng::DrawCall> of_sprite(int spr) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g_->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite == spr) out.push_back(c);
        return out;
    }
    std::vector<eng::DrawCall> bars() const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g_->drawn())
            if (c.kind == eng::DrawKind::healthbar) out.push_back(c);
        return out;
    }
};

TEST_F(Drawing, EachSideFacesTheMiddle) {
    start_run(0);
    EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    const struct {
        double x;
        double facing;
    } sides[] = {{570, -1}, {150, 1}};
    for (auto s : sides) {
        enemy& e = next_foe(3, s.x);
        until_fighting(e);
        g().step();
        const auto heads = of_sprite(static_cast<int>(e.sprh));
        const auto guns = of_sprite(static_cast<int>(e.sprg));
        ASSERT_FALSE(heads.empty());
        ASSERT_FALSE(guns.empty());
        EXPECT_EQ(heads.back().xscale > 0 ? 1 : -1, s.facing) << s.x;
        EXPECT_EQ(guns.back().xscale > 0 ? 1 : -1, s.facing) << s.x;
    }
}

TEST_F(Drawing, ASoldiersBodyIsTintedAndDrawnAtHalfWidth) {
    enemy& e = fighting();
    g().step();
    const auto bodies = of_sprite(static_cast<int>(e.sprb));
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.front().colour, static_cast<int>(e.cc));
    EXPECT_NEAR(std::fabs(bodies.front().xscale), e.img_xscale / 2, 0.031);
}

TEST_F(Drawing, BarsShowOnlyWhileFightingAndTheHpBarGlidesToItsShare) {
    start_run(0);
    EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(3);
    g().step(3);
    EXPECT_TRUE(bars().empty());   // still walking in
    until_fighting(e);
    e.guntimesp = 0;
    e.hp = e.hpmax / 2;
    g().step(1);
    ASSERT_GE(bars().size(), 2u);
    EXPECT_LT(bars()[0].value, 50);   // from 0, a tenth of the way at least 1 % a frame
    g().step(60);
    ASSERT_GE(bars().size(), 2u);
    EXPECT_NEAR(bars()[0].value, 50, 1e-9);
    e.hp = 0;
    g().step(2);
    EXPECT_TRUE(bars().empty());
}

TEST_F(Drawing, TwoStatusesGiveTwoTintedCopiesTheBurnOverTheIce) {
    enemy& e = fighting();
    e.ice = 75;
    e.ffire = 40;
    g().step();
    std::vector<int> tints;
    for (const eng::DrawCall& c : of_sprite(static_cast<int>(e.sprb))) tints.push_back(c.colour);
    ASSERT_EQ(tints.size(), 3u);
    EXPECT_EQ(tints[1], eng::make_colour_rgb(0, 255, 255));
    EXPECT_EQ(tints[2], eng::make_colour_rgb(255, 0, 0));
}

TEST_F(Drawing, TheRecoilIsGoneTenDrawnFramesAfterAShot) {
    enemy& e = fighting();
    e.fire_ani = 10;
    g().step(9);
    EXPECT_GT(e.fire_ani, 0);
    g().step(1);
    EXPECT_EQ(e.fire_ani, 0);
}

TEST_F(Drawing, TheDisplayCopyStopsBeforeTheOverlays) {
    enemy& e = fighting();
    // The encyclopedia's copy is set up as dead and fighting; the game stands still here so
    // the copy's Step does not play its death.
    global.GAME_SPEED = 0;
    e.model = 1;
    e.die = 1;
    e.immune_time = 3;
    g().step();
    EXPECT_TRUE(bars().empty());
    EXPECT_EQ(g().count_calls("spr_ef_safe"), 0);
    EXPECT_FALSE(of_sprite(static_cast<int>(e.sprh)).empty());   // its body and head still are
    e.model = 0;
    g().step();
    EXPECT_EQ(g().count_calls("spr_ef_safe"), 1);
}

TEST_F(Drawing, HeroAndOpponentFaceEachOtherOnTheStairs) {
    // The two frames compared must differ by the opponent alone: fixed profile seeds give
    // the run the same opponent and scenery however the stream stood before it.
    eng::first<sys_ALL>()->seed_f = 1;
    SC_INI_STR_W("game_db", "pdetail", "攻击生命好快反击");
    SC_INI_W("game_db", "flag_id", 101002003);
    enemy& e = fighting();
    // A long gun, whatever the seeds handed this opponent: a pistol's barrel ends inside the
    // body's box and would lean nowhere measurable.
    e.gunid = 4;
    e.sprg = s_qq(4);
    e.gunlen = eng::sprite_get_yoffset(static_cast<int>(e.sprg));
    g().step(20);
    const eng::Image with = g().shot_frame();
    ASSERT_EQ(with.w, 720);
    EXPECT_TRUE(save_png(with, shot_path("enemy_duel.png")));
    // The opponent's pixels are its own: without it, they change around its body only.
    e.visible = false;
    const eng::Image without = g().shot_frame();
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const eng::Rgba a = with.at(x, y), b = without.at(x, y);
                n += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            }
        return n;
    };
    const int cx = static_cast<int>(e.x), cy = static_cast<int>(e.y + e.digy);
    EXPECT_GT(changed(cx - 30, cy - 40, cx + 30, cy + 40), 500);
    // Its gun leans toward the hero's side.
    EXPECT_GT(changed(cx - 80, cy - 20, cx - 31, cy + 40), changed(cx + 31, cy - 20, cx + 80, cy + 40));
}

}  // namespace
