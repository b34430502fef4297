#pragma once
// Type 30, the guard orb of an awakened boss: circles its owner, stops the hero's bullets
// that touch it and goes with its owner.
namespace game {

struct ef_circle;

void guard_orb_step(ef_circle& self);
void guard_orb_draw(const ef_circle& self);

}  // namespace game
