// Every lord, its entrance over, stands where a player sees it: most pieces of its figure
// inside the view (tails, coils and thrown pieces may leave it), one of them out of its
// entrance's fade, and its health bar on the screen over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/lord.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class LordPlaces : public RunTest {};

// The lord figures' pieces are the sprites of the lord families.
bool figure_piece(const eng::DrawCall& c) {
    return !c.gui && c.kind == eng::DrawKind::sprite &&
           (c.sprite_name.rfind("bbs_", 0) == 0 || c.sprite_name.rfind("spr_lord", 0) == 0);
}

TEST_F(LordPlaces, EveryLordStandsInSightAtItsFightPlace) {
    const double lords[] = {58, 59, 60, 61, 81, 62, 82, 63, 64, 65, 66, 67, 68, 88, 69, 70, 71};
    for (double id : lords) {
        SCOPED_TRACE(id);
        TearDown();
        SetUp();
        enemy* e = stage_lord(id);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 900));
        g().step(30);
        const eng::ViewRect v = eng::view_get();
        const auto in_view = [&](double x, double y) {
            return x > v.x && x < v.x + v.w && y > v.y && y < v.y + v.h;
        };
        std::vector<eng::DrawCall> pieces, bars;
        for (const eng::DrawCall& c : g().drawn()) {
            if (figure_piece(c)) pieces.push_back(c);
            if (!c.gui && c.kind == eng::DrawKind::healthbar && std::fabs(c.x - (e->x - 70)) < 1) bars.push_back(c);
        }
        ASSERT_FALSE(pieces.empty());
        const auto seen = std::count_if(pieces.begin(), pieces.end(), [&](const eng::DrawCall& c) { return in_view(c.x, c.y); });
        EXPECT_GT(2 * seen, static_cast<long>(pieces.size())) << seen << " of " << pieces.size() << " pieces in sight";
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                [&](const eng::DrawCall& c) { return c.alpha > 0.9 && in_view(c.x, c.y); }))
            << "out of its entrance's fade";
        ASSERT_FALSE(bars.empty()) << "its health bar is drawn";
        for (const eng::DrawCall& b : bars) {
            EXPECT_TRUE(in_view(b.x, b.y)) << "the bar at " << b.x << ", " << b.y;
            EXPECT_LT(b.y, e->y) << "over the lord";
        }
    }
}

}  // namespace
}  // namespace game::testing
