// The settings screen in the theatre: what a new save shows, what each switch and slider
// writes and does at once, the volumes saved on closing, the tips, the tabs' gates and the
// rename questions.
#include <cmath>
#include <string>

#include "core/run_values.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/sys_all.h"
#include "engine/input/prompt.h"
#include "engine/util/clock.h"
#include "hub/ui_get_swipe.h"
#include "hub/ui_setting.h"
#include "tests/support/readable.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

// Drives the settings screen with taps and drags, then compares what is drawn, what the save holds
// and what the running sys_ALL holds. SetUp leaves a hub without boxes. open() creates the screen
// and waits until it is opaque, after which tap_entry and slide aim at the positions the screen
// gave its entries. An entry takes a press only while its own tab is shown, so a test taps the tab
// (entries 0 to 2) first.
class Settings : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        to_hub();
        // box_text() and the ui_info counts below must see only boxes raised by the test itself.
        close_boxes();
        g->step();
    }
    ui_setting* open() {
        ui_setting* s = eng::instance_create<ui_setting>(0, 0);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. If the wait times out, the failure is recorded and the test goes on with the
        // screen as it is.
        EXPECT_TRUE(g->step_until([&] { return s->image_alpha >= 1; }, 200));
        return s;
    }
    // Taps an entry where the screen placed it.
    void tap_entry(ui_setting* s, int k) {
        const auto u = static_cast<std::size_t>(k);
        g->tap(s->btn_x.num(u), s->btn_y.num(u));
    }
    // Opens the popup of a slider entry, drags it to `v` and lets it close with its button.
    void slide(ui_setting* s, int entry, double v) {
        // A failed ASSERT in here leaves only this helper; the calling test carries on with its
        // next line.
        tap_entry(s, entry);
        ui_get_swipe* p = g->first<ui_get_swipe>();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(g->step_until([&] { return p->image_alpha >= 1; }, 100));
        // The track runs 125 to each side of the popup's centre: v = 0 presses its left end, 0.25
        // presses 62.5 left of the centre, 1 its right end.
        g->press(p->x - 125 + 250 * v, p->y);
        g->step();
        g->release();
        g->step();
        const double bx = p->btn_x.num(0), by = p->btn_y.num(0);
        g->tap(bx, by);
        // From here on p points at an instance that no longer exists and must not be read.
        ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_get_swipe>(); }, 100));
        g->step(2);
    }
    static sys_ALL* app() { return eng::first<sys_ALL>(); }
    // No setting tested here takes the value -99, so reading it back means the key was never
    // written, which a default of 0 or 1 could not show.
    static double saved(const char* key) { return SC_INI_R(kSaveSection, key, -99); }
};

TEST_F(Settings, ANewSaveShowsEveryDefaultOnItsTab) {
    ui_setting* s = open();
    g->step();
    for (const char* t : {"正常", "开", "关闭", "关", "简易", "透明:0%", "背景:0%", "楼梯:0%", "换枪:0%", "特技:0%",
                          "存档未上传", "名字:null", "游戏ID:null", "(点击类名查看详情)"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_EQ(s->main_ccr, 0xFFFFFF);
    tap_entry(s, 1);
    g->step();
    for (const char* t : {"关闭", "动态", "随机"}) EXPECT_TRUE(g->drew_text(t)) << t;
    // This option was drawn on the first tab, so its absence shows that the old tab's options are
    // gone, not just covered.
    EXPECT_FALSE(g->drew_text("简易"));
    tap_entry(s, 2);
    g->step();
    for (const char* t : {"开", "关", "16:9"}) EXPECT_TRUE(g->drew_text(t)) << t;
    // Every key the screen edits still holds its default in the save: opening wrote nothing.
    for (const SettingDef& d : settings_table()) EXPECT_EQ(saved(d.key.data()), -99) << d.key;
}

TEST_F(Settings, AnUploadedSaveShowsItsTimeInFull) {
    // Month, day, hour and minute are single digits, so the expected text also checks the zero
    // padding.
    SC_INI_W(kSaveSection, "savetime", eng::from_utc({2026, 3, 7, 8, 9, 10}));
    open();
    g->step();
    EXPECT_TRUE(g->drew_text("存档时间:2026-03-07 08:09:10"));
}

TEST_F(Settings, EachSwitchWritesSaveAndAppAtOnceWithItsEffect) {
    struct Case {
        int tab, entry;
        const char* key;
        // Value after the first tap. The default is the opposite: control_mode goes 1, 0, 1 over
        // the two taps, show_type 0, 1, 0.
        double after;
        // False where only the save is checked. Where true, the app's field is looked up under the
        // same name as the save key.
        bool app_field;
        // An empty notice means that the tap must open no box at all.
        const char* notice;
    };
    const Case cases[] = {
        {0, 10, "control_mode", 0, true, "操作模式已更改\n左手跳跃,右手开火"},
        {0, 9, "control_mode2", 0, true, "操作模式已更改\n左边特技,右手换枪"},
        {0, 11, "hit_ef", 0, true, ""},         {0, 6, "flash_ef", 0, true, ""},
        {0, 19, "bus_ef", 0, true, ""},         {0, 13, "show_type", 1, false, ""},
        {0, 8, "show_type2", 1, false, ""},     {0, 16, "autoshot", 1, true, ""},
        {0, 17, "movetype", 1, true, ""},       {1, 21, "show_fps", 1, true, ""},
        {1, 22, "G_TILT", 1, true, ""},         {1, 23, "show_rate", 1, true, ""},
        {1, 24, "camara", 0, true, ""},         {1, 25, "skip_e", 1, true, ""},
        {1, 26, "seed_f", 1, true, ""},         {2, 31, "ad_flag", 0, true, ""},
        {2, 32, "autoup", 0, true, ""},         {2, 33, "save_sp", 1, true, ""},
    };
    ui_setting* s = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tap_entry(s, c.tab);
        tap_entry(s, c.entry);
        EXPECT_EQ(saved(c.key), c.after);
        if (c.app_field) {
            EXPECT_EQ(app()->get_field(c.key).num(), c.after);
        }
        if (*c.notice) {
            EXPECT_EQ(box_text(), c.notice);
        } else {
            EXPECT_EQ(g->count<ui_info>(), 0);
        }
        // A notice left open would spoil the box count of the next row.
        close_boxes();
        g->step();
        // A second tap flips it back.
        tap_entry(s, c.entry);
        EXPECT_EQ(saved(c.key), 1 - c.after);
        close_boxes();
        g->step();
    }
}

TEST_F(Settings, SlidersAnswerThroughThePopupAndApplyTheirValue) {
    ui_setting* s = open();
    slide(s, 12, 1);
    EXPECT_EQ(saved("config_alpha"), 1);
    EXPECT_EQ(app()->config_alpha, 1);
    g->step();
    EXPECT_TRUE(g->drew_text("透明:MAX"));

    slide(s, 15, 0.5);
    EXPECT_NEAR(saved("btn_size1"), 0.5, 1e-9);
    EXPECT_NEAR(app()->btn_size1, 1.5, 1e-9);   // the app keeps it one-based

    slide(s, 14, 0.25);
    EXPECT_NEAR(app()->back_mask, 0.25, 1e-9);

    tap_entry(s, 1);
    slide(s, 20, 0.5);
    EXPECT_NEAR(app()->main_cc, 0.5, 1e-9);
    // The tint changes both on the open screen and in the app; the first test pins the screen's
    // untouched value as 0xFFFFFF.
    EXPECT_NE(s->main_ccr, 0xFFFFFF);
    EXPECT_NE(app()->main_ccr, 0xFFFFFF);

    tap_entry(s, 2);
    slide(s, 34, 0.5);
    EXPECT_NEAR(app()->dpi_ratio, 0.5, 1e-9);
    EXPECT_EQ(global.GHV, 1432);
    EXPECT_EQ(box_text(), "分辨率:\n720*1432");
    EXPECT_NEAR(global.dpi_fix_y, 152, 1e-9);   // the theatre keeps the band above
}

TEST_F(Settings, VolumesFollowTheFingerAndReachTheSaveOnlyWhenTheScreenCloses) {
    ui_setting* s = open();
    g->press(350, 400);   // music bar: (350 - 150) / 400
    g->step();
    // The same press wanders off the music bar. On that bar's scale x = 700 would give 1.375, yet
    // music stays at 0.5 and sound ends at 1.
    g->move(design(700, 480));   // far right of the sound bar
    g->step();
    g->release();
    g->step();
    EXPECT_NEAR(app()->music_gain, 0.5, 1e-9);
    EXPECT_EQ(app()->sound_gain, 1);
    EXPECT_EQ(saved("music_gain"), -99);

    // A press that starts on an entry never moves a volume, even sliding into its box.
    g->press(s->btn_x.num(10), s->btn_y.num(10));
    g->step();
    // Were the drag to take hold, music would become (200 - 150) / 400 = 0.125.
    g->move(design(200, 400));
    g->step(3);
    g->release();
    g->step();
    EXPECT_NEAR(app()->music_gain, 0.5, 1e-9);

    tap_entry(s, 5);   // close
    // The volumes are read from the save only once the screen is gone, since closing is what
    // writes them.
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_setting>(); }, 200));
    EXPECT_NEAR(saved("music_gain"), 0.5, 1e-9);
    EXPECT_EQ(saved("sound_gain"), 1);
}

TEST_F(Settings, LabelsOpenTheirTipsAndOptionsOfOtherTabsTakeNoPress) {
    ui_setting* s = open();
    g->tap(150, 660 + 65 * 6);   // battle row 6
    // rfind with position 0 can match only at the start, so this tests the tip's heading and
    // leaves its wording free.
    EXPECT_EQ(box_text().rfind("[自动开火]", 0), 0u);
    ui_info* tip = g->first<ui_info>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->strbreak_flag, 1);
    close_boxes();
    g->step();

    tap_entry(s, 2);   // other tab: rows 5 to 7 hold nothing
    for (int row : {5, 6, 7}) {
        // Row 6 is again y = 660 + 390 = 1050, the very spot that opened a tip on the battle tab.
        g->tap(150, 660 + 65 * row);
        EXPECT_EQ(g->count<ui_info>(), 0) << row;
    }
    // Battle entries keep their places but take no press here.
    tap_entry(s, 10);
    // On the battle tab one tap on this entry writes the key, so -99 proves that the press was
    // ignored.
    EXPECT_EQ(saved("control_mode"), -99);
    EXPECT_EQ(g->count<ui_info>(), 0);
}

TEST_F(Settings, TheLayoutEntryAndTheUploadAnswerInTheTheatre) {
    ui_setting* s = open();
    tap_entry(s, 40);
    EXPECT_EQ(box_text(), "剧场内无法进行设置#请进入游戏后再调整");
    EXPECT_FALSE(first_named("ui_get_local"));
    close_boxes();
    g->step();

    tap_entry(s, 2);
    // A positive save_time is a pause still running and refuses the upload; -1 below lets the tap
    // through, which sets the pause anew.
    app()->save_time = 10;
    tap_entry(s, 30);
    EXPECT_EQ(box_text(), "操作过于频繁,请稍后再试");
    close_boxes();
    app()->save_time = -1;
    g->step();
    tap_entry(s, 30);
    EXPECT_EQ(app()->save_time, 3000);   // armed for the next 3000 steps
}

TEST_F(Settings, RenameAsksFirstForFreeThenForFiveHundredStars) {
    struct Case {
        double name_first, stars;
        const char* question;
        bool prompt;
    };
    // The stars are checked after OK, not before the question: 499 gets the same question as 500
    // and is refused only then. 500 exactly is enough.
    const Case cases[] = {
        {0, 0, "是否进行第一次免费改名", true},
        {1, 500, "是否消耗500星星更改名字", true},
        {1, 499, "是否消耗500星星更改名字", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        SC_INI_W(kSaveSection, "name_first", c.name_first);
        set_v2s(51, c.stars);
        ui_setting* s = open();
        tap_entry(s, 4);
        ui_info* box = g->first<ui_info>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, c.question);
        ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.9; }, 200));
        g->tap(box->btn_x.num(0), box->btn_y.num(0));   // OK
        // OK ends in one of two ways: the box goes away, or a box with the refusal is up. Waiting
        // only for the first would time out in the 499 case.
        ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_info>() || box_text() == "没有足够的星星"; }, 200));
        g->step(2);
        if (c.prompt) {
            ASSERT_NE(g->prompt(), nullptr);
            EXPECT_EQ(g->prompt()->caption, "请输入需要更改的名字(最多10个字)");
            EXPECT_EQ(global.G_TAPING, 1);
            // Cancelling must also clear G_TAPING, which is 1 while the prompt is open.
            g->cancel_prompt();
            g->step(2);
            EXPECT_EQ(global.G_TAPING, 0);
        } else {
            EXPECT_EQ(g->prompt(), nullptr);
            EXPECT_EQ(box_text(), "没有足够的星星");
        }
        close_boxes();
        // Each round opens a screen of its own, so the old one has to go first or two would be up
        // at once.
        eng::instance_destroy(*s);
        g->step();
    }
}

// The minimum of three is counted in characters, not bytes, and before blanks are dropped: "阿明" is
// six bytes in UTF-8 but still too short, while "阿 明" passes and is sent as two characters. The
// cut to ten comes after the blanks are gone.
TEST(RenameText, CountsCharactersAsTypedThenDropsBlanksAndCutsToTen) {
    struct Case {
        const char* typed;
        const char* sent;   // "" = too short
    };
    const Case cases[] = {
        {"阿 明", "阿明"},             // three as typed pass; the blank goes
        {"阿明", ""},                  // two characters are too short
        {"ab", ""},
        {"   ", ""},                   // nothing but blanks leaves nothing to send
        {"一二三四五六七八九十十一", "一二三四五六七八九十"},
        {"a\r\nb c", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(rename_text(c.typed), c.sent) << c.typed;
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Settings, TheRunsSeedsReadInsideThePanel) {
    sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    // Both seed texts must be non-empty, because the search below would find an empty one in every
    // drawn text.
    app->rd_seed_str = "真爱金牛秘密飞高高子弹狮子";
    app->rd_seed2_str = "底框:106 图标:143 装饰:105";
    ui_setting* s = open();
    ASSERT_NE(s, nullptr);
    g->tap(s->btn_x.num(1), s->btn_y.num(1));   // the system tab
    g->step(10);
    ASSERT_EQ(s->seed_f, 0) << "a fresh save draws its seeds";
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path("settings_seeds_450.png")));
    int seeds = 0;
    for (const eng::DrawCall& c : g->drawn()) {
        if (c.kind != eng::DrawKind::text) continue;
        // Each seed must appear unbroken within one drawn text; a line break inside it would hide
        // it from this search.
        if (c.text.find(app->rd_seed_str) == std::string::npos && c.text.find(app->rd_seed2_str) == std::string::npos) continue;
        ++seeds;
        // 25 design px a line, and inside the panel's frame (30 to 690).
        EXPECT_GE(design_line_height(c), 25) << c.text;
        const TextBox b = text_box(c);
        EXPECT_GE(b.l, 30) << c.text;
        EXPECT_LE(b.r, 690) << c.text;
    }
    // Without this count the loop would pass even if no seed were drawn; it also fails when one is
    // drawn twice.
    EXPECT_EQ(seeds, 2);
}

}  // namespace
}  // namespace game::testing
