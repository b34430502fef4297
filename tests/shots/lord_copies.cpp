// The lords' display copies over the plain duel, a third of the screen each: a look at every
// copy at once.
#include <gtest/gtest.h>

#include "bosses/e_model.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/enemy.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class LordCopies : public RunTest {};

TEST_F(LordCopies, TheCopiesSheet) {
    const double maps[] = {2, 3, 4, 5, 6, 7, 9, 10};
    eng::Image sheet(4 * 240, 2 * 427, eng::Rgba{0, 0, 0, 255});
    int cell = 0;
    for (double map : maps) {
        TearDown();
        SetUp();
        start_duel(0);
        g().world().destroy_all<enemy>();
        ASSERT_NE(e_model_show(map, 0), nullptr);
        g().step(20);
        const eng::Image shot = g().shot_frame();
        const int ox = (cell % 4) * 240, oy = (cell / 4) * 427;
        for (int y = 0; y < 427; ++y)
            for (int x = 0; x < 240; ++x)
                if (shot.contains(3 * x, 3 * y)) sheet.at(ox + x, oy + y) = shot.at(3 * x, 3 * y);
        ++cell;
    }
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("lords/copies.png")));
}

}  // namespace
}  // namespace game::testing
