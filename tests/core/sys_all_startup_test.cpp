// The app controller's start-up: the save migrations on a first and a later start, the
// state it leaves behind, the window fit, and a save that fails its test.
#include <gtest/gtest.h>

#include "core/run_values.h"
#include "engine/app/app.h"
#include "tests/core/sys_all_fixture.h"

namespace game::testing {
namespace {

using Startup = AppStart;

// No save exists beforehand, so each key read here was written by the start-up itself. The digit
// strings are compared whole, which fixes their length as well as their zeros.
TEST_F(Startup, AFirstStartRunsEveryMigrationOnce) {
    start();
    EXPECT_EQ(key("v401"), "4");
    EXPECT_EQ(key("bug1"), "1");
    EXPECT_EQ(key("ver"), "6003");
    EXPECT_EQ(key("starmedal_star"), "100");
    EXPECT_EQ(key("starmedal_len"), "6");
    EXPECT_EQ(key("starmedal_str"), "");
    EXPECT_EQ(key("pdetail"), "");
    EXPECT_EQ(key("flag_id"), "100999999");
    EXPECT_EQ(key("awake_lv"), std::string(72, '0'));
    EXPECT_EQ(key("awake_alv"), std::string(288, '0'));
    EXPECT_EQ(key("awake_clv"), std::string(108, '0'));
    EXPECT_EQ(key("spelfad"), std::string(26, '0'));
    EXPECT_EQ(key("spelfad2"), std::string(26, '0'));
    EXPECT_EQ(key("ac0"), std::string(500, '0'));
    EXPECT_TRUE(seal_ok(text()));
    EXPECT_FALSE(frozen());
}

TEST_F(Startup, ALaterStartWritesNothing) {
    start();
    // The first controller has to go before start() creates another one.
    eng::instance_destroy(*app_);
    const std::string before = text();
    // Equal text alone would not reveal a rewrite with the same bytes. The inode and modification
    // time do.
    const FileStamp was = stamp();
    start();
    EXPECT_EQ(text(), before);
    EXPECT_EQ(stamp(), was);   // not even rewritten with the same bytes
}

// The markers are set part of the way: v401 goes from 1 to 4 and ver from 6001 to 6003. The values
// 5 and 9 differ from what a first start writes, so a repeated step would overwrite them visibly.
TEST_F(Startup, EachMarkerStepRunsFromWhereTheSaveStands) {
    // A save that went through the first steps in an older version, still holding ac_p.
    put_save({{"awake_lv", "5" + std::string(71, '0')}, {"bug1", "1"}, {"v401", "1"},
              {"ac_p", "123"}, {"ver", "6001"}, {"starmedal_len", "9"}});
    start();
    EXPECT_FALSE(has_key("ac_p"));
    EXPECT_EQ(key("v401"), "4");
    EXPECT_EQ(key("ver"), "6003");
    // Steps already behind it are not run again.
    EXPECT_EQ(key("awake_lv"), "5" + std::string(71, '0'));
    EXPECT_EQ(key("starmedal_len"), "9");
    // A first start creates this key. Its absence shows that the step which writes it lies behind
    // the marker and was skipped.
    EXPECT_FALSE(has_key("spelfad"));
    EXPECT_TRUE(seal_ok(text()));
}

TEST_F(Startup, TheEntryBookIsResealedInItsLettersAndDigitsForm) {
    put_save({{"v401", "2"}});
    put("[mt]\nnum=\"1\"\nmt0=\"A-1|b_2\"\n", kBookFile);   // an unsealed book of an old version
    start();
    // The book is checked with the second argument set, unlike the main save, so its seal has to
    // hold in that other form.
    EXPECT_TRUE(seal_ok(text(kBookFile), true));
    EXPECT_EQ(key("v401"), "4");
}

TEST_F(Startup, ANewerDataVersionIsKept) {
    // The other markers are already at their final values, leaving the version as the thing under
    // test: 7000 is above 6003 and must not be lowered.
    put_save({{"v401", "4"}, {"bug1", "1"}, {"awake_lv", std::string(72, '0')}, {"ver", "7000"}});
    start();
    EXPECT_EQ(key("ver"), "7000");
}

TEST_F(Startup, LeavesTheRunValuesGlobalsAndTimersAsAFreshAppHasThem) {
    // Three different numbers make a mix-up visible: 1234 is expected in slot 51, 3 in slot 9, and
    // 7 in the hero global.
    put_save({{"d_star", "1234"}, {"g_hard", "3"}, {"g_hero", "7"}});
    // These globals are dirtied on purpose before the start. The checks for 1, -1 and 0 below then
    // show that start-up sets them itself.
    global.GAME_SPEED = 0.2;
    global.g_guide = 5;
    global.G_UI_ISOPEN = 1;
    sys_ALL* app = start();
    EXPECT_TRUE(eng::exists<sys_ban>());
    struct Slot { double slot, value; };
    for (const Slot& s : {Slot{0, 0}, Slot{1, 0}, Slot{2, 6}, Slot{3, 20}, Slot{4, 0}, Slot{5, 30},
                          Slot{9, 3}, Slot{12, 0}, Slot{51, 1234}})
        EXPECT_DOUBLE_EQ(get_v2s(s.slot), s.value) << "slot " << s.slot;
    EXPECT_DOUBLE_EQ(global.g_hero, 7);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 1);
    EXPECT_DOUBLE_EQ(global.g_guide, -1);
    EXPECT_DOUBLE_EQ(global.G_UI_ISOPEN, 0);
    EXPECT_DOUBLE_EQ(global.hero_max, 13);
    EXPECT_DOUBLE_EQ(global.g_item_show, -1);
    EXPECT_DOUBLE_EQ(global.dic_map_hard, 1);
    EXPECT_DOUBLE_EQ(global.IDCARD_CK, 1);
    EXPECT_DOUBLE_EQ(global.g_gunid, 1);
    // The size is asserted first, because the loop below indexes all 26 entries.
    ASSERT_EQ(global.g_shop_save.size(), 26u);
    // Entries 18 and 19 start at 0 while the others start at -1.
    for (std::size_t i = 0; i < 26; ++i)
        EXPECT_DOUBLE_EQ(global.g_shop_save.num(i), i == 18 || i == 19 ? 0 : -1) << i;

    EXPECT_DOUBLE_EQ(app->alarms[3], 3000);
    EXPECT_DOUBLE_EQ(app->alarms[4], 6000);
    EXPECT_DOUBLE_EQ(app->alarms[7], 600);
    // -1 means the alarm is not running. It is the one armed when the save fails its test, so it
    // has to be idle after a good load.
    EXPECT_DOUBLE_EQ(app->alarms[5], -1);
    EXPECT_EQ(app->idcc, eng::GArray({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(app->snd_time, eng::GArray({0, 0, 0, 0, 0}));
    // -1 marks a channel with nothing playing, the same value the radio tests write to make a
    // track end.
    EXPECT_EQ(app->snd_bgm, eng::GArray({-1, -1, -1, -1}));
    EXPECT_EQ(app->snd_bgm_l, eng::GArray({0, 0, 0, 0}));
    EXPECT_EQ(app->play_list, eng::GArray({0}));
    EXPECT_DOUBLE_EQ(app->coinPitch, 0.8);
    EXPECT_DOUBLE_EQ(app->auto_up_save_time, 1);
    EXPECT_DOUBLE_EQ(app->call_die, -1);
    EXPECT_TRUE(app->persistent);
    EXPECT_FALSE(eng::input_double_tap_second_button());
}

TEST_F(Startup, HoldsTheParticleHandlesAndFonts) {
    sys_ALL* app = start();
    EXPECT_TRUE(eng::part_system_exists(app->_p_ui));
    EXPECT_TRUE(eng::part_system_exists(app->_p_OBJ));
    EXPECT_GE(app->_p_cir_t, 0);
    EXPECT_TRUE(eng::font_exists(static_cast<int>(app->t_font)));
    eng::instance_destroy(*app);   // the end of the app frees the text font
    EXPECT_FALSE(eng::font_exists(static_cast<int>(app->t_font)));
}

TEST_F(Startup, FitsTheWindowToTheSettings) {
    struct Case { Platform platform; const char* ratio; int w, h; double ghv; };
    // The height follows 1280 + 304 * ratio, so 0.5 gives 1432 and 1 gives 1584. The desktop
    // window shows this at 0.625 scale: 720 becomes 450 and 1584 becomes 990.
    const Case cases[] = {
        {Platform::windows, "0", 450, 800, 1280},
        {Platform::windows, "1", 450, 990, 1584},
        {Platform::android, "0", 720, 1280, 1280},
        {Platform::android, "0.5", 720, 1432, 1432},
    };
    for (const Case& c : cases) {
        set_platform(c.platform);
        put_save({{"dpi_ratio", c.ratio}, {"v401", "4"}});
        sys_ALL* app = start();
        EXPECT_EQ(eng::window_get_width(), c.w) << c.ratio;
        EXPECT_EQ(eng::window_get_height(), c.h) << c.ratio;
        EXPECT_DOUBLE_EQ(global.GHV, c.ghv);
        EXPECT_DOUBLE_EQ(eng::view_get().h, c.ghv);
        // One controller is removed before the next case writes a new save and starts its own.
        eng::instance_destroy(*app);
    }
}

TEST_F(Startup, ASaveThatFailsItsTestIsNeverWrittenAndEndsTheApp) {
    put_save({{"hit_ef", "2"}, {"music_gain", "0.3"}});
    put(text() + "x");   // anything after the trailer breaks it
    // Taken after the damage, so the later comparisons prove that the file keeps even its broken
    // bytes.
    const std::string damaged = text();
    sys_ALL* app = start();
    EXPECT_TRUE(frozen());
    EXPECT_EQ(text(), damaged);            // no migration, no hit_ef rewrite
    EXPECT_DOUBLE_EQ(app->sound_gain, 1);  // reads still give their defaults
    ASSERT_DOUBLE_EQ(app->alarms[5], 5);

    // The alarm stands at 5, so four steps must show nothing and the fifth opens the box.
    step(4);
    EXPECT_FALSE(eng::exists<ui_info>());
    step();
    ASSERT_TRUE(eng::exists<ui_info>());   // the data-abnormal box, five steps on
    EXPECT_DOUBLE_EQ(app->gameend, 9);
    // The controller remembers the id of the box. As long as that box exists no close request goes
    // out.
    EXPECT_DOUBLE_EQ(app->call_die, eng::first<ui_info>()->id());
    step(3);
    EXPECT_TRUE(closes_.empty());          // the app waits for the box

    // Destroying the box stands for the player dismissing it. On the next step the controller sees
    // it gone and makes a forced end.
    eng::instance_destroy(*eng::first<ui_info>());
    step();
    ASSERT_FALSE(closes_.empty());
    EXPECT_EQ(closes_.front(), "1");
    EXPECT_DOUBLE_EQ(global.OFF_GAME, 1);
    EXPECT_EQ(text(), damaged);
}

TEST_F(Startup, TheCatalogueIsBuiltBeforeAnythingReadsIt) {
    sys_ALL* app = start();
    ASSERT_NE(app->strings, nullptr);
    // Compares addresses and not contents: the free function and the controller must return the
    // very same string object.
    EXPECT_EQ(&app->strings->s_get_str(2, 0), &s_get_str(2, 0));   // the one catalogue, no copy
    EXPECT_EQ(app->strings->s_get_str(2, 0), "无");
}

}  // namespace
}  // namespace game::testing
