/*
 * Tests the particle system through its public functions, without a renderer. A test makes a kind,
 * sets its properties, puts particles into a system by hand or through an emitter, steps it, and
 * reads the result with part_particles_view, which gives position, colour, size and frame as they
 * would be drawn. Kinds, systems and the particle random stream are global, so the fixture resets
 * and reseeds them. Later parts cover bad handles, the separation from the game's random stream,
 * draw order and the built-in shape sprites.
 */
#include "engine/gfx/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/gfx/sprite.h"
#include "engine/util/random.h"

namespace eng {
namespace {

// Colours keep red in the low byte and blue in the high one, the reverse of the usual web
// notation.
constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

int red_of(int c) { return c & 0xFF; }
int green_of(int c) { return (c >> 8) & 0xFF; }
int blue_of(int c) { return (c >> 16) & 0xFF; }

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        particles_reset();
        // Seeded before anything is created, so the tests that count random outcomes see the same
        // ones in each run.
        particles_random_seed(7);
        sys = part_system_create();
    }
    void TearDown() override { particles_reset(); }

    // A kind that lives exactly `life` steps and otherwise keeps every default.
    int kind_living(int life) {
        int t = part_type_create();
        part_type_life(t, life, life);
        return t;
    }
    // Steps the fixture's system alone; a second system made by a test stays where it is.
    void steps(int n) {
        for (int i = 0; i < n; ++i) part_system_update(sys);
    }

    int sys = -1;
};

// ---- motion ---------------------------------------------------------------------------

TEST_F(Particles, ABurstUnderGravityFallsQuadraticallyAndAllDieAtTheirLife) {
    int t = kind_living(40);
    part_type_gravity(t, 0.5, 270);
    part_particles_create(sys, 100, 200, t, 500);
    // Ends at 39 because the fortieth update is the one that removes a particle of life 40. The
    // count is therefore checked on the last step where all 500 must still be there.
    for (int n = 1; n <= 39; ++n) {
        part_system_update(sys);
        ASSERT_EQ(part_particles_count(sys), 500) << "step " << n;
        // Each step the pull adds to the velocity before the move: 0.5, 1.5, 3, 5, ...
        const double expected = 200 + 0.5 * n * (n + 1) / 2.0;
        // After step 3 the expected height is 200 + 0.5 × 3 × 4 / 2 = 203. Direction 270 is
        // straight down, so x must not drift.
        for (const PartView& p : part_particles_view(sys)) {
            ASSERT_NEAR(p.y, expected, 1e-3) << "step " << n;
            ASSERT_NEAR(p.x, 100, 1e-3);
        }
    }
    part_system_update(sys);
    EXPECT_EQ(part_particles_count(sys), 0);
}

TEST_F(Particles, GravityBendsAThrownParticleAlongItsDirection) {
    struct Case {
        double gravity_dir;
        double dx, dy;   // displacement after 10 steps of speed 3 rightward, pull 0.2
    };
    // The steps add 0.2, 0.4, up to 2.0 to the position, which comes to 11. The throw alone adds 3
    // × 10 = 30 to the right.
    const double pull = 0.2 * 10 * 11 / 2.0;   // 11: the pull sums over steps 1..10
    const Case cases[] = {
        {270, 30, pull},   // down the screen
        {90, 30, -pull},   // up
        {0, 30 + pull, 0}, // along the throw
        {180, 30 - pull, 0},
    };
    for (const Case& c : cases) {
        // The system is shared by the cases, so the last case's particle has to go before v[0] can
        // be taken as this one's.
        part_particles_clear(sys);
        int t = kind_living(100);
        part_type_speed(t, 3, 3, 0, 0);
        part_type_direction(t, 0, 0, 0, 0);
        part_type_gravity(t, 0.2, c.gravity_dir);
        part_particles_create(sys, 0, 0, t, 1);
        steps(10);
        auto v = part_particles_view(sys);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].x, c.dx, 1e-3) << "gravity toward " << c.gravity_dir;
        EXPECT_NEAR(v[0].y, c.dy, 1e-3) << "gravity toward " << c.gravity_dir;
    }
}

TEST_F(Particles, DirectionsAreCounterClockwiseWithYDownTheScreen) {
    struct Case {
        double dir, dx, dy;
    };
    // Up the screen is negative y, so 90 gives -5. At 45 degrees the speed of 5 splits into about
    // 3.54 right and 3.54 up.
    const Case cases[] = {{0, 5, 0}, {90, 0, -5}, {180, -5, 0}, {270, 0, 5}, {45, 5 / std::sqrt(2.0), -5 / std::sqrt(2.0)}};
    for (const Case& c : cases) {
        part_particles_clear(sys);
        int t = kind_living(100);
        part_type_speed(t, 5, 5, 0, 0);
        part_type_direction(t, c.dir, c.dir, 0, 0);
        part_particles_create(sys, 0, 0, t, 1);
        part_system_update(sys);
        auto v = part_particles_view(sys);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].x, c.dx, 1e-4) << "direction " << c.dir;
        EXPECT_NEAR(v[0].y, c.dy, 1e-4) << "direction " << c.dir;
    }
}

TEST_F(Particles, ASlowingParticleStopsInsteadOfBackingUp) {
    int t = kind_living(100);
    part_type_speed(t, 5, 5, -1, 0);
    part_particles_create(sys, 100, 0, t, 1);
    // Runs well past the stop on purpose. If the speed went on below zero, twenty steps would add
    // up to -110 and the particle would stand at -10 instead of 110.
    steps(20);
    // Moves 4, 3, 2, 1, then rests.
    EXPECT_NEAR(part_particles_view(sys)[0].x, 110, 1e-4);
}

TEST_F(Particles, RandomLivesEndEachParticleOnItsOwnStep) {
    int t = part_type_create();
    part_type_life(t, 10, 20);
    part_particles_create(sys, 0, 0, t, 500);
    std::vector<int> lives;
    for (const PartView& p : part_particles_view(sys)) lives.push_back(p.life);
    ASSERT_EQ(lives.size(), 500u);
    // With 500 draws over the eleven whole lives 10..20, both ends are practically sure to turn
    // up, so this shows that the bounds are inclusive.
    EXPECT_EQ(*std::min_element(lives.begin(), lives.end()), 10);
    EXPECT_EQ(*std::max_element(lives.begin(), lives.end()), 20);
    for (int n = 1; n <= 21; ++n) {
        part_system_update(sys);
        // A life of 10 is still there after nine updates and gone after the tenth, hence "greater
        // than" and not "at least".
        long alive = std::count_if(lives.begin(), lives.end(), [n](int l) { return l > n; });
        ASSERT_EQ(part_particles_count(sys), alive) << "after step " << n;
    }
}

TEST_F(Particles, AFrozenSystemKeepsItsParticlesInPlaceUntilStepped) {
    int t = kind_living(5);
    part_type_speed(t, 2, 2, 0, 0);
    int other = part_system_create();
    part_particles_create(sys, 0, 0, t, 10);
    part_particles_create(other, 0, 0, t, 10);
    // Switches off only the stepping done by particles_step_all; the other system, with the same
    // kind and count, keeps running as a comparison.
    part_system_automatic_update(sys, false);
    for (int i = 0; i < 50; ++i) particles_step_all();
    EXPECT_EQ(part_particles_count(sys), 10);
    EXPECT_EQ(part_particles_count(other), 0);   // the running one lived out its life
    EXPECT_NEAR(part_particles_view(sys)[0].x, 0, 1e-6);
    part_system_automatic_update(sys, true);
    // One step at speed 2 must give 2. A value of 102 would mean that the fifty skipped steps had
    // been caught up.
    particles_step_all();
    EXPECT_NEAR(part_particles_view(sys)[0].x, 2, 1e-6);   // resumes where it stood
}

// ---- look over life -------------------------------------------------------------------

TEST_F(Particles, ColourAndAlphaPassTheirStopsAtBirthMiddleAndDeath) {
    struct Case {
        const char* what;
        void (*set)(int);
        int birth, middle, death;
        double a_birth, a_middle, a_death;
    };
    const Case cases[] = {
        {"one colour, one alpha",
         [](int t) { part_type_colour1(t, kRed); part_type_alpha1(t, 0.4); },
         kRed, kRed, kRed, 0.4, 0.4, 0.4},
        {"two stops",
         [](int t) { part_type_colour2(t, kRed, kBlue); part_type_alpha2(t, 1, 0); },
         kRed, 0x800080, kBlue, 1, 0.5, 0},
        {"three stops",
         [](int t) { part_type_colour3(t, kRed, kGreen, kBlue); part_type_alpha3(t, 0, 1, 0.5); },
         kRed, kGreen, kBlue, 0, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        part_particles_clear(sys);
        // The last living age is 10, so age 5 is exactly half way. With a life of 10 the middle
        // would fall between two ages and the middle stop would not be hit.
        int t = kind_living(11);   // ages 0..10: the middle is age 5
        c.set(t);
        part_particles_create(sys, 0, 0, t, 1);
        // Takes a fresh view on each call, since a view is a copy of the state at that moment. The
        // checked at(0) throws if the particle has died instead of reading an empty vector.
        auto at = [&] { return part_particles_view(sys).at(0); };
        PartView v = at();
        EXPECT_EQ(v.colour, c.birth);
        EXPECT_NEAR(v.alpha, c.a_birth, 1e-9);
        steps(5);
        v = at();
        // Half way between 0 and 255 is 127.5, so a channel may round either way; the first and
        // last stops are compared exactly.
        EXPECT_NEAR(red_of(v.colour), red_of(c.middle), 1);
        EXPECT_NEAR(green_of(v.colour), green_of(c.middle), 1);
        EXPECT_NEAR(blue_of(v.colour), blue_of(c.middle), 1);
        EXPECT_NEAR(v.alpha, c.a_middle, 1e-9);
        steps(5);
        v = at();
        EXPECT_EQ(v.colour, c.death);
        EXPECT_NEAR(v.alpha, c.a_death, 1e-9);
    }
}

TEST_F(Particles, AMixedKindGivesEachParticleItsOwnBlendAndKeepsIt) {
    int t = kind_living(50);
    part_type_colour_mix(t, kRed, kBlue);
    part_particles_create(sys, 0, 0, t, 200);
    auto before = part_particles_view(sys);
    std::set<int> distinct;
    for (const PartView& p : before) {
        EXPECT_EQ(green_of(p.colour), 0);
        EXPECT_NEAR(red_of(p.colour) + blue_of(p.colour), 255, 1);   // on the line red..blue
        distinct.insert(p.colour);
    }
    // If the blend were drawn once per burst, this set would hold a single colour.
    EXPECT_GT(distinct.size(), 50u);
    steps(30);
    auto after = part_particles_view(sys);
    ASSERT_EQ(after.size(), before.size());
    // Life 50 outlasts the 30 steps, so nobody has died and the same index still means the same
    // particle.
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].colour, before[i].colour);
}

TEST_F(Particles, AnEmissionColourTintsTheKindsColour) {
    struct Case {
        int kind_colour, tint, seen;
    };
    // The tint multiplies channel by channel on a 0..255 scale. Grey 0x808080 with red keeps 128 ×
    // 255 / 255 = 128 in red and 0 elsewhere, which is 0x000080.
    const Case cases[] = {
        {kWhite, 0x5A5FFF, 0x5A5FFF},      // a white kind takes the tint as it is
        {0x808080, kRed, 0x000080},        // a grey kind darkens it
        {kGreen, kRed, 0x000000},          // no common channel: black
        {kGreen, -1, kGreen},              // -1 from a caller: no tint
    };
    for (const Case& c : cases) {
        part_particles_clear(sys);
        int t = kind_living(10);
        part_type_colour1(t, c.kind_colour);
        part_particles_create_colour(sys, 0, 0, t, c.tint, 3);
        for (const PartView& p : part_particles_view(sys)) EXPECT_EQ(p.colour, c.seen) << std::hex << c.tint;
    }
}

TEST_F(Particles, RandomChannelKindsStayInsideTheirRanges) {
    int t = kind_living(10);
    // The bounds come in pairs for red, green and blue. Green has equal bounds, so it must be
    // exactly 100.
    part_type_colour_rgb(t, 10, 20, 100, 100, 200, 250);
    part_particles_create(sys, 0, 0, t, 100);
    for (const PartView& p : part_particles_view(sys)) {
        EXPECT_GE(red_of(p.colour), 10);
        EXPECT_LE(red_of(p.colour), 20);
        EXPECT_EQ(green_of(p.colour), 100);
        EXPECT_GE(blue_of(p.colour), 200);
        EXPECT_LE(blue_of(p.colour), 250);
    }
    part_particles_clear(sys);
    // Reuses the same kind: the new setting takes the place of the RGB ranges for the particles
    // created after it.
    part_type_colour_hsv(t, 0, 0, 255, 255, 255, 255);   // hue 0 at full strength: red
    part_particles_create(sys, 0, 0, t, 5);
    for (const PartView& p : part_particles_view(sys)) EXPECT_EQ(p.colour, kRed);
}

TEST_F(Particles, SizeScaleAndOrientationShapeTheDrawnParticle) {
    int t = kind_living(100);
    // Size starts at 2 and loses 0.5 a step, so one update leaves 1.5. The vertical scale of 0.5
    // then makes yscale 0.75.
    part_type_size(t, 2, 2, -0.5, 0);
    part_type_scale(t, 1, 0.5);
    part_type_speed(t, 1, 1, 0, 0);
    part_type_direction(t, 30, 30, 0, 0);
    // The last argument makes the angle relative to the direction of travel, so the turn of 10 + 5
    // is added to the heading of 30.
    part_type_orientation(t, 10, 10, 5, 0, true);
    part_particles_create(sys, 0, 0, t, 1);
    part_system_update(sys);
    PartView v = part_particles_view(sys).at(0);
    EXPECT_NEAR(v.xscale, 1.5, 1e-6);
    EXPECT_NEAR(v.yscale, 0.75, 1e-6);
    EXPECT_NEAR(v.angle, 15 + 30, 1e-4);   // its own turn plus the way it moves
    // Eleven updates in all would take the size to 2 - 5.5 = -3.5 if nothing held it at zero, and
    // a negative scale would draw the particle mirrored.
    steps(10);
    v = part_particles_view(sys).at(0);
    EXPECT_EQ(v.xscale, 0);   // shrinks to nothing, never below
}

TEST_F(Particles, AWiggleSwingsAroundTheBaseValueWithinItsAmount) {
    int t = kind_living(200);
    part_type_size(t, 1, 1, 0, 0.5);
    part_particles_create(sys, 0, 0, t, 20);
    // Both start beyond the sizes that can occur here, 0.5 to 1.5, so the first sample replaces
    // them.
    double lo = 10, hi = -10;
    for (int n = 0; n < 60; ++n) {
        for (const PartView& p : part_particles_view(sys)) {
            lo = std::min(lo, p.xscale);
            hi = std::max(hi, p.xscale);
        }
        part_system_update(sys);
    }
    // The first pair of checks bounds the swing and the second demands that it comes close to both
    // ends; a wiggle that did nothing would pass only the first pair.
    EXPECT_GE(lo, 0.5 - 1e-9);
    EXPECT_LE(hi, 1.5 + 1e-9);
    EXPECT_LT(lo, 0.6);   // it really swings, both ways
    EXPECT_GT(hi, 1.4);
}

TEST_F(Particles, SpriteFramesFollowTheAnimationFlags) {
    SpriteInfo info;
    info.name = "test_four_frames";
    info.width = info.height = 4;
    int spr = sprites().add(info, std::vector<Image>(4, Image(4, 4, {255, 255, 255, 255})));
    struct Case {
        const char* what;
        bool animate, stretch;
        // With four frames and a life of 8, the animated frame is the age modulo 4, so age 5 shows
        // frame 1. The stretched one is age × 4 / 8 rounded down, so age 5 shows frame 2.
        std::vector<int> frames;   // by age 0..7, life 8
    };
    const Case cases[] = {
        {"still", false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"animated", true, false, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"stretched over life", false, true, {0, 0, 1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        part_particles_clear(sys);
        int t = kind_living(8);
        part_type_sprite(t, spr, c.animate, c.stretch, false);
        part_particles_create(sys, 0, 0, t, 1);
        for (int age = 0; age < 8; ++age) {
            // Read before the update, so the first pass sees age 0. The eighth update ends the
            // particle, and the loop stops before looking for it again.
            PartView v = part_particles_view(sys).at(0);
            EXPECT_EQ(v.sprite, spr);
            EXPECT_EQ(v.frame, c.frames[age]) << c.what << " at age " << age;
            part_system_update(sys);
        }
    }
    // A random start frame: every frame turns up, and a still particle keeps its frame.
    part_particles_clear(sys);
    int t = kind_living(8);
    part_type_sprite(t, spr, false, false, true);
    part_particles_create(sys, 0, 0, t, 200);
    auto before = part_particles_view(sys);
    std::set<int> seen;
    for (const PartView& p : before) seen.insert(p.frame);
    // Among 200 particles with four possible starts, a missing frame would mean that the random
    // choice does not cover the whole range.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    steps(3);
    auto after = part_particles_view(sys);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].frame, before[i].frame);
}

// ---- spawns ---------------------------------------------------------------------------

TEST_F(Particles, DyingParticlesSpawnTheirCountWhereTheyEnded) {
    // Lives far longer than the test runs and has no speed, so the spawned pixels are still where
    // they were born when they are counted.
    int pixel = kind_living(300);
    int bomb = kind_living(6);
    part_type_speed(bomb, 4, 4, 0, 0);
    part_type_direction(bomb, 0, 360, 0, 0);
    part_type_death(bomb, 3, pixel);
    part_particles_create(sys, 360, 640, bomb, 60);
    steps(5);
    std::vector<PartView> last = part_particles_view(sys);   // where each bomb stands on its last step
    part_system_update(sys);
    auto now = part_particles_view(sys);
    // The sixth update removes all 60 bombs and leaves three pixels for each, 180 in total, with
    // no bomb among them.
    ASSERT_EQ(now.size(), 180u);
    for (const PartView& p : now) {
        EXPECT_EQ(p.type, pixel);
        // The bombs fly off in random directions, so a pixel is matched against all of them. The
        // tolerance is far below the speed of 4: a bomb that still moved on its dying step would
        // not match.
        bool at_a_bomb = std::any_of(last.begin(), last.end(), [&](const PartView& b) {
            return std::fabs(b.x - p.x) < 1e-4 && std::fabs(b.y - p.y) < 1e-4;
        });
        EXPECT_TRUE(at_a_bomb);
    }
}

TEST_F(Particles, AChainRunsStageByStage) {
    // Built from the last stage back to the first, because setting a death spawn needs the handle
    // of the kind that is spawned.
    int mote = kind_living(200);
    int ring = kind_living(5);
    part_type_death(ring, 4, mote);
    int star = kind_living(30);
    part_type_death(star, 1, ring);
    part_particles_create(sys, 0, 0, star, 10);
    steps(30);
    EXPECT_EQ(part_particles_count(sys), 10);   // ten rings
    // The rings appear during update 30 and die on update 35. Their life counts from the update
    // after their birth; counting the birth step too would end them one step early.
    steps(5);
    EXPECT_EQ(part_particles_count(sys), 40);   // four motes a ring
    for (const PartView& p : part_particles_view(sys)) EXPECT_EQ(p.type, mote);
}

TEST_F(Particles, LivingParticlesSpawnEachStep) {
    int trail = kind_living(2);
    int head = kind_living(100);
    part_type_step(head, 2, trail);
    part_particles_create(sys, 0, 0, head, 5);
    // Five heads leave two trails each, so ten new particles join per update, already counted in
    // the update that makes them.
    part_system_update(sys);
    EXPECT_EQ(part_particles_count(sys), 5 + 10);
    part_system_update(sys);
    EXPECT_EQ(part_particles_count(sys), 5 + 20);
    // Ten trails expire and ten are born, so from here on the total stays level at 25.
    part_system_update(sys);   // the first trail has lived out its two steps
    EXPECT_EQ(part_particles_count(sys), 5 + 20);
}

// ---- emitters -------------------------------------------------------------------------

struct RegionCase {
    int shape, distribution;
};

// Joins the fixture with a parameter, so that each pair of shape and distribution runs as a test
// of its own with a fresh system.
class EmitterRegions : public Particles, public ::testing::WithParamInterface<RegionCase> {};

// How far a point lies from the region's middle in the region's own measure: 1 on its rim.
double region_measure(int shape, double x, double y) {
    // Offsets from the centre are divided by the half sizes, 50 and 20, which makes the rim 1 in
    // both directions whatever the proportions.
    double a = (x - 150) / 50, b = (y - 420) / 20;   // region 100..200 × 400..440
    // The point (175, 430) has a = b = 0.5. It measures about 0.71 in the ellipse, exactly 1 in
    // the diamond, so on its rim, and 0.5 in the rectangle.
    switch (shape) {
        case ps_shape_ellipse: return std::hypot(a, b);
        case ps_shape_diamond: return std::fabs(a) + std::fabs(b);
        default: return std::max(std::fabs(a), std::fabs(b));
    }
}

TEST_P(EmitterRegions, BurstsStayInsideTheRegion) {
    const RegionCase c = GetParam();
    int t = kind_living(10);
    int e = part_emitter_create(sys);
    part_emitter_region(sys, e, 100, 200, 400, 440, c.shape, c.distribution);
    part_emitter_burst(sys, e, t, 400);
    auto v = part_particles_view(sys);
    ASSERT_EQ(v.size(), 400u);
    for (const PartView& p : v) {
        // A line needs its own check: region_measure would treat it as a rectangle and accept
        // points anywhere in the box. Comparing cross products avoids a division; at (150, 420)
        // both sides are 2000.
        if (c.shape == ps_shape_line) {
            // On the diagonal from (100, 400) to (200, 440).
            EXPECT_NEAR((p.y - 400) * 100, (p.x - 100) * 40, 1e-2);
            EXPECT_GE(p.x, 100 - 1e-4);
            EXPECT_LE(p.x, 200 + 1e-4);
        } else {
            EXPECT_LE(region_measure(c.shape, p.x, p.y), 1 + 1e-4) << p.x << ", " << p.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShapesAndDistributions, EmitterRegions,
    ::testing::Values(RegionCase{ps_shape_rectangle, ps_distr_linear}, RegionCase{ps_shape_rectangle, ps_distr_gaussian},
                      RegionCase{ps_shape_rectangle, ps_distr_invgaussian}, RegionCase{ps_shape_ellipse, ps_distr_linear},
                      RegionCase{ps_shape_ellipse, ps_distr_gaussian}, RegionCase{ps_shape_ellipse, ps_distr_invgaussian},
                      RegionCase{ps_shape_diamond, ps_distr_linear}, RegionCase{ps_shape_diamond, ps_distr_gaussian},
                      RegionCase{ps_shape_diamond, ps_distr_invgaussian}, RegionCase{ps_shape_line, ps_distr_linear},
                      RegionCase{ps_shape_line, ps_distr_gaussian}));

TEST_F(Particles, GaussianGathersInTheMiddleAndInverseAtTheRim) {
    // Gives the mean distance from the centre over 2000 particles, near 0 when they gather in the
    // middle and near 1 at the rim. It clears the system first, so the three distributions do not
    // mix.
    auto mean_measure = [&](int shape, int distribution) {
        part_particles_clear(sys);
        int t = kind_living(10);
        int e = part_emitter_create(sys);
        part_emitter_region(sys, e, 100, 200, 400, 440, shape, distribution);
        part_emitter_burst(sys, e, t, 2000);
        double sum = 0;
        for (const PartView& p : part_particles_view(sys)) sum += region_measure(shape, p.x, p.y);
        return sum / 2000;
    };
    for (int shape : {ps_shape_rectangle, ps_shape_ellipse, ps_shape_diamond}) {
        double g = mean_measure(shape, ps_distr_gaussian);
        double l = mean_measure(shape, ps_distr_linear);
        double i = mean_measure(shape, ps_distr_invgaussian);
        // The margin of 0.1 asks for a clear difference, so that sampling noise alone cannot
        // decide the order.
        EXPECT_LT(g + 0.1, l) << "shape " << shape;
        EXPECT_LT(l + 0.1, i) << "shape " << shape;
    }
}

TEST_F(Particles, StreamsEmitEveryUpdateOrByChance) {
    // Lives so long that nothing dies during the test, which makes the particle count equal to the
    // total emitted.
    int t = kind_living(1000000);
    int e = part_emitter_create(sys);
    part_emitter_region(sys, e, 0, 10, 0, 10, ps_shape_rectangle, ps_distr_linear);
    part_emitter_stream(sys, e, t, 5);
    steps(4);
    EXPECT_EQ(part_particles_count(sys), 20);
    // Setting the stream again replaces the old rate of 5; it does not add a second stream.
    part_emitter_stream(sys, e, t, -4);   // one with chance 1 in 4
    steps(4000);
    // 4000 tries at 1 in 4 give 1000 on average with a standard deviation of about 27, so 120
    // leaves more than four deviations of room.
    EXPECT_NEAR(part_particles_count(sys) - 20, 1000, 120);
    part_emitter_clear(sys, e);
    int before = part_particles_count(sys);
    steps(10);
    EXPECT_EQ(part_particles_count(sys), before);
}

// ---- lifecycle and bad handles --------------------------------------------------------

TEST_F(Particles, ClearingAndDestroyingFreeTheParticles) {
    int t = kind_living(100);
    int e = part_emitter_create(sys);
    part_emitter_stream(sys, e, t, 3);
    part_particles_create(sys, 0, 0, t, 300);

    part_particles_clear(sys);
    EXPECT_EQ(part_particles_count(sys), 0);
    // One update brings exactly one helping of the stream, 3 particles, and so proves that both
    // the emitter and its settings are still there.
    part_system_update(sys);   // the emitter survives a particle clear
    EXPECT_EQ(part_particles_count(sys), 3);

    part_system_clear(sys);    // a system clear takes the emitters too
    part_system_update(sys);
    EXPECT_EQ(part_particles_count(sys), 0);
    EXPECT_FALSE(part_emitter_exists(sys, e));
    EXPECT_TRUE(part_system_exists(sys));

    // Fills the system again so that destroying it has particles to free; the checks after it use
    // the dead handle on purpose and expect zero or empty answers.
    part_particles_create(sys, 0, 0, t, 300);
    part_system_destroy(sys);
    EXPECT_FALSE(part_system_exists(sys));
    EXPECT_EQ(part_particles_count(sys), 0);
    EXPECT_TRUE(part_particles_view(sys).empty());
    part_particles_create(sys, 0, 0, t, 10);   // a dead handle takes nothing
    EXPECT_EQ(part_particles_count(sys), 0);
    EXPECT_NE(part_system_create(), sys);      // and is never handed out again
}

TEST_F(Particles, DestroyingAKindRemovesItsParticlesAndItsSpawns) {
    int spark = kind_living(100);
    int puff = kind_living(3);
    part_type_death(puff, 5, spark);
    part_particles_create(sys, 0, 0, spark, 10);
    part_particles_create(sys, 0, 0, puff, 10);
    // Destroying the kind takes its ten living particles at once, while the ten puffs stay
    // although they name it as their death spawn.
    part_type_destroy(spark);
    EXPECT_FALSE(part_type_exists(spark));
    EXPECT_EQ(part_particles_count(sys), 10);
    steps(3);
    EXPECT_EQ(part_particles_count(sys), 0);   // the puffs died spawning nothing
}

TEST_F(Particles, HandlesThatNameNothingAreHarmless) {
    int t = kind_living(10);
    // A negative handle, a small one that was not given out and a very large one, since a lookup
    // by index could go wrong in different ways for each.
    for (int bad : {-1, 999, 1 << 30}) {
        part_particles_create(bad, 0, 0, t, 10);
        part_particles_create(sys, 0, 0, bad, 10);
        part_type_size(bad, 1, 2, 0, 0);
        part_type_death(t, 2, bad);
        part_emitter_burst(sys, bad, t, 10);
        part_emitter_region(bad, 0, 0, 1, 0, 1, ps_shape_ellipse, ps_distr_linear);
        part_system_update(bad);
        part_type_shape(t, bad);
        // Here the system and the emitter are real and only the shape and distribution are unknown
        // numbers.
        part_emitter_region(sys, part_emitter_create(sys), 0, 1, 0, 1, bad, bad);
        EXPECT_EQ(part_particles_count(bad), 0);
        EXPECT_EQ(part_emitter_create(bad), -1);
    }
    EXPECT_EQ(part_particles_count(sys), 0);
    steps(20);   // the kind's spawn was never set to a missing kind
    EXPECT_EQ(part_particles_count(sys), 0);
}

TEST_F(Particles, WildCountsNeitherCrashNorFloodTheMemory) {
    int t = kind_living(10);
    // Comparisons with NaN are false, so a plain check for counts below 1 would let it through.
    // The fraction 0.5 must also give nothing rather than round up to one.
    part_particles_create(sys, 0, 0, t, std::nan(""));
    part_particles_create(sys, 0, 0, t, -5);
    part_particles_create(sys, 0, 0, t, 0.5);
    EXPECT_EQ(part_particles_count(sys), 0);
    // Far beyond what an int can hold, so the count has to be limited before it is converted. The
    // test fixes only the bounds: at least one particle and at most a million.
    part_particles_create(sys, 0, 0, t, 1e18);
    EXPECT_GT(part_particles_count(sys), 0);
    EXPECT_LE(part_particles_count(sys), 1000000);
    // Whether such a particle is refused or moved is left open; what counts is that no NaN or
    // infinity reaches a view.
    part_particles_create(sys, std::nan(""), INFINITY, t, 1);
    for (const PartView& p : part_particles_view(sys)) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// ---- chance -----------------------------------------------------------------------------

TEST_F(Particles, ParticleWorkNeverMovesTheGamesSeededStream) {
    random_set_seed(4242);
    std::vector<double> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(irand(1000000));

    // Rewinds the game's stream to the point where the expected numbers were drawn. If the
    // particle work below took even one number from it, the later draws would shift and differ.
    random_set_seed(4242);
    int t = kind_living(20);
    part_type_size(t, 0.1, 2, 0, 0.3);
    part_type_speed(t, 1, 9, 0, 1);
    part_type_direction(t, 0, 360, 0, 5);
    part_type_colour_mix(t, kRed, kBlue);
    // The kind names itself as its death spawn, so with a life of 20 and 50 steps the spawning
    // code runs over several generations.
    part_type_death(t, -2, t);
    int e = part_emitter_create(sys);
    part_emitter_region(sys, e, 0, 720, 0, 1280, ps_shape_ellipse, ps_distr_gaussian);
    part_emitter_stream(sys, e, t, -3);
    part_emitter_burst(sys, e, t, 300);
    part_particles_create(sys, 10, 10, t, 300);
    steps(50);
    // The result is dropped on purpose: building a view works out wiggled sizes and colours, and
    // that must leave the game's stream alone as well.
    part_particles_view(sys);

    std::vector<double> got;
    for (int i = 0; i < 8; ++i) got.push_back(irand(1000000));
    EXPECT_EQ(got, expected);
}

TEST_F(Particles, TheParticlesOwnStreamRepeatsFromItsSeed) {
    int t = part_type_create();
    part_type_life(t, 1, 1000);
    part_type_speed(t, 0, 10, 0, 0);
    auto lives = [&] {
        part_particles_clear(sys);
        // Reseeded inside the lambda, before the particles are made. Without it the second call
        // would go on from where the first left the stream and give other lives.
        particles_random_seed(99);
        part_particles_create(sys, 0, 0, t, 50);
        std::vector<int> out;
        for (const PartView& p : part_particles_view(sys)) out.push_back(p.life);
        return out;
    };
    EXPECT_EQ(lives(), lives());
}

// ---- systems in the world -------------------------------------------------------------

TEST_F(Particles, TheSystemOriginMovesWhereItsParticlesAreDrawn) {
    int t = kind_living(10);
    part_particles_create(sys, 5, 6, t, 1);
    // The system moves after the particle was created, so the offset has to be applied when the
    // view is taken: 5 + 100 = 105 and 6 + 200 = 206.
    part_system_position(sys, 100, 200);
    PartView v = part_particles_view(sys).at(0);
    EXPECT_NEAR(v.x, 105, 1e-6);
    EXPECT_NEAR(v.y, 206, 1e-6);
}

TEST_F(Particles, AutomaticDrawOrderRunsFromTheBackDepthToTheFront) {
    int a = sys;   // depth 0
    int b = part_system_create();
    int c = part_system_create();
    int d = part_system_create();
    part_system_depth(b, 5050);
    part_system_depth(c, -11011);
    part_system_depth(d, 5050);
    int hidden = part_system_create();
    part_system_automatic_draw(hidden, false);
    // Larger depths lie further back and come first. The tie at 5050 keeps the order of creation,
    // b before d, and the hidden system is left out.
    EXPECT_EQ(particles_auto_draw_order(), (std::vector<int>{b, d, a, c}));
}

// ---- built-in shapes --------------------------------------------------------------------

TEST(ParticleShapes, EachShapeIsAWhiteCentredSpriteWithItsOwnSilhouette) {
    struct Case {
        int shape;
        bool centre_opaque;   // the middle pixel is drawn
        bool corner_opaque;   // a pixel near the top-left corner is drawn
    };
    // Circle and ring are outlines, so their middle pixel is clear; only the pixel and the square
    // reach into the corner.
    const Case cases[] = {
        {pt_shape_pixel, true, true},      {pt_shape_disk, true, false},      {pt_shape_square, true, true},
        {pt_shape_line, true, false},      {pt_shape_star, true, false},      {pt_shape_circle, false, false},
        {pt_shape_ring, false, false},     {pt_shape_sphere, true, false},    {pt_shape_flare, true, false},
        {pt_shape_spark, true, false},     {pt_shape_explosion, true, false}, {pt_shape_cloud, true, false},
        {pt_shape_smoke, true, false},     {pt_shape_snow, true, false},
    };
    std::set<int> indices;
    for (const Case& c : cases) {
        int idx = part_shape_sprite(c.shape);
        const Sprite* s = sprites().get(idx);
        ASSERT_NE(s, nullptr) << c.shape;
        EXPECT_EQ(s->info.name, part_shape_sprite_name(c.shape));
        ASSERT_EQ(s->frames.size(), 1u);
        const Image& img = s->frames[0];
        EXPECT_DOUBLE_EQ(s->info.xorigin, img.w / 2.0);
        EXPECT_DOUBLE_EQ(s->info.yorigin, img.h / 2.0);
        // The colour is white even where alpha is 0, so the shape lives in the alpha channel alone
        // and a kind's colour shows unchanged when it is multiplied in.
        for (const Rgba& px : img.px) ASSERT_TRUE(px.r == 255 && px.g == 255 && px.b == 255) << c.shape;
        const Rgba& mid = img.at(img.w / 2, img.h / 2);
        EXPECT_EQ(mid.a > 100, c.centre_opaque) << s->info.name;
        // Two pixels in from the corner, but never outside an image that is narrower than three
        // pixels.
        const int k = std::min(2, img.w - 1);
        EXPECT_EQ(img.at(k, k).a > 100, c.corner_opaque) << s->info.name;
        indices.insert(idx);
    }
    // Fourteen different indices mean that no two shapes share a sprite; 14 itself is one past the
    // last shape and gives -1.
    EXPECT_EQ(indices.size(), 14u);
    EXPECT_EQ(part_shape_sprite(14), -1);
    EXPECT_EQ(part_shape_sprite(-1), -1);
}

TEST(ParticleShapes, HardShapesHaveSoftenedRims) {
    // Anti-aliased: somewhere along the rim a pixel is partly covered.
    for (int shape : {pt_shape_disk, pt_shape_star, pt_shape_circle, pt_shape_snow}) {
        const Image& img = sprites().get(part_shape_sprite(shape))->frames[0];
        // Looks for alpha that is neither nearly clear nor nearly full. A hard-edged shape would
        // hold only values at the two ends.
        bool partial = std::any_of(img.px.begin(), img.px.end(), [](const Rgba& p) { return p.a > 20 && p.a < 235; });
        EXPECT_TRUE(partial) << part_shape_sprite_name(shape);
    }
}

TEST(ParticleShapes, ARemovedShapeSpriteIsPaintedAgain) {
    int idx = part_shape_sprite(pt_shape_ring);
    sprites().remove(idx);
    // The remembered index must not be handed back once its sprite is gone. The new index is not
    // compared with the old, as either would do.
    int again = part_shape_sprite(pt_shape_ring);
    ASSERT_NE(sprites().get(again), nullptr);
    EXPECT_EQ(sprites().get(again)->info.name, "pt_shape_ring");
}

// Painting a shape takes a while (all of them, tens of ms): the first particles on screen
// paint only the shape they take.
TEST_F(Particles, AViewPaintsOnlyTheShapesItsParticlesTake) {
    // Sprites outlive a single test, so shapes painted earlier in the run are removed first;
    // otherwise the last loop would find them and fail.
    for (int shape = 0; shape < kPartShapeCount; ++shape)
        if (const int idx = sprites().find(part_shape_sprite_name(shape)); sprites().peek(idx)) sprites().remove(idx);
    const int disk = kind_living(10), snow = kind_living(10);
    part_type_shape(disk, pt_shape_disk);
    part_type_shape(snow, pt_shape_snow);
    part_particles_create(sys, 0, 0, disk, 3);
    part_particles_create(sys, 0, 0, snow, 2);

    const std::vector<PartView> view = part_particles_view(sys);
    ASSERT_EQ(view.size(), 5u);
    // The kind decides which sprite is expected, so this also shows that the two shapes are not
    // swapped.
    for (const PartView& v : view) {
        const Sprite* s = sprites().peek(v.sprite);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->info.name, v.type == disk ? "pt_shape_disk" : "pt_shape_snow");
    }
    for (int shape = 0; shape < kPartShapeCount; ++shape) {
        if (shape == pt_shape_disk || shape == pt_shape_snow) continue;
        // Looks the sprite up by name instead of calling part_shape_sprite, which would paint the
        // missing shape and spoil the check.
        EXPECT_FALSE(sprites().peek(sprites().find(part_shape_sprite_name(shape)))) << part_shape_sprite_name(shape);
    }
}

}  // namespace
}  // namespace eng
