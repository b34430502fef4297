#pragma once
// Flat shapes for the screens painted from primitives (the title, the mode select): colour
// and alpha in one call, stars, gears and soft glows.
#include "engine/gfx/draw.h"

namespace game::shape_kit {

using eng::rgb;
// t 0 keeps the colour, 1 gives white (lighten) or black (darken).
int lighten(int c, double t);
int darken(int c, double t);
// From c (t 0) to `to` (t 1).
int mix(int c, int to, double t);

void disc(double x, double y, double r, int c, double a = 1);
void ring(double x, double y, double r, int c, double a = 1);
void tri(double x1, double y1, double x2, double y2, double x3, double y3, int c, double a = 1);
void quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, int c,
          double a = 1);
void rect(double x1, double y1, double x2, double y2, int c, double a = 1);
void line(double x1, double y1, double x2, double y2, double w, int c, double a = 1);
void round_box(double x1, double y1, double x2, double y2, double r, int c, double a = 1, bool outline = false);
// A five-pointed star of outer radius r, turned by `angle` degrees.
void star(double x, double y, double r, double angle, int c, double a = 1);
// A toothed wheel with a hole, turned by `angle` degrees.
void gear(double x, double y, double r, int teeth, double angle, int c, double a = 1, int hole = -1);
// A soft glow: discs of falling alpha; more steps for a smoother edge under a close camera.
void glow(double x, double y, double r, int c, double a, int steps = 10);
// A point (x, y) turned by `angle` degrees about (cx, cy).
void turn(double cx, double cy, double angle, double& x, double& y);

}  // namespace game::shape_kit
