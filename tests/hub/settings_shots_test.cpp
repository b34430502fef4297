// The settings family drawn by the software renderer and kept beside the build for a look
// (settings_battle.png, settings_system.png, settings_other.png, settings_slider.png,
// music_player.png, notice_board.png). Only what any sane drawing must show is asserted.
#include <string>

#include "achievements/badges.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "hub/ui_get_swipe.h"
#include "hub/ui_setting.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

class SettingsShots : public HubTest {
protected:
    // A returning player: the hub intro has played, so the hall lies bare under the screens.
    void SetUp() override {
        HubTest::SetUp();
        restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
        to_hub();
        // The update notes greet a returning player first; closed here.
        eng::with<ui_notice>([](ui_notice& b) { eng::instance_destroy(b); });
        close_boxes();
        g->step(3);
    }
};

TEST_F(SettingsShots, EachTabOfTheSettingsScreen) {
    SC_INI_STR_W("game_db", "d_name", eng::Value{std::string("星之旅人阿明")});
    ui_setting* s = eng::instance_create<ui_setting>(0, 0);
    ASSERT_TRUE(g->step_until([&] { return s->image_alpha >= 1; }, 200));
    g->step(3);
    const char* names[3] = {"settings_battle.png", "settings_system.png", "settings_other.png"};
    for (int tab = 0; tab < 3; ++tab) {
        g->tap(s->btn_x.num(static_cast<std::size_t>(tab)), s->btn_y.num(static_cast<std::size_t>(tab)));
        g->step(2);
        eng::Image img = shot(names[tab]);
        ASSERT_EQ(img.w, 720);
        // The current tab is white, the veil dark at the corners.
        EXPECT_GT(brightness(img.at(static_cast<int>(s->btn_x.num(static_cast<std::size_t>(tab))) - 70, 588)), 600);
        EXPECT_LT(brightness(img.at(5, 5)), 200);
    }
}

TEST_F(SettingsShots, TheSliderPopupOverTheScreen) {
    ui_setting* s = eng::instance_create<ui_setting>(0, 0);
    ASSERT_TRUE(g->step_until([&] { return s->image_alpha >= 1; }, 200));
    g->tap(s->btn_x.num(12), s->btn_y.num(12));
    ui_get_swipe* p = g->first<ui_get_swipe>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(g->step_until([&] { return p->image_alpha >= 1; }, 100));
    g->press(p->x + 40, p->y);
    g->step(2);
    g->release();
    g->step(2);
    eng::Image img = shot("settings_slider.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_LT(brightness(img.at(5, 5)), 120);   // two veils over the hall
}

TEST_F(SettingsShots, TheMusicPlayerPlaying) {
    for (int b = 81; b <= 91; ++b) set_ac(b, 3);   // eleven map themes
    ui_music* m = eng::instance_create<ui_music>(0, 0);
    ASSERT_TRUE(g->step_until([&] { return m->image_alpha >= 1; }, 100));
    g->tap(360, 310 + 80 * 2);
    g->step(40);
    eng::Image img = shot("music_player.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_LT(brightness(img.at(5, 640)), 300);
}

TEST_F(SettingsShots, TheUpdateNotes) {
    ui_notice* b = s_call_notice(0, "");
    ASSERT_TRUE(g->step_until([&] { return b->image_alpha2 >= 1; }, 100));
    g->step(5);
    eng::Image img = shot("notice_board.png");
    ASSERT_EQ(img.w, 720);
    // White note strokes in the text area.
    int lit = 0;
    for (int y = 300; y < 800; y += 3)
        for (int x = 70; x < 400; x += 3) lit += brightness(img.at(x, y)) > 600;
    EXPECT_GT(lit, 50);
}

}  // namespace
}  // namespace game::testing
