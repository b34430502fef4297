// Esc (the Back key) in the hub, pressed as a player presses it: one press does one thing.
// The innermost open layer closes, and only with nothing open does the bar ask whether to quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/gfx/image.h"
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

// A point of a picture, as a player's eye tells it: a lit colour, a grey, the night sky.
struct Seen {
    int r, g, b;
    int most() const { return std::max({r, g, b}); }
    int spread() const { return most() - std::min({r, g, b}); }
};
Seen at(const eng::Image& img, int x, int y) {
    const eng::Rgba p = img.at(x, y);
    return {p.r, p.g, p.b};
}

// What the player sees before and after one Esc over the open talent bar and over the
// encyclopedia's scene page: the layer has gone and nothing asks.
TEST_F(HubBackKey, PicturesBeforeAndAfterEsc) {
    // The bar's four talent tiles (red, blue, yellow and pink) stand on the night sky.
    const int tiles[][2] = {{35, 700}, {185, 700}, {465, 700}, {615, 700}};
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    g->step(40);
    const eng::Image bar_open = shot("hub_esc_talent_bar_open.png");
    ASSERT_EQ(bar_open.w, 720);
    for (const auto& t : tiles) {
        SCOPED_TRACE("tile at x " + std::to_string(t[0]));
        EXPECT_GT(at(bar_open, t[0], t[1]).spread(), 80) << "a coloured tile";
    }
    esc();
    g->step(40);
    const eng::Image bar_after = shot("hub_esc_talent_bar_after.png");
    ASSERT_EQ(bar_after.w, 720);
    for (const auto& t : tiles) {
        SCOPED_TRACE("tile at x " + std::to_string(t[0]));
        EXPECT_LT(at(bar_after, t[0], t[1]).most(), 80) << "the night sky where the tile stood";
    }
    EXPECT_FALSE(g->drew_text("是否直接退出游戏")) << "the quit question shows";
    EXPECT_EQ(g->count<ui_info>(), 0);

    // The tab bar lights the tab that is open: the encyclopedia's blue, the theatre's pink;
    // the others stand grey.
    const int encyclopedia[] = {450, 1240}, theatre[] = {270, 1240};
    dic_page(1);
    const eng::Image scene_open = shot("hub_esc_scene_page_open.png");
    ASSERT_EQ(scene_open.w, 720);
    const Seen lit_dic = at(scene_open, encyclopedia[0], encyclopedia[1]);
    EXPECT_GT(lit_dic.b, 200);
    EXPECT_LT(lit_dic.r, 100);
    EXPECT_LT(at(scene_open, theatre[0], theatre[1]).spread(), 10);
    esc();
    ASSERT_TRUE(g->step_until([&] { return !g->exists<sys_dic>(); }, 300));
    g->step(60);
    const eng::Image scene_after = shot("hub_esc_scene_page_after.png");
    ASSERT_EQ(scene_after.w, 720);
    const Seen lit_theatre = at(scene_after, theatre[0], theatre[1]);
    EXPECT_GT(lit_theatre.r, 200);
    EXPECT_LT(lit_theatre.g, 80);
    EXPECT_LT(at(scene_after, encyclopedia[0], encyclopedia[1]).spread(), 10);
    // Back on the hero page, with its talent bar closed as Esc left it.
    for (const auto& t : tiles) EXPECT_LT(at(scene_after, t[0], t[1]).most(), 80);
    EXPECT_FALSE(g->drew_text("是否直接退出游戏")) << "the quit question shows";
    EXPECT_EQ(g->count<ui_info>(), 0);
}

}  // namespace
}  // namespace game::testing
