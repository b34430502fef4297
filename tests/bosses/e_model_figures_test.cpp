// The display copies of the lords of maps 2 to 7, 9 and 10: each draws its own puppet through
// the lord drawing, the ice queen looks ahead from the first frame, the goblin's weapon rests
// pointing down, and the costume lord's copy makes its costume and takes it away again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "bosses/e_model.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "tests/run/run_fixture.h"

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
