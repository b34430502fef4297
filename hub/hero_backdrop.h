#pragma once
// The backdrop of one map painted in a single call (sky, silhouettes at several depths, the
// ground strip and its props), each layer shifted by the device tilt by its depth. It draws
// only: it keeps no state and follows the caller's animation clock.

namespace game {

// `map` 0-10 (anything else paints only the closing bands); `fix_y` moves every layer that
// belongs to the ground, whose line lies at fix_y + 2300; `alpha` is the scenery's opacity.
// `atime` is the caller's animation clock and `hue` the base hue of the street's colours.
void draw_hero_bg(double map, double fix_y, double alpha, double atime, double hue = 150);
// The ground's own layers once more, for a screen that stands a figure on the backdrop: the
// strip and the props in front of it, on maps 1, 2, 4, 7 and 8 (nothing on the others).
void draw_hero_fg(double map, double fix_y, double alpha, double atime);

}  // namespace game
