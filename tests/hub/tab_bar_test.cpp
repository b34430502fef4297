// The hub's tab bar: which screen each tab opens and closes, the corner buttons, what
// blocks the bar, and the Back key's quit question.
#include "art/art.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/audio/sound.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

class TabBar : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        to_hub();
    }
    int clicks() const {
        const eng::SoundData* d = eng::sounds().get(sound_of_number(16));
        return d ? g->count_plays(d->name) : 0;
    }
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
    EXPECT_EQ(start->pp, kStartClosing);
    EXPECT_EQ(start->depth, -3999);
    eng::Instance* league = first_named("ui_high");
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->get_field("canbe_join").num(), 1);   // sign-up allowed from the bar
    tap_button(kTabDictionary);
    EXPECT_EQ(global.G_MAIN_UI, kTabDictionary);
    EXPECT_EQ(league->get_field("pp").num(), 9);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_start>() && !first_named("ui_high"); }, 300));
    EXPECT_EQ(screens("sys_dic"), 1);
}

TEST_F(TabBar, AScreenStillClosingKeepsItsTabShutWithoutASound) {
    tap_button(kTabDictionary);
    tap_button(kTabTheatre);
    ASSERT_NE(first_named("sys_dic"), nullptr);   // still fading out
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
    for (int blocker = 0; blocker < 2; ++blocker) {
        SCOPED_TRACE(blocker);
        if (blocker == 0) s_call_info(0, "x");
        else global.G_TAPING = 1;
        g->step(2);
        tap_button(kTabSortie);
        tap_button(kBtnSettings);
        const int boxes = g->count<ui_info>();
        g->tap_key(8);
        EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
        EXPECT_EQ(g->first<ui_start>(), nullptr);
        EXPECT_EQ(first_named("ui_setting"), nullptr);
        EXPECT_EQ(g->count<ui_info>(), boxes);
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
    all->dpi_ratio = 1;
    g->step(1);
    EXPECT_GT(global.dpi_fix_y, 0);
    EXPECT_LT(global.dpi_fix_y, 304);
    ASSERT_TRUE(g->step_until([&] { return global.dpi_fix_y == 304; }, 200));
    g->step(1);
    const double top = eng::view_get().y;
    EXPECT_DOUBLE_EQ(g->first<draw_ui_high>()->btn_y.num(0), top + 304 + 1246);
}

}  // namespace
}  // namespace game::testing
