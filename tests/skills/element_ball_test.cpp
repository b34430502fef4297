// The element balls of the last lord's entrance: four linked balls spiralling in on the
// middle of the screen, faster and faster, and fading near it.
#include <cmath>
#include <vector>

#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "objects/ef_circle.h"
#include "skills/element_ball.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

class ElementBalls : public BulletRange {};

TEST_F(ElementBalls, LinkedBallsSpiralInOnTheMiddleAndFade) {
    std::vector<ef_circle*> balls;
    for (int i = 0; i < 4; ++i) {
        ef_circle* b = c_element_ball(360, 640, i, 0, 0);
        b->pp = 1;
        b->atime = 90 * i;
        b->atime2 = 300;
        balls.push_back(b);
    }
    // Each is tied to the one made before it, the first to the last.
    for (int i = 0; i < 4; ++i) balls[i]->sp_v.set(2, balls[(i + 3) % 4]->id());
    std::vector<double> ids;
    for (const ef_circle* b : balls) ids.push_back(b->id());

    g().step(50);
    double last_turn = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ef_circle* b = eng::find<ef_circle>(ids[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(std::hypot(b->x - 360, b->y - 640), 250, 1e-6);
        EXPECT_NEAR(b->atime3, 2.5, 1e-9);
        last_turn = b->atime3;
        EXPECT_DOUBLE_EQ(b->image_alpha, 1);
        const ef_circle* link = eng::find<ef_circle>(ids[(i + 3) % 4]);
        EXPECT_NEAR(b->thunder_x.num(0), link->x, 60);   // where the link stood when it looked
        EXPECT_NEAR(b->thunder_y.num(0), link->y, 60);
    }
    EXPECT_GT(last_turn, 0);
    // Inside radius 100 they fade out and are gone.
    g().step(150);
    for (double id : ids) EXPECT_NE(eng::find<ef_circle>(id), nullptr);
    g().step(30);
    for (double id : ids) EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
}

TEST_F(ElementBalls, AGatheringBallMovesATenthOfTheWayThenRisesOffTheTop) {
    ef_circle* b = c_element_ball(100, 900, 2, 300, 700);
    const double id = b->id();
    g().step();
    EXPECT_NEAR(b->x, 120, 1e-9);
    EXPECT_NEAR(b->y, 880, 1e-9);
    EXPECT_DOUBLE_EQ(b->image_xscale, 0.25);
    g().step(79);   // its clock passes 8
    EXPECT_NEAR(b->x, 300, 1);
    const double y = b->y;
    g().step(3);
    EXPECT_LT(b->y, y - 20);
    int n = 0;
    while (eng::find<ef_circle>(id) && n < 100) {
        g().step();
        ++n;
    }
    EXPECT_LT(n, 100);
}

}  // namespace
}  // namespace game::testing
