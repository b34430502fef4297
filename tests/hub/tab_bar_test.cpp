// The hub's tab bar: which screen each tab opens and closes, the corner buttons, what
// blocks the bar, and the Back key's quit question.
#include "achievements/ui_flag.h"
#include "achievements/ui_medal.h"
#include "art/art.h"
#include "companions/ui_elf.h"
#include "core/sys_all.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "effects/screen_fx.h"
#include "engine/gfx/image.h"
#include "growth/ui_rebirth.h"
#include "hub/theatre_draw.h"
#include "hub/ui_get_swipe.h"
#include "engine/gfx/draw.h"
#include "engine/audio/sound.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Each case starts in the hub on the theatre tab and works the bar with real taps. The helpers
// count instead of find, so a case can tell one screen from two of the same kind.
class TabBar : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        to_hub();
    }
    // Counts plays by the sound's name over the whole run, so a case notes the count first and
    // compares it after its tap. With no entry for number 16 the count is 0.
    int clicks() const {
        const eng::SoundData* d = eng::sounds().get(sound_of_number(16));
        return d ? g->count_plays(d->name) : 0;
    }
    // Compares run-time type names, which reaches screens whose headers are not included here,
    // such as sys_dic. A screen that is still closing counts until it is destroyed.
    static int screens(std::string_view name) {
        int n = 0;
        eng::world().with<eng::Instance>([&](eng::Instance& i) {
            if (i.object_type().name == name) ++n;
        });
        return n;
    }
};

TEST_F(TabBar, TheHubStartsOnTheTheatreTab) {
    EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
    EXPECT_NE(g->first<sys_level>(), nullptr);
    EXPECT_TRUE(g->drew_text("出击"));
    EXPECT_TRUE(g->drew_text("联赛"));
    // The first visit marks the story as seen, so the next launch skips the intro.
    EXPECT_EQ(SC_INI_R("game_db", "g_guide_r", 0), 1);
    relaunch();
    EXPECT_EQ(g->first<ui_logo>()->first_game, 1);
}

TEST_F(TabBar, EachTabOpensItsScreenAndClosesThePreviousOne) {
    tap_button(kTabSortie);
    EXPECT_EQ(global.G_MAIN_UI, kTabSortie);
    ui_start* start = g->first<ui_start>();
    ASSERT_NE(start, nullptr);
    tap_button(kTabLeague);
    EXPECT_EQ(global.G_MAIN_UI, kTabLeague);
    // The old screen is not destroyed by the switch, only put into its closing state, so the
    // pointer taken before the tap can still be read here.
    EXPECT_EQ(start->pp, kStartClosing);
    EXPECT_EQ(start->depth, -3999);
    eng::Instance* league = first_named("ui_high");
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->get_field("canbe_join").num(), 1);   // sign-up allowed from the bar
    tap_button(kTabDictionary);
    EXPECT_EQ(global.G_MAIN_UI, kTabDictionary);
    // This screen is known only by name, so its state is read as a field; 9 is the value it takes
    // once another tab has closed it.
    EXPECT_EQ(league->get_field("pp").num(), 9);
    // Both left screens must finish closing by themselves. Only then does a single sys_dic show
    // that three quick switches left nothing doubled.
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_start>() && !first_named("ui_high"); }, 300));
    EXPECT_EQ(screens("sys_dic"), 1);
}

TEST_F(TabBar, AScreenStillClosingKeepsItsTabShutWithoutASound) {
    tap_button(kTabDictionary);
    tap_button(kTabTheatre);
    ASSERT_NE(first_named("sys_dic"), nullptr);   // still fading out
    // Taken after the two accepted taps, so only the refused tap lies between this count and the
    // first comparison. Once the old screen is gone the same tap adds exactly one click.
    const int before = clicks();
    tap_button(kTabDictionary);
    EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
    EXPECT_EQ(clicks(), before);
    ASSERT_TRUE(g->step_until([&] { return first_named("sys_dic") == nullptr; }, 300));
    tap_button(kTabDictionary);
    EXPECT_EQ(global.G_MAIN_UI, kTabDictionary);
    EXPECT_EQ(screens("sys_dic"), 1);
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(TabBar, TheCurrentTabOnlyStopsTheAutomaticPull) {
    // Raised by hand, so the 0 below is a change made since and not the starting value.
    g->first<sys_level>()->auto_get = 1;
    tap_button(kTabTheatre);
    EXPECT_EQ(g->first<sys_level>()->auto_get, 0);
    EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
    EXPECT_EQ(g->first<ui_start>(), nullptr);
}

TEST_F(TabBar, SettingsAndInboxCloseEachOtherAndStayOpenOnASecondPress) {
    tap_button(kBtnSettings);
    eng::Instance* settings = first_named("ui_setting");
    ASSERT_NE(settings, nullptr);
    // The second press comes while the screen is well open. It must neither add another ui_setting
    // nor start the closing, so pp stays 0 until the inbox is pressed and turns it to 9.
    g->step(15);
    tap_button(kBtnSettings);
    EXPECT_EQ(screens("ui_setting"), 1);
    EXPECT_EQ(settings->get_field("pp").num(), 0);
    tap_button(kBtnInbox);
    EXPECT_EQ(settings->get_field("pp").num(), 9);
    eng::Instance* inbox = first_named("ui_message");
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->depth, -4010);
    tap_button(kTabSortie);   // a tab leaves the corner screen open
    EXPECT_EQ(global.G_MAIN_UI, kTabSortie);
    EXPECT_EQ(inbox->get_field("pp").num(), 0);
}

TEST_F(TabBar, ABlockingPopupOrAnOpenPromptStopsTabsCornersAndTheBackKey) {
    // Round 0 blocks with an open message box, round 1 with the G_TAPING flag alone and no prompt
    // behind it.
    for (int blocker = 0; blocker < 2; ++blocker) {
        SCOPED_TRACE(blocker);
        if (blocker == 0) s_call_info(0, "x");
        else global.G_TAPING = 1;
        g->step(2);
        tap_button(kTabSortie);
        tap_button(kBtnSettings);
        // In round 0 the blocker is itself a ui_info, so Back is checked for adding no box, not
        // for there being none.
        const int boxes = g->count<ui_info>();
        g->tap_key(8);
        EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
        EXPECT_EQ(g->first<ui_start>(), nullptr);
        EXPECT_EQ(first_named("ui_setting"), nullptr);
        EXPECT_EQ(g->count<ui_info>(), boxes);
        // Both blockers are lifted whichever was used, so the next round begins unblocked.
        close_boxes();
        global.G_TAPING = 0;
        g->step(2);
    }
}

TEST_F(TabBar, TheBackKeyAsksWhetherToQuit) {
    g->tap_key(8);
    EXPECT_EQ(box_text(), "是否直接退出游戏？");
}

TEST_F(TabBar, TheBarEasesToTheTallScreenOffset) {
    auto* all = g->first<sys_ALL>();
    ASSERT_NE(all, nullptr);
    // The target ratio is forced by hand. One step later the offset must lie strictly between 0
    // and 304, which a jump straight to the end would fail.
    all->dpi_ratio = 1;
    g->step(1);
    EXPECT_GT(global.dpi_fix_y, 0);
    EXPECT_LT(global.dpi_fix_y, 304);
    // An exact match is wanted: the easing has to land on 304 and not just creep towards it.
    ASSERT_TRUE(g->step_until([&] { return global.dpi_fix_y == 304; }, 200));
    // One more step lets the bar place its buttons with the final offset. With the view's top at
    // 0, the first button then sits at 304 + 1246 = 1550.
    g->step(1);
    const double top = eng::view_get().y;
    EXPECT_DOUBLE_EQ(g->first<draw_ui_high>()->btn_y.num(0), top + 304 + 1246);
}

// Lambdas without captures convert to this plain function pointer, and the cast in each gives them
// all the same return type.
TEST_F(TabBar, EveryPopupOfTheBlockingListStopsTheBar) {
    using Maker = eng::Instance* (*)();
    struct Case {
        const char* name;
        Maker make;
    } cases[] = {
        {"ui_rebirth", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_rebirth>(360, 640)); }},
        {"ui_get_swipe", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_get_swipe>(0, 0)); }},
        {"ui_flag", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_flag>(0, 0)); }},
        {"ui_music", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_music>(0, 0)); }},
        {"ui_notice", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_notice>(0, 0)); }},
        {"ui_elf", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_elf>(0, 0)); }},
        {"ui_medal", [] { return static_cast<eng::Instance*>(eng::instance_create<ui_medal>(0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Instance* popup = c.make();
        ASSERT_NE(popup, nullptr);
        g->step(2);
        // The popup has to survive its first two steps, or the ignored taps below would prove
        // nothing about it.
        ASSERT_NE(first_named(c.name), nullptr);
        // Both a tab and a corner button are tried against this count; a refused tap opens nothing
        // and makes no click.
        const int before = clicks();
        tap_button(kTabLeague);
        tap_button(kBtnInbox);
        EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
        EXPECT_EQ(first_named("ui_high"), nullptr);
        EXPECT_EQ(first_named("ui_message"), nullptr);
        EXPECT_EQ(clicks(), before);
        // Removal goes by name because the table holds seven different types. Leaving one behind
        // would block the bar in the later rounds and in the final tap.
        eng::world().with<eng::Instance>([&](eng::Instance& i) {
            if (i.object_type().name == c.name) eng::instance_destroy(i);
        });
        close_boxes();
        g->step(2);
    }
    // With them gone the bar answers again.
    tap_button(kTabLeague);
    EXPECT_EQ(global.G_MAIN_UI, kTabLeague);
}

TEST_F(TabBar, LeavingTheTheatreClosesItsHeroPanelAndComingBackWipesTheScreen) {
    sys_level* lv = g->first<sys_level>();
    // Opened by hand; leaving through the mode select must put it back to 0.
    lv->show_ability = 1;
    ui_start* start = open_mode_select();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(lv->show_ability, 0);
    // The wipe belongs to the way back only: none may exist after leaving, and one must exist
    // after the theatre tab is tapped.
    EXPECT_FALSE(g->exists<ef_down_change>());
    tap_button(kTabTheatre);
    EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
    EXPECT_TRUE(g->exists<ef_down_change>());
    EXPECT_EQ(start->pp, kStartClosing);
}

TEST_F(TabBar, ThePageArrowsShowAfterAPageChangeThenSlideAway) {
    sys_level* lv = g->first<sys_level>();
    // A negative arrow_time is the span in which the arrows stay shown. From 0 on, the same
    // counter drives the slide.
    lv->arrow_time = -180;
    lv->arrow_x = 60;   // half gone when the page changed: it springs home
    g->step(40);
    const double top = eng::view_get().y + global.dpi_fix_y;
    EXPECT_LT(std::fabs(lv->arrow_x), 5);
    // Compared with the current arrow_x and not with a bare 690, since the spring may still be up
    // to 5 away from home.
    EXPECT_NEAR(lv->btn_x.num(14), 690 + lv->arrow_x, 1e-9);
    EXPECT_DOUBLE_EQ(lv->btn_y.num(14), top + 1060);
    EXPECT_DOUBLE_EQ(lv->btn_y.num(15), top + 1140);
    EXPECT_EQ(lv->btn_area.num(15), 40);
    // Shown: both triangles near the right edge.
    int near_edge = 0;
    // Each match adds 1. The window surrounds both arrows, which stand near x 690 at 1060 and 1140
    // below the top.
    for (const eng::DrawCall& c : g->drawn())
        near_edge += c.kind == eng::DrawKind::triangle && c.x > 640 && c.x < 740 && c.y > top + 1000 &&
                     c.y < top + 1200 && c.colour == 0xFFFFFF;
    EXPECT_GE(near_edge, 2);
    ASSERT_TRUE(g->step_until([&] { return lv->arrow_time >= 0; }, 200));
    g->step(25);
    // While sliding, the shift is twice the counter: 25 gives 50, and 50 gives the full 100.
    EXPECT_NEAR(lv->arrow_x, 2 * lv->arrow_time, 1e-9);
    ASSERT_TRUE(g->step_until([&] { return lv->arrow_time >= 50; }, 60));
    // The counter may run on past 50 here, yet the shift must stay at 100, which puts the button
    // at 690 + 100 = 790.
    g->step(10);
    EXPECT_EQ(lv->arrow_x, 100);   // slid off by 100 and kept there
    EXPECT_EQ(lv->btn_x.num(15), 790);
}

TEST_F(TabBar, TheSettingsButtonGlidesToTheTopCentreWhileItsScreenIsUp) {
    double top = eng::view_get().y + global.dpi_fix_y;
    const draw_ui_high* bar = g->first<draw_ui_high>();
    EXPECT_EQ(bar->btn_x.num(kBtnSettings), 670);
    EXPECT_EQ(bar->btn_y.num(kBtnSettings), top + 50);
    EXPECT_EQ(bar->btn_x.num(kBtnInbox), 50);
    tap_button(kBtnSettings);
    eng::Instance* settings = first_named("ui_setting");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(g->step_until([&] { return settings->image_alpha >= 1; }, 200));
    g->step(80);
    // Read again, because the view or the tall-screen offset may have moved during the steps since
    // the first reading.
    top = eng::view_get().y + global.dpi_fix_y;
    // The glide is allowed to be up to 1 short of its goal, while the inbox button must not have
    // moved at all.
    EXPECT_NEAR(bar->btn_x.num(kBtnSettings), 360, 1);
    EXPECT_NEAR(bar->btn_y.num(kBtnSettings), top + 145, 1);
    EXPECT_EQ(bar->btn_x.num(kBtnInbox), 50);   // the other stays home
}

TEST_F(TabBar, EachTabWhenCurrentIsDrawnInItsColourWithItsIcon) {
    struct Case {
        int tab;
        int r, g, b;
    } cases[] = {{kTabSortie, 255, 95, 90}, {kTabTheatre, 255, 27, 125}, {kTabDictionary, 51, 167, 247},
                 {kTabLeague, 232, 200, 104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tap_button(c.tab);
        g->step(30);
        const eng::Image img = g->shot_frame();
        // Saved before the pixel checks, so a failing run still leaves its picture to look at.
        EXPECT_TRUE(eng::image_save_png(img, shot_path(std::string("hub_tab_") +
                                                 std::to_string(c.tab) + ".png")));
        ASSERT_EQ(img.w, 720);
        const draw_ui_high* bar = g->first<draw_ui_high>();
        const eng::ViewRect v = eng::view_get();
        for (int k = 0; k < 4; ++k) {
            // Button positions are in world units; taking off the view's corner turns them into
            // pixels of the shot.
            const int x = static_cast<int>(bar->btn_x.num(static_cast<std::size_t>(k)) - v.x);
            const int y = static_cast<int>(bar->btn_y.num(static_cast<std::size_t>(k)) - v.y);
            const eng::Rgba rim = img.at(x - 44, y);
            // Every channel must be within 40 of the tab's colour. Sortie and theatre share a red
            // of 255 but differ in green by 95 - 27 = 68, so neither can pass for the other.
            const bool lit = std::abs(rim.r - c.r) < 40 && std::abs(rim.g - c.g) < 40 && std::abs(rim.b - c.b) < 40;
            // The button index is compared with the tab constant directly, so the four tabs have
            // to keep numbers 0 to 3 in button order.
            EXPECT_EQ(lit, k == c.tab) << k;
            // The icon: white above the caption on every tab, brighter on the current one.
            int white = 0;
            // A grid of 16 rows by 15 columns, 240 samples in all, of which more than 12 must be
            // nearly white. Only the current tab is held to that number.
            for (int dy = -36; dy <= -6; dy += 2)
                for (int dx = -14; dx <= 14; dx += 2) {
                    const eng::Rgba p = img.at(x + dx, y + dy);
                    white += p.r > 200 && p.g > 200 && p.b > 200;
                }
            if (k == c.tab) {
                EXPECT_GT(white, 12) << k;
            }
        }
        // The corner buttons: a grey disc with a dark gear or letter in it.
        for (int k : {kBtnSettings, kBtnInbox}) {
            const int x = static_cast<int>(bar->btn_x.num(static_cast<std::size_t>(k)) - v.x);
            const int y = static_cast<int>(bar->btn_y.num(static_cast<std::size_t>(k)) - v.y);
            EXPECT_GT(img.at(x - 30, y).r, 150) << k;
            int dark = 0;
            // Fifteen samples along one row, 12 below the centre for the gear and 4 below for the
            // letter; at least four must be dark.
            for (int dx = -14; dx <= 14; dx += 2) dark += img.at(x + dx, y + (k == kBtnSettings ? 12 : 4)).r < 110;
            EXPECT_GT(dark, 3) << k;
        }
    }
}

}  // namespace
}  // namespace game::testing
