#pragma once
// The smallest text a player is asked to read, as a rule every screen can apply.

#include <string_view>

namespace game {

// A line at least this tall, in design pixels, reads in the 450 x 800 desktop window: its
// characters stand about 12 window pixels tall there, 15 in a window of a 1024-row screen.
inline constexpr double kReadableLine = 25;

// `scale`, or the larger scale at which a line in the font set now stands kReadableLine
// design pixels tall. `shown` is how many design pixels one drawn pixel stands for on the
// screen: below 1 for a card painted off-screen and shown smaller.
double readable_scale(double scale, double shown = 1);

// readable_scale for `text`, narrowed back (never below `scale`) where the text would then
// run wider than `room` pixels in the font set now.
double readable_scale_in(std::string_view text, double scale, double room, double shown = 1);

}  // namespace game
