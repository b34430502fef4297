#pragma once
// Bezier curves for what flies along a bent path, and their drawing.
#include <vector>

#include "engine/util/value.h"

namespace game {

// The point at t of the cubic curve through the control points (x1, y1) .. (x4, y4), as
// [x, y]. t is not clamped: outside 0..1 the polynomial runs on.
eng::GArray bqp(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                double t);
// One coordinate at t of the quadratic curve with control values p1, p2, p3.
double bqp3(double p1, double p2, double p3, double t);
// One coordinate at t of the cubic curve with control values p1 .. p4 (what bqp gives per axis).
double bqp4(double p1, double p2, double p3, double p4, double t);

double math_factorial(double n);
// The Bernstein basis value of term k of degree n at t.
double math_bernstain(double k, double n, double t);

// The curves drawn as straight pieces of line width `width`, t from 0 to 1 in steps of
// 1 / complexity, in the current draw colour.
void draw_bezier_quadratic(double x1, double y1, double x2, double y2, double x3, double y3, double complexity,
                           double width);
void draw_bezier_cubic(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double complexity, double width);
// The curve of degree n - 1 through the n points of xs and ys; with `fill`, each piece also
// fills the band between it and the room's bottom edge. Leaves alpha 1 and black drawing.
void draw_bezier_n(const std::vector<double>& xs, const std::vector<double>& ys, double complexity, double width,
                   int colour, double alpha, bool fill, int fill_colour, double fill_alpha);

}  // namespace game
