// The control layout editor, opened as a player does: pause, settings, "按键调整". It drags
// and clamps, sizes through the popup, saves sizes at once and positions on closing, and the
// sleeping hero takes the new layout only when the pause ends.
#include <algorithm>

#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "core/sys_all.h"
#include "engine/input/keys.h"
#include "hub/ui_get_local.h"
#include "hub/ui_get_swipe.h"
#include "hub/ui_setting.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class LayoutEditor : public PausedRunTest {
protected:
    void SetUp() override {
        PausedRunTest::SetUp();
        if (HasFatalFailure()) return;
        tap_ring(3);   // settings
        settings = g().first<ui_setting>();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(g().step_until([&] { return settings->image_alpha >= 1; }, 200));
        g().tap(settings->btn_x.num(40), settings->btn_y.num(40));
        editor = g().first<ui_get_local>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(g().step_until([&] { return editor->image_alpha >= 1; }, 100));
    }
    // Holds a touch from one point to another for `steps` steps, then lets go.
    void hold(double x, double y, double to_x, double to_y, int steps) {
        g().press(x, y);
        g().step();
        g().move(design(to_x, to_y));
        g().step(steps - 1);
        g().release();
        g().step();
    }
    double radius(int k) const { return editor->btn_area.num(static_cast<std::size_t>(k)); }
    static double saved(const char* key) { return SC_INI_R(kSaveSection, key, -99); }
    void close_editor() {
        g().tap(editor->btn_x.num(0), editor->btn_y.num(0));
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_get_local>(); }, 60));
        g().step(2);
    }

    ui_setting* settings = nullptr;
    ui_get_local* editor = nullptr;
};

TEST_F(LayoutEditor, ANewSaveShowsTheDefaultLayout) {
    const double centres[6][2] = {{500, 1230}, {360, 960}, {300, 1000}, {420, 1000}, {100, 600}, {620, 600}};
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(editor->btn_x.num(static_cast<std::size_t>(k)), centres[k][0]) << k;
        EXPECT_EQ(editor->btn_y.num(static_cast<std::size_t>(k)), centres[k][1]) << k;
        if (k > 0) {
            EXPECT_EQ(radius(k), 50) << k;
        }
    }
    EXPECT_EQ(editor->moveshow, 1);
    EXPECT_EQ(editor->back_id, 11);
    g().step();
    EXPECT_TRUE(g().drew_text("360:960"));   // the readout starts at the opener's stick
}

TEST_F(LayoutEditor, ADragFollowsTheFingerStopsAtTheEdgeAndOpensNothing) {
    hold(360, 960, 900, 5000, 20);
    EXPECT_EQ(editor->movex, 620);
    EXPECT_EQ(editor->movey, global.GHV - 100);
    EXPECT_FALSE(g().exists<ui_get_swipe>());
    EXPECT_EQ(editor->value.num(0), 620);
    g().step();
    EXPECT_TRUE(g().drew_text("620:1180"));
    hold(620, 1180, -50, 10.7, 16);   // 16 held steps: still a drag
    EXPECT_EQ(editor->movex, 100);
    EXPECT_EQ(editor->movey, 100);
    EXPECT_FALSE(g().exists<ui_get_swipe>());
    // Positions wait for the closing.
    EXPECT_EQ(saved("movex"), -99);
}

TEST_F(LayoutEditor, ATapMovesTheControlAndSizesItAtOnce) {
    hold(100, 600, 131.6, 612.2, 5);
    EXPECT_EQ(editor->aksx, 131);   // whole design pixels
    EXPECT_EQ(editor->aksy, 612);
    ui_get_swipe* p = g().first<ui_get_swipe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->call_id, 4);
    ASSERT_TRUE(g().step_until([&] { return p->image_alpha >= 1; }, 60));
    g().press(p->x + 125, p->y);
    g().step();
    g().release();
    g().tap_key(eng::keys::back);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_get_swipe>(); }, 60));
    g().step();
    EXPECT_EQ(editor->akss, 1);
    EXPECT_EQ(radius(4), 150);
    EXPECT_EQ(saved("akss"), 1);
    EXPECT_EQ(eng::first<sys_ALL>()->akss, 1);
    EXPECT_EQ(saved("aksx"), -99);
}

TEST_F(LayoutEditor, OverlappingEntriesGoToTheLowestNumber) {
    // Stick 1 dragged over the preview toggle: a press on both opens the stick's size.
    hold(360, 960, 220, 1180, 20);
    ASSERT_EQ(editor->movey, 1180);
    g().tap(220, 1210);
    ui_get_swipe* p = g().first<ui_get_swipe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->call_id, 1);
    EXPECT_EQ(editor->moveshow, 1);
}

TEST_F(LayoutEditor, ThePreviewSwitchIsSavedAtOnce) {
    g().tap(editor->btn_x.num(6), editor->btn_y.num(6));
    EXPECT_EQ(editor->moveshow, 0);
    EXPECT_EQ(saved("moveshow"), 0);
    EXPECT_EQ(eng::first<sys_ALL>()->moveshow, 0);
}

TEST_F(LayoutEditor, ClosingSavesThePositionsAndTheHeroTakesThemWhenThePauseEnds) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        hold(editor->movex2, editor->movey2, 250 + way, 900, 20);
        if (way == 0) {
            close_editor();
        } else {
            g().tap_key(eng::keys::back);
            ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_get_local>(); }, 60));
            g().step(2);
        }
        EXPECT_EQ(saved("movex2"), 250 + way);
        EXPECT_EQ(saved("movey2"), 900);
        EXPECT_EQ(eng::first<sys_ALL>()->movex2, 250 + way);
        EXPECT_EQ(settings->call_id, -1);   // the screen took the editor's answer
        if (way == 0) {
            g().tap(settings->btn_x.num(40), settings->btn_y.num(40));
            editor = g().first<ui_get_local>();
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(g().step_until([&] { return editor->image_alpha >= 1; }, 100));
        }
    }
    // The hero sleeps through the pause and wakes with the new layout.
    EXPECT_EQ(hero(), nullptr);
    g().tap(settings->btn_x.num(5), settings->btn_y.num(5));
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_setting>(); }, 200));
    g().step(2);
    tap_ring(4);   // resume
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->movex2, 251);
    EXPECT_EQ(hero()->movey2, 900);
}

TEST_F(LayoutEditor, TheEditorOverThePausedRunLooksTidy) {
    hold(420, 1000, 520, 900, 20);   // one stick moved, so the readout stands clear
    g().tap(editor->btn_x.num(6), editor->btn_y.num(6));   // preview off: its box dims
    g().step(2);
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("layout_editor.png")));
    const auto bright = [&](int x, int y) { return img.at(x, y).r + img.at(x, y).g + img.at(x, y).b; };
    int rim = 0;   // the moved stick's rim, somewhere on its top edge
    for (int y = 840; y <= 860; ++y) rim = std::max(rim, bright(520, y));
    EXPECT_GT(rim, 600);
    EXPECT_LT(bright(40, 40), 300);          // the veil outside the allowed area
}

}  // namespace
}  // namespace game::testing
