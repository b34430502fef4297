#pragma once
// Stepping a value toward a target, the easing curves screens and lords move along, and the
// step clocks of the lords' scripts.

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

// Moves v the share `rate` of the way to `goal`: the screens' per-frame glide.
void ease(double& v, double goal, double rate);

// Penner's curves from a to b at progress t. t is not clamped (the callers that need it clamp
// their progress): outside 0..1 the polynomial runs on.
// Back out: overshoot 1.70158 past b before settling.
double ease_out_back(double a, double b, double t);
// Back in-out: overshoot 1.70158 × 1.525 at both ends.
double ease_in_out_back(double a, double b, double t);
// Bounce out over 0..1: 0 → 1 landing in three shrinking hops.
double bounce_out(double t);

// The lords' step clocks: a periodic act happens when floor(t) is a multiple of n (never for
// n <= 0). The floor is the rules' tolerant one: a clock stepped by tenths that has drifted a
// hair below a whole value still stands on it. Skipping: the act also moves the clock one more
// unit along its way (`way` -1 for a clock that counts down), so slow motion never repeats it
// on the same whole value.
bool whole_multiple(double t, double n);
bool every_skipping(double& t, double n, double way = -1);
// Latched: `last` remembers the whole value at which the act last happened, and the clock
// keeps its pace.
bool every_latched(double t, double n, double& last);
// The bursts that run on an alarm's count: a shot whenever count mod k is 1 (counts 1, k + 1,
// 2k + 1 ... as the alarm runs down).
bool count_beat(double count, double k);

}  // namespace game
