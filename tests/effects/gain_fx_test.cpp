// Gain feedback and the effects that carry gains: numbers and statistics of the feedback,
// orbs that arrive or burst, sparks to the skill button, treasure popups and their spacing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/sys_all.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "fx_fixture.h"

using namespace game;

namespace {

// A receiver with a body centre 40 px above its feet.
struct receiver : eng::Object<receiver> {
    // y grows downward, so the offset is negative: a receiver at y 900 has its centre at 860, the
    // height the tests below compare with.
    FIELDS(receiver, (double, digy, -40))
};

// Tests that read the floor statistics call start_run first, because those totals live on the run
// controller; the others do with the app controller alone.
class Gains : public fxtest::FxTest {};

TEST_F(Gains, FeedbackShowsAPinnedNumberOnlyForAPositiveAmount) {
    receiver* r = eng::instance_create<receiver>(300, 900);
    struct Case {
        ef_num* (*fn)(eng::Instance*, double);
        double life;
    };
    for (const Case c : {Case{SEF_cure, 3}, Case{SEF_atk, 4}, Case{SEF_gold, 2}, Case{SEF_gnum, 2}}) {
        // Counted anew for each function, since no step runs in this loop and the rings of earlier
        // cases are still there.
        const int rings = h->count<ef_blured>();
        EXPECT_EQ(c.fn(r, 0), nullptr);
        EXPECT_EQ(h->count<ef_blured>(), rings + 1) << "the ring shows even for nothing";
        ef_num* n = c.fn(r, 12);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->type, 6);
        EXPECT_EQ(n->COL_FLAG, 1);
        EXPECT_EQ(n->image_alpha, c.life);
        // Leaves room for a shift of up to two pixels around 860.
        EXPECT_NEAR(n->y, 860, 2.001) << "at the receiver's centre";
    }
    // Without a receiver the call must return null even for a positive amount.
    EXPECT_EQ(SEF_cure(nullptr, 5), nullptr);
}

TEST_F(Gains, BodyBurstsAreMadeInThePause) {
    receiver* r = eng::instance_create<receiver>(300, 900);
    global.GAME_SPEED = 0;
    SEF_cure(r, 5);
    // No step has run, so the 20 particles were made inside the call, which is why a game speed of
    // 0 cannot hold them back.
    EXPECT_EQ(eng::part_particles_count(parts()._p_OBJ), 20);
}

TEST_F(Gains, AttackAndGoldCountIntoTheFloorStatistics) {
    game::system& s = start_run(0);
    receiver* r = eng::instance_create<receiver>(300, 900);
    SEF_atk(r, 5);
    // An amount of 0 must leave the attack total at 5.
    SEF_atk(r, 0);
    SEF_gold(r, 7);
    EXPECT_EQ(s.hud_atk_add, 5);
    EXPECT_EQ(s.hud_gold_add, 7);
}

TEST_F(Gains, OrbsArriveWithTheirGainAndAnOrbWithoutTargetJustBursts) {
    game::system& s = start_run(0);
    receiver* r = eng::instance_create<receiver>(600, 900);
    for (int k = 0; k < 2; ++k) ef_tp(100, 300, r, 2, eng::c_red)->num = 5;
    // This orb arrives like the others but carries nothing: the total stays at 2 * 5 = 10 and only
    // two numbers appear.
    ef_tp(100, 300, r, 2, eng::c_red)->num = 0;
    ASSERT_TRUE(h->step_until([&] { return h->count<ef_to_point>() == 0; }, 300));
    EXPECT_EQ(s.hud_atk_add, 10);
    int shown = 0;
    eng::with<ef_num>([&](ef_num& n) {
        ++shown;
        EXPECT_NEAR(n.ny, 860 - 100, 2.001) << "100 px above the centre";
    });
    EXPECT_EQ(shown, 2);

    ef_to_point* lost = ef_tp(100, 300, r, 2, eng::c_red);
    lost->num = 9;
    // Lets the orb get under way before its receiver is destroyed. It must still end within 100
    // steps, and its 9 must not reach the total, which stays at 10.
    h->step(12);
    eng::instance_destroy(*r);
    ASSERT_TRUE(h->step_until([&] { return h->count<ef_to_point>() == 0; }, 100));
    EXPECT_EQ(s.hud_atk_add, 10);
}

TEST_F(Gains, AnOrbMadeInThePauseWaitsFrozen) {
    receiver* r = eng::instance_create<receiver>(600, 900);
    global.GAME_SPEED = 0;
    ef_to_point* o = ef_tp(100, 300, r, 1, eng::c_green);
    // Both fields keep their starting values over 30 steps: the orb neither fades in nor leaves x
    // 100.
    h->step(30);
    EXPECT_EQ(o->image_alpha, 0);
    EXPECT_DOUBLE_EQ(o->x, 100);
}

TEST_F(Gains, SparksFlyToTheSkillCornerAndADeniedOneLeavesNoBurst) {
    sys_ALL* app = h->first<sys_ALL>();
    app->set_field("control_mode2", 0);
    ef_to_point2* s = c_ef_energy(300, 600, -10, 2);
    EXPECT_EQ(s->tx, 90);
    EXPECT_EQ(s->ty, 1235);
    // The corner is read from the control mode at creation and mirrored across the 720 px screen:
    // 90 becomes 720 - 90 = 630.
    app->set_field("control_mode2", 1);
    EXPECT_EQ(c_ef_energy(300, 600, -10, 2)->tx, 630);
    ASSERT_TRUE(h->step_until([&] { return h->count<ef_to_point2>() == 0; }, 400));
    EXPECT_GT(eng::part_particles_count(parts()._p_ui), 0);

    // Removes the burst left by the two sparks above, so that the zero below speaks for the denied
    // spark alone.
    eng::part_particles_clear(parts()._p_ui);
    ef_to_point2* denied = c_ef_energy(300, 600, -10, 4);
    EXPECT_EQ(denied->ty, 550);
    ASSERT_TRUE(h->step_until([&] { return h->count<ef_to_point2>() == 0; }, 400));
    EXPECT_EQ(eng::part_particles_count(parts()._p_ui), 0);
}

TEST_F(Gains, TreasurePopupsSpreadOutAndHoldByKind) {
    // All ten start on one point, the hardest case for the spacing. After 40 steps every pair must
    // be 50 px apart, less a tolerance of 0.75.
    for (int k = 0; k < 10; ++k) c_ef_item(360, 600, 5);
    h->step(40);
    std::vector<ef_item*> all;
    eng::with<ef_item>([&](ef_item& e) { all.push_back(&e); });
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GE(std::hypot(all[i]->x - all[j]->x, all[i]->y - all[j]->y), 50 - 0.75);

    eng::world().destroy_all<ef_item>();
    ef_item* kept = c_ef_item(100, 600, 5);
    // Placed 500 px from the other, so the two do not push each other while their holds are timed.
    ef_item* lost = c_ef_item(600, 600, 5);
    lost->type = 1;
    // Both holds begin after the same 11 steps. At step 71 the gained one has moved on and the
    // lost one still holds; 90 more make 161 = 11 + 150, when the lost one follows.
    h->step(11 + 60);
    EXPECT_EQ(kept->pp, 2) << "a gained treasure holds 60 steps";
    EXPECT_EQ(lost->pp, 1);
    h->step(90);
    EXPECT_EQ(lost->pp, 2) << "a lost one 150";
}

TEST_F(Gains, TwinkleStarsRideOnTheirInstance) {
    receiver* r = eng::instance_create<receiver>(200, 500);
    o_ef_star* s = s_ef_star(10, -20, r);
    s->btime = 0;
    h->step();
    // The star keeps its offset from the instance: 200 + 10 and 500 - 20. It must also end by
    // itself, though its instance lives on.
    EXPECT_DOUBLE_EQ(s->x, 210);
    EXPECT_DOUBLE_EQ(s->y, 480);
    EXPECT_TRUE(h->step_until([&] { return h->count<o_ef_star>() == 0; }, 200));
}

}  // namespace
