// The lords' own pieces as a fight draws them: which pieces each lord shows, that only the
// gunners hold a gun, and the sea beast's lagging mouth point its shots leave from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/lord.h"
#include "enemies/lord_draw.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordDraw : public RunTest {
protected:
    enemy* fighting_lord(double id) {
        enemy* e = stage_lord(id);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        g().step(2);
        return e;
    }
    int drawn(const char* sprite) { return g().count_calls(sprite); }
    // The hero may hold the same gun: only a gun drawn at the lord counts.
    bool drew_gun_at(const enemy& e) {
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::sprite || c.sprite != eng::to_int(e.sprg)) continue;
            if (std::fabs(c.x - e.x) < 120 && std::fabs(c.y - (e.y + e.digy)) < 200) return true;
        }
        return false;
    }
};

TEST_F(LordDraw, EachLordShowsItsOwnPiecesAndOnlyTheGunnerHoldsAGun) {
    struct Case {
        double lord;
        const char* shown;      // a piece it must show
        const char* not_shown;  // a piece of a neighbour it must not
        bool gun;
    } cases[] = {
        {58, "bbs_0_ear", "bbs_0_eye", true},
        {59, "bbs_0_eye", "bbs_0_mouth", false},
        {60, "bbs_0_mouth", "bbs_1_mouth", false},
        {61, "bbs_1_hand", "bbs_11_hand1", false},
        {81, "bbs_11_hand1", "bbs_1_hand", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = fighting_lord(c.lord);
        ASSERT_NE(e, nullptr);
        EXPECT_GT(drawn(c.shown), 0);
        EXPECT_EQ(drawn(c.not_shown), 0);
        EXPECT_EQ(drew_gun_at(*e), c.gun);
        EXPECT_EQ(lord_shows_gun(*e), c.gun);
    }
}

TEST_F(LordDraw, TheSeaBeastsMouthLagsTheHeroByAFifthOfATenthPerFrame) {
    enemy* e = fighting_lord(61);
    player* p = hero();
    ASSERT_NE(p, nullptr);
    g().step(200);   // the point settles on the hero at rest
    const double settled = e->k_draw_x;
    EXPECT_GT(settled, -1000);
    // Moving the hero far right: the mouth covers 5 percent of what is left each frame.
    p->x = 700;
    g().step(1);
    const double first = e->k_draw_x;
    g().step(1);
    const double second = e->k_draw_x;
    EXPECT_GT(first, settled);
    EXPECT_GT(second, first);
    EXPECT_LT(second - settled, 2.5 * (first - settled));   // it slows as it nears
    // The mouth sits 70 px under the point, near the body centre, never at the room corner.
    EXPECT_NEAR(e->k_draw_x, e->x, 21);
    EXPECT_GT(e->k_draw_y, 500);
}

TEST_F(LordDraw, TheSeaBeastStandsAboveItsWaterline) {
    enemy* e = fighting_lord(61);
    (void)e;
    bool body_above = false;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::sprite || c.sprite != eng::to_int(e->sprb)) continue;
        // The body hangs mostly above its anchor, so the floor strip at y 1000 leaves it seen.
        const double top = c.y - eng::sprite_get_yoffset(c.sprite) * std::fabs(c.yscale);
        body_above = body_above || top < 800;
    }
    EXPECT_TRUE(body_above);
}

TEST_F(LordDraw, TheDragonsStandardShotLeavesFromAClawNotTheRoomCorner) {
    enemy* e = fighting_lord(88);
    for (int slot : {8, 9}) {
        const eng::GArray& p = e->boss_skill_v.get(slot).arr();
        ASSERT_GE(p.size(), 2u) << slot;
        EXPECT_NEAR(std::fabs(p.num(0) - e->x), 263, 3) << slot;
        EXPECT_GT(p.num(1), 300) << slot;   // the claws hang below the head, far from the corner
    }
    g().world().destroy_all<ob_bu2>();
    e->boss_pp = -1;
    e->guntime = 10;
    ASSERT_TRUE(g().step_until([&] { return g().exists<ob_bu2>(); }, 20));
    const ob_bu2* b = g().first<ob_bu2>();
    EXPECT_GT(b->x, 50);
    EXPECT_GT(b->y, 50);
    EXPECT_NEAR(std::fabs(b->x - e->x), 263, 40);
}

}  // namespace
}  // namespace game::testing
