#pragma once
// The hero's HP (run value 2): the loss path with its on-hurt gains, the heals, the
// attack gain and the debuff roll.
#include "engine/world/instance.h"

namespace game {

// An HP loss; every caller passes delta <= 0. Runs with the hero as the acting instance.
void s_add_ghp(double delta);
// Heals floor(amount) (at least 1 after the map factor), shown at `target` (nullptr: the
// hero). Nothing happens for an amount of 0 or less.
void q_pcure(eng::Instance* target, double amount);
// Heals the amount at once and sends a homing orb from (x, y) to the hero.
void q_pcure2(double x, double y, double amount);
// Run value 3 (the hero's attack) + n.
void s_add_atk(double n);
// 1 when a debuff is to be applied, 0 when it is resisted.
double player_debuff();

}  // namespace game
