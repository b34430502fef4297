#pragma once
// The skill ring's kinds that stand between the duellists and the bullets: absorbing rings
// (1), clearing rings (2), the hero's shields (3), guards (5) and turrets (7, 119), ice orbs
// (10), snowflakes (9), and evolved guns' frost flakes, slash arcs and crescents (201, 203,
// 204).
namespace game {

struct ef_circle;
struct o_bu;
struct ob_bu2;

namespace skill {

// The kind's own step; false for kinds it does not own. True also when the kind hands on to
// the shared fade itself, so the caller's fade never runs twice.
bool ward_step(ef_circle& c);
// An enemy bullet the ring may take (past the shared filter); false for kinds it does not own.
bool ward_enemy_bullet(ef_circle& c, ob_bu2& b);
// A hero bullet past the shared filter; false for kinds it does not own.
bool ward_shot(ef_circle& c, o_bu& b);
// Guards and turrets are drawn as balls; false for every other kind.
bool ward_draw(const ef_circle& c);
// How far from its centre a hero shield stops bullets (and the bubble it is drawn as, which the
// chaos demon's bubbles borrow): this many pixels per unit of scale; a timed shield reaches as
// far as its larger picture.
inline constexpr double kShieldRadius = 80;
double shield_radius(const ef_circle& c);
// A hero guard stops enemy bullets within this many pixels per unit of its scale; it is drawn
// as a ball of that radius.
inline constexpr double kWardBallRadius = 90;

}  // namespace skill
}  // namespace game
