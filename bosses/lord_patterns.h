#pragma once
// The lords' own fire patterns and the flight of the lord bullet kinds made by them.
#include <vector>

#include "engine/world/instance.h"

namespace game {

struct enemy;
struct ob_bu2;

// True when `pattern` is one of the lords' own patterns (57-243 as the lords use them).
bool is_lord_pattern(double pattern);
// Fires the lord pattern as the opponent (already aimed); returns the last bullet, nullptr
// when the pattern made none. Every bullet of the volley is kept for lord_volley().
ob_bu2* fire_lord_pattern(enemy& self, double pattern);
// The bullets of the last lord pattern fired, in the order made (those still alive).
// A script that shapes a whole volley (fans, rows, rings) reads them here after fire_e.
std::vector<ob_bu2*> lord_volley();
// fire_e(pattern) as the opponent, then every bullet it made.
std::vector<ob_bu2*> fire_lord_volley(enemy& self, double pattern);
// One step of a lord kind's own flight; true when the rule stops the step (no motion after).
// Kinds without a rule here return false and fly straight.
bool lord_kind_step(ob_bu2& b, double g);
// Draws the kinds with a look of their own (the lightning of the last lord); false for the
// others, which draw as plain bullets.
bool lord_kind_draw(const ob_bu2& b, double alpha);

}  // namespace game
