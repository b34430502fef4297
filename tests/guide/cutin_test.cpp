// The cut-in panel in the booted game: its slide and line timings, advances from outside,
// where its bubbles stand, and its window drawn through a subtracted mask.
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/gfx/draw.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

class Cutin : public HubTest {
protected:
    obj_sp_dialog* make(double mode, double lines, double line_time, double did = 0) {
        obj_sp_dialog* p = g->world().create<obj_sp_dialog>(0, 1280);
        p->depth = -20001;
        p->mode = mode;
        p->did = did;
        p->textnum = lines - 1;
        p->ptime_end = line_time;
        for (int k = 0; k < lines; ++k) p->text[static_cast<std::size_t>(k)] = "第" + std::to_string(k) + "句";
        return p;
    }
    obj_dialog* line_bubble(const obj_sp_dialog* p) { return eng::find<obj_dialog>(p->logid); }
};

TEST_F(Cutin, OneLineShowsFromTheTenthStepAndTheSlideOutStartsAHundredAndTwentyOneStepsAfterTheSlide) {
    obj_sp_dialog* p = make(0, 1, 120);
    const double id = p->id();
    const long long t0 = g->frames();
    ASSERT_TRUE(g->step_until([&] { return p->logid >= 0; }, 20));
    EXPECT_EQ(g->frames() - t0, 10);
    ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
    EXPECT_EQ(g->frames() - t0, 50);
    EXPECT_NEAR(p->x, -200, 1e-6);
    ASSERT_TRUE(g->step_until([&] { return p->pp == 2; }, 300));
    EXPECT_EQ(g->frames() - t0, 50 + 121);
    ASSERT_TRUE(g->step_until([&] { return eng::find(id) == nullptr; }, 100));
    EXPECT_EQ(g->frames() - t0, 50 + 121 + 51);
}

TEST_F(Cutin, EachModeArrivesAtItsPostAndItsBubblesStandBesideThePortrait) {
    struct Case {
        double mode, post, bubble_x, tilt, flip_y;
    } cases[] = {{0, -200, 215, -5, 1}, {1, 920, 505, 5, 1}, {2, -200, 215, 5, -1}, {3, 920, 505, -5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        obj_sp_dialog* p = make(c.mode, 1, kCutinUntilPassed);
        ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
        g->step(60);   // the bubble trails the panel by a tenth a step
        obj_dialog* b = line_bubble(p);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(p->x, c.post, 1e-6);
        EXPECT_NEAR(b->x + b->fix_x, c.bubble_x, 0.5);
        EXPECT_EQ(b->image_angle, c.tilt);
        EXPECT_EQ(b->down_flag, c.flip_y);
        EXPECT_EQ(b->depth, p->depth - 1);
        eng::instance_destroy(*p);
        eng::instance_destroy(*b);
    }
}

TEST_F(Cutin, AWaitingLineAdvancesOnlyFromOutsideAndTheOldBubbleFinishesTypingThenFades) {
    obj_sp_dialog* p = make(0, 2, kCutinUntilPassed);
    p->text[0] = "这是一句很长很长很长的话";
    ASSERT_TRUE(g->step_until([&] { return p->logid >= 0; }, 20));
    obj_dialog* first = line_bubble(p);
    const double first_id = first->id();
    g->step(3);
    p->user_event(1);
    EXPECT_EQ(p->pnum, 1);
    EXPECT_EQ(first->ptime, 0);
    EXPECT_EQ(first->pp, 1);   // still typing
    obj_dialog* second = line_bubble(p);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), first_id);
    ASSERT_TRUE(g->step_until([&] { return first->pp == 2; }, 200));
    EXPECT_EQ(first->text_now, p->text[0]);
    g->step(11);
    EXPECT_EQ(eng::find(first_id), nullptr);
    g->step(2000);
    EXPECT_EQ(p->pp, 1);   // nothing moves on by itself
    p->user_event(1);
    EXPECT_EQ(p->pp, 2);
}

TEST_F(Cutin, ShorteningMakesEachRemainingLineLastTwoSteps) {
    obj_sp_dialog* p = make(1, 4, kCutinUntilPassed, 1);
    ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
    p->ptime = 0;
    p->ptime_end = 1;
    g->step(2);
    EXPECT_EQ(p->pnum, 1);
    g->step(2);
    EXPECT_EQ(p->pnum, 2);
    g->step(4);
    EXPECT_EQ(p->pp, 2);
}

TEST_F(Cutin, TheRealSpeedAndThePauseDoNotSlowIt) {
    global.GAME_SPEED = 0;
    obj_sp_dialog* p = make(0, 1, 10);
    const long long t0 = g->frames();
    ASSERT_TRUE(g->step_until([&] { return p->pp == 2; }, 200));
    EXPECT_EQ(g->frames() - t0, 50 + 11);
    global.GAME_SPEED = 1;
}

TEST_F(Cutin, TheWindowIsDrawnThroughASubtractedMaskAndItsSurfaceIsFreedWithThePanel) {
    obj_sp_dialog* p = make(0, 1, kCutinUntilPassed);
    g->step();
    const int surf = static_cast<int>(p->surf);
    EXPECT_TRUE(eng::surface_exists(surf));
    int subtracted = 0, on_surface = 0;
    for (const eng::DrawCall& d : g->drawn()) {
        if (d.blend == eng::BlendMode::subtract) ++subtracted;
        if (d.target == surf) ++on_surface;
    }
    EXPECT_GE(subtracted, 4);   // the window twice into the masks, the masks twice onto the window
    EXPECT_GT(on_surface, 0);
    eng::instance_destroy(*p);
    EXPECT_FALSE(eng::surface_exists(surf));
}

// Cutting the masks costs render-target switches each frame, so a panel at rest keeps
// them; a moving one cuts them anew where it stands, and they go with the panel.
TEST_F(Cutin, AStandingPanelKeepsItsMasksAndAMovingOneCutsThemAgain) {
    obj_sp_dialog* p = make(0, 1, kCutinUntilPassed);
    auto frame = [&] {
        struct Seen { int subtracted = 0, into_masks = 0; std::vector<int> masks; } seen;
        g->step();
        const int window = static_cast<int>(p->surf);
        for (const eng::DrawCall& d : g->drawn()) {
            if (d.blend != eng::BlendMode::subtract) continue;
            ++seen.subtracted;
            if (d.target != window) ++seen.into_masks;
            if (d.kind == eng::DrawKind::surface) seen.masks.push_back(d.surface);
        }
        return seen;
    };
    EXPECT_GE(frame().into_masks, 2) << "sliding in: cut where the panel stands";
    ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
    frame();
    const auto resting = frame();
    EXPECT_EQ(resting.into_masks, 0);
    EXPECT_EQ(resting.subtracted, 2) << "the two kept masks onto the window";
    ASSERT_EQ(resting.masks.size(), 2u);
    for (int m : resting.masks) EXPECT_TRUE(eng::surface_exists(m));
    p->mode = 1;   // now from the right: the window moves, the masks follow
    EXPECT_GE(frame().into_masks, 2);
    eng::instance_destroy(*p);
    for (int m : resting.masks) EXPECT_FALSE(eng::surface_exists(m));
}

TEST_F(Cutin, ATypeOutsideThePortraitTableDrawsNoPortraitAndKeepsItsClock) {
    obj_sp_dialog* p = make(0, 1, kCutinUntilPassed);
    p->type = 9;
    g->step(20);
    EXPECT_EQ(p->atime, 0);
    p->type = 0;
    g->step(10);
    EXPECT_NEAR(p->atime, 1, 1e-9);
    EXPECT_GT(g->count_calls("spr_nova_body"), 0);
}

TEST(CutinCurves, TheSlideStartsAtTheElasticMidpointAndTheExitEndsAtItsStart) {
    EXPECT_NEAR(ease_in_out_elastic(0.5, -1000, 800), -600, 1e-9);
    EXPECT_NEAR(ease_in_out_elastic(1, -1000, 800), -200, 1e-9);
    EXPECT_NEAR(ease_out_expo(1, -200, -800), -1000, 1e-9);
    EXPECT_NEAR(ease_out_expo(0, -200, -800), -200, 1e-9);
}

}  // namespace
}  // namespace game::testing
