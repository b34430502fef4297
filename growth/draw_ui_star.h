#pragma once
// The wallet counter at the top of the hub: the star and the moon balance in turn, counting
// toward a new balance with a tick and showing the last change for four seconds.
namespace game {

// Draws the counter in the theatre controller's scope; with no theatre it does nothing.
// dx, dy shift the currency icon (dx also the count while no multiplier badge shows).
void draw_ui_star(double dx = 0, double dy = 0);

}  // namespace game
