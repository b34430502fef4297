#pragma once
// Drawings of the theatre that the tab bar runs above the theatre.
#include <string>

namespace game {

struct sys_level;

// The talent panel over the heroes page, slid in by the theatre's `ab_ally`.
void draw_abilitybar(sys_level& s);
// The number-font scale that draws a talent price ("X" + stars) 68 pixels wide.
double ability_price_scale(const std::string& price);

}  // namespace game
