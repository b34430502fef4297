#pragma once
// The element balls (skill kind 101) the final choice sends up: each gathers at its point
// beside the hero, then shoots off the top of the screen.

namespace game {

struct ef_circle;

// Runs the step of a kind-101 ball and answers true; false for any other kind.
bool element_ball_step(ef_circle& self);

// A ball of `element` (0 yellow, 1 red, 2 green, 3 blue) at (x, y) that gathers at (tx, ty).
ef_circle* c_element_ball(double x, double y, double element, double tx, double ty);

}  // namespace game
