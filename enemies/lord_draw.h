#pragma once
// The lords' own pieces, drawn inside the enemy drawing: the back layer before the body, the
// body layer in place of the plain body and head for the lords that have one, and the front
// layer after the status tints. The same pieces draw the encyclopedia's display copy. The
// enemy drawing calls these; the lords' drawing files in bosses/ fill them.

namespace game {

struct enemy;

// X, Y: the shaken anchor with the hover bob.
void lord_draw_back(enemy& e, double X, double Y);
// True when the lord drew its own body layer (the plain body and head are then skipped).
bool lord_draw_body(enemy& e, double X, double Y);
void lord_draw_front(enemy& e, double X, double Y);
// Whether the lord holds a gun the drawing shows (the gunners 58 and 70 only).
bool lord_shows_gun(const enemy& e);
// A devil's counter under its head (devils 2, 4 and 5; the others draw none). Returns how far
// it lowers the counters drawn below it: 100 under a counter, else 0.
double devil_draw_counter(const enemy& e);

}  // namespace game
