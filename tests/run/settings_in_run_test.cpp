// The settings screen over a paused run: what reaches the sleeping hero only when the pause
// ends, what the run controller takes at once, and the pause's music entry.
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/ui_music.h"
#include "hub/ui_setting.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class SettingsInRun : public PausedRunTest {
protected:
    ui_setting* open() {
        tap_ring(3);
        ui_setting* s = g().first<ui_setting>();
        EXPECT_NE(s, nullptr);
        if (s) {
            EXPECT_TRUE(g().step_until([&] { return s->image_alpha >= 1; }, 200));
        }
        return s;
    }
    void tap_entry(ui_setting* s, int k) {
        g().tap(s->btn_x.num(static_cast<std::size_t>(k)), s->btn_y.num(static_cast<std::size_t>(k)));
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        g().step();
    }
    void close_and_resume(ui_setting* s) {
        g().tap(s->btn_x.num(5), s->btn_y.num(5));
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_setting>(); }, 200));
        g().step(2);
        tap_ring(4);
    }
};

TEST_F(SettingsInRun, MovementAndViewReachTheHeroOnlyWhenThePauseEnds) {
    eng::first<sys_ALL>()->boss_time = 1;   // a lord fight is staged
    ui_setting* s = open();
    ASSERT_NE(s, nullptr);
    tap_entry(s, 17);   // movetype: free
    tap_entry(s, 1);
    tap_entry(s, 24);   // camara: fixed
    EXPECT_EQ(eng::first<sys_ALL>()->movetype, 1);
    EXPECT_EQ(eng::first<sys_ALL>()->camara, 0);
    EXPECT_EQ(hero(), nullptr);   // asleep through the pause
    close_and_resume(s);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->move_type, 1);
    EXPECT_EQ(hero()->camara_type, 0);
}

TEST_F(SettingsInRun, TheRunControllerFollowsItsSwitchesAtOnce) {
    ui_setting* s = open();
    ASSERT_NE(s, nullptr);
    run()->change_gun = 0;
    tap_entry(s, 9);   // control_mode2
    EXPECT_EQ(run()->change_gun, 1);
    tap_entry(s, 1);
    tap_entry(s, 25);  // skip_e
    EXPECT_EQ(run()->skip_e, 1);
    tap_entry(s, 23);  // show_rate
    EXPECT_EQ(run()->show_rate, 1);
    // The layout entry opens the editor in a run.
    tap_entry(s, 0);
    g().tap(s->btn_x.num(40), s->btn_y.num(40));
    EXPECT_NE(first_named("ui_get_local"), nullptr);
}

TEST_F(SettingsInRun, TheScreenRatioKeepsTheBandBelowInARun) {
    ui_setting* s = open();
    ASSERT_NE(s, nullptr);
    tap_entry(s, 2);
    s->call_id = 10;   // the ratio popup's answer
    s->call_c_id = 1;
    g().step();
    EXPECT_EQ(global.GHV, 1584);
    EXPECT_EQ(global.dpi_fix_y, 0);
    EXPECT_EQ(SC_INI_R(kSaveSection, "dpi_ratio", 0), 1);
}

TEST_F(SettingsInRun, ThePauseMusicEntryOpensThePlayer) {
    tap_ring(6);
    EXPECT_EQ(g().count<ui_music>(), 1);
}

}  // namespace
}  // namespace game::testing
