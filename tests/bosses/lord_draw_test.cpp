// The lords' own pieces as a fight draws them: which pieces each lord shows, that only the
// gunners hold a gun, the sea beast's lagging mouth point its shots leave from, and how the
// enemy's shared drawing treats each lord (its status tints, lock line, bob and body frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/lord.h"
#include "enemies/lord_events.h"
#include "art/art.h"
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
    // The same in a fresh duel, for one row of a table of lords.
    enemy* fresh_fighting_lord(double id) {
        TearDown();
        SetUp();
        return fighting_lord(id);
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
        enemy* e = fresh_fighting_lord(c.lord);
        ASSERT_NE(e, nullptr);
        EXPECT_GT(drawn(c.shown), 0);
        EXPECT_EQ(drawn(c.not_shown), 0);
        EXPECT_EQ(drew_gun_at(*e), c.gun);
        EXPECT_EQ(lord_fires_gun(*e), c.gun);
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

TEST_F(LordDraw, EachLordsStatusTintsLockLineBobAndBodyFrameAreItsOwn) {
    enum Tint { own, gold, none };   // the body picture under the tints: its own, picture 18, none
    struct Case {
        double lord;
        double share;   // the tints' alpha over the ice's own
        Tint body;
        bool head;
        bool lock_below;
        double bob;       // the anchor's sway: 8 for a flyer, the costume's own 5
        int body_frame;   // -1: no plain body drawn
    } cases[] = {
        {59, 0.2, own, true, false, 8, 0},   {60, 0.2, own, true, false, 8, 1},
        {62, 0.1, own, true, true, 0, -1},   {64, 0.2, gold, true, false, 8, -1},
        {61, 0.2, own, false, false, 8, -1}, {67, 0.2, none, false, false, 0, -1},
        {69, 0.2, none, false, false, 5, -1},
    };
    const int cyan = eng::rgb(0, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        enemy* e = fresh_fighting_lord(c.lord);
        ASSERT_NE(e, nullptr);
        // The anchor: the aura of a stacked evolved gun 6 is drawn on it.
        e->e_evo_6_count = 1;
        double low = 1e9, high = -1e9;
        for (int k = 0; k < 70; ++k) {
            g().step(1);
            for (const eng::DrawCall& d : g().drawn()) {
                if (d.kind != eng::DrawKind::sprite || d.sprite_name != "spr_te") continue;
                low = std::min(low, d.y - (e->y + e->digy));
                high = std::max(high, d.y - (e->y + e->digy));
            }
        }
        EXPECT_NEAR((high - low) / 2, c.bob, 0.05);
        EXPECT_NEAR((high + low) / 2, 0, 0.05);
        if (c.body_frame >= 0) {
            bool drawn = false;
            for (const eng::DrawCall& d : g().drawn()) {
                if (d.kind != eng::DrawKind::sprite || d.sprite != eng::to_int(e->sprb) || d.colour != 0xFFFFFF) continue;
                drawn = true;
                EXPECT_EQ(d.frame, c.body_frame);
            }
            EXPECT_TRUE(drawn);
        }

        e->ice = 120;
        global.g_gunid = 42;
        g().step(1);
        std::vector<const eng::DrawCall*> tints;
        for (const eng::DrawCall& d : g().drawn())
            if (d.kind == eng::DrawKind::sprite && d.colour == cyan) tints.push_back(&d);
        const int body = c.body == own ? eng::to_int(e->sprb) : c.body == gold ? sprite_of_number(18) : -1;
        const int n_body = static_cast<int>(
            std::count_if(tints.begin(), tints.end(), [&](const eng::DrawCall* d) { return d->sprite == body; }));
        const int n_head = static_cast<int>(std::count_if(
            tints.begin(), tints.end(), [&](const eng::DrawCall* d) { return d->sprite == eng::to_int(e->sprh); }));
        EXPECT_EQ(n_body, body >= 0 ? 1 : 0);
        EXPECT_EQ(n_head, c.head ? 1 : 0);
        EXPECT_EQ(tints.size(), static_cast<std::size_t>(n_body + n_head));
        for (const eng::DrawCall* d : tints) EXPECT_NEAR(d->alpha, e->ice / 150 * c.share * e->image_alpha, 1e-9);
        // The lock of gun 42 sways within ten of its scale on one side of the anchor.
        const double lock = e->lock_y - e->y;
        if (c.lock_below) EXPECT_GE(lock, 0);
        else EXPECT_LE(lock, 0);
        EXPECT_LE(std::fabs(lock), 10 * e->image_yscale + 1e-9);
        bool lock_drawn = false;
        for (const eng::DrawCall& d : g().drawn())
            lock_drawn = lock_drawn || (d.sprite_name == "spr_r_lock" && std::fabs(d.y - e->lock_y) < 1e-9);
        EXPECT_TRUE(lock_drawn);
    }
}

}  // namespace
}  // namespace game::testing
