// The display copies of the lords of maps 2 to 7, 9 and 10: each draws its own puppet through
// the lord drawing, the ice queen looks ahead from the first frame, the goblin's weapon rests
// pointing down, and the costume lord's copy makes its costume and takes it away again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "bosses/e_model.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/real.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class EModelFigures : public RunTest {};

TEST_F(EModelFigures, EachCopyDrawsItsOwnPuppet) {
    struct Case {
        double map, lord;
        const char* piece;
    } cases[] = {{2, 0, "bbs_2_flower1"}, {2, 82, "bbs_21_flower1"}, {3, 0, "bbs_3_headwear"},
                 {4, 0, "bbs_4_head2"},   {5, 0, "bbs_5_hat"},        {6, 0, "bbs_6_weapon"},
                 {7, 0, "bbs_7_throne"},  {9, 0, "bbs_9_wing"},       {10, 0, "bbs_10_mask"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 100 + c.lord);
        TearDown();
        SetUp();
        start_duel(0);
        e_model* m = e_model_show(c.map, c.lord);
        ASSERT_NE(m, nullptr);
        g().step(2);
        EXPECT_GT(g().count_calls(c.piece), 0);
    }
}

// The copies over the plain duel, a third of the screen each, kept beside the build for a look.
TEST_F(EModelFigures, TheCopiesSheet) {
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
    EXPECT_TRUE(eng::image_save_png(sheet, shot_path("lord_copies.png")));
}

TEST_F(EModelFigures, TheIceQueenLooksAheadAndTheGoblinsWeaponRestsDown) {
    start_duel(0);
    e_model* queen = e_model_show(3, 0);
    ASSERT_NE(queen, nullptr);
    g().step();
    // It glides from its centred start, not from the creation value far off the face.
    EXPECT_LT(std::hypot(queen->look().k_draw_x, queen->look().k_draw_y), 6.01);
    eng::instance_destroy(*queen);
    e_model* goblin = e_model_show(6, 0);
    ASSERT_NE(goblin, nullptr);
    g().step(3);
    EXPECT_DOUBLE_EQ(goblin->look().boss_skill_v.num(0), 270);
    bool down = false;
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite == sprite_of("bbs_6_weapon") && std::fabs(c.rotation - 270) < 1e-9) down = true;
    EXPECT_TRUE(down);
}

TEST_F(EModelFigures, TheCostumeCopyMakesItsCostumeAndTakesItAway) {
    start_duel(0);
    e_model* m = e_model_show(9, 0);
    ASSERT_NE(m, nullptr);
    g().step();
    const double face = m->look().succubus_c.num(0);
    ASSERT_GE(face, 0);
    EXPECT_TRUE(eng::sprite_exists(eng::to_int(face)));
    EXPECT_GT(g().count_calls("bbs_9_body"), 0);
    eng::instance_destroy(*m);
    EXPECT_EQ(m->look().succubus_c.num(0), -4);
    EXPECT_FALSE(eng::sprite_exists(eng::to_int(face)));
}

}  // namespace
}  // namespace game::testing
