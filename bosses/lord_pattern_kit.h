#pragma once
// What the lord pattern files share: where a lord's bullets start, and a bullet's dress as a
// row of values. Only the lord pattern files include this.
#include "engine/gfx/draw.h"

namespace game {

struct ef_circle;
struct enemy;
struct ob_bu2;

namespace lordfire {

inline constexpr double kKeep = -1e9;          // a dress value that leaves the bullet's own
inline constexpr int kUntinted = eng::c_white;
inline constexpr int kNearBlack = 1;           // "colour value 1"

enum Flag : unsigned {
    kSpecial = 1,     // erasers leave it alone
    kOffscreen = 2,   // not removed when it leaves the room
    kStill = 4,       // its picture does not animate
    kTrail = 8,       // draws its trail line
};

// A bullet's look and rules, one row per pattern.
struct Dress {
    double kind = kKeep;           // kKeep: a pattern that names no kind leaves the made one
    double speed = 10;
    double size = kKeep;
    double share = 0;
    double style = kKeep;          // bullet style; kKeep leaves the plain bullet
    int colour = kUntinted;
    const char* picture = nullptr; // a named picture instead of a style
    double every = 0;              // lasting: may hit again after this many frames
    unsigned flags = 0;
};

// A new armed bullet at (x, y) along the aim at speed 10, counted in the volley.
ob_bu2& bullet_at(enemy& self, double x, double y);
// A new bullet at the muzzle.
ob_bu2& muzzle_bullet(enemy& self);
void dress(ob_bu2& b, const Dress& d);
void size(ob_bu2& b, double s);
void turn(ob_bu2& b, double direction);

double aim(const enemy& self);
double difficulty(const enemy& self);
// Straight at the hero's centre from (x, y); 270 without a hero.
double at_hero(double x, double y);
// Spawn points.
double below_centre_y(const enemy& self);
double head_y(const enemy& self);
double body_x(const enemy& self);
double body_y(const enemy& self);

// A ring with a picture of its own, turned at random.
void picture_ring(double x, double y, double size, const char* picture, int colour, int frame = 0);

// The families: each returns the last bullet (nullptr when none) and sets `known`.
ob_bu2* fire_early(enemy& self, int pattern, bool& known);   // lords 59-64
ob_bu2* fire_middle(enemy& self, int pattern, bool& known);  // lords 65-71
ob_bu2* fire_late(enemy& self, int pattern, bool& known);    // lords 81, 82, 88

// The flight of the kinds of lords 59 to 71 (57-124) and of the late lord kinds.
bool kind_step(ob_bu2& b, double g);
bool late_kind_step(ob_bu2& b, double g);
bool late_kind_draw(const ob_bu2& b, double alpha);
// The serpent's spit: a bubble drawn smooth at whatever size it has swollen to.
void spit_draw(const ob_bu2& b, double alpha);
// The lobbed ink blob: its fall, smoke and splash. The puddle it leaves when it splashes
// (the blob is gone then), else nullptr.
ef_circle* ink_blob_flight(ob_bu2& b, double g);

}  // namespace lordfire
}  // namespace game
