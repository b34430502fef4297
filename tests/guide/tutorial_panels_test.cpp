// What the player sees of the shop lessons: the boss preview that the enemies button opens
// stands in view (in the lesson and in any shop), and the lesson panels leave the lit buttons
// uncovered and never stack one over another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/image.h"
#include "equipment/floor_shop.h"
#include "equipment/sys_event.h"
#include "guide/guide.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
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
    // Whether a lesson panel's frame, as drawn (rows y-446..y-6 resting on y, y+4..y+444
    // hanging from it, across the screen), overlaps the rows y1..y2.
    static bool covers(const obj_sp_dialog& p, double y1, double y2) {
        const bool hangs = p.mode >= 2;
        const double top = hangs ? p.y + 4 : p.y - 446, bottom = hangs ? p.y + 444 : p.y - 6;
        return top < y2 && bottom > y1;
    }
    // The lesson panels on screen (not leaving).
    static std::vector<obj_sp_dialog*> panels() {
        std::vector<obj_sp_dialog*> out;
        eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) {
            if (p.did == 1 && p.pp < 2) out.push_back(&p);
        });
        return out;
    }
};

TEST_F(TutorialPanels, EachShopLessonHasOnePanelAndItLeavesTheLitButtonFree) {
    sys_choose& s = shop_at_step(8);
    struct Lesson {
        double step;
        double y1, y2;   // the lit rows
        int press;       // the shop button that passes it, -1 the continue button
    };
    const Lesson lessons[] = {
        {8, 1000, 1100, kShopRefresh}, {9, 260, 520, 0}, {10, 260, 520, 2}, {11, 50, 230, -1}, {12, 1010, 1100, kShopBag},
    };
    for (const Lesson& l : lessons) {
        SCOPED_TRACE(l.step);
        ASSERT_EQ(global.g_guide, l.step);
        g().step(160);   // the refresh's roll, the panels' slides
        const std::vector<obj_sp_dialog*> up = panels();
        EXPECT_LE(up.size(), 1u) << "lesson panels stand one over another";
        for (const obj_sp_dialog* p : up) EXPECT_FALSE(covers(*p, l.y1, l.y2)) << "a panel covers the lit place";
        if (l.step == 8) eng::image_save_png(shot(s), shot_path("tutorial_refresh_lesson.png"));
        if (l.step == 9) eng::image_save_png(shot(s), shot_path("tutorial_set_lesson.png"));
        if (l.press < 0) {
            g().tap(360, 1050);
        } else {
            tap_button(s, l.press);
        }
    }
    // The bag's lesson line comes alone: the set's panel has gone.
    g().step(120);
    EXPECT_LE(panels().size(), 1u);
    EXPECT_TRUE(eng::image_save_png(shot(s), shot_path("tutorial_bag_lesson.png")));
}

// The set lesson's panel keeps pace with the shop: each purchase brings the line about what
// comes next, and the bonus's continue lets the panel go.
TEST_F(TutorialPanels, TheSetLessonSaysEachLineWhenItsPurchaseIsMade) {
    sys_choose& s = shop_at_step(8);
    tap_button(s, kShopRefresh);
    ASSERT_EQ(global.g_guide, 9);
    g().step(160);
    const auto line_shown = [&]() -> std::string {
        const std::vector<obj_sp_dialog*> up = panels();
        if (up.size() != 1) return "(" + std::to_string(up.size()) + " panels)";
        const obj_dialog* b = eng::find<obj_dialog>(up[0]->logid);
        return b ? b->text : "(no bubble)";
    };
    EXPECT_EQ(line_shown(), "出现[套装]了!\n[N1]是它的编号");
    struct Purchase {
        int press;   // the shop button, -1 the continue button
        double step_after;
        const char* line;   // nullptr: the panel has gone
    };
    const Purchase purchases[] = {
        {0, 10, "头部已经买到了\n接下来买衣服吧"},
        {2, 11, "集齐套装可以获得[宝物]\n还能提升[装备购买等级]"},
        {-1, 12, nullptr},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.step_after);
        if (p.press < 0) g().tap(360, 1050);
        else tap_button(s, p.press);
        ASSERT_EQ(global.g_guide, p.step_after);
        g().step(60);
        if (p.line) {
            EXPECT_EQ(line_shown(), p.line);
        } else {
            EXPECT_TRUE(panels().empty()) << line_shown();
        }
        if (p.step_after == 10) eng::image_save_png(shot(s), shot_path("tutorial_set_clothes_lesson.png"));
    }
}

TEST_F(TutorialPanels, TheCountersLessonLeavesItsChartAndTheContinueCaptionInSight) {
    start_duel(0);
    global.g_guide = 6;
    guide_show(6);   // as the boss walking onto the screen at this step does
    g().step(120);
    const std::vector<obj_sp_dialog*> up = panels();
    ASSERT_EQ(up.size(), 1u);
    // The chart stands at rows 170-370; the continue button's caption sits over rows 860-940.
    EXPECT_FALSE(covers(*up[0], 170, 370)) << "the panel covers the counter chart";
    EXPECT_FALSE(covers(*up[0], 860, 940)) << "the panel covers the continue caption";
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("tutorial_counters_lesson.png")));
}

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
    EXPECT_TRUE(eng::image_save_png(shot(s), shot_path(std::string("boss_preview_") + (c.step < 0 ? "shop" : "lesson") + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Shops, BossPreview,
                         ::testing::Values(PreviewCase{"the enemies lesson", 13}, PreviewCase{"an ordinary shop", -1}),
                         [](const auto& info) { return info.param.step < 0 ? std::string("Ordinary") : std::string("Lesson"); });

}  // namespace
}  // namespace game::testing
