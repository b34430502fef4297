// The opponent panel's opening and closing, the buff row's packing and the next-opponent
// preview, on a real run.
#include <algorithm>

#include "bosses/roster.h"
#include "core/str_catalogue.h"
#include "engine/gfx/renderer.h"
#include "run/hud.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class HudPanel : public RunTest {
protected:
    // Frames until the panel level first passes `level` (or -1 within the limit).
    int frames_until_level_above(double level, int limit = 300) {
        for (int n = 1; n <= limit; ++n) {
            g().step();
            if (run()->atime3 > level) return n;
        }
        return -1;
    }
    void report_hp(double hp) {
        run()->bosshp = hp;
        run()->bosshpmax = 100;
        run()->pp = 1;
    }
};

TEST_F(HudPanel, OpensInAboutAHundredFramesInItsRevealOrder) {
    start_duel(0);
    run()->atime3 = 0;
    report_hp(50);
    // The band and emblem come first, the HP frame next, the name and the bar last.
    const int frame_starts = frames_until_level_above(2);
    const int name_starts = frame_starts + frames_until_level_above(4);
    const int open = name_starts + frames_until_level_above(4.99);
    EXPECT_GE(frame_starts, 40);
    EXPECT_LE(frame_starts, 55);
    EXPECT_GE(name_starts, 60);
    EXPECT_LE(name_starts, 75);
    EXPECT_GE(open, 90);
    EXPECT_LE(open, 110);
    EXPECT_EQ(run()->pp, 1);
    // It stays open (a hair above 5 at most) while the opponent lives.
    g().step(30);
    EXPECT_GE(run()->atime3, 5);
    EXPECT_LT(run()->atime3, 5.02);
}

TEST_F(HudPanel, ClosesInAboutEightyFramesAfterTheDeathAndFallsBackToRunning) {
    start_duel(0);
    report_hp(50);
    ASSERT_GT(frames_until_level_above(4.99), 0);
    run()->bosshp = 0;
    int n = 0;
    while (run()->pp == 1 && n < 300) {
        g().step();
        ++n;
    }
    EXPECT_GE(n, 70);
    EXPECT_LE(n, 90);
    EXPECT_EQ(run()->pp, 0);
    EXPECT_EQ(run()->atime3, 0);
    EXPECT_EQ(run()->hpww, 0);   // the fill collapsed with the frame
}

TEST_F(HudPanel, ALordInPlayKeepsThePanelOpenWithoutHp) {
    start_duel(0);
    run()->big_boss_life = 3;
    report_hp(0);
    ASSERT_GT(frames_until_level_above(4.99), 0);
    g().renderer().clear_calls();
    g().step();
    // Three hearts centred on x 129, 22 pixels apart.
    std::vector<double> xs;
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite_name == "full_heart" && c.y < 300) xs.push_back(c.x);
    ASSERT_EQ(xs.size(), 3u);
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 107, 0.5);
    EXPECT_NEAR(xs[1], 129, 0.5);
    EXPECT_NEAR(xs[2], 151, 0.5);
    EXPECT_GT(g().count_calls("spr_ui_event_icon"), 0);
    // No skull in the opponent's band (the tall-screen panel below marks its floor count with one).
    for (const eng::DrawCall& c : g().drawn()) EXPECT_FALSE(c.sprite_name == "spr_skull" && c.y < 300) << c.y;
}

TEST_F(HudPanel, TheBuffRowPacksFromTheLeft) {
    start_duel(0);
    hero()->ako_8_count = 3;
    hero()->ako_26_cd = 150;
    g().renderer().clear_calls();
    g().step();
    double pool_x = -1, cd_x = -1;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text) continue;
        if (c.text == "X3") pool_x = c.x;
        if (c.text == "2.50S") cd_x = c.x;
    }
    EXPECT_EQ(pool_x, 100);
    EXPECT_EQ(cd_x, 250);
    EXPECT_TRUE(g().drew_text("切枪子弹时间"));
}

TEST_F(HudPanel, AnOpenOverlayHidesTheBuffRowAndCornerKeysButNotThePanel) {
    start_duel(0);
    hero()->ako_8_count = 3;
    run()->skip_e = 1;
    report_hp(50);
    g().step(120);
    run()->bosstxt = "杂兵";
    global.G_UI_ISOPEN = 1;
    g().renderer().clear_calls();
    g().step();
    const bool overlay = ui_isopen() != 0;
    global.G_UI_ISOPEN = 0;
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(g().drew_text("X3"));
    EXPECT_FALSE(g().drew_text("自动跳过事件"));
    EXPECT_TRUE(g().drew_text("杂兵"));
}

TEST_F(HudPanel, TheTutorialShowsOnlyThePauseKeyOfTheCorner) {
    start_duel(0);
    run()->skip_e = 1;
    run()->jj_stop = 1;
    global.g_guide = 3;
    g().renderer().clear_calls();
    g().step();
    global.g_guide = -1;
    EXPECT_FALSE(g().drew_text("自动跳过事件"));
    EXPECT_FALSE(g().drew_text("子弹球\n停止攻击"));
    g().renderer().clear_calls();
    g().step();
    EXPECT_TRUE(g().drew_text("自动跳过事件"));
    EXPECT_TRUE(g().drew_text("子弹球\n停止攻击"));
}

// Which boss slot the preview reads after a number of floors, per mode.
struct PreviewCase {
    double mode;
    double floors;
    double slot;   // -1: no preview
};

TEST_F(HudPanel, TheNextOpponentPreviewReadsTheSlotOfItsMode) {
    start_duel(0);
    for (double k = 0; k < 60; ++k) {
        run()->bossline.set(static_cast<std::size_t>(k), 1 + std::fmod(k, 45));
        run()->timebossline.set(static_cast<std::size_t>(k), 1 + std::fmod(k + 7, 45));
        run()->cbossline.set(static_cast<std::size_t>(k), 1 + std::fmod(k + 13, 45));
    }
    const PreviewCase cases[] = {
        {0, 5, 2}, {0, 4, 1}, {3, 12, 3}, {1, 3, 0}, {1, 10, 2}, {2, 7, 7}, {4, 7, -1},
    };
    const double saved_mode = global.g_mode;
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " floors " << c.floors);
        global.g_mode = c.mode;
        set_v2s(1, c.floors);
        set_v2s(0, 4);
        run()->boss_s = 7;
        hud_refresh();
        EXPECT_EQ(run()->hud_kill, c.floors);
        EXPECT_EQ(run()->hud_combo, 4);
        if (c.slot < 0) {
            EXPECT_EQ(run()->boss_s, 0);
            continue;
        }
        const double id = s_get_boss_id(c.slot);
        ASSERT_GT(id, 0);
        EXPECT_EQ(run()->boss_name, s_get_str(5, id));
        EXPECT_EQ(run()->boss_hud_type, 0);
        EXPECT_NEAR(run()->boss_s, s_get_boss_size(id) / 0.7 * 0.9, 1e-9);
    }
    global.g_mode = saved_mode;
}

TEST_F(HudPanel, ALordPreviewCentresWithAGenericPortraitAndItsResistance) {
    start_duel(0);
    hud_refresh(53);
    EXPECT_EQ(run()->boss_hud_type, 1);
    EXPECT_EQ(run()->boss_res, 2);
    hud_refresh(0);
    EXPECT_EQ(run()->boss_s, 0);
    EXPECT_EQ(run()->boss_hud_type, 1);   // the rest keeps its values
}

}  // namespace
}  // namespace game::testing
