// Each way-in screen drawn by the software renderer and kept beside the build as a PNG for
// a look (hub_title.png, hub_tabs.png, hub_modes.png, hub_difficulty.png, hub_intro.png).
// Only what any sane drawing of the screen must show is asserted.
#include <string>

#include "engine/gfx/draw.h"
#include "hub/intro.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }
bool near(const eng::Rgba& c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

using Shots = HubTest;

TEST_F(Shots, TheTitleMenuShowsBothButtonsAndTheConsentStrip) {
    g->tap(360, 640);
    g->tap(360, 640);
    g->step(3);
    ui_logo* t = g->first<ui_logo>();
    t->pp = kLogoMenu;
    t->atime2 = 1;
    t->vy = 0;
    g->step(5);
    eng::Image img = shot("hub_title.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(near(img.at(kLogoStartX, kLogoButtonY - 60), 255, 95, 90));      // the start disc
    EXPECT_TRUE(near(img.at(kLogoTransferX, kLogoButtonY - 60), 51, 167, 247));  // the transfer disc
    EXPECT_GT(brightness(img.at(40, 1215)) + brightness(img.at(41, 1215)), 600);    // the tick box
}

TEST_F(Shots, TheHubShowsItsTabBarOverTheTheatre) {
    to_hub();
    g->step(3);
    eng::Image img = shot("hub_tabs.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(near(img.at(270, 1246 - 40), 255, 27, 125));   // the theatre tab, current
    EXPECT_LT(brightness(img.at(90, 1246 - 40)), 300);        // the others plain
}

TEST_F(Shots, TheModeSelectAndItsDifficultyPage) {
    SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("348")});
    to_hub();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    eng::Image modes = shot("hub_modes.png");
    g->tap(70, 870);
    ASSERT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
    g->step(20);
    eng::Image hard = shot("hub_difficulty.png");
    ASSERT_EQ(modes.w, 720);
    ASSERT_EQ(hard.w, 720);
    EXPECT_TRUE(near(modes.at(5, 640), 232, 200, 104));   // the sweep band in normal's colour
    EXPECT_TRUE(near(hard.at(170, 1140), 255, 95, 90));    // the gauge's filled foot
}

TEST_F(Shots, TheIntroCaptionOnBlack) {
    g->tap(360, 640);
    g->tap(360, 640);
    ui_logo* t = g->first<ui_logo>();
    t->pp = kLogoIntro;   // the voice has moved the title on
    t->atime2 = 1;
    t->vy = 0;
    t->atime8 = 50;
    auto* story = g->world().create<obj_story>(0, 0);
    ASSERT_TRUE(g->step_until([&] { return story->pp == 4 && story->atime >= 75; }, 400));
    eng::Image img = shot("hub_intro.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_EQ(brightness(img.at(20, 20)), 0);
    EXPECT_EQ(brightness(img.at(700, 1260)), 0);
}

}  // namespace
}  // namespace game::testing
