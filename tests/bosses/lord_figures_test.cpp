// The puppets of the lords of maps 2 to 7 and 10 (and the tutorial's) as a running fight draws them: each shows its
// own pieces and none of a neighbour's, the pieces sit where the figure puts them against the
// body, and the moving parts (the goblin's swing, the giant's popping crust, the king's sealed
// treasures, the demon's forms) follow their slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "art/art.h"
#include "bosses/costume.h"
#include "bosses/lord.h"
#include "enemies/lord_events.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "guns/enemy_fire.h"
#include "effects/fx_util.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordFigures : public RunTest {
protected:
    enemy* fighting_lord(double id) {
        enemy* e = stage_lord(id);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 900));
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
    std::optional<eng::DrawCall> first_call(int sprite) {
        std::vector<eng::DrawCall> v = calls(sprite);
        if (v.empty()) return std::nullopt;
        return v.front();
    }
    std::optional<eng::DrawCall> first_call(const char* name) { return first_call(sprite_of(name)); }
};

TEST_F(LordFigures, EachLordDrawsItsOwnPiecesWhereItsFigurePutsThem) {
    struct Case {
        double lord;
        const char* piece;       // a piece it shows
        const char* reference;   // the piece it is placed against ("" = the body sprite)
        double dy;               // piece y - reference y, head bob aside
        double bob;              // the head bob the piece also rides (0 to this)
        const char* foreign;     // a neighbour's piece it must not show
    } cases[] = {
        {62, "bbs_2_flower", "", -0.9 * (137 + 480), 0, "bbs_21_flower4"},
        {82, "bbs_21_flower4", "", -0.9 * (137 + 480), 0, "bbs_2_flower"},
        {63, "bbs_3_headwear", "", -0.7 * 125, 2, "bbs_4_eye"},
        {64, "bbs_4_head2", "", -0.9 * 340, 4, "bbs_3_eye"},
        {65, "bbs_5_flag", "", 60, 0, "bbs_6_mask"},
        {66, "bbs_6_mask", "bbs_6_cloak", -30 + 5, 2, "bbs_7_eye"},
        {67, "bbs_7_hair", "bbs_7_body", -0.8 * 135, 2, "bbs_10_mask"},
        {71, "bbs_10_head", "bbs_10_body", -0.7 * 120, 2, "bbs_6_mask"},
        {70, "bbs_ds_hat", "", -0.6 * 67, 2, "bbs_3_headwear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = fighting_lord(c.lord);
        ASSERT_NE(e, nullptr);
        const int ref = *c.reference ? sprite_of(c.reference) : eng::to_int(e->sprb);
        const auto p = first_call(c.piece), r = first_call(ref);
        ASSERT_TRUE(p.has_value()) << c.piece;
        ASSERT_TRUE(r.has_value()) << ref;
        EXPECT_GE(p->y - r->y, c.dy - 0.5) << c.piece;
        EXPECT_LE(p->y - r->y, c.dy + c.bob + 0.5) << c.piece;
        EXPECT_NEAR(p->x, e->x, 0.9 * 30 + 1) << c.piece;
        EXPECT_TRUE(calls(c.foreign).empty()) << c.foreign;
        // Only the tutorial's witch holds a gun.
        EXPECT_EQ(lord_fires_gun(*e), c.lord == 70);
    }
}

TEST_F(LordFigures, TheGoblinSwingsItsWeaponInHalvingStepsAndHidesAThrownOne) {
    enemy* e = fighting_lord(66);
    ASSERT_NE(e, nullptr);
    eng::GArray& v = e->boss_skill_v;
    e->boss_pp = 50;   // no skill writes the slots while the swing is watched
    // Held, then thrown: the thrown weapon is its own effect's to draw.
    for (double state : {0.0, 2.0}) {
        v.set(7, state);
        v.set(6, 0);
        g().step();
        EXPECT_EQ(calls("bbs_6_weapon").empty(), state == 2) << state;
    }
    // A swing of 200 degrees at full speed: steps of 100, 50, 25, 20, 20, overshooting by 15.
    v.set(7, 1);
    v.set(5, 1);
    v.set(0, 100);
    v.set(6, 200);
    const double expected[] = {200, 250, 275, 295, 315};
    for (double want : expected) {
        g().step();
        EXPECT_NEAR(v.num(0), want, 1e-6);
    }
    EXPECT_LE(v.num(6), 0);
    g().step();
    EXPECT_NEAR(v.num(0), 315, 1e-6);   // spent: the weapon rests where the swing ended
    const auto w = first_call("bbs_6_weapon");
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(w->rotation, 315, 1e-6);
}

// The frame a shot leaves, the goblin's weapon already kicks back its ten pixels against the aim.
TEST_F(LordFigures, TheGoblinsWeaponRecoilsInTheFrameItsShotLeaves) {
    enemy* e = fighting_lord(66);
    ASSERT_NE(e, nullptr);
    for (int s = 1; s <= 5; ++s) e->boss_skill_time.set(static_cast<std::size_t>(s), 100000);
    g().step(20);   // any earlier recoil has settled
    const long long before = fire_e_calls();
    ASSERT_TRUE(g().step_until([&] { return fire_e_calls() > before; }, 2000)) << "its standard shot";
    const auto weapon = first_call("bbs_6_weapon");
    const auto head = first_call(static_cast<int>(e->sprh));
    ASSERT_TRUE(weapon.has_value());
    ASSERT_TRUE(head.has_value());
    const double a = e->shotangle * fx::kPi / 180;
    EXPECT_NEAR(weapon->x - head->x, -10 * std::cos(a), 1e-6);
    EXPECT_NEAR(weapon->y - head->y - e->guny, 10 * std::sin(a), 1e-6);
}

TEST_F(LordFigures, TheGiantsPoppedCrustVanishesWhileItsFaceStays) {
    enemy* e = fighting_lord(64);
    ASSERT_NE(e, nullptr);
    e->ex_y = 1;
    g().step();
    const auto crust = first_call(eng::to_int(e->sprh));
    ASSERT_TRUE(crust.has_value());
    EXPECT_LE(crust->alpha, 0);
    EXPECT_NEAR(crust->xscale, e->img_xscale + 3, 1e-6);
    for (const char* kept : {"bbs_4_eye", "bbs_4_mouth", "bbs_4_head2"}) {
        const auto k = first_call(kept);
        ASSERT_TRUE(k.has_value()) << kept;
        EXPECT_GT(k->alpha, 0.9) << kept;
    }
}

TEST_F(LordFigures, TheKingLaysSealedTreasuresInRowsOfTen) {
    enemy* e = fighting_lord(67);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 12; ++i) e->anima.set(static_cast<std::size_t>(i), 1 + i);
    e->boss_skill_v.set(4, 12);
    g().step();
    std::vector<eng::DrawCall> icons;
    for (const eng::DrawCall& c : calls("spr_item"))
        if (std::fabs(c.alpha - 0.5) < 1e-9) icons.push_back(c);
    ASSERT_EQ(icons.size(), 12u);
    EXPECT_NEAR(icons[10].y - icons[0].y, 45, 1e-6);
    EXPECT_NEAR(icons[11].x - icons[10].x, 36, 1e-6);
    EXPECT_NEAR(icons[1].x - icons[0].x, 30, 1e-6);
    EXPECT_EQ(icons[11].frame, 11);   // treasure 12 shows frame 11
}

TEST_F(LordFigures, TheDemonsLastFormIsAHeadAtFullAlpha) {
    struct Case {
        double form;
        bool body;
        double eye_scale;   // times the lord's size
    } cases[] = {{0, true, 1}, {1, true, 1}, {2, false, 1.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TearDown();
        SetUp();
        enemy* e = fighting_lord(71);
        ASSERT_NE(e, nullptr);
        e->boss_skill_v.set(8, c.form);
        e->image_alpha = 0.3;
        g().step();
        EXPECT_EQ(calls("bbs_10_body").empty(), !c.body);
        const auto head = first_call("bbs_10_head"), eye = first_call("bbs_10_eye");
        ASSERT_TRUE(head.has_value());
        ASSERT_TRUE(eye.has_value());
        EXPECT_DOUBLE_EQ(head->alpha, 1);
        EXPECT_DOUBLE_EQ(eye->alpha, 1);
        EXPECT_NEAR(eye->xscale, c.eye_scale * e->img_xscale, 1e-9);
        EXPECT_EQ(eye->frame, c.form == 0 ? 0 : 1);
    }
}

TEST_F(LordFigures, TheIceQueensGazeGlidesAndNeverJumps) {
    enemy* e = fighting_lord(63);
    ASSERT_NE(e, nullptr);
    e->k_draw_x = -1000;
    e->k_draw_y = -1;
    g().step();
    // One tenth of the way from where it was, not straight onto the hero.
    EXPECT_LT(e->k_draw_x, -800);
    EXPECT_GT(e->k_draw_x, -1000);
    g().step(200);
    EXPECT_LE(std::hypot(e->k_draw_x, e->k_draw_y), 6.01);
}

TEST_F(LordFigures, TheGoblinHoldsTheSwordThatLiftedIt) {
    enemy* e = fighting_lord(66);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->boss_skill_v.num(7), 0);
    EXPECT_FALSE(calls("bbs_6_weapon").empty());
}

TEST_F(LordFigures, TheTallLordsBarsClearTheirHeads) {
    struct Case {
        double lord;
        const char* top;   // the highest piece of the figure
    } cases[] = {{68, "bbs_8_head"}, {88, "bbs_81_head"}, {64, "bbs_4_hair"}, {62, "bbs_2_flower"}, {71, "bbs_10_head"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = fighting_lord(c.lord);
        ASSERT_NE(e, nullptr);
        const auto h = first_call(c.top);
        ASSERT_TRUE(h.has_value());
        const double top = h->y - eng::sprite_get_yoffset(h->sprite) * std::fabs(h->yscale);
        double lowest_bar = -1e9;
        for (const eng::DrawCall& b : g().drawn())
            if (b.kind == eng::DrawKind::healthbar && !b.gui && std::fabs(b.x - (e->x - 70)) < 1)
                lowest_bar = std::max(lowest_bar, b.y2);
        ASSERT_GT(lowest_bar, -1e9);
        EXPECT_LT(lowest_bar, top);        // above the head, not across its face
        EXPECT_GT(lowest_bar, top - 100);  // and near it, below the top bar of the screen
    }
}

}  // namespace
}  // namespace game::testing
