// Panels opened from the pause ring over a lord fight: the lord camera zooms the view, and
// the list rows must take taps where they are drawn, no wider and no narrower, whatever the
// camera did before the pause.
#include <gtest/gtest.h>

#include "core/ui_music.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class ZoomedPanels : public RunTest {};

TEST_F(ZoomedPanels, MusicRowsTakeTapsWhereTheyAreDrawn) {
    start_duel(0);
    set_v2s(2, 100000);
    ASSERT_NE(await_lord(), nullptr);
    g().step();
    ASSERT_NE(eng::view_get().w, 720) << "the lord camera should zoom the view";
    tap_pause();
    g().step(30);
    g().tap(run()->btn_x.num(6), run()->btn_y.num(6));
    ui_music* m = g().first<ui_music>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(g().step_until([&] { return m->image_alpha >= 1; }, 200));
    ASSERT_GE(m->mus_num, 1);
    const double y = m->row_y(0);
    // The row is drawn 600 x 60 design pixels about x 360.
    struct Case {
        double x, y;
        bool hits;
    };
    for (const Case c : {Case{360 + 280, y, true}, Case{360 - 280, y + 25, true}, Case{360 + 330, y, false},
                         Case{360 - 330, y, false}, Case{360, y + 36, false}}) {
        m->i = -1;
        g().tap(c.x, c.y);
        g().step();
        EXPECT_EQ(m->i == ui_music::kFirstRow, c.hits) << "tap at " << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace game::testing
