#pragma once
// The smallest text a player is asked to read, as a rule every screen can apply.

namespace game {

// A line at least this tall, in design pixels, reads in the 450 x 800 desktop window: its
// characters stand about 12 window pixels tall there, 15 in a window of a 1024-row screen.
inline constexpr double kReadableLine = 25;

// `scale`, or the larger scale at which a line in the font set now stands kReadableLine
// design pixels tall.
double readable_scale(double scale);

}  // namespace game
