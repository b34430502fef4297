// Orbs in a real duel, kept as pictures beside the build for a look: a ring of element orbs
// thrown out from the hero, and the king orb swallowing the orbs around it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "skills/jj_orb.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class OrbDuel : public RunTest {
protected:
    // A duel past its opening banner, against an opponent the orbs cannot end.
    void duel() {
        start_duel(0);
        set_v2s(2, 100000);
        g().step(120);
        enemy* e = g().first<enemy>();
        ASSERT_NE(e, nullptr);
        e->hp = e->hpmax = 1e12;
        ASSERT_NE(hero(), nullptr);
    }
    // Eight orbs spread evenly from the hero's centre: gold, blue, red or plain (a green one
    // would spend itself on its first shot).
    void orb_ring() {
        const player* p = hero();
        for (int k = 0; k < 8; ++k) {
            o_jj* j = c_jj_orb(p->x, p->y + p->digy, 0, k * 45.0, 9, 601);
            const int e = 1 + k % 4;   // 4: a plain orb
            if (e < 4) {
                j->yuansu.set(static_cast<std::size_t>(e), 1);
                j->image_blend = get_yuansu_color(e);
                if (e == 1) j->size = 1;
            }
        }
    }
    // Where the orbs are drawn, and in which colours.
    int orb_calls(int colour = -2) {
        int n = 0;
        for (const eng::DrawCall& c : g().drawn())
            n += c.sprite_name == "spr_jj" && (colour == -2 || c.colour == colour) ? 1 : 0;
        return n;
    }
};

TEST_F(OrbDuel, ARingOfElementOrbsFloatsAroundTheHero) {
    duel();
    orb_ring();
    g().step(40);
    EXPECT_EQ(g().count<o_jj>(), 8);
    EXPECT_EQ(orb_calls(), 8);
    for (int e = 1; e < 4; ++e) EXPECT_GE(orb_calls(get_yuansu_color(e)), 2) << e;
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("orb_ring.png")));
}

TEST_F(OrbDuel, TheKingOrbSwallowsTheOrbsAroundIt) {
    duel();
    const player* p = hero();
    orb_ring();
    g().step(30);
    o_jj* king = c_jj_orb(p->x + 160, p->y - 240, 0, 90, 0, 601);
    for (int e = 0; e < 4; ++e) king->yuansu.set(static_cast<std::size_t>(e), 1);
    king->pp = 1;
    make_king_orb(*king);
    g().step(4);
    EXPECT_EQ(king_orb(), king);
    EXPECT_GT(g().count<o_jj>(), 1);   // still on their way in
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("orb_king_pull.png")));
    g().step(60);
    ASSERT_EQ(king_orb(), king);
    EXPECT_EQ(g().count<o_jj>(), 1);
    EXPECT_EQ(king->yuansu.num(4), 8);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("orb_king.png")));
}

TEST_F(OrbDuel, FourElementRingsSweepingTheOrbsCrownAKing) {
    duel();
    const player* p = hero();
    orb_ring();
    g().step(30);
    // Blue and red first, then gold, green last: green on a gold-only orb would make a hole.
    for (int e : {2, 3, 1, 0}) {
        auto* ring = static_cast<ef_circle*>(c_ef_circle(p->x, p->y + p->digy, 5, get_yuansu_color(e)));
        ring->type = 11;
        ring->yuansu_type = e;
        g().step(12);
    }
    o_jj* king = king_orb();
    ASSERT_NE(king, nullptr);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(king->yuansu.num(static_cast<std::size_t>(e)), 1);
    ASSERT_TRUE(g().step_until([&] { return g().count<o_jj>() == 1; }, 200));
    EXPECT_GE(king->yuansu.num(4), 1);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("orb_king_crowned.png")));
}

}  // namespace
}  // namespace game::testing
