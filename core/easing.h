#pragma once
// Stepping a value toward a target, and the two quarter-wave curves screens ease with.

namespace game {

// Closes a tenth of the distance per call, at least 1, snapping once within 1.
double SC_VS_TO(double a, double b);
// The same for values between 0 and 1: at least 0.01 per call, snapping within 0.01.
double E_VS_TO(double a, double b);
// Constant-rate approach: a stays when it equals b or step is 0; b once closer than step.
double SC_V_TO(double a, double b, double step);
// sin(t·π/2): 0 → 1 as t goes 0 → 1, fast at first.
double sinpro(double t);
// cos(t·π/2): 1 → 0 as t goes 0 → 1.
double cospro(double t);

}  // namespace game
