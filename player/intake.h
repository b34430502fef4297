#pragma once
// The hero's side of enemy bullets: invincibility, shock, dodges, and every touching bullet
// dodged, passed, reflected, blocked, absorbed or hurting, in one fixed order.

namespace game {

struct player;
struct ob_bu2;

// The invincibility countdown, early in the Step.
void stage_invincibility(player& self);
// The shock countdown, the dodge state and the hit test of every enemy bullet.
void stage_hit_intake(player& self);
// True when the bullet touches the hero this step.
bool bullet_touches(const player& self, const ob_bu2& b);

}  // namespace game
