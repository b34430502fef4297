#pragma once
// Small feedback the hero's rules share: star sparkles and the ring of a press.

namespace game {

// `count` white star particles in the world system at (x, y).
void star_burst(double x, double y, double count);
// 5-10 stars and a small ring where a press took effect.
void press_feedback(double x, double y);

}  // namespace game
