#pragma once
// The lords' fire as the opponent's fire (guns/enemy_fire.cpp) and the enemy bullet's step
// and drawing (guns/ob_bu2.cpp) reach it. The lord files in bosses/ fill these.
#include <optional>

namespace game {

struct enemy;
struct ob_bu2;

struct MuzzlePoint {
    double x = 0, y = 0;
};

// The angle a lord aims at the hero's chest (chest_x, chest_y) from a point of its own, taken
// as it is (no spread); nothing for an opponent that aims from its feet like everyone.
std::optional<double> lord_aim(const enemy& self, double chest_x, double chest_y);
// Where a lord's shot along `angle` leaves; nothing for one whose shot leaves a quarter of its
// gun out, like everyone's.
std::optional<MuzzlePoint> lord_muzzle(const enemy& self, double angle);
// What the lord on the floor adds to every enemy bullet as it is made, and as it is armed a
// step later (its strength and size).
void lord_bullet_made(const enemy& lord, ob_bu2& b);
void lord_bullet_armed(const enemy& lord, ob_bu2& b);

// True when `pattern` is one of the lords' own patterns: inside kLordPatterns
// (guns/fire_patterns.h), claimed by a lord's record or any lord's to fire.
bool is_lord_pattern(double pattern);
// Fires the lord pattern as the opponent (already aimed); returns the last bullet, nullptr
// when the pattern made none. Every bullet of the volley is kept for lord_volley().
ob_bu2* fire_lord_pattern(enemy& self, double pattern);
// One step of a lord kind's own flight (57-124, 200, 202, 205-243); true when the rule stops
// the step (no motion after). Kinds without a rule here return false and fly straight.
bool lord_kind_step(ob_bu2& b, double g);
// Draws the kinds with a look of their own (the lightning of the last lord); false for the
// others, which draw as plain bullets.
bool lord_kind_draw(const ob_bu2& b, double alpha);

}  // namespace game
