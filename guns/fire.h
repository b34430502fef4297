#pragma once
// One trigger pull of the hero and the bullet maker's helpers; the casings and thrown guns
// themselves are effects (effects/casings.h).
#include <optional>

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

}  // namespace game
