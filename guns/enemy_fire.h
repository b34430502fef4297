#pragma once
// The one entry point of enemy fire: aim, pattern, muzzle effects and a boss's ammunition.
#include <optional>

#include "engine/world/instance.h"

namespace game {

struct enemy;
struct ob_bu2;
struct MuzzlePoint;

// Fires `pattern` as the opponent. Returns the last bullet made, the opponent itself when
// the pattern made none of its own, nullptr for patterns 721, 741 and 753. The result also
// stays in the opponent's `ib` (an instance id, 0 for none).
eng::Instance* fire_e(enemy& self, double pattern, std::optional<double> noblind = {});
// Aims the opponent at the hero and places its muzzle (`angle`, `shotangle`, `gun_x`,
// `gun_y`, and a lord's `img_dir`).
void s_qq_location_e(enemy& self, std::optional<double> noblind = {});
// The point `share` of the opponent's gun length out along `angle`, the gun turned with its body.
MuzzlePoint gun_muzzle(const enemy& self, double angle, double share);
// One plain enemy shot from (x, y) along `angle`.
ob_bu2* fire_bu_e(double x, double y, double angle);
// The same from the firer's `gun_x`, `gun_y` and `angle` (an opponent, a hostile orb, a guard).
template <class Firer>
ob_bu2* fire_bu_e(const Firer& self) {
    return fire_bu_e(self.gun_x, self.gun_y, self.angle);
}
// Shots asked of fire_e since the process began.
long long fire_e_calls();

}  // namespace game
