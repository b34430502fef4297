// Every lord standing at its fight place after its entrance, gathered on one picture kept
// beside the build: a look at each figure at the size a fight shows it.
#include <gtest/gtest.h>

#include <string>

#include "bosses/lord.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/real.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

std::string shot_path(const char* name) { return std::string(STAIRDUEL_DATA_DIR) + "/../" + name; }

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
        enemy* e = fighting_lord(id);
        ASSERT_NE(e, nullptr);
        // Inside the room's width and above its floor strip's foot, so a player sees it.
        EXPECT_GT(e->x, 0);
        EXPECT_LT(e->x, 720);
        EXPECT_LT(e->y + e->digy, 1280);
        eng::Image shot = g().shot_frame();
        // Each lord full size too: the bars over the tall ones, the faces up close.
        EXPECT_TRUE(eng::image_save_png(shot, shot_path(("lord_" + std::to_string(int(id)) + ".png").c_str())));
        paste_third(sheet, shot, cell++);
    }
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("lord_sheet.png")));
}

}  // namespace
}  // namespace game::testing
