// The cut-in panel in the booted game: its slide and line timings, advances from outside,
// where its bubbles stand, and its window drawn through a subtracted mask.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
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

// A 720-wide frame as a window w pixels wide shows it when the whole frame is scaled down by
// the renderer's filter, each pixel between its four nearest: the way the window's
// design-sized surface used to reach a small screen.
eng::Image scaled_down(const eng::Image& big, int w, int h) {
    eng::Image out(w, h);
    const double kx = static_cast<double>(big.w) / w, ky = static_cast<double>(big.h) / h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const double u = std::clamp((i + 0.5) * kx - 0.5, 0.0, big.w - 1.0);
            const double v = std::clamp((j + 0.5) * ky - 0.5, 0.0, big.h - 1.0);
            const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
            const int u1 = std::min(u0 + 1, big.w - 1), v1 = std::min(v0 + 1, big.h - 1);
            const double a = u - u0, b = v - v0;
            auto mix = [&](auto ch) {
                const double top = ch(big.at(u0, v0)) * (1 - a) + ch(big.at(u1, v0)) * a;
                const double low = ch(big.at(u0, v1)) * (1 - a) + ch(big.at(u1, v1)) * a;
                return static_cast<std::uint8_t>(std::lround(top * (1 - b) + low * b));
            };
            out.at(i, j) = eng::Rgba{mix([](eng::Rgba p) { return p.r; }), mix([](eng::Rgba p) { return p.g; }),
                                     mix([](eng::Rgba p) { return p.b; }), 255};
        }
    return out;
}

// A small window fills the panel's window at its own resolution, so its surfaces hold only
// the pixels shown; what it shows is what the design-sized window scaled down showed, but for
// edges that one filter pass instead of two leaves a little sharper.
TEST_F(Cutin, ASmallScreenFillsTheWindowAtItsOwnResolutionAndShowsTheSamePicture) {
    obj_sp_dialog* p = make(0, 1, kCutinUntilPassed);
    ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
    g->step(90);   // the line's bubble has come to rest beside the portrait
    auto surface_size = [&] {
        const int s = static_cast<int>(p->surf);
        return std::pair{eng::surface_get_width(s), eng::surface_get_height(s)};
    };
    EXPECT_EQ(surface_size(), std::pair(720, 526));
    g->renderer().set_output_size({450, 800});
    g->step();
    EXPECT_EQ(surface_size(), std::pair(450, 329));
    g->renderer().set_output_size({720, 1280});
    g->step();
    EXPECT_EQ(surface_size(), std::pair(720, 526));

    auto hold_still = [&] {   // the same moment of the portrait's breath and blinks in both
        p->atime = 20;
        p->eye_atime = 60;
        p->ear_atime2 = 0;
    };
    hold_still();
    const eng::Image design = g->shot_frame(1280, 720);
    if (design.px.empty()) GTEST_SKIP() << "no software renderer here";
    g->step();
    hold_still();
    const eng::Image small = g->shot_frame(800, 450);
    const eng::Image before = scaled_down(design, 450, 800);
    // The portrait's side of the window (design 350..640 x 790..1170): the backdrop
    // scrolling behind it and the portrait, all drawn through the window's surface.
    int far = 0, n = 0;
    double total = 0;
    for (int j = 494; j < 731; ++j)
        for (int i = 220; i < 400; ++i) {
            const eng::Rgba a = small.at(i, j), b = before.at(i, j);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            far += d > 64 ? 1 : 0;
            ++n;
        }
    EXPECT_LT(total / n, 3.5) << "a pixel out of place is 3 to 8";
    EXPECT_LT(far, n / 50) << "pixels off by more than a quarter";
    if (HasFailure()) {
        eng::image_save_png(small, shot_path("cutin_small_screen.png"));
        eng::image_save_png(before, shot_path("cutin_design_scaled_down.png"));
    }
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
