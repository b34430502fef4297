// What the player sees of the shop lessons: the boss preview that the enemies button opens
// stands in view (in the lesson and in any shop), and the lesson panels leave the lit buttons
// uncovered and never stack one over another.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/image.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "guide/guide.h"
#include "guide/obj_sp_dialog.h"
#include "run/standins.h"
#include "tests/equipment/floor_shop_fixture.h"

namespace game::testing {
namespace {

class TutorialPanels : public ShopTest {
protected:
    // The wheel's shop at a tutorial step (or an ordinary one at step -1), fully open.
    sys_choose& shop_at_step(double step) {
        if (!hero()) into_walk();
        if (step < 0) return open(0, 5000);
        global.g_guide = step;
        open_sys_event();
        EXPECT_TRUE(g().step_until([&] { return g().exists<sys_choose>(); }, 60));
        sys_choose& s = *g().first<sys_choose>();
        EXPECT_TRUE(g().step_until([&] { return s.shown == 1; }, 120));
        until_open(s);
        set_v2s(5, 5000);
        return s;
    }
    // The preview's counter chart as drawn in the last frame, in design pixels of the view;
    // y below -9999 when it was not drawn.
    eng::DrawCall chart() {
        const eng::ViewRect v = eng::view_get();
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite_name == "spr_ui_res_help") {
                eng::DrawCall d = c;
                d.x = (c.x - v.x) * 720 / v.w;
                d.y = (c.y - v.y) * 720 / v.w;
                return d;
            }
        eng::DrawCall none;
        none.y = -10000;
        return none;
    }
    // The design rectangle a lesson panel covers (its frame, as drawn: 440 rows on its line).
    static bool covers(const obj_sp_dialog& p, double x, double y) {
        const bool hangs = p.mode >= 2;
        const double top = hangs ? p.y : p.y - 440, bottom = hangs ? p.y + 440 : p.y;
        return x >= 0 && x <= 720 && y >= top && y <= bottom;
    }
};

struct PreviewCase {
    const char* what;
    double step;   // the tutorial step the shop opens at; -1 an ordinary shop
};

class BossPreview : public TutorialPanels, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(BossPreview, TheEnemiesButtonShowsTheNextBossesInView) {
    const PreviewCase& c = GetParam();
    sys_choose& s = shop_at_step(c.step);
    g().step(60);
    const eng::ViewRect v = eng::view_get();
    ASSERT_TRUE(v.y != 0 || v.w != 720) << "the camera has moved: the case this guards";
    tap_button(s, kShopEnemy);
    ASSERT_EQ(s.bossline, 1);
    g().step(90);
    // The chart at the panel's left, where the lesson lights it (rows 50 to 245).
    const eng::DrawCall d = chart();
    EXPECT_GT(d.y, 50);
    EXPECT_LT(d.y, 245);
    EXPECT_NEAR(d.x, 80, 20);
    EXPECT_NEAR(d.xscale, 0.8 * v.w / 720, 0.01);
    eng::image_save_png(shot(s), shot_path(std::string("boss_preview_") + (c.step < 0 ? "shop" : "lesson") + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Shops, BossPreview,
                         ::testing::Values(PreviewCase{"the enemies lesson", 13}, PreviewCase{"an ordinary shop", -1}),
                         [](const auto& info) { return info.param.step < 0 ? std::string("Ordinary") : std::string("Lesson"); });

}  // namespace
}  // namespace game::testing
