#pragma once
// What the shot catalogues share: the shooter as the shots see it and the few changes every
// row makes to its bullets (looks, sizes, spreads and fans). Only the catalogues include it.
#include "engine/gfx/draw.h"
#include "engine/world/instance.h"

namespace game {
struct o_bu;
struct player;
struct enemy;
}  // namespace game

namespace game::shot {

// The shooter of one pull: the hero, or a summon firing the same rows.
struct Ctx {
    eng::Instance& self;
    player* hero = nullptr;     // the hero, whoever fires
    bool by_hero = false;       // the hero itself is the shooter
    enemy* foe = nullptr;       // the present opponent, if any
    double mx = 0, my = 0;      // where bullets start: (muzzle_x, muzzle_y + digy)
    double aim = 0;             // the shooter's shotangle

    double get(const char* field) const;
    void set(const char* field, double v) const;
    double foe_hp() const;      // 0 without an opponent
    double foe_hpmax() const;
};
Ctx ctx(eng::Instance& shooter);

// One ordinary bullet at the muzzle (fire_bu). `hero_context` makes it as the hero's own
// (its air-shot mark follows the hero's jump).
o_bu* one(const Ctx& c, bool hero_context = false);
// One bullet of a shot of several: owned by the shooter, with the element of `gun`.
o_bu* pellet(const Ctx& c, double gun);

// Bullet style n (the sprite of s_qq_type(n)).
void style(o_bu& b, double n);
// A signed size change on both axes, and a size set on both.
void grow(o_bu& b, double d);
void size(o_bu& b, double s);
void spin(o_bu& b);                       // fix_a 1
void protect_and_home(o_bu& b, double kind = 2);
// Direction: the aim plus a uniform -10..+10.
void spread(o_bu& b, const Ctx& c);
// Bullet i of a fan of n at step d, centred on the aim.
void fan(o_bu& b, const Ctx& c, int i, double n, double d);
// A damaged counter must not hang the game: no single pull makes more bullets than this.
inline constexpr int kMaxVolley = 500;
// Whole bullets a fan of n makes (n rounded up, at most kMaxVolley).
int fan_count(double n);
double half(double atk);
using eng::rgb;
double palette(double n);
// Starts bullet time at game speed 0.1 for `steps` unless it runs, with a blurred ring of
// `colour` at (x, y). Nothing without a hero.
void bullet_time(const Ctx& c, double x, double y, double steps, double colour);
// A full glow of `scale` and `colour` at the muzzle.
void muzzle_glow(const Ctx& c, double scale, double colour);
// The finisher look and mark: speed 50, style 9, size 0.3, spinning; against lord 69 it is
// turned aside (stype 56).
void finisher(o_bu& b, const Ctx& c);

// The charge of gun 37: a pull that releases sets the burst timer to `release_timer`.
void charge_37(const Ctx& c, double release_timer);
// A burst pull: the burst timer T, no bullet now.
void burst(const Ctx& c, double timer);
// One scatter pellet of gun 50, plain or evolved: fast, small, spread, at half damage.
o_bu* pellet_50(const Ctx& c);

// The evolved shot's own sound, unless silenced.
void evo_sound(bool silent, double gun, double pitch = 1);
// Pieces of outfit `id` worn (head, body) and whether its full set is active.
int pieces(const Ctx& c, double id);
bool full_set(double id);

// ---- the catalogues' rows, one file each ----
o_bu* plain_gun(const Ctx& c, int gun);                       // guns 1-56
o_bu* plain_sub(const Ctx& c, double code);                   // negative codes
// Evolved rows; `listed` says whether the code has a row of its own.
o_bu* evolved_low(const Ctx& c, int code, bool silent, bool& listed);   // 1-28, -1, -23
o_bu* evolved_high(const Ctx& c, int code, bool silent, bool& listed);  // 29-56, -41, -46
// The laser of gun 53 (plain or evolved) and the evolved beam of gun 41.
o_bu* laser_53(const Ctx& c, bool evolved);
o_bu* beam_41(const Ctx& c, bool silent);

// An evolved shot that is one bullet with a new look, hit style and kind, and its mark set.
inline constexpr double kKeep = -1;   // leaves the plain bullet's value
struct SimpleEvolved {
    int gun;
    double style, grow, size, colour, hit, type;
    double o_bu::*marker;
    double mark = 1;
};
// The row of `code` among `rows` fired as one bullet, or nothing when no row is `code`.
o_bu* fire_simple(const Ctx& c, int code, const SimpleEvolved* rows, std::size_t n);

}  // namespace game::shot
