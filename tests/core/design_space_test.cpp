// The design space: its height per tall-screen setting, the window and port it is fitted
// to, and the design-to-room conversions with both tall-band offsets.
#include "core/design_space.h"

#include <gtest/gtest.h>

#include "core/app_services.h"
#include "core/global.h"
#include "engine/app/app.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"

namespace game {
namespace {

// Declares none of the conversion fields, unlike field_screen, so the instance forms have to add
// them to the object by name.
struct plain_screen : eng::Object<plain_screen> {};
struct field_screen : eng::Object<field_screen> {
    FIELDS(field_screen, (double, sxs, 0) (double, sys, 0) (double, sxx, 0) (double, syy, 0)
           (double, s_x, 0) (double, s_y, 0))
};

class DesignSpace : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The order matters. The platform comes first because set_dpi sizes the window by it, and the
    // globals are cleared before set_dpi writes the design size into them. The view is set last
    // because set_dpi keeps its position, which an earlier test may have moved. Running this after
    // each test too keeps the changed globals from reaching other suites.
    static void reset() {
        set_platform(Platform::windows);
        global = Globals{};
        set_dpi(720, 1280);
        eng::view_set(0, 0, 720, 1280);
    }
    eng::World world;
};

TEST_F(DesignSpace, HeightFollowsTheTallScreenSettingAndIsWhole) {
    struct Case { double ratio, ghv; };
    // The height is 1280 + 304 x ratio with the fraction cut off, not rounded to the nearest: 0.3
    // gives 1371.2 and so 1371, and 0.999 gives 1583.696 and so 1583.
    const Case cases[] = {{0, 1280}, {1, 1584}, {0.5, 1432}, {0.3, 1371}, {0.999, 1583}};
    for (const Case& c : cases) {
        set_dpi(720, 1280 + 304 * c.ratio, 1.6);
        EXPECT_DOUBLE_EQ(global.GHV, c.ghv) << c.ratio;
        EXPECT_DOUBLE_EQ(global.GWV, 720);
        // The ratio is taken from the whole height, so it agrees with the view that is really
        // used.
        EXPECT_DOUBLE_EQ(global.GHS, 720 / c.ghv) << c.ratio;
        EXPECT_DOUBLE_EQ(design_height(c.ratio), c.ghv);
        // The view takes the design size, keeping its position.
        EXPECT_DOUBLE_EQ(eng::view_get().w, 720);
        EXPECT_DOUBLE_EQ(eng::view_get().h, c.ghv);
    }
    EXPECT_DOUBLE_EQ(global.GHS, 720.0 / 1583);
}

TEST_F(DesignSpace, TheDesktopWindowIsTheDesignSizeOverTheShrinkOthersTheDesignSize) {
    struct Case { Platform platform; double ratio, shrink, port_w, port_h; int win_w, win_h; };
    // On the desktop both sides are divided by the shrink: 1432 / 1.6 = 895. A height of 1371
    // gives 856.875, which the port keeps, while the window, counted in whole pixels, takes 856.
    const Case cases[] = {
        {Platform::windows, 0, 1.6, 450, 800, 450, 800},
        {Platform::windows, 0.5, 1.6, 450, 895, 450, 895},
        {Platform::windows, 0.3, 1.6, 450, 1371 / 1.6, 450, 856},   // the port is not rounded
        {Platform::windows, 0, 1, 720, 1280, 720, 1280},
        {Platform::android, 0, 1.6, 720, 1280, 720, 1280},         // a shrink off the desktop changes nothing
        {Platform::ios, 1, 2, 720, 1584, 720, 1584},
    };
    for (const Case& c : cases) {
        // Must come before set_dpi, which decides by platform whether the shrink applies.
        set_platform(c.platform);
        set_dpi(720, 1280 + 304 * c.ratio, c.shrink);
        EXPECT_DOUBLE_EQ(port_size().w, c.port_w);
        EXPECT_DOUBLE_EQ(port_size().h, c.port_h);
        EXPECT_EQ(eng::window_get_width(), c.win_w);
        EXPECT_EQ(eng::window_get_height(), c.win_h);
        EXPECT_DOUBLE_EQ(eng::gui_get_width(), c.port_w);   // the screen-space layer too
        EXPECT_DOUBLE_EQ(eng::gui_get_height(), c.port_h);
    }
}

TEST_F(DesignSpace, WithoutAShrinkThePortIsTheDesignSize) {
    // The shrink is left out here and then acts as 1.
    set_dpi(720, 1432);
    EXPECT_DOUBLE_EQ(port_size().w, 720);
    EXPECT_DOUBLE_EQ(port_size().h, 1432);
}

TEST_F(DesignSpace, BrokenSizesKeepTheDefaultDesign) {
    // A zero width and a negative height are both refused, so the 720 x 1280 from the set-up stays
    // in place.
    set_dpi(0, -5, 1.6);
    EXPECT_DOUBLE_EQ(global.GWV, 720);
    EXPECT_DOUBLE_EQ(global.GHV, 1280);
    set_dpi(720, 1280, 0);   // a zero shrink would divide by zero: ignored
    EXPECT_DOUBLE_EQ(port_size().w, 720);
}

TEST_F(DesignSpace, TheTallBandOffsetMovesDesignPointsDown) {
    struct Case { double fix_y, view_y, room_y; };
    // The band is added to the view's own position: with a band of 304 and a view at 100, design
    // height 0 lands at 100 + 304 = 404.
    const Case cases[] = {{0, 0, 0}, {304, 0, 304}, {152, 0, 152}, {304, 100, 404}};
    for (const Case& c : cases) {
        global.dpi_fix_y = c.fix_y;
        eng::view_set(0, c.view_y, 720, 1280);
        DesignXY d;
        view_v_set(d);
        set_s_xy(d, 360, 0);
        EXPECT_DOUBLE_EQ(d.s_x, 360);
        EXPECT_DOUBLE_EQ(d.s_y, c.room_y) << c.fix_y;
        set_s_xy_local(d, 360, 0);
        EXPECT_DOUBLE_EQ(d.s_y, c.room_y) << c.fix_y;
        set_s_xy_local1(d, 360, 0);
        EXPECT_DOUBLE_EQ(d.s_y, 0) << c.fix_y;   // no vertical origin at all
    }
}

TEST_F(DesignSpace, AZoomedViewScalesPointsAndTouchRadii) {
    // The view is one and a half times the design size, so a design point is scaled by 1.5 before
    // the view's position is added: 360 becomes 540 and lands at 640.
    eng::view_set(100, 200, 720 * 1.5, 1280 * 1.5);
    DesignXY d;
    view_v_set(d);
    EXPECT_DOUBLE_EQ(d.sxs, 1.5);
    EXPECT_DOUBLE_EQ(d.sys, 1.5);
    // A touch radius is a length, so it takes the scale but no origin.
    EXPECT_DOUBLE_EQ(80 * d.sxs, 120);
    set_s_xy_local(d, 360, 640);
    EXPECT_DOUBLE_EQ(d.s_x, 100 + 540);
    EXPECT_DOUBLE_EQ(d.s_y, 200 + 960);
}

TEST_F(DesignSpace, OnlyTheViewsPositionIsReadAfreshBetweenRefreshes) {
    DesignXY d;
    view_v_set(d);
    // The new view would give a scale of 2, but the stored scale is still 1. With a fresh scale
    // the first point would land at 50 + 20 = 70, not at 60.
    eng::view_set(50, 70, 1440, 2560);   // moved and zoomed since the refresh
    set_s_xy(d, 10, 20);
    EXPECT_DOUBLE_EQ(d.s_x, 50 + 10);    // new position, old scale
    EXPECT_DOUBLE_EQ(d.s_y, 70 + 20);
    set_s_xy_local(d, 10, 20);
    EXPECT_DOUBLE_EQ(d.s_x, 10);         // both from the refresh
    EXPECT_DOUBLE_EQ(d.s_y, 20);
}

TEST_F(DesignSpace, InstanceFormsWriteTheCallersFields) {
    global.dpi_fix_y = 304;
    eng::view_set(0, 0, 1440, 2560);
    auto* declared = world.create<field_screen>(0, 0);
    auto* bare = world.create<plain_screen>(0, 0);
    // Both objects go through the common base, since the instance forms must work whether or not
    // the fields are declared.
    for (eng::Instance* self : {static_cast<eng::Instance*>(declared), static_cast<eng::Instance*>(bare)}) {
        view_v_set(*self);
        set_s_xy_local(*self, 100, 10);
        EXPECT_DOUBLE_EQ(self->get_field("sxs").num(), 2);
        EXPECT_DOUBLE_EQ(self->get_field("syy").num(), 304);
        EXPECT_DOUBLE_EQ(self->get_field("s_x").num(), 200);
        // The band is in room units and is not scaled: 10 x 2 + 304 = 324. Scaling it as well
        // would give 628.
        EXPECT_DOUBLE_EQ(self->get_field("s_y").num(), 324);
    }
    EXPECT_DOUBLE_EQ(declared->s_y, 324);   // the declared member itself, not a copy
}

TEST_F(DesignSpace, TheHubOffsetIsTheTallBand) {
    // The argument is the tall-screen ratio, and the result is that part of the 304 extra units.
    EXPECT_DOUBLE_EQ(dpi_fix_y_hub(0), 0);
    EXPECT_DOUBLE_EQ(dpi_fix_y_hub(1), 304);
    EXPECT_DOUBLE_EQ(dpi_fix_y_hub(0.5), 152);
}

}  // namespace
}  // namespace game
