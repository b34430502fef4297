// The encyclopedia's life in the hub: sliding in, the home intro, choosing a quadrant, the
// help quadrant, the Back key, what blocks it, and its tab.
#include <algorithm>

#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/particle_catalogue.h"
#include "engine/app/app.h"
#include "engine/gfx/particles.h"
#include "engine/input/keys.h"
#include "guide/obj_ui_guide.h"
#include "hub/draw_ui_high.h"
#include "tests/hub/dic_fixture.h"

namespace game::testing {
namespace {

using DicLife = DicTest;

TEST_F(DicLife, ItSlidesUpInThirteenStepsAndSettlesOnTheFourteenthWithTheViewAtTheTop) {
    to_hub();
    tap_button(kTabDictionary);
    sys_dic* d = g->first<sys_dic>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gaming, 0);
    // Created during the bar's step, it takes its first step on the next frame.
    int steps = 0;
    while (d->pp == -2 && steps < 40) {
        g->step();
        ++steps;
    }
    EXPECT_EQ(steps, 14);
    EXPECT_EQ(d->pp, 0);
    EXPECT_EQ(d->back_x, 0);
    EXPECT_EQ(global.dpi_fix_y, 0);
    g->step(5);
    EXPECT_EQ(eng::view_get().y, 0);
}

TEST_F(DicLife, TheHomeIntroBurstsOnItsEleventhStepAndReachesThreeAboutTheSixtySixth) {
    to_hub();
    tap_button(kTabDictionary);
    sys_dic* d = g->first<sys_dic>();
    ASSERT_TRUE(g->step_until([&] { return d->pp == 0; }, 60));
    int home_steps = 0;
    double before = -1;
    while (d->anitime < 3 && home_steps < 200) {
        before = d->anitime;
        g->step();
        ++home_steps;
        // The arrival step is the home state's first: ten additions reach 1 on its tenth.
        if (home_steps == 9) {
            EXPECT_NEAR(d->anitime, 1, 1e-6);
        }
    }
    EXPECT_NEAR(home_steps + 1, 66, 2);
    EXPECT_LT(before, 3);
    // The dividing lines have grown nearly full.
    EXPECT_GT(d->anitime2, 0.9);
}

struct QuadrantCase {
    const char* name;
    double px, py, rx, ry;   // press and release points
    double big_type;         // page afterwards (0: still home)
};

class DicQuadrants : public DicTest, public ::testing::WithParamInterface<QuadrantCase> {};

TEST_P(DicQuadrants, APressReleasedInTheSameQuadrantOpensItsPage) {
    const QuadrantCase c = GetParam();
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    g->press(c.px, c.py);
    g->step();
    g->move(design(c.rx, c.ry));
    g->step();
    g->release();
    g->step();
    EXPECT_EQ(d->big_type, c.big_type);
    for (int k = 0; k < 4; ++k) EXPECT_LE(d->btn_s.num(static_cast<std::size_t>(k)), 1) << "scales back at rest";
    if (c.big_type == 0) {
        EXPECT_EQ(d->anitime3, 0);
        return;
    }
    EXPECT_NEAR(d->anitime3, 0.1, 1e-9);
    // 36 steps of transition, then the page fades in over 23.
    int t = 0;
    while (d->pp == 0 && t < 100) {
        g->step();
        ++t;
    }
    EXPECT_NEAR(t, 36, 1);
    int f = 0;
    while (d->pp == 1 && f < 100) {
        g->step();
        ++f;
    }
    EXPECT_NEAR(f, 23, 1);
    EXPECT_EQ(d->pp, 2);
    EXPECT_EQ(d->image_alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Home, DicQuadrants,
    ::testing::Values(QuadrantCase{"Catalogue", 180, 320, 200, 330, 1}, QuadrantCase{"Scenes", 540, 320, 540, 300, 2},
                      QuadrantCase{"Badges", 540, 960, 600, 1000, 4},
                      QuadrantCase{"ReleasedInAnotherQuadrant", 180, 320, 540, 320, 0},
                      QuadrantCase{"ReleasedBelowTheLine", 180, 600, 180, 640, 0},
                      QuadrantCase{"PressExactlyOnTheMiddleLine", 360, 320, 360, 320, 0},
                      QuadrantCase{"PressAboveTheQuadrants", 180, 90, 180, 90, 0},
                      QuadrantCase{"PressOnTheBottomBand", 540, 1160, 540, 1160, 0}),
    [](const ::testing::TestParamInfo<QuadrantCase>& i) { return std::string(i.param.name); });

TEST_F(DicLife, TapsBeforeTheBurstAndAfterAChoiceDoNothing) {
    to_hub();
    tap_button(kTabDictionary);
    sys_dic* d = g->first<sys_dic>();
    ASSERT_TRUE(g->step_until([&] { return d->pp == 0; }, 60));
    g->step(3);
    g->tap(180, 320);
    EXPECT_EQ(d->big_type, 0);
    EXPECT_EQ(d->anitime3, 0);
    ASSERT_TRUE(g->step_until([&] { return d->anitime > 1.2; }, 60));
    g->tap(540, 960);
    ASSERT_EQ(d->big_type, 4);
    g->tap(180, 320);   // during the transition
    EXPECT_EQ(d->big_type, 4);
}

// The developer's repeat key (C, held) presses the home's first quadrant for the controller.
TEST_F(DicLife, TheDevelopersRepeatKeyPressesTheFirstQuadrant) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->big_type, 0);
    g->press_key(eng::keys::letter('C'));
    g->step(3);
    g->release_key(eng::keys::letter('C'));
    EXPECT_EQ(d->big_type, 1) << "the gun catalogue opens";
}

// The help quadrant tells the wiki is unfinished and opens the newcomer's handbook under
// that notice; the browser page only when the build names one. The home stays, usable once
// the handbook has closed.
TEST_F(DicLife, TheHelpQuadrantTellsThenOpensTheHandbookAndLeavesTheHomeUsable) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    const std::size_t asked = eng::urls_asked().size();
    g->tap(180, 960);
    ui_info* box = g->first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "WIKI持续施工中");
    obj_ui_guide* book = g->first<obj_ui_guide>();
    ASSERT_NE(book, nullptr);
    EXPECT_LT(book->depth, d->depth) << "drawn over the encyclopedia";
    if (dic_help_address().empty()) {
        EXPECT_EQ(eng::urls_asked().size(), asked) << "no dead page opened";
    } else {
        ASSERT_EQ(eng::urls_asked().size(), asked + 1);
        EXPECT_EQ(eng::urls_asked().back(), dic_help_address());
    }
    EXPECT_EQ(d->big_type, 0);
    // While the box stands neither the home nor the handbook takes taps.
    g->tap(180, 320);
    EXPECT_EQ(d->big_type, 0);
    close_boxes();
    ASSERT_TRUE(g->step_until([&] { return book->image_alpha >= 1 && book->btn_s.num(0) >= 0.7 - 1e-6; }, 60));
    EXPECT_TRUE(g->drew_text("新人手册"));
    // The handbook covers the home: a tap on the catalogue's place wakes the book only.
    g->tap(180, 320);
    EXPECT_EQ(d->big_type, 0);
    EXPECT_EQ(book->image_index, 0);
    g->tap(620, 800);
    EXPECT_EQ(book->image_index, 1) << "its own arrows turn its pages";
    g->tap(650, 100);
    ASSERT_TRUE(g->step_until([&] { return !g->exists<obj_ui_guide>(); }, 40));
    g->step();
    g->tap(180, 320);
    EXPECT_EQ(d->big_type, 1);
}

TEST_F(DicLife, TheBackKeyClosesItInFiveFadeStepsAndFourteenSlideStepsAndTheTabOpensItAgain) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    const double id = d->id();
    g->tap_key(8);
    EXPECT_EQ(d->pp, 9);
    EXPECT_EQ(g->first<ui_info>(), nullptr) << "no quit question over the encyclopedia";
    int steps = 0;
    while (eng::world().find(id) && steps < 60) {
        g->step();
        ++steps;
    }
    // The key's own frame already took one step of fading.
    EXPECT_NEAR(steps, 4 + 14, 2);
    EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
    tap_button(kTabDictionary);
    EXPECT_NE(g->first<sys_dic>(), nullptr);
}

TEST_F(DicLife, AnotherTabClosesItAndOnlyOneIsEverOpen) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dic_open_hub(), nullptr);
    EXPECT_EQ(g->count<sys_dic>(), 1);
    tap_button(kTabSortie);
    EXPECT_EQ(d->pp, 9);
    EXPECT_EQ(d->depth, -3999);
    ASSERT_TRUE(g->step_until([&] { return g->first<sys_dic>() == nullptr; }, 60));
    EXPECT_EQ(global.G_MAIN_UI, kTabSortie);
}

TEST_F(DicLife, WhileAMessageBoxStandsTapsAndTheBackKeyDoNothingButACoastingListCoasts) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    d->anisp = 20;
    const double before = d->aniy;
    s_call_info(0, "test");
    g->step();
    g->tap_key(8);
    EXPECT_NE(d->pp, 9);
    g->tap(d->btn_x.num(1), d->btn_y.num(1));   // the outfit button
    EXPECT_EQ(d->type, 0);
    EXPECT_LT(d->aniy, before - 20);
    EXPECT_LT(d->anisp, 20);
}

TEST_F(DicLife, TheTheatreStopsScrollingUnderItAndGetsItsViewBackAfterwards) {
    to_hub();
    tap_button(kTabDictionary);
    sys_dic* d = g->first<sys_dic>();
    ASSERT_NE(d, nullptr);
    const double top = d->vvx;
    EXPECT_GT(top, 0) << "the theatre's view stood below the room's top";
    ASSERT_TRUE(g->step_until([&] { return d->pp == 0; }, 60));
    g->step(30);
    EXPECT_EQ(eng::view_get().y, 0);
    d->pp = 9;
    g->step();
    EXPECT_EQ(eng::view_get().y, top);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(DicLife, UnderItTheTheatreHoldsItsAmbienceAndPlaysItsSecondMusicLayer) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    sys_ALL* app = g->first<sys_ALL>();
    sys_level* lv = g->first<sys_level>();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(lv, nullptr);
    // The theatre's ambience alarm (5) and the app's hub music alarm (7) fire at once.
    const int act = parts()._p_act;
    eng::part_particles_clear(act);
    lv->alarms[5] = 1;
    app->alarms[7] = 1;
    g->step(60);
    EXPECT_EQ(eng::part_particles_count(act), 0);
    EXPECT_EQ(level_ui_is_open(), 1);
    EXPECT_EQ(app->snd_bgm_l.num(0), 0);
    EXPECT_EQ(app->snd_bgm_l.num(1), 1);
    d->pp = 9;
    ASSERT_TRUE(g->step_until([&] { return g->first<sys_dic>() == nullptr; }, 60));
    EXPECT_EQ(level_ui_is_open(), 0);
    app->alarms[7] = 1;
    g->step(2);
    EXPECT_EQ(app->snd_bgm_l.num(0), 1);
    EXPECT_EQ(app->snd_bgm_l.num(1), 0);
}

}  // namespace
}  // namespace game::testing
