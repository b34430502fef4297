#pragma once
// Particles: kinds (recipes), systems (a depth, an origin and their live particles) and
// emitters (regions that burst or stream into one system). Handles are small whole
// numbers; a handle that names nothing makes every call a no-op, never a crash.
//
// Units are per step: speed in px per step, life in steps, gravity in px per step per step,
// angles in degrees counter-clockwise with y down the screen (0 right, 90 up).
// Every random draw here comes from the particles' own stream, never from the game's.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// Built-in looks, by the number the game's catalogue stores.
enum PartShape : int {
    pt_shape_pixel = 0,
    pt_shape_disk,
    pt_shape_square,
    pt_shape_line,
    pt_shape_star,
    pt_shape_circle,
    pt_shape_ring,
    pt_shape_sphere,
    pt_shape_flare,
    pt_shape_spark,
    pt_shape_explosion,
    pt_shape_cloud,
    pt_shape_smoke,
    pt_shape_snow,
};
inline constexpr int kPartShapeCount = 14;

enum PartRegionShape : int { ps_shape_rectangle = 0, ps_shape_ellipse, ps_shape_diamond, ps_shape_line };
enum PartDistribution : int { ps_distr_linear = 0, ps_distr_gaussian, ps_distr_invgaussian };

// ---- kinds ----------------------------------------------------------------------------
int part_type_create();
bool part_type_exists(int t);
// Removes the kind and every live particle of it; other kinds naming it as a spawn stop spawning.
void part_type_destroy(int t);
// Back to the defaults: pixel, size 1, white, alpha 1, still, life 100.
void part_type_clear(int t);

void part_type_shape(int t, int shape);   // a PartShape; out of range is ignored
// A sprite of eng::sprites(): animate plays one frame per step, stretch spreads the frames
// over the particle's life, random starts at a random frame. A sprite replaces the shape.
void part_type_sprite(int t, int spr, bool animate, bool stretch, bool random);
void part_type_size(int t, double min, double max, double incr, double wiggle);
void part_type_scale(int t, double xscale, double yscale);
void part_type_orientation(int t, double min, double max, double incr, double wiggle, bool relative);

// Colours are 0xBBGGRR. One colour; two blended birth to death; three at birth, middle and
// death; a mix keeps a random blend of two per particle; rgb and hsv draw each channel
// (0-255 scales) per particle at birth.
void part_type_colour1(int t, int c1);
void part_type_colour2(int t, int c1, int c2);
void part_type_colour3(int t, int c1, int c2, int c3);
void part_type_colour_mix(int t, int c1, int c2);
void part_type_colour_rgb(int t, double rmin, double rmax, double gmin, double gmax, double bmin, double bmax);
void part_type_colour_hsv(int t, double hmin, double hmax, double smin, double smax, double vmin, double vmax);
void part_type_alpha1(int t, double a1);
void part_type_alpha2(int t, double a1, double a2);
void part_type_alpha3(int t, double a1, double a2, double a3);
void part_type_blend(int t, bool additive);

void part_type_speed(int t, double min, double max, double incr, double wiggle);
void part_type_direction(int t, double min, double max, double incr, double wiggle);
void part_type_gravity(int t, double amount, double direction);
void part_type_life(int t, double min, double max);
// Each step every live particle spawns count of kind (a negative count: one with chance 1/|count|).
void part_type_step(int t, double count, int type);
// Each dying particle spawns count of kind at its last position, in the same system.
void part_type_death(int t, double count, int type);

// ---- systems --------------------------------------------------------------------------
int part_system_create();
bool part_system_exists(int s);
void part_system_destroy(int s);            // frees its particles and emitters
void part_system_clear(int s);              // particles and emitters gone; settings kept
void part_system_depth(int s, double depth);
double part_system_get_depth(int s);        // 0 for an unknown system
void part_system_position(int s, double x, double y);  // drawing origin of its particles
void part_system_automatic_update(int s, bool on);
void part_system_automatic_draw(int s, bool on);
bool part_system_get_automatic_draw(int s);
void part_system_update(int s);             // one step by hand, whatever the switch says
void part_system_drawit(int s);             // draws through the current renderer

void part_particles_create(int s, double x, double y, int type, double count);
// As above, tinted: the colour multiplies the kind's own colours (white or -1: no tint).
void part_particles_create_colour(int s, double x, double y, int type, int colour, double count);
void part_particles_clear(int s);
int part_particles_count(int s);

// ---- emitters -------------------------------------------------------------------------
int part_emitter_create(int s);
bool part_emitter_exists(int s, int e);
void part_emitter_destroy(int s, int e);
void part_emitter_destroy_all(int s);
// Back to a point region at the origin with no stream.
void part_emitter_clear(int s, int e);
void part_emitter_region(int s, int e, double xmin, double xmax, double ymin, double ymax, int shape,
                         int distribution);
void part_emitter_burst(int s, int e, int type, double count);
// Every update of the system: count particles; a negative count: one with chance 1/|count|.
void part_emitter_stream(int s, int e, int type, double count);

// What a system would draw now, one entry per live particle, in drawing order: the place
// includes the system's origin, sizes and angle include the wiggle, colour includes the tint.
struct PartView {
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;   // size times the kind's scale
    double angle = 0;                // degrees
    int colour = 0xFFFFFF;
    double alpha = 1;                // may leave 0..1; drawing clamps
    int sprite = -1, frame = 0;      // a built-in shape's sprite or the kind's sprite
    bool additive = false;
    int type = -1, age = 0, life = 0;
};
std::vector<PartView> part_particles_view(int s);
// The same into `out` (emptied first), so a caller drawing every frame keeps one buffer.
void part_particles_view(int s, std::vector<PartView>& out);

// ---- the world's side -----------------------------------------------------------------
// One world step: every system with automatic update steps once.
void particles_step_all();
// Systems with automatic draw whose depth d has lo <= d < hi, larger depths first (equal
// depths in creation order). The world calls this between instance depths.
void particles_draw_depth_range(double lo, double hi);
// Systems with automatic draw, larger depths first, for a caller that merges them itself.
std::vector<int> particles_auto_draw_order();
// The same merge done for the caller, for a draw pass that walks instances from the back:
//   particles_draw_begin();
//   for each instance, back to front: particles_draw_until(inst.depth); inst.draw();
//   particles_draw_finish();
// A system is drawn behind instances of its own depth.
void particles_draw_begin();
void particles_draw_until(double depth);   // the systems left whose depth >= depth
void particles_draw_finish();              // every system left
// Every system, emitter and kind gone; handles restart. For tests and a fresh start.
void particles_reset();

// The particles' own random stream: deterministic from its seed.
void particles_random_seed(std::uint64_t seed);

// ---- built-in shape art ---------------------------------------------------------------
// Paints the fourteen white shapes into eng::sprites() (again if they were removed) and
// gives the sprite index of a shape, -1 for a bad shape number.
int part_shape_sprite(int shape);
std::string_view part_shape_sprite_name(int shape);   // "pt_shape_disk" and so on

}  // namespace eng
