// Every page of the theatre is reached by its page arrows and by a flick, both ways, through
// presses as a mouse gives them: a click held 80 or 300 ms on the drawn arrow, a flick that
// lets go while it moves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/gfx/draw.h"
#include "hub/draw_ui_high.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class TheatrePaging : public TheatreTest {
protected:
    // Where an arrow is drawn now, in design px of the window: its triangle's centre.
    DesignPoint drawn_arrow(int button) {
        const eng::ViewRect v = eng::view_get();
        const auto k = static_cast<std::size_t>(button);
        return design(lv->btn_x.num(k) - v.x, lv->btn_y.num(k) - v.y);
    }
    // A mouse click: down, held `frames` frames, up.
    void click(DesignPoint p, int frames) {
        g->press(p);
        if (frames > 0) g->step(frames);
        g->release();
        g->step();
    }
    // A mouse flick: down, four frames moving `dy` a frame, and up in the last frame's motion.
    void mouse_flick(double dy, double y = 1000) {
        g->press(design(200, y));
        g->step();
        for (int k = 1; k <= 4; ++k) {
            g->move(design(200, y + dy * k));
            g->step();
        }
        g->move(design(200, y + dy * 5));
        g->release();
        g->step();
    }
};

struct ClickCase {
    const char* what;
    int frames;        // held this long at 60 frames a second
    double dx, dy;     // off the arrow's centre, design px
};

TEST_F(TheatrePaging, TheArrowsReachEveryPageBothWaysHoweverTheClickIsHeld) {
    ASSERT_NE(enter(), nullptr);
    const ClickCase cases[] = {
        {"a click within one slow frame", 0, 0, 0},
        {"an 80 ms click on the arrow", 5, 0, 0},
        {"a 300 ms click on the arrow", 18, 0, 0},
        {"an 80 ms click on the arrow's tip side", 5, 0, 12},
        {"a 300 ms click beside the arrow", 18, -14, -8},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Down to the quest centre and back up to the arena, one page a click.
        for (const auto& [button, step] : {std::pair{kBtnPageDown, 1.0}, std::pair{kBtnPageUp, -1.0}}) {
            const double last = step > 0 ? 3 : 0;
            while (lv->vt != last) {
                const double from = lv->vt;
                g->step(20);   // the arrows are out: the last page change brought them
                DesignPoint p = drawn_arrow(button);
                p.x += c.dx;
                p.y += c.dy;
                click(p, c.frames);
                ASSERT_EQ(lv->vt, from + step) << "page " << from << ": the arrow at (" << p.x << ", " << p.y << ")";
                settle();
            }
        }
    }
}

TEST_F(TheatrePaging, AClickWhereTheArrowsStandAnswersWhileTheyAreTuckedAway) {
    ASSERT_NE(enter(), nullptr);
    // The arrows stand 30 px from the right edge, 80 px apart, 140 and 220 px above the foot.
    for (double page : {3.0, 2.0, 1.0, 0.0, 1.0}) {
        SCOPED_TRACE(page);
        g->step(300);   // no input: the arrows have slid off the screen's edge
        ASSERT_GT(drawn_arrow(kBtnPageUp).x, 720 + 20) << "the arrows did not tuck away";
        const bool down = page > lv->vt;
        const std::string name = "theatre_paging_" + std::to_string(static_cast<int>(lv->vt)) + "_to_" +
                                 std::to_string(static_cast<int>(page));
        EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path(name + "_tucked.png")));
        click(design(690, down ? 1140 : 1060), 5);
        EXPECT_EQ(lv->vt, page) << "the click only brought the arrows out";
        settle();
        EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path(name + "_after.png")));
    }
}

TEST_F(TheatrePaging, AFlickReachesEveryPageBothWays) {
    ASSERT_NE(enter(), nullptr);
    for (const double dy : {-30.0, 30.0, -12.0, 12.0}) {
        SCOPED_TRACE("a flick of " + std::to_string(dy) + " px a frame");
        // A finger moving up goes down the column.
        const double step = dy < 0 ? 1 : -1, last = dy < 0 ? 3 : 0;
        while (lv->vt != last) {
            const double from = lv->vt;
            mouse_flick(dy);
            ASSERT_EQ(lv->vt, from + step) << "page " << from;
            settle();
        }
    }
}

}  // namespace
}  // namespace game::testing
