// The tutorial's shop lessons: the shops the event wheel opens at the shop steps pay their
// gold, show the step's prompt when fully shown, act only on the lit button while a prompt is
// up, offer the lesson's goods, and cut the step's dialogue short when they close.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "equipment/ui_bag.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "guide/sys_guide.h"
#include "tests/equipment/floor_shop_fixture.h"

namespace game::testing {
namespace {

class TutorialShop : public ShopTest {
protected:
    // A normal-mode duel at a tutorial step, its opponent fallen; the wheel opens the shop by
    // itself, as it does at every shop step.
    sys_choose& shop_at_step(double step) {
        if (!hero()) into_walk();
        global.g_guide = step;
        const double gold = get_v2s(5);
        open_sys_event();
        EXPECT_TRUE(g().step_until([&] { return g().exists<sys_choose>(); }, 60));
        sys_choose& s = *g().first<sys_choose>();
        EXPECT_TRUE(g().step_until([&] { return s.shown == 1; }, 120));
        gold_added = get_v2s(5) - gold;
        until_open(s);
        set_v2s(5, 5000);   // the lessons are about the buttons, not the prices
        return s;
    }
    void tap_continue() { g().tap(360, 1050); }
    double gold_added = 0;
};

TEST_F(TutorialShop, StepsThreeToFiveBuyLifeAttackAndGunThreeInTheLitOrder) {
    sys_choose& s = shop_at_step(3);
    EXPECT_EQ(gold_added, 20);
    EXPECT_EQ(guide_now(), 1);
    EXPECT_EQ(slot(s, s.type, 0), 1);
    EXPECT_EQ(slot(s, s.type, 1), 2);
    EXPECT_EQ(slot(s, s.type, 2), 3);
    EXPECT_EQ(slot(s, s.sp, 2), 3);
    g().step(40);   // the lesson's dialogue arrives
    EXPECT_TRUE(eng::image_save_png(shot(s), shot_path("floor_shop_tutorial.png")));

    struct Tap {
        int button;
        double step_after;
        bool bought;
    } taps[] = {{1, 3, false}, {kShopLeave, 3, false}, {0, 4, true}, {2, 4, false}, {1, 5, true}, {2, 6, true}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.button);
        const double gold = get_v2s(5);
        tap_button(s, t.button);
        EXPECT_EQ(global.g_guide, t.step_after);
        EXPECT_EQ(get_v2s(5) < gold, t.bought);
        EXPECT_EQ(s.pp, 0);
    }
    EXPECT_EQ(guide_now(), 0);
    EXPECT_EQ(global.g_gunid, 3);
    // Without a prompt every button acts again; closing cuts the lesson's dialogue short.
    obj_sp_dialog* talk = eng::instance_create<obj_sp_dialog>(0, 0);
    talk->did = 1;
    const double id = s.id();
    tap_button(s, kShopLeave);
    EXPECT_EQ(s.pp, 9);
    ASSERT_TRUE(gone(id));
    EXPECT_EQ(talk->ptime_end, 1);
}

TEST_F(TutorialShop, StepsEightToTwelveRefreshIntoTheFirstSetAndOpenTheBag) {
    sys_choose& s = shop_at_step(8);
    EXPECT_EQ(gold_added, 50);
    EXPECT_EQ(guide_now(), 1);
    tap_button(s, 0);
    EXPECT_EQ(slot(s, s.item, 0), 0);   // not lit: nothing
    tap_button(s, kShopRefresh);
    EXPECT_EQ(global.g_guide, 9);
    EXPECT_EQ(guide_now(), 1);
    ASSERT_TRUE(g().step_until([&] { return s.refresh == 0 && slot(s, s.item_pp, 2) == 0; }, 120));
    g().step();
    EXPECT_EQ(slot(s, s.type, 0), 4);
    EXPECT_EQ(slot(s, s.sp, 0), 101);   // the head of outfit 1
    EXPECT_EQ(slot(s, s.type, 2), 4);
    EXPECT_EQ(slot(s, s.sp, 2), 1);     // and its body
    tap_button(s, 2);
    EXPECT_EQ(global.g_guide, 9);
    tap_button(s, 0);
    EXPECT_EQ(global.g_guide, 10);
    tap_button(s, 2);
    EXPECT_EQ(global.g_guide, 11);
    // Step 11 takes no shop press at all; its continue button moves on.
    tap_button(s, kShopLeave);
    EXPECT_EQ(s.pp, 0);
    tap_continue();
    EXPECT_EQ(global.g_guide, 12);
    tap_button(s, kShopEnemy);
    EXPECT_EQ(s.bossline, 0);           // not lit
    tap_button(s, kShopBag);
    EXPECT_EQ(global.g_guide, 13);
    EXPECT_TRUE(g().exists<ui_bag>());
}

TEST_F(TutorialShop, StepsThirteenToFifteenOpenAndCloseTheEnemyPanel) {
    sys_choose& s = shop_at_step(13);
    EXPECT_EQ(gold_added, 0);
    EXPECT_EQ(guide_now(), 1);
    tap_button(s, kShopBag);
    EXPECT_FALSE(g().exists<ui_bag>());
    tap_button(s, kShopEnemy);
    EXPECT_EQ(global.g_guide, 14);
    EXPECT_EQ(s.bossline, 1);
    tap_button(s, kShopEnemy);          // step 14 takes no shop press
    EXPECT_EQ(s.bossline, 1);
    tap_continue();
    EXPECT_EQ(global.g_guide, 15);
    tap_button(s, kShopEnemy);
    EXPECT_EQ(global.g_guide, 16);
    EXPECT_EQ(s.bossline, 0);
}

// Step 14 lights the enemies panel from design y 50 to 245 across the screen and puts its
// caption below, at 270.
TEST_F(TutorialShop, TheEnemiesPanelLessonLightsTheTopOfTheScreenWithItsCaptionBelow) {
    sys_choose& s = shop_at_step(13);
    tap_button(s, kShopEnemy);
    ASSERT_EQ(global.g_guide, 14);
    ASSERT_EQ(guide_now(), 1);
    g().step(20);
    const eng::ViewRect v = eng::view_get();
    const double k = v.w / 720;
    // The dark veil's part above the light and its part below it.
    bool above = false, below = false;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::rectangle || c.colour != 0 || c.outline) continue;
        above = above || std::fabs(c.y2 - (v.y + 50 * k)) < 1e-6;
        below = below || std::fabs(c.y - (v.y + 245 * k)) < 1e-6;
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);
    const eng::DrawCall* caption = nullptr;
    for (const eng::DrawCall& c : g().drawn())
        if (c.kind == eng::DrawKind::text && c.text == "按照出场顺序排列了\n敌人技能和对应的属性") caption = &c;
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(caption->x, v.x + 360 * k, 1e-6);
    EXPECT_NEAR(caption->y, v.y + global.dpi_fix_y + 270 * k, 1e-6);
    EXPECT_TRUE(eng::image_save_png(shot(s), shot_path("tutorial_enemies_panel.png")));
}

TEST_F(TutorialShop, ThePromptHoldsTheLongPressAndTheBackKey) {
    sys_choose& s = shop_at_step(3);
    g().press(560, 355);   // gun 3, which has a card
    g().step(30);
    EXPECT_EQ(s.info_n, 0);
    g().release();
    g().step();
    g().tap_key(eng::keys::back);
    EXPECT_EQ(s.pp, 0);
}

}  // namespace
}  // namespace game::testing
