/*
 * Creates the particle systems, emitters and particle kinds and gives the kinds their looks.
 * part_init makes the systems and emitters, then one part type for each entry of kKinds, and then
 * runs the settings groups, which chain Kind calls on the handles. The app object itself serves as
 * the set of handles; parts() hands it out for emitting, and part_kind_by_name finds one handle by
 * its text name. Types have to exist before the groups run, because a kind may name another kind
 * as its death spawn, even one whose settings come later.
 */
#include "core/particle_catalogue.h"

#include <cstring>

#include "art/art.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/world/world.h"

namespace game {

namespace {

using namespace eng;

using eng::rgb;

// The palette colours the kinds share.
constexpr int kWhite = rgb(255, 255, 255);
constexpr int kNearBlack = rgb(1, 0, 0);
constexpr int kGreen = rgb(21, 205, 81);
constexpr int kBlue = rgb(51, 167, 247);
constexpr int kViolet = rgb(247, 115, 255);
constexpr int kGold = rgb(232, 200, 104);
// Red, yellow and sky have the same numbers as kPaletteRed, kPaletteYellow and kPaletteLightBlue
// in core/palette.h but are not tied to them: a change there does not reach the particles.
constexpr int kRed = rgb(255, 95, 90);
constexpr int kYellow = rgb(235, 235, 2);
constexpr int kPurple = rgb(146, 2, 255);
constexpr int kSky = rgb(106, 206, 255);
constexpr int kCrimson = rgb(255, 27, 125);
constexpr int kRose = rgb(233, 106, 149);
constexpr int kOrange = rgb(255, 160, 64);
constexpr int kCyan = rgb(0, 255, 255);
constexpr int kGrey = rgb(64, 64, 64);
constexpr int kMidGrey = rgb(128, 128, 128);
constexpr int kBlack = rgb(0, 0, 0);
constexpr int kSin5 = rgb(240, 230, 99);

// One kind's settings, written as the catalogue reads: look; size; scale; colour; alpha;
// speed; direction; angle; gravity; blend; life; death spawn.
class Kind {
public:
    // Holds the type's number and nothing else. Each setter writes straight to the engine's type
    // and returns the same object, so a chain can run on a temporary that is gone at the
    // semicolon. A setting that is not called keeps the default of a freshly created type.
    explicit Kind(int t) : t_(t) {}
    Kind& shape(int s) {
        part_type_shape(t_, s);
        return *this;
    }
    // A numbered sprite of the art; a built-in flare where the art has none.
    Kind& sprite(int number, bool animate = false, bool stretch = false, bool random = false) {
        // A negative index means the art has no such picture; the flare then stands in and the
        // three flags are dropped. The frequent false, false, true below gives a still picture on
        // a random frame.
        const int spr = sprite_of_number(number);
        if (spr >= 0) part_type_sprite(t_, spr, animate, stretch, random);
        else part_type_shape(t_, pt_shape_flare);
        return *this;
    }
    // The start size is picked between mn and mx, incr is added on each step and wiggle makes it
    // waver. An incr of -0.01 takes 0.3 off over 30 steps, so a shrinking kind has to be tuned
    // together with its life.
    Kind& size(double mn, double mx, double incr = 0, double wiggle = 0) {
        part_type_size(t_, mn, mx, incr, wiggle);
        return *this;
    }
    // Stretches width and height separately, on top of size. Line kinds use it to become thin
    // streaks: size 2 with scale 1, 0.2 is 2 wide and 0.4 high.
    Kind& scale(double xs, double ys) {
        part_type_scale(t_, xs, ys);
        return *this;
    }
    Kind& colour(int c) {
        part_type_colour1(t_, c);
        return *this;
    }
    // Two colours run from a to b over the particle's life, and the form with three passes b
    // halfway. The form with one holds it throughout.
    Kind& colour(int a, int b) {
        part_type_colour2(t_, a, b);
        return *this;
    }
    Kind& colour(int a, int b, int c) {
        part_type_colour3(t_, a, b, c);
        return *this;
    }
    // Unlike colour(a, b), which changes while the particle lives, this gives each particle one
    // shade between a and b that it keeps.
    Kind& mix(int a, int b) {
        part_type_colour_mix(t_, a, b);
        return *this;
    }
    Kind& alpha(double a) {
        part_type_alpha1(t_, a);
        return *this;
    }
    // Follows the life in the same way as the colours: 1, 0 fades out from the start, while 1, 1,
    // 0 in the form with three stays solid for the first half. 0, 1, 0 fades in and out, so
    // nothing pops into view.
    Kind& alpha(double a, double b) {
        part_type_alpha2(t_, a, b);
        return *this;
    }
    Kind& alpha(double a, double b, double c) {
        part_type_alpha3(t_, a, b, c);
        return *this;
    }
    // incr is added to the speed on each step. A kind that starts at 6 with -0.3 has used up its
    // speed after 20 steps, so speed, incr and life together decide how far a burst reaches.
    Kind& speed(double mn, double mx, double incr = 0, double wiggle = 0) {
        part_type_speed(t_, mn, mx, incr, wiggle);
        return *this;
    }
    // Degrees counter-clockwise from the right: 90 is up, 180 left, 270 down. 0 to 360 scatters
    // all round. incr bends the path by that many degrees a step, so 3 over 30 steps makes a
    // quarter turn.
    Kind& dir(double mn, double mx, double incr = 0, double wiggle = 0) {
        part_type_direction(t_, mn, mx, incr, wiggle);
        return *this;
    }
    // Turns the picture, not the path. With relative set the angle is counted from the direction
    // of travel, so 0, 0 with kRel lays a line shape along its own movement.
    Kind& angle(double mn, double mx, double incr = 0, double wiggle = 0, bool relative = false) {
        part_type_orientation(t_, mn, mx, incr, wiggle, relative);
        return *this;
    }
    // Adds amount to the movement on each step, towards direction. Against an upward speed of 6, a
    // downward 0.6 brings the particle to a stop after 10 steps, and then it falls.
    Kind& gravity(double amount, double direction) {
        part_type_gravity(t_, amount, direction);
        return *this;
    }
    // Adds the particle's light to what is behind it, so overlapping particles grow brighter. Dark
    // colours then add next to nothing: a kind that runs to kNearBlack with add() fades out by its
    // colour, while one that has to darken the scene, such as _p_devil_t, leaves add() out.
    Kind& add() {
        part_type_blend(t_, true);
        return *this;
    }
    // Counted in steps. A kind emitted once a step with life 200 to 300 keeps about 250 particles
    // alive, so a longer life costs as much as a higher rate.
    Kind& life(double mn, double mx) {
        part_type_life(t_, mn, mx);
        return *this;
    }
    // When a particle's life ends, count particles of the other kind start at that spot. The
    // numbers multiply along a chain, so a small count in the first link can still mean many
    // particles in the last.
    Kind& death(double count, int kind) {
        part_type_death(t_, count, kind);
        return *this;
    }

private:
    int t_;
};

// Gravity directions in the same degrees as dir.
constexpr double kDown = 270, kUp = 90, kRight = 0;
constexpr bool kRel = true;

// Backdrop kinds for the maps and some screens. Many of them live for hundreds of steps and run
// their alpha from 0 through a peak to 0, so they neither pop in nor cut off while the scene is in
// view.
void ambience(const ParticleHandles& h) {
    Kind(h._p_map1_1).sprite(584, false, false, true).size(0.3, 1, 0, 0.05).alpha(1, 0.6, 0.2)
        .speed(0.2, 1, 0.02, 0.01).dir(90, 90).add().life(150, 400);
    // Light shafts drifting slowly through the water.
    Kind(h._p_map1_2).shape(pt_shape_line).size(1.5, 3, 0, 0.05).scale(1, 0.2).colour(kSky, kWhite)
        .alpha(0, 0.25, 0).speed(0.2, 0.5).dir(250, 290).angle(0, 0, 0, 0, kRel).add().life(200, 300);
    // Forest: pollen, falling leaves, fireflies.
    Kind(h._p_map2_1).shape(pt_shape_disk).size(0.05, 0.12, 0, 0.02).colour(kYellow, kGreen).alpha(0, 0.8, 0)
        .speed(0.3, 0.8, 0, 0.05).dir(60, 120, 0, 5).add().life(200, 300);
    // Life and speed set the length of the fall: 1 to 2 a step for 250 to 330 steps covers 250 to
    // 660 pixels. Shortening the life makes the leaves vanish higher up.
    Kind(h._p_map2_2).sprite(588, false, false, true).size(0.2, 0.4).colour(kGreen, rgb(180, 230, 90))
        .alpha(0, 1, 0).speed(1, 2).dir(250, 290, 0, 10).angle(0, 360, 2, 2).life(250, 330);
    Kind(h._p_map2_3).shape(pt_shape_flare).size(0.1, 0.2, 0, 0.05).colour(rgb(200, 255, 120)).alpha(0, 1, 0)
        .speed(0.2, 0.6, 0, 0.1).dir(0, 360, 0, 8).add().life(150, 250);
    Kind(h._p_map3_1).shape(pt_shape_snow).size(0.2, 0.4).alpha(0, 1, 0).speed(1, 3).dir(260, 270, 0, 20)
        .angle(0, 360, 1, 2).life(300, 330);
    // Volcano: rising ash embers.
    Kind(h._p_map5_1).sprite(342, false, false, true).size(0.05, 0.12).colour(kRed, kOrange).alpha(0.8, 0.6, 0)
        .speed(1, 3, -0.005, 0.05).dir(70, 110, 0, 4).angle(0, 0, 0, 0, kRel).add().life(200, 300);
    // Snow scene: heavy flakes, fine powder and a cold glitter.
    Kind(h._p_map6_1).shape(pt_shape_snow).size(0.3, 0.6).alpha(0, 1, 0).speed(2, 4).dir(250, 265, 0, 10)
        .angle(0, 360, 1, 2).life(250, 300);
    Kind(h._p_map6_2).shape(pt_shape_disk).size(0.03, 0.08).alpha(0, 0.7, 0).speed(1, 2).dir(240, 260, 0, 5)
        .life(300, 400);
    Kind(h._p_map6_3).sprite(579, true, false, true).size(0.1, 0.3).colour(kSky, kWhite).alpha(0, 1, 0)
        .add().life(100, 160);
    // Temple of light: motes, rays, rising rings.
    Kind(h._p_map7_1).shape(pt_shape_flare).size(0.1, 0.25, 0, 0.03).colour(rgb(255, 240, 180)).alpha(0, 0.8, 0)
        .speed(0.2, 0.6).dir(80, 100, 0, 5).add().life(200, 300);
    // No speed is given, so the ray stays where it is emitted and dir moves nothing. The slant
    // comes from angle, which is absolute here: 290 is steeply down to the right.
    Kind(h._p_map7_2).shape(pt_shape_line).size(2, 3).scale(1, 0.15).colour(rgb(255, 240, 180)).alpha(0, 0.2, 0)
        .dir(290, 290).angle(290, 290).add().life(150, 200);
    // The ring opens as it rises: 0.004 a step over 150 to 200 steps adds 0.6 to 0.8 to a start of
    // 0.1 to 0.2.
    Kind(h._p_map7_3).shape(pt_shape_ring).size(0.1, 0.2, 0.004).colour(kGold).alpha(0, 0.5, 0).speed(0.3, 0.6)
        .dir(90, 90).add().life(150, 200);
    // Temple of growth: spores, drifting petals, streaks.
    Kind(h._p_map8_1).shape(pt_shape_disk).size(0.05, 0.1, 0, 0.02).colour(kGreen, kWhite).alpha(0, 0.8, 0)
        .speed(0.3, 0.8, 0, 0.1).dir(60, 120, 0, 6).add().life(200, 300);
    Kind(h._p_map8_2).sprite(588, false, false, true).size(0.15, 0.3).colour(rgb(150, 240, 150)).alpha(0, 1, 0)
        .speed(1, 2).dir(200, 230, 0, 8).angle(0, 360, 3, 2).life(250, 330);
    // Fast streaks down to the left: at about 20 a step for 40 to 60 steps one crosses 800 to 1200
    // pixels. kRel keeps each line along its path.
    Kind(h._p_map8_3).shape(pt_shape_line).size(0.3, 0.45, 0, 0.03).colour(kGreen, kWhite).alpha(0.8, 0.5, 0)
        .speed(18, 22, -0.01, -1).dir(200, 210, 0, -1).angle(0, 0, 0, 0, kRel).add().life(40, 60);
    // Temple of storms: sparks, rain, flashes.
    Kind(h._p_map9_1).shape(pt_shape_spark).size(0.1, 0.2).colour(kYellow, kWhite).alpha(0, 1, 0)
        .speed(0.5, 1, 0, 0.2).dir(0, 360, 0, 20).add().life(60, 120);
    // Covers 840 to 1440 pixels: 14 for 60 steps up to 18 for 80. Without add() overlapping
    // streaks do not build up to white.
    Kind(h._p_map9_2).shape(pt_shape_line).size(0.3, 0.5).scale(1, 0.2).colour(kSky).alpha(0.5, 0.4, 0)
        .speed(14, 18).dir(255, 260).angle(0, 0, 0, 0, kRel).life(60, 80);
    // Grows by 0.6 to 0.8 over its life while it drifts 60 to 200 pixels to the left, at an
    // opacity that peaks at 0.3.
    Kind(h._p_map9_3).shape(pt_shape_cloud).size(1, 2, 0.002).colour(kGrey, kMidGrey).alpha(0, 0.3, 0)
        .speed(0.2, 0.5).dir(170, 190).life(300, 400);
    // Without a speed the star stays in place, so dir has no effect. It twinkles through its
    // animated frames and the 0, 1, 0 alpha, and with sizes from 0 to 0.5 some stars are hardly
    // there at all.
    Kind(h._p_bg_star).sprite(579, true, false, true).size(0, 0.5).colour(kWhite).alpha(0, 1, 0).dir(0, 360)
        .angle(0, 360).add().life(250, 300);
    Kind(h._p_normal_t).shape(pt_shape_disk).size(0.04, 0.1, 0, 0.02).alpha(0, 0.6, 0).speed(0.3, 1)
        .dir(80, 100, 0, 4).add().life(200, 300);
    // The loss of 0.01 a step takes 2.5 to 3 off over the whole life, so even an ember that starts
    // at 4 is still rising at about 1 when it ends.
    Kind(h._p_challenge_t).sprite(342, false, false, true).size(0.05, 0.15).colour(kRed, kOrange)
        .alpha(0.8, 0.5, 0).speed(4, 12, -0.01, -0.01).dir(60, 130, 0.1, 0.1).angle(0, 0, 0, 0, kRel).add()
        .life(250, 300);
    // Long thin streaks to the left: 20 to 30 a step for 20 to 40 steps, which is 400 to 1200
    // pixels.
    Kind(h._p_bs_4_bg).shape(pt_shape_line).size(1, 2).scale(2, 0.1).alpha(0.4, 0.2, 0).speed(20, 30)
        .dir(180, 180).angle(0, 0, 0, 0, kRel).add().life(20, 40);
}

// The puffs are thrown up in a fan and pulled back by gravity, so they make small arcs. The first
// three share their motion and differ in colour alone.
void step_puffs(const ParticleHandles& h) {
    // Dust, splash, leaf and cinder puffs for maps 1-4; the last two are given in full.
    Kind(h._p_step_1).sprite(331, false, false, true).size(0.03, 0.13, 0, 0.1).colour(kSky).alpha(1, 1, 0)
        .speed(1, 10, 0.01, 0.1).dir(40, 140).angle(0, 0, 10).gravity(0.6, kDown).add().life(30, 50);
    Kind(h._p_step_2).sprite(331, false, false, true).size(0.03, 0.13, 0, 0.1).colour(kGreen).alpha(1, 1, 0)
        .speed(1, 10, 0.01, 0.1).dir(40, 140).angle(0, 0, 10).gravity(0.6, kDown).add().life(30, 50);
    Kind(h._p_step_3).sprite(331, false, false, true).size(0.03, 0.13, 0, 0.1).colour(rgb(200, 230, 255))
        .alpha(1, 1, 0).speed(1, 10, 0.01, 0.1).dir(40, 140).angle(0, 0, 10).gravity(0.6, kDown).add()
        .life(30, 50);
    // Faster than the three above and pulled harder. The quickest turn after the same time, 12 /
    // 0.7 and 10 / 0.6 both being about 17 steps, but these climb to about 103 pixels where the
    // others reach 83.
    Kind(h._p_step_4).sprite(331, false, false, true).size(0.03, 0.13, 0, 0.1).colour(kYellow).alpha(1, 1, 0)
        .speed(1, 12, 0.01, 0.1).dir(30, 150).angle(0, 0, 10).gravity(0.7, kDown).add().life(30, 60);
    Kind(h._p_bl_t).sprite(331, false, false, true).size(0.03, 0.13).colour(kWhite).alpha(1, 1, 0)
        .speed(1, 12, 0.01, 0.1).dir(60, 120).angle(0, 0, 10).gravity(0.7, kDown).add().life(30, 60);
}

void status_auras(const ParticleHandles& h) {
    // The alpha comes back to 1 at the end, so the flake has to vanish by size: at -0.01 a step a
    // start of 0.3 is gone after 30 steps and 0.5 after 50, the same range as the life. Change one
    // and the other has to follow.
    Kind(h._p_freeze_t).shape(pt_shape_snow).size(0.3, 0.5, -0.01).colour(kCyan).alpha(1, 0.5, 1)
        .speed(2, 3, -0.1).dir(0, 360).angle(0, 0, 10, 0, kRel).add().life(30, 50);
    // Smoke that passes through black halfway. It is blended normally, since with add() the black
    // part would not show.
    Kind(h._p_fire_t).shape(pt_shape_smoke).size(0.3, 0.5, -0.01).colour(kGrey, kBlack, kMidGrey)
        .alpha(0.7, 0.8, 0).speed(3, 5, 0.1).dir(90, 90).angle(0, 360, 1, 0, kRel).life(30, 50);
    Kind(h._p_poison_t).shape(pt_shape_circle).size(0.3, 0.5).colour(rgb(0, 128, 0), rgb(0, 255, 0))
        .alpha(1, 1, 0).speed(2, 4, 0, 0.3).dir(90, 90).angle(0, 0).add().life(40, 60);
    Kind(h._p_blind_t).shape(pt_shape_cloud).size(0.3, 0.6, 0, 0.1).colour(kBlack, kMidGrey).alpha(0.5, 0.7, 0)
        .speed(0, 0, 0, 0.01).dir(0, 0).angle(0, 0).life(40, 60);
    // Has no speed and lives 10 to 20 steps, so a steady emission at random angles reads as
    // flicker. The alpha ends at 1: each spark cuts off and does not fade.
    Kind(h._p_electric).sprite(338).size(0.2, 0.3, 0.01).colour(rgb(255, 255, 0)).alpha(1, 0.5, 1).angle(0, 360)
        .add().life(10, 20);
}

void gains(const ParticleHandles& h) {
    // The burst comes to rest as it ends: speed 6 at -0.3 a step lasts 20 steps and 12 lasts 40,
    // matching the life of 20 to 40.
    Kind(h._p_gold_t).shape(pt_shape_star).size(0.3, 0.5, -0.01).colour(rgb(255, 255, 0)).alpha(1, 1, 0)
        .speed(6, 12, -0.3, -0.1).dir(0, 360).angle(0, 0, 10).add().life(20, 40);
    Kind(h._p_wstar_t).shape(pt_shape_star).size(0.3, 0.5, -0.01).colour(kWhite).alpha(1, 1, 0)
        .speed(8, 12, -0.2, -0.1).dir(0, 360).angle(0, 0, 10).add().life(40, 60);
    Kind(h._p_cure_t).shape(pt_shape_spark).size(0.3, 0.6).colour(kGreen).alpha(1, 0.5, 0)
        .speed(0.1, 1, 0.01, 0.01).dir(90, 90).angle(0, 0, 10).add().life(50, 120);
    // The healing box burst: green crosses of light rising from the body.
    Kind(h._p_cure2_t).shape(pt_shape_flare).size(0.2, 0.45, -0.004).colour(kGreen, kWhite).alpha(1, 0.8, 0)
        .speed(1, 3, -0.02).dir(80, 100).angle(0, 0, 5).add().life(30, 60);
    // The same shape, motion and life as _p_cure2_t, in red and orange. The two bursts are told
    // apart by colour alone.
    Kind(h._p_atk_t).shape(pt_shape_flare).size(0.2, 0.45, -0.004).colour(kRed, kOrange).alpha(1, 0.8, 0)
        .speed(1, 3, -0.02).dir(80, 100).angle(0, 0, 5).add().life(30, 60);
    Kind(h._p_life_t).shape(pt_shape_disk).size(0.1, 0.2, -0.003).colour(kGreen).alpha(0.9, 0.5, 0)
        .speed(0.2, 0.6).dir(0, 360).add().life(20, 30);
    Kind(h._p_devil_t).shape(pt_shape_smoke).size(0.4, 0.7, 0.01).colour(kNearBlack, kPurple).alpha(0.7, 0.5, 0)
        .speed(1, 2).dir(80, 100, 0, 5).angle(0, 360, 2).life(40, 60);
    // Speeds up outward: 0.3 a step over 50 steps turns a start of 4 to 6 into 19 to 21. Normal
    // blending lets the near-black flares darken what they pass over.
    Kind(h._p_devil_t2).shape(pt_shape_flare).size(0.6, 1, 0.02).colour(kNearBlack).alpha(1, 0.5, 0)
        .speed(4, 6, 0.3, -0.1).dir(0, 360, 0, 3).angle(0, 0, 0, 0, kRel).life(50, 70);
    Kind(h._p_devil_t3).shape(pt_shape_spark).size(0.2, 0.4).colour(kCrimson, kNearBlack).alpha(1, 0.6, 0)
        .speed(2, 4, -0.05).dir(60, 120).angle(0, 0, 10).add().life(30, 50);
    Kind(h._p_limit_t).shape(pt_shape_flare).size(0.3, 0.6, -0.01).colour(kYellow, kRed).alpha(1, 0.7, 0)
        .speed(2, 5, -0.1).dir(60, 120, 0, 3).angle(0, 0, 0, 0, kRel).add().life(20, 40);
    Kind(h._p_death_t).shape(pt_shape_smoke).size(0.3, 0.6, 0.005).colour(kGrey, kNearBlack).alpha(0.6, 0.5, 0)
        .speed(1, 2).dir(80, 100).angle(0, 360, 1).life(40, 70);
    // A ring that closes in place: 0.6 at -0.02 a step is shut after 30 steps and 0.8 after 40,
    // the same range as the life.
    Kind(h._p_gravity_t).shape(pt_shape_ring).size(0.6, 0.8, -0.02).colour(kPurple, kSky).alpha(0, 0.8, 0)
        .add().life(30, 40);
    Kind(h._p_cmax_t).shape(pt_shape_star).size(0.2, 0.4, -0.005).colour(kGold).alpha(1, 0.8, 0)
        .speed(3, 6, -0.15).dir(0, 360).angle(0, 0, 10).add().life(30, 50);
    // Differs from _p_cmax_t in colour alone; a change to the motion of one has to be made in the
    // other to keep them alike.
    Kind(h._p_cmax_t2).shape(pt_shape_star).size(0.2, 0.4, -0.005).colour(kSin5).alpha(1, 0.8, 0)
        .speed(3, 6, -0.15).dir(0, 360).angle(0, 0, 10).add().life(30, 50);
    Kind(h._p_curse).shape(pt_shape_smoke).size(0.3, 0.5, 0.005).colour(kPurple, kNearBlack).alpha(0.8, 0.5, 0)
        .speed(1, 2).dir(70, 110).angle(0, 360, 2).life(40, 60);
    // The weak pull adds up: 0.05 over 60 to 100 steps is 3 to 5 a step downward, enough to turn a
    // throw of 2 to 5 into a slow fall.
    Kind(h.p_bonus_plume).sprite(591, false, false, true).size(0.3, 0.5).alpha(1, 1, 0).speed(2, 5, -0.05)
        .dir(30, 150).angle(0, 360, 3, 2).gravity(0.05, kDown).life(60, 100);
    Kind(h.p_bonus_maoqiu).sprite(592, false, false, true).size(0.2, 0.4).alpha(1, 1, 0).speed(2, 4, -0.05)
        .dir(30, 150).angle(0, 360, 2).gravity(0.05, kDown).life(60, 100);
    // Ends in two _p_bs_1_pix, which live 240 to 360 steps, so the glitter stays longer than the
    // gear itself, whose life is 30 to 236.
    Kind(h._p_gear).sprite(744, false, false, true).size(0.2, 1, -0.01).alpha(1, 0).speed(0, 1, 0.05, -0.1)
        .dir(0, 360, 3).angle(0, 360, 15, 5).add().life(30, 236).death(2, h._p_bs_1_pix);
}

void losses(const ParticleHandles& h) {
    // The life is 130 or 131 steps, nearly one fixed number, so a burst emitted at once also ends
    // at once. The slowest pieces use up their speed of 6 after 100 steps and then hang in place.
    Kind(h.part_sindie).shape(pt_shape_disk).size(0, 0.85).alpha(0.44, 1, 0).speed(6, 9, -0.06)
        .dir(0, 360, 0, -3).add().life(130, 131);
    // Thrown up at 5 to 15 and pulled down by 0.6 a step, so the fastest turn after about 25 steps
    // and spend the rest of their life falling. The spin of 30 degrees a step is a full turn every
    // 12 steps.
    Kind(h.part_lost_coin).sprite(7).size(0.5, 0.5).alpha(0.81, 1, 0).speed(5, 15, 0.01).dir(60, 120)
        .angle(0, 360, 30).gravity(0.6, kDown).life(50, 216);
    Kind(h.part_lazydie).shape(pt_shape_flare).size(0.2, 0.5, -0.005).colour(kGrey, kSky).alpha(0, 0.8, 0)
        .speed(1, 3).dir(0, 360).add().life(30, 60);
    // The colours run the opposite way to _p_lazydie, and this one is the quick outward burst,
    // while that one fades in and drifts.
    Kind(h.part_lazydie2).shape(pt_shape_flare).size(0.4, 0.9, -0.01).colour(kSky, kGrey).alpha(1, 0.6, 0)
        .speed(6, 14, -0.2).dir(0, 360).add().life(40, 80);
}

void shots(const ParticleHandles& h) {
    // With 1, 0, 0 the alpha is down to 0 halfway, so a life of 35 to 60 steps shows for about 18
    // to 30. The speed gains 1 a step meanwhile, which draws the streaks apart.
    Kind(h._p_line_t).shape(pt_shape_line).size(0.5, 0.65, 0.02).scale(1, 0.5).colour(kWhite).alpha(1, 0, 0)
        .speed(7, 13, 1).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(35, 60);
    Kind(h._p_pixel_out_t).shape(pt_shape_pixel).size(3, 4, 0, -1).colour(kWhite).alpha(1, 0)
        .speed(2, 3, -0.1, -0.1).dir(0, 360).angle(0, 0, 10).add().life(20, 30);
    // The same motion as _p_pixel_out_t without add(), as added near-black would leave no mark.
    Kind(h._p_pixel_out_black_t).shape(pt_shape_pixel).size(3, 4, 0, -1).colour(kNearBlack).alpha(1, 0)
        .speed(2, 3, -0.1, -0.1).dir(0, 360).angle(0, 0, 10).life(20, 30);
    Kind(h._p_bomb_t).shape(pt_shape_explosion).size(0.5, 1, 0.02).colour(kYellow, kRed, kGrey).alpha(1, 0.7, 0)
        .speed(1, 4, -0.1).dir(0, 360).angle(0, 360).add().life(20, 35);
    // The starting alpha of 1 is replaced whenever part_cir_alpha is called; the two zeros are the
    // same there, so the kind is invisible from mid-life either way.
    Kind(h._p_cir_t).sprite(4, false, false, true).size(0.1, 0.15, -0.002).colour(kWhite).alpha(1, 0, 0)
        .dir(0, 0).angle(0, 360, 10).add().life(35, 40);
    Kind(h._p_shot_out).shape(pt_shape_smoke).size(0.15, 0.3, 0.01).colour(kWhite, kMidGrey).alpha(0.6, 0.3, 0)
        .speed(1, 3, -0.05).dir(0, 360).angle(0, 360, 3).life(20, 40);
    // The path bends 3 degrees a step, 90 to 108 over the life, so the squares swirl outward.
    // Losing 1 a step uses up even a start of 30 within the shortest life.
    Kind(h._p_back).shape(pt_shape_square).size(0.4, 0.8, 0, -0.4).alpha(1, 0).speed(15, 30, -1, -1)
        .dir(0, 360, 3).add().life(30, 36);
    Kind(h._p_fire).sprite(586, false, false, true).size(0.4, 0.8, -0.01).colour(kYellow, kRed).alpha(1, 0.6, 0)
        .speed(1, 2).dir(80, 100, 0, 5).angle(0, 360, 5).add().life(20, 40);
    Kind(h._p_fire2).sprite(586, false, false, true).size(0.5, 1, -0.015).colour(kOrange, kRed).alpha(1, 0.5, 0)
        .speed(0.2, 0.6).dir(0, 360).angle(0, 360, 5).add().life(20, 30);
    Kind(h._p_smoke).shape(pt_shape_smoke).size(0.4, 0.8, 0.01).colour(kMidGrey, kGrey).alpha(0.6, 0.4, 0)
        .speed(0.5, 1.5).dir(80, 100, 0, 5).angle(0, 360, 1).life(40, 70);
    // Still moving when it fades: at -1 a step a start of 20 to 30 lasts 20 to 30 steps, and the
    // life ends after 10 to 20.
    Kind(h._p_ppfast).shape(pt_shape_line).size(0.6, 0.9).scale(1.5, 0.2).colour(kWhite).alpha(0.8, 0)
        .speed(20, 30, -1).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(10, 20);
    Kind(h._p_firered).shape(pt_shape_flare).size(0.3, 0.6, -0.01).colour(kRed, kNearBlack).alpha(1, 0.6, 0)
        .speed(1, 3, -0.05).dir(60, 120).add().life(20, 40);
    // A tiny ember, since scale 0.1 leaves a size of 0.3 to 0.6 at a few hundredths of the flare.
    // It starts in any direction, but an upward 0.02 over 140 to 220 steps adds 2.8 to 4.4, so the
    // embers all end up rising. Several fire kinds leave one of these behind when they die.
    Kind(h._p_firepix).shape(pt_shape_flare).size(0.3, 0.6, 0, -0.1).scale(0.1, 0.1).colour(kYellow, kRed)
        .alpha(1, 0).speed(0.5, 1.5, 0, 0.3).dir(0, 360, 2, -2).gravity(0.02, kUp).add().life(140, 220);
    // With the ember it leaves, one fireball is on screen for 200 to 340 steps in all: 60 + 140 up
    // to 120 + 220.
    Kind(h._p_fireball).sprite(586, false, false, true).size(0.8, 1.5, -0.01, 0.05).colour(kYellow, kRed)
        .alpha(1, 0).speed(0.2, 1, 0.01, 0.01).dir(0, 360, 0, -5).angle(0, 0, 10).add().life(60, 120)
        .death(1, h._p_firepix);
    Kind(h._p_fireballup).sprite(586, false, false, true).size(0.6, 1.2, -0.01, 0.05).colour(kYellow, kRed)
        .alpha(1, 0).speed(1, 3, 0.02).dir(80, 100, 0, -5).angle(0, 0, 10).add().life(40, 80)
        .death(1, h._p_firepix);
    Kind(h._p_fireballsmoke).shape(pt_shape_smoke).size(0.6, 1.2, 0.01).colour(kGrey, kNearBlack)
        .alpha(0.5, 0.3, 0).speed(0.5, 1).dir(80, 100).angle(0, 360, 1).life(60, 100);
    Kind(h._p_snake_smoke).shape(pt_shape_smoke).size(0.2, 0.35, -0.004).alpha(0.7, 0.4, 0).speed(0.2, 0.6)
        .dir(0, 360).angle(0, 360, 2).add().life(20, 30);
}

// The first three settings form a chain, written from its last link backwards: _p_title_t ends in
// one _p_title_t3, which ends in one _p_title_t2. From first streak to last sparkle that takes 85
// to 250 steps, 20 + 5 + 60 up to 40 + 10 + 200. Emit _p_title_t and the other two follow by
// themselves.
void title(const ParticleHandles& h) {
    Kind(h._p_title_t2).sprite(587).size(1, 1, 0, 0.2).scale(0.5, 0.5).colour(kWhite).alpha(1, 0)
        .speed(2, 2, 0, -0.5).dir(0, 360, 0, 10).add().life(60, 200);
    // Starts at size 0 and opens by 0.03 a step, so after its 5 to 10 steps it has reached 0.15 to
    // 0.3: a short flash between the streak and the sparkle.
    Kind(h._p_title_t3).sprite(585, false, false, true).size(0, 0, 0.03).alpha(0.6, 0).add().life(5, 10)
        .death(1, h._p_title_t2);
    Kind(h._p_title_t).shape(pt_shape_line).size(0.7, 1).scale(0.5, 0.2).colour(kWhite).alpha(1, 0)
        .speed(10, 20, -0.25).dir(0, 360, 6).angle(0, 0, 0, 0, kRel).add().life(20, 40)
        .death(1, h._p_title_t3);
    // Opens from about 0.1 to between 1.35 and 1.6 in its 25 to 30 steps, fading as it grows.
    Kind(h._p_circle_t).sprite(337, false, false, true).size(0.1, 0.11, 0.05).colour(kWhite).alpha(1, 0)
        .dir(0, 0).angle(0, 0).life(25, 30);
    Kind(h._p_title).sprite(4, false, false, true).size(0.1, 0.3).alpha(0, 0.9, 0).speed(0.2, 0.6)
        .dir(80, 100, 0, 5).angle(0, 360, 2).add().life(200, 300);
    Kind(h._p_title2).sprite(342, false, false, true).size(0.05, 0.12).colour(kRed, kOrange).alpha(0.8, 0.5, 0)
        .speed(1, 3, -0.005).dir(70, 110, 0.1, 0.1).angle(0, 0, 0, 0, kRel).add().life(200, 300);
    Kind(h._p_title3).sprite(579, true, false, true).size(0.1, 0.4).alpha(0, 1, 0).add().life(120, 200);
    Kind(h._p_title4).shape(pt_shape_flare).size(0.2, 0.5, 0, 0.05).colour(kSky, kPurple).alpha(0, 0.6, 0)
        .speed(0.3, 0.8).dir(0, 360, 0, 5).add().life(200, 300);
}

void interface(const ParticleHandles& h) {
    Kind(h._p_star_bomb).sprite(4, false, false, true).size(0.2, 0.4, -0.005).alpha(1, 0.8, 0)
        .speed(4, 8, -0.2).dir(0, 360).angle(0, 360, 10).add().life(20, 40);
    Kind(h._p_star_stay).sprite(4, false, false, true).size(0.1, 0.2, -0.003).colour(kGold, kWhite).alpha(0.8, 0)
        .speed(0, 0.5).dir(0, 360).angle(0, 360, 5).add().life(15, 25);
    Kind(h._p_drag_t).sprite(4, false, false, true).size(0.1, 0.15, -0.002).colour(kWhite).alpha(0.5, 0.7, 0)
        .speed(1.3, 2, -0.02, -1).dir(0, 360).angle(0, 0, 10).add().life(30, 60);
    Kind(h._p_lstar).sprite(4, false, false, true).size(0.3, 0.4, -0.01).alpha(1, 0.6, 0).angle(0, 360, 6)
        .add().life(20, 30);
    Kind(h._p_bomb_s).sprite(4, false, false, true).size(0.1, 0.2, -0.003).alpha(1, 0.6, 0).speed(3, 6, -0.2)
        .dir(0, 360).angle(0, 360, 10).add().life(15, 30);
    // Opens in place from 0.1 by 0.04 a step to 0.7 to 0.9 at the end. It has no speed and no
    // turn, so it stays centred on the point of emission.
    Kind(h._p_circle_alpha).sprite(337, false, false, true).size(0.1, 0.1, 0.04).alpha(0.8, 0).life(15, 20);
    Kind(h._p_gstar).sprite(4, false, false, true).size(0.2, 0.4, -0.004).colour(kGold).alpha(1, 0.8, 0)
        .speed(2, 5, -0.1).dir(0, 360).angle(0, 360, 8).add().life(30, 50);
    Kind(h._p_lock_star).sprite(4, false, false, true).size(0.15, 0.25, -0.004).colour(kRed, kWhite)
        .alpha(1, 0.7, 0).speed(1, 3, -0.05).dir(0, 360).angle(0, 360, 8).add().life(20, 40);
    // The pull of 1 a step equals the upward speed lost, so a star shot straight up at 33 would
    // turn after about 33 steps and then drop for the rest of its 70 to 120. The fan of 100 to 150
    // degrees throws it up and to the left.
    Kind(h._p_ui_hit_star).sprite(4, false, false, true).size(0.2, 0.5, -0.002).colour(kWhite).alpha(1, 0.3, 0)
        .speed(6, 33, -0.02, -5).dir(100, 150).angle(0, 0, 15).gravity(1, kDown).add().life(70, 120);
    // The same star as _p_ui_hit_star with a fan from 30 to 150 degrees, so it spreads to both
    // sides.
    Kind(h._p_ui_hit_star2).sprite(4, false, false, true).size(0.2, 0.5, -0.002).colour(kWhite).alpha(1, 0.3, 0)
        .speed(6, 33, -0.02, -5).dir(30, 150).angle(0, 0, 15).gravity(1, kDown).add().life(70, 120);
    Kind(h._p_ui_music).sprite(580, false, false, true).size(0.3, 0.5).alpha(0, 1, 0).speed(0.5, 1)
        .dir(60, 120, 0, 10).angle(-20, 20, 0, 2).life(60, 90);
    Kind(h._p_ui_result_p).sprite(587).size(1, 1, 0, 0.2).scale(0.5, 0.5).alpha(1, 0).speed(2, 2, 0, -0.5)
        .dir(0, 360, 0, 10).add().life(160, 230);
    Kind(h._p_ui_result_circle).sprite(585, false, false, true).size(0, 0, 0.1).alpha(1, 0).add().life(5, 10)
        .death(4, h._p_ui_result_p);
    // First link of a chain: the star leaves one _p_ui_result_circle and that leaves four
    // _p_ui_result_p. Ten stars therefore end as forty sparkles, and the whole run takes 195 to
    // 280 steps, 30 + 5 + 160 up to 40 + 10 + 230. _p_ui_result_star2 is the same star sent
    // downward.
    Kind(h._p_ui_result_star).sprite(4, false, false, true).size(0.2, 0.8, -0.002).alpha(1, 0)
        .speed(3, 21, -0.02, -5).dir(90, 90).angle(0, 180, 15).add().life(30, 40).death(1, h._p_ui_result_circle);
    Kind(h._p_ui_result_star2).sprite(4, false, false, true).size(0.2, 0.8, -0.002).alpha(1, 0)
        .speed(3, 21, -0.02, -5).dir(270, 270).angle(0, 180, 15).add().life(30, 40)
        .death(1, h._p_ui_result_circle);
    Kind(h._p_ui_result_gstar).sprite(4, false, false, true).size(0.3, 0.6, -0.005).alpha(1, 0.8, 0)
        .speed(2, 6, -0.1).dir(0, 360).angle(0, 360, 10).add().life(30, 60);
    // The pull of 0.05 adds 4 to 7 to the falling speed over 80 to 140 steps, so a slow start of 1
    // to 3 ends clearly faster. The alpha holds at 1 until halfway.
    Kind(h._p_ui_result_fall).sprite(4, false, false, true).size(0.1, 0.3).colour(kGold, kWhite).alpha(1, 1, 0)
        .speed(1, 3).dir(260, 280, 0, 5).angle(0, 360, 5).gravity(0.05, kDown).add().life(80, 140);
    Kind(h._p_elfad).shape(pt_shape_flare).size(0.2, 0.5, -0.005).colour(kSky, kPurple).alpha(1, 0.6, 0)
        .speed(1, 3, -0.05).dir(0, 360).add().life(30, 60);
    Kind(h._p_recycle).shape(pt_shape_square).size(0.1, 0.2, -0.003).colour(kGold, kWhite).alpha(1, 0)
        .speed(3, 7, -0.2).dir(0, 360, 5).angle(0, 360, 10).add().life(20, 40);
    Kind(h._p_number).sprite(4, false, false, true).size(0.15, 0.3, -0.004).colour(kYellow, kWhite).alpha(1, 0)
        .speed(1, 3, -0.05).dir(60, 120).angle(0, 360, 8).add().life(20, 40);
    Kind(h._p_sflash).shape(pt_shape_flare).size(0.3, 0.8, -0.01).alpha(0, 1, 0).angle(0, 360).add().life(20, 40);
}

void map_change(const ParticleHandles& h) {
    // Size 1.5 to 2 is doubled again by scale, and normal blending hides what is behind, so a
    // group of these can cover the screen. The alpha ends at 0.9: each piece cuts off and does not
    // fade, and something else has to be in view by then.
    Kind(h._p_cg_f).sprite(586, false, true, true).size(1.5, 2, 0.025).scale(2, 2).colour(kWhite).alpha(1, 1, 0.9)
        .dir(0, 360).angle(0, 360).life(20, 30);
    Kind(h.p_cg_p).sprite(587, false, true, true).size(1.5, 2, -0.03).colour(kWhite).alpha(1, 0.5, 0)
        .speed(0.5, 2, 0.06, 1).dir(90, 90).angle(0, 0).add().life(60, 80);
    // Gathers speed as it rises: 0.6 a step over 30 to 60 steps turns 5 to 8 into 23 to 44. The
    // colours go from red to cyan and back, and the alpha starts at 0 so the lines do not pop in.
    Kind(h.p_cg_line).shape(pt_shape_line).size(0.8, 1.5, -0.001).scale(3, 0.3)
        .colour(rgb(255, 0, 0), kCyan, rgb(255, 0, 0)).alpha(0, 1, 0.1).speed(5, 8, 0.6, 1).dir(90, 90)
        .angle(0, 0, 0, 0, kRel).add().life(30, 60);
}

// The long-lived tiny flare each lord family's bursts leave behind.
void pixel(int t, int c1, int c2, double life_min, double life_max) {
    // Size 0.5 to 1 at scale 0.1 is a dot of 0.05 to 0.1. The dots first scatter at 1 to 2 a step,
    // but the pull to the right adds 0.1 each step, 24 after 240 steps, so long-lived dots stream
    // away to the right together. Life is left to the caller because it decides how long that
    // stream lasts.
    Kind(t).shape(pt_shape_flare).size(0.5, 1, 0, -0.1).scale(0.1, 0.1).colour(c1, c2).alpha(1, 0)
        .speed(1, 2, 0, 0.5).dir(0, 360, 2, -2).gravity(0.1, kRight).add().life(life_min, life_max);
}

// A family's death burst: big shapes flung out that shed their pixels.
void burst(int t, int shape, int c, double size, int spawn, double count) {
    // Speed 20 to 26 at -1 a step is used up before the shortest life of 30, so the pieces have
    // stopped when they die and the spawned particles start from a resting ring. Twenty pieces
    // with count 3 leave sixty. Size 1 has shrunk to about 0.4 by step 30.
    Kind(t).shape(shape).size(size, size, -0.02, -1).colour(c).alpha(1, 0).speed(20, 26, -1, -1).dir(0, 360, 3)
        .add().life(30, 36).death(count, spawn);
}

// Each family pairs a long-lived small kind with larger ones that leave it behind. _p_bs_1_pix is
// shared beyond this group: _p_gear, _p_element4, _p_skill_1_earth and _p_skill_9_3 end in it as
// well, so a change to it here, or a new colour given to it at run time, shows in them too.
void lords(const ParticleHandles& h) {
    // White spheres and pixels of lords 58-60 (recoloured by their entrances).
    Kind(h._p_bs_1_pix).shape(pt_shape_flare).size(0.5, 1, 0, -0.1).scale(0.1, 0.1).colour(kWhite).alpha(1, 0)
        .speed(1, 2, 0, 0.5).dir(0, 360, 2, -2).gravity(0.1, kRight).add().life(240, 360);
    Kind(h._p_bs_1_bomb).shape(pt_shape_sphere).size(0.8, 1.2, -0.03, -0.5).colour(kWhite).alpha(1, 0)
        .speed(10, 18, -0.5, -1).dir(0, 360, 3).add().life(30, 40).death(3, h._p_bs_1_pix);
    // The path turns 5 degrees a step, 150 to 250 over the life, so the spheres curl round the
    // point they came from. They fade in from 0, unlike the bursts.
    Kind(h._p_bs_1_power).shape(pt_shape_sphere).size(0.3, 0.6, -0.01).colour(kWhite).alpha(0, 1, 0)
        .speed(2, 5, -0.1).dir(0, 360, 5).add().life(30, 50).death(2, h._p_bs_1_pix);
    // Written out because its numbers differ from burst(): it starts at size 2, shrinks by 0.06 a
    // step, flies at 30 to 36 and is blended normally. The size is used up at about step 33, close
    // to the end of the life.
    Kind(h._p_bs_1_die).shape(pt_shape_sphere).size(2, 2, -0.06, -1).colour(kWhite).alpha(1, 0)
        .speed(30, 36, -1, -1).dir(0, 360, 3).life(30, 36).death(3, h._p_bs_1_pix);

    // Spores, stabs and water drips (green for lord 62, violet for lord 82).
    Kind(h._p_bs_2_pollen).shape(pt_shape_disk).size(0.05, 0.12, 0, -0.02).colour(kGreen, kWhite).alpha(1, 0)
        .speed(0.5, 1.5, 0, 0.3).dir(0, 360, 2, -2).gravity(0.02, kUp).add().life(160, 336);
    // The violet twin of _p_bs_2_pollen, with the same numbers. A type holds one colour setting,
    // so two colours on screen at once need two kinds; _p_stab11, _p_stab12 and _p_bs_12_die pair
    // up with their green forms in the same way.
    Kind(h._p_bs_12_pollen).shape(pt_shape_disk).size(0.05, 0.12, 0, -0.02).colour(kPurple, kWhite).alpha(1, 0)
        .speed(0.5, 1.5, 0, 0.3).dir(0, 360, 2, -2).gravity(0.02, kUp).add().life(160, 336);
    // No speed is given, so the drop starts at rest and falls by gravity alone: 0.4 a step reaches
    // 16 after 40 steps, about 320 pixels down, and 24 after 60, about 720.
    Kind(h._p_bs_2_water).shape(pt_shape_sphere).size(0.1, 0.2).scale(0.6, 1).colour(kSky, kGreen).alpha(1, 1, 0)
        .gravity(0.4, kDown).life(40, 60);
    Kind(h._p_stab).shape(pt_shape_line).size(0.6, 1).scale(1.5, 0.3).colour(kGreen, kWhite).alpha(1, 0)
        .speed(8, 14, -0.4).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    Kind(h._p_stab11).shape(pt_shape_line).size(0.6, 1).scale(1.5, 0.3).colour(kPurple, kWhite).alpha(1, 0)
        .speed(8, 14, -0.4).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    Kind(h._p_stab2).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kGreen).alpha(1, 0.6, 0).speed(2, 5, -0.1)
        .dir(60, 120).angle(0, 360, 10).add().life(20, 40);
    Kind(h._p_stab12).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kPurple).alpha(1, 0.6, 0)
        .speed(2, 5, -0.1).dir(60, 120).angle(0, 360, 10).add().life(20, 40);
    Kind(h._p_stab3).shape(pt_shape_line).size(1, 1.6).scale(2, 0.25).colour(kWhite, kGreen).alpha(1, 0)
        .speed(14, 20, -0.8).dir(80, 100).angle(0, 0, 0, 0, kRel).add().life(15, 25);
    burst(h._p_bs_2_die, pt_shape_disk, kGreen, 1, h._p_bs_2_pollen, 3);
    burst(h._p_bs_12_die, pt_shape_disk, kPurple, 1, h._p_bs_12_pollen, 3);

    // Ice.
    Kind(h._p_snow).shape(pt_shape_snow).size(0.3, 0.6, -0.005).colour(kCyan, kWhite).alpha(1, 0.7, 0)
        .speed(2, 5, -0.05).dir(0, 360).angle(0, 360, 5).add().life(40, 80);
    // A cone to the right, 60 degrees to either side, that gains 0.2 a step. The alpha starts at
    // 0.3, so the flakes read as a cold haze where many overlap.
    Kind(h._p_snow2).shape(pt_shape_snow).size(0.8, 1.2, -0.01).scale(0.5, 0.5).colour(kCyan, kWhite)
        .alpha(0.3, 0).speed(7, 10, 0.2, 1).dir(-60, 60, -1, 1).angle(0, 360, 10, 3).add().life(40, 60);
    Kind(h._p_bs_3_pika).shape(pt_shape_star).size(0.1, 0.2, 0, -0.05).colour(kCyan, kWhite).alpha(1, 0)
        .speed(0.5, 1).dir(0, 360, 0, 5).angle(0, 360, 5).add().life(120, 236);
    burst(h._p_bs_3_die, pt_shape_snow, kCyan, 1, h._p_bs_3_pika, 1);

    // Fire and pink.
    Kind(h._p_bs_4_up).sprite(586, false, false, true).size(0.4, 0.8, -0.01).colour(kRose, kRed).alpha(1, 0.6, 0)
        .speed(2, 4).dir(80, 100, 0, 5).angle(0, 360, 5).add().life(30, 50);
    pixel(h._p_bs_4_pix, kRose, kWhite, 240, 360);
    // Not made with burst() because it shrinks by 0.01 a step where burst() takes 0.02: at step 30
    // a piece is still at 0.7 and not at 0.4.
    Kind(h._p_bs_4_die).shape(pt_shape_circle).size(1, 1, -0.01, -1).colour(kRose).alpha(1, 0)
        .speed(20, 26, -1, -1).dir(0, 360, 3).add().life(30, 36).death(3, h._p_bs_4_pix);
    Kind(h._p_bs_4_skill).sprite(586, false, false, true).size(0.5, 1, -0.02).colour(kRose, kRed).alpha(1, 0)
        .speed(6, 12, -0.3).dir(0, 360).angle(0, 360, 8).add().life(25, 40).death(3, h._p_bs_4_pix);

    // Blades and crimson petals.
    pixel(h._p_bs_6_pix, kCrimson, kWhite, 240, 360);
    Kind(h._p_eye_fire).sprite(586, false, false, true).size(0.3, 0.5, -0.01).colour(kCrimson, kRed)
        .alpha(1, 0.5, 0).speed(1, 2).dir(80, 100).add().life(15, 25);
    // Short glints along a thrown blade's chain, not streaks across the stage.
    Kind(h._p_sword_line).shape(pt_shape_line).size(0.5, 1).scale(2, 0.1).colour(kWhite, kCrimson).alpha(1, 0)
        .speed(2, 5, -0.2).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(10, 20);
    Kind(h._p_sword_shark).shape(pt_shape_line).size(0.8, 1.2).scale(1, 0.4).colour(kCrimson, kWhite).alpha(1, 0)
        .speed(10, 16, -0.5).dir(0, 360, 4).angle(0, 0, 0, 0, kRel).add().life(25, 40).death(2, h._p_bs_6_pix);
    // Sprite 588 is also used by _p_map2_2 and _p_map8_2 and is tinted here. Another picture under
    // that number changes all three.
    Kind(h._p_sword_flower).sprite(588, false, false, true).size(0.3, 0.6).colour(kCrimson, kRose).alpha(1, 0.8, 0)
        .speed(3, 7, -0.1).dir(0, 360, 2).angle(0, 360, 5).add().life(40, 70).death(2, h._p_bs_6_pix);
    burst(h._p_bs_6_die, pt_shape_flare, kCrimson, 1.2, h._p_bs_6_pix, 3);
    Kind(h._p_bs_6_bomb).shape(pt_shape_flare).size(0.6, 1, -0.02).colour(kCrimson, kWhite).alpha(1, 0)
        .speed(10, 16, -0.5).dir(0, 360, 3).add().life(30, 40).death(3, h._p_bs_6_pix);

    // The king.
    pixel(h._p_kingpix, kGold, kWhite, 140, 220);
    Kind(h._p_eye_king).shape(pt_shape_flare).size(0.3, 0.5, -0.01).colour(kGold, kRed).alpha(1, 0.5, 0)
        .speed(0.5, 1.5).dir(80, 100).add().life(15, 25);
    Kind(h._p_eye_king2).shape(pt_shape_spark).size(0.2, 0.4, -0.01).colour(kYellow).alpha(1, 0)
        .speed(2, 4, -0.1).dir(0, 360).angle(0, 360, 10).add().life(15, 30);
    Kind(h._p_king_smoke).shape(pt_shape_smoke).size(0.6, 1.2, 0.01).colour(kGrey, kPurple).alpha(0.6, 0.4, 0)
        .speed(0.5, 1.5).dir(70, 110).angle(0, 360, 1).life(60, 100);
    burst(h._p_bs_7_die, pt_shape_star, kGold, 1.2, h._p_kingpix, 2);

    // Hearts and sky sparks.
    pixel(h._p_skypix, kSky, kRose, 70, 220);
    Kind(h._p_succubus_stab).shape(pt_shape_line).size(0.8, 1.2).scale(1.5, 0.3).colour(kRose, kSky).alpha(1, 0)
        .speed(10, 16, -0.5).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    Kind(h._p_succubus_heart).sprite(378).size(0.3, 0.6, -0.005).colour(kRose, kSky).alpha(1, 0.7, 0)
        .speed(2, 4, -0.05).dir(60, 120).gravity(0.05, kUp).life(60, 100).death(1, h._p_skypix);
    Kind(h._p_succubus_energy).shape(pt_shape_flare).size(0.3, 0.6, -0.01).colour(kSky, kRose).alpha(0, 1, 0)
        .speed(3, 6, -0.1).dir(0, 360, 3).add().life(30, 60).death(1, h._p_skypix);
    // Flung out all round, then carried up: the upward 0.3 adds 18 in 60 steps, far more than the
    // start speed of 5 to 7. It leaves one _p_skypix, which lives another 70 to 220 steps.
    Kind(h._p_succubus_heart2).sprite(378).size(0.3, 0.8, -0.005, 0.01).colour(kSky, kRose).alpha(1, 0.7, 0)
        .speed(5, 7, -0.2, 5).dir(0, 360).gravity(0.3, kUp).life(60, 110).death(1, h._p_skypix);
    burst(h._p_bs_9_die, pt_shape_flare, kRose, 1.2, h._p_skypix, 2);

    // Crimson rings and eye flames.
    pixel(h._p_bs_10_pix, kRed, kNearBlack, 240, 360);
    Kind(h._p_eye_fire2).sprite(586, false, false, true).size(0.3, 0.5, -0.01).colour(kRed, kNearBlack)
        .alpha(1, 0.5, 0).speed(1, 2).dir(80, 100).add().life(15, 25);
    Kind(h._p_eye_fire3).sprite(586, false, false, true).size(0.5, 0.8, -0.01).colour(kRed, kCrimson)
        .alpha(1, 0.5, 0).speed(1, 3).dir(70, 110).add().life(20, 30);
    Kind(h._p_bs_10_start2).shape(pt_shape_line).size(0.8, 1.2).scale(1.5, 0.3).colour(kRed, kNearBlack)
        .alpha(1, 0).speed(6, 10, -0.2).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(30, 60)
        .death(2, h._p_bs_10_pix);
    // Two chained spawns: one ring leaves two _p_bs_10_start2 and each of those two _p_bs_10_pix,
    // so a ring ends as four pixels. The run lasts 300 to 455 steps, 30 + 30 + 240 up to 35 + 60 +
    // 360.
    Kind(h._p_bs_10_start).shape(pt_shape_ring).size(0.8, 1.5, -0.03, -0.5).colour(kRed, kNearBlack).alpha(1, 0.5)
        .speed(15, 30, -1, -1).dir(0, 360, 3).angle(0, 0, 10).add().life(30, 35).death(2, h._p_bs_10_start2);
    Kind(h._p_bs_10_skill).shape(pt_shape_ring).size(0.3, 0.6, 0.02).colour(kRed, kNearBlack).alpha(1, 0)
        .add().life(20, 30).death(1, h._p_bs_10_pix);
    // Leaves the pixels of the _p_bs_10 kinds, so both share one trail colour and lifetime.
    Kind(h._p_bs_11_skill).shape(pt_shape_flare).size(0.4, 0.8, -0.01).colour(kRed, kCrimson).alpha(1, 0.6, 0)
        .speed(2, 5, -0.1).dir(0, 360, 4).add().life(25, 45).death(3, h._p_bs_10_pix);

    // Thunder.
    pixel(h._p_bs_88_pix, rgb(255, 255, 0), kWhite, 240, 360);
    Kind(h.part_elec).sprite(338).size(0.3, 0.6, 0.01).colour(rgb(255, 255, 0), kWhite).alpha(1, 0.5, 0)
        .angle(0, 360).add().life(8, 16);
    Kind(h.part_elec_circle).shape(pt_shape_ring).size(0.3, 0.5, 0.03).colour(rgb(255, 255, 0), kWhite)
        .alpha(1, 0).add().life(15, 25);
    Kind(h.part_elec_up).shape(pt_shape_spark).size(0.3, 0.5, -0.01).colour(rgb(255, 255, 0)).alpha(1, 0)
        .speed(3, 8, -0.1).dir(70, 110).angle(0, 0, 0, 0, kRel).add().life(20, 40).death(1, h._p_bs_88_pix);
    // A stroke that stands still for 5 to 10 steps. As it has no travel to follow, its angle is
    // picked freely and kRel is not used.
    Kind(h.part_elec_line).shape(pt_shape_line).size(1, 2).scale(2, 0.15).colour(kWhite, rgb(255, 255, 0))
        .alpha(1, 0).angle(0, 360).add().life(5, 10);
    burst(h._p_bs_88_die, pt_shape_spark, rgb(255, 255, 0), 1.2, h._p_bs_88_pix, 3);
    // One ring leaves eight pixels, more than the other kinds here, so it is meant for sparse
    // emission: ten rings become eighty pixels that live 240 to 360 steps. It grows by 0.8 to 1
    // while it turns 10 degrees a step.
    Kind(h.part_cycle).shape(pt_shape_ring).size(0.6, 1, 0.01, -0.5).colour(kGrey, kMidGrey, rgb(255, 255, 0))
        .alpha(0, 0.3, 0).angle(0, 360, 10).add().life(80, 100).death(8, h._p_bs_88_pix);
}

// The first four start at an alpha of 0.2 and rely on add(): one is barely visible, and about five
// on the same spot reach full strength. Their look therefore depends on how densely they are
// emitted as much as on the numbers here.
void elements(const ParticleHandles& h) {
    Kind(h._p_element0).shape(pt_shape_ring).size(0.5, 0.6, -0.01, -0.2).colour(kYellow).alpha(0.2, 0)
        .speed(1, 2, -0.1, -1).dir(0, 360).add().life(50, 60);
    Kind(h._p_element1).shape(pt_shape_flare).size(0.5, 0.6, 0.01).colour(kRed).alpha(0.2, 0).speed(2, 3, -0.1, -1)
        .dir(0, 360, 5).add().life(20, 30);
    Kind(h._p_element2).shape(pt_shape_disk).size(0.2, 0.2, 0, -0.1).colour(kGreen).alpha(0.2, 0)
        .speed(2, 3, -0.1, -1).dir(0, 360, 3, -6).add().life(50, 60);
    Kind(h._p_element3).shape(pt_shape_flare).size(0.9, 1, -0.01).colour(kBlue).alpha(0.2, 0)
        .speed(2, 3, -0.1, -1).dir(0, 360, -5).add().life(20, 30);
    // Unlike the four above it starts at 0.9, gains speed and sheds particles. Three _p_bs_1_pix
    // with an average life of 300 mean that one emission a step keeps about 900 of them alive.
    Kind(h._p_element4).shape(pt_shape_flare).size(0.6, 1, 0, 0.3).alpha(0.9, 0).speed(7, 13, 0.1, 2).dir(0, 360)
        .angle(0, 0, 0, 0, kRel).add().life(20, 25).death(3, h._p_bs_1_pix);
}

void hero_skills(const ParticleHandles& h) {
    pixel(h._p_skill_0_pix, kGold, kWhite, 140, 260);
    // The speed of 6 to 12 is used up after about 20 to 40 steps, so the gears stop and spin in
    // place for the rest of their 90 to 92. With so narrow a life, gears emitted together also
    // burst together, each into five pixels.
    Kind(h._p_skill_0_gear).sprite(744, false, false, true).size(0.4, 1, -0.003).alpha(1, 0.5)
        .speed(6, 12, -0.3, -0.1).dir(0, 360, 3).angle(0, 360, 25, 5).add().life(90, 92)
        .death(5, h._p_skill_0_pix);
    Kind(h._p_skill_1_fire).sprite(586, false, false, true).size(0.6, 1.2, -0.01).colour(kYellow, kRed)
        .alpha(1, 0.6, 0).speed(2, 5).dir(70, 110, 0, 5).angle(0, 360, 5).add().life(30, 60);
    // Heavy clods: normal blending keeps the brown solid, and the pull of 0.4 brings them down
    // again. Each one leaves three pixels where its life ends.
    Kind(h._p_skill_1_earth).shape(pt_shape_square).size(0.3, 0.7, -0.005).colour(rgb(160, 120, 70), kGold)
        .alpha(1, 1, 0).speed(6, 12, -0.2).dir(40, 140).angle(0, 360, 8).gravity(0.4, kDown).life(40, 70)
        .death(3, h._p_bs_1_pix);
    Kind(h._p_skill_1_wind).shape(pt_shape_line).size(1, 2).scale(2, 0.15).colour(kWhite, kGreen).alpha(0, 0.6, 0)
        .speed(10, 16).dir(170, 190).angle(0, 0, 0, 0, kRel).add().life(30, 50);
    Kind(h._p_skill_1_water).shape(pt_shape_sphere).size(0.2, 0.4).colour(kBlue, kSky).alpha(1, 1, 0)
        .speed(4, 8).dir(60, 120).gravity(0.3, kDown).add().life(40, 60);
    Kind(h._p_skill_2).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kBlue, kWhite).alpha(1, 0.6, 0)
        .speed(4, 10, -0.2).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 40);
    Kind(h._p_skill_3).shape(pt_shape_flare).size(0.4, 0.8, -0.01).colour(kViolet, kWhite).alpha(1, 0.6, 0)
        .speed(3, 8, -0.15).dir(0, 360, 3).add().life(25, 45);
    Kind(h._p_skill_4).shape(pt_shape_star).size(0.3, 0.6, -0.01).colour(kBlue, kWhite).alpha(1, 0.6, 0)
        .speed(4, 9, -0.2).dir(0, 360).angle(0, 360, 10).add().life(25, 45);
    // Turns 10 degrees a step, a full circle in 36 steps. At speed 10 that circle has a radius of
    // about 57 pixels, and the gain of 0.25 a step widens it into a spiral.
    Kind(h._p_skill_4_pix).shape(pt_shape_line).size(0.7, 1).scale(0.5, 0.2).colour(kBlue, kWhite).alpha(1, 1, 0)
        .speed(10, 20, 0.25).dir(0, 360, 10, 5).angle(0, 0, 0, 0, kRel).life(30, 82);
    // Closes in place, fading in first: 0.6 at -0.03 a step is shut after 20 steps, and the life
    // ends after 15 to 25, so a large ring may fade before it has closed.
    Kind(h._p_skill_4_charge).shape(pt_shape_ring).size(0.6, 0.8, -0.03).colour(kBlue, kWhite).alpha(0, 1, 0)
        .add().life(15, 25);
    Kind(h._p_skill_4_pp).shape(pt_shape_flare).size(0.8, 1.2, -0.02).colour(kWhite, kBlue).alpha(1, 0)
        .speed(2, 4).dir(0, 360).add().life(20, 30);
    // Always tinted at emission: white so the element colour shows as it is.
    Kind(h._p_skill_6).shape(pt_shape_flare).size(0.3, 0.7, -0.01).alpha(1, 0.6, 0).speed(3, 8, -0.2).dir(0, 360)
        .add().life(20, 40);
    Kind(h._p_skill_9_1).shape(pt_shape_star).size(0.3, 0.5, -0.005).colour(kGold, kWhite).alpha(1, 0.8, 0)
        .speed(2, 6, -0.1).dir(0, 360).angle(0, 360, 10).add().life(30, 50);
    Kind(h._p_skill_9_2).shape(pt_shape_flare).size(0.3, 0.6, -0.008).colour(kSky, kWhite).alpha(1, 0.6, 0)
        .speed(1, 4, -0.05).dir(60, 120).add().life(30, 60);
    Kind(h._p_skill_9_3).shape(pt_shape_sphere).size(0.4, 0.8, -0.02).colour(kWhite).alpha(1, 0)
        .speed(8, 14, -0.4).dir(0, 360, 3).add().life(25, 35).death(3, h._p_bs_1_pix);
    Kind(h._p_skill_9_4).shape(pt_shape_flare).size(0.3, 0.6, -0.01).alpha(1, 0.5, 0).speed(1, 3, -0.05)
        .dir(0, 360).add().life(15, 30);
    Kind(h._p_skill_10_1).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kYellow, kWhite).alpha(1, 0.6, 0)
        .speed(5, 10, -0.25).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    Kind(h._p_skill_11_1).shape(pt_shape_flare).size(0.4, 0.8, -0.01).alpha(1, 0.6, 0).speed(3, 7, -0.15)
        .dir(0, 360, 4).add().life(25, 45);
    Kind(h._p_skill_12_1).shape(pt_shape_flare).size(0.3, 0.7, -0.01).colour(rgb(255, 102, 0), kYellow)
        .alpha(1, 0.6, 0).speed(2, 6, -0.1).dir(0, 360).add().life(30, 60);
    // mix keeps each sphere in its own shade between orange and blue, so the group is
    // many-coloured at any moment; colour() would take them all through the same change. The
    // upward pull adds 7 to 14 over 120 to 240 steps, so what starts almost at rest ends rising
    // fast.
    Kind(h._p_skill_12_2).shape(pt_shape_sphere).size(0, 1.3).mix(rgb(255, 102, 0), rgb(0, 168, 255))
        .alpha(0.62, 0.67, 0).speed(0, 1.14, 0.08).dir(0, 360).angle(317, 324, -0.2).gravity(0.06, kUp).add()
        .life(120, 240);
    Kind(h._p_skill_12_3).shape(pt_shape_ring).size(0.3, 0.6, 0.03).colour(rgb(0, 168, 255), kWhite).alpha(1, 0)
        .add().life(20, 30);
    Kind(h._p_skill_12_4).shape(pt_shape_spark).size(0.3, 0.7, -0.01).colour(kPurple, kSky).alpha(1, 0.6, 0)
        .speed(4, 9, -0.2).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 40);
    // A giant upright bar: size 10 to 15 grows by 0.2 a step, adding 5.6 to 18.8 over the life.
    // The speed of 0.01 moves it less than a pixel in 94 steps, so dir hardly matters, and the
    // absolute angle of 90 keeps it vertical.
    Kind(h._p_skill_12_5).shape(pt_shape_line).size(10, 15, 0.2, 1)
        .colour(rgb(255, 0, 240), rgb(216, 255, 0), rgb(204, 0, 255)).alpha(0, 0.77, 0).speed(0.01, 0.01)
        .dir(0, 180, 0.35).angle(90, 90).add().life(28, 94);
    Kind(h._p_skill_12_6).shape(pt_shape_explosion).size(1, 2, 0.02).colour(kWhite, kGold, kRed).alpha(1, 0.7, 0)
        .speed(4, 10, -0.2).dir(0, 360).angle(0, 360).add().life(30, 50);
    Kind(h._p_skill_12_9).shape(pt_shape_flare).size(0.4, 0.9, -0.01).colour(kPurple, kCrimson).alpha(1, 0.6, 0)
        .speed(3, 7, -0.15).dir(0, 360, 3).add().life(30, 50);
}

void awakening(const ParticleHandles& h) {
    Kind(h._p_aks1).sprite(4, false, false, true).size(0.2, 0.4, -0.005).colour(kViolet, kWhite).alpha(1, 0.7, 0)
        .speed(2, 6, -0.15).dir(0, 360).angle(0, 360, 10).add().life(20, 40);
    Kind(h.part_ak_ef2).shape(pt_shape_square).size(0.5, 0.6, -0.01, 0.1)
        .colour(rgb(10, 124, 231), rgb(255, 31, 94), rgb(255, 0, 234)).alpha(1, 0.92, 0.33).speed(4, 8, -0.1, 0.05)
        .dir(0, 360).angle(0, 180, -0.9).gravity(0.1, kUp).add().life(120, 200);
    // Each piece ends in five part_ak_ef2, so ten emitted become fifty squares, and the effect
    // runs 220 to 310 steps, 100 + 120 up to 110 + 200. The narrow life of 100 to 110 makes the
    // second burst come nearly all at once.
    Kind(h.part_ak_ef).sprite(808).size(0.2, 1.06).colour(rgb(67, 10, 231), rgb(189, 31, 255), rgb(255, 0, 0))
        .alpha(1, 1, 0).speed(8, 20, -0.3).dir(0, 360, -0.3).angle(0, 360, 0.5).gravity(0.1, kDown).add()
        .life(100, 110).death(5, h.part_ak_ef2);
    Kind(h.part_ak_skill).sprite(808).size(0.3, 0.7, -0.005).colour(kPurple, kSky).alpha(1, 0.7, 0)
        .speed(2, 6, -0.1).dir(0, 360).add().life(40, 70);
    Kind(h.part_akp_1).shape(pt_shape_flare).size(0.3, 0.6, -0.01).colour(kSky, kPurple).alpha(1, 0.6, 0)
        .speed(2, 5, -0.1).dir(60, 120).add().life(25, 45);
    Kind(h.part_part_ak_2).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kViolet, kWhite).alpha(1, 0.6, 0)
        .speed(3, 7, -0.15).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 40);
    Kind(h.part_part_ak_21).shape(pt_shape_ring).size(0.3, 0.5, 0.02).colour(kViolet).alpha(1, 0).add().life(20, 30);
    Kind(h.part_ak_3).sprite(594, false, false, true).size(0.1, 0.4, 0, 0.05).mix(kSky, kPurple).alpha(1, 1, 0)
        .speed(1, 4, -0.04).dir(0, 360).angle(0, 360, 2).add().life(30, 60);
    Kind(h.part_ak_5).shape(pt_shape_flare).size(0.4, 0.8, -0.01).colour(kGold, kPurple).alpha(1, 0.6, 0)
        .speed(2, 6, -0.1).dir(0, 360, 3).add().life(30, 50);
    Kind(h.part_ak_61).shape(pt_shape_disk).size(0.1, 0.2, -0.003).colour(kPurple, kWhite).alpha(1, 0)
        .speed(0.5, 1).dir(0, 360).add().life(31, 38);
    // Leaves one part_ak_61 where it ends; that spark lives 31 to 38 steps, about as long as this
    // one, so the trail doubles the time the effect is seen.
    Kind(h.part_ak_6).shape(pt_shape_spark).size(0.3, 0.5, -0.01).colour(kPurple, kSky).alpha(1, 0.6, 0)
        .speed(3, 7, -0.15).dir(0, 360).add().life(20, 35).death(1, h.part_ak_61);
    // The colour is picked once for each particle between blue and pink, so one emission shows the
    // whole range side by side. part_ak_71 uses the same pair with more speed and a slightly
    // larger size.
    Kind(h.part_ak_7).sprite(594).size(0.06, 0.52, 0, 0.08).mix(rgb(0, 180, 255), rgb(255, 0, 180)).alpha(1, 1, 0)
        .speed(1, 4, -0.04).dir(0, 360).angle(0, 360, 0.5, 0, kRel).add().life(34, 78);
    Kind(h.part_ak_71).sprite(594).size(0.1, 0.6, 0, 0.08).mix(rgb(0, 180, 255), rgb(255, 0, 180)).alpha(1, 1, 0)
        .speed(2, 6, -0.06).dir(0, 360).angle(0, 360, 1, 0, kRel).add().life(40, 80);
    Kind(h.part_ak_8).shape(pt_shape_line).size(0.6, 1).scale(1, 0.3).colour(kViolet, kWhite).alpha(1, 0)
        .speed(8, 14, -0.3).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 40);
    Kind(h.part_ak_281).shape(pt_shape_flare).size(0.2, 0.4, -0.004).colour(kPurple, kCrimson).alpha(1, 0)
        .speed(0.5, 1.5).dir(0, 360, 0, 4).add().life(50, 66);
    // The ring leaves one part_ak_281, which lives 50 to 66 steps and outlasts the ring's own 30
    // to 50.
    Kind(h.part_ak_28).shape(pt_shape_ring).size(0.5, 0.9, -0.015).colour(kCrimson, kPurple).alpha(1, 0.5, 0)
        .speed(4, 8, -0.2).dir(0, 360).add().life(30, 50).death(1, h.part_ak_281);
}

void companions(const ParticleHandles& h) {
    Kind(h._p_spelf_6).shape(pt_shape_star).size(0.2, 0.4, -0.005).colour(kSky, kWhite).alpha(1, 0.7, 0)
        .speed(2, 5, -0.1).dir(0, 360).angle(0, 360, 8).add().life(25, 45);
    Kind(h._p_spelf_7).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kYellow, kWhite).alpha(1, 0.6, 0)
        .speed(4, 8, -0.2).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    Kind(h._p_spelf_11).shape(pt_shape_flare).size(0.3, 0.6, -0.01).colour(kGreen, kWhite).alpha(1, 0.6, 0)
        .speed(1, 3, -0.05).dir(60, 120).add().life(30, 50);
    Kind(h._p_spelf_36).shape(pt_shape_ring).size(0.2, 0.4, 0.03).colour(kSky, kPurple).alpha(1, 0)
        .add().life(20, 30);
    Kind(h._p_spelf_38).shape(pt_shape_spark).size(0.4, 0.7, -0.01).colour(kRed, kWhite).alpha(1, 0.6, 0)
        .speed(5, 10, -0.25).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    // Plain pixels in normal blending. They hardly move at first, and the upward 0.01 adds 0.6 to
    // 1 a step over the life, so the cloud slowly lifts while it fades in the second half.
    Kind(h._p_elf_disappear_pix).shape(pt_shape_pixel).size(1, 3).alpha(1, 1, 0).speed(0.2, 0.5, -0.003)
        .dir(0, 360).gravity(0.01, kUp).life(60, 100);
    // No alpha is set, so it does not fade; it gets smaller instead. At -0.02 a step a start of
    // 0.4 is gone after 20 steps, the longest life.
    Kind(h._p_elf_disappear).shape(pt_shape_flare).size(0.4, 0.5, -0.02).speed(1, 2, -0.1, -0.1).dir(0, 360)
        .life(10, 20);
    // Opens from nothing to 0.5 to 0.75 in 10 to 15 steps. It has no speed, so it stays round the
    // spot.
    Kind(h._p_elf_disappear_circle).shape(pt_shape_ring).size(0, 0, 0.05).alpha(1, 1, 0).life(10, 15);
}

void evolved_guns(const ParticleHandles& h) {
    Kind(h._p_evo_19).shape(pt_shape_spark).size(0.3, 0.6, -0.01).colour(kYellow, kRed).alpha(1, 0.6, 0)
        .speed(3, 7, -0.15).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(20, 35);
    Kind(h._p_evo_21).shape(pt_shape_snow).size(0.5, 0.9, -0.01).colour(kCyan, kWhite).alpha(1, 0.6, 0)
        .speed(4, 9, -0.2).dir(0, 360).angle(0, 360, 8).add().life(25, 45);
    // Leaves one _p_firepix, the ember that the shots group sets up, so a change to that ember
    // changes this trail as well.
    Kind(h._p_evo_27).sprite(586, false, false, true).size(0.4, 0.8, -0.01).colour(kOrange, kRed).alpha(1, 0.5, 0)
        .speed(1, 3).dir(70, 110).angle(0, 360, 5).add().life(30, 50).death(1, h._p_firepix);
    // The build of _p_snow2 with two differences: it goes out in all directions, and it loses 0.2
    // a step where the other gains it.
    Kind(h._p_evo_28).shape(pt_shape_snow).size(0.8, 1.2, -0.01).scale(0.5, 0.5).colour(kCyan, kWhite)
        .alpha(0.3, 0).speed(7, 10, -0.2, 1).dir(0, 360, -1, 1).angle(0, 360, 10, 3).add().life(40, 60);
    Kind(h._p_evo_53).shape(pt_shape_line).size(0.6, 1).scale(1.5, 0.2).colour(kSky, kWhite).alpha(1, 0)
        .speed(6, 12, -0.3).dir(0, 360).angle(0, 0, 0, 0, kRel).add().life(15, 30);
}

// Pairs a kind's name with a pointer to its field. Being a pointer to member, it fits whatever
// ParticleHandles object it is applied to, so one table serves both creation and the search by
// name.
struct NamedKind {
    const char* name;
    int ParticleHandles::*field;
};

// Each n on the STAIRDUEL_PARTICLE_KINDS list becomes its own name as text and the address of its
// field, so the two cannot drift apart. Being on the list is what gives a handle its part type in
// part_init; settings written for a handle that is not on it would have no type of their own to
// act on.
constexpr NamedKind kKinds[] = {
#define STAIRDUEL_NAMED(n) {#n, &ParticleHandles::n},
    STAIRDUEL_PARTICLE_KINDS(STAIRDUEL_NAMED)
#undef STAIRDUEL_NAMED
};

// What parts() refers to while there is no app. It has static lifetime, so the reference stays
// valid.
const ParticleHandles kNoParticles{};

}  // namespace

// Each call makes new systems, emitters and types and overwrites the handles in h, so a set is
// meant to be filled once, before anything emits through it.
void part_init(ParticleHandles& h) {
    // Systems, at their depths (a lower depth draws in front).
    h._p_OBJ = part_system_create();
    part_system_depth(h._p_OBJ, -10);
    h._p_ui = part_system_create();
    // Of the six depths here this is the furthest in front; the 5050 of _p_act is the furthest
    // back.
    part_system_depth(h._p_ui, -11011);
    h._p_act = part_system_create();
    part_system_depth(h._p_act, 5050);
    h._p_reset = part_system_create();
    part_system_depth(h._p_reset, -4001);
    h._p_high = part_system_create();
    part_system_depth(h._p_high, -80);
    h._p_cg = part_system_create();
    // The same depth as _p_high, so the number does not decide which of the two is in front.
    part_system_depth(h._p_cg, -80);

    // An emitter belongs to one system, so the systems have to be there first. _p_ui and _p_high
    // get no emitter here.
    h._p_OBJ_em = part_emitter_create(h._p_OBJ);
    h._p_act_em = part_emitter_create(h._p_act);
    h._p_cg_em = part_emitter_create(h._p_cg);
    h._p_reset_em = part_emitter_create(h._p_reset);

    // Every kind exists before any is set up, so a death spawn always names a built kind.
    for (const NamedKind& k : kKinds) h.*k.field = part_type_create();
    // The groups may name each other's kinds: gains gives _p_gear a death spawn that lords sets up
    // later. That works because death() needs just the number, and nothing is emitted while this
    // runs.
    ambience(h);
    step_puffs(h);
    status_auras(h);
    gains(h);
    losses(h);
    shots(h);
    title(h);
    interface(h);
    map_change(h);
    lords(h);
    elements(h);
    hero_skills(h);
    awakening(h);
    companions(h);
    evolved_guns(h);
}

// Fills the app's own set; without an app it does nothing.
void part_init() {
    if (sys_ALL* app = eng::first<sys_ALL>()) part_init(*app);
}

// Gives a reference into the app object, so it must not be kept beyond the app's life. The app is
// looked up on each call; code that needs several handles can take the reference once, as
// part_update does.
const ParticleHandles& parts() {
    if (const sys_ALL* app = eng::first<sys_ALL>()) return *app;
    return kNoParticles;
}

// 0 holds the particles of _p_OBJ and _p_act still, and another value lets them run again. The
// other four systems, _p_ui, _p_reset, _p_high and _p_cg, are not touched and go on moving.
void part_update(double on) {
    const ParticleHandles& h = parts();
    eng::part_system_automatic_update(h._p_OBJ, on != 0);
    eng::part_system_automatic_update(h._p_act, on != 0);
}

// The higher the setting, the fainter the kind: 0.1 gives a starting alpha of 1, 0.5 gives 0.6,
// and 1 still leaves 0.1. It has to run after part_init on the same handles, because the shots
// group sets this alpha to 1, 0, 0.
void part_cir_alpha(const ParticleHandles& h, double config_alpha) {
    eng::part_type_alpha3(h._p_cir_t, 1.1 - config_alpha, 0, 0);
}

int part_kind_count() { return static_cast<int>(std::size(kKinds)); }

// Compares the whole field name as spelled in ParticleHandles, case and leading underscore
// included, so the search is linear and name must not be null.
int part_kind_by_name(const ParticleHandles& h, const char* name) {
    for (const NamedKind& k : kKinds)
        if (std::strcmp(k.name, name) == 0) return h.*k.field;
    // Not a kind: callers have to test for it before emitting.
    return -1;
}

}  // namespace game
