// Esc (the Back key) in the hub, pressed as a player presses it: one press does one thing.
// The innermost open layer closes, and only with nothing open does the bar ask whether to quit.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/keys.h"
#include "hub/draw_ui_high.h"
#include "hub/sys_dic.h"
#include "hub/ui_start.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class HubBackKey : public TheatreTest {
public:
    // What the cases below open and look at.
    using TheatreTest::g;
    using TheatreTest::go_page;
    using TheatreTest::lv;
    using TheatreTest::open_mode_select;
    using TheatreTest::tap_button;
    using TheatreTest::tap_theatre;

    void SetUp() override {
        TheatreTest::SetUp();
        enter();
    }
    // The encyclopedia on the page behind a home quadrant (0 catalogue, 1 scenes), opened
    // from the hero page with the talent bar open (leaving the theatre closes it).
    void dic_page(int quadrant) {
        go_page(1);
        tap_theatre(kBtnTalentPanel);
        g->step(20);
        ASSERT_EQ(lv->show_ability, 1);
        tap_button(kTabDictionary);
        sys_dic* d = g->first<sys_dic>();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(g->step_until([&] { return d->pp == 0 && d->anitime > 1.2; }, 300));
        g->tap(quadrant == 0 ? 180 : 540, 320);
        ASSERT_TRUE(g->step_until([&] { return d->pp == 2; }, 300));
        g->step(20);
    }
    void esc() {
        g->tap_key(eng::keys::escape);
        g->step(2);
    }
};

TEST_F(HubBackKey, OnePressClosesTheInnermostLayerAndOnlyWithNothingOpenAsksToQuit) {
    struct Case {
        const char* layer;
        std::function<void(HubBackKey&)> open;
        std::function<bool(HubBackKey&)> is_open;
    } cases[] = {
        {"talent bar",
         [](HubBackKey& t) {
             t.go_page(1);
             t.tap_theatre(kBtnTalentPanel);
         },
         [](HubBackKey& t) { return t.lv->show_ability == 1; }},
        {"help tray",
         [](HubBackKey& t) {
             t.go_page(2);
             t.tap_theatre(39);
         },
         [](HubBackKey& t) { return t.lv->ex_show == 1; }},
        {"extras tray",
         [](HubBackKey& t) {
             t.go_page(2);
             t.tap_theatre(47);
         },
         [](HubBackKey& t) { return t.lv->ex2_show == 1; }},
        {"settings", [](HubBackKey& t) { t.tap_button(kBtnSettings); },
         [](HubBackKey&) { return first_named("ui_setting") != nullptr; }},
        {"inbox", [](HubBackKey& t) { t.tap_button(kBtnInbox); },
         [](HubBackKey&) { return first_named("ui_message") != nullptr; }},
        {"mode select", [](HubBackKey& t) { t.open_mode_select(); },
         [](HubBackKey& t) { return t.g->exists<ui_start>(); }},
        {"league", [](HubBackKey& t) { t.tap_button(kTabLeague); },
         [](HubBackKey&) { return first_named("ui_high") != nullptr; }},
        {"encyclopedia catalogue", [](HubBackKey& t) { t.dic_page(0); },
         [](HubBackKey& t) { return t.g->exists<sys_dic>(); }},
        {"encyclopedia scene page", [](HubBackKey& t) { t.dic_page(1); },
         [](HubBackKey& t) { return t.g->exists<sys_dic>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        c.open(*this);
        g->step(40);
        ASSERT_TRUE(c.is_open(*this));
        ASSERT_EQ(g->count<ui_info>(), 0);
        esc();
        EXPECT_EQ(g->count<ui_info>(), 0) << "Esc also asked \"" << box_text() << "\"";
        EXPECT_TRUE(g->step_until([&] { return !c.is_open(*this); }, 300)) << "Esc left it open";
        g->step(60);
        // Back on the theatre with nothing open: no layer came back with it.
        EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
        EXPECT_EQ(lv->show_ability, 0);
        EXPECT_EQ(lv->ex_show + lv->ex2_show, 0);
        EXPECT_FALSE(c.is_open(*this));
        esc();
        EXPECT_EQ(g->count<ui_info>(), 1);
        EXPECT_EQ(box_text(), "是否直接退出游戏？");
        close_boxes();
        g->step(5);
    }
}

// What the player sees before and after one Esc over the open talent bar and over the
// encyclopedia's scene page: the layer has gone and nothing asks.
TEST_F(HubBackKey, PicturesBeforeAndAfterEsc) {
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    g->step(40);
    shot("hub_esc_talent_bar_open.png");
    esc();
    g->step(40);
    shot("hub_esc_talent_bar_after.png");
    EXPECT_EQ(g->count<ui_info>(), 0);
    dic_page(1);
    shot("hub_esc_scene_page_open.png");
    esc();
    ASSERT_TRUE(g->step_until([&] { return !g->exists<sys_dic>(); }, 300));
    g->step(60);
    shot("hub_esc_scene_page_after.png");
    EXPECT_EQ(g->count<ui_info>(), 0);
}

}  // namespace
}  // namespace game::testing
