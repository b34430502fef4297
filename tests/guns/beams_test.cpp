// Beams: where a laser ends, what a strike reaches, how a bounce mirrors, how a beam fades.
#include <cmath>

#include "core/global.h"
#include "engine/world/shape.h"
#include "guns/beams.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "player/player_mask.h"
#include "tests/guns/shot_fixture.h"

namespace game::testing {
namespace {

// Checks beams at two levels: the geometry helpers that find a beam's end, its strike and its
// mirrored angle, and shots fired through s_fire_bu and s_fire_evo. ready() sets up the hero with
// a gun before the beam is fired, and the opponent's mask is read as a box to aim at or miss.
// Strikes are judged by the ob_bu2 packets they leave in the world, tied to their target by myid.
// Hit points and game speed are shared state that the later tests set by hand.
class Beams : public Shots {
protected:
    eng::Shape foe_box() {
        eng::Shape s;
        EXPECT_TRUE(eng::instance_shape(*g().first<enemy>(), s));
        return s;
    }
    // Counts strike packets (type 199) by the id of the object they were made for, so packets for
    // other targets in the same world do not disturb the number.
    int packets_for(double anchor) {
        int n = 0;
        eng::with<ob_bu2>([&](ob_bu2& b) { n += b.type == 199 && b.myid == anchor ? 1 : 0; });
        return n;
    }
    o_jj& orb(double x, double y) {
        o_jj* j = g().world().create<o_jj>(x, y);
        j->type = 0;
        return *j;
    }
};

TEST_F(Beams, TheFirstTouchIsFoundWithinTheAccuracyPastTheBoxEdge) {
    ready(53);
    const eng::Shape box = foe_box();
    const double y = (box.top + box.bottom) / 2;
    for (double accuracy : {1.0, 5.0, 20.0}) {
        SCOPED_TRACE(accuracy);
        // The line starts 300 px before the box and runs 1280 px, so it must cross the near edge.
        // The error may only go one way: with accuracy 20 the point lies from the edge to 20 px
        // inside, never short of it.
        const double x0 = box.left - 300;
        const auto p = collision_line_find_nearest_point(x0, y, x0 + 1280, y, accuracy, LineTarget::enemy, false);
        EXPECT_GE(p[0], box.left - 1e-6);
        EXPECT_LE(p[0], box.left + accuracy + 1e-6);
        EXPECT_NEAR(p[1], y, 1e-9);
    }
    // Missing the box, or a segment of no length, gives the end back.
    const auto miss = collision_line_find_nearest_point(0, 100, 700, 100, 5, LineTarget::enemy, false);
    EXPECT_EQ(miss, (std::array<double, 2>{700, 100}));
    const auto none = collision_line_find_nearest_point(10, 10, 10, 10, 5, LineTarget::enemy, false);
    EXPECT_EQ(none, (std::array<double, 2>{10, 10}));
}

TEST_F(Beams, TheLaserEndsOnTheOpponentOrAFullLengthAway) {
    player& p = ready(53);
    const eng::Shape box = foe_box();
    enemy& e = *g().first<enemy>();
    // Aim straight at the opponent's body from the muzzle.
    s_qq_location(p);
    const double mx = p.muzzle_x, my = p.muzzle_y + p.digy;
    // Room y grows downward while angles turn counter-clockwise, so the vertical difference is
    // negated. A target 100 px right and 100 px higher gives atan2(100, 100), which is 45 degrees.
    p.shotangle = std::atan2(-((box.top + box.bottom) / 2 - my), (box.left + box.right) / 2 - mx) * 180 / M_PI;
    o_bu* b = s_fire_bu(p, 53);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->laser, 1);
    EXPECT_EQ(b->counter, 0) << "a beam never draws return fire";
    EXPECT_FALSE(b->visible);
    EXPECT_GE(b->x, box.left - 6);
    EXPECT_LE(b->x, box.right);
    o_laser* beam = eng::find<o_laser>(p.laser_id);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->px, b->x);
    EXPECT_EQ(beam->ptime, 10);
    EXPECT_EQ(p.laser_cost, 3);

    // With the opponent gone nothing stops the beam, so its end lies exactly 1280 px from the
    // muzzle. The muzzle is read from the hero again after this shot instead of reusing mx and my.
    eng::instance_destroy(e);
    clear();
    b = s_fire_bu(p, 53);
    EXPECT_NEAR(std::hypot(b->x - p.muzzle_x, b->y - (p.muzzle_y + p.digy)), 1280, 1e-6);
    EXPECT_EQ(eng::find<o_laser>(p.laser_id), beam) << "one beam object, refreshed";
}

TEST_F(Beams, TheStrikeReachesAlongANarrowConeAndTheHerosBox) {
    ready(1);
    g().world().destroy_all<player_mask>();
    o_jj& far_on_line = orb(0, 0), &near_off = orb(0, 0);
    // A beam from (100, 500) to the right; 2 degrees off, 600 px past its 300 px end.
    far_on_line.x = 100 + 900 * std::cos(2 * M_PI / 180);
    far_on_line.y = 500 - 900 * std::sin(2 * M_PI / 180);
    // This orb is only about 1 px off the line (20 * sin 3°), while the far one is about 31 px off
    // (900 * sin 2°). The near one is still missed, so the strike is measured by angle from the
    // start, not by distance from the line.
    near_off.x = 100 + 20 * std::cos(3 * M_PI / 180);
    near_off.y = 500 - 20 * std::sin(3 * M_PI / 180);
    LineHit r = line_hit(100, 500, 400, 500, 15, 2);
    EXPECT_FALSE(r.hero) << "no beam box, no hero hit";
    EXPECT_EQ(packets_for(far_on_line.id()), 1);
    EXPECT_EQ(packets_for(near_off.id()), 0);

    player& p = *g().first<player>();
    player_mask& m = *g().world().create<player_mask>(p.x, p.y);
    g().step(1);
    // The last two arguments come back on the packet: 15 as atk_add and 2 as must_hit. m.y is read
    // after the step, so the line is laid across the mask where it stands now.
    r = line_hit(0, m.y - 5, 720, m.y - 5, 15, 2);
    EXPECT_TRUE(r.hero);
    ASSERT_NE(r.bullet, nullptr);
    EXPECT_EQ(r.bullet->myid, kHeroObject);
    EXPECT_EQ(r.bullet->must_hit, 2);
    EXPECT_EQ(r.bullet->atk_add, 15);
}

TEST_F(Beams, TheVerticalStrikeHitsWithinItsHalfWidthBelowItsLine) {
    player& p = ready(1);
    struct Case { double hero_x; bool hit; };
    // The pillar stands at x 100. Offsets of 15 to either side hit, and an offset of exactly 20,
    // the second argument, already misses.
    for (const Case c : {Case{115, true}, Case{120, false}, Case{85, true}}) {
        p.x = c.hero_x;
        EXPECT_EQ(vertical_hit(100, 20, 15), c.hit) << c.hero_x;
    }
    ob_bu2* packet = nullptr;
    eng::with<ob_bu2>([&](ob_bu2& b) { if (b.myid == kHeroObject) packet = &b; });
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->must_hit, 1) << "a pillar is stopped by invulnerability frames";

    o_jj& high = orb(100, 400), &low = orb(105, 700);
    const double below = 500;
    // The optional last argument sets the line below which the pillar strikes: the orb at y 400 is
    // above 500 and spared, the one at y 700 is struck though it stands 5 px to the side.
    vertical_hit(100, 20, 15, &below);
    EXPECT_EQ(packets_for(high.id()), 0);
    EXPECT_EQ(packets_for(low.id()), 1);
}

TEST_F(Beams, TheMirrorTurnsAtTheOneEdgeTheNextStepCrosses) {
    struct Case { double x, y, dir, left, right, top, bottom, out; };
    // A side wall turns dir into 180 - dir and the top or bottom into 360 - dir, wrapped into 0 to
    // 360. So 10 at the right edge gives 170, 80 at the top gives 280, and 190 at the left gives
    // -10, that is 350.
    const Case cases[] = {
        {689, 500, 10, 30, 690, 0, 1100, 170},
        {500, 5, 80, 30, 690, 0, 1100, 280},
        {689, 5, 45, 30, 690, 0, 1100, 135},   // a corner mirrors the side only
        {35, 500, 190, 30, 690, 0, 1100, 350},
        {300, 1095, 270, 30, 690, 0, 1100, 90},
        {300, 500, 33, 30, 690, 0, 1100, 33},  // no edge near
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(bounce_angle(c.x, c.y, c.dir, c.left, c.right, c.top, c.bottom), c.out, 1e-9)
            << c.x << "," << c.y << " at " << c.dir;
    }
    ready(1);
    EXPECT_NEAR(bounce_angle(715, 600, 0), 180, 1e-9) << "the room is the default box";
}

TEST_F(Beams, TheSpecialBounceGathersHitsAndAShareOfTheOpponentsHpAtEachWall) {
    player& p = ready(45);
    enemy& e = *g().first<enemy>();
    e.hp = e.hpmax = 5000;
    e.x = -1000;   // out of the way: the shot only meets walls
    p.evo_45_count = 1;
    p.shotangle = 80;
    o_bu* b = s_fire_evo(p, 45);
    ASSERT_NE(b, nullptr);
    const double id = b->id();
    double bounces = 0;
    for (int i = 0; i < 12 && eng::find<o_bu>(id); ++i) {
        g().step(1);
        // The shot is looked up by id after each step because it may be gone by then. Its counter
        // is already 1 before the first wall, hence the minus one.
        if (o_bu* x = eng::find<o_bu>(id)) bounces = x->bu_evo_45_count - 1;
    }
    o_bu* x = eng::find<o_bu>(id);
    ASSERT_NE(x, nullptr) << "ten bounces keep it in the room";
    ASSERT_GT(bounces, 0);
    EXPECT_EQ(x->atk_times, bounces);
    // Each bounce adds a tenth of 5000. Three bounces would give atk_times 3, buff_atk 1500, 7
    // bounces left and a list of 8 numbers: an x and y for the start and for each wall.
    EXPECT_EQ(x->buff_atk, std::floor(5000 * bounces / 10));
    EXPECT_EQ(x->bu_evo_45_list.size(), static_cast<std::size_t>(2 * (bounces + 1)));
    EXPECT_EQ(x->bounce_times, 10 - bounces);
    EXPECT_EQ(clone_bu(*x), nullptr) << "never copied";
}

TEST_F(Beams, ABeamNotRefreshedFadesInTenPlainStepsEvenInSlowMotion) {
    ready(1);
    o_laser& beam = *g().world().create<o_laser>(100, 500);
    beam.px = 600;
    beam.py = 500;
    global.GAME_SPEED = 0.1;
    g().step(9);
    EXPECT_TRUE(beam.alive());
    // The tenth step ends the beam, so the world is asked whether one exists and the old reference
    // is left alone.
    g().step(1);
    EXPECT_FALSE(eng::exists<o_laser>());
    global.GAME_SPEED = 1;
}

TEST_F(Beams, TheEvolvedBeamOfGun41CostsOnePercentOnceAJump) {
    player& p = ready(41);
    set_v2s(2, 350);
    p.evo_41_count = 1;
    o_bu* b = s_fire_evo(p, 41);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->laser, 2);
    EXPECT_EQ(p.fire_nofire, 1);
    // One percent of 350 is 3.5 and only 3 is taken. At 20 HP the share would be 0.2, so the
    // minimum of 1 applies and 19 remain. Each paid shot uses up evo_41_count, which is why the
    // test sets it again.
    EXPECT_EQ(get_v2s(2), 347);
    EXPECT_EQ(p.evo_41_count, 0);
    s_fire_evo(p, 41);
    EXPECT_EQ(get_v2s(2), 347) << "later pulls of the same jump are free";
    set_v2s(2, 20);
    p.evo_41_count = 1;
    s_fire_evo(p, 41);
    EXPECT_EQ(get_v2s(2), 19) << "at least 1";
    set_v2s(2, 0);
    p.evo_41_count = 1;
    s_fire_evo(p, 41);
    EXPECT_EQ(get_v2s(2), 0) << "never armed at 0 HP";
}

}  // namespace
}  // namespace game::testing
