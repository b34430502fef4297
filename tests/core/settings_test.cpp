// The player's settings as the app controller reads them at start: defaults on a new save,
// stored values, and the few corrections start-up makes.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/gfx/draw.h"
#include "tests/core/sys_all_fixture.h"

namespace game::testing {
namespace {

using Settings = AppStart;

// Follows the member pointer in the settings table. An unknown key has no entry there, so the key
// must be one the table knows.
double field(const sys_ALL& app, std::string_view key) { return app.*setting_def(key)->field; }

TEST_F(Settings, ANewSaveStartsWithEveryDefault) {
    struct Case {
        const char* key;
        double expected;
    };
    // These are the values held after start, not those in the save: btn_size1 is held as 1 where
    // the save would hold 0.
    const Case cases[] = {
        {"control_mode", 1}, {"control_mode2", 1}, {"hit_ef", 1},     {"flash_ef", 1},
        {"bus_ef", 1},       {"show_fps", 0},      {"show_rate", 0},  {"config_alpha", 0},
        {"music_gain", 0.5}, {"sound_gain", 1},    {"ad_flag", 1},    {"autoup", 1},
        {"autoshot", 0},     {"movetype", 0},      {"movex", 360},    {"movey", 960},
        {"movex2", 300},     {"movey2", 1000},     {"movex3", 420},   {"movey3", 1000},
        {"moveshow", 1},     {"moves", 0},         {"moves2", 0},     {"moves3", 0},
        {"aksx", 100},       {"aksy", 600},        {"akss", 0},       {"aksx2", 620},
        {"aksy2", 600},      {"akss2", 0},         {"camara", 1},     {"save_sp", 0},
        {"seed_f", 0},       {"skip_e", 0},        {"dpi_ratio", 0},  {"window_size", 1.6},
        {"back_mask", 0},    {"floor_mask", 0},    {"main_cc", 0},    {"btn_size1", 1},
        {"btn_size2", 1},    {"G_TILT", 0},
    };
    ASSERT_EQ(std::size(cases), settings_table().size());   // every setting has a row here
    sys_ALL* app = start();
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(field(*app, c.key), c.expected) << c.key;
        // Read by name too, as the screens read them.
        EXPECT_DOUBLE_EQ(app->get_field(c.key).num(), c.expected) << c.key;
    }
}

TEST_F(Settings, StoredValuesReachTheirFields) {
    put_save({{"music_gain", "0.3"}, {"control_mode", "0"}, {"movex2", "250"},
              {"skip_e", "1"}, {"G_TILT", "1"}, {"dpi_ratio", "0.5"}, {"akss2", "2"}});
    sys_ALL* app = start();
    EXPECT_DOUBLE_EQ(app->music_gain, 0.3);
    EXPECT_DOUBLE_EQ(app->control_mode, 0);
    EXPECT_DOUBLE_EQ(app->movex2, 250);
    EXPECT_DOUBLE_EQ(app->skip_e, 1);
    EXPECT_DOUBLE_EQ(app->G_TILT, 1);
    EXPECT_DOUBLE_EQ(app->dpi_ratio, 0.5);
    EXPECT_DOUBLE_EQ(app->akss2, 2);
    EXPECT_DOUBLE_EQ(app->sound_gain, 1);   // absent keys still take their defaults
}

TEST_F(Settings, AHitEffectAboveOneIsRewrittenToOneInFieldAndSave) {
    put_save({{"hit_ef", "2"}});
    sys_ALL* app = start();
    EXPECT_DOUBLE_EQ(app->hit_ef, 1);
    // The fallback -1 shows that the key was rewritten, not removed.
    EXPECT_DOUBLE_EQ(SC_INI_R(kSaveSection, "hit_ef", -1), 1);
}

TEST_F(Settings, ButtonSizesAreStoredFromZeroAndHeldFromOne) {
    struct Case { const char* stored; double field; };
    for (const Case& c : {Case{"0", 1}, Case{"1", 2}, Case{"3", 4}}) {
        put_save({{"btn_size1", c.stored}, {"btn_size2", c.stored}});
        sys_ALL* app = start();
        EXPECT_DOUBLE_EQ(app->btn_size1, c.field) << c.stored;
        EXPECT_DOUBLE_EQ(app->btn_size2, c.field) << c.stored;
        // If start wrote the held value back, the size would grow by one at each launch.
        EXPECT_EQ(key("btn_size1"), c.stored);   // the save keeps the 0-based value
        // Without this the next round would run beside the old controller.
        eng::instance_destroy(*app);
    }
}

TEST_F(Settings, TheWindowShrinkIsTheDesktopsOnly) {
    struct Case { Platform platform; const char* stored; double field; };
    // A null stored value means the key is absent. On the desktop zero and negative sizes fall
    // back to 1.6, while positive ones are held between the two limits, so 1e-9 and 1e18 end at
    // one limit each. On the phones the stored value is ignored and the field is 1.
    const Case cases[] = {
        {Platform::windows, nullptr, 1.6}, {Platform::windows, "2", 2},
        {Platform::android, "1.6", 1},     {Platform::ios, nullptr, 1},
        // A damaged save: the window stays one a screen can show and an int can measure.
        {Platform::windows, "1e-9", kLeastWindowShrink}, {Platform::windows, "1e18", kMostWindowShrink},
        {Platform::windows, "-2", 1.6},                 {Platform::windows, "0", 1.6},
    };
    for (const Case& c : cases) {
        set_platform(c.platform);
        // An empty save is written too, or the window_size of the case before would be read again.
        if (c.stored) put_save({{"window_size", c.stored}});
        else put_save({});
        sys_ALL* app = start();
        EXPECT_DOUBLE_EQ(app->window_size, c.field) << static_cast<int>(c.platform) << " " << (c.stored ? c.stored : "-");
        eng::instance_destroy(*app);
    }
}

TEST_F(Settings, TheThemeColourIsTheHueHalfwayToWhite) {
    const int white = eng::make_colour_rgb(255, 255, 255);
    EXPECT_EQ(main_ccr_of(0), white);
    // Hue 0 would be red; 0 means "no theme", so it is white, not pale red.
    const int pale = eng::merge_colour(eng::make_colour_hsv(0.5 * 255, 130, 240), white, 0.5);
    EXPECT_EQ(main_ccr_of(0.5), pale);
    EXPECT_NE(main_ccr_of(0.5), white);

    put_save({{"main_cc", "0.5"}});
    // The same colour must come out when the fraction is read from the save at start.
    EXPECT_EQ(start()->main_ccr, pale);
}

TEST_F(Settings, UnknownKeysHaveNoDefault) {
    EXPECT_EQ(setting_def("no_such_setting"), nullptr);
    // Gives 0 instead of following the missing entry, so a caller cannot tell an unknown name from
    // a real default of 0.
    EXPECT_DOUBLE_EQ(setting_default("no_such_setting"), 0);
    set_platform(Platform::android);
    // The default is worked out for the platform in force at the call: 1 here, 1.6 on the desktop.
    EXPECT_DOUBLE_EQ(setting_default("window_size"), 1);
}

}  // namespace
}  // namespace game::testing
