#pragma once
// One trigger pull of the hero, the bullet maker's helpers and the casings guns leave.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct player;

// Fires `gun` (1-56, or a negative sub-shot code) in the hero's context; any second
// argument forces the plain shot and the gun sound. The bullet is left in the hero's `ib`.
void s_fire(player& self, double gun, std::optional<double> plain = {});

// Puts the hero's muzzle a quarter of the gun length along the aim.
void s_qq_location(player& self);

// A shell casing at (x, y); a and b are not used.
void fire_ef(double a, double b, double x, double y);

// Bullet sprite of a bullet style (0 and unknown styles: the plain bullet).
double s_qq_type(double style);

// A shell casing: bounces on its ground line, follows the scroll and fades.
struct o_shell : eng::Object<o_shell> {
    FIELDS(o_shell,
        (double, ys, 0)         // scroll height at creation
        (double, xs, 1)         // side speed
        (double, rvsp, 0)       // vertical speed
        (double, local_y, 1000)
        (double, dietime, 600)
        (double, die, 0)        // 1 while fading out
        (double, pp, 1))        // 1: removed when it leaves the room

    void create() override;
    void step() override;
    void alarm(int n) override;
};

// A thrown gun: spins away and fades in about 50 steps.
struct o_qq : eng::Object<o_qq> {
    FIELDS(o_qq,
        (double, ys, 0)
        (double, xs, 1)
        (double, rvsp, 0)
        (double, local_y, 1000)
        (double, dir, 0)        // 1 drifts left, else right
        (double, pp, 1))

    void create() override;
    void step() override;
};

}  // namespace game
