#pragma once
// The lords' own fire patterns and the flight of their bullet kinds (so far the tutorial
// lord's 200-202).
#include "engine/world/instance.h"

namespace game {

struct enemy;
struct ob_bu2;

// True when `pattern` is a lord pattern built here.
bool is_lord_pattern(double pattern);
// Fires the lord pattern from the opponent's muzzle along its aim; returns the last bullet.
ob_bu2* fire_lord_pattern(enemy& self, double pattern);
// One step of a lord kind's own flight; true when the rule stops the step (no motion after).
// Kinds without a rule here return false and fly straight.
bool lord_kind_step(ob_bu2& b, double g);

}  // namespace game
