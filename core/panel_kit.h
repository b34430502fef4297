#pragma once
// What the settings family's screens share: the pointer in design pixels, design-to-room
// drawing helpers and the slider tick.
#include <string>

#include "core/design_space.h"

namespace game::panel_kit {

// The primary pointer in design pixels of the design band (the tall-screen offset taken off).
struct Point {
    double x = 0, y = 0;
};
Point pointer();

// Design to room pixels through the scales the last view_v_set left in d.
struct Map {
    DesignXY d;
    double X(double x) const { return d.sxx + x * d.sxs; }
    double Y(double y) const { return d.syy + y * d.sys; }
};
Map map_now();

// A list dragged by the primary finger: a press takes hold at `py`, a release lets go, and
// while held the speed `sp` follows the finger's step. True while the finger holds the list.
struct ListDrag {
    double& holding;
    double& last_y;
    double& sp;
    bool step(double py);
};

// The tick of a slider moved by a finger, held back while the click still sounds.
void slider_tick();

// The app's text font (t_font, 15 pixels at scale 1), the game's text font until it loads.
int font();
// Text in the app's text font, at a scale of the design, aligned as asked.
enum class Align { left, centre, right };
void text(const Map& m, double x, double y, const std::string& s, double scale, int colour, double alpha,
          Align a = Align::centre, double sep = -1, double wrap = -1);

// The scale at which a line of the app's text font fits max_w design pixels, at most `scale`.
double fit_scale(const std::string& s, double scale, double max_w);

// A flat rounded box in design pixels: the family's plates and buttons.
void box(const Map& m, double x1, double y1, double x2, double y2, int colour, double alpha, bool outline = false);
// A five-pointed star of outer radius r in design pixels, turned by `turn` radians; the alpha
// (held to 0..1) stays set for what is drawn next.
void solid_star(const Map& m, double x, double y, double r, double turn, int colour, double alpha);

}  // namespace game::panel_kit
