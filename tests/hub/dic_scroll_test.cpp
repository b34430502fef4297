// The encyclopedia's list scrolling: the finger drag, coasting and friction, the springs at
// both ends, the snap to a row boundary, and a tap that a drag carried away.
#include <cmath>

#include "core/ui_3dinfo.h"
#include "tests/hub/dic_fixture.h"

namespace game::testing {
namespace {

class DicScroll : public DicTest {
protected:
    sys_dic* treasures() {
        sys_dic* d = open_page(0);
        if (!d) return nullptr;
        g->tap(d->btn_x.num(3), d->btn_y.num(3));
        g->step(5);
        return d;
    }
};

TEST_F(DicScroll, AFlingCoastsPastTheFingerAndStopsOnARowBoundary) {
    sys_dic* d = treasures();
    ASSERT_NE(d, nullptr);
    drag(400, 800, 500, 10);
    EXPECT_LT(d->aniy, -150);
    EXPECT_GT(d->anisp, 0) << "still moving when the finger lets go";
    EXPECT_EQ(d->movedir, 0);
    ASSERT_TRUE(settle(d));
    EXPECT_LT(d->aniy, -300) << "the content went further than the finger";
    g->step(60);
    EXPECT_EQ(d->anisp, 0);
    EXPECT_EQ(std::fmod(d->aniy, 160), 0) << d->aniy;
    EXPECT_GE(d->aniy, -d->animaxy);
}

TEST_F(DicScroll, ADragDownPastTheTopSpringsBackToZero) {
    sys_dic* d = treasures();
    ASSERT_NE(d, nullptr);
    g->press(400, 400);
    g->step();
    for (int k = 1; k <= 10; ++k) {
        g->move(design(400, 400 + 20 * k));
        g->step();
    }
    EXPECT_GT(d->aniy, 100);
    g->release();
    ASSERT_TRUE(g->step_until([&] { return d->aniy == 0 && d->anisp == 0; }, 300));
    g->step(30);
    EXPECT_EQ(d->aniy, 0);
}

struct SnapCase {
    const char* name;
    int list;            // page button
    double aniy, movedir;
    double rest;         // where it comes to rest
};

class DicSnap : public DicScroll, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(DicSnap, ARestingListSettlesWhereTheRuleSays) {
    const SnapCase c = GetParam();
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(static_cast<std::size_t>(c.list)), d->btn_y.num(static_cast<std::size_t>(c.list)));
    d->aniy = c.aniy;
    d->anisp = 0;
    d->movedir = c.movedir;
    g->step(200);
    EXPECT_EQ(d->aniy, c.rest);
    EXPECT_EQ(d->anisp, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rest, DicSnap,
    ::testing::Values(SnapCase{"ForwardToTheNextRow", 3, -230, 0, -320}, SnapCase{"BackToThePreviousRow", 3, -230, 1, -160},
                      SnapCase{"JustPastABoundaryStays", 3, -175, 0, -175},
                      SnapCase{"GunGridForward", 0, -230, 0, -400}, SnapCase{"GunGridBack", 0, -260, 1, -200},
                      // 25 or fewer pixels past the end: the spring alone brings it to the end.
                      SnapCase{"PastTheEndAfterAForwardMotion", 3, -12320 - 20, 0, -12320},
                      SnapCase{"FarPastTheEnd", 3, -12320 - 300, 0, -12320},
                      SnapCase{"AboveTheTop", 1, 140, 1, 0}),
    [](const ::testing::TestParamInfo<SnapCase>& i) { return std::string(i.param.name); });

TEST_F(DicScroll, ReleasingOverTheSameRowOpensItButADragThatCarriedItAwayDoesNot) {
    sys_dic* d = treasures();
    ASSERT_NE(d, nullptr);
    // A small wobble: the row stays under the finger.
    drag(400, 520, 530, 2);
    ASSERT_NE(g->first<ui_3dinfo>(), nullptr);
    EXPECT_EQ(g->first<ui_3dinfo>()->type, 3);
    eng::instance_destroy(*g->first<ui_3dinfo>());
    g->step(100);
    d->aniy = 0;
    d->anisp = 0;
    g->step();
    // A long drag: the list speeds up past the finger's pace, so the row leaves it.
    drag(400, 520, 220, 10);
    EXPECT_EQ(g->first<ui_3dinfo>(), nullptr);
}

TEST_F(DicScroll, FrictionTakesOnePixelPerStepAndTheDirectionFollowsTheMotion) {
    sys_dic* d = treasures();
    ASSERT_NE(d, nullptr);
    d->aniy = -1000;
    d->anisp = -10.5;
    g->step();
    EXPECT_DOUBLE_EQ(d->anisp, -9.5);
    EXPECT_EQ(d->movedir, 1);
    EXPECT_DOUBLE_EQ(d->aniy, -1000 + 10.5);
    d->anisp = 0.6;
    g->step();
    EXPECT_EQ(d->anisp, 0);
    EXPECT_EQ(d->movedir, 1) << "a stop keeps the last direction";
}

}  // namespace
}  // namespace game::testing
