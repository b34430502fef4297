// The wind temple's long lords as a running fight draws them: the serpent's body chain from its
// far end on the floor up to the head, turning toward the segment behind it; the long body it
// hangs when it flies off; the dragon's claw points that its shots leave from, its body that
// assembles during the entrance, and the beam it draws while it breathes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "bosses/lord.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class SerpentDrawing : public RunTest {
protected:
    enemy* fighting_lord(double id) {
        enemy* e = stage_lord(id);
        move_to_map(8);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 900));
        for (int s = 1; s <= 5; ++s) e->boss_skill_time.set(s, 100000);
        g().step(2);
        return e;
    }
    std::vector<eng::DrawCall> calls(int sprite) {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::sprite && sprite >= 0 && c.sprite == sprite && !c.gui) out.push_back(c);
        return out;
    }
    std::vector<eng::DrawCall> calls(const char* name) { return calls(sprite_of(name)); }
};

TEST_F(SerpentDrawing, TheSerpentsBodyRunsFromTheFloorUpToTheHeadEachSegmentTurningLittle) {
    enemy* e = fighting_lord(68);
    ASSERT_NE(e, nullptr);
    const std::vector<eng::DrawCall> body = calls("bbs_8_body2");
    ASSERT_EQ(body.size(), 48u);   // 24 segments, each with its shade
    // The far end first, below the floor line; the bases rise evenly toward the head.
    EXPECT_NEAR(body[0].y, 1260, 1e-6);
    const double step = body[0].y - body[2].y;
    EXPECT_GT(step, 0);
    for (std::size_t k = 0; k + 2 < body.size(); k += 2) {
        EXPECT_NEAR(body[k].y - body[k + 2].y, step, 1e-6) << k;
        EXPECT_LE(std::fabs(body[k].rotation), 15 + 1e-9);
        // The shade darkens toward the floor, the picture grows toward it.
        EXPECT_EQ(body[k + 1].colour, 1);
        EXPECT_GT(body[k + 1].alpha, body[k + 3].alpha);
        EXPECT_GT(body[k].yscale, body[k + 2].yscale);
    }
    EXPECT_EQ(body[0].rotation, 0);                          // the far end keeps still
    EXPECT_EQ(body[46].rotation, body[44].rotation);         // the first repeats the second
    // The head is drawn over the chain.
    const std::vector<eng::DrawCall> all = g().drawn();
    std::size_t last_ring = 0, head = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].sprite == sprite_of("bbs_8_body2")) last_ring = k;
        if (all[k].sprite == sprite_of("bbs_8_head")) head = k;
    }
    EXPECT_GT(head, last_ring);
}

TEST_F(SerpentDrawing, TheDeadSerpentFliesOffWithItsWholeLengthHangingBelow) {
    enemy* e = fighting_lord(68);
    ASSERT_NE(e, nullptr);
    e->big_boss_life = 0;
    e->hp = 0;
    set_v2s(2, 1e7);
    std::size_t early = 0, late = 0;
    for (int f = 0; f < 400 && late == 0; ++f) {
        g().step();
        enemy* l = g().first<enemy>();
        if (!l || l->die == 0) continue;
        const std::size_t n = calls("bbs_8_body2").size();
        if (l->ntime <= 100) early = std::max(early, n);
        else if (l->ntime > 110) late = n;
    }
    EXPECT_EQ(early, 48u);
    EXPECT_GT(late, 48u);
}

TEST_F(SerpentDrawing, TheDragonsClawPointsRideOnItsHands) {
    enemy* e = fighting_lord(88);
    ASSERT_NE(e, nullptr);
    for (int k = 0; k < 30; ++k) {
        g().step();
        const std::vector<eng::DrawCall> hands = calls("bbs_81_4");
        ASSERT_EQ(hands.size(), 2u);
        const eng::GArray& left = e->boss_skill_v.get(8).arr();
        const eng::GArray& right = e->boss_skill_v.get(9).arr();
        // Drawn right hand first (mirrored), then the left, each on its point.
        EXPECT_EQ(hands[0].x, right.num(0));
        EXPECT_EQ(hands[0].y, right.num(1));
        EXPECT_LT(hands[0].xscale, 0);
        EXPECT_EQ(hands[1].x, left.num(0));
        EXPECT_EQ(hands[1].y, left.num(1));
        EXPECT_NEAR(right.num(0) - left.num(0), 526, 1e-6);
    }
}

TEST_F(SerpentDrawing, TheDragonsBodyAssemblesFromItsFarEndDuringTheEntrance) {
    enemy* e = stage_lord(88);
    move_to_map(8);
    ASSERT_TRUE(g().step_until([&] { return e->ntime >= 75 || e->pp == 1; }, 900));
    ASSERT_EQ(e->pp, 0);
    ASSERT_EQ(e->ntime, 75);
    const std::vector<eng::DrawCall> body = calls("bbs_81_body2");
    // At 75 frames every lower segment has half its share or more: each is drawn with its
    // flash copy; the upper body follows.
    ASSERT_EQ(body.size(), 45u * 2 + 20);
    // The segment next to the head is just appearing: its share is 45 x 75 / (150 x 44).
    const double r1 = 45.0 * 75 / (150.0 * 44);
    EXPECT_NEAR(body[88].alpha, r1 * e->image_alpha, 1e-6);
    // The far end is whole.
    EXPECT_NEAR(body[0].alpha, e->image_alpha, 1e-6);
}

TEST_F(SerpentDrawing, TheDragonDrawsItsBeamOnlyWhileItBreathes) {
    enemy* e = fighting_lord(88);
    ASSERT_NE(e, nullptr);
    const int bolt = sprite_of_number(375);
    ASSERT_GE(bolt, 0);
    EXPECT_TRUE(calls(bolt).empty());
    e->boss_pp = 3;
    e->boss_skill_time.set(3, -150);
    e->boss_skill_v.set(1, 1);
    g().step();
    EXPECT_EQ(e->boss_skill_v.num(3), 999);
    EXPECT_EQ(calls(bolt).size(), 2u);
}

}  // namespace
}  // namespace game::testing
