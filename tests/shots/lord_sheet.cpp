// Every lord at its fight place after its entrance, each full size and all of them
// gathered on one sheet: a look at each figure at the size a fight shows it.
#include <gtest/gtest.h>

#include <string>

#include "bosses/lord.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class LordSheet : public RunTest {
protected:
    enemy* fighting_lord(double id) {
        enemy* e = stage_lord(id);
        if (!g().step_until([&] { return e->pp == 1; }, 900)) return nullptr;
        g().step(30);
        return e;
    }
};

// A third of the screen per lord, six to a row.
void paste_third(eng::Image& sheet, const eng::Image& shot, int cell) {
    constexpr int kW = 240, kH = 427;
    const int ox = (cell % 6) * kW, oy = (cell / 6) * kH;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int sx = x * 3, sy = y * 3;
            if (!shot.contains(sx, sy) || !sheet.contains(ox + x, oy + y)) continue;
            sheet.at(ox + x, oy + y) = shot.at(sx, sy);
        }
}

TEST_F(LordSheet, EveryLordStandsAtItsFightPlace) {
    const double lords[] = {58, 59, 60, 61, 81, 62, 82, 63, 64, 65, 66, 67, 68, 88, 69, 70, 71};
    eng::Image sheet(6 * 240, 3 * 427, eng::Rgba{0, 0, 0, 255});
    int cell = 0;
    for (double id : lords) {
        SCOPED_TRACE(id);
        TearDown();
        SetUp();
        ASSERT_NE(fighting_lord(id), nullptr);
        eng::Image shot = g().shot_frame();
        // Each lord full size too: the bars over the tall ones, the faces up close.
        EXPECT_TRUE(eng::image_save_png(shot, shot_path("lords/lord_" + std::to_string(int(id)) + ".png")));
        paste_third(sheet, shot, cell++);
    }
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("lords/sheet.png")));
}

}  // namespace
}  // namespace game::testing
