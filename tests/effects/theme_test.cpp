// The theme colour: the shades each holder makes of it, and a change of theme during a run.
#include <gtest/gtest.h>

#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "effects/bg.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class Theme : public RunTest {
protected:
    bg* a_stair() { return g().first<bg>(); }
};

TEST(ThemeColour, HueZeroIsUntintedAndOthersAreTheirHsvColour) {
    EXPECT_EQ(get_main_ccr(0), -1);
    EXPECT_EQ(get_main_ccr(0.5), eng::make_colour_hsv(127.5, 130, 240));
    EXPECT_EQ(get_main_ccr(1), eng::make_colour_hsv(255, 130, 240));
    // Without a theme a shade is white blended toward its dark colour, never a wrapped -1.
    EXPECT_EQ(theme_shade(-1, 0x000001, 0.3), eng::merge_colour(eng::c_white, 0x000001, 0.3));
}

TEST_F(Theme, WithoutAThemeEveryHolderShadesWhite) {
    start_duel();
    ASSERT_NE(a_stair(), nullptr);
    EXPECT_EQ(run()->main_ccr, -1);
    EXPECT_EQ(run()->main_ccr2, eng::merge_colour(eng::c_white, 0x000001, 0.3));
    EXPECT_EQ(a_stair()->main_ccr2, eng::merge_colour(eng::c_white, 0x000000, 0.9));
    EXPECT_EQ(eng::first<sys_ALL>()->main_ccr, eng::c_white);
}

TEST_F(Theme, AChangeRecoloursTheRunAtOnceButNotTheStairsAlreadyBuilt) {
    start_duel();
    bg* old_stair = a_stair();
    ASSERT_NE(old_stair, nullptr);
    const double old_shade = old_stair->main_ccr2;

    setting("main_cc", 0.25);
    reset_main_cc();
    const double theme = get_main_ccr(0.25);
    EXPECT_EQ(run()->main_cc, 0.25);
    EXPECT_EQ(run()->main_ccr, theme);
    EXPECT_EQ(run()->main_ccr2, theme_shade(theme, 0x000001, 0.3));
    EXPECT_EQ(eng::first<sys_ALL>()->main_ccr, theme_shade(theme, eng::c_white, 0.5));
    EXPECT_EQ(old_stair->main_ccr2, old_shade);

    // What is made from now on takes the new theme.
    bg* fresh = eng::instance_create<bg>(360, 640);
    EXPECT_EQ(fresh->main_ccr, theme);
    EXPECT_EQ(fresh->main_ccr2, theme_shade(theme, 0x000000, 0.9));
}

}  // namespace
}  // namespace game::testing
