#pragma once
// Drawings of the theatre that the tab bar runs above the theatre.
namespace game {

struct sys_level;

// The talent panel over the heroes page, slid in by the theatre's `ab_ally`.
void draw_abilitybar(sys_level& s);

}  // namespace game
