// Trigger pulls made by tapping in a played duel: the timing gun's streak and its burst on the
// bar, and the fury claw that treasure 75 fills.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "bosses/o_weak.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "objects/ef_ani.h"
#include "objects/o_bu.h"
#include "tests/player/duel_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

std::vector<eng::PartView> motes() {
    std::vector<eng::PartView> v;
    for (const eng::PartView& m : eng::part_particles_view(parts()._p_OBJ))
        if (m.type == parts()._p_ui_result_p) v.push_back(m);
    return v;
}

class TriggerPlay : public Duel {
protected:
    player& ready() { return quiet_duel(1000); }
};

struct StreakCase {
    double streak;     // before the pull
    bool badge;        // 202 granted by it
};

TEST_F(TriggerPlay, AGoodTimingPullBurstsMotesByItsStreakAndTheHundredthEarnsTheBadge) {
    for (const StreakCase& c : {StreakCase{0, false}, StreakCase{6, false}, StreakCase{99, true}}) {
        SCOPED_TRACE(c.streak);
        g_.reset();
        global = Globals{};
        player& p = ready();
        hold(p, 54, 100);
        p.item_sp.set(33, c.streak);
        const double centre = p.item_sp.num(32);
        const double w = std::min(std::max(1.0, 12 - c.streak) * p.item_sp.num(34), 15.0);
        // The cursor runs along the bar in the drawing; the tap comes as it meets the centre.
        ASSERT_TRUE(g().step_until([&] { return p.nofire <= 0 && std::fabs(p.item_sp.num(31) - centre) < 0.5; }, 400));
        const std::size_t before = motes().size();
        g().press(200, 900);
        g().step();
        g().release();
        ASSERT_GE(p.evo_54_on, 2);
        EXPECT_EQ(p.item_sp.num(33), c.streak + 1);
        EXPECT_EQ(get_ac(202) >= 1, c.badge);
        const std::vector<eng::PartView> now = motes();
        ASSERT_EQ(now.size() - before, static_cast<std::size_t>(2 + c.streak + 1));
        // They leave the left edge of the target zone, on the bar above the hero's head.
        for (const eng::PartView& m : now) {
            if (m.age > 1) continue;
            EXPECT_NEAR(m.x, p.x - 50 - w + centre, 12);
            EXPECT_NEAR(m.y, p.y + p.digy - 97, 12);
        }
    }
}

TEST_F(TriggerPlay, AFullFuryClawBreaksTheWeakPointAndClawsItAndTheOpponent) {
    player& p = ready();
    g().world().create<dusk_backdrop>(0, 0);
    enemy& e = *g().first<enemy>();
    e.hp = e.hpmax = 1e6;
    hold(p, 1, 0);
    p.db_item.set(75, 1);
    // A weak point up on the opponent's back, hittable at any speed.
    o_weak* w = c_weak(e.x, e.y, e.depth - 1, 0, 10000, e.id(), 100, 0, -20, -60, 0.2);
    w->vaild = 1;
    ASSERT_TRUE(g().step_until([&] { return w->pp == 1; }, 60));
    const double wx = w->x, wy = w->y, wd = w->depth;
    // Treasure 75 fills the fury as the duel goes on.
    ASSERT_TRUE(g().step_until([&] { return p.anger >= p.anger_max; }, 1200));
    ASSERT_TRUE(g().step_until([&] { return p.nofire <= 0; }, 120));
    g().press(200, 900);
    g().step();
    g().release();
    EXPECT_LE(p.anger, 1) << "emptied, and the treasure's first step of filling again";
    EXPECT_EQ(w->pp, 9) << "broken";

    std::vector<ef_ani*> claws;
    eng::with<ef_ani>([&](ef_ani& a) {
        if (a.sprite_index == sprite_of("spr_ef_claw")) claws.push_back(&a);
    });
    ASSERT_EQ(claws.size(), 4u);
    int at_weak = 0, at_body = 0;
    double sides = 0;
    for (ef_ani* a : claws) {
        EXPECT_EQ(std::fabs(a->image_xscale), 4);
        EXPECT_EQ(a->image_yscale, 4);
        sides += a->image_xscale;
        if (a->x == wx && a->y == wy) {
            ++at_weak;
            EXPECT_LE(std::fabs(a->image_angle), 30);
            EXPECT_EQ(a->depth, wd - 100);
        } else if (a->x == e.x && a->y == e.y + e.digy - 1) {
            ++at_body;
            EXPECT_LE(std::fabs(a->image_angle), 20);
            EXPECT_LT(a->depth, e.depth);
        }
    }
    EXPECT_EQ(at_weak, 2);
    EXPECT_EQ(at_body, 2);
    EXPECT_EQ(sides, 0) << "each pair is one mark and its mirror";

    g().step();
    EXPECT_EQ(g().count_calls("spr_ef_claw"), 4);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("fury_claw.png")));
}

}  // namespace
}  // namespace game::testing
